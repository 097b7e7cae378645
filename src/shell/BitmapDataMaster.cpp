#include "shell/BitmapDataMaster.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "engine/display/BitmapData.h"
#include "engine/render/PictureLibrary.h"

namespace tnd {

BitmapDataMaster::BitmapDataMaster(PictureLibrary& pictures)
    : pictures_(pictures),
      gaugeBitmap(pictures.get("g_bit")),
      miniGaugeBitmap(pictures.get("mg_bit")),
      gaugeBitData(bunkatsu + 1),
      miniGaugeBitData(miniBunkatsu + 1),
      kyoItemBitData(kItemCount + 1),
      bokashiBitData(kBokashiCount + 1),
      spinJewelData(kSpinCount),
      uiBitData(kUiCount + 1) {
    for (int i = 1; i <= bunkatsu; ++i) gaugeBitData[i] = cut(gaugeBitmap, i, bunkatsu);
}

std::shared_ptr<BitmapData> BitmapDataMaster::cut(const std::shared_ptr<BitmapData>& full, int level, int levels) {
    if (!full) return std::make_shared<BitmapData>(0, 0);
    const int w = full->width();
    const int h = full->height();
    auto picture = std::make_shared<BitmapData>(w, h, 0, full->scale());
    const int shown = int(std::int64_t(w) * level / levels);
    if (shown <= 0) return picture;
    std::vector<std::uint8_t> rgba(picture->pixels());
    for (int y = 0; y < h; ++y) {
        const std::size_t row = std::size_t(y) * w * 4;
        std::memcpy(rgba.data() + row, full->pixels().data() + row, std::size_t(shown) * 4);
    }
    picture->setPixels(std::move(rgba));
    return picture;
}

std::shared_ptr<BitmapData> BitmapDataMaster::gauge_mask(int level) {
    level = std::clamp(level, 0, bunkatsu);
    std::shared_ptr<BitmapData>& slot = gaugeBitData[level];
    if (!slot) slot = cut(gaugeBitmap, level, bunkatsu);
    return slot;
}

std::shared_ptr<BitmapData> BitmapDataMaster::mini_gauge_mask(int level) {
    level = std::clamp(level, 0, miniBunkatsu);
    std::shared_ptr<BitmapData>& slot = miniGaugeBitData[level];
    if (!slot) slot = cut(miniGaugeBitmap, level, miniBunkatsu);
    return slot;
}

std::shared_ptr<BitmapData> BitmapDataMaster::picture(std::vector<std::shared_ptr<BitmapData>>& slots,
                                                      const char* prefix, int n, int first, double blur) {
    const bool known = n >= first && n < int(slots.size());
    assert(known && "BitmapDataMaster: picture number out of range");
    if (!known) return nullptr;
    std::shared_ptr<BitmapData>& slot = slots[n];
    if (!slot) slot = pictures_.get(prefix + std::to_string(n), 1, blur);
    return slot;
}

std::shared_ptr<BitmapData> BitmapDataMaster::kyoukaItemlBitmapdata(int n) { return picture(kyoItemBitData, "KI", n, 1); }

std::shared_ptr<BitmapData> BitmapDataMaster::bokashiJewelBitmapdata(int n) {
    return picture(bokashiBitData, "Bo", n, 1, kBokashiBlur);
}

std::shared_ptr<BitmapData> BitmapDataMaster::spinJewelBitmapdata(int n) { return picture(spinJewelData, "Sho", n, 0); }

std::shared_ptr<BitmapData> BitmapDataMaster::uiBitmapdata(int n) { return picture(uiBitData, "U", n, 1); }

}  // namespace tnd

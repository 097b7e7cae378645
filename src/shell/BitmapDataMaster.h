#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/GameConstants.h"

namespace tnd {

class BitmapData;
class PictureLibrary;

// The shared picture cache: pictures that many nodes show at once (the
// production gauge of every jewel panel, the rank gauge under every jewel
// icon, item icons, the blurred and spinning jewels of the tree's lights)
// made into pixel buffers once and handed to every user. The two gauges are
// kept as fixed fill levels, so a gauge changes by swapping buffers instead
// of redrawing: level i is a transparent picture of the full gauge's size
// with the left i/100 (rank gauge: i/20) of the gauge drawn on it.
//
// Construction builds production levels 1 to 100; level 0, the rank levels
// and every other picture are made on their first request and kept for the
// life of the application. Users show the buffers and never change them.
// A missing picture gives an empty or null result (the picture library
// reports it); it never stops the game.
class BitmapDataMaster {
public:
    static constexpr int bunkatsu = 100;
    static constexpr int miniBunkatsu = 20;
    static constexpr int kItemCount = 12;
    static constexpr int kBokashiCount = 7;
    static constexpr int kSpinCount = game::maxHouseki;
    static constexpr int kUiCount = 5;
    // Blur radius in units of the blurred jewels.
    static constexpr double kBokashiBlur = 3;

    explicit BitmapDataMaster(PictureLibrary& pictures);

    // The production gauge at that level; below 0 gives level 0, above 100 level 100.
    std::shared_ptr<BitmapData> gauge_mask(int level);
    // The rank gauge at that level; below 0 gives level 0, above 20 level 20.
    std::shared_ptr<BitmapData> mini_gauge_mask(int level);
    // Item icon KI1..KI12.
    std::shared_ptr<BitmapData> kyoukaItemlBitmapdata(int n);
    // Blurred jewel Bo1..Bo7.
    std::shared_ptr<BitmapData> bokashiJewelBitmapdata(int n);
    // Spinning jewel Sho0..Sho17.
    std::shared_ptr<BitmapData> spinJewelBitmapdata(int n);
    // Interface picture U1..U5.
    std::shared_ptr<BitmapData> uiBitmapdata(int n);

private:
    // Level i of `levels` of the full gauge picture.
    static std::shared_ptr<BitmapData> cut(const std::shared_ptr<BitmapData>& full, int level, int levels);
    // The art picture prefix + n from slot n, loaded on first use; null for
    // a number outside first..slots-1.
    std::shared_ptr<BitmapData> picture(std::vector<std::shared_ptr<BitmapData>>& slots, const char* prefix, int n,
                                        int first, double blur = 0);

    PictureLibrary& pictures_;
    std::shared_ptr<BitmapData> gaugeBitmap;
    std::shared_ptr<BitmapData> miniGaugeBitmap;
    std::vector<std::shared_ptr<BitmapData>> gaugeBitData;
    std::vector<std::shared_ptr<BitmapData>> miniGaugeBitData;
    std::vector<std::shared_ptr<BitmapData>> kyoItemBitData;
    std::vector<std::shared_ptr<BitmapData>> bokashiBitData;
    std::vector<std::shared_ptr<BitmapData>> spinJewelData;
    std::vector<std::shared_ptr<BitmapData>> uiBitData;
};

}  // namespace tnd

#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/GameConstants.h"
#include "engine/art/ArtClip.h"

namespace tnd {

class Bitmap;
class BitmapData;

// The world tree on the planet. Each of its 18 jewel slots shows the jewel's
// picture for its rank stage (JT_<jewel>_<stage>, stages 1..5; none while
// the jewel is locked). The wood and the jewels sway in a slow loop; a tap
// makes them shake for 20 ticks. A discovery or a rank-up is remembered and
// grown later, when its effect has ended: the stage's growth clip plays with
// a sparkle over it, and the slot then shows the new picture. During gold
// time the wood turns golden. The strengthen screen shows the tree too.
class Taptree : public ArtClip {
public:
    static constexpr int32_t houseki_length = game::maxHouseki;
    static constexpr int32_t max_tree = 3;
    static constexpr int32_t kStages = 5;
    static constexpr int32_t kTapTicks = 20;
    static constexpr int32_t kTapJump = 21;
    static constexpr int32_t kBirthFrames = 22;
    // The jewel pictures are rasterised for the leaving zoom's enlargement; the
    // art lists them in this form (TreeJewelPictures), so the build draws them
    // into the picture atlas.
    static constexpr double kPictureScale = 2.5;

    void onArtReady() override;

    // Puts jewel no's picture for rank into its slot (once per jewel at set-up).
    void _set(int32_t no, int32_t rank);
    // Starts the sway of the wood and the jewels.
    void _ugokasu();
    // Starts the fast sway.
    void tap();
    // One tick: the fast sway and a running growth.
    void play_loop();
    void gold_change();
    void normal_change();
    // Remembers the discovery growth of jewel no (stage 1).
    void new_set(int32_t no);
    // Remembers the growth of jewel no to rank (nothing beyond stage 5).
    void rank_up_set(int32_t no, int32_t rank);
    // Starts the remembered growth, if any.
    void houseki_birth_anim_set();
    // The strengthen screen's set-up: nothing to do.
    void _zentai_set() {}
    // Stops both sway animations and releases the slot lists.
    void _delete();

    // The picture name of jewel no at rank: JT_<no>_<stage>, stage 1..5.
    static std::string pictureName(int32_t no, int32_t rank);

    int32_t tap_flg = 0;           // ticks of fast sway left
    int32_t update_no = 0;         // jewel of the pending growth, 0 none
    int32_t update_rank = 0;       // its stage
    int32_t houseki_birthFlg = 0;  // 1 while the growth animation runs
    std::array<MovieClip*, game::jewelSlots> houseki{};
    std::array<Bitmap*, game::jewelSlots> houseki_bitmap{};
    std::array<MovieClip*, max_tree + 1> wood{};

    MovieClip* _in = nullptr;
    MovieClip* _center = nullptr;
    MovieClip* birth_effect = nullptr;

private:
    static std::shared_ptr<BitmapData> picture(int32_t no, int32_t rank);
    static bool isJewel(int32_t no) { return no >= 1 && no <= houseki_length; }
    // The growth clip of stage rank in slot no.
    MovieClip* stageClip(int32_t no, int32_t rank) const;
    // A pending or running growth gets its final picture at once.
    void finishGrowth();
    void remember(int32_t no, int32_t rank);
    void followGrowth(const MovieClip& growing);
    void setWood(int frame);
};

}  // namespace tnd

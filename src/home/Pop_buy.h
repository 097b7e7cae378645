#pragma once

#include <array>
#include <cstdint>

#include "engine/art/ArtClip.h"

namespace tnd {

class GameScene;
class TextField;

// The rank-up popup of the game screen (buy_pop): a jewel's figures before
// and after its new rank, with OK and a share button. `_set_rankUp` fills it
// and holds it, parked on-screen but hidden, while the rank-up flash runs;
// the overlay sequencer releases it (animFlg 0, shown). Released, its art
// `rank_pop` runs one frame a tick up to 121: the sparkle sound after frame
// 45, the share button from 95, OK from 103. OK tells the game scene
// (bonus_ok_flg 2) and closes the popup on its next tick.
class Pop_buy : public ArtClip {
public:
    static constexpr int32_t rankup_max = 121;
    static constexpr int32_t kiraAfter = 45;   // the sparkle sound once past this frame
    static constexpr int32_t tweetFrom = 95;   // first frame of the share button
    static constexpr int32_t okFrom = 103;     // first frame of OK

    void onArtReady() override;

    // Fills the popup for jewel `no` from the game scene's figures and holds it.
    void _set_rankUp(int32_t no);
    // One tick; the game scene calls it on every tick.
    void play_loop();
    void _delete();

    int32_t animFlg = 0;    // 1 held, 0 running
    int32_t close_flg = 1;  // 0 open, 1 closing requested, 2 closed
    int32_t sound_flg = 0;  // 1: the sparkle sound played
    int32_t btn_flg = 0;    // 1 share shown, 2 OK shown too
    int32_t no = 0;
    int32_t rank = 0;

    MovieClip* rank_pop = nullptr;
    MovieClip* toOk = nullptr;
    MovieClip* toTweet = nullptr;
    MovieClip* houseki = nullptr;
    TextField* lv_text = nullptr;
    std::array<MovieClip*, 8> kirakira{};  // kirakira1..8: the art stops them in pairs on frames 71..74

private:
    struct StatusTexts {
        TextField* rank = nullptr;
        TextField* point = nullptr;
        TextField* tani = nullptr;
        TextField* time = nullptr;
    };
    static StatusTexts statusTexts(const DisplayObjectContainer& owner, const char* part);
    static void fill(const StatusTexts& texts, int32_t rank, double point, const std::string& time);
    GameScene* scene() const;
    void _close();
    void _toOk();
    void _toTweet();

    StatusTexts before_;
    StatusTexts after_;
};

}  // namespace tnd

#include "sound/SoundTable.h"

namespace tnd {

const std::vector<SoundEntry>& SoundTable::entries() {
    static const std::vector<SoundEntry> table{
        {"click1", false, "ClickSound1", 0, 1, 0.3},
        {"gemdrop", false, "Gemdrop", 0, 1, 0.3},
        {"lvup", false, "LvupSound", 0, 1, 0.6},
        {"rankup", false, "RankUpSound", 0, 1, 0.6},
        {"buy", false, "BuySound", 0, 1, 0.6},
        {"ng", false, "NGsound", 0, 1, 1.5},
        {"close", false, "CloseSound", 0, 1, 1.2},
        {"popon", false, "PopSound", 0, 1, 0.6},
        {"ok", false, "OKSound", 0, 1, 0.9},
        {"kekka", false, "RecKekkaSound", 0, 1, 0.6},
        {"kira", false, "RecKiraSound", 0, 1, 0.6},
        {"hakken", false, "HakkenSound", 0, 1, 0.6},
        {"baburu", false, "BaburuSound", 0, 1, 0.9},
        {"hajike", false, "HazikeSound", 0, 1, 0.6},
        {"unlock", false, "UnLockSound", 0, 1, 0.6},
        {"lock", false, "LockSound", 0, 1, 0.6},
        {"move", false, "MoveSound", 0, 1, 0.3},
        {"lockok", false, "LockOkSound", 0, 1, 0.6},
        {"tab", false, "TabSound", 0, 1, 0.6},
        {"houchipop", false, "HouchiPopSound", 0, 1, 1.5},
        {"birth", false, "BirthSound", 0, 1, 0.6},
        {"title_se", false, "TitleSound", 0, 1, 0.6},
        {"main1", true, "Main1Sound", 60, 30000, 0.6},
        {"main2", true, "Main2Sound", 70, 30000, 0.6},
        {"main3", true, "Main3Sound", 70, 30000, 0.6},
        {"main4", true, "Main4Sound", 70, 30000, 0.6},
        {"main5", true, "Main5Sound", 70, 30000, 0.8},
    };
    return table;
}

}  // namespace tnd

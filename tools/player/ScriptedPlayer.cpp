#include "ScriptedPlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/GameConstants.h"
#include "core/Record.h"
#include "economy/Pro.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/MovieClip.h"
#include "home/GameScene.h"
#include "home/Header.h"
#include "home/JewelBoard.h"
#include "home/Kobetsu_pop.h"
#include "home/ListPanel.h"
#include "home/PresentBaburu.h"
#include "shell/Main.h"
#include "upgrades/KyoukaZentai.h"
#include "upgrades/Wakusei_kanryo.h"
#include "upgrades/Wakusei_scroll.h"
#include "upgrades/wakusei_buy.h"

namespace tnd {

namespace {

constexpr double kDayMs = 24 * 3600 * 1000.0;
constexpr double kTicksPerSecond = 24;
constexpr int kBeatTicks = 12;  // half a second

// Buttons that close or move on a popup, the cancelling ones first.
const char* const kAnswers[] = {"houchi_pop/_in/toOK", "douga_rew/_in/toOK", "rev_pop/_in/toClose",
                                "kanryou_pop/_in/toOk", "kyouka_kanryou_pop/toOk", "kaenai_pop/toClose",
                                "kyouka_buy_pop/toClose", "buy_pop/toClose", "toClose", "toNext", "toOK", "toOk"};

}  // namespace

ScriptedPlayer::ScriptedPlayer(const std::string& dataDir, const PlayStyle& style, uint64_t seed)
    : game_(dataDir, seed), style_(style) {
    record_.style = style.name;
}

PlayRecord ScriptedPlayer::play(int maxDays, double wallBudget) {
    for (int i = 0; i < 400 && game_.sceneName() != "GameScene"; ++i) game_.ticks(1);
    game_.ticks(8);
    startMs_ = game_.wallMs();
    const auto began = std::chrono::steady_clock::now();
    auto overBudget = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() > wallBudget;
    };
    for (int day = 1; day <= maxDays && !everythingBought() && !overBudget() && !game_.stopped(); ++day) {
        const double dayStart = startMs_ + (day - 1) * kDayMs;
        for (int s = 0; s < style_.sessionsPerDay && !everythingBought(); ++s) {
            session(style_.sessionMinutes * 60);
            if (s + 1 < style_.sessionsPerDay) game_.away(style_.gapHours * 3600 * 1000);
        }
        endOfDay(day);
        // The night: the rest of the day with the game suspended.
        const double left = dayStart + kDayMs - game_.wallMs();
        if (left > 0 && !everythingBought()) game_.away(left);
    }
    record_.finished = everythingBought();
    record_.ticks = game_.ticksRun();
    // A game finished during a day ends that day's row there.
    const int today = static_cast<int>((game_.wallMs() - startMs_) / kDayMs) + 1;
    if (record_.days.empty() || (record_.finished && record_.days.back().day != today)) endOfDay(today);
    return record_;
}

void ScriptedPlayer::session(double seconds) {
    // Play time is the ticks run while the game is on screen.
    const int64_t first = game_.ticksRun();
    const double before = played_;
    while (played_ < before + seconds && !everythingBought() && !game_.stopped()) {
        beat();
        played_ = before + static_cast<double>(game_.ticksRun() - first) / kTicksPerSecond;
    }
}

void ScriptedPlayer::beat() {
    game_.ticks(kBeatTicks);
    GameScene* home = game_.home();
    // On the home screen popups come only with an overlay; elsewhere look always.
    if ((!home || home->overlayBusy()) && answerPopups()) return;
    if (!game_.home()) {
        toHome();
        return;
    }
    tapCarry_ += style_.tapsPerSecond * kBeatTicks / kTicksPerSecond;
    // The planet is looked up again only when its scene has gone: a search
    // of the whole tree per tap is slow.
    std::shared_ptr<DisplayObject> planet = planet_.lock();
    if (!planet || !planet->stage()) {
        DisplayObject* found = game_.find("Hassya_wakusei");
        planet = found && found->parent() ? found->parent()->childPtr(found) : nullptr;
        planet_ = planet;
    }
    for (; tapCarry_ >= 1; tapCarry_ -= 1)
        if (planet) game_.tapNode(*planet);
    tapBubbles();
    // The share of play under gold time, over the last few minutes.
    goldShare_ += ((home->allUp > 0 ? 1.0 : 0.0) - goldShare_) / 400;
    if (played_ - lastSample_ >= 30) sample();
    if (played_ - lastLook_ < style_.lookSeconds) return;
    lastLook_ = played_;
    shop();
}

bool ScriptedPlayer::answerPopups() {
    bool any = false;
    for (int round = 0; round < 8; ++round) {
        bool tapped = false;
        for (const char* path : kAnswers)
            if (game_.tap(path)) {
                tapped = true;
                break;
            }
        if (!tapped) return any;
        any = true;
        game_.ticks(30);
    }
    return any;
}

void ScriptedPlayer::tapBubbles() {
    GameScene* home = game_.home();
    for (int slot = 1; slot <= game::max_baburu; ++slot) {
        PresentBaburu* bubble = home->awa_mc[static_cast<size_t>(slot)];
        if (bubble && bubble->visible()) game_.tapNode(*bubble);
    }
}

void ScriptedPlayer::shop() {
    if (style_.watchVideos && watchVideo()) return;
    // The big steps first: planets and items, then jewels and levels with what is left.
    int bought = buyPlanets();
    bought += buyItems();
    bought += buyOnBoard();
    if (bought) sample();
}

bool ScriptedPlayer::watchVideo() {
    // Only when the header's video button shows its available face.
    GameScene* home = game_.home();
    if (!home || home->_header->mireruFlg != 2) return false;
    const double stamp = game_.main().saveData().get(rec::douga_backTime);
    if (!game_.tap("douga")) return false;
    for (int i = 0; i < 40; ++i) {
        game_.ticks(30);
        game_.tap("douga_rew/_in/toOK");
        // The reward stamps its time: the video was watched and paid.
        if (game_.main().saveData().get(rec::douga_backTime) != stamp) break;
    }
    answerPopups();
    const bool paid = game_.main().saveData().get(rec::douga_backTime) != stamp;
    videos_ += paid;
    return paid;
}

double ScriptedPlayer::points() {
    if (GameScene* home = game_.home()) return home->shoji_point();
    if (KyoukaZentai* map = game_.strengthen()) return map->shoji_point();
    // Between two scenes: what the last one saved.
    return game_.main().saveData().get(rec::shoji_point);
}

double ScriptedPlayer::income() {
    // The header's production, with gold time's multiplier for the share of
    // play it covers; away from home the last figure the header showed.
    if (GameScene* home = game_.home())
        lastIncome_ = home->byou_shutokusu * (1 + (home->awa_set_seisan - 1) * goldShare_);
    return lastIncome_;
}

double ScriptedPlayer::nextGoal() {
    Main& main = game_.main();
    const Record saved = main.saveData();
    double goal = 0;
    auto consider = [&goal](double price) {
        if (price > 0 && (goal == 0 || price < goal)) goal = price;
    };
    for (int32_t p = 1; p <= game::wakusei_kazu; ++p)
        if (saved.at(rec::wakusei_kaihou, static_cast<size_t>(p)) == 1) consider(main.pro->wakusei_kaihou_money[static_cast<size_t>(p)]);
    GameScene* home = game_.home();
    for (int32_t j = 1; home && j <= game::maxHouseki; ++j) {
        const int32_t next = saved.at(rec::kaihouFlg, static_cast<size_t>(j));
        if (next == 0) consider(home->jewel_board[static_cast<size_t>(j)]->openPoint);
        if (next >= 1 && next <= game::maxItem)
            consider(main.pro->item_kakaku[static_cast<size_t>(j)][static_cast<size_t>(next)]);
    }
    return goal;
}

double ScriptedPlayer::dayEarnings() {
    // The sessions' play at the income seen, and each return's idle pay:
    // plain production for the absence, up to the game's idle cap.
    const double play = style_.sessionsPerDay * style_.sessionMinutes * 60;
    const double away = style_.sessionsPerDay * std::min(86400.0 / style_.sessionsPerDay, game::max_houchi_time / 1000);
    GameScene* home = game_.home();
    return income() * play + (home ? home->byou_shutokusu : 0) * away;
}

double ScriptedPlayer::levelGain(int32_t no) {
    // A jewel pays point x level x items per cycle; every rank_up levels its
    // cycle halves.
    const Pro& pro = *game_.main().pro;
    const int32_t lv = pro.saved_lv(no);
    const double cycle = pro.houseki_sec(no);
    const double next = (lv + 1) % Pro::rank_up == 0 ? cycle / 2 : cycle;
    const double perLevel = pro.houseki_point(no) * pro.houseki_kachi(no) * 1000;
    return perLevel * ((lv + 1) / next - lv / cycle);
}

int ScriptedPlayer::buyOnBoard() {
    GameScene* home = game_.home();
    if (!home || home->gameStat != 1) return 0;
    int bought = 0;
    const double goal = nextGoal();
    for (int n = 0; n < 60; ++n) {
        // A jewel to find first.
        const double have = points();
        JewelBoard* pick = nullptr;
        for (int32_t j = 1; j <= game::maxHouseki; ++j) {
            JewelBoard* board = home->jewel_board[static_cast<size_t>(j)];
            if (board->kaihouFlg == 2 && board->openPoint <= have) {
                pick = board;
                break;
            }
        }
        // Otherwise the level that adds the most income for its price among
        // those within reach (an hour of income, or a day's earnings when
        // more), as a player comparing the boards' figures would; one not
        // yet affordable is saved for. A goal within reach is saved for too
        // (levels under 1 % of it still bought): levels raise the income
        // little, the goals by whole factors.
        const double reach = have + std::max(income() * 3600, dayEarnings());
        const bool saving = goal > have && goal <= reach;
        double best = 0;
        JewelBoard* level = nullptr;
        for (int32_t j = 1; !pick && j <= game::maxHouseki; ++j) {
            JewelBoard* board = home->jewel_board[static_cast<size_t>(j)];
            if (board->kaihouFlg != 1 || board->now_lv >= Pro::max_lv || board->nowExp > reach) continue;
            if (saving && board->nowExp > 0.01 * goal) continue;
            const double value = levelGain(j) / board->nowExp;
            if (value > best) {
                best = value;
                level = board;
            }
        }
        if (level && level->nowExp <= have) pick = level;
        if (!pick) break;
        const bool unlock = pick->kaihouFlg == 2;
        if (!game_.bringIntoView(*pick, *home->scroller->_masker)) break;
        game_.ticks(1);
        DisplayObject* button = pick->getChildByName("lvup");
        if (!button || !game_.tapNode(*button)) break;
        game_.ticks(2);
        if (unlock) {
            if (pick->kaihouFlg == 1) note('J', "jewel " + std::to_string(pick->myNo) + " found");
            answerPopups();
        }
        ++bought;
        if (answerPopups() || !game_.home()) break;
        // A bubble that came up meanwhile is caught between two presses.
        tapBubbles();
    }
    return bought;
}

int ScriptedPlayer::buyItems() {
    GameScene* home = game_.home();
    if (!home) return 0;
    Main& main = game_.main();
    std::vector<std::pair<int32_t, int32_t>> wanted;
    for (int32_t j = 1; j <= game::maxHouseki; ++j) {
        const int32_t next = main.saveData().at(rec::kaihouFlg, static_cast<size_t>(j));
        if (next >= 1 && next <= game::maxItem &&
            main.pro->item_kakaku[static_cast<size_t>(j)][static_cast<size_t>(next)] <= points())
            wanted.emplace_back(j, next);
    }
    if (wanted.empty()) return 0;
    if (!game_.tap("stat_change")) return 0;
    game_.ticks(60);
    int bought = 0;
    for (auto [j, k] : wanted) {
        if (main.pro->item_kakaku[static_cast<size_t>(j)][static_cast<size_t>(k)] > points()) continue;
        MovieClip* item = home->kyouka_scroller->Vec_item_list[static_cast<size_t>(j)][static_cast<size_t>(k)];
        if (!game_.bringIntoView(*item, *home->kyouka_scroller->_masker)) continue;
        game_.ticks(1);
        if (!game_.tapNode(*item)) continue;
        game_.ticks(34);
        if (!game_.tap("kyouka_buy_pop/toOk")) {
            answerPopups();
            continue;
        }
        game_.ticks(1);
        if (main.saveData().at(rec::getBonus, static_cast<size_t>(j), static_cast<size_t>(k)) == 1) {
            ++bought;
            note('I', "item " + std::to_string(j) + "-" + std::to_string(k));
        }
        game_.ticks(120);
        answerPopups();
        game_.ticks(12);
    }
    game_.tap("stat_change");
    game_.ticks(60);
    return bought;
}

int ScriptedPlayer::buyPlanets() {
    Main& main = game_.main();
    auto affordable = [&]() {
        for (int32_t p = 1; p <= game::wakusei_kazu; ++p)
            if (main.saveData().at(rec::wakusei_kaihou, static_cast<size_t>(p)) == 1 &&
                main.pro->wakusei_kaihou_money[static_cast<size_t>(p)] <= points())
                return p;
        return 0;
    };
    if (!game_.home() || !affordable()) return 0;
    if (!game_.tap("toZentai")) return 0;
    for (int i = 0; i < 400 && !game_.strengthen(); ++i) game_.ticks(1);
    game_.ticks(60);
    int bought = 0;
    for (int32_t p = affordable(); p && game_.strengthen(); p = affordable()) {
        KyoukaZentai& map = *game_.strengthen();
        MovieClip* waku = map.scroller->waku[static_cast<size_t>(p)];
        if (!game_.bringIntoView(*waku, *map.scroller->_masker)) break;
        game_.ticks(1);
        if (!game_.tapNode(*waku)) break;
        game_.ticks(20);
        if (!game_.tap("buy_pop/toOk")) break;
        for (int i = 0; i < 120 && main.saveData().at(rec::wakusei_kaihou, static_cast<size_t>(p)) != 2; ++i)
            game_.ticks(1);
        if (main.saveData().at(rec::wakusei_kaihou, static_cast<size_t>(p)) != 2) break;
        ++bought;
        note('P', "planet " + std::to_string(p));
        for (int i = 0; i < 300 && !map.kanryou_pop->buttons; ++i) game_.ticks(1);
        game_.tap("kanryou_pop/_in/toOk");
        game_.ticks(2);
        for (int i = 0; i < 300 && map.mapBusy(); ++i) game_.ticks(1);
    }
    answerPopups();
    toHome();
    return bought;
}

bool ScriptedPlayer::toHome() {
    if (game_.home()) return true;
    answerPopups();
    if (!game_.tap("toHome")) return false;
    for (int i = 0; i < 400 && !game_.home(); ++i) game_.ticks(1);
    game_.ticks(8);
    return game_.home() != nullptr;
}

bool ScriptedPlayer::everythingBought() {
    return jewelsFound() == game::maxHouseki && itemsBought() == game::maxHouseki * game::maxItem &&
           planetsBought() == game::wakusei_kazu;
}

int ScriptedPlayer::jewelsFound() {
    const Record saved = game_.main().saveData();
    int n = 0;
    for (int32_t j = 1; j <= game::maxHouseki; ++j) n += saved.at(rec::kaihouFlg, static_cast<size_t>(j)) != 0;
    return n;
}

int ScriptedPlayer::itemsBought() {
    const Record saved = game_.main().saveData();
    int n = 0;
    for (int32_t j = 1; j <= game::maxHouseki; ++j)
        for (int32_t k = 1; k <= game::maxItem; ++k) n += saved.at(rec::getBonus, static_cast<size_t>(j), static_cast<size_t>(k)) == 1;
    return n;
}

int ScriptedPlayer::planetsBought() {
    const Record saved = game_.main().saveData();
    int n = 0;
    for (int32_t p = 1; p <= game::wakusei_kazu; ++p) n += saved.at(rec::wakusei_kaihou, static_cast<size_t>(p)) == 2;
    return n;
}

int ScriptedPlayer::levelsTotal() {
    const Record saved = game_.main().saveData();
    int n = 0;
    for (int32_t j = 1; j <= game::maxHouseki; ++j)
        if (saved.at(rec::kaihouFlg, static_cast<size_t>(j)) != 0) n += saved.at(rec::lv, static_cast<size_t>(j));
    return n;
}

void ScriptedPlayer::note(char kind, const std::string& what) {
    record_.events.push_back({(game_.wallMs() - startMs_) / kDayMs, played_, what, kind, points(), income()});
    if (std::getenv("PLAYER_EVENTS")) std::fprintf(stderr, "%8.0f s %s (points %.3g, income %.3g/s)\n", played_, what.c_str(), points(), income());
}

void ScriptedPlayer::sample() {
    lastSample_ = played_;
    const double have = points();
    record_.largestPoints = std::max(record_.largestPoints, have);
    record_.samples.push_back({(game_.wallMs() - startMs_) / kDayMs, played_, have, income()});
}

void ScriptedPlayer::endOfDay(int day) {
    record_.days.push_back({day, played_, points(), income(), jewelsFound(), levelsTotal(), itemsBought(),
                            planetsBought(), videos_});
    const PlayRecord::Day& d = record_.days.back();
    std::fprintf(stderr, "%s day %d: %.1f h played, %.3g points, %d jewels, %d items, %d planets\n",
                 style_.name.c_str(), d.day, d.played / 3600, d.points, d.jewels, d.items, d.planets);
}

}  // namespace tnd

/*
 * Animates a tap text through one counter, stat: start sets it and shows the text, play_loop
 * advances it and picks the phase, and 0 means idle. setup must come first, as it stores the texts
 * and the home point that later starts use.
 */
#include "home/LogTap.h"

#include "core/GameConstants.h"
#include "engine/art/ArtParts.h"
#include "engine/display/TextField.h"

namespace tnd {
namespace {

constexpr double kScaleStep = 0.04;
constexpr double kRise = 3;

// "+" and the number, and the unit, of a formatted amount.
std::string amountOf(const std::vector<std::string>& pair) { return "+" + (pair.empty() ? std::string() : pair[0]); }
std::string unitOf(const std::vector<std::string>& pair) { return pair.size() > 1 ? pair[1] : std::string(); }

}  // namespace

void LogTap::onArtReady() {
    tensu = requirePart<TextField>(*this, "tensu");
    tensu_tani = requirePart<TextField>(*this, "tensu_tani");
    setMouseEnabled(false);
    setMouseChildren(false);
}

void LogTap::setup(const std::vector<std::string>& normal, const std::vector<std::string>& gem, Point home) {
    normal_ = normal;
    gem_ = gem;
    tensu->setText(amountOf(normal_));
    tensu_tani->setText(unitOf(normal_));
    // Both texts are set before this, so the offsets are measured with the normal amount in place.
    home_ = {home.x + width() / 3, home.y - height() / 2};
    stat = 0;
    setX(game::parkedX);
    setY(home_.y);
}

void LogTap::_set() { start(1, home_.x, home_.y, normal_); }

void LogTap::_set_gem(double x, double y) { start(2, x, y, gem_); }

void LogTap::start(int32_t firstStat, double x, double y, const std::vector<std::string>& text) {
    stat = firstStat;
    setAlpha(1);
    setX(x);
    setY(y);
    tensu->setText(amountOf(text));
    tensu_tani->setText(unitOf(text));
    // A restart can interrupt the widening, so the scale goes back to 1 to keep the steps from
    // adding up.
    setScaleX(1);
    setVisible(true);
    gotoAndStop(2);
}

void LogTap::play_loop() {
    if (stat < 1) return;
    ++stat;
    // A normal text starts at 1, so it widens for three ticks to 1.12, narrows for four and rises
    // for sixteen.
    if (stat <= 4) {
        setScaleX(scaleX() + kScaleStep);
    } else if (stat <= 8) {
        setScaleX(scaleX() - kScaleStep);
    } else if (stat <= kLastTick) {
        setY(y() - kRise);
    } else {
        setVisible(false);
        stat = 0;
    }
}

void LogTap::_del() {
    setVisible(false);
    stat = 0;
}

}  // namespace tnd

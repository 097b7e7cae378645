#include "home/ListPanel.h"

#include "engine/art/ArtParts.h"
#include "input/MyScroll.h"
#include "shell/Main.h"

namespace tnd {

ListPanel::ListPanel() = default;

ListPanel::~ListPanel() = default;

void ListPanel::onArtReady() {
    _container = requirePart<DisplayObjectContainer>(*this, "_container");
    _masker = &findPart(*this, "_masker");
    containerStartY_ = _container->y();
    _container->setMask(_masker->shared_from_this());
    // Tall screens show more of the list.
    if (Main* main = Main::getInstance()) {
        const double extra = main->displayHeight - Main::stageHeight;
        _masker->setY(_masker->y() + extra / 4);
        _masker->setHeight(_masker->height() + extra / 2);
    }
}

void ListPanel::scroll_init() {
    if (scroll_) scroll_->_remove();
    _container->setY(containerStartY_);
    scroll_ = std::make_unique<MyScroll>(*_container, Main::getInstance()->platform.stage);
    scroll_->_start();
}

void ListPanel::play_loop() {
    if (scroll_) scroll_->play_loop();
}

bool ListPanel::moveDown() {
    // 20 % of the remaining way plus one unit a tick, until parked.
    if (y() < set_posY) {
        setY(y() + (set_posY - y()) * 0.2 + 1);
        return false;
    }
    setY(set_posY);
    setVisible(false);
    return true;
}

bool ListPanel::moveUp() {
    // Positions are held at 1/20 unit, so taking 20 % off reaches 0.
    if (y() > shownY) {
        setY(y() * 0.8);
        return false;
    }
    setY(shownY);
    return true;
}

void ListPanel::_delete() {
    if (scroll_) scroll_->_remove();
    scroll_.reset();
}

}  // namespace tnd

#include "input/MyClickManager.h"

#include <algorithm>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Event.h"

namespace tnd {

MyClickManager::MyClickManager(Stage& stage, double downMeido) : stage_(stage), downMeido_(downMeido) {}

MyClickManager::~MyClickManager() = default;

MyClick* MyClickManager::find(DisplayObject* node) {
    if (!node) return nullptr;
    std::erase_if(entries_, [](const std::unique_ptr<MyClick>& e) { return e->expired(); });
    for (const auto& entry : entries_)
        if (entry->isFor(node)) return entry.get();
    return nullptr;
}

MyClick* MyClickManager::entryFor(DisplayObject* node) {
    if (MyClick* entry = find(node)) return entry;
    if (!node || node->weak_from_this().expired()) return nullptr;
    entries_.push_back(std::make_unique<MyClick>(*node, stage_));
    return entries_.back().get();
}

void MyClickManager::setMode(DisplayObject* node, int downEventFlg, Callback down, Callback click) {
    MyClick* entry = entryFor(node);
    if (!entry) return;
    entry->downEventFlg = downEventFlg;
    entry->meido = downMeido_;
    entry->setCallback(MyClick::Kind::Down, std::move(down));
    entry->setCallback(MyClick::Kind::Click, std::move(click));
}

void MyClickManager::addEventListener(DisplayObject* node, Callback click) {
    setMode(node, 0, nullptr, std::move(click));
}

void MyClickManager::addEventListenerDown(DisplayObject* node, Callback down) {
    setMode(node, 1, std::move(down), nullptr);
}

void MyClickManager::addEventListenerDownUp(DisplayObject* node, Callback down, Callback click) {
    setMode(node, 1, std::move(down), std::move(click));
}

void MyClickManager::addEventListenerMove(DisplayObject* node, Callback move) {
    if (MyClick* entry = entryFor(node)) entry->setCallback(MyClick::Kind::Move, std::move(move));
}

void MyClickManager::addEventListenerOut(DisplayObject* node, Callback out) {
    if (MyClick* entry = entryFor(node)) entry->setCallback(MyClick::Kind::Out, std::move(out));
}

void MyClickManager::addEventListenerOver(DisplayObject* node, Callback over) {
    if (MyClick* entry = entryFor(node)) entry->setCallback(MyClick::Kind::Over, std::move(over));
}

void MyClickManager::removeEventListener(DisplayObject* node) {
    MyClick* entry = find(node);
    if (!entry) return;
    std::erase_if(entries_, [entry](const std::unique_ptr<MyClick>& e) { return e.get() == entry; });
}

void MyClickManager::removeEventListenerAll(DisplayObject* scene) {
    if (!scene || scene->kind() != DisplayObject::Kind::Container) {
        removeEventListener(scene);
        return;
    }
    const auto& root = static_cast<const DisplayObjectContainer&>(*scene);
    std::erase_if(entries_, [&root](const std::unique_ptr<MyClick>& e) {
        return e->expired() || root.contains(e->obj());
    });
}

void MyClickManager::setKey(DisplayObject* node, std::int32_t key) {
    if (MyClick* entry = entryFor(node)) entry->key = key;
}

void MyClickManager::setKeySUB(DisplayObject* node, std::int32_t key) {
    if (MyClick* entry = entryFor(node)) entry->key_sub = key;
}

MyClick* MyClickManager::targetEntry(const Event& event) { return find(event.targetNode()); }

std::int32_t MyClickManager::getKey(const Event& event) {
    MyClick* entry = targetEntry(event);
    return entry ? entry->key : 0;
}

std::int32_t MyClickManager::getKeySUB(const Event& event) {
    MyClick* entry = targetEntry(event);
    return entry ? entry->key_sub : 0;
}

void MyClickManager::setDefaultMeido(DisplayObject* node, double b) {
    MyClick* entry = find(node);
    if (!entry) return;
    entry->defMeido = b;
    MyClick::applyMeido(*node, b);
}

void MyClickManager::setDownMeido(DisplayObject* node, double b) {
    if (MyClick* entry = find(node)) entry->meido = b;
}

void MyClickManager::setClickFlg(DisplayObject* node, bool enabled) {
    if (MyClick* entry = find(node)) entry->clickFlg = enabled;
}

std::optional<bool> MyClickManager::getClickFlg(DisplayObject* node) {
    MyClick* entry = find(node);
    if (!entry) return std::nullopt;
    return entry->clickFlg;
}

bool MyClickManager::is_down(DisplayObject* node) {
    MyClick* entry = find(node);
    return entry && entry->is_down();
}

bool MyClickManager::hitCheck(DisplayObject* node) { return find(node) != nullptr; }

}  // namespace tnd

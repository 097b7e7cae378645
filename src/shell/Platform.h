#pragma once

#include <string>

namespace tnd {

class ArtLibrary;
class AppStorage;
class AudioService;
class Browser;
class Clock;
class Device;
class HttpClient;
class KeyValueStores;
class Lifecycle;
class PictureLibrary;
class Random;
class Settings;
class Stage;
class TimerQueue;
class VideoService;

// The platform services the game runs on, one of each for the whole run.
// The launcher fills it with the desktop back ends; tests and headless runs
// use fakes (virtual clock, fake audio, a loopback app server).
struct Platform {
    Clock& clock;
    TimerQueue& timers;
    Random& random;
    Device& device;
    Lifecycle& lifecycle;
    AppStorage& storage;
    KeyValueStores& keyValueStores;
    AudioService& audio;
    HttpClient& http;
    Browser& browser;
    VideoService& video;
    const Settings& settings;
    ArtLibrary& art;
    PictureLibrary& pictures;
    Stage& stage;
};

}  // namespace tnd

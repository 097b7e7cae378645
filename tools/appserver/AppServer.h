#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "PageMode.h"

namespace httplib {
class Server;
}

namespace tnd {

// One request the server answered (or is holding, for a hanging route).
struct LoggedRequest {
    std::string route;  // the route's name; "file" for the style sheet and pictures, "unknown" else
    std::string path;
    std::string query;  // as sent, without "?"
    int status = 0;     // 0 while a hanging route holds it
};

// The local app server: serves the game's pages (AppPages) on loopback on a
// thread of its own, each route in its mode, plus the shared style sheet
// (/css/house.css) and the game's pictures (/img/NAME.svg from the picture
// folder). Every request is logged, in memory and, when given, as a line on
// a stream. A hanging route holds its request until the server stops, or
// kHangSeconds.
class AppServer {
public:
    // The in-memory log keeps the latest requests only.
    static constexpr size_t kMaxLogged = 10000;
    // How long a hanging route holds a request at most.
    static constexpr int kHangSeconds = 60;

    explicit AppServer(std::string pictureDir);
    ~AppServer();
    AppServer(const AppServer&) = delete;
    AppServer& operator=(const AppServer&) = delete;

    // Listens on host:port (port 0: any free one) and returns once it
    // answers; false when it cannot listen.
    bool start(const std::string& host = "127.0.0.1", int port = 0);
    void stop();
    int port() const { return port_; }

    // False for an unknown route name.
    bool setMode(const std::string& route, PageMode mode);
    PageMode mode(const std::string& route) const;
    void setLogStream(std::ostream* out) { logStream_ = out; }
    std::vector<LoggedRequest> requests() const;

private:
    void route(const std::string& name, const std::string& path);
    void log(const LoggedRequest& entry);

    std::string pictureDir_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    std::map<std::string, PageMode> modes_;
    std::vector<LoggedRequest> log_;
    std::ostream* logStream_ = nullptr;
};

}  // namespace tnd

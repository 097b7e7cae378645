// appserver: the game's app server on this machine, for play.
//   appserver [--port N] [--pictures DIR] [--mode ROUTE=MODE ...]
// Serves on 127.0.0.1 (port 8080 unless given) until stopped, one request
// log line per request on stdout. Routes: install share review privacy
// app_cm prof apn store link; modes: ok 404 empty hang.
#include "AppPages.h"
#include "AppServer.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int) { stopRequested = 1; }

int usage() {
    std::cerr << "usage: appserver [--port N] [--pictures DIR] [--mode ROUTE=MODE ...]\n"
                 "routes:";
    for (const tnd::AppRoute& r : tnd::AppPages::routes()) std::cerr << ' ' << r.name;
    std::cerr << "\nmodes: ok 404 empty hang\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 8080;
    std::string pictures = std::string(TND_SOURCE_ASSET_DIR) + "/pictures";
    std::vector<std::pair<std::string, tnd::PageMode>> modes;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return usage();
        const std::string next = argv[++i];
        if (arg == "--port") {
            char* end = nullptr;
            long v = std::strtol(next.c_str(), &end, 10);
            if (*end || v < 1 || v > 65535) return usage();
            port = static_cast<int>(v);
        } else if (arg == "--pictures") {
            pictures = next;
        } else if (arg == "--mode") {
            auto eq = next.find('=');
            auto mode = eq == std::string::npos ? std::nullopt : tnd::pageModeNamed(next.substr(eq + 1));
            if (!mode) return usage();
            modes.emplace_back(next.substr(0, eq), *mode);
        } else {
            return usage();
        }
    }
    tnd::AppServer server(pictures);
    for (const auto& [route, mode] : modes)
        if (!server.setMode(route, mode)) return usage();
    server.setLogStream(&std::cout);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    if (!server.start("127.0.0.1", port)) {
        std::cerr << "appserver: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    std::cout << "appserver: http://127.0.0.1:" << server.port() << "/" << std::endl;
    while (!stopRequested) pause();
    server.stop();
    return 0;
}

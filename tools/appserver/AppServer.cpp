#include "AppServer.h"

#include "AppPages.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace tnd {

namespace {

bool pictureName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

std::string queryOf(const httplib::Request& req) {
    auto at = req.target.find('?');
    return at == std::string::npos ? std::string() : req.target.substr(at + 1);
}

}  // namespace

AppServer::AppServer(std::string pictureDir)
    : pictureDir_(std::move(pictureDir)), server_(std::make_unique<httplib::Server>()) {
    for (const AppRoute& r : AppPages::routes()) {
        modes_[r.name] = PageMode::Ok;
        route(r.name, r.path);
    }
    server_->Get("/css/house.css", [this](const httplib::Request& req, httplib::Response& res) {
        res.set_content(AppPages::stylesheet(), "text/css; charset=utf-8");
        log({"file", req.path, queryOf(req), 200});
    });
    server_->Get(R"(/img/([A-Za-z0-9_]+)\.svg)", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string name = req.matches[1];
        std::ifstream in(pictureDir_ + "/" + name + ".svg", std::ios::binary);
        if (!pictureName(name) || !in) {
            res.status = 404;
            log({"file", req.path, queryOf(req), 404});
            return;
        }
        std::stringstream bytes;
        bytes << in.rdbuf();
        res.set_content(bytes.str(), "image/svg+xml");
        log({"file", req.path, queryOf(req), 200});
    });
    server_->set_error_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (res.status != 404) return;
        log({"unknown", req.path, queryOf(req), 404});
    });
}

AppServer::~AppServer() { stop(); }

void AppServer::route(const std::string& name, const std::string& path) {
    server_->Get(path, [this, name](const httplib::Request& req, httplib::Response& res) {
        const PageMode m = mode(name);
        if (m == PageMode::Hang) {
            log({name, req.path, queryOf(req), 0});
            // Each held request keeps one of the server's threads: it is let
            // go after kHangSeconds, with the connection closed unanswered.
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, std::chrono::seconds(kHangSeconds), [this] { return stopping_; });
            res.status = 503;
            res.set_header("Connection", "close");
            return;
        }
        std::map<std::string, std::string> query(req.params.begin(), req.params.end());
        AppPage page = AppPages::page(name, m, query);
        res.status = page.status;
        if (!page.redirect.empty()) res.set_header("Location", page.redirect);
        res.set_content(page.body, page.contentType.c_str());
        log({name, req.path, queryOf(req), page.status});
    });
}

bool AppServer::start(const std::string& host, int port) {
    if (thread_.joinable()) return true;
    {
        std::lock_guard lock(mutex_);
        stopping_ = false;
    }
    port_ = port == 0 ? server_->bind_to_any_port(host) : (server_->bind_to_port(host, port) ? port : -1);
    if (port_ <= 0) {
        port_ = 0;
        return false;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    for (int i = 0; i < 500 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return server_->is_running();
}

void AppServer::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    released_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

bool AppServer::setMode(const std::string& route, PageMode mode) {
    std::lock_guard lock(mutex_);
    auto it = modes_.find(route);
    if (it == modes_.end()) return false;
    it->second = mode;
    return true;
}

PageMode AppServer::mode(const std::string& route) const {
    std::lock_guard lock(mutex_);
    auto it = modes_.find(route);
    return it == modes_.end() ? PageMode::Ok : it->second;
}

std::vector<LoggedRequest> AppServer::requests() const {
    std::lock_guard lock(mutex_);
    return log_;
}

void AppServer::log(const LoggedRequest& entry) {
    std::lock_guard lock(mutex_);
    if (log_.size() >= kMaxLogged) log_.erase(log_.begin());
    log_.push_back(entry);
    if (!logStream_) return;
    // Paths arrive decoded: control characters are shown, not written.
    std::string line = std::to_string(entry.status) + ' ' + entry.route + ' ' + entry.path +
                       (entry.query.empty() ? "" : "?" + entry.query);
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    *logStream_ << line << std::endl;
}

}  // namespace tnd

#include "http/HttpServices.h"

#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Server.h"

namespace nf::server {
namespace {

constexpr const char* kDefaultNotice = "欢迎来到九宫。本服为测试服，数据可能随时重置。";

std::string readOr(const std::filesystem::path& path, const std::string& fallback) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fallback;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

struct HttpServices::Impl {
    httplib::Server http;
};

HttpServices::HttpServices(Server& server) : impl_(std::make_unique<Impl>()) {
    const auto data = server.config().data;
    const std::string host = server.config().host;
    const int gamePort = server.port();
    // The server list: servers.json of the data folder when there is one, else this server alone. The query keys
    // (system, channel, userid, appverison) are accepted and not needed here.
    impl_->http.Get("/serverlist", [data, host, gamePort](const httplib::Request&, httplib::Response& res) {
        nlohmann::json list = nlohmann::json::array();
        list.push_back({{"id", 1}, {"name", "青云"}, {"address", host + ":" + std::to_string(gamePort)}, {"state", 1}});
        const std::string own = readOr(data / "servers.json", "");
        const std::string body = own.empty() ? nlohmann::json{{"servers", list}}.dump() : own;
        res.set_content(body, "application/json; charset=utf-8");
    });
    impl_->http.Get("/notice.txt", [data](const httplib::Request&, httplib::Response& res) {
        res.set_content(readOr(data / "notice.txt", kDefaultNotice), "text/plain; charset=utf-8");
    });
}

HttpServices::~HttpServices() {
    impl_->http.stop();
    if (thread_.joinable()) thread_.join();
}

bool HttpServices::start(const std::string& host, int port) {
    port_ = port == 0 ? impl_->http.bind_to_any_port(host) : (impl_->http.bind_to_port(host, port) ? port : -1);
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { impl_->http.listen_after_bind(); });
    return true;
}

}  // namespace nf::server

#include "http/HttpServices.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "Server.h"
#include "host/SafePath.h"
#include "host/SqlFile.h"
#include "world/World.h"

namespace nf::server {
namespace {

constexpr const char* kDefaultNotice =
    "【开服公告】\n"
    "欢迎来到九重。新服听雪已开放，新侠客登录即可领取见面礼。\n\n"
    "【维护预告】\n"
    "落霞服停服维护中，期间无法进入，请先选择其他服务器。\n\n"
    "【温馨提示】\n"
    "本服为测试服，数据可能随时重置。";

std::optional<std::string> httpServicesReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The servers players may choose: this game server under three names, the own group's servers 1001 to 1003 (whose
// names the world's servers table gives too), one closed for upkeep. The first open one, which the login page offers
// a new player, is the new server that the notice names.
std::string defaultServerList(const std::string& address) {
    using nlohmann::json;
    json servers = json::array();
    servers.push_back({{"serverId", 1001},
                       {"zoneId", 1},
                       {"name", "听雪"},
                       {"address", address},
                       {"openServer", true},
                       {"mark", 6},
                       {"load", 1}});
    servers.push_back({{"serverId", 1002},
                       {"zoneId", 2},
                       {"name", "青云"},
                       {"address", address},
                       {"openServer", true},
                       {"mark", 8},
                       {"load", 1}});
    servers.push_back({{"serverId", 1003},
                       {"zoneId", 2},
                       {"name", "落霞"},
                       {"address", address},
                       {"openServer", false},
                       {"mark", 2},
                       {"load", 0},
                       {"upkeepMessage", "落霞服正在停服维护，请稍后再来"}});
    json zones = json::array();
    zones.push_back({{"id", 1}, {"zoneName", "一区 江南"}});
    zones.push_back({{"id", 2}, {"zoneName", "二区 塞北"}});
    return json{{"servers", servers}, {"zones", zones}}.dump();
}

// With no update published, both version files name the version every client starts with.
constexpr const char* kCurrentCheck = "<check version=\"1.1.7\"/>\n";
constexpr const char* kCurrentVersion = "<version latest=\"1.1.7\"/>\n";

/// At most this many submissions a player may make.
constexpr int kFeedbackLimit = 3;

/// How long a peer may take to send its request and to take its answer: as long as the client waits on a silent
/// server. The library's five seconds closed unanswered the connection of a client that a loaded machine held up
/// between its connect and its request ("Empty reply from server").
constexpr time_t kPeerPatienceSeconds = 30;

std::string jsonOf(const nlohmann::json& value) { return value.dump(); }

/// A POST route whose body is read only when the request has one: a length or chunks. HTTP gives a request with
/// neither no body, but the library reads a POST's body until the peer closes, so `curl -X POST` with the fields in
/// the URL waited out the peer's patience unanswered. A form's fields in the body join those of the URL, as the
/// library's own reading joins them.
void post(httplib::Server& http, const std::string& pattern, httplib::Server::Handler handler) {
    http.Post(pattern, [handler = std::move(handler)](const httplib::Request& req, httplib::Response& res,
                                                      const httplib::ContentReader& content) {
        const bool hasBody = req.has_header("Content-Length") ||
                             req.get_header_value("Transfer-Encoding").find("chunked") != std::string::npos;
        if (!hasBody) return handler(req, res);
        httplib::Request read = req;
        if (!content([&read](const char* data, std::size_t length) {
                read.body.append(data, length);
                return true;
            })) {
            res.status = 400;
            return;
        }
        if (read.get_header_value("Content-Type").find("application/x-www-form-urlencoded") != std::string::npos)
            httplib::detail::parse_query_text(read.body, read.params);
        handler(read, res);
    });
}

}  // namespace

struct HttpServices::Impl {
    httplib::Server http;
    /// Set when the listening thread has returned, so that start() never waits for a server that failed.
    std::atomic<bool> listenEnded{false};
    std::mutex feedbackLock;
    std::unique_ptr<host::SqlFile> feedback, accounts;

    /// The feedback service: the player's counts, the role name on a server, and a submission.
    void serveFeedback(const std::filesystem::path& data) {
        feedback = host::SqlFile::open((data / "feedback.sqlite").string());
        accounts = host::SqlFile::open((data / "accounts.sqlite").string());
        if (feedback)
            feedback->exec(
                "CREATE TABLE IF NOT EXISTS feedback (id INTEGER PRIMARY KEY, user_id TEXT NOT NULL, server_id TEXT, "
                "type INTEGER, content TEXT NOT NULL, phone TEXT, login_ip TEXT, created INTEGER, handled INTEGER "
                "NOT NULL DEFAULT 0)");
        http.Get("/feedback/getCount.do", [this](const httplib::Request& req, httplib::Response& res) {
            const std::scoped_lock lock(feedbackLock);
            const std::string user = req.get_param_value("userId");
            const auto count = [&](const char* sql) -> std::int64_t {
                const auto rows = feedback ? feedback->query(sql, {user}) : std::nullopt;
                return rows && !rows->empty() ? std::get<std::int64_t>(rows->front().front()) : 0;
            };
            const std::int64_t all = count("SELECT COUNT(*) FROM feedback WHERE user_id = ?");
            res.set_content(
                jsonOf({{"count", all},
                        {"allCount", all},
                        {"handleCount", count("SELECT COUNT(*) FROM feedback WHERE user_id = ? AND handled")}}),
                "application/json");
        });
        http.Get("/feedback/getPlayerName.do", [this](const httplib::Request& req, httplib::Response& res) {
            const std::scoped_lock lock(feedbackLock);
            nlohmann::json reply = nlohmann::json::object();
            const auto rows = accounts ? accounts->query(
                                             "SELECT p.name FROM players p JOIN accounts a ON a.id = p.account "
                                             "WHERE a.user_id = ?",
                                             {req.get_param_value("userId")})
                                       : std::nullopt;
            if (rows && !rows->empty()) reply["playerName"] = std::get<std::string>(rows->front().front());
            res.set_content(jsonOf(reply), "application/json");
        });
        post(http, "/feedback/setFeedBack.do", [this](const httplib::Request& req, httplib::Response& res) {
            const std::scoped_lock lock(feedbackLock);
            const std::string user = req.get_param_value("userId"), content = req.get_param_value("content");
            const auto held =
                feedback ? feedback->query("SELECT COUNT(*) FROM feedback WHERE user_id = ?", {user}) : std::nullopt;
            const std::int64_t count = held && !held->empty() ? std::get<std::int64_t>(held->front().front()) : 0;
            const bool ok = feedback && !user.empty() && !content.empty() && count < kFeedbackLimit &&
                            feedback->exec(
                                "INSERT INTO feedback (user_id, server_id, type, content, phone, login_ip, "
                                "created) VALUES (?, ?, ?, ?, ?, ?, ?)",
                                {user, req.get_param_value("serverId"),
                                 static_cast<std::int64_t>(std::atoll(req.get_param_value("type").c_str())), content,
                                 req.get_param_value("phoneType"), req.get_param_value("loginIp"),
                                 static_cast<std::int64_t>(std::atoll(req.get_param_value("createTime").c_str()))});
            res.set_content(jsonOf({{"statusCode", ok ? "1" : "0"}}), "application/json");
        });
    }
};

HttpServices::HttpServices(Server& server) : impl_(std::make_unique<Impl>()) {
    // Each answer ends its connection: a connection left idle would hold one of the workers, and stopping the
    // server would wait for its patience to run out.
    impl_->http.set_keep_alive_max_count(1);
    impl_->http.set_keep_alive_timeout(kPeerPatienceSeconds);
    impl_->http.set_read_timeout(kPeerPatienceSeconds);
    impl_->http.set_write_timeout(kPeerPatienceSeconds);
    const auto data = server.config().data;
    const std::string address = server.config().host + ":" + std::to_string(server.port());
    // The server list: nqo/list.txt of the data folder when there is one, else the default list. The query keys
    // (system, channel, userid, appverison) are accepted and not needed here.
    impl_->serveFeedback(data);
    impl_->http.Get("/nqo/list.txt", [data, address](const httplib::Request&, httplib::Response& res) {
        const auto own = httpServicesReadFile(data / "nqo" / "list.txt");
        res.set_content(own ? *own : defaultServerList(address), "application/json; charset=utf-8");
    });
    if (server.config().debugRequests) serveDebug(server);
    impl_->http.Get("/nqo/notice.txt", [data](const httplib::Request&, httplib::Response& res) {
        res.set_content(httpServicesReadFile(data / "nqo" / "notice.txt").value_or(kDefaultNotice),
                        "text/plain; charset=utf-8");
    });
    // The resource updates: the version files, the file lists, the files and the packages, as the data folder's
    // nqo/ holds them (a range asked for is answered as a range, so downloads resume).
    impl_->http.Get(R"(/nqo/(.+))", [data](const httplib::Request& req, httplib::Response& res) {
        const std::string name = req.matches[1];
        if (!host::isSafeRelativePath(name)) {
            res.status = 403;
            return;
        }
        if (const auto file = httpServicesReadFile(data / "nqo" / name)) {
            res.set_content(*file, name.ends_with(".xml") ? "text/xml; charset=utf-8" : "application/octet-stream");
        } else if (name == "check.xml" || name == "version.xml") {
            res.set_content(name == "check.xml" ? kCurrentCheck : kCurrentVersion, "text/xml; charset=utf-8");
        } else {
            res.status = 404;
        }
    });
}

// The debug requests, for tests and for people trying the game on one machine: they make a cast player act
// (POST /debug/cast_act with act, cast, and optionally target, text and seed), list the acts (GET /debug/cast_acts)
// and move the server's clock ahead (POST /debug/clock with ahead, in seconds; GET /debug/clock tells the clock).
// They are served only when the stand-in was started with them; the game client has no way to send them.
void HttpServices::serveDebug(Server& server) {
    post(impl_->http, "/debug/cast_act", [&server](const httplib::Request& req, httplib::Response& res) {
        const auto number = [&](const char* key) {
            return std::strtoll(req.get_param_value(key).c_str(), nullptr, 10);
        };
        world::Act act{number("cast"), number("target"), req.get_param_value("text"),
                       static_cast<std::uint32_t>(number("seed"))};
        auto done = server.world().debugActs().ask(req.get_param_value("act"), std::move(act));
        server.wake();
        if (done.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            res.status = 503;
            return;
        }
        const bool ok = done.get();
        res.status = ok ? 200 : 404;
        res.set_content(jsonOf({{"done", ok}}), "application/json");
    });
    impl_->http.Get("/debug/cast_acts", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(jsonOf(world::CastActs::names()), "application/json");
    });
    const auto clockState = [&server] {
        return nlohmann::json{{"now", server.now()}, {"ahead", server.world().clockAhead()}}.dump();
    };
    impl_->http.Get("/debug/clock", [clockState](const httplib::Request&, httplib::Response& res) {
        res.set_content(clockState(), "application/json");
    });
    post(impl_->http, "/debug/clock", [&server, clockState](const httplib::Request& req, httplib::Response& res) {
        // A whole number of seconds ahead, at most a year at a time; the clock never goes back.
        const std::string text = req.get_param_value("ahead");
        char* end = nullptr;
        const long long ahead = std::strtoll(text.c_str(), &end, 10);
        if (text.empty() || *end != '\0' || ahead <= 0 || ahead > 366LL * 86400) {
            res.status = 400;
            res.set_content(R"({"error":"ahead: whole seconds, 1 to 31622400"})", "application/json");
            return;
        }
        server.world().moveClock(double(ahead));
        server.wake();  // the tickers see the new time now
        res.set_content(clockState(), "application/json");
    });
}

HttpServices::~HttpServices() {
    impl_->http.stop();
    if (thread_.joinable()) thread_.join();
}

bool HttpServices::start(const std::string& host, int port) {
    port_ = port == 0 ? impl_->http.bind_to_any_port(host) : (impl_->http.bind_to_port(host, port) ? port : -1);
    if (port_ <= 0) return false;
    thread_ = std::thread([this] {
        impl_->http.listen_after_bind();
        impl_->listenEnded = true;
    });
    // A server that has not begun listening ignores stop(), which would leave the destructor joining a thread
    // that listens for ever: start() returns only once the server runs (or its thread has given up).
    while (!impl_->http.is_running() && !impl_->listenEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

}  // namespace nf::server

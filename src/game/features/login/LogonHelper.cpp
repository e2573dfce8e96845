/*
 * Fetches the server list and the notice over HTTP and passes each good reply to SaveManager, then
 * announces it with an event. Each kind has its own pending handle, and a new request cancels the
 * one still under way. A failed or unreadable reply is only logged, so the store keeps what it
 * had.
 */
#include "game/features/login/LogonHelper.h"

#include "framework/core/Log.h"
#include "framework/core/Value.h"
#include "framework/net/HttpService.h"
#include "host/Http.h"

namespace nf::login {
namespace {

// Accepts a number only without a fraction and within the 32-bit range: 1001.0 gives 1001, while
// 10.5, 2147483648 and the text "1001" give nothing.
std::optional<int> wholeNumber(const Value& v) {
    if (!v.isNumber()) return std::nullopt;
    const double d = v.asNumber();
    if (d != static_cast<double>(static_cast<long long>(d)) || d < -2147483648.0 || d > 2147483647.0)
        return std::nullopt;
    return static_cast<int>(d);
}

}  // namespace

std::optional<LogonHelper::Lists> LogonHelper::parse(std::string_view text) {
    const auto doc = Value::parseJson(text);
    if (!doc || !doc->isObject() || !(*doc)["servers"].isArray()) return std::nullopt;
    Lists lists;
    for (const Value& v : (*doc)["servers"].asArray()) {
        const auto id = wholeNumber(v["serverId"]);
        if (!id || !v["address"].isString() || v["address"].asString().empty()) continue;
        ServerRecord s;
        s.serverId = *id;
        s.zoneId = wholeNumber(v["zoneId"]).value_or(0);
        s.name = v["name"].asString();
        s.address = v["address"].asString();
        // Left absent when the reply has no boolean here, which isOpen() counts as open.
        if (v["openServer"].isBool()) s.openServer = v["openServer"].asBool();
        s.mark = wholeNumber(v["mark"]).value_or(0);
        if (v["upkeepMessage"].isString()) s.upkeepMessage = v["upkeepMessage"].asString();
        s.load = wholeNumber(v["load"]).value_or(0);
        lists.servers.push_back(std::move(s));
    }
    for (const Value& v : (*doc)["zones"].asArray()) {
        const auto id = wholeNumber(v["id"]);
        if (id) lists.zones.push_back({*id, v["zoneName"].asString()});
    }
    return lists;
}

void LogonHelper::requestServerList(const std::string& url) {
    lastUrl_ = url;
    fetch(false);
}

void LogonHelper::requestNotice(const std::string& url) {
    auto& http = the<net::HttpService>();
    if (notice_) {
        http.cancel(*notice_);
        hideLoading();  // the earlier fetch's overlay ends with it
    }
    notice_ = http.get(scope(), url, [this](const host::HttpResponse& response) {
        notice_.reset();
        hideLoading();
        if (!response.ok()) {
            logWarning("LogonHelper: no notice (status " + std::to_string(response.status) + ")");
            return;
        }
        // Saved before the event goes out, so listeners that read the store find the new text.
        the<SaveManager>().saveGongGao(response.body);
        dispatch(MSG_NOTICE_ARRIVED);
    });
}

void LogonHelper::requestServerListAgain() {
    if (lastUrl_.empty()) {
        logWarning("LogonHelper: no server list was asked for yet");
        return;
    }
    fetch(true);
}

void LogonHelper::fetch(bool hideLoadingAtEnd) {
    auto& http = the<net::HttpService>();
    if (pending_) http.cancel(*pending_);
    complete = false;
    // A repeated request replaces one under way; the overlays raised for both end with it.
    if (hideLoadingAtEnd) ++loadingToHide_;
    pending_ = http.get(scope(), lastUrl_, [this](const host::HttpResponse& response) {
        pending_.reset();
        // Set on failure too: it means the request has ended, not that a list arrived.
        complete = true;
        // Two repeats in a row raise two overlays but leave one live request. The counter is then
        // 2, and this single reply lowers both.
        for (; loadingToHide_ > 0; --loadingToHide_) hideLoading();
        const auto lists = response.ok() ? parse(response.body) : std::nullopt;
        if (!lists) {
            logWarning("LogonHelper: no server list (status " + std::to_string(response.status) + ")");
            return;
        }
        the<SaveManager>().setDownloadedLists(lists->servers, lists->zones);
        dispatch(MSG_DOWNLOAD_SEVERLIST);
    });
}

}  // namespace nf::login

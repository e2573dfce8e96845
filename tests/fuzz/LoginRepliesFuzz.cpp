// What the login road reads from the resource server, the feedback service and the platform's login service: the
// server list, the notice, the service's replies and the form-encoded texts. Whatever the bytes, a list is read or
// refused and keeps only servers it can reach; the notice lays out within its width; a reply gives counts and names
// or nothing; a form text decodes, and what was percent-encoded decodes back to its bytes.
#include <cmath>
#include <string>

#include "engine/Assets.h"
#include "fuzz/FuzzTarget.h"
#include "game/features/login/LoginFanKui.h"
#include "game/features/login/LogonHelper.h"
#include "host/Http.h"
#include "widgets/QKLabel.h"
#include "widgets/WidgetHost.h"

namespace {
using namespace nf::login;

std::vector<std::string> listSeeds() {
    return {R"({"servers": [{"serverId": 1, "zoneId": 1, "name": "青锋", "address": "127.0.0.1:8420",
        "openServer": true, "mark": 6, "load": 2}, {"serverId": 2, "address": "h:1", "openServer": false,
        "upkeepMessage": "维护中"}], "zones": [{"id": 1, "zoneName": "一区"}]})",
            R"({"servers": [{"serverId": 1e99, "address": "x"}, {"serverId": -3.5}], "zones": 7})"};
}

NF_FUZZ_TARGET(server_list, listSeeds) {
    const auto lists = LogonHelper::parse(input);
    if (!lists) return;
    for (const auto& server : lists->servers)
        if (server.address.empty()) throw nf::fuzz::Fault{"a server without an address was kept"};
}

std::vector<std::string> noticeSeeds() {
    return {"【公告】新服开启！\n活动时间：1月1日至1月7日。\n\n祝各位大侠武运昌隆。", std::string(300, 'w'), "\t\r\n"};
}

NF_FUZZ_TARGET(server_notice, noticeSeeds) {
    static nf::engine::Assets assets;  // the font is opened once for all runs
    nf::WidgetHost host;
    host.setErrorSink([](std::string_view) {});
    constexpr float kWidth = 640;  // about the notice page's list
    auto label = nf::QKLabel::create();
    label->setTextAreaSize({kWidth, 0});
    label->setText(std::string(input));
    const auto size = label->getAutoSize();
    if (!std::isfinite(size.height) || size.height < 0 || !std::isfinite(size.width))
        throw nf::fuzz::Fault{"a notice without a size"};
    if (size.width > kWidth + 1) throw nf::fuzz::Fault{"a notice wider than its list"};
}

std::vector<std::string> replySeeds() {
    return {R"({"count": 1, "allCount": 12, "handleCount": 3})", R"({"playerName": "无名剑客"})",
            R"({"statusCode": "1"})", R"({"count": 1e300, "allCount": -9223372036854775808, "handleCount": 2.5})",
            R"({"playerName": 42})"};
}

NF_FUZZ_TARGET(feedback_reply, replySeeds) {
    const std::string reply(input);
    (void)LoginFanKui::questionCounts(reply);
    (void)LoginFanKui::playerNameOf(reply);
    (void)LoginFanKui::accepted(reply);
}

std::vector<std::string> formSeeds() {
    return {"result=0&msg=%E7%99%BB%E5%BD%95+ok", "%7B%22a%22%3A1%7D", "%", "%4", "%4g%41", "100%+%%41+", "a+b%2Bc"};
}

NF_FUZZ_TARGET(form_text, formSeeds) {
    (void)nf::host::formDecode(input);
    if (nf::host::formDecode(nf::host::percentEncode(input)) != input)
        throw nf::fuzz::Fault{"a percent-encoded text that decodes to other bytes"};
}

}  // namespace

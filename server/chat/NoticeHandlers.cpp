// Announcements: the operators' repeated messages from their data file, listed after each login with times on the
// stand-in's clock, and the pushes that notices and feats send to everyone.
#include <cmath>

#include "Server.h"
#include "chat/Notices.h"
#include "common/ServerTables.h"
#include "tables/RepeatMessageDataColumns.h"

namespace nf::server::notices {

namespace {

template <class T>
void toEveryone(Server& server, const T& message) {
    for (Session* session : server.loggedIn()) session->push(message);
}

const bool atLogin = LoginPushes::add([](Call& call) {
    std::vector<s2c::RepeatSystemMessage> list;
    const auto start = static_cast<std::int64_t>(std::floor(call.server.startedAt()));
    for (const auto& row : readRows<data::RepeatMessageDataColumns>(call.server.config().content)) {
        s2c::RepeatSystemMessage m;
        m.messageId = row.id, m.content = row.content, m.intervalTime = row.interval, m.priority = row.priority;
        if (row.repeat > 0) m.repeatTime = row.repeat;
        m.beginTime = start + row.begin;
        if (row.end > 0) m.endTime = start + row.end;
        list.push_back(std::move(m));
    }
    call.push(s2c::REPEAT_SYSTEM_MESSAGE_LIST{list});
});

}  // namespace

void systemNotice(Server& server, const std::string& markup) { toEveryone(server, s2c::SYSTEM_NOTICE_MESSAGE{markup}); }

void repeatMessage(Server& server, const s2c::RepeatSystemMessage& message) {
    toEveryone(server, s2c::REPEAT_SYSTEM_MESSAGE{message});
}

void heroDrawn(Server& server, const std::string& playerName, int heroId) {
    toEveryone(server, s2c::GET_CARD_NOTIFY{heroId, playerName});
}

}  // namespace nf::server::notices

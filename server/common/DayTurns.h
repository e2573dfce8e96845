#pragma once
// What a feature tells the players logged in when the server's day turns (midnight, UTC+8).
#include <cstdint>
#include <functional>
#include <source_location>
#include <string>

#include "Server.h"
#include "common/ServerDay.h"

namespace nf::server {

/// Registers at start-up what a session hears when the day turns. At every poll, a logged-in session whose mark (the
/// day it last heard of, which the feature writes when it logs in) names an earlier day has it moved to today, and
/// tell runs with the day it named. A session without the mark hears nothing.
inline bool onDayTurn(std::string mark, std::function<void(Server&, Session&, std::int64_t before)> tell,
                      std::source_location where = std::source_location::current()) {
    return Tickers::add(
        [mark = std::move(mark), tell = std::move(tell)](Server& server) {
            const auto today = serverDay(server.now());
            for (Session* session : server.loggedIn()) {
                const auto it = session->marks.find(mark);
                if (it == session->marks.end() || it->second >= today) continue;
                const auto before = it->second;
                it->second = today;
                tell(server, *session, before);
            }
        },
        where);
}

}  // namespace nf::server

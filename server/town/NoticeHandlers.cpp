// The town's notice pictures: each announces a function's opening, and the stand-in names it to an account once, at
// a login at which the player's level has opened that function. A later login names none it has named before: the
// arena's and the tower's posters came at every day's first login, for functions the player had long been using. A
// day names one picture at most, the function opened first, and leaves the next for the next day: a player who
// passed both levels in one day met both posters at the next day's first login, between the first top-up's picture,
// the fourteen-day goals the notice ends with and the opening gift.
#include <cstdint>
#include <vector>

#include "Server.h"
#include "common/ContentRows.h"
#include "common/ServerDay.h"
#include "login/Players.h"
#include "messages/town.h"
#include "tables/FunctionOpenConfigureColumns.h"

namespace nf::server {
namespace {

/// A notice picture of the starter content and the function whose opening it announces.
struct NoticePicture {
    int id = 0, function = 0;
};
// 九宫布阵 群侠争锋: the arena's ranking; 无量山开 登顶领奖: the tower.
constexpr NoticePicture kNoticePictures[] = {{1, 301}, {2, 401}};

bool functionOpen(Server& server, int function, int level) {
    const auto& rows = server.rows().table<data::FunctionOpenConfigureColumns>();
    const auto row = rows.find(function);
    return row == rows.end() || row->second.level <= level;
}

const bool townNoticeAtLogin = LoginPushes::add([](Call& call) {
    auto& db = call.server.db();
    db.exec(
        "CREATE TABLE IF NOT EXISTS notice_pictures_named (account INTEGER NOT NULL, picture INTEGER NOT NULL, "
        "PRIMARY KEY (account, picture))");
    db.exec("CREATE TABLE IF NOT EXISTS notice_picture_day (account INTEGER PRIMARY KEY, day INTEGER NOT NULL)");
    // Before the character is made no function is open: the entry, which runs the pushes again, names none either.
    const auto player = players::find(db, call.session.account);
    const std::int64_t today = serverDay(call.server.now());
    const bool namedToday =
        db.scalar("SELECT 1 FROM notice_picture_day WHERE account = ? AND day = ?", {call.session.account, today})
            .has_value();
    std::vector<int> named;
    for (const NoticePicture& picture : kNoticePictures) {
        if (!player || namedToday) break;
        if (!functionOpen(call.server, picture.function, player->level)) continue;
        if (db.scalar("SELECT 1 FROM notice_pictures_named WHERE account = ? AND picture = ?",
                      {call.session.account, picture.id}))
            continue;
        db.exec("INSERT INTO notice_pictures_named (account, picture) VALUES (?, ?)",
                {call.session.account, picture.id});
        db.exec("INSERT OR REPLACE INTO notice_picture_day (account, day) VALUES (?, ?)",
                {call.session.account, today});
        named.push_back(picture.id);
        break;  // the next waits for another day
    }
    call.push(s2c::ADVERTISE_PRIORITY{named});
});

}  // namespace
}  // namespace nf::server

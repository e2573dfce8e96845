// The town's notice pictures: each announces a function's opening, and the stand-in names it to an account once, at
// the first login at which the player's level has opened that function, in the order the client shows them. A later
// login names none it has named before: the arena's and the tower's posters came at every day's first login, for
// functions the player had long been using.
#include <vector>

#include "Server.h"
#include "common/ContentRows.h"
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
    // Before the character is made no function is open: the entry, which runs the pushes again, names none either.
    const auto player = players::find(db, call.session.account);
    std::vector<int> named;
    for (const NoticePicture& picture : kNoticePictures) {
        if (!player || !functionOpen(call.server, picture.function, player->level)) continue;
        if (db.scalar("SELECT 1 FROM notice_pictures_named WHERE account = ? AND picture = ?",
                      {call.session.account, picture.id}))
            continue;
        db.exec("INSERT INTO notice_pictures_named (account, picture) VALUES (?, ?)",
                {call.session.account, picture.id});
        named.push_back(picture.id);
    }
    call.push(s2c::ADVERTISE_PRIORITY{named});
});

}  // namespace
}  // namespace nf::server

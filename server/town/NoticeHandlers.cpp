// The town's daily notice: at an account's first login of the server's day the stand-in names the pictures of the
// day's notice, in the order the client shows them; a later login the same day names none, so that a relaunch does
// not bring the day's notice (and the fourteen-day goals it ends with) again.
#include <vector>

#include "Server.h"
#include "common/ServerDay.h"
#include "login/Players.h"
#include "messages/town.h"

namespace nf::server {
namespace {

// The notice pictures the starter content ships, most important first.
const std::vector<int> kNoticePictures{1, 2};

const bool townNoticeAtLogin = LoginPushes::add([](Call& call) {
    auto& db = call.server.db();
    db.exec("CREATE TABLE IF NOT EXISTS notice_days (account INTEGER PRIMARY KEY, day INTEGER NOT NULL)");
    // Before the character is made the login names the pictures and the day stays untold: the entry names them.
    const auto player = players::find(db, call.session.account);
    if (!player) return call.push(s2c::ADVERTISE_PRIORITY{kNoticePictures});
    const auto today = serverDay(call.server.now());
    auto told = db.scalar("SELECT day FROM notice_days WHERE account = ?", {call.session.account});
    // An account the stand-in kept no day for that logged on after its creation (a stand-in that kept none named the
    // pictures at every login): the day of that logon. The creation's own logon tells nothing.
    const auto previous = call.session.marks.find(players::kPreviousLogonMark);
    if (!told && previous != call.session.marks.end() && previous->second > player->registTime / 1000)
        told = serverDay(double(previous->second));
    if (told && *told >= today) return call.push(s2c::ADVERTISE_PRIORITY{std::vector<int>{}});
    db.exec("INSERT OR REPLACE INTO notice_days (account, day) VALUES (?, ?)", {call.session.account, today});
    call.push(s2c::ADVERTISE_PRIORITY{kNoticePictures});
});

}  // namespace
}  // namespace nf::server

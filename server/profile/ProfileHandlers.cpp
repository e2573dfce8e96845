// The player's head frames: every account owns the default frame; others are granted with an end or without one.
// The lists go out after each login and when asked (the unlocked frames, and the table's frames that may show locked
// with nothing counted towards them yet); opening the frame screen clears the new marks; a frame is worn only while
// it is owned and has not ended.
#include <set>
#include <vector>

#include "Server.h"
#include "common/ServerTables.h"
#include "game/data/TimeUtil.h"
#include "login/Players.h"
#include "messages/profile.h"
#include "profile/HeadFrames.h"
#include "tables/HeadPicFrameDataColumns.h"

namespace nf::server {
namespace {

constexpr int kDefaultFrame = 1;

std::int64_t number(const SqlValue& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
    if (const auto* d = std::get_if<double>(&v)) return static_cast<std::int64_t>(*d);
    return 0;
}

/// The frames table, and the default frame of the logged-in account.
void ensureFrames(Call& call) {
    auto& db = call.server.db();
    db.exec(
        "CREATE TABLE IF NOT EXISTS head_frames (account INTEGER NOT NULL, frame INTEGER NOT NULL, first_get INTEGER"
        " NOT NULL DEFAULT 0, expire_ms INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (account, frame))");
    if (!db.scalar("SELECT 1 FROM head_frames WHERE account = ? AND frame = ?",
                   {call.session.account, std::int64_t{kDefaultFrame}})) {
        Database::Transaction tx(db);
        db.exec("INSERT INTO head_frames (account, frame) VALUES (?, ?)",
                {call.session.account, std::int64_t{kDefaultFrame}});
        tx.commit();
    }
}

s2c::HEAD_PIC_FRAME_RESULT profileListOf(Call& call) {
    s2c::HEAD_PIC_FRAME_RESULT list;
    list.unlockedlist.emplace();
    list.lockedList.emplace();
    std::set<int> owned;
    for (const auto& row :
         call.server.db().query("SELECT frame, first_get, expire_ms FROM head_frames WHERE account = ? ORDER BY frame",
                                {call.session.account})) {
        const int id = static_cast<int>(number(row[0]));
        owned.insert(id);
        list.unlockedlist->push_back({id, number(row[2]), number(row[1]) != 0, 0});
    }
    const auto table = readRows<data::HeadPicFrameDataColumns>(call.server.config().content);
    for (const auto& frame : table)
        if (frame.lock_visible != 0 && !owned.contains(frame.id)) list.lockedList->push_back({frame.id, 0, false, 0});
    return list;
}

const bool request = Handlers::add<c2s::HEAD_PIC_FRAME_REQUEST>([](Call& call, const c2s::HEAD_PIC_FRAME_REQUEST&) {
    ensureFrames(call);
    call.push(profileListOf(call));
});

const bool profileOpen = Handlers::add<c2s::HEAD_PIC_FRAME_OPEN>([](Call& call, const c2s::HEAD_PIC_FRAME_OPEN&) {
    ensureFrames(call);
    auto& db = call.server.db();
    Database::Transaction tx(db);
    db.exec("UPDATE head_frames SET first_get = 0 WHERE account = ?", {call.session.account});
    tx.commit();
    call.push(s2c::HEAD_PIC_FRAME_OPEN_RESULT{0});
});

std::int64_t profileNowMs(Call& call) { return static_cast<std::int64_t>(call.server.now() * data::kMsPerSecond); }

// An unknown, unowned or ended frame is answered with code 0, which the client shows as an invalid frame.
const bool wear = Handlers::add<c2s::HEAD_PIC_FRAME_SET>([](Call& call, const c2s::HEAD_PIC_FRAME_SET& r) {
    const int frame = r.frameId.value_or(0);
    if (!profile::ownsFrame(call, frame)) {
        call.push(s2c::HEAD_PIC_FRAME_SET_RESULT{0});
        return;
    }
    auto& db = call.server.db();
    Database::Transaction tx(db);
    db.exec("UPDATE players SET frame = ? WHERE account = ?", {std::int64_t{frame}, call.session.account});
    tx.commit();
    call.push(s2c::HEAD_PIC_FRAME_SET_RESULT{frame});
});

const bool profileAtLogin = LoginPushes::add([](Call& call) {
    ensureFrames(call);
    call.push(profileListOf(call));
});

}  // namespace

bool profile::ownsFrame(Call& call, int frame) {
    ensureFrames(call);
    const auto ends = call.server.db().query("SELECT expire_ms FROM head_frames WHERE account = ? AND frame = ?",
                                             {call.session.account, std::int64_t{frame}});
    return !ends.empty() && (number(ends[0][0]) <= 0 || number(ends[0][0]) > profileNowMs(call));
}

std::optional<s2c::HEAD_PIC_FRAME_REFRESH_RESULT> profile::grantFrame(Call& call, int frame) {
    ensureFrames(call);
    const auto table = readTable<data::HeadPicFrameDataColumns>(call.server.config().content);
    const auto row = table.find(frame);
    if (row == table.end()) return std::nullopt;
    const std::int64_t ends =
        row->second.validity_hour > 0
            ? profileNowMs(call) +
                  static_cast<std::int64_t>(row->second.validity_hour * data::kSecondsPerHour * data::kMsPerSecond)
            : 0;
    call.server.db().exec(
        "INSERT INTO head_frames (account, frame, first_get, expire_ms) VALUES (?, ?, 1, ?) ON CONFLICT (account, "
        "frame) DO UPDATE SET first_get = 1, expire_ms = excluded.expire_ms",
        {call.session.account, std::int64_t{frame}, ends});
    s2c::HEAD_PIC_FRAME_REFRESH_RESULT refresh;
    refresh.unlockedlist = std::vector<s2c::HeadPicFrameEntry>{{frame, ends, true, 0}};
    return refresh;
}

}  // namespace nf::server

// The homestead's invitations on the stand-in: each account's own code is its player id; a player at most the
// invite level may accept one inviter's code, once: another account's or one of the cast's inviters. The code is
// looked up with bound parameters. Every account has also brought three of the cast into the game, besides the
// accounts that accepted its code; a ladder row's target is reached once for each of them at its level, and its
// reward may be claimed once for each time, up to the row's count. The older form of the same is spoken too: the own
// code by itself, the code's verification, and four reward tiers by the number of players invited, each claimed
// once, whose claims the older record lists as tier numbers joined by ",".
#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Server.h"
#include "bag/Bag.h"
#include "common/ContentRows.h"
#include "common/Drops.h"
#include "encounters/EncounterConstants.h"
#include "login/Players.h"
#include "messages/encounters.h"
#include "tables/InviteCodeRewardConfigColumns.h"
#include "tables/InviteConfigColumns.h"

namespace nf::server {
namespace {

/// The cast's inviters, whose codes a new player may have been given.
constexpr std::array<std::int64_t, 4> kCastInviters{880001, 880002, 880003, 880004};
constexpr int kDefaultInviteLevel = 20;
/// The levels of the cast's players each account has invited.
constexpr std::array<int, 3> kCastInvitees{12, 25, 35};
constexpr int kOwnCode = 13101, kUnknownCode = 13102, kAlreadyInvited = 13103, kTooHigh = 13104;
constexpr int kInviteNothingToClaim = 13209;

void ensureInvites(Database& db) {
    db.exec("CREATE TABLE IF NOT EXISTS invites (account INTEGER PRIMARY KEY, inviter INTEGER NOT NULL)");
    db.exec(
        "CREATE TABLE IF NOT EXISTS invite_claims (account INTEGER NOT NULL, row INTEGER NOT NULL, got INTEGER NOT "
        "NULL, PRIMARY KEY (account, row))");
    db.exec(
        "CREATE TABLE IF NOT EXISTS invite_tier_claims (account INTEGER NOT NULL, tier INTEGER NOT NULL, PRIMARY KEY "
        "(account, tier))");
}

const std::map<int, data::InviteConfigColumns>& ladder(Server& server) {
    const auto& rows = server.rows().table<data::InviteConfigColumns>();
    return rows;
}

/// The levels of the players an account has invited: the cast's and the accounts that took its code.
std::vector<int> inviteeLevels(Call& call) {
    std::vector<int> levels(kCastInvitees.begin(), kCastInvitees.end());
    auto& db = call.server.db();
    for (const auto& row : db.query("SELECT account FROM invites WHERE inviter = ?", {call.session.account}))
        if (const auto player = players::find(db, asInt(row[0]))) levels.push_back(player->level);
    return levels;
}

const std::map<int, data::InviteCodeRewardConfigColumns>& tiers(Server& server) {
    const auto& rows = server.rows().table<data::InviteCodeRewardConfigColumns>();
    return rows;
}

int inviteClaimed(Call& call, int row) {
    return int(call.server.db()
                   .scalar("SELECT got FROM invite_claims WHERE account = ? AND row = ?",
                           {call.session.account, std::int64_t(row)})
                   .value_or(0));
}

int inviteReached(const data::InviteConfigColumns& row, const std::vector<int>& levels) {
    return int(std::ranges::count_if(levels, [&](int level) { return level >= row.target_level; }));
}

/// The ladder as "row_reached_claimed" entries joined by "&".
std::string ladderText(Call& call) {
    const auto levels = inviteeLevels(call);
    std::string text;
    for (const auto& [id, row] : ladder(call.server)) {
        if (!text.empty()) text += "&";
        text += std::to_string(id) + "_" + std::to_string(inviteReached(row, levels)) + "_" +
                std::to_string(inviteClaimed(call, id));
    }
    return text;
}

int inviteLevel(Server& server) { return encounters::constantOr(server, "Invite.Validate.Level", kDefaultInviteLevel); }

s2c::MY_NEW_INVITE_CODE_INFO inviteRecordOf(Call& call) {
    auto& db = call.server.db();
    ensureInvites(db);
    const std::int64_t me = call.session.account;
    const bool invited = db.scalar("SELECT 1 FROM invites WHERE account = ?", {me}).has_value();
    return {me, invited, std::string(), int(inviteeLevels(call).size()), ladderText(call)};
}

/// The older record: the tiers claimed, as their numbers joined by ",".
s2c::MY_INVITE_CODE_INFO olderRecordOf(Call& call) {
    const auto record = inviteRecordOf(call);
    std::string claimedTiers;
    for (const auto& row : call.server.db().query("SELECT tier FROM invite_tier_claims WHERE account = ? ORDER BY tier",
                                                  {call.session.account}))
        claimedTiers += (claimedTiers.empty() ? "" : ",") + std::to_string(asInt(row[0]));
    return {record.invited, record.inviteCount, claimedTiers};
}

// The whole record replaces the client's, so the own code by itself comes after it.
const bool inviteAtLogin = LoginPushes::add([](Call& call) {
    call.push(inviteRecordOf(call));
    call.push(s2c::MY_INVITE_CODE{call.session.account});
});

bool knownCode(Call& call, std::int64_t code) {
    if (std::ranges::find(kCastInviters, code) != kCastInviters.end()) return true;
    return players::find(call.server.db(), code).has_value();
}

/// Takes an inviter's code for the account when it may: the refusal's code otherwise.
std::optional<int> acceptCode(Call& call, std::int64_t code) {
    const std::int64_t me = call.session.account;
    auto& db = call.server.db();
    ensureInvites(db);
    if (code == me) return kOwnCode;
    if (!knownCode(call, code)) return kUnknownCode;
    if (db.scalar("SELECT 1 FROM invites WHERE account = ?", {me})) return kAlreadyInvited;
    const auto player = players::find(db, me);
    if (!player || player->level > inviteLevel(call.server)) return kTooHigh;
    Database::Transaction tx(db);
    db.exec("INSERT INTO invites (account, inviter) VALUES (?, ?)", {me, code});
    tx.commit();
    return std::nullopt;
}

const bool verify = Handlers::add<c2s::VERIFY_NEW_INVITE_CODE>([](Call& call, const c2s::VERIFY_NEW_INVITE_CODE& r) {
    if (const auto refusal = acceptCode(call, r.inviteCode.value_or(0))) return call.refuse(*refusal);
    call.push(s2c::VERIFY_INVITE_CODE_RESULT{});
    call.push(inviteRecordOf(call));
});

const bool verifyOlder = Handlers::add<c2s::VERIFY_INVITE_CODE>([](Call& call, const c2s::VERIFY_INVITE_CODE& r) {
    if (const auto refusal = acceptCode(call, r.inviteCode.value_or(0))) return call.refuse(*refusal);
    call.push(s2c::VERIFY_INVITE_CODE_RESULT{});
    call.push(olderRecordOf(call));
});

/// Gives a reward configuration's rewards and tells the bag, the purse and the reward popup.
template <class Record>
void grant(Call& call, int rewardId, Record&& record) {
    const auto rewards = configuredRewards(call.server, std::to_string(rewardId));
    bag::Changes changes;
    {
        Database::Transaction tx(call.server.db());
        giveDrops(call, tx, rewards, changes);
        record(call.server.db());
        tx.commit();
    }
    bag::pushChanges(call, changes);
    players::pushResources(call, {players::kCoin, players::kSycee});
    call.push(s2c::REWARD_INFO{rewards});
}

/// A reward tier claimed once its players are invited, once.
void claimTier(Call& call, int tier, const data::InviteCodeRewardConfigColumns& row) {
    const std::int64_t me = call.session.account;
    if (int(inviteeLevels(call).size()) < row.invite_time ||
        call.server.db().scalar("SELECT 1 FROM invite_tier_claims WHERE account = ? AND tier = ?",
                                {me, std::int64_t(tier)}))
        return call.refuse(kInviteNothingToClaim);
    grant(call, row.reward_id, [&](Database& db) {
        db.exec("INSERT INTO invite_tier_claims (account, tier) VALUES (?, ?)", {me, std::int64_t(tier)});
    });
    call.push(olderRecordOf(call));
}

// A ladder reward claimed: its rewards, and the ladder as it stands now; or a reward tier of the older form.
const bool inviteClaim = Handlers::add<c2s::GET_SEND_REWARD>([](Call& call, const c2s::GET_SEND_REWARD& r) {
    const int id = r.id.value_or(0);
    ensureInvites(call.server.db());
    const auto row = ladder(call.server).find(id);
    if (row == ladder(call.server).end()) {
        const auto tier = tiers(call.server).find(id);
        if (tier == tiers(call.server).end()) return call.refuse(kInviteNothingToClaim);
        return claimTier(call, id, tier->second);
    }
    const int got = inviteClaimed(call, id);
    if (got >= row->second.reward_get_count || got >= inviteReached(row->second, inviteeLevels(call)))
        return call.refuse(kInviteNothingToClaim);
    grant(call, row->second.reward_id, [&](Database& db) {
        db.exec("INSERT OR REPLACE INTO invite_claims (account, row, got) VALUES (?, ?, ?)",
                {call.session.account, std::int64_t(id), std::int64_t(got + 1)});
    });
    const auto record = inviteRecordOf(call);
    call.push(s2c::MY_INVITE_CODE_INFO{record.invited, record.inviteCount, record.getRewardRecord});
});

}  // namespace
}  // namespace nf::server

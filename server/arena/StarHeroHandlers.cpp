// The star-hero ranking on the stand-in: the first places of the world's power board (accounts and the cast of the
// own servers), each row naming its player's server; the thumbs each player has been given (a server-wide total by
// player) and the players the asker thumbed up today. A thumb takes counter 22 and pays row 1 of the star-hero
// rewards; once a thumb was given the day's praise reward (row 2) may be claimed. Closed in the first
// "StarHeroMinutes" of every day, UTC+8.
#include <algorithm>
#include <sstream>

#include "Server.h"
#include "arena/PlayerDetails.h"
#include "bag/Bag.h"
#include "common/Drops.h"
#include "common/ServerDay.h"
#include "common/ServerTables.h"
#include "login/Players.h"
#include "messages/arena.h"
#include "messages/common.h"
#include "tables/ConstantDataColumns.h"
#include "tables/StarHeroRewardDataColumns.h"
#include "world/Cast.h"
#include "world/PlayerIds.h"
#include "world/Rankings.h"
#include "world/SharedState.h"

namespace nf::server {
namespace {

// Counter 22 is spent by one for a thumb inside the same transaction that records it, and its new
// state is pushed after the commit.
constexpr int kThumbCounter = 22;
// These ids do double duty: they pick the row of the star-hero reward table to pay, and they go
// back to the client in the reply to say which reward it was.
constexpr int kThumbReward = 1, kPraiseReward = 2;
// Key of the server-wide thumb totals. A thumb adds one under it for the target, and the board
// rows read the same key, so changing it would start the totals afresh.
constexpr const char* kPraiseTotal = "star_hero.praise";

// The primary keys carry the daily rules: one thumb per account, day and target, and one claim per
// account and day. The handlers run this before they touch either table, because the helpers that
// query them do not create them.
void ensureStarHeroSchema(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS star_hero_thumbs (account INTEGER NOT NULL, day INTEGER NOT NULL, "
        "target INTEGER NOT NULL, PRIMARY KEY (account, day, target))");
    db.exec(
        "CREATE TABLE IF NOT EXISTS star_hero_claims (account INTEGER NOT NULL, day INTEGER NOT NULL, "
        "PRIMARY KEY (account, day))");
}

std::int64_t starHeroToday(Call& call) { return serverDay(call.server.now()); }

/// Closed while the day's first minutes run (the client's rule: open once they have passed, strictly).
bool closed(Call& call) {
    // A missing constant counts as 0 minutes. With a value of 10, second 600 of the day is still
    // closed (600 <= 600) and second 601 is open.
    const auto constants = readTable<data::ConstantDataColumns>(call.server.config().content);
    const auto it = constants.find("StarHeroMinutes");
    const double minutes = it == constants.end() ? 0 : std::stod(it->second.value);
    const double second = call.server.now() - double(dayStart(starHeroToday(call)));
    return second <= minutes * 60;
}

// The players thumbed up today, in the order the thumbs were given. The thumb handler also
// searches this list to refuse a second thumb for the same player.
std::vector<std::int64_t> thumbedToday(Call& call) {
    std::vector<std::int64_t> ids;
    for (const auto& row :
         call.server.db().query("SELECT target FROM star_hero_thumbs WHERE account = ? AND day = ? ORDER BY rowid",
                                {call.session.account, starHeroToday(call)}))
        ids.push_back(asInt(row[0]));
    return ids;
}

// True when the account gave at least one thumb today and has no claim row for today. Both queries
// use the same day number, so an unclaimed reward lapses when the server day turns.
bool rewardWaits(Call& call) {
    auto& db = call.server.db();
    const auto given = db.query("SELECT 1 FROM star_hero_thumbs WHERE account = ? AND day = ? LIMIT 1",
                                {call.session.account, starHeroToday(call)});
    const auto claimed = db.query("SELECT 1 FROM star_hero_claims WHERE account = ? AND day = ?",
                                  {call.session.account, starHeroToday(call)});
    return !given.empty() && claimed.empty();
}

// Name, icon and server name stay unset when the player has no card, while place, id, power and
// praise are filled regardless. A card whose server the cast does not know gets an empty server
// name.
s2c::StarHeroRankRecord starHeroRowOf(Call& call, const world::Ranked& ranked) {
    s2c::StarHeroRankRecord row;
    row.ranking = ranked.place;
    row.playerId = ranked.id;
    row.power = static_cast<std::int64_t>(ranked.value);
    row.praise = static_cast<int>(world::total(call.server.db(), kPraiseTotal, ranked.id));
    if (const auto card = world::card(call.server, ranked.id)) {
        row.name = card->name;
        row.useIcon = card->icon;
        const auto* server = world::cast(call.server).server(card->server);
        row.serverName = server ? server->name : "";
    }
    return row;
}

s2c::STAR_HERO_RANKING_REPONSE rankingOf(Call& call, int count) {
    ensureStarHeroSchema(call.server.db());
    // The asked count is held within the star-hero places: 80 becomes 50, and a negative count
    // becomes 0.
    const auto page = world::rankingPage(call.server, world::kPowerBoard, 0, std::clamp(count, 0, kStarHeroPlaces),
                                         call.session.account);
    s2c::STAR_HERO_RANKING_REPONSE reply;
    reply.data.emplace();
    for (const auto& ranked : page.rows) reply.data->push_back(starHeroRowOf(call, ranked));
    // The page reports the asker's place on the whole power board, but places past the star heroes
    // are shown as 0: place 50 stays 50, place 51 becomes 0.
    reply.myRank = page.myPlace <= kStarHeroPlaces ? page.myPlace : 0;
    reply.praisePlayerId = thumbedToday(call);
    reply.isReward = rewardWaits(call) ? 1 : 0;
    return reply;
}

/// A reward row's "kind_goods_count|…" as drops.
std::vector<s2c::DropItem> starHeroRewardOf(Call& call, int id) {
    const auto rows = readTable<data::StarHeroRewardDataColumns>(call.server.config().content);
    std::vector<s2c::DropItem> drops;
    const auto it = rows.find(id);
    if (it == rows.end()) return drops;
    std::istringstream entries(it->second.reward);
    std::string entry;
    // "1_20_300|2_5_1" gives two drops, {1, 20, 300} and {2, 5, 1}. An entry that lacks a number
    // or uses another separator than '_' is skipped and the rest still count.
    while (std::getline(entries, entry, '|')) {
        int kind = 0, goods = 0;
        long long count = 0;
        char a = 0, b = 0;
        std::istringstream fields(entry);
        if (fields >> kind >> a >> goods >> b >> count && a == '_' && b == '_') drops.push_back({kind, goods, count});
    }
    return drops;
}

// Commits the caller's transaction itself, so the thumb or claim must be written before this call
// to stand or fall with the reward. The client hears of the goods and resources after the commit,
// never before it.
void starHeroPay(Call& call, Database::Transaction& tx, int id) {
    bag::Changes changes;
    giveDrops(call, tx, starHeroRewardOf(call, id), changes);
    tx.commit();
    bag::pushChanges(call, changes);
    players::pushResources(call, {players::kCoin, players::kSycee});
}

const bool starHeroRanking = Handlers::add<c2s::STAR_HERO_RANKING_REQUEST>(
    [](Call& call, const c2s::STAR_HERO_RANKING_REQUEST& r) { call.push(rankingOf(call, r.count.value_or(0))); });

const bool thumb = Handlers::add<c2s::STAR_HERO_PRAISE_REQUEST>([](Call& call, const c2s::STAR_HERO_PRAISE_REQUEST& r) {
    ensureStarHeroSchema(call.server.db());
    if (closed(call)) return call.refuse(errors::kBadRequest);
    const std::int64_t target = r.target.value_or(0);
    // The target must hold the place the screen showed, and not be thumbed up yet today.
    const auto page = world::rankingPage(call.server, world::kPowerBoard, 0, kStarHeroPlaces, call.session.account);
    // The place and the player must agree on the board as it stands now. If the screen showed the
    // target at place 3 and another player has since taken that place, the ids differ and the
    // thumb is refused. A thumb for oneself is refused here too.
    const auto held = std::find_if(page.rows.begin(), page.rows.end(),
                                   [&](const world::Ranked& p) { return p.place == r.place.value_or(0); });
    if (held == page.rows.end() || held->id != target || target == call.session.account)
        return call.refuse(errors::kBadRequest);
    const auto done = thumbedToday(call);
    if (std::find(done.begin(), done.end(), target) != done.end()) return call.refuse(errors::kBadRequest);
    auto& db = call.server.db();
    {
        // The block ends the transaction's life before the closing pushes. Counter, thumb row,
        // total and reward share it; when the counter is used up the handler leaves before any
        // thumb is written and without a commit.
        Database::Transaction tx(db);
        if (!players::spendCounter(call.server, call.session.account, kThumbCounter, 1))
            return call.refuse(errors::kNotEnough);
        db.exec("INSERT INTO star_hero_thumbs (account, day, target) VALUES (?, ?, ?)",
                {call.session.account, starHeroToday(call), target});
        world::addTotal(db, kPraiseTotal, target, 1);
        starHeroPay(call, tx, kThumbReward);
    }
    players::pushCounter(call.server, call.session, kThumbCounter);
    call.push(s2c::STAR_HERO_REWARD_REPONSE{kThumbReward});
});

const bool reward =
    Handlers::add<c2s::STAR_HERO_PRAISE_REWARD_REQUEST>([](Call& call, const c2s::STAR_HERO_PRAISE_REWARD_REQUEST&) {
        ensureStarHeroSchema(call.server.db());
        if (closed(call) || !rewardWaits(call)) return call.refuse(errors::kBadRequest);
        {
            Database::Transaction tx(call.server.db());
            // The claim row goes in before the pay, which commits. Afterwards rewardWaits finds
            // the row and refuses another claim that day.
            call.server.db().exec("INSERT INTO star_hero_claims (account, day) VALUES (?, ?)",
                                  {call.session.account, starHeroToday(call)});
            starHeroPay(call, tx, kPraiseReward);
        }
        call.push(s2c::STAR_HERO_REWARD_REPONSE{kPraiseReward});
    });

}  // namespace
}  // namespace nf::server

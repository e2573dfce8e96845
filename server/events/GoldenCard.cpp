// The supreme gold card on the stand-in: bought as its top-up row while its sales window (the events' fortnight)
// runs, it lasts thirty days from the purchase; its daily reward, once a UTC+8 day, is the three terms computed by
// the client's own rule from the VIP level, the player level and the player's rank on the arena's ladder.
#include <cmath>
#include <string>
#include <vector>

#include "Server.h"
#include "arena/ArenaRanks.h"
#include "bag/Bag.h"
#include "common/Drops.h"
#include "events/Activities.h"
#include "game/data/GoldenCardTerms.h"
#include "game/data/TimeUtil.h"
#include "login/Players.h"
#include "messages/common.h"
#include "messages/events.h"
#include "top_up/TopUp.h"

namespace nf::server {
namespace {

namespace terms = data::golden_card;

// Serves the card through a push at login, a push after its purchase and the daily claim. No card
// state is kept: the end is worked out anew from the top-up bills, and the one thing stored is the
// time of the last claim. The claim tests the card first and the day second, then writes the goods
// and the claim time in one transaction before the client hears of either. Times are seconds
// inside the code and milliseconds in the claims table and the messages.
constexpr std::int64_t kGoldenCardDays = 30;
constexpr int kGoldenCardNotBought = 2908, kClaimedToday = 2909;
constexpr int kGoldenCardGoods = 1, kGoldenCardSyceeKind = 4, kCoinKind = 3;

/// The terms: kind, ratio in ten-thousandths, base reward.
struct Term {
    int kind, radio, type, itemId;
    std::int64_t number;
};
// The claim and the message to the client both read this table, so the terms shown and the terms
// paid stay the same. A ratio of 11000 becomes 1.1 when the reward is computed.
constexpr Term kTerms[] = {
    {terms::kVip, 11000, kGoldenCardSyceeKind, 0, 50},
    {terms::kTeam, 15000, kCoinKind, 0, 100},
    {terms::kArena, 10000, kGoldenCardGoods, 30010, 1},
};

void ensureGoldenCardSchema(Database& db) {
    db.exec("CREATE TABLE IF NOT EXISTS golden_card_claims (account INTEGER PRIMARY KEY, last INTEGER NOT NULL)");
}

std::int64_t goldenCardNowOf(const Server& server) { return static_cast<std::int64_t>(std::floor(server.now())); }
// The offset is added before the division, so the day number changes at the server zone's midnight
// and not at UTC midnight.
std::int64_t goldenCardDayOf(std::int64_t seconds) {
    return (seconds + data::kServerZoneOffset) / data::kSecondsPerDay;
}

/// The card's end in server seconds: thirty days from its last purchase; 0 when never bought.
std::int64_t cardEnd(Call& call) {
    std::int64_t end = 0;
    // A later matching bill overwrites the end, so buying again restarts the thirty days and adds
    // nothing for those left over. This leans on the bills coming oldest first.
    for (const auto& bill : top_up::billsBetween(call, 0, goldenCardNowOf(call.server)))
        if (bill.row == activities::kGoldenCardRow) end = bill.at + kGoldenCardDays * data::kSecondsPerDay;
    return end;
}

// Milliseconds, as stored; 0 stands for no claim yet.
std::int64_t lastClaim(Call& call) {
    ensureGoldenCardSchema(call.server.db());
    return call.server.db()
        .scalar("SELECT last FROM golden_card_claims WHERE account = ?", {call.session.account})
        .value_or(0);
}

std::vector<s2c::GoldenCardTerm> termList() {
    std::vector<s2c::GoldenCardTerm> out;
    for (const auto& t : kTerms)
        out.push_back({t.kind, t.radio, std::vector<s2c::GoldenCardItem>{{t.type, t.itemId, t.number}}});
    return out;
}

s2c::GOLDEN_CARD_INFO goldenCardInfo(Call& call) {
    const std::int64_t end = cardEnd(call);
    return s2c::GOLDEN_CARD_INFO{s2c::GoldenCardRecord{
        activities::kGoldenCardRow, 1, end > goldenCardNowOf(call.server) ? end * data::kMsPerSecond : 0,
        lastClaim(call), termList()}};
}

const bool goldenCardAtLogin = LoginPushes::add([](Call& call) { call.push(goldenCardInfo(call)); });

const bool goldenCardDaily =
    Handlers::add<c2s::GET_GOLDEN_CARD_DAILY_REWARD>([](Call& call, const c2s::GET_GOLDEN_CARD_DAILY_REWARD&) {
        const std::int64_t now = goldenCardNowOf(call.server);
        // A card never bought has an end of 0 and is refused by this same test.
        if (cardEnd(call) <= now) return call.refuse(kGoldenCardNotBought);
        const std::int64_t last = lastClaim(call);
        if (last != 0 && goldenCardDayOf(last / data::kMsPerSecond) == goldenCardDayOf(now))
            return call.refuse(kClaimedToday);
        const auto player = players::find(call.server.db(), call.session.account);
        if (!player) return call.refuse(errors::kNotLoggedIn);
        const int qhp = terms::qhpRank(arena::rankOf(call.server.db(), call.session.account));
        std::vector<s2c::DropItem> drops;
        for (const auto& t : kTerms) {
            const int factor = terms::factor(t.kind, player->vipLevel, player->level, qhp);
            const std::int64_t amount = terms::amount(t.number, double(t.radio) / 10000, factor);
            // A term that comes to nothing is left out of the drops, but the claim still uses up
            // the day.
            if (amount > 0) drops.push_back({t.type, t.itemId, amount});
        }
        bag::ensureBag(call);
        bag::Changes changes;
        {
            // The drops and the claim time commit together, so a failure between them can't leave
            // a reward without its mark.
            Database::Transaction tx(call.server.db());
            giveDrops(call, tx, drops, changes);
            call.server.db().exec(
                "INSERT INTO golden_card_claims (account, last) VALUES (?, ?) "
                "ON CONFLICT (account) DO UPDATE SET last = excluded.last",
                {call.session.account, now * data::kMsPerSecond});
            tx.commit();
        }
        bag::pushChanges(call, changes);
        players::pushResources(call, {players::kCoin, players::kSycee});
        call.push(s2c::REWARD_INFO{drops});
        call.push(goldenCardInfo(call));
    });

}  // namespace

void golden_card::afterPurchase(Call& call, int row) {
    // The info is rebuilt from the bills, so the purchase has to be recorded before this is
    // called.
    if (row == activities::kGoldenCardRow) call.push(goldenCardInfo(call));
}

}  // namespace nf::server

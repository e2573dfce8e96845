// Recruiting on the stand-in: the three kinds of draw (free draws on their clocks, then recruit items, then sycee
// within the VIP level's daily allowance), the heroes they give (a hero already owned comes as its souls; an account's
// first draw gives a hero it lacks), the score that draws earn and the ladder it buys, the tavern prayer (three offered
// heroes a prayer, a day counter and its reward) and hero conversion. Every change is committed before its answer
// leaves.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Server.h"
#include "bag/Bag.h"
#include "chat/Notices.h"
#include "common/BuyBack.h"
#include "common/ContentRows.h"
#include "common/Mix.h"
#include "events/Activities.h"
#include "game/data/TimeUtil.h"
#include "heroes/Heroes.h"
#include "login/Players.h"
#include "messages/common.h"
#include "messages/heroes.h"
#include "messages/login.h"
#include "messages/recruit.h"
#include "tables/ConstantDataColumns.h"
#include "tables/FunctionOpenConfigureColumns.h"
#include "tables/ItemDataColumns.h"
#include "tables/RecruitRateDataColumns.h"
#include "tables/RoleDataColumns.h"
#include "tasks/DailyDeeds.h"
#include "world/SharedState.h"

namespace nf::server {
namespace {

// Gives heroes and goods for items, sycee or waiting time, and keeps each account's counters in
// four tables. The draw and prayer handlers load a state with kindNow or prayerNow, which clear
// the daily counts when the day has changed, alter it, and save it inside the transaction that
// also moves the goods. Messages to the client follow the commit. Picks come from a seed built of
// the account and a stored count, so that count has to be saved with the rewards. The ladder reads
// the score that draws add to, and conversion works on the heroes table alone.
constexpr int kKinds = 3;
// These mark an element of a draw as goods or hero, and also stand first in the ladder's reward
// texts.
constexpr int kRecruitGoods = 1, kRecruitHero = 2;
/// Free draws: five hundred draws a day, ten minutes apart; a million draw every two days.
constexpr int kHundredFreeADay = 5;
// In seconds, to be added to recruitNowOf.
constexpr std::int64_t kHundredCooldown = 600, kMillionCooldown = 2 * data::kSecondsPerDay;
constexpr int kBatch = 10;
// Indexed by kind - 1 and added once per request, so a batch of ten earns 100 in all.
constexpr int kScoreOfKind[kKinds] = {1, 10, 100};
constexpr int kSoulsForOwned = 10;
// Together these mark the items among which soulOf looks for a hero's souls.
constexpr int kRecruitSoulType = 7, kNormalSoulKind = 1;
/// Error codes of recruiting (the client's texts know them).
constexpr int kNotFree = 1801, kDrawLimit = 1802, kLocked = 1803, kCannotPray = 1804, kOfferGone = 1805,
              kStepLocked = 1806, kStepSoldOut = 1807;
/// The prayer: its function, prayers a day, the charm, the offers' prices by slot and the day reward.
constexpr int kPrayerFunction = 2202, kPrayersADay = 3, kPrayerCharm = 30087;
// By slot from 0: the first offer is free, the others cost 100 and 300 sycee.
constexpr int kOfferPrice[3] = {0, 100, 300};
constexpr int kDayRewardSycee = 200, kDayRewardItem = 30041;
/// Conversion: its item and how many one takes.
constexpr int kConversionItem = 30079, kConversionItems = 3;

/// The ladder the score buys: id, score needed, sycee price, purchases allowed, reward.
struct LadderStep {
    int id, score, sycee, limit;
    const char* rewards;
};
// A reward reads "kind,id,number": "1,30079,6" is six of goods 30079 and "2,8,1" is hero 8. The
// client gets the same text that buysStep parses.
constexpr LadderStep kLadder[] = {
    {1, 50, 50, 2, "1,30041,1"},
    {2, 200, 200, 1, "2,8,1"},
    {3, 500, 400, 1, "1,30079,6"},
    {4, 1000, 800, 1, "2,5,1"},
};

// Some writers insert without naming columns, so a column added or moved here must be matched in
// saveKind, savePrayer and the ladder's insert.
const char* const kRecruitSchema[] = {
    "CREATE TABLE IF NOT EXISTS recruit_kinds (account INTEGER NOT NULL, kind INTEGER NOT NULL, day INTEGER NOT "
    "NULL, free_used INTEGER NOT NULL, cd_end INTEGER NOT NULL, paid INTEGER NOT NULL, PRIMARY KEY (account, kind))",
    "CREATE TABLE IF NOT EXISTS recruit_score (account INTEGER PRIMARY KEY, score INTEGER NOT NULL, draws INTEGER "
    "NOT NULL)",
    "CREATE TABLE IF NOT EXISTS recruit_ladder (account INTEGER NOT NULL, step INTEGER NOT NULL, bought INTEGER NOT "
    "NULL, PRIMARY KEY (account, step))",
    "CREATE TABLE IF NOT EXISTS recruit_prayer (account INTEGER PRIMARY KEY, day INTEGER NOT NULL, today INTEGER "
    "NOT NULL, reward_time INTEGER NOT NULL, reward_day INTEGER NOT NULL, prayed_day INTEGER NOT NULL, role INTEGER "
    "NOT NULL, prayers INTEGER NOT NULL, o1 INTEGER NOT NULL, t1 INTEGER NOT NULL, o2 INTEGER NOT NULL, t2 INTEGER "
    "NOT NULL, o3 INTEGER NOT NULL, t3 INTEGER NOT NULL)",
};

struct RecruitTables {
    std::map<int, data::RoleDataColumns> roles;
    std::map<int, data::ItemDataColumns> items;
    std::map<int, data::RecruitRateDataColumns> rates;
    std::map<std::string, std::string> constants;
    // The level at which a function opens, by function id.
    std::map<int, int> openLevels;
};

const RecruitTables& recruitTables(const Server& server) {
    return server.rows().made([](const std::filesystem::path& content) {
        RecruitTables t;
        t.roles = readTable<data::RoleDataColumns>(content);
        t.items = readTable<data::ItemDataColumns>(content);
        t.rates = readTable<data::RecruitRateDataColumns>(content);
        for (const auto& row : readRows<data::ConstantDataColumns>(content)) t.constants[row.id] = row.value;
        for (const auto& [id, row] : readTable<data::FunctionOpenConfigureColumns>(content))
            t.openLevels[id] = row.level;
        return t;
    });
}

// A missing key and a text that is not a number both give 0. For the prayer's waiting time, 0
// means no wait.
int recruitConstant(const Server& server, const std::string& key) {
    const auto& c = recruitTables(server).constants;
    const auto it = c.find(key);
    return it == c.end() ? 0 : std::atoi(it->second.c_str());
}

void ensureRecruitSchema(Database& db) {
    for (const char* statement : kRecruitSchema) db.exec(statement);
}

std::int64_t recruitNowOf(const Server& server) { return static_cast<std::int64_t>(std::floor(server.now())); }
// A running day number, shifted by the zone offset so that it changes at the server's midnight and
// not at UTC's. Daily counts are compared by it.
std::int64_t recruitToday(const Server& server) {
    return (recruitNowOf(server) + data::kServerZoneOffset) / data::kSecondsPerDay;
}

/// Heroes a draw can give, by quality range; the leading roles and summoned fighters never come from the tavern.
constexpr int kFirstLeadingRole = 77, kLastLeadingRole = 80;
// Ids come out ascending because the map is ordered. The picks index into this list, so its order
// and length decide which hero a seed gives.
std::vector<int> recruitHeroesOf(const RecruitTables& t, int lowest, int highest) {
    std::vector<int> ids;
    for (const auto& [id, row] : t.roles)
        if (row.quality >= lowest && row.quality <= highest && row.summoned == 0 &&
            (id < kFirstLeadingRole || id > kLastLeadingRole))
            ids.push_back(id);
    return ids;
}

// Returns the lowest matching item id, or 0 when the hero has no souls, which recruitGive tests
// for.
int soulOf(const RecruitTables& t, int hero) {
    for (const auto& [id, item] : t.items)
        if (item.type == kRecruitSoulType && item.kind == kNormalSoulKind && item.usable == hero) return id;
    return 0;
}

// --- the kinds ---------------------------------------------------------------------------------------------------

struct KindState {
    // freeUsed and paid count for one day; cdEnd is a time in seconds and outlives the day.
    int freeUsed = 0;
    std::int64_t cdEnd = 0;
    int paid = 0;
};

KindState kindNow(Call& call, int kind) {
    const auto rows =
        call.server.db().query("SELECT day, free_used, cd_end, paid FROM recruit_kinds WHERE account = ? AND kind = ?",
                               {call.session.account, std::int64_t(kind)});
    // An account that never drew this kind has no row: nothing used and no cooldown.
    if (rows.empty()) return {};
    KindState s{int(asInt(rows[0][1])), asInt(rows[0][2]), int(asInt(rows[0][3]))};
    // cdEnd stays, because the million draw's two-day wait must run on past midnight.
    if (asInt(rows[0][0]) != recruitToday(call.server)) s.freeUsed = 0, s.paid = 0;  // a new day
    return s;
}

// Stamps the row with today, so the state passed in must come from kindNow; older counts would
// otherwise be taken for today's.
void saveKind(Call& call, int kind, const KindState& s) {
    call.server.db().exec("INSERT OR REPLACE INTO recruit_kinds VALUES (?, ?, ?, ?, ?, ?)",
                          {call.session.account, std::int64_t(kind), recruitToday(call.server),
                           std::int64_t(s.freeUsed), s.cdEnd, std::int64_t(s.paid)});
}

// The hundred draw needs both a free draw left and an ended cooldown, the million draw only the
// latter, and the batch is never free.
bool freeNow(Call& call, int kind, const KindState& s) {
    const bool cooled = s.cdEnd <= recruitNowOf(call.server);
    if (kind == 1) return s.freeUsed < kHundredFreeADay && cooled;
    if (kind == 2) return cooled;
    return false;
}

s2c::CardState cardState(Call& call, int kind, const KindState& s) {
    const int left = int(std::max<std::int64_t>(0, s.cdEnd - recruitNowOf(call.server)));
    // Two free hundred draws used leave 5 - 2 = 3. The million draw reports 1 even while it cools
    // down; the seconds in left tell the client to wait.
    const int freeTimes = kind == 1 ? kHundredFreeADay - s.freeUsed : kind == 2 ? 1 : 0;
    return {kind, left, freeTimes};
}

s2c::GET_CARD_ROLE stateReply(Call& call) {
    s2c::GET_CARD_ROLE reply;
    reply.stateList.emplace();
    for (int kind = 1; kind <= kKinds; ++kind) reply.stateList->push_back(cardState(call, kind, kindNow(call, kind)));
    reply.rewardList.emplace();
    for (const auto& step : kLadder)
        reply.rewardList->push_back({step.id, step.score, step.sycee, step.limit, std::string(step.rewards)});
    const auto score =
        call.server.db().scalar("SELECT score FROM recruit_score WHERE account = ?", {call.session.account});
    // Only steps already bought appear: step 1 bought twice and step 3 once give "1_2|3_1".
    std::string bought;
    for (const auto& row :
         call.server.db().query("SELECT step, bought FROM recruit_ladder WHERE account = ?", {call.session.account}))
        bought += (bought.empty() ? "" : "|") + std::to_string(asInt(row[0])) + "_" + std::to_string(asInt(row[1]));
    reply.recruitPrivilegeInfo = s2c::RecruitPrivilege{int(score.value_or(0)), bought};
    return reply;
}

/// Today's paid draws of every kind, as the VIP-rule uses the client counts against.
s2c::VIP_RULE_INFO_RESPONSE drawUses(Call& call) {
    s2c::VIP_RULE_INFO_RESPONSE uses;
    uses.type.emplace();
    uses.useCount.emplace();
    for (int kind = 1; kind <= kKinds; ++kind) {
        // Kinds 1 to 3 become rules 8300 to 8302, the same numbers the draw handler uses to look
        // up the VIP limit.
        uses.type->push_back(8300 + kind - 1);
        uses.useCount->push_back(kindNow(call, kind).paid);
    }
    return uses;
}

/// What one draw of a kind gives: the n-th draw of the account picks from the kind's pool. The account's very first
/// draw, the one the tutorial leads a new player to, picks among the heroes of that pool it does not own yet.
int drawHero(Call& call, const RecruitTables& t, int kind, std::uint64_t seed, bool best, bool first) {
    // The ranges are quality 5 to 6 for the best draw, 2 to 4 for kind 1, and 4 to 6 otherwise.
    auto pool = best ? recruitHeroesOf(t, 5, 6) : kind == 1 ? recruitHeroesOf(t, 2, 4) : recruitHeroesOf(t, 4, 6);
    if (first) {
        std::vector<int> fresh;
        for (const int hero : pool)
            if (!call.server.db().scalar("SELECT 1 FROM heroes WHERE account = ? AND hero = ?",
                                         {call.session.account, std::int64_t{hero}}))
                fresh.push_back(hero);
        // An account that owns the whole pool keeps the full pool, so its first draw still gives
        // something, in souls.
        if (!fresh.empty()) pool = std::move(fresh);
    }
    // The same seed and pool give the same hero. An empty pool gives 0, which stands for no hero.
    return pool.empty() ? 0 : pool[mix(seed) % pool.size()];
}

/// Gives a drawn hero inside the caller's transaction: a new one is the hero, an owned one its souls.
s2c::DrawnElement recruitGive(Call& call, const RecruitTables& t, int hero, bag::Changes& changes,
                              std::vector<s2c::HeroRecord>& gained) {
    // addHero hands back a record only when the hero was added; without one the code goes on to
    // the souls.
    if (auto record = heroes::addHero(call, hero)) {
        gained.push_back(*record);
        return {kRecruitHero, hero, 1};
    }
    if (const int soul = soulOf(t, hero)) {
        bag::addGoods(call, soul, kSoulsForOwned, changes);
        return {kRecruitGoods, soul, kSoulsForOwned};
    }
    // Neither hero nor souls: an empty element still fills this draw's place in the answer.
    return {kRecruitGoods, 0, 0};
}

const bool queries = Handlers::add<c2s::QUERY_GET_ROLE>([](Call& call, const c2s::QUERY_GET_ROLE&) {
    ensureRecruitSchema(call.server.db());
    call.push(stateReply(call));
});

const bool draws = Handlers::add<c2s::GET_CARD_ROLE>([](Call& call, const c2s::GET_CARD_ROLE& req) {
    auto& db = call.server.db();
    ensureRecruitSchema(db);
    bag::ensureBag(call);
    // drawHero queries the heroes table on an account's first draw, so it must exist by then.
    heroes::ensureTables(db);
    const int kind = req.cardType.value_or(0);
    if (kind < 1 || kind > kKinds) return call.refuse(errors::kBadRequest);
    const RecruitTables& t = recruitTables(call.server);
    KindState s = kindNow(call, kind);
    // A recruit item pays first; then a free draw when one was asked for; then sycee.
    const auto rate = t.rates.find(kind);
    const bool byItem =
        rate != t.rates.end() && bag::goodsCount(call, rate->second.consume_goods_id) >= rate->second.consume_goods_num;
    // Holding enough recruit items overrides the request for a free draw, which then stays unused
    // with its cooldown untouched.
    const bool free = !byItem && req.free.value_or(false);
    if (free && !freeNow(call, kind, s)) return call.refuse(kNotFree);
    // The batch has a price of its own, not ten times the single one.
    const int price = recruitConstant(call.server, kind == 1   ? "Recruit.Consume.Sycee.Hundred"
                                                   : kind == 2 ? "Recruit.Consume.Sycee.Million"
                                                               : "Recruit.Consume.Sycee.Million.Batch");
    const bool paid = !byItem && !free;
    if (paid) {
        const auto player = players::find(db, call.session.account);
        // The limit counts paid requests, so a batch uses one. Free draws and draws by item are
        // not counted.
        if (s.paid >= vipBenefit(call.server, 8300 + kind - 1, player ? player->vipLevel : 0))
            return call.refuse(kDrawLimit);
        if (!call.holds(players::kSycee, price)) return;
    }
    bag::Changes changes;
    // Holds only the heroes that were new to the account; drawn also holds those that turned into
    // souls.
    std::vector<s2c::HeroRecord> gained;
    s2c::GET_CARD_ROLE_RESULT result;
    result.element.emplace();
    std::vector<int> drawn;  // the heroes drawn, also those that came as souls
    {
        // Payment, counters, heroes, goods and score share one transaction, so a failure partway
        // cannot leave a payment without its reward.
        Database::Transaction tx(db);
        if (byItem) bag::takeGoods(call, rate->second.consume_goods_id, rate->second.consume_goods_num, changes);
        if (paid) call.pay(tx, players::kSycee, price);
        if (free) {
            // The comma keeps both changes under the one condition. The fifth free draw of a day
            // also starts a cooldown.
            if (kind == 1) ++s.freeUsed, s.cdEnd = recruitNowOf(call.server) + kHundredCooldown;
            if (kind == 2) s.cdEnd = recruitNowOf(call.server) + kMillionCooldown;
        }
        if (paid) ++s.paid;
        saveKind(call, kind, s);
        // Counts draws of every kind over the account's life. It both feeds the seed and tells
        // whether this is the very first draw.
        const std::int64_t drawnBefore =
            db.scalar("SELECT draws FROM recruit_score WHERE account = ?", {call.session.account}).value_or(0);
        const int count = kind == 3 ? kBatch : 1;
        for (int i = 0; i < count; ++i) {
            // Account 2 with 5 draws behind it gets 2 * 7919 + 5 = 15843. A batch uses ten seeds
            // in a row, and the count grows by ten, so the next request goes on after them.
            const std::uint64_t seed = std::uint64_t(call.session.account) * 7919ULL + std::uint64_t(drawnBefore + i);
            const bool first = drawnBefore + i == 0;
            // A batch always holds one hero of quality 5 or more: its first draw.
            const int hero = drawHero(call, t, kind, seed, kind == 3 && i == 0, first);
            // A hundred draw gives a recruit token one time in four instead of a hero, but never the first draw.
            if (kind == 1 && !first && mix(seed + 1) % 4 == 0) {
                bag::addGoods(call, 30040, 1, changes);
                result.element->push_back({kRecruitGoods, 30040, 1});
            } else {
                result.element->push_back(recruitGive(call, t, hero, changes, gained));
                drawn.push_back(hero);
            }
        }
        result.addScore = kScoreOfKind[kind - 1];
        // The insert creates the first row; later requests add to both columns, so the ladder's
        // score and the seed's count move together.
        db.exec(
            "INSERT INTO recruit_score (account, score, draws) VALUES (?, ?, ?) ON CONFLICT(account) DO UPDATE SET "
            "score = score + excluded.score, draws = draws + excluded.draws",
            {call.session.account, std::int64_t(*result.addScore), std::int64_t(count)});
        tasks::noteDeed(call, tasks::Deed::Recruited, count);
        tx.commit();
    }
    activities::countRecruits(call, kind, kind == 3 ? kBatch : 1);
    // Built from the state just saved, so the client sees the new cooldown and free draws.
    result.state = cardState(call, kind, s);
    for (const auto& hero : gained) call.push(s2c::OBTAIN_PARTNER{hero});
    bag::pushChanges(call, changes);
    players::pushResources(call, {players::kSycee});
    // Reads the paid count back, so it has to come after the commit.
    if (paid) call.push(drawUses(call));
    call.push(result);
    // A hero of quality 5 or more is announced to everyone logged in.
    constexpr int kAnnouncedQuality = 5;
    // Duplicates are announced too, since drawn includes them. An id without a row in the roles
    // table, such as 0, is passed over.
    if (const auto me = world::card(call.server, call.session.account))
        for (const int hero : drawn)
            if (const auto row = t.roles.find(hero); row != t.roles.end() && row->second.quality >= kAnnouncedQuality)
                notices::heroDrawn(call.server, me->name, hero);
});

// --- the ladder --------------------------------------------------------------------------------------------------

const bool buysStep =
    Handlers::add<c2s::RECRUIT_PRIVILEGE_BUY_REQUEST>([](Call& call, const c2s::RECRUIT_PRIVILEGE_BUY_REQUEST& req) {
        auto& db = call.server.db();
        ensureRecruitSchema(db);
        bag::ensureBag(call);
        heroes::ensureTables(db);
        // A missing id is looked up as 0, which no step has, and so ends as a bad request.
        const auto step = std::find_if(std::begin(kLadder), std::end(kLadder),
                                       [&](const LadderStep& s) { return s.id == req.id.value_or(0); });
        if (step == std::end(kLadder)) return call.refuse(errors::kBadRequest);
        const std::int64_t score =
            db.scalar("SELECT score FROM recruit_score WHERE account = ?", {call.session.account}).value_or(0);
        const std::int64_t bought = db.scalar("SELECT bought FROM recruit_ladder WHERE account = ? AND step = ?",
                                              {call.session.account, std::int64_t(step->id)})
                                        .value_or(0);
        // The score is a threshold and is not spent: at 200 both step 1 and step 2 are open, and
        // buying one leaves the other open.
        if (score < step->score) return call.refuse(kStepLocked);
        if (bought >= step->limit) return call.refuse(kStepSoldOut);
        if (!call.holds(players::kSycee, step->sycee)) return;
        int kind = 0, id = 0, number = 0;
        // "1,30041,1" gives kind 1, id 30041 and number 1. The zeros above stand if a text cannot
        // be read.
        std::sscanf(step->rewards, "%d,%d,%d", &kind, &id, &number);
        bag::Changes changes;
        std::optional<s2c::HeroRecord> hero;
        {
            Database::Transaction tx(db);
            call.pay(tx, players::kSycee, step->sycee);
            if (kind == kRecruitHero)
                hero = heroes::addHero(call, id);
            else
                bag::addGoods(call, id, number, changes);
            // Replaces the row with the raised count, which the limit is tested against next time:
            // step 1 sells out at 2.
            db.exec("INSERT OR REPLACE INTO recruit_ladder VALUES (?, ?, ?)",
                    {call.session.account, std::int64_t(step->id), bought + 1});
            tx.commit();
        }
        if (hero) call.push(s2c::OBTAIN_PARTNER{*hero});
        bag::pushChanges(call, changes);
        players::pushResources(call, {players::kSycee});
        call.push(s2c::RECRUIT_PRIVILEGE_BUY_REPONSE{int(score)});
    });

// --- the prayer --------------------------------------------------------------------------------------------------

struct Prayer {
    // today counts the free prayers of day, and rewardTime is when the last one was made.
    // rewardDay counts days prayed towards the reward. prayedDay starts at -1, so a first prayer
    // always finds a different day.
    std::int64_t day = 0, today = 0, rewardTime = 0, rewardDay = 0, prayedDay = -1, role = 0, prayers = 0;
    // An offer of 0 is an empty slot; taken is 1 once the hero has been collected.
    std::int64_t offer[3] = {0, 0, 0}, taken[3] = {0, 0, 0};
};

Prayer prayerNow(Call& call) {
    Prayer p;
    const auto rows = call.server.db().query(
        "SELECT day, today, reward_time, reward_day, prayed_day, role, prayers, o1, t1, o2, t2, o3, t3 FROM "
        "recruit_prayer WHERE account = ?",
        {call.session.account});
    if (!rows.empty()) {
        const auto& r = rows[0];
        // Fills the fields in the order the struct declares them. The table alternates offer and
        // taken, hence the odd and even indexes.
        p = {asInt(r[0]),
             asInt(r[1]),
             asInt(r[2]),
             asInt(r[3]),
             asInt(r[4]),
             asInt(r[5]),
             asInt(r[6]),
             {asInt(r[7]), asInt(r[9]), asInt(r[11])},
             {asInt(r[8]), asInt(r[10]), asInt(r[12])}};
    }
    // Only the daily count starts afresh. Offers, the day counter and the last prayer's time carry
    // over, so yesterday's offers can still be taken.
    if (p.day != recruitToday(call.server)) p.day = recruitToday(call.server), p.today = 0;
    return p;
}

void savePrayer(Call& call, const Prayer& p) {
    call.server.db().exec("INSERT OR REPLACE INTO recruit_prayer VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                          {call.session.account, p.day, p.today, p.rewardTime, p.rewardDay, p.prayedDay, p.role,
                           p.prayers, p.offer[0], p.taken[0], p.offer[1], p.taken[1], p.offer[2], p.taken[2]});
}

// An empty slot shows price 0, whatever its place would cost.
std::vector<s2c::PrayerOffer> recruitOffersOf(const Prayer& p) {
    std::vector<s2c::PrayerOffer> list;
    for (int i = 0; i < 3; ++i)
        list.push_back({int(p.offer[i]), int(p.offer[i] > 0 ? kOfferPrice[i] : 0), int(p.taken[i])});
    return list;
}

template <class Message>
Message prayerMessage(const Prayer& p) {
    // Relies on both messages that use it declaring these five fields in this order.
    return Message{p.rewardTime, int(p.today), recruitOffersOf(p), int(p.role), int(p.rewardDay)};
}

/// A prayer's new offers, and the day counter: one more for the first prayer of a day.
void recruitPray(Call& call, Prayer& p) {
    const RecruitTables& t = recruitTables(call.server);
    const auto pool = recruitHeroesOf(t, 3, 5);
    int best = 0;
    for (int i = 0; i < 3; ++i) {
        // Three seeds per prayer without overlap: count 4 uses 12, 13 and 14 on top of the
        // account's part, count 5 goes on at 15. Slots are picked independently, so two may offer
        // the same hero.
        const auto seed = std::uint64_t(call.session.account) * 104729ULL + std::uint64_t(p.prayers) * 3ULL + i;
        p.offer[i] = pool.empty() ? 0 : pool[mix(seed) % pool.size()];
        p.taken[i] = 0;
        const auto row = t.roles.find(int(p.offer[i]));
        // The role shown is the offer of highest quality. On a tie the earlier slot stays, because
        // only a higher quality replaces it.
        if (row != t.roles.end() && row->second.quality > best) best = row->second.quality, p.role = p.offer[i];
    }
    // Raised after the seeds are made and saved by the caller; without it the next prayer would
    // repeat these offers.
    ++p.prayers;
    // Further prayers on the same day add nothing, by charm or not. The counter stops at the
    // constant, so days beyond it are not saved up for a second reward.
    if (p.prayedDay != p.day) {
        p.prayedDay = p.day;
        p.rewardDay = std::min<std::int64_t>(p.rewardDay + 1, recruitConstant(call.server, "Jiuguan.Qiyuan.MaxTime"));
    }
}

bool prayerOpen(Call& call) {
    const auto player = players::find(call.server.db(), call.session.account);
    const auto& levels = recruitTables(call.server).openLevels;
    const auto it = levels.find(kPrayerFunction);
    // A function without a row opens at level 0. An account without a player row is refused.
    return player && player->level >= (it == levels.end() ? 0 : it->second);
}

const bool queriesPrayer = Handlers::add<c2s::QUERY_INVOCATORY>([](Call& call, const c2s::QUERY_INVOCATORY&) {
    ensureRecruitSchema(call.server.db());
    call.push(prayerMessage<s2c::INVOCATORY>(prayerNow(call)));
});

const bool prays = Handlers::add<c2s::GET_INVOCATORY_REWARD>([](Call& call, const c2s::GET_INVOCATORY_REWARD&) {
    auto& db = call.server.db();
    ensureRecruitSchema(db);
    if (!prayerOpen(call)) return call.refuse(kLocked);
    Prayer p = prayerNow(call);
    const int cd = recruitConstant(call.server, "Jiuguan.Qiyuan.Time");
    // With a wait of 600 and a last prayer at 1000, requests are refused up to 1599 and accepted
    // from 1600.
    if (p.today >= kPrayersADay || (cd > 0 && p.rewardTime + cd > recruitNowOf(call.server)))
        return call.refuse(kCannotPray);
    {
        Database::Transaction tx(db);
        // Overwrites all three offers, so any hero not yet collected is lost to the new ones.
        recruitPray(call, p);
        // Kept out of recruitPray because only the free prayer uses up the allowance and starts
        // the wait.
        ++p.today;
        p.rewardTime = recruitNowOf(call.server);
        savePrayer(call, p);
        tx.commit();
    }
    call.push(prayerMessage<s2c::SHOW_INVOCATORY_REWARD>(p));
});

const bool praysWithCharm = Handlers::add<c2s::UES_INVOCATORY_GOODS>([](Call& call, const c2s::UES_INVOCATORY_GOODS&) {
    auto& db = call.server.db();
    ensureRecruitSchema(db);
    bag::ensureBag(call);
    if (!prayerOpen(call)) return call.refuse(kLocked);
    if (bag::goodsCount(call, kPrayerCharm) < 1) return call.refuse(errors::kNotEnough);
    Prayer p = prayerNow(call);
    bag::Changes changes;
    {
        Database::Transaction tx(db);
        bag::takeGoods(call, kPrayerCharm, 1, changes);
        // A charm goes past the daily allowance and the wait, and changes neither today nor
        // rewardTime. It does count for the day counter.
        recruitPray(call, p);
        savePrayer(call, p);
        tx.commit();
    }
    bag::pushChanges(call, changes);
    call.push(s2c::USED_INVOCATORY_GOODS_RESULT{int(p.role), int(p.rewardDay), recruitOffersOf(p)});
});

const bool takesOffer = Handlers::add<c2s::GET_REWARD>([](Call& call, const c2s::GET_REWARD& req) {
    auto& db = call.server.db();
    ensureRecruitSchema(db);
    bag::ensureBag(call);
    heroes::ensureTables(db);
    const int slot = req.indexId.value_or(0);
    if (slot < 1 || slot > 3) return call.refuse(errors::kBadRequest);
    Prayer p = prayerNow(call);
    const int i = slot - 1;
    // Covers both a slot that was never filled and an offer already collected. The mark is saved,
    // so a repeated request cannot take the hero twice.
    if (p.offer[i] <= 0 || p.taken[i] != 0) return call.refuse(kOfferGone);
    const int price = kOfferPrice[i];
    if (!call.holds(players::kSycee, price)) return;
    bag::Changes changes;
    std::vector<s2c::HeroRecord> gained;
    {
        Database::Transaction tx(db);
        // The first slot's price is 0, so there is nothing to pay.
        if (price > 0) call.pay(tx, players::kSycee, price);
        recruitGive(call, recruitTables(call.server), int(p.offer[i]), changes, gained);
        p.taken[i] = 1;
        savePrayer(call, p);
        tx.commit();
    }
    for (const auto& hero : gained) call.push(s2c::OBTAIN_PARTNER{hero});
    bag::pushChanges(call, changes);
    players::pushResources(call, {players::kSycee});
    // Sends back just the one slot, now marked as taken, under its number from 1.
    call.push(s2c::SEND_INVOCATORY_REWARD{slot, std::vector<s2c::PrayerOffer>{recruitOffersOf(p)[std::size_t(i)]}});
});

const bool claimsDay = Handlers::add<c2s::GET_INVOCATORY_DAY_REWARD>([](Call& call,
                                                                        const c2s::GET_INVOCATORY_DAY_REWARD&) {
    auto& db = call.server.db();
    ensureRecruitSchema(db);
    bag::ensureBag(call);
    Prayer p = prayerNow(call);
    // The counter is capped at this same constant, so the reward is due exactly when the cap is
    // reached. Too few days are answered with 0.
    if (p.rewardDay < recruitConstant(call.server, "Jiuguan.Qiyuan.MaxTime")) {
        call.push(s2c::SEND_INVOCATORY_DAY_REWARD{0});
        return;
    }
    bag::Changes changes;
    // This list is only what the client is shown; the goods are granted separately below, so the
    // two must be kept in agreement.
    const std::vector<s2c::DropItem> reward{{players::kSycee, 0, kDayRewardSycee}, {kRecruitGoods, kDayRewardItem, 1}};
    {
        Database::Transaction tx(db);
        call.grant(tx, players::kSycee, kDayRewardSycee);
        bag::addGoods(call, kDayRewardItem, 1, changes);
        // prayedDay is left alone, so another prayer on the day of the claim does not start the
        // new count.
        p.rewardDay = 0;
        savePrayer(call, p);
        tx.commit();
    }
    bag::pushChanges(call, changes);
    players::pushResources(call, {players::kSycee});
    call.push(s2c::REWARD_INFO{reward});
    call.push(s2c::SEND_INVOCATORY_DAY_REWARD{1});
});

// --- conversion --------------------------------------------------------------------------------------------------

const bool converts = Handlers::add<c2s::XIA_KE_HEREDITARY>([](Call& call, const c2s::XIA_KE_HEREDITARY& req) {
    auto& db = call.server.db();
    bag::ensureBag(call);
    heroes::ensureTables(db);
    const auto a = heroes::findHero(db, call.session.account, req.firstRole.value_or(0));
    const auto b = heroes::findHero(db, call.session.account, req.secondRole.value_or(0));
    const auto player = players::find(db, call.session.account);
    // A hero needs quality 4, but the one matching the player's profession needs 5.
    const auto eligible = [&](const heroes::OwnedHero& h) {
        return h.quality >= (player && h.hero == player->profession ? 5 : 4);
    };
    // Also refuses a hero paired with itself. The answer reuses the request's message with 1 for
    // failure and 0 for success.
    if (!a || !b || a->gmid == b->gmid || !eligible(*a) || !eligible(*b)) {
        call.push(s2c::XIA_KE_HEREDITARY{1});
        return;
    }
    if (bag::goodsCount(call, kConversionItem) < kConversionItems) return call.refuse(errors::kNotEnough);
    bag::Changes changes;
    // Skill stars change places only when both heroes are above quality 5; otherwise each keeps
    // its own.
    const bool topQuality = a->quality > 5 && b->quality > 5;
    {
        Database::Transaction tx(db);
        bag::takeGoods(call, kConversionItem, kConversionItems, changes);
        // Writes from the copies read before the transaction, so the second call still sees the
        // first hero's old values. Levels 30 and 12 become 12 and 30.
        const auto set = [&](const heroes::OwnedHero& h, const heroes::OwnedHero& from) {
            db.exec("UPDATE heroes SET level = ?, exp = ?, skill_star = ? WHERE account = ? AND gmid = ?",
                    {std::int64_t(from.level), from.exp, std::int64_t(topQuality ? from.skillStar : h.skillStar),
                     call.session.account, h.gmid});
        };
        set(*a, *b);
        set(*b, *a);
        tx.commit();
    }
    bag::pushChanges(call, changes);
    // The copies still hold the old values, so each hero is reported with the other's level and
    // experience.
    call.push(s2c::LEVEL_INFO{a->gmid, b->level, int(b->exp)});
    call.push(s2c::LEVEL_INFO{b->gmid, a->level, int(a->exp)});
    call.push(s2c::XIA_KE_HEREDITARY{0});
});

// --- at login ----------------------------------------------------------------------------------------------------

/// The three who stand in the recruit hall, one over each kind of draw, and what they say: each speaks of the draw
/// he stands over (the hero letter buys a 万里挑一, the batch is the 十连).
s2c::RECRUIT_INFO talkers() {
    s2c::RECRUIT_INFO info;
    info.list = std::vector<s2c::TalkRole>{
        {6, 181, 80, 150, false,
         std::vector<s2c::TalkEntry>{{1, "江湖路远，少侠可愿与我同行？"}, {4, "今日酒馆来了几位好手。"}}},
        {2, 469, 80, 150, true,
         std::vector<s2c::TalkEntry>{{2, "一坛好酒，换一位知己。"}, {5, "英雄帖一出，群雄毕至。"}}},
        {1, 750, 80, 150, false, std::vector<s2c::TalkEntry>{{3, "十连招募，必有高手。"}}},
    };
    return info;
}

const bool recruitAtLogin = LoginPushes::add([](Call& call) {
    // An account that has no player yet gets none of these messages.
    if (!players::find(call.server.db(), call.session.account)) return;
    // The two answers below read these tables, which may not exist before the first recruit
    // request.
    ensureRecruitSchema(call.server.db());
    call.push(stateReply(call));
    call.push(drawUses(call));
    call.push(talkers());
});

}  // namespace
}  // namespace nf::server

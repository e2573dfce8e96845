// Hero growth on the stand-in: experience pills, stars, quality breakthroughs, meridian points and their
// breakthroughs, skill levels, the main hero's skill in use and qimen chart, and the check of a name.
// Each request takes its price from the account, changes the hero in SQLite, commits, and then sends the records the
// client reads; a hero the account lacks, a point or skill past its cap, or too little to pay is refused.
#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "bag/Bag.h"
#include "common/ServerTables.h"
#include "game/data/ExperienceDan.h"
#include "heroes/Heroes.h"
#include "login/Players.h"
#include "messages/fight.h"
#include "messages/heroes.h"
#include "messages/login.h"
#include "tables/AcupointBreachDataColumns.h"
#include "tables/ItemDataColumns.h"
#include "tables/LevelDataColumns.h"
#include "tables/MeridianConfigureColumns.h"
#include "tables/MeridianConsumeColumns.h"
#include "tables/QimenConfigDataColumns.h"
#include "tables/QualityDevelopConfigColumns.h"
#include "tables/RoleDataColumns.h"
#include "tables/RoleTalentDataColumns.h"
#include "tables/SkillAttributeDataColumns.h"
#include "tasks/DailyDeeds.h"

namespace nf::server::heroes {
namespace {

/// The most points a one-key raise may take in one request, so that it always ends.
constexpr int kOneKeyLimit = 1000;
/// The breakthrough clock: the rate after an attempt, its rise each half hour, the sure rate.
constexpr int kBaseRate = 1000, kRateStep = 500, kFullRate = 10000;
// In milliseconds, to match nowMs; the breakthrough reply divides it by 1000 and so carries 1800
// seconds.
constexpr std::int64_t kRateIntervalMs = 1800 * 1000;
constexpr int kClimbStar = 15;  // the tower stars that light the qimen chart
// A breakthrough falls due at each multiple of this many lit nodes: 24 nodes call for one, 48 for
// two. The three qimen handlers test the same condition and have to agree on it.
constexpr int kQimenStep = 24;
constexpr int kQimenStarsShort = 13210;  // qimen_stars_short: the tower stars do not pay the next node

// Handlers that read breach_clock, qimen or leading_choice call this first, since a query on a
// table not yet created would fail.
void ensureGrowthTables(Database& db) { ensureTables(db); }

// The clock is multiplied before the cast, so a fraction of a second survives as milliseconds
// instead of being cut off.
std::int64_t nowMs(const Call& call) { return static_cast<std::int64_t>(call.server.now() * 1000); }

std::int64_t account(const Call& call) { return call.session.account; }

/// How many points the hero's meridians have: the attributes listed for its template.
int acupointCount(const Call& call, int hero) {
    // A hero with no row or an empty list has 0 points. Callers refuse on that before they index a
    // point list or look up the row with at().
    const auto rows = readTable<data::MeridianConfigureColumns>(call.server.config().content);
    const auto it = rows.find(hero);
    if (it == rows.end() || it->second.attributes.empty()) return 0;
    // One more than the commas: "4,7,9" holds two commas and gives 3.
    int count = 1;
    for (const char c : it->second.attributes) count += c == ',' ? 1 : 0;
    return count;
}

// A hero without a row gets 0, which makes the cap in the raise handler 0, so none of its points
// can rise.
int maxLevel(const Call& call, int hero) {
    const auto rows = readTable<data::MeridianConfigureColumns>(call.server.config().content);
    const auto it = rows.find(hero);
    return it == rows.end() ? 0 : it->second.max_level;
}

// Positions count from 1, so a point sits at index position - 1 in the list from pointsOf.
struct Point {
    int position = 0, level = 0, breach = 0;
};

// Gives an entry for each position from 1 to count, in order, with level and breach 0 where no row
// is stored. That lets callers index the result by any position they have checked against count,
// including points never raised.
std::vector<Point> pointsOf(Database& db, std::int64_t acc, std::int64_t gmid, int count) {
    std::vector<Point> points;
    for (int p = 1; p <= count; ++p) {
        Point point{p, 0, 0};
        const auto r =
            db.query("SELECT level, breach FROM hero_acupoints WHERE account = ? AND gmid = ? AND position = ?",
                     {acc, gmid, std::int64_t{p}});
        if (!r.empty()) {
            point.level = static_cast<int>(std::get<std::int64_t>(r[0][0]));
            point.breach = static_cast<int>(std::get<std::int64_t>(r[0][1]));
        }
        points.push_back(point);
    }
    return points;
}

/// The point the client raises next: the first never raised, else the first lower than the one before it.
int currentPoint(const std::vector<Point>& points) {
    // The list must not be empty: for an empty one the answer is still 1, which the caller would
    // use as an index. The raise handler refuses a count of 0 beforehand.
    for (const Point& p : points)
        if (p.level == 0) return p.position;
    int answer = 1;
    // The scan runs to the end, so a later drop replaces an earlier one: levels 2, 1, 1 give
    // position 2, levels 3, 2, 1 give position 3, and equal levels give position 1.
    for (std::size_t i = 1; i < points.size(); ++i)
        if (points[i - 1].level > points[i].level) answer = points[i].position;
    return answer;
}

// Writes level and breach together, so the point passed in has to come from pointsOf; one built by
// hand with only a level would reset the stored breach. The values go in by column order: account,
// gmid, position, level, breach.
void savePoint(Database& db, std::int64_t acc, std::int64_t gmid, const Point& p) {
    db.exec(
        "INSERT INTO hero_acupoints VALUES (?, ?, ?, ?, ?) ON CONFLICT (account, gmid, position) DO UPDATE SET "
        "level = excluded.level, breach = excluded.breach",
        {acc, gmid, std::int64_t{p.position}, std::int64_t{p.level}, std::int64_t{p.breach}});
}

s2c::AcupointRecord growthRecordOf(const Point& p) { return {p.position, p.level, p.breach}; }

// The bool exists for its initialiser, which registers the handler before main runs. Position 0,
// or none, is the one-key raise; any other position raises that point by one level.
const bool raisesPoints =
    Handlers::add<c2s::REQUEST_ACUPOINT_LEVEL_UP>([](Call& call, const c2s::REQUEST_ACUPOINT_LEVEL_UP& request) {
        auto& db = call.server.db();
        const auto hero = findHero(db, account(call), request.userid.value_or(0));
        if (!hero) return call.refuse(errors::kBadRequest);
        const int count = acupointCount(call, hero->hero);
        const int position = request.position.value_or(0);
        if (count == 0 || position < 0 || position > count) return call.refuse(errors::kBadRequest);
        // Both limits bind: a level 30 hero whose template allows 50 raises points to 30, and a
        // level 60 hero raises them to 50.
        const int cap = std::min(hero->level, maxLevel(call, hero->hero));
        const auto costs = readTable<data::MeridianConsumeColumns>(call.server.config().content);
        auto points = pointsOf(db, account(call), hero->gmid, count);

        // Opened before the first payment, so that payments and saved points of a one-key raise
        // commit together; a return before commit leaves them uncommitted.
        Database::Transaction tx(db);
        std::vector<int> raised, kinds;
        // Raises one point by one level, or returns false with the point unchanged. Cost rows are
        // keyed by the level to be reached, so a point at level 4 pays row 5. The balance is
        // looked at before paying, so a one-key raise that runs out just stops and keeps what it
        // has raised so far.
        const auto raise = [&](Point& point) {
            const auto cost = costs.find(point.level + 1);
            if (point.level >= cap || cost == costs.end()) return false;
            if (call.balance(cost->second.type) < cost->second.cost) return false;
            if (!call.pay(tx, cost->second.type, cost->second.cost)) return false;
            // The level rises in the list itself, not only in the database: currentPoint picks the
            // next point from it, and the replies are built from it after the commit.
            ++point.level;
            savePoint(db, account(call), hero->gmid, point);
            raised.push_back(point.position);
            kinds.push_back(cost->second.type);
            return true;
        };
        if (position != 0) {
            // A reference, so that the raise shows in the list the reply is taken from.
            Point& point = points[static_cast<std::size_t>(position - 1)];
            const auto cost = costs.find(point.level + 1);
            // Tested again ahead of raise, whose plain false does not tell a point at its cap from
            // a price that cannot be paid.
            if (point.level >= cap || cost == costs.end()) return call.refuse(errors::kBadRequest);
            if (!call.holds(cost->second.type, cost->second.cost)) return;
            raise(point);
        } else {
            // The point is picked anew on each step, which keeps the levels even: from 2, 2, 2 the
            // raises go to positions 1, 2 and 3, giving 3, 3, 3, and then start at 1 again. The
            // first raise that fails ends the loop.
            for (int step = 0; step < kOneKeyLimit; ++step)
                if (!raise(points[static_cast<std::size_t>(currentPoint(points) - 1)])) break;
            // The one-key raise has a single refusal, whether the cap, a missing cost row or the
            // balance stopped its first step.
            if (raised.empty()) return call.refuse(errors::kNotEnough);
        }
        tx.commit();

        if (!kinds.empty()) players::pushResources(call, {kinds.front()});
        if (position != 0) {
            call.push(s2c::ACUPOINT_LEVEL_UP_RESULT{hero->gmid,
                                                    growthRecordOf(points[static_cast<std::size_t>(position - 1)])});
            return;
        }
        // A one-key raise may have touched many points, so the whole list goes out first, then the
        // result for the point raised last.
        s2c::UPDATE_ROLE_TRAIN_INFO all{hero->gmid, std::vector<s2c::AcupointRecord>{}};
        for (const Point& p : points) all.acupointList->push_back(growthRecordOf(p));
        call.push(all);
        call.push(s2c::ACUPOINT_LEVEL_UP_RESULT{hero->gmid,
                                                growthRecordOf(points[static_cast<std::size_t>(raised.back() - 1)])});
    });

// Works out the whole raise in memory first, then pays the sum once and stores the final levels in
// one transaction.
const bool raisesSkills =
    Handlers::add<c2s::SPELL_LEVEL_UP_REQUEST>([](Call& call, const c2s::SPELL_LEVEL_UP_REQUEST& request) {
        auto& db = call.server.db();
        const auto hero = findHero(db, account(call), request.userid.value_or(0));
        if (!hero) return call.refuse(errors::kBadRequest);
        const int wanted = request.skillId.value_or(0);
        const auto costs = readTable<data::SkillAttributeDataColumns>(call.server.config().content);
        // A skill rises while it is below the hero's level. A named skill rises one level; skill 0, the one-key
        // raise, takes the skills in turn, each as far as the coins and skill points go.
        struct Raise {
            // The level before the raise stays in from for the notice to the client, while to
            // climbs as the plan grows.
            int id = 0, from = 0, to = 0;
        };
        std::vector<Raise> raises;
        for (const auto& skill : skillsOf(call, *hero)) {
            const int id = skill.skillId.value_or(0), level = skill.level.value_or(1);
            // An unknown skill id leaves the plan empty, which ends in the bad request refusal
            // below.
            if (wanted != 0 && id != wanted) continue;
            raises.push_back({id, level, level});
        }
        // The plan draws on these local figures; nothing is charged until the transaction, so a
        // refusal before it has nothing to undo.
        std::int64_t coins = call.balance(players::kCoin), spent = 0;
        std::int64_t points = players::counter(call.server, account(call), players::kSkillPoint).value;
        int shortage = 0;  // the refusal of what stopped a skill first, coins or skill points
        bool any = false;
        for (Raise& r : raises) {
            for (int step = 0; step < kOneKeyLimit; ++step) {
                // Skill costs are keyed by the level the skill has now, unlike the point costs
                // above, which are keyed by the level to be reached.
                const auto cost = costs.find(r.to);
                if (r.to >= hero->level || cost == costs.end()) break;
                // Each level takes its coins and one skill point. With 1000 coins, 3 points and
                // costs of 400, 500 and 600, two levels are planned: 900 coins are spent and the
                // 100 left do not cover the third.
                if (coins - spent < cost->second.uplevel_cost || points < 1) {
                    // Only the first shortage is kept, and lack of coins is named ahead of lack of
                    // points when both are short.
                    if (shortage == 0)
                        shortage =
                            coins - spent < cost->second.uplevel_cost ? errors::kNotEnoughCoin : errors::kNotEnough;
                    // Leaves this skill only; a later one may have a cheaper next level that the
                    // remaining coins still cover.
                    break;
                }
                spent += cost->second.uplevel_cost;
                --points;
                ++r.to;
                if (wanted != 0) break;
            }
            if (r.to > r.from) any = true;
            if (wanted != 0) break;
        }
        // With no shortage noted, either no skill matched or each one tried is at the hero's level
        // or has no cost row.
        if (!any) return call.refuse(shortage != 0 ? shortage : errors::kBadRequest);
        // Each level took one skill point, so this sum is both the points to spend and the count
        // noted for the daily deed.
        int levels = 0;
        for (const Raise& r : raises) levels += r.to - r.from;
        {
            // The block ends the transaction object's life before anything is pushed to the
            // client.
            Database::Transaction tx(db);
            if (!call.pay(tx, players::kCoin, spent)) return;
            if (!players::spendCounter(call.server, account(call), players::kSkillPoint, levels))
                return call.refuse(errors::kNotEnough);
            // Skills the plan could not raise are left out, so no row is written for a skill that
            // stayed at its level.
            for (const Raise& r : raises)
                if (r.to > r.from)
                    db.exec(
                        "INSERT INTO hero_skills VALUES (?, ?, ?, ?) ON CONFLICT (account, gmid, skill) DO UPDATE SET "
                        "level = excluded.level",
                        {account(call), hero->gmid, std::int64_t{r.id}, std::int64_t{r.to}});
            // Noted ahead of the commit, inside the same transaction as the new levels.
            tasks::noteDeed(call, tasks::Deed::SkillRaised, levels);
            tx.commit();
        }
        players::pushResources(call, {players::kCoin});
        players::pushCounter(call.server, call.session, players::kSkillPoint);
        for (const Raise& r : raises)
            if (r.to > r.from) call.push(s2c::SPELL_LEVEL_UP_NOTIFY{hero->gmid, r.id, r.from, r.to});
    });

// ---- experience pills ----------------------------------------------------------------------------------------------

constexpr int kSoulType = 7, kPillKind = 3;
// Kinds as the first number of a price part gives them. Goods are taken from the bag, while any
// other kind is paid from the account's balances.
constexpr int kGoodsDrop = 1, kCoinDrop = 3;
// Also the kind assumed when a star request names none.
constexpr int kStarKind = 1;
/// The break type of the super-star steps, which the skill star climbs.
constexpr int kSuperStarStep = 2;

// Checks the whole plan and adds up its experience and coins first; coins and pills are taken only
// once all of it has passed.
const bool feedsPills = Handlers::add<c2s::ROLE_TRANSFER>([](Call& call, const c2s::ROLE_TRANSFER& request) {
    auto& db = call.server.db();
    const auto hero = findHero(db, account(call), request.userid.value_or(0));
    const auto player = players::find(db, account(call));
    // Experience comes from pills here; another hero's experience is not passed on.
    if (!hero || !player || (request.heroes && !request.heroes->empty()) || !request.items || request.items->empty())
        return call.refuse(errors::kBadRequest);
    // The player's level is the hero's ceiling, so a hero already there is refused before any pill
    // is used up.
    if (hero->level >= player->level) return call.refuse(errors::kBadRequest);
    const auto items = readTable<data::ItemDataColumns>(call.server.config().content);
    bag::ensureBag(call);
    // A plan may list a grade it takes none of (the examination's one-key level-up lists all four).
    std::int64_t added = 0, coins = 0;
    // Counts pills over all entries, so a plan made only of zero counts is refused instead of
    // passing as a free request.
    int fed = 0;
    for (const auto& pill : *request.items) {
        const auto row = items.find(pill.itemId.value_or(0));
        const int count = pill.count.value_or(0);
        // A negative count has to stop here, as it would lower both the experience and the coin
        // price of the plan.
        if (row == items.end() || row->second.type != kSoulType || row->second.kind != kPillKind || count < 0)
            return call.refuse(errors::kBadRequest);
        if (bag::goodsCount(call, row->first) < count) return call.refuse(errors::kNotEnough);
        // Widened before the multiplication, so a large count cannot overflow an int.
        added += static_cast<std::int64_t>(row->second.provide_exp) * count;
        // Each dan fed costs coins by its quality, as the client's plan counts them.
        coins += data::experienceDanCoins(row->second.quality) * count;
        fed += count;
    }
    if (fed == 0) return call.refuse(errors::kBadRequest);
    if (!call.holds(players::kCoin, coins)) return;
    // The pills are taken in full even when the ceiling cuts the gain short; levelAfter drops the
    // experience that does not fit.
    const auto [level, exp] = levelAfter(call, hero->level, hero->exp, added, player->level);
    Database::Transaction tx(db);
    if (!call.pay(tx, players::kCoin, coins)) return;
    bag::Changes changes;
    // Entries with a zero count are skipped, and takeGoods gathers what it took in changes, to be
    // sent after the commit.
    for (const auto& pill : *request.items)
        if (pill.count.value_or(0) > 0 && !bag::takeGoods(call, *pill.itemId, *pill.count, changes))
            return call.refuse(errors::kNotEnough);
    db.exec("UPDATE heroes SET level = ?, exp = ? WHERE account = ? AND gmid = ?",
            {std::int64_t{level}, exp, account(call), hero->gmid});
    tx.commit();
    players::pushResources(call, {players::kCoin});
    bag::pushChanges(call, changes);
    // The hero record was read before the update, so its level is still the old one that the push
    // compares with.
    pushLevelAndExperience(call, hero->gmid, hero->level, level, exp);
    call.push(s2c::ROLE_TRANSFER_RESULT{hero->gmid});
});

// ---- stars ---------------------------------------------------------------------------------------------------------

/// One part of a price: a drop kind, the goods id where it has one, the amount.
struct PricePart {
    // The id stays 0 for kinds that are not goods.
    int kind = 0, id = 0;
    std::int64_t amount = 0;
};

/// "1_4001_10|3_0_5000" as its parts; "1151_5" (goods and a count) as one part of goods.
std::vector<PricePart> priceOf(const std::string& text, bool goodsOnly) {
    // "1_4001_10|3_0_5000" gives {1, 4001, 10} and {3, 0, 5000}; with goodsOnly, "1151_5" gives
    // {1, 1151, 5}. Empty text gives no parts, and a piece with another count of numbers is
    // dropped without notice.
    std::vector<PricePart> parts;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t bar = text.find('|', start);
        const std::string piece = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        std::vector<std::int64_t> numbers;
        std::size_t at = 0;
        while (at < piece.size()) {
            const std::size_t cut = piece.find('_', at);
            const std::string n = piece.substr(at, cut == std::string::npos ? std::string::npos : cut - at);
            // An empty field is skipped, but text that is no number makes stoll throw.
            if (!n.empty()) numbers.push_back(std::stoll(n));
            if (cut == std::string::npos) break;
            at = cut + 1;
        }
        if (goodsOnly && numbers.size() == 2) parts.push_back({kGoodsDrop, static_cast<int>(numbers[0]), numbers[1]});
        if (!goodsOnly && numbers.size() == 3)
            parts.push_back({static_cast<int>(numbers[0]), static_cast<int>(numbers[1]), numbers[2]});
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return parts;
}

/// A star (kind 1) climbs the hero's star steps in table order up to its highest star; any other kind raises its
/// skill star, climbing the super-star steps (ascending star level) once every star is reached.
const bool raisesStars = Handlers::add<c2s::ROLE_PRACTICE>([](Call& call, const c2s::ROLE_PRACTICE& request) {
    auto& db = call.server.db();
    const auto hero = findHero(db, account(call), request.userid.value_or(0));
    if (!hero) return call.refuse(errors::kBadRequest);
    const bool star = request.kind.value_or(kStarKind) == kStarKind;
    const auto& content = call.server.config().content;
    const auto roles = readTable<data::RoleDataColumns>(content);
    const auto role = roles.find(hero->hero);
    // The two climbs follow one another: a star needs room below the hero's highest star, while a
    // skill star needs that highest star already reached.
    if (role == roles.end() ||
        (star ? hero->star >= role->second.max_star_level : hero->star < role->second.max_star_level))
        return call.refuse(errors::kBadRequest);
    // The rows are copied, because the table read in the loop below is gone once the loop ends.
    std::vector<data::RoleTalentDataColumns> steps;
    for (const auto& [id, row] : readTable<data::RoleTalentDataColumns>(content))
        if (row.role_id == hero->hero && (star || row.break_type == kSuperStarStep)) steps.push_back(row);
    // Stable, so steps of equal star level keep their table order.
    if (!star)
        std::stable_sort(steps.begin(), steps.end(),
                         [](const auto& a, const auto& b) { return a.star_lv < b.star_lv; });
    // The count of steps already climbed doubles as the index of the next one: a hero with 2 stars
    // takes steps[2], the third step. Changing the order or filter of the steps would therefore
    // shift what existing heroes pay.
    const int reached = star ? hero->star : hero->skillStar;
    if (static_cast<std::size_t>(reached) >= steps.size()) return call.refuse(errors::kBadRequest);
    const auto& step = steps[static_cast<std::size_t>(reached)];
    // Each step sets its own least hero level, apart from the limit on stars.
    if (step.role_level > hero->level) return call.refuse(errors::kBadRequest);
    // A step's price is spread over two columns in two formats; they are joined here so that the
    // check and the payment walk the same list.
    auto price = priceOf(step.consume, false);
    for (const PricePart& p : priceOf(step.other_goods_id, true)) price.push_back(p);
    bag::ensureBag(call);
    // The first pass only checks, so a price that cannot be met is normally refused before the
    // transaction opens.
    for (const PricePart& p : price) {
        if (p.kind != kGoodsDrop && !call.holds(p.kind, p.amount)) return;
        if (p.kind == kGoodsDrop && bag::goodsCount(call, p.id) < p.amount) return call.refuse(errors::kNotEnough);
    }
    Database::Transaction tx(db);
    bag::Changes changes;
    // A part that fails here returns ahead of the commit, so the parts already taken are not
    // committed.
    for (const PricePart& p : price) {
        if (p.kind == kGoodsDrop && !bag::takeGoods(call, p.id, p.amount, changes))
            return call.refuse(errors::kNotEnough);
        if (p.kind != kGoodsDrop && !call.pay(tx, p.kind, p.amount)) return;
    }
    // The two statements differ only in the column and share their parameters in the same order.
    db.exec(star ? "UPDATE heroes SET star = ? WHERE account = ? AND gmid = ?"
                 : "UPDATE heroes SET skill_star = ? WHERE account = ? AND gmid = ?",
            {std::int64_t{reached + 1}, account(call), hero->gmid});
    tx.commit();
    bag::pushChanges(call, changes);
    players::pushResources(call, {kCoinDrop});
    call.push(s2c::ROLE_PRACTICE_RESULT{hero->gmid, reached + 1});
});

/// The coins of a breakthrough's price ("3_0_5000").
std::int64_t coinsOf(const std::string& consume) {
    // "3_0_5000" passes the test for a leading "3_" and gives 5000, the number after the last
    // underscore. Text without that start gives 0, and the handler then skips the payment and the
    // coin push.
    const auto last = consume.rfind('_');
    if (last == std::string::npos || consume.rfind("3_", 0) != 0) return 0;
    return std::stoll(consume.substr(last + 1));
}

// One attempt at a point's next breakthrough. It costs its coins whether it succeeds or not, and
// its chance comes from a clock kept per account, shared by all heroes and points.
const bool breaksPoints =
    Handlers::add<c2s::REQUEST_ACUPOINT_BREACH>([](Call& call, const c2s::REQUEST_ACUPOINT_BREACH& request) {
        auto& db = call.server.db();
        ensureGrowthTables(db);
        const auto hero = findHero(db, account(call), request.userid.value_or(0));
        if (!hero) return call.refuse(errors::kBadRequest);
        const int count = acupointCount(call, hero->hero);
        const int position = request.position.value_or(0);
        // There is no one-key form here, so 0 is refused. A hero without a configuration row has a
        // count of 0 and is refused too, which keeps the at() on the next line from throwing.
        if (position < 1 || position > count) return call.refuse(errors::kBadRequest);
        const auto config = readTable<data::MeridianConfigureColumns>(call.server.config().content).at(hero->hero);
        // The point's attribute: the position-th entry of the template's list.
        int attribute = 0;
        // For "4,7,9" and position 2, the first round moves start to 2; the second finds the comma
        // at 3 and reads "7".
        std::size_t start = 0;
        for (int p = 1; p <= position; ++p) {
            const std::size_t comma = config.attributes.find(',', start);
            // At the last entry comma is npos, and the oversized length makes substr read to the
            // end of the text.
            if (p == position) attribute = std::stoi(config.attributes.substr(start, comma - start));
            start = comma == std::string::npos ? config.attributes.size() : comma + 1;
        }
        Point point = pointsOf(db, account(call), hero->gmid, count)[static_cast<std::size_t>(position - 1)];
        // Points into the table read on the next line, which is why that table is held in a local
        // and not read inside the loop.
        const data::AcupointBreachDataColumns* next = nullptr;
        const auto breaches = readTable<data::AcupointBreachDataColumns>(call.server.config().content);
        for (const auto& [id, row] : breaches)
            if (row.attribute_key == attribute && row.level == point.breach + 1) next = &row;
        // No row means the point has had its last breakthrough; otherwise the point must first
        // reach the row's least level.
        if (!next || point.level < next->min_level) return call.refuse(errors::kBadRequest);
        const std::int64_t price = coinsOf(next->consume);
        if (!call.holds(players::kCoin, price)) return;

        const auto clock =
            db.query("SELECT last_time, total_rate, attempts FROM breach_clock WHERE account = ?", {account(call)});
        const std::int64_t now = nowMs(call);
        // An account with no clock yet starts now, at the base rate of 1000 in 10000, one chance
        // in ten.
        std::int64_t last = now, attempts = 0;
        int rate = kBaseRate;
        if (!clock.empty()) {
            last = std::get<std::int64_t>(clock[0][0]);
            rate = static_cast<int>(std::get<std::int64_t>(clock[0][1]));
            attempts = std::get<std::int64_t>(clock[0][2]);
        }
        // Multiplying before dividing counts part of a half hour: 45 minutes after an attempt that
        // left 1000, the rise is 500 * 2700000 / 1800000 = 750 and the rate 1750. Nine hours take
        // it from 1000 to the full 10000. A clock that has gone back adds nothing.
        rate = std::min<std::int64_t>(kFullRate,
                                      rate + kRateStep * std::max<std::int64_t>(0, now - last) / kRateIntervalMs);
        // The stand-in's roll: a fixed sequence per account, so that a replayed account rolls the same.
        const bool success = (account(call) * 7919 + attempts * 104729) % kFullRate < rate;
        // As an example of the roll, account 1 gets 7919 on its first attempt, which fails at a
        // rate of 1000, and 112648 % 10000 = 2648 on its second, which succeeds once the rate is
        // above 2648.
        Database::Transaction tx(db);
        if (price > 0 && !call.pay(tx, players::kCoin, price)) return;
        if (success) ++point.breach;
        savePoint(db, account(call), hero->gmid, point);
        // Success drops the rate back to the base; failure keeps what has built up, so the next
        // attempt starts from there.
        const int after = success ? kBaseRate : rate;
        // The time is set to now on either outcome, because the rise since the last attempt is
        // already in the stored rate and would otherwise count twice. The attempt count moves the
        // roll on.
        db.exec(
            "INSERT INTO breach_clock VALUES (?, ?, ?, ?) ON CONFLICT (account) DO UPDATE SET last_time = "
            "excluded.last_time, total_rate = excluded.total_rate, attempts = excluded.attempts",
            {account(call), now, std::int64_t{after}, attempts + 1});
        tx.commit();
        if (price > 0) players::pushResources(call, {players::kCoin});
        call.push(s2c::ACUPOINT_BREACH_RESULT{hero->gmid, growthRecordOf(point), success, now, after,
                                              static_cast<int>(kRateIntervalMs / 1000)});
    });

// The first number is how many nodes are lit, the second how many breakthroughs are done. An
// account without a row has 0 and 0.
std::pair<int, int> qimenOf(Database& db, std::int64_t acc) {
    const auto r = db.query("SELECT idx, level FROM qimen WHERE account = ?", {acc});
    if (r.empty()) return {0, 0};
    return {static_cast<int>(std::get<std::int64_t>(r[0][0])), static_cast<int>(std::get<std::int64_t>(r[0][1]))};
}

// Both numbers are overwritten, so callers change a pair they got from qimenOf and hand it back
// whole.
void saveQimen(Database& db, std::int64_t acc, std::pair<int, int> q) {
    db.exec(
        "INSERT INTO qimen VALUES (?, ?, ?) ON CONFLICT (account) DO UPDATE SET idx = excluded.idx, "
        "level = excluded.level",
        {acc, std::int64_t{q.first}, std::int64_t{q.second}});
}

const bool injectsQimen = Handlers::add<c2s::QIMEN_INJECT>([](Call& call, const c2s::QIMEN_INJECT&) {
    auto& db = call.server.db();
    ensureGrowthTables(db);
    auto q = qimenOf(db, account(call));
    const auto rows = readTable<data::QimenConfigDataColumns>(call.server.config().content);
    // Nodes are numbered from 1, so the next is one past the lit count. At 24 nodes and 0
    // breakthroughs the test below reads 0 < 1 and refuses; after the breakthrough it reads 1 < 1,
    // and node 25 can be lit.
    const auto next = rows.find(q.first + 1);
    // A stretch of the chart is broken through before the next one is lit.
    if (next == rows.end() || (q.first > 0 && q.first % kQimenStep == 0 && q.second < q.first / kQimenStep))
        return call.refuse(errors::kBadRequest);
    const std::int64_t stars = next->second.climb_star;
    // Compared here and not left to pay, so that the client gets the refusal meant for tower
    // stars.
    if (call.balance(kClimbStar) < stars) return call.refuse(kQimenStarsShort);
    Database::Transaction tx(db);
    // A node priced at 0 is lit without a payment, and no balance is pushed for it.
    if (stars > 0 && !call.pay(tx, kClimbStar, stars)) return;
    ++q.first;
    saveQimen(db, account(call), q);
    tx.commit();
    if (stars > 0) players::pushResources(call, {kClimbStar});
    call.push(s2c::QIMEN_INJECT_MSG_RESULT{0});
    call.push(s2c::QUERY_QIMEN_MSG_RESULT{q.first, q.second});
});

// Lights nodes one after another, as far as the tower stars pay, up to the next breakthrough.
const bool injectsQimenToBreach =
    Handlers::add<c2s::QIMEN_INJECT_BREACH>([](Call& call, const c2s::QIMEN_INJECT_BREACH&) {
        auto& db = call.server.db();
        ensureGrowthTables(db);
        auto q = qimenOf(db, account(call));
        const auto rows = readTable<data::QimenConfigDataColumns>(call.server.config().content);
        // Read once; the loop sets its running sum against this figure, and the whole sum is paid
        // in one go afterwards.
        const std::int64_t balance = call.balance(kClimbStar);
        std::int64_t stars = 0;
        int refusal = errors::kBadRequest;  // nothing left to light before a breakthrough
        const int from = q.first;
        // Stops where a breakthrough is due, at the end of the chart, or at the first node the
        // stars do not cover. With 10 stars and nodes at 4 each, two are lit for 8.
        while (!(q.first > 0 && q.first % kQimenStep == 0 && q.second < q.first / kQimenStep)) {
            const auto next = rows.find(q.first + 1);
            if (next == rows.end()) break;
            if (stars + next->second.climb_star > balance) {
                refusal = kQimenStarsShort;
                break;
            }
            stars += next->second.climb_star;
            ++q.first;
        }
        // The refusal matters only when not a single node was lit; a run cut short by lack of
        // stars still counts as a success.
        if (q.first == from) return call.refuse(refusal);
        Database::Transaction tx(db);
        if (stars > 0 && !call.pay(tx, kClimbStar, stars)) return;
        saveQimen(db, account(call), q);
        tx.commit();
        if (stars > 0) players::pushResources(call, {kClimbStar});
        call.push(s2c::QIMEN_INJECT_MSG_RESULT{0});
        call.push(s2c::QUERY_QIMEN_MSG_RESULT{q.first, q.second});
    });

const bool breaksQimen = Handlers::add<c2s::QIMEN_BREACH>([](Call& call, const c2s::QIMEN_BREACH&) {
    auto& db = call.server.db();
    ensureGrowthTables(db);
    auto q = qimenOf(db, account(call));
    // The same test that stops the lighting of nodes, here as the condition to go on. Once the
    // count has risen it no longer holds, so a stretch cannot be broken through twice.
    if (!(q.first > 0 && q.first % kQimenStep == 0 && q.second < q.first / kQimenStep))
        return call.refuse(errors::kBadRequest);
    ++q.second;
    Database::Transaction tx(db);
    saveQimen(db, account(call), q);
    tx.commit();
    // The new chart goes out ahead of the result of the request.
    call.push(s2c::QUERY_QIMEN_MSG_RESULT{q.first, q.second});
    call.push(s2c::QIMEN_BREACH_MSG_RESULT{0});
});

// ---- quality breakthrough, the main hero's skill in use, names -------------------------------------------------

/// A hero of a quality with a grade-up row rises one quality once the qimen breakthroughs and its stars reach the
/// row's; it costs nothing more.
const bool raisesQuality = Handlers::add<c2s::ROLE_BREAKTHROUGH>([](Call& call, const c2s::ROLE_BREAKTHROUGH& request) {
    auto& db = call.server.db();
    ensureGrowthTables(db);
    const auto hero = findHero(db, account(call), request.userid.value_or(0));
    if (!hero) return call.refuse(errors::kBadRequest);
    // Read as plain rows, since the match needs both the hero and its present quality.
    const auto rows = readRows<data::QualityDevelopConfigColumns>(call.server.config().content);
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const data::QualityDevelopConfigColumns& r) {
        return r.id == hero->hero && r.quality == hero->quality;
    });
    // A hero whose quality has no row cannot rise any further.
    if (row == rows.end()) return call.refuse(errors::kBadRequest);
    // The breakthrough count belongs to the account and serves all its heroes, while the stars are
    // the hero's own.
    if (qimenOf(db, account(call)).second < row->qimen || hero->star < row->star_level)
        return call.refuse(errors::kNotEnough);
    Database::Transaction tx(db);
    db.exec("UPDATE heroes SET quality = ? WHERE account = ? AND gmid = ?",
            {std::int64_t{hero->quality + 1}, account(call), hero->gmid});
    tx.commit();
    call.push(s2c::ROLE_BREAKTHROUGH_RESULT{hero->gmid, hero->quality + 1});
    // A main hero's new quality may open a skill.
    if (hero->gmid == account(call))
        if (const auto raised = findHero(db, account(call), hero->gmid))
            call.push(s2c::LEADING_ROLE_SPELL_LIST{leadingSpells(call, *raised)});
});

/// The main hero uses one of the skills it has opened at a time.
const bool choosesSpell =
    Handlers::add<c2s::SELECT_SPELL_REQUEST>([](Call& call, const c2s::SELECT_SPELL_REQUEST& request) {
        auto& db = call.server.db();
        ensureGrowthTables(db);
        // The account id stands in both places, since it is also the main hero's gmid.
        const auto main = findHero(db, account(call), account(call));
        if (!main) return call.refuse(errors::kBadRequest);
        const auto spells = leadingSpells(call, *main);
        const int wanted = request.skillId.value_or(0);
        // May find nothing, when no skill is marked as in use; the reply then leaves out the old
        // skill.
        const auto chosen =
            std::find_if(spells.begin(), spells.end(), [](const auto& s) { return s.choice.value_or(false); });
        const auto target = std::find_if(spells.begin(), spells.end(),
                                         [&](const auto& s) { return s.spellId->skillId.value_or(0) == wanted; });
        // Refuses a skill that is not in the list, and also the one already in use.
        if (target == spells.end() || target == chosen) return call.refuse(errors::kBadRequest);
        Database::Transaction tx(db);
        // One row per account, so a new choice replaces the former one.
        db.exec("INSERT INTO leading_choice VALUES (?, ?) ON CONFLICT (account) DO UPDATE SET skill = excluded.skill",
                {account(call), std::int64_t{wanted}});
        tx.commit();
        s2c::SELECT_SPELL_RESULT result;
        // The list was read before the write, so this is still the skill that was in use until
        // now.
        if (chosen != spells.end()) result.oldSpellId = s2c::HeroSkillRecord{chosen->spellId->skillId, std::nullopt};
        result.spellId = s2c::HeroSkillRecord{wanted, std::nullopt};
        call.push(result);
    });

/// Answers of the name check: acceptable, holds a word the game keeps for itself, empty or too long.
constexpr int kNameFine = 1, kNameReserved = 2, kNameBadLength = 3;
// Counts bytes, with three to a Chinese character in UTF-8: seven such characters fill the 21
// bytes, and 21 Latin letters fit as well.
constexpr std::size_t kNameMaxBytes = 7 * 3;  // seven characters of Chinese
// Found anywhere in the name and compared byte by byte, so "xGMx" is reserved while "gm" is not.
constexpr std::string_view kReservedWords[] = {"管理员", "客服", "官方", "系统", "GM"};

const bool checksName = Handlers::add<c2s::CHECK_SENSITIVE_VOCABULARY_REQUEST>(
    [](Call& call, const c2s::CHECK_SENSITIVE_VOCABULARY_REQUEST& request) {
        // A missing text counts as empty. Length is judged before the words, so an overlong name
        // holding a reserved word is answered as a bad length.
        const std::string text = request.text.value_or("");
        int result = kNameFine;
        if (text.empty() || text.size() > kNameMaxBytes)
            result = kNameBadLength;
        else if (std::any_of(std::begin(kReservedWords), std::end(kReservedWords),
                             [&](std::string_view word) { return text.find(word) != std::string::npos; }))
            result = kNameReserved;
        call.push(s2c::CHECK_SENSITIVE_VOCABULARY_RESPONSE{result});
    });

/// The breakthrough clock and the qimen chart after the hero list.
const bool pushesGrowth = LoginPushes::add([](Call& call) {
    auto& db = call.server.db();
    // An account that has no player yet is sent nothing.
    if (!players::find(db, call.session.account)) return;
    ensureGrowthTables(db);
    const auto q = qimenOf(db, account(call));
    // Sent even when no node is lit, as 0 and 0.
    call.push(s2c::QUERY_QIMEN_MSG_RESULT{q.first, q.second});
});

}  // namespace

// The way to the chart for code outside the unnamed namespace; it sees to the tables itself, so
// callers need not.
std::pair<int, int> qimenChart(Call& call) {
    ensureGrowthTables(call.server.db());
    return qimenOf(call.server.db(), account(call));
}

// Changes nothing stored: it returns the level reached and the experience left over towards the
// next. If levels 1 and 2 need 100 and 200, a level 1 hero with 50 who gains 300 under a high cap
// ends at level 3 with 50.
std::pair<int, std::int64_t> levelAfter(const Call& call, int level, std::int64_t exp, std::int64_t added, int cap) {
    const auto levels = readTable<data::LevelDataColumns>(call.server.config().content);
    // A level missing from the table needs 0, which the loop below takes as the end of the climb.
    const auto need = [&](int l) {
        const auto it = levels.find(l);
        return it == levels.end() ? std::int64_t{0} : static_cast<std::int64_t>(it->second.role_exp);
    };
    // Each round of the loop subtracts the need of the level being left and then moves up one, so
    // a single gain can pass several levels.
    exp += added;
    while (level < cap && need(level) > 0 && exp >= need(level)) exp -= need(level++);
    // At the cap, experience is held one short of the next level: with a cap of 2 the example
    // above stops at level 2 with 199, not 250. Once the cap rises, the next point of experience
    // lifts the hero. A level with no need listed is not trimmed.
    if (level >= cap && need(level) > 0) exp = std::min(exp, need(level) - 1);
    return {level, exp};
}

// Stores the gain but opens no transaction and pushes nothing; pushExperience sends the returned
// record on to the client.
std::optional<s2c::FightExpRecord> addExperience(Call& call, std::int64_t gmid, std::int64_t added, int cap) {
    auto& db = call.server.db();
    const auto hero = findHero(db, call.session.account, gmid);
    // An unknown hero or a gain of zero or less writes nothing and yields no record.
    if (!hero || added <= 0) return std::nullopt;
    const auto [level, exp] = levelAfter(call, hero->level, hero->exp, added, cap);
    db.exec("UPDATE heroes SET level = ?, exp = ? WHERE account = ? AND gmid = ?",
            {std::int64_t{level}, exp, call.session.account, gmid});
    // The hero was read before the update, so it supplies the old level and experience. The gain
    // is reported in full, even where the cap cut it.
    return s2c::FightExpRecord{hero->hero, hero->level, level, int(hero->exp), int(exp), int(added)};
}

// Unpacks a record from addExperience; a missing level counts as 1 and missing experience as 0.
void pushExperience(Call& call, std::int64_t gmid, const s2c::FightExpRecord& gained) {
    pushLevelAndExperience(call, gmid, gained.oldLev.value_or(1), gained.currLev.value_or(1),
                           gained.currExp.value_or(0));
}

void pushLevelAndExperience(Call& call, std::int64_t gmid, int oldLevel, int level, std::int64_t exp) {
    // The main hero gets LEVEL_INFO even when only its experience moved; other heroes get it on a
    // change of level and EXP_CHANGED otherwise.
    if (level != oldLevel || gmid == call.session.account)
        call.push(s2c::LEVEL_INFO{gmid, level, static_cast<int>(exp)});
    else
        call.push(s2c::EXP_CHANGED{gmid, static_cast<int>(exp)});
}

}  // namespace nf::server::heroes

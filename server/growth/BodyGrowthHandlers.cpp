// Body forging, potential practice and the equipment swap on the stand-in. Forging raises one acupoint of a hero of
// quality 4 or more (the main hero always) by a level for the forging table's price, once the acupoint before it
// reached the quality its opening row asks. A potential roll re-rolls one entry of a stage within the caps of the
// hero's level and quality, kept as the stage's pending values until the player takes them. The swap trades the
// pieces two heroes wear.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "common/ContentRows.h"
#include "game/data/StringUtil.h"
#include "growth/HeroGrowth.h"
#include "growth/SkyBookStore.h"
#include "heroes/Heroes.h"
#include "messages/growth.h"
#include "messages/smithy.h"
#include "tables/LianTiDataColumns.h"
#include "tables/LianTiOpenDataColumns.h"
#include "tables/QianXiuAttributeDataColumns.h"
#include "tables/QianXiuConsumeDataColumns.h"

namespace nf::server::growth {

namespace {

// Entries are numbered on across the stages: stage 1 holds entries 1 to 3, stage 2 holds 4 to 6
// and stage 3 holds 7 to 9.
constexpr int kAcupoints = 5, kEntries = 3, kPotentialStages = 3;
// The main hero is priced as quality 5 at least: at quality 3 it pays the orange column, at
// quality 6 the red one.
constexpr int kForgingQuality = 4, kMainHeroForgingQuality = 5;
// Both numbers are stored in the slot column of hero_potential, so changing them would give
// existing rows another meaning.
constexpr int kPendingSlot = 2, kCurrentSlot = 1;
/// What a rebirth gives back: a share of the forging levels in the goods of the hero's quality (4, 5, 6), each
/// level worth 800 vessel breach at that share; the potential's values, 25 to a goods.
constexpr int kForgingRefundGoods[] = {30116, 30117, 30127};
// Seven forging levels give floor(7 * 0.3) = 2 goods and floor(7 * 800 * 0.3) = 1680 breach.
constexpr double kForgingRefundShare = 0.3, kForgingBreachWorth = 800;
constexpr int kPotentialFirstGoods = 30125, kPotentialSecondGoods = 30286;
// In the refund of the first stage an entry with this index is divided by kBloodShare before it is
// added up.
constexpr int kBloodAttribute = 1;
constexpr double kBloodShare = 5, kPotentialUnit = 25;
/// A roll lands between a tenth of the cap and the cap.
constexpr int kRollFloorShare = 10;

// The statements use IF NOT EXISTS, so running them again before an access leaves tables and rows
// as they are. For the same reason an edited column list does not reach a table that already
// exists.
const char* const kBodyGrowthSchema[] = {
    "CREATE TABLE IF NOT EXISTS hero_forging (account INTEGER NOT NULL, hero INTEGER NOT NULL, acupoint INTEGER NOT "
    "NULL, level INTEGER NOT NULL, PRIMARY KEY (account, hero, acupoint))",
    // The values of a stage: slot 1 the current ones, slot 2 the pending roll; "index_value|...".
    "CREATE TABLE IF NOT EXISTS hero_potential (account INTEGER NOT NULL, hero INTEGER NOT NULL, slot INTEGER NOT "
    "NULL, stage INTEGER NOT NULL, vals TEXT NOT NULL, rolls INTEGER NOT NULL, PRIMARY KEY (account, hero, slot, "
    "stage))",
};

// The rows stay in plain vectors, since they are searched by combinations such as acupoint and
// level, or quality, stage and hero level.
struct BodyTables {
    std::vector<data::LianTiDataColumns> forging;
    std::vector<data::LianTiOpenDataColumns> opening;
    std::vector<data::QianXiuAttributeDataColumns> caps;
    std::vector<data::QianXiuConsumeDataColumns> prices;
};

// The tables are handed out by reference, and forgingRow and forgingCost return pointers into
// them, so callers hold no copies of their own.
const BodyTables& bodyTables(const Server& server) {
    return server.rows().made([](const std::filesystem::path& content) {
        return BodyTables{.forging = readRows<data::LianTiDataColumns>(content),
                          .opening = readRows<data::LianTiOpenDataColumns>(content),
                          .caps = readRows<data::QianXiuAttributeDataColumns>(content),
                          .prices = readRows<data::QianXiuConsumeDataColumns>(content)};
    });
}

void ensureBodyGrowthSchema(Call& call) {
    for (const char* statement : kBodyGrowthSchema) call.server.db().exec(statement);
}

// ---- forging -------------------------------------------------------------------------------------------------------

std::map<int, int> forgingOf(Call& call, std::int64_t hero) {
    // An acupoint that was never forged has no row and is missing from the map, so callers must
    // read a missing key as level 0.
    ensureBodyGrowthSchema(call);
    std::map<int, int> levels;
    for (const auto& r : call.server.db().query(
             "SELECT acupoint, level FROM hero_forging WHERE account = ? AND hero = ?", {call.session.account, hero}))
        levels[int(asInt(r[0]))] = int(asInt(r[1]));
    return levels;
}

// Lists the five acupoints in order, with level 0 for those without a row, so the client gets a
// full set even for a hero that was never forged.
s2c::XiaKeForgingRecord forgingRecord(Call& call, std::int64_t hero) {
    const auto levels = forgingOf(call, hero);
    std::vector<s2c::AcupointLevel> points;
    for (int point = 1; point <= kAcupoints; ++point)
        points.push_back({point, levels.contains(point) ? levels.at(point) : 0});
    return {hero, points};
}

// Null means the table has no such level. The forging handler uses that twice: to see that an
// acupoint is at its top, and to refuse when the acupoint before it has no row for its level.
const data::LianTiDataColumns* forgingRow(const BodyTables& t, int acupoint, int level) {
    for (const auto& row : t.forging)
        if (row.acupoint == acupoint && row.level == level) return &row;
    return nullptr;
}

// Each quality pays from its own column of the row. Null for a quality outside 4 to 6 makes the
// handler refuse the request just as it does for a missing level.
const std::string* forgingCost(const data::LianTiDataColumns& row, int quality) {
    switch (quality) {
        case 4:
            return &row.consume_violet;
        case 5:
            return &row.consume_orange;
        case 6:
            return &row.consume_red;
        default:
            return nullptr;
    }
}

// The initializer registers the handler during static initialization; the bool exists to give that
// call a place at namespace scope.
const bool forges =
    Handlers::add<c2s::FORGING_THE_BODY_REQUEST>([](Call& call, const c2s::FORGING_THE_BODY_REQUEST& req) {
        // A field missing from the request reads as 0, which the range check on the acupoint below
        // turns away.
        const std::int64_t gmid = req.roleId.value_or(0);
        const int point = req.acupoint.value_or(0);
        const auto hero = heroes::findHero(call.server.db(), call.session.account, gmid);
        // The main hero's id is the account id itself.
        const bool main = gmid == call.session.account;
        if (!hero || point < 1 || point > kAcupoints) return call.refuse(errors::kBadRequest);
        // Only the price column depends on this raised value; the hero's stored quality is left
        // alone.
        const int quality = main ? std::max(hero->quality, kMainHeroForgingQuality) : hero->quality;
        if (quality < kForgingQuality) return call.refuse(errors::kBadRequest);
        const auto& t = bodyTables(call.server);
        auto levels = forgingOf(call, gmid);
        // Every opening row for this acupoint must hold. A row with needacu 0 sets no condition.
        // If a row asks for acupoint 1 at quality 3 and acupoint 1 is at level 10, the forging row
        // (1, 10) must have quality 3 or more. An acupoint not forged yet is looked up at level 0,
        // and without a row for that level the request is refused.
        for (const auto& rule : t.opening)
            if (rule.id == point && rule.needacu > 0) {
                const int before = levels.contains(rule.needacu) ? levels[rule.needacu] : 0;
                const auto* reached = forgingRow(t, rule.needacu, before);
                if (!reached || reached->quality < rule.quality) return call.refuse(errors::kBadRequest);
            }
        // Forging goes up one level per request, and the price stands in the row of the level
        // being reached: from level 4 to 5 the cost comes from row 5.
        const int level = levels.contains(point) ? levels[point] : 0;
        const auto* next = forgingRow(t, point, level + 1);
        const std::string* price = next ? forgingCost(*next, quality) : nullptr;
        if (!price) return call.refuse(errors::kBadRequest);  // at the top already
        // Forging prices are split at commas, while the potential prices further down are split at
        // bars.
        const auto costs = costsOf(*price, ",");
        // The new level is written in the callback that payFor runs with its transaction, so the
        // price and the level belong to the same unit of work.
        const auto changes = payFor(call, costs, [&](Database::Transaction&, bag::Changes&) {
            call.server.db().exec(
                "INSERT INTO hero_forging VALUES (?, ?, ?, ?) ON CONFLICT (account, hero, acupoint) DO "
                "UPDATE SET level = excluded.level",
                {call.session.account, gmid, std::int64_t{point}, std::int64_t{level + 1}});
        });
        // Without a result nothing is pushed, so the client never hears of a level that was not
        // paid for.
        if (!changes) return;
        // The record is read back from the database, so it has to come after the payment; built
        // earlier it would carry the old level.
        call.push(s2c::XIA_KE_FORGING{std::vector{forgingRecord(call, gmid)}});
        pushAfter(call, *changes, costs);
    });

// ---- potential practice --------------------------------------------------------------------------------------------

struct StageValues {
    // The two vectors run in parallel: value[i] belongs to the attribute index[i], so both must
    // grow together.
    std::vector<int> index, value;
    // How many rolls the stage has had. The next roll takes its count from the pending slot, and
    // the count feeds the seed.
    int rolls = 0;
};

// Tells two empty cases apart: no row at all gives nullopt, while a pending roll that was already
// taken gives a value with empty vectors and its roll count.
std::optional<StageValues> stageOf(Call& call, std::int64_t hero, int slot, int stage) {
    ensureBodyGrowthSchema(call);
    const auto rows = call.server.db().query(
        "SELECT vals, rolls FROM hero_potential WHERE account = ? AND hero = ? AND slot = ? AND stage = ?",
        {call.session.account, hero, std::int64_t{slot}, std::int64_t{stage}});
    if (rows.empty()) return std::nullopt;
    StageValues v;
    if (const auto* text = std::get_if<std::string>(&rows.front()[0]))
        for (const auto& [index, value] : data::GetAttrByString(*text)) {
            v.index.push_back(index);
            v.value.push_back(static_cast<int>(value));
        }
    v.rolls = int(asInt(rows.front()[1]));
    return v;
}

// Writes the text that stageOf reads: indexes {1, 2} with values {30, 15} become "1_30|2_15", and
// empty vectors become an empty text. An existing row of the same slot and stage is replaced,
// values and roll count alike.
void saveStage(Call& call, std::int64_t hero, int slot, int stage, const StageValues& v) {
    std::string text;
    for (std::size_t i = 0; i < v.index.size(); ++i)
        text += (i ? "|" : "") + std::to_string(v.index[i]) + "_" + std::to_string(v.value[i]);
    call.server.db().exec(
        "INSERT INTO hero_potential VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (account, hero, slot, stage) DO UPDATE SET "
        "vals = excluded.vals, rolls = excluded.rolls",
        {call.session.account, hero, std::int64_t{slot}, std::int64_t{stage}, text, std::int64_t{v.rolls}});
}

/// The caps of a stage: the row of the hero's quality with the highest level not above the hero's (the lowest
/// such row for a hero below them all).
std::vector<std::pair<int, int>> capsOf(const BodyTables& t, int level, int quality, int stage) {
    // The choice does not depend on the order of the rows. With rows for levels 40, 20 and 30 and
    // a hero of level 35, 40 is taken first, 20 replaces it because 40 is too high, and 30
    // replaces 20 as the closer one. A hero of level 10 ends at 20.
    const data::QianXiuAttributeDataColumns* best = nullptr;
    for (const auto& row : t.caps) {
        if (row.role_quality != quality || row.stage != stage) continue;
        if (!best || (row.role_level <= level && row.role_level > best->role_level) ||
            (best->role_level > level && row.role_level < best->role_level))
            best = &row;
    }
    // No matching row gives an empty list, which the roll handler refuses.
    std::vector<std::pair<int, int>> caps;
    if (!best) return caps;
    // An attribute text such as "1_500,2_80" gives the pairs (1, 500) and (2, 80). A piece without
    // two readable numbers is dropped, which shortens the list.
    for (const auto& piece : data::stringToTable(best->attributes, ",")) {
        const auto parts = data::stringToNumberTable(piece, "_");
        if (parts.size() >= 2 && parts[0] && parts[1]) caps.emplace_back(int(*parts[0]), int(*parts[1]));
    }
    return caps;
}

// A stage without a row sums to 0, so it cannot open the next stage while that asks for more than
// 0.
int sumOf(const std::optional<StageValues>& v) {
    int sum = 0;
    if (v)
        for (const int x : v->value) sum += x;
    return sum;
}

s2c::HeroPracticeRecord practiceRecord(std::int64_t hero, int stage, const StageValues& v) {
    return {hero, stage, v.index, v.value};
}

const bool rolls =
    Handlers::add<c2s::POTENTIAL_PRACTICE_REQUEST>([](Call& call, const c2s::POTENTIAL_PRACTICE_REQUEST& req) {
        const std::int64_t gmid = req.roleId.value_or(0);
        const int stage = req.stage.value_or(0);
        // Turns the running entry number into a place within the stage: entry 5 of stage 2 becomes
        // 5 - 3 = 2. An entry that belongs to another stage falls outside 1 to 3 and is refused
        // below.
        const int entry = req.entry.value_or(0) - (stage - 1) * kEntries;
        const auto hero = heroes::findHero(call.server.db(), call.session.account, gmid);
        if (!hero || stage < 1 || stage > kPotentialStages || entry < 1 || entry > kEntries)
            return call.refuse(errors::kBadRequest);
        // Only the current values of the stage before count, so a good pending roll opens nothing
        // until it is taken. Stage 2 is measured against the constant ending in 1, stage 3 against
        // the one ending in 2.
        if (stage > 1 && sumOf(stageOf(call, gmid, kCurrentSlot, stage - 1)) <
                             tables(call.server).constant("PotentialPracticeStageOpen" + std::to_string(stage - 1)))
            return call.refuse(errors::kBadRequest);  // the stage is not open yet
        const auto& t = bodyTables(call.server);
        // A hero below quality 4 rolls against the caps of quality 4.
        const auto caps = capsOf(t, hero->level, std::max(hero->quality, kForgingQuality), stage);
        const int kind = req.kind.value_or(1);
        const auto price = std::find_if(t.prices.begin(), t.prices.end(), [&](const auto& r) { return r.id == kind; });
        // The entry can be as high as 3 and is used to index caps, so a shorter list must be
        // stopped here.
        if (caps.size() < std::size_t(kEntries) || price == t.prices.end()) return call.refuse(errors::kBadRequest);
        const auto costs = costsOf(price->consume, "|");
        StageValues now = stageOf(call, gmid, kCurrentSlot, stage).value_or(StageValues{});
        // A stage without stored values, or with a number of values that differs from the caps,
        // starts again from zeros under the attribute indexes of the caps. This happens in memory;
        // the current slot is not written here.
        if (now.index.size() != caps.size()) {
            now = {};
            for (const auto& [index, cap] : caps) now.index.push_back(index), now.value.push_back(0);
        }
        // Each roll starts from the current values, not from the last pending ones. An earlier
        // roll that was not taken is dropped, and the new one differs from the current values in a
        // single entry.
        StageValues pending = now;
        // The count comes from the pending slot, whose row outlives a replace, so it keeps rising
        // and the seed changes with each paid roll.
        pending.rolls = stageOf(call, gmid, kPendingSlot, stage).value_or(StageValues{}).rolls + 1;
        // The same account, hero, stage and roll count always land on the same value.
        const auto [index, cap] = caps[std::size_t(entry - 1)];
        // The sum is done in unsigned 64-bit arithmetic, where overflow wraps in a defined way, so
        // large ids do no harm.
        const std::uint64_t seed = static_cast<std::uint64_t>(call.session.account) * 2654435761u +
                                   static_cast<std::uint64_t>(gmid) * 40503u + std::uint64_t(stage * 131 + entry * 7) +
                                   std::uint64_t(pending.rolls) * 977u;
        // A cap of 500 gives low = 50 and 451 possible values, 50 to 500. A cap of 5 gives low = 0
        // and the values 0 to 5. The max keeps the divisor at 1 or more, since a cap of -1 would
        // otherwise divide by 0.
        const int low = cap / kRollFloorShare;
        pending.value[std::size_t(entry - 1)] = low + int(seed % std::uint64_t(std::max(1, cap - low + 1)));
        // The roll goes to the pending slot, so the hero's current values stay in force until the
        // replace request.
        const auto changes = payFor(call, costs, [&](Database::Transaction&, bag::Changes&) {
            saveStage(call, gmid, kPendingSlot, stage, pending);
        });
        if (!changes) return;
        call.push(s2c::POTENTIAL_PRACTICE_RESPONSE{practiceRecord(gmid, stage, pending)});
        pushAfter(call, *changes, costs);
    });

const bool replaces = Handlers::add<c2s::POTENTIAL_PRACTICE_REPLACE_REQUEST>(
    [](Call& call, const c2s::POTENTIAL_PRACTICE_REPLACE_REQUEST& req) {
        const std::int64_t gmid = req.roleId.value_or(0);
        const int stage = req.stage.value_or(0);
        const auto pending = stageOf(call, gmid, kPendingSlot, stage);
        // A roll that was already taken leaves a row with empty values, so sending the replace
        // twice is refused the second time.
        if (!heroOwned(call, gmid) || !pending || pending->index.empty()) return call.refuse(errors::kBadRequest);
        // Both writes share a transaction: if only the first held, the same roll would stay
        // pending after it had been taken.
        Database::Transaction tx(call.server.db());
        saveStage(call, gmid, kCurrentSlot, stage, *pending);
        StageValues cleared;
        // The count must survive. After three rolls the next one uses 4; starting again from 1
        // would repeat the earlier seeds.
        cleared.rolls = pending->rolls;
        saveStage(call, gmid, kPendingSlot, stage, cleared);
        tx.commit();
        call.push(s2c::POTENTIAL_PRACTICE_REPLACE_RESPONSE{std::vector{practiceRecord(gmid, stage, *pending)}});
    });

// ---- the equipment swap --------------------------------------------------------------------------------------------

const bool swaps = Handlers::add<c2s::XIE_KE_EXCHANGE_EQUIP>([](Call& call, const c2s::XIE_KE_EXCHANGE_EQUIP& req) {
    const std::int64_t from = req.fromRole.value_or(0), to = req.toRole.value_or(0);
    // Two missing ids both read as 0 and are refused here as the same hero.
    if (from == to || !heroOwned(call, from) || !heroOwned(call, to)) return call.refuse(errors::kBadRequest);
    // Both lists must be read before the first update. Read later, the second would also hold the
    // pieces just moved over and would send them straight back.
    const auto fromPieces = bag::wornPieces(call, from), toPieces = bag::wornPieces(call, to);
    // One side may be bare, in which case the other hero's pieces simply move across.
    if (fromPieces.empty() && toPieces.empty()) return call.refuse(errors::kBadRequest);
    auto& db = call.server.db();
    // A failure between the two loops would otherwise leave one hero wearing both sets.
    Database::Transaction tx(db);
    for (const auto& piece : fromPieces)
        db.exec("UPDATE pieces SET wearer = ? WHERE account = ? AND id = ?", {to, call.session.account, *piece.userid});
    for (const auto& piece : toPieces)
        db.exec("UPDATE pieces SET wearer = ? WHERE account = ? AND id = ?",
                {from, call.session.account, *piece.userid});
    tx.commit();
    // Each piece goes on its new wearer, which on the client also takes it off the other.
    for (const auto& piece : fromPieces) call.push(s2c::EQUIP_OPERATION{to, *piece.userid});
    for (const auto& piece : toPieces) call.push(s2c::EQUIP_OPERATION{from, *piece.userid});
    call.push(s2c::XIE_KE_EXCHANGE_EQUIP{0, from, to});
});

// The table has one row per acupoint, hence DISTINCT. Rows of heroes the account no longer has are
// passed over, and an account without forging still gets an empty list.
const bool bodyGrowthAtLogin = LoginPushes::add(
    [](Call& call) {
        ensureBodyGrowthSchema(call);
        std::vector<s2c::XiaKeForgingRecord> list;
        for (const auto& r : call.server.db().query(
                 "SELECT DISTINCT hero FROM hero_forging WHERE account = ? ORDER BY hero", {call.session.account}))
            if (heroOwned(call, asInt(r[0]))) list.push_back(forgingRecord(call, asInt(r[0])));
        call.push(s2c::XIA_KE_FORGING{list});
    },
    true);

}  // namespace

// Collects all heroes of the account in one query instead of calling forgingOf for each. Ownership
// is not checked, so rows of heroes that are gone appear as well.
std::map<std::int64_t, std::map<int, int>> forgedPoints(Call& call) {
    ensureBodyGrowthSchema(call);
    std::map<std::int64_t, std::map<int, int>> points;
    for (const auto& r : call.server.db().query("SELECT hero, acupoint, level FROM hero_forging WHERE account = ?",
                                                {call.session.account}))
        points[asInt(r[0])][int(asInt(r[1]))] = int(asInt(r[2]));
    return points;
}

// Only reckons and changes nothing. It reads the stored rows, so it must run before
// clearForgingAndPotential; afterwards it would find nothing to give back.
GrowthRefund forgingAndPotentialRefund(Call& call, std::int64_t heroGmId, int quality, double skillPercent) {
    GrowthRefund refund;
    int levels = 0;
    for (const auto& [point, level] : forgingOf(call, heroGmId)) levels += level;
    // The quality picks the goods: 4 takes the first, 6 the third. Any other quality gets no
    // forging refund, because the index would leave the array. skillPercent does not touch this
    // part.
    if (quality >= kForgingQuality && quality < kForgingQuality + int(std::size(kForgingRefundGoods)) && levels > 0) {
        refund.goods.emplace_back(kForgingRefundGoods[quality - kForgingQuality],
                                  static_cast<std::int64_t>(std::floor(levels * kForgingRefundShare)));
        refund.breach = static_cast<std::int64_t>(std::floor(levels * kForgingBreachWorth * kForgingRefundShare));
    }
    // The first stage counts its blood at a fifth; every stage gives a goods for each 25 of its values.
    double first = 0, second = 0;
    // Blood 200 with two other entries of 30 and 40 counts as 200 / 5 + 30 + 40 = 110.
    if (const auto stage = stageOf(call, heroGmId, kCurrentSlot, 1))
        for (std::size_t i = 0; i < stage->index.size() && i < stage->value.size(); ++i)
            first += stage->index[i] == kBloodAttribute ? stage->value[i] / kBloodShare : stage->value[i];
    // Here the attribute index plays no part and each value counts in full.
    if (const auto stage = stageOf(call, heroGmId, kCurrentSlot, 2))
        for (const int v : stage->value) second += v;
    // Rounds down twice, first to whole goods and then after the percentage: 110 / 25 gives 4, and
    // 4 at 80 percent is 3.2, so 3.
    const auto share = [&](double amount) {
        return static_cast<std::int64_t>(std::floor(std::floor(amount / kPotentialUnit) * skillPercent / 100));
    };
    refund.goods.emplace_back(kPotentialFirstGoods, share(first));
    refund.goods.emplace_back(kPotentialSecondGoods, share(second));
    // Drops entries that rounded down to nothing, such as the goods for three forging levels
    // (0.9). The breach for those levels is kept apart and remains.
    std::erase_if(refund.goods, [](const auto& g) { return g.second <= 0; });
    return refund;
}

// Removes the pending rolls and their counts along with the current values, so the roll count
// starts from 1 again.
void clearForgingAndPotential(Call& call, std::int64_t heroGmId) {
    ensureBodyGrowthSchema(call);
    call.server.db().exec("DELETE FROM hero_forging WHERE account = ? AND hero = ?", {call.session.account, heroGmId});
    call.server.db().exec("DELETE FROM hero_potential WHERE account = ? AND hero = ?",
                          {call.session.account, heroGmId});
}

void pushClearedGrowth(Call& call, std::int64_t heroGmId) {
    // The levels are read from the database, so this must follow clearForgingAndPotential to show
    // zeros.
    call.push(s2c::XIA_KE_FORGING{std::vector{forgingRecord(call, heroGmId)}});
    // A record with stage 0 and empty lists stands for a hero without any potential values.
    const s2c::HeroPracticeRecord none{heroGmId, 0, std::vector<int>{}, std::vector<int>{}};
    call.push(s2c::POTENTIAL_PRACTICE_EXCHANGE_RESPONSE{
        std::vector<s2c::XiaKePotentialRecord>{{std::vector{none}, std::vector<s2c::HeroPracticeRecord>{}}}});
}

std::vector<s2c::HeroPracticeRecord> potentialOf(Call& call, std::int64_t heroGmId, bool pending) {
    std::vector<s2c::HeroPracticeRecord> list;
    // Stages without a row are left out, and so are pending rolls that were already taken, whose
    // rows remain with empty values.
    for (int stage = 1; stage <= kPotentialStages; ++stage)
        if (const auto v = stageOf(call, heroGmId, pending ? kPendingSlot : kCurrentSlot, stage);
            v && !v->index.empty())
            list.push_back(practiceRecord(heroGmId, stage, *v));
    return list;
}

}  // namespace nf::server::growth

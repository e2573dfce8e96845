// The smithy on the stand-in: putting pieces on and taking them off the account's heroes, intensifying for coins,
// starring up with fine steel (a miss builds up compensation), refining with refining stones, gem holes and gems,
// and building gems, one kind or all at once. Each takes its price, changes SQLite, commits, then answers.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "bag/Bag.h"
#include "common/ContentRows.h"
#include "common/ServerTables.h"
#include "game/data/StringUtil.h"
#include "heroes/Heroes.h"
#include "login/Players.h"
#include "messages/bag.h"
#include "messages/login.h"
#include "messages/smithy.h"
#include "tables/EquipmentTemplateDataColumns.h"
#include "tables/FunctionOpenConfigureColumns.h"
#include "tables/GemDataColumns.h"
#include "tables/GemPosDataColumns.h"
#include "tables/IntensifyDataColumns.h"
#include "tables/ItemDataColumns.h"
#include "tasks/DailyDeeds.h"

namespace nf::server::smithy {
namespace {

// Each request handler here looks up what it needs, refuses before anything is written, then
// changes rows inside one transaction and pushes the outcome after the commit. Handlers that work
// on a piece start with findPiece, which reads a snapshot limited to the calling account; answers
// are worked out from that snapshot, not read back. Goods move through bag::takeGoods and
// bag::addGoods, which collect into a bag::Changes that is pushed once committed, while coins go
// through call.pay. Rules such as costs, slots, holes and gem chains come from content tables.
constexpr int kCoin = 3;
constexpr int kStarMaterial = 1102;  // fine steel
constexpr int kRefineStone = 1104;
constexpr int kMaxStar = 10;
constexpr int kMaxHoles = 3;
constexpr int kGemsPerBuild = 4;
/// A star from the second on succeeds once the compensation of earlier misses reaches this (hundredths of a %).
constexpr int kSureStarFix = 5000;
// With 5000 needed, two misses make the third try sure.
constexpr int kFixPerMiss = 2500;
// Pieces with 0 or 1 star succeed at every try, whatever their compensation.
constexpr int kFreeStars = 2;
/// A star adds this share of the template's growth factor to the piece's growth.
constexpr int kStarsPerGrowth = 10;
constexpr int kDefaultAutoLevel = 6;
/// Function 800 + a slot kind opens that slot; a piece of a slot not open yet cannot be worn.
constexpr int kSlotFunction = 800;
constexpr int kCannotWear = 4117;  // can_not_equip

// A copy of one row of the pieces table. The field order matters, because findPiece fills it by
// position.
struct Piece {
    std::int64_t id = 0;
    int item = 0, level = 0, quality = 0, grow = 0, holes = 0, star = 0, failFix = 0, refineLevel = 0;
    // The hero who wears the piece, or 0 when nobody does.
    std::int64_t wearer = 0;
    std::string extra;
};

// Finds a piece by id within the calling account only, so another account's id gives nothing, just
// as an unknown one does. It also readies the bag, which the piece handlers rely on before they
// count goods.
std::optional<Piece> findPiece(Call& call, std::int64_t id) {
    bag::ensureBag(call);
    // The column order here, the indexes below and the fields of Piece must change together.
    const auto rows = call.server.db().query(
        "SELECT id, item, level, quality, grow, hole_num, star, fail_fix, refine_level, wearer, extra_attr FROM "
        "pieces WHERE account = ? AND id = ?",
        {call.session.account, id});
    if (rows.empty()) return std::nullopt;
    const auto& r = rows.front();
    // std::get throws if a column does not hold an integer, so these ten columns must not be null.
    auto n = [&](int i) { return std::get<std::int64_t>(r[std::size_t(i)]); };
    Piece p{n(0), int(n(1)), int(n(2)), int(n(3)), int(n(4)), int(n(5)), int(n(6)), int(n(7)), int(n(8)), n(9), {}};
    // Only this column may be something other than text; the attributes then stay empty, and
    // refining refuses such a piece.
    if (const auto* text = std::get_if<std::string>(&r[10])) p.extra = *text;
    return p;
}

// The slot is the item's kind in the item table; 0 stands for an item the table lacks.
int slotOf(Call& call, int item) {
    const auto items = readTable<data::ItemDataColumns>(call.server.config().content);
    const auto it = items.find(item);
    return it == items.end() ? 0 : it->second.kind;
}

bool ownsHero(Call& call, std::int64_t gmid) {
    for (const auto& hero : heroes::heroList(call))
        if (hero.userid == gmid) return true;
    return false;
}

int playerLevel(Call& call) {
    const auto player = players::find(call.server.db(), call.session.account);
    // An account without a player row counts as level 0, which blocks intensifying altogether.
    return player ? player->level : 0;
}

/// The coins of reaching a level, by the piece's quality; absent past the table.
std::optional<std::int64_t> intensifyCost(Call& call, int level, int quality) {
    // Rows are keyed by the level being reached, not the present one: going from 4 to 5 reads row
    // 5.
    const auto rows = readTable<data::IntensifyDataColumns>(call.server.config().content);
    const auto it = rows.find(level);
    if (it == rows.end()) return std::nullopt;
    const auto& r = it->second;
    // Quality 1 to 6 picks the column in this order, so quality 3 costs r.yi. The range is checked
    // before the array is indexed.
    const int byQuality[] = {r.ding, r.bing, r.yi, r.jia, r.shen, r.suits};
    if (quality < 1 || quality > 6) return std::nullopt;
    return byQuality[quality - 1];
}

bool slotOpen(Call& call, int slot) {
    const auto& rows = call.server.rows().table<data::FunctionOpenConfigureColumns>();
    const auto row = rows.find(kSlotFunction + slot);
    // Slot 3 is governed by row 803. A slot without a row has no condition and is open.
    return row == rows.end() || row->second.level <= playerLevel(call);
}

void pushCoins(Call& call) {
    // Sends the balance as it stands now, so it belongs after the payment.
    call.push(s2c::RESOURCE_UPDATE{std::vector<s2c::ResourceAmount>{{kCoin, call.balance(kCoin)}}});
}

// ---- wearing -------------------------------------------------------------------------------------------------------

const bool equips = Handlers::add<c2s::EQUIP_REQUEST>([](Call& call, const c2s::EQUIP_REQUEST& request) {
    // A request without a hero becomes 0, and ownsHero then decides whether it passes.
    const std::int64_t hero = request.roleId.value_or(0);
    const auto piece = findPiece(call, request.equipment.value_or(0));
    if (!piece || !ownsHero(call, hero)) return call.refuse(errors::kBadRequest);
    const int slot = slotOf(call, piece->item);
    if (!slotOpen(call, slot)) return call.refuse(kCannotWear);
    auto& db = call.server.db();
    // Taking the old piece off and putting the new one on share a transaction, so the hero is
    // never stored with two pieces in the slot or with none in between.
    Database::Transaction tx(db);
    // What the hero wore in that slot comes off; the piece leaves any other hero.
    for (const auto& r : db.query("SELECT id, item FROM pieces WHERE account = ? AND wearer = ? AND id != ?",
                                  {call.session.account, hero, piece->id}))
        if (slotOf(call, int(std::get<std::int64_t>(r[1]))) == slot)
            db.exec("UPDATE pieces SET wearer = 0 WHERE account = ? AND id = ?", {call.session.account, r[0]});
    // Each piece has a single wearer column, so this one write also takes it from whoever wore it.
    // The query above leaves the piece itself out, so putting it on again where it already is does
    // no harm.
    db.exec("UPDATE pieces SET wearer = ? WHERE account = ? AND id = ?", {hero, call.session.account, piece->id});
    tx.commit();
    call.push(s2c::EQUIP_OPERATION{hero, piece->id});
});

const bool unequips = Handlers::add<c2s::UNEQUIP_REQUEST>([](Call& call, const c2s::UNEQUIP_REQUEST& request) {
    const std::int64_t hero = request.roleId.value_or(0);
    const auto piece = findPiece(call, request.equipment.value_or(0));
    // Unworn pieces carry wearer 0, so without the test for hero 0 a request naming no hero would
    // match them.
    if (!piece || piece->wearer != hero || hero == 0) return call.refuse(errors::kBadRequest);
    auto& db = call.server.db();
    Database::Transaction tx(db);
    db.exec("UPDATE pieces SET wearer = 0 WHERE account = ? AND id = ?", {call.session.account, piece->id});
    tx.commit();
    call.push(s2c::UNEQUIP_OPERATION{hero, piece->id});
});

// ---- intensify -----------------------------------------------------------------------------------------------------

/// Raises a piece by up to `most` levels as the coins and the player's level allow; the levels gained.
int intensify(Call& call, const Piece& piece, int most, Database::Transaction& tx) {
    // The player's level is the ceiling for a piece's level.
    const int top = playerLevel(call);
    std::int64_t coins = call.balance(kCoin);
    int gained = 0;
    while (gained < most && piece.level + gained < top) {
        // Each level has its own price. With 250 coins and prices of 100, 120 and 150, two levels
        // are bought, 30 coins remain and the third is out of reach.
        const auto cost = intensifyCost(call, piece.level + gained + 1, piece.quality);
        // Running past the table ends the climb just as running out of coins does; levels already
        // gained are kept.
        if (!cost || *cost > coins) break;
        coins -= *cost;
        ++gained;
    }
    if (gained == 0) return 0;
    // Pays the whole climb in one sum, the balance less what the loop left over: 250 - 30 = 220 in
    // that example.
    call.pay(tx, kCoin, call.balance(kCoin) - coins);
    call.server.db().exec("UPDATE pieces SET level = level + ? WHERE account = ? AND id = ?",
                          {std::int64_t{gained}, call.session.account, piece.id});
    return gained;
}

// Shared by the single step and the climb to the top. The checks repeat the loop's conditions for
// the first level, so that a request which could gain nothing ends here and intensify gains at
// least one level.
void intensifyRequest(Call& call, std::int64_t id, int most) {
    const auto piece = findPiece(call, id);
    if (!piece) return call.refuse(errors::kBadRequest);
    if (piece->level >= playerLevel(call)) return call.refuse(errors::kBadRequest);
    const auto cost = intensifyCost(call, piece->level + 1, piece->quality);
    if (!cost) return call.refuse(errors::kBadRequest);
    if (!call.holds(kCoin, *cost)) return;
    Database::Transaction tx(call.server.db());
    const int gained = intensify(call, *piece, most, tx);
    // Noted before the commit, with the levels really gained rather than those asked for.
    tasks::noteDeed(call, tasks::Deed::Strengthened, gained);
    tx.commit();
    // The new balance goes out ahead of the result.
    pushCoins(call);
    call.push(s2c::EQUIPMENT_INTENSIFY_RESULT{0, s2c::LevelChangedRecord{piece->id, gained}});
}

// The larger number is no real limit by itself: the player's level, the coins and the table stop
// the loop as well.
constexpr int kOneLevel = 1, kAsFarAsPossible = 1000;

const bool intensifies =
    Handlers::add<c2s::EQUIPMENT_INTENSIFY>([](Call& call, const c2s::EQUIPMENT_INTENSIFY& request) {
        intensifyRequest(call, request.equipment.value_or(0), kOneLevel);
    });

const bool intensifiesToTop =
    Handlers::add<c2s::EQUIPMENT_INTENSIFY_TO_TOP>([](Call& call, const c2s::EQUIPMENT_INTENSIFY_TO_TOP& request) {
        intensifyRequest(call, request.equipment.value_or(0), kAsFarAsPossible);
    });

// ---- star up -------------------------------------------------------------------------------------------------------

const bool starsUp = Handlers::add<c2s::EQUIPMENT_STAR_UP>([](Call& call, const c2s::EQUIPMENT_STAR_UP& request) {
    const auto piece = findPiece(call, request.equipment.value_or(0));
    if (!piece || piece->star >= kMaxStar) return call.refuse(errors::kBadRequest);
    const auto templates = readTable<data::EquipmentTemplateDataColumns>(call.server.config().content);
    const auto tmpl = templates.find(piece->item);
    if (tmpl == templates.end()) return call.refuse(errors::kBadRequest);
    // One price per star, indexed by the stars the piece has now: with "10,20,30" a piece of 1
    // star pays 20.
    const auto costs = data::stringToNumberTable(tmpl->second.star_level_up_consume, ",");
    // Covers a list shorter than kMaxStar and an entry that did not parse as a number; the piece
    // cannot go further in either case.
    if (piece->star >= static_cast<int>(costs.size()) || !costs[std::size_t(piece->star)])
        return call.refuse(errors::kBadRequest);
    const auto cost = static_cast<std::int64_t>(*costs[std::size_t(piece->star)]);
    if (bag::goodsCount(call, kStarMaterial) < cost) return call.refuse(errors::kNotEnough);
    // No chance is involved. From 2 stars on, a try misses until the stored compensation reaches
    // the threshold, so each further star takes three tries from a compensation of 0.
    const bool success = piece->star < kFreeStars || piece->failFix >= kSureStarFix;
    // Integer division, with a floor of 1 so that a star always adds growth: a factor of 57 gives
    // 5, a factor of 7 gives 1.
    const std::int64_t starGrow = std::max(1, tmpl->second.growth_factor / kStarsPerGrowth);
    auto& db = call.server.db();
    bag::Changes changes;
    Database::Transaction tx(db);
    // The price is the same for a hit and a miss. A hit also sets the compensation back to 0, so
    // the next star starts from nothing.
    bag::takeGoods(call, kStarMaterial, cost, changes);
    if (success)
        db.exec("UPDATE pieces SET star = star + 1, grow = grow + ?, fail_fix = 0 WHERE account = ? AND id = ?",
                {starGrow, call.session.account, piece->id});
    else
        db.exec("UPDATE pieces SET fail_fix = fail_fix + ? WHERE account = ? AND id = ?",
                {std::int64_t{kFixPerMiss}, call.session.account, piece->id});
    tx.commit();
    bag::pushChanges(call, changes);
    // Exactly one of the two records is filled, and the values repeat in code what the SQL above
    // did to the row.
    s2c::EQUIPMENT_STAR_UP_RESULT result;
    if (success)
        result.success = s2c::StarUpSuccessRecord{piece->id, piece->star + 1, int(piece->grow + starGrow)};
    else
        result.fail = s2c::StarUpFailRecord{piece->id, piece->failFix + kFixPerMiss};
    call.push(result);
});

// ---- refining ------------------------------------------------------------------------------------------------------

/// The extra attributes drawn again: each kind of the template's between its base and base plus the step of the
/// refine level, drawn from the piece and its last values (the stand-in's dice).
std::string refined(const Piece& piece, const data::EquipmentTemplateDataColumns& tmpl) {
    // The template's base decides which kinds come out; a kind found only in the old values is
    // lost.
    const auto base = data::GetAttrByString(tmpl.extra_attribute);
    const auto steps = data::splitAll(tmpl.extra_interval, ";");
    // Steps are separated by semicolons, one group per refine level. Past the end the last group
    // is used: level 5 with three groups takes the third. No groups at all leaves every width at
    // 0.
    const auto step =
        steps.empty()
            ? data::AttrMap{}
            : data::GetAttrByString(
                  steps[std::min<std::size_t>(std::size_t(std::max(piece.refineLevel, 0)), steps.size() - 1)]);
    const auto last = data::GetAttrByString(piece.extra);
    std::string out;
    // Unsigned arithmetic, so the overflow wraps by definition. The same piece with the same last
    // values always draws the same result.
    std::uint64_t seed = static_cast<std::uint64_t>(piece.id) * 2654435761u;
    for (const auto& [kind, low] : base) {
        const auto width = step.find(kind);
        const auto before = last.find(kind);
        // The seed carries over from kind to kind, so each draw also depends on the kinds before
        // it.
        seed = seed * 6364136223846793005u + 1442695040888963407u +
               std::uint64_t(before == last.end() ? 0 : before->second);
        // The added 1 makes the upper end reachable: base 100 with a step of 20 gives a range of
        // 21 and values from 100 to 120. A kind without a step gets a range of 1 and stays at its
        // base.
        const auto range = static_cast<std::uint64_t>(width == step.end() ? 0 : width->second) + 1;
        const auto value = static_cast<long long>(low) + static_cast<long long>((seed >> 33) % range);
        if (!out.empty()) out += "|";
        out += std::to_string(kind) + "_" + std::to_string(value);
    }
    return out;
}

void refineRequest(Call& call, std::int64_t id, int times) {
    const auto piece = findPiece(call, id);
    // Only pieces above quality 1 that already carry extra attributes can be refined.
    if (!piece || times < 1 || piece->quality <= 1 || piece->extra.empty()) return call.refuse(errors::kBadRequest);
    const auto templates = readTable<data::EquipmentTemplateDataColumns>(call.server.config().content);
    const auto tmpl = templates.find(piece->item);
    if (tmpl == templates.end()) return call.refuse(errors::kBadRequest);
    if (bag::goodsCount(call, kRefineStone) < times) return call.refuse(errors::kNotEnough);
    Piece drawn = *piece;
    // Each round feeds on the one before, so the rounds cannot be swapped or skipped. Only the
    // last result is stored, yet every round costs a stone.
    for (int i = 0; i < times; ++i) drawn.extra = refined(drawn, tmpl->second);
    auto& db = call.server.db();
    bag::Changes changes;
    Database::Transaction tx(db);
    bag::takeGoods(call, kRefineStone, times, changes);
    db.exec("UPDATE pieces SET extra_attr = ? WHERE account = ? AND id = ?", {drawn.extra, call.session.account, id});
    tx.commit();
    bag::pushChanges(call, changes);
    call.push(s2c::EQUIPMENT_REFINING_RESULT{id, drawn.extra});
}

const bool refines = Handlers::add<c2s::EQUIPMENT_REFINING>([](Call& call, const c2s::EQUIPMENT_REFINING& request) {
    refineRequest(call, request.equipment.value_or(0), request.times.value_or(1));
});

const bool refinesAtOnce =
    Handlers::add<c2s::ONE_KEY_EQUIP_REFINE>([](Call& call, const c2s::ONE_KEY_EQUIP_REFINE& request) {
        refineRequest(call, request.equipment.value_or(0), request.times.value_or(1));
    });

// ---- gems ----------------------------------------------------------------------------------------------------------

const data::GemPosDataColumns* holeRow(const std::vector<data::GemPosDataColumns>& rows, int slot, int hole) {
    // Returns a pointer into the caller's rows, so that vector must outlive its use; both callers
    // keep it in a local variable.
    for (const auto& r : rows)
        if (r.id == slot && r.pos == hole) return &r;
    return nullptr;
}

const bool setsGems = Handlers::add<c2s::GEM_MOSAIC>([](Call& call, const c2s::GEM_MOSAIC& request) {
    const auto piece = findPiece(call, request.equipment.value_or(0));
    const int hole = request.pos.value_or(0);
    const int gem = request.gemId.value_or(0);
    // Holes count from 1, and only opened ones take a gem.
    if (!piece || hole < 1 || hole > piece->holes) return call.refuse(errors::kBadRequest);
    auto& db = call.server.db();
    if (db.scalar("SELECT gem FROM gems WHERE account = ? AND equip = ? AND pos = ?",
                  {call.session.account, piece->id, std::int64_t{hole}}))
        return call.refuse(errors::kBadRequest);  // the hole is taken
    const auto& content = call.server.config().content;
    const auto items = readTable<data::ItemDataColumns>(content);
    const auto item = items.find(gem);
    const auto holes = readRows<data::GemPosDataColumns>(content);
    const auto* row = holeRow(holes, slotOf(call, piece->item), hole);
    // The hole lists the item kinds it takes, joined by underscores. Whole parts are compared, so
    // with "11_12" kind 12 fits and kind 1 does not. An unknown gem or a hole without a row never
    // fits.
    bool fits = false;
    if (item != items.end() && row)
        for (const auto& kind : data::splitAll(row->kind, "_"))
            fits = fits || kind == std::to_string(item->second.kind);
    if (!fits) return call.refuse(errors::kBadRequest);
    if (bag::goodsCount(call, gem) < 1) return call.refuse(errors::kNotEnough);
    bag::Changes changes;
    Database::Transaction tx(db);
    bag::takeGoods(call, gem, 1, changes);
    // There is no column list, so the values must follow the table's own column order.
    db.exec("INSERT INTO gems VALUES (?, ?, ?, ?)",
            {call.session.account, piece->id, std::int64_t{hole}, std::int64_t{gem}});
    tx.commit();
    bag::pushChanges(call, changes);
    call.push(s2c::GEM_MOSAIC_RESULT{0, s2c::GemChangedRecord{piece->id, s2c::HoleGemRecord{hole, gem}}});
});

const bool opensHoles =
    Handlers::add<c2s::UNLOCK_EQUIPMENT_HOLE>([](Call& call, const c2s::UNLOCK_EQUIPMENT_HOLE& request) {
        const auto piece = findPiece(call, request.equipment.value_or(0));
        if (!piece || piece->holes >= kMaxHoles) return call.refuse(errors::kBadRequest);
        const auto holes = readRows<data::GemPosDataColumns>(call.server.config().content);
        // Holes open strictly in order: a piece with 1 open hole asks for the row of hole 2. A
        // slot without such a row cannot have more holes.
        const auto* row = holeRow(holes, slotOf(call, piece->item), piece->holes + 1);
        if (!row) return call.refuse(errors::kBadRequest);
        if (playerLevel(call) < row->open_level) return call.refuse(errors::kLevelTooLow);
        Database::Transaction tx(call.server.db());
        call.server.db().exec("UPDATE pieces SET hole_num = hole_num + 1 WHERE account = ? AND id = ?",
                              {call.session.account, piece->id});
        tx.commit();
        call.push(s2c::UNLOCK_EQUIPMENT_HOLE_RESULT{0, s2c::GemStatusRecord{piece->id, piece->holes + 1}});
    });

const bool buildsGems = Handlers::add<c2s::GEM_BULID>([](Call& call, const c2s::GEM_BULID& request) {
    const int gem = request.gemId.value_or(0);
    const int count = request.num.value_or(1);
    const auto gems = readTable<data::GemDataColumns>(call.server.config().content);
    const auto row = gems.find(gem);
    // A next_id of 0 marks a gem that builds into nothing further.
    if (count < 1 || row == gems.end() || row->second.next_id == 0) return call.refuse(errors::kBadRequest);
    // Other handlers get this from findPiece; here no piece is looked up, so the bag must be
    // readied before the count.
    bag::ensureBag(call);
    // Widened before multiplying: a count of 1000000000 needs 4000000000 gems, which does not fit
    // a 32-bit int.
    if (bag::goodsCount(call, gem) < std::int64_t{kGemsPerBuild} * count) return call.refuse(errors::kNotEnough);
    bag::Changes changes;
    Database::Transaction tx(call.server.db());
    bag::takeGoods(call, gem, std::int64_t{kGemsPerBuild} * count, changes);
    bag::addGoods(call, row->second.next_id, count, changes);
    tx.commit();
    bag::pushChanges(call, changes);
    call.push(s2c::GEM_BULID_RESULT{0, count});
});

/// Builds every gem below the level as far as the bag allows, the lowest levels first, so that what a build makes
/// can feed the next.
const bool buildsAllGems =
    Handlers::add<c2s::AUTO_MERGE_GEM_REQUEST>([](Call& call, const c2s::AUTO_MERGE_GEM_REQUEST& request) {
        // The limit applies to the gem used up, not to the one made: with the default of 6, level
        // 5 gems are still built up.
        const int below = request.level.value_or(kDefaultAutoLevel);
        auto gems = readTable<data::GemDataColumns>(call.server.config().content);
        // Points into gems, which must stay alive and unchanged until the loop is done.
        std::vector<const data::GemDataColumns*> order;
        for (const auto& [id, row] : gems)
            if (row.level < below && row.next_id != 0) order.push_back(&row);
        // The id settles ties, so gems of one level are built in a fixed order.
        std::sort(order.begin(), order.end(), [](const auto* a, const auto* b) {
            return a->level != b->level ? a->level < b->level : a->id < b->id;
        });
        bag::ensureBag(call);
        bag::Changes changes;
        std::map<int, int> made;
        Database::Transaction tx(call.server.db());
        for (const auto* row : order) {
            // Counted afresh for each gem, inside the transaction, so gems made a moment ago are
            // included. From 18 gems of the lowest level, 16 become 4 of the next with 2 left
            // over, and those 4 become 1 more.
            const std::int64_t builds = bag::goodsCount(call, row->id) / kGemsPerBuild;
            if (builds <= 0) continue;
            bag::takeGoods(call, row->id, builds * kGemsPerBuild, changes);
            bag::addGoods(call, row->next_id, builds, changes);
            // Adds up everything made, even what a later build used again: the example reports 4
            // of the second level and 1 of the third. Several gems may share a next_id, hence the
            // sum.
            made[row->next_id] += static_cast<int>(builds);
        }
        tx.commit();
        bag::pushChanges(call, changes);
        std::vector<s2c::BagItemRecord> change;
        for (const auto& [id, n] : made) change.push_back({id, n});
        // When nothing could be built, this still goes out, with an empty list.
        call.push(s2c::AUTO_MERGE_GEM_SUCCESS{change});
    });

}  // namespace
}  // namespace nf::server::smithy

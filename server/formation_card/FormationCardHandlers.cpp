// Formation cards on the stand-in: every card an account owns with its growth, and which card each line-up type
// wears. Costs come from the card tables the client ships and are taken from the bag in the same transaction.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "Server.h"
#include "bag/Bag.h"
#include "common/ContentRows.h"
#include "common/Drops.h"
#include "formation_card/FormationCards.h"
#include "game/data/DropRecord.h"
#include "login/Players.h"
#include "messages/common.h"
#include "messages/formation_card.h"
#include "tables/BattleArrayDataColumns.h"
#include "tables/BattleArrayLevelDataColumns.h"
#include "tables/BattleArrayResearchDataColumns.h"
#include "tables/BattleArrayStarDataColumns.h"
#include "tables/ConstantDataColumns.h"
#include "tables/DeduceConsumesDataColumns.h"
#include "tables/ItemDataColumns.h"

namespace nf::server {
namespace {

// Cells are numbered 0 to 8, stars run from 0 to 5, and a card has at most three bonus slots.
// kFormationCardMaxType is an exclusive bound: the dress handler takes types 1 to 13 and refuses
// 14.
constexpr int kFormationCardSlots = 3, kFormationCardCells = 9, kMaxStar = 5, kFormationCardMaxType = 14;
constexpr int kDoubleTeam1 = 10, kDoubleTeam2 = 11;
/// Card updates and dressings, as the client numbers them.
constexpr int kIntensify = 1, kStarUp = 2, kPositions = 3, kFormationCardAdd = 4, kDeduce = 5,
              kFormationCardExchange = 6, kResearch = 7;
// The dress handler answers with kReplace when the type already wore a card and with kDress
// otherwise; kUndress comes only from the undress handler.
constexpr int kDress = 1, kUndress = 2, kReplace = 3;
/// Deduce experience one piece of deduce goods gives; research progress one step gives.
constexpr int kDeduceExpPerGoods = 100, kResearchStep = 20;
// Multiplied by the card's quality, so exchanging a card of quality 4 costs 400.
constexpr int kExchangePricePerQuality = 100;
/// Where a new card's bonus slots stand: the middle column first.
constexpr int kDefaultCells[] = {4, 1, 7};

// Error codes of the formation cards.
constexpr int kFormationCardNoCard = 3911, kTopStar = 3912, kFormationCardTopLevel = 3913, kCardWorn = 3914,
              kBadCells = 3915;

// The four TEXT columns hold comma-joined numbers, one per bonus slot. formationCardSave inserts
// without naming columns, so its values must follow this column order, and allCards reads the same
// fields back. CREATE TABLE IF NOT EXISTS leaves an existing table as it is, so a column added
// here does not reach a database that already has the table. The key of card_dress allows one card
// per line-up type, while one card may stand under several types.
const char* const kFormationCardSchema[] = {
    "CREATE TABLE IF NOT EXISTS cards (account INTEGER NOT NULL, gmid INTEGER NOT NULL, item INTEGER NOT NULL, "
    "level INTEGER NOT NULL DEFAULT 0, star INTEGER NOT NULL DEFAULT 0, free_num INTEGER NOT NULL DEFAULT 0, "
    "positions TEXT NOT NULL DEFAULT '', deduce TEXT NOT NULL DEFAULT '', research TEXT NOT NULL DEFAULT '', "
    "ratio TEXT NOT NULL DEFAULT '', PRIMARY KEY (account, gmid))",
    "CREATE TABLE IF NOT EXISTS card_dress (account INTEGER NOT NULL, type INTEGER NOT NULL, gmid INTEGER NOT NULL, "
    "PRIMARY KEY (account, type))",
};

// Splits a list into numbers. An empty part in the middle counts as 0, so "4,,7" gives {4, 0, 7},
// and an empty text gives an empty list, not a single 0. Text that does not start with a number
// also becomes 0 through atoi.
std::vector<int> formationCardNumbers(const std::string& list, char separator = ',') {
    std::vector<int> out;
    std::stringstream in(list);
    std::string part;
    while (std::getline(in, part, separator)) out.push_back(part.empty() ? 0 : std::atoi(part.c_str()));
    return out;
}

// The inverse of formationCardNumbers for the stored columns: {4, 1, 7} becomes "4,1,7", and an
// empty list becomes an empty text that reads back as an empty list.
std::string formationCardJoined(const std::vector<int>& values) {
    std::string out;
    for (const int v : values) out += (out.empty() ? "" : ",") + std::to_string(v);
    return out;
}

template <class Columns>
const std::vector<Columns>& formationCardRows(Call& call) {
    return call.server.rows().rows<Columns>();
}

// Returns a pointer into the table itself, not a copy, or null when no row has this id. Item ids
// can come straight from a request, so callers must check the result.
const data::BattleArrayDataColumns* cardRow(Call& call, int item) {
    for (const auto& row : formationCardRows<data::BattleArrayDataColumns>(call))
        if (row.id == item) return &row;
    return nullptr;
}

// Rows are found by item and star together. The row of star n holds the cost of reaching n, the
// number of bonus slots open at n and the highest level allowed at n; star 0 describes a newly
// composed card.
const data::BattleArrayStarDataColumns* starRow(Call& call, int item, int star) {
    for (const auto& row : formationCardRows<data::BattleArrayStarDataColumns>(call))
        if (row.item == item && row.star == star) return &row;
    return nullptr;
}

// One row of the cards table with its lists unpacked. The size of positions is the number of open
// bonus slots, and its entries are distinct cells. The lists deduce, research and ratio run
// parallel to it, with slot s at index s - 1, but they may be shorter after a star opened a new
// slot, so code that writes to them must grow them first.
struct Card {
    std::int64_t gmid = 0;
    int item = 0, level = 0, star = 0, freeNum = 0;
    std::vector<int> positions, deduce, research, ratio;
};

// Cheap to repeat, since the statements do nothing once the tables exist. allCards and dressings
// run it ahead of their queries, so reading works on a fresh database.
void ensureFormationCard(Call& call) {
    for (const char* statement : kFormationCardSchema) call.server.db().exec(statement);
}

// The braces fill Card by position, so the order of the selected columns must match the order of
// the struct's fields. Cards come back sorted by gmid.
std::vector<Card> allCards(Call& call) {
    ensureFormationCard(call);
    std::vector<Card> cards;
    for (const auto& r : call.server.db().query("SELECT gmid, item, level, star, free_num, positions, deduce, "
                                                "research, ratio FROM cards WHERE account = ? "
                                                "ORDER BY gmid",
                                                {call.session.account}))
        cards.push_back({asInt(r[0]), int(asInt(r[1])), int(asInt(r[2])), int(asInt(r[3])), int(asInt(r[4])),
                         formationCardNumbers(asText(r[5])), formationCardNumbers(asText(r[6])),
                         formationCardNumbers(asText(r[7])), formationCardNumbers(asText(r[8]))});
    return cards;
}

// Searches only the cards of the session's account, so a gmid owned by someone else is simply not
// found. The result is a copy: changes to it last only once formationCardSave writes them.
std::optional<Card> findCard(Call& call, std::int64_t gmid) {
    for (Card& card : allCards(call))
        if (card.gmid == gmid) return card;
    return std::nullopt;
}

// Writes the whole card, inserting it when the gmid is new to the account and overwriting every
// other column when it is not. It opens no transaction of its own; callers hold one so that the
// card and its payment are committed together.
void formationCardSave(Call& call, const Card& c) {
    call.server.db().exec(
        "INSERT INTO cards VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (account, gmid) DO UPDATE SET item = "
        "excluded.item, level = excluded.level, star = excluded.star, free_num = excluded.free_num, positions = "
        "excluded.positions, deduce = excluded.deduce, research = excluded.research, ratio = excluded.ratio",
        {call.session.account, c.gmid, std::int64_t(c.item), std::int64_t(c.level), std::int64_t(c.star),
         std::int64_t(c.freeNum), formationCardJoined(c.positions), formationCardJoined(c.deduce),
         formationCardJoined(c.research), formationCardJoined(c.ratio)});
}

/// The research ratio of a slot in hundredths of a percent, from the research table's percentages.
int formationCardRatioOf(Call& call, int quality, int slot, int steps) {
    // With a table percentage of "5", one step gives 5 * 100 * 1 = 500 and three steps give 1500.
    // The result is the total for all steps, not the gain of the last one. A quality and slot
    // without a row give 0.
    for (const auto& row : formationCardRows<data::BattleArrayResearchDataColumns>(call))
        if (row.quality == quality && row.field == slot) return std::atoi(row.radio.c_str()) * 100 * steps;
    return 0;
}

// Builds the client's view of a card. Stored fields are copied over, and only nextRadio is worked
// out here, from the research table.
s2c::BattleArrayInfo formationCardInfoOf(Call& call, const Card& c) {
    s2c::BattleArrayInfo info;
    info.instanceId = c.gmid;
    info.itemId = c.item;
    info.level = c.level;
    info.exp = 0;
    info.star = c.star;
    info.freeNum = c.freeNum;
    info.position = c.positions;
    info.deduceExp = c.deduce;
    info.researchLevel = c.research;
    info.researchRadio = c.ratio;
    const auto* card = cardRow(call, c.item);
    std::vector<int> next;
    // Shows the ratio each slot would have after one more research step. Progress 40 is two steps
    // of 20, so the ratio is computed for 40 / 20 + 1 = 3 steps. Slots are counted from 1 in the
    // table, hence s + 1.
    for (std::size_t s = 0; s < c.research.size(); ++s)
        next.push_back(card ? formationCardRatioOf(call, card->quality, int(s) + 1, c.research[s] / kResearchStep + 1)
                            : 0);
    info.nextRadio = next;
    return info;
}

// Maps each line-up type to the gmid it wears; a type that wears nothing has no entry. The map is
// a snapshot, so later writes to card_dress do not show in it.
std::map<int, std::int64_t> dressings(Call& call) {
    ensureFormationCard(call);
    std::map<int, std::int64_t> worn;
    for (const auto& r :
         call.server.db().query("SELECT type, gmid FROM card_dress WHERE account = ?", {call.session.account}))
        worn[int(asInt(r[0]))] = asInt(r[1]);
    return worn;
}

/// Takes a cost text ("kind_item_count|...") from the bag; false when something lacks.
bool takeCosts(Call& call, const std::string& costs, bag::Changes& changes) {
    // Entries are taken one by one, so when a later one lacks, the earlier ones are already gone
    // from the bag. Callers therefore need an open transaction and must leave without committing
    // it when this returns false. An empty text costs nothing and returns true.
    std::stringstream in(costs);
    std::string entry;
    while (std::getline(in, entry, '|')) {
        int kind = 0, item = 0;
        long long count = 0;
        // An entry that does not parse into three numbers is skipped and costs nothing.
        if (std::sscanf(entry.c_str(), "%d_%d_%lld", &kind, &item, &count) != 3) continue;
        if (!bag::takeGoods(call, item, count, changes)) return false;
    }
    return true;
}

// A count of 2 gives {4, 1}. Counts above three stop at three, the length of kDefaultCells, and
// zero or less gives an empty list.
std::vector<int> defaultPositions(int count) {
    std::vector<int> cells;
    for (int i = 0; i < count && i < kFormationCardSlots; ++i) cells.push_back(kDefaultCells[i]);
    return cells;
}

/// Commits a changed card and tells the client.
void formationCardAnswer(Call& call, Database::Transaction& tx, const Card& card, int operation,
                         const bag::Changes& changes) {
    // Saving comes before the commit so that the card and the goods taken for it become permanent
    // together, and the pushes come after it so that the client hears only of committed changes.
    formationCardSave(call, card);
    tx.commit();
    bag::pushChanges(call, changes);
    call.push(s2c::SINGLE_BATTLE_ARRAY_REPONSE{operation, formationCardInfoOf(call, card)});
}

// Raises a card by one level for one piece of goods. Like the other handlers, it is registered by
// the initializer of a namespace-scope constant; the bool itself only gives that call a place to
// run.
const bool intensify =
    Handlers::add<c2s::BATTLE_ARRAY_INTENSIFY_REQUEST>([](Call& call, const c2s::BATTLE_ARRAY_INTENSIFY_REQUEST& r) {
        auto card = findCard(call, r.instanceId.value_or(0));
        if (!card) return call.refuse(kFormationCardNoCard);
        const auto* star = starRow(call, card->item, card->star);
        const auto* row = cardRow(call, card->item);
        // The current star caps the level, so a card at the cap must gain a star first. A card
        // without a star row or card row gets the same refusal.
        if (!star || !row || card->level >= star->intensify_level) return call.refuse(kFormationCardTopLevel);
        const data::BattleArrayLevelDataColumns* next = nullptr;
        for (const auto& l : formationCardRows<data::BattleArrayLevelDataColumns>(call))
            if (l.level == card->level + 1 && l.quality == row->quality) next = &l;
        const int item = r.itemId.value_or(0);
        // The goods listed for the next level are alternatives: the client names one of them and a
        // single piece is taken. When the table has no next level the list stays empty, and any
        // item is refused.
        const std::vector<int> feeds = next ? formationCardNumbers(next->consumes) : std::vector<int>{};
        if (std::find(feeds.begin(), feeds.end(), item) == feeds.end()) return call.refuse(errors::kBadRequest);
        bag::ensureBag(call);
        bag::Changes changes;
        Database::Transaction tx(call.server.db());
        if (!bag::takeGoods(call, item, 1, changes)) return call.refuse(errors::kNotEnough);
        ++card->level;
        formationCardAnswer(call, tx, *card, kIntensify, changes);
    });

// Raises a card by one star, paying the cost held in the row of the star being reached.
const bool starUp =
    Handlers::add<c2s::BATTLE_ARRAY_STAR_UP_REQUEST>([](Call& call, const c2s::BATTLE_ARRAY_STAR_UP_REQUEST& r) {
        auto card = findCard(call, r.instanceId.value_or(0));
        if (!card) return call.refuse(kFormationCardNoCard);
        // At star 5, or when the table has no row for the next star, next stays null and the
        // request is refused before anything is taken.
        const auto* next = card->star < kMaxStar ? starRow(call, card->item, card->star + 1) : nullptr;
        if (!next) return call.refuse(kTopStar);
        bag::ensureBag(call);
        bag::Changes changes;
        Database::Transaction tx(call.server.db());
        if (!takeCosts(call, next->consume, changes)) return call.refuse(errors::kNotEnough);
        ++card->star;
        // A star that opens another bonus slot binds it to the next free cell of the default order.
        for (const int cell : kDefaultCells) {
            // Cells already bound stay where the player put them. With cells {7, 1} and a row that
            // opens three slots, 4 is free and is added, giving {7, 1, 4}. Three default cells
            // always suffice, because the target never exceeds three.
            if (int(card->positions.size()) >= std::min(next->num, kFormationCardSlots)) break;
            if (std::find(card->positions.begin(), card->positions.end(), cell) == card->positions.end())
                card->positions.push_back(cell);
        }
        formationCardAnswer(call, tx, *card, kStarUp, changes);
    });

// Moves the bonus slots to other cells. Nothing is taken from the bag, but each accepted change
// adds one to freeNum.
const bool positions =
    Handlers::add<c2s::CHANGE_POSITION_REQUEST>([](Call& call, const c2s::CHANGE_POSITION_REQUEST& r) {
        auto card = findCard(call, r.instanceId.value_or(0));
        if (!card) return call.refuse(kFormationCardNoCard);
        const auto cells = r.positions.value_or(std::vector<int>{});
        std::set<int> seen;
        // The request must place exactly the slots that are open. A different count would open or
        // close slots, since the size of positions is what the other handlers take as the slot
        // count.
        if (cells.size() != card->positions.size()) return call.refuse(kBadCells);
        // Each cell must be on the board, 0 to 8, and used once: inserting a repeated cell into
        // seen fails, so {4, 4, 7} is refused.
        for (const int cell : cells)
            if (cell < 0 || cell >= kFormationCardCells || !seen.insert(cell).second) return call.refuse(kBadCells);
        Database::Transaction tx(call.server.db());
        card->positions = cells;
        ++card->freeNum;
        formationCardAnswer(call, tx, *card, kPositions, {});
    });

// Makes a new card from its pieces. The client names the piece, and the card row with that
// fragment_id decides both the card and the cost.
const bool compose = Handlers::add<c2s::COMPOSE_REQUEST>([](Call& call, const c2s::COMPOSE_REQUEST& r) {
    const int piece = r.itemId.value_or(0);
    const data::BattleArrayDataColumns* target = nullptr;
    for (const auto& row : formationCardRows<data::BattleArrayDataColumns>(call))
        if (row.fragment_id == piece) target = &row;
    // Zero is what a missing item id becomes, and it could match a row whose fragment_id is 0, so
    // it is refused separately.
    if (!target || piece == 0) return call.refuse(errors::kBadRequest);
    bag::ensureBag(call);
    bag::Changes changes;
    Database::Transaction tx(call.server.db());
    if (!takeCosts(call, target->compose, changes)) return call.refuse(errors::kNotEnough);
    Card card;
    // For account 7 the first card gets 7 * 1000 + 1 = 7001 and the next 7002. MAX looks only at
    // cards still owned, so selling the highest one frees its number for the next card. The sale
    // handler refuses worn cards, which keeps a dressing from passing to a later card with the
    // same number.
    card.gmid = call.server.db()
                    .scalar("SELECT COALESCE(MAX(gmid), ?) + 1 FROM cards WHERE account = ?",
                            {call.session.account * 1000, call.session.account})
                    .value_or(call.session.account * 1000 + 1);
    card.item = target->id;
    const auto* star = starRow(call, card.item, 0);
    // The row of star 0 tells how many slots a new card opens; without such a row it opens one.
    // The three lists below start at zero with the same length.
    card.positions = defaultPositions(star ? star->num : 1);
    card.deduce.assign(card.positions.size(), 0);
    card.research.assign(card.positions.size(), 0);
    card.ratio.assign(card.positions.size(), 0);
    formationCardAnswer(call, tx, card, kFormationCardAdd, changes);
});

// Feeds deduce goods to one bonus slot: three pieces add 3 * 100 = 300 experience to it.
const bool deduce = Handlers::add<c2s::BATTLE_ARRAY_DEDUCE>([](Call& call, const c2s::BATTLE_ARRAY_DEDUCE& r) {
    auto card = findCard(call, r.instanceId.value_or(0));
    if (!card) return call.refuse(kFormationCardNoCard);
    const int slot = r.slot.value_or(0), goods = r.itemId.value_or(0), count = r.count.value_or(0);
    const auto& consumes = formationCardRows<data::DeduceConsumesDataColumns>(call);
    const bool feeds =
        std::any_of(consumes.begin(), consumes.end(), [&](const auto& c) { return c.goods_id == goods; });
    // Slots are counted from 1 and must be open on this card. A count below 1 has to be refused
    // here, because a negative one would lower the experience.
    if (slot < 1 || std::size_t(slot) > card->positions.size() || !feeds || count < 1)
        return call.refuse(errors::kBadRequest);
    bag::ensureBag(call);
    bag::Changes changes;
    Database::Transaction tx(call.server.db());
    if (!bag::takeGoods(call, goods, count, changes)) return call.refuse(errors::kNotEnough);
    // A star-up lengthens positions only, so a newly opened slot may have no entry yet; without
    // this the write below could run past the end of the list.
    if (card->deduce.size() < card->positions.size()) card->deduce.resize(card->positions.size(), 0);
    card->deduce[std::size_t(slot - 1)] += kDeduceExpPerGoods * count;
    formationCardAnswer(call, tx, *card, kDeduce, changes);
});

// Advances the research of one bonus slot by a step, at a cost that depends on the card's quality
// and on the slot.
const bool research = Handlers::add<c2s::BATTLE_ARRAY_RESEARCH>([](Call& call, const c2s::BATTLE_ARRAY_RESEARCH& r) {
    auto card = findCard(call, r.instanceId.value_or(0));
    if (!card) return call.refuse(kFormationCardNoCard);
    const int slot = r.slot.value_or(0);
    const auto* row = cardRow(call, card->item);
    if (!row || slot < 1 || std::size_t(slot) > card->positions.size()) return call.refuse(errors::kBadRequest);
    std::string cost;
    for (const auto& step : formationCardRows<data::BattleArrayResearchDataColumns>(call))
        if (step.quality == row->quality && step.field == slot) cost = step.consumes;
    // This covers both a missing row and a row without a cost. takeCosts accepts an empty text, so
    // without this check such a step would be free.
    if (cost.empty()) return call.refuse(errors::kBadRequest);
    bag::ensureBag(call);
    bag::Changes changes;
    Database::Transaction tx(call.server.db());
    if (!takeCosts(call, cost, changes)) return call.refuse(errors::kNotEnough);
    // Both lists may be shorter than positions after a star-up and must be grown before the slot
    // is indexed.
    for (auto* list : {&card->research, &card->ratio})
        if (list->size() < card->positions.size()) list->resize(card->positions.size(), 0);
    card->research[std::size_t(slot - 1)] += kResearchStep;
    // The ratio is recomputed from the total progress instead of being added to. If the table says
    // "5", progress going from 20 to 40 sets it to 5 * 100 * 2 = 1000.
    card->ratio[std::size_t(slot - 1)] =
        formationCardRatioOf(call, row->quality, slot, card->research[std::size_t(slot - 1)] / kResearchStep);
    formationCardAnswer(call, tx, *card, kResearch, changes);
});

// Puts a card on a line-up type, replacing whatever the type wore.
const bool dress = Handlers::add<c2s::EQUIP_BATTLE_ARRAY_REQUEST>([](Call& call,
                                                                     const c2s::EQUIP_BATTLE_ARRAY_REQUEST& r) {
    const int type = r.type.value_or(0);
    const auto id = r.instanceId.value_or(0);
    if (type < 1 || type >= kFormationCardMaxType) return call.refuse(errors::kBadRequest);
    if (!findCard(call, id)) return call.refuse(kFormationCardNoCard);
    auto worn = dressings(call);
    // Read before the write below, since afterwards the type always has a card and the answer
    // could no longer tell a first dressing from a replacement.
    const bool replacing = worn.contains(type) && worn[type] != 0;
    auto& db = call.server.db();
    Database::Transaction tx(db);
    // The two travel teams never wear one card together.
    const int partner = type == kDoubleTeam1 ? kDoubleTeam2 : type == kDoubleTeam2 ? kDoubleTeam1 : 0;
    // Dressing type 10 with the card that type 11 wears takes it off type 11, and the other way
    // round. For the remaining types partner is 0 and the card may stay on other line-ups as well.
    if (partner != 0 && worn[partner] == id)
        db.exec("DELETE FROM card_dress WHERE account = ? AND type = ?", {call.session.account, std::int64_t(partner)});
    db.exec("INSERT INTO card_dress VALUES (?, ?, ?) ON CONFLICT (account, type) DO UPDATE SET gmid = excluded.gmid",
            {call.session.account, std::int64_t(type), id});
    tx.commit();
    call.push(s2c::SINGLE_BATTLE_ARRAY_DATA_REPONSE{replacing ? kReplace : kDress, s2c::BattleArrayDress{type, id}});
});

// Takes the card off a line-up type. A type with no dressing is refused, which also covers types
// out of range, so no separate range check is needed.
const bool undress =
    Handlers::add<c2s::UN_EQUIP_BATTLE_ARRAY_REQUEST>([](Call& call, const c2s::UN_EQUIP_BATTLE_ARRAY_REQUEST& r) {
        const int type = r.type.value_or(0);
        auto worn = dressings(call);
        if (!worn.contains(type) || worn[type] == 0) return call.refuse(kFormationCardNoCard);
        Database::Transaction tx(call.server.db());
        call.server.db().exec("DELETE FROM card_dress WHERE account = ? AND type = ?",
                              {call.session.account, std::int64_t(type)});
        tx.commit();
        // The answer names the card that came off, as the real server does; the client keeps no card for the type.
        call.push(s2c::SINGLE_BATTLE_ARRAY_DATA_REPONSE{kUndress, s2c::BattleArrayDress{type, worn[type]}});
    });

/// A constant of the built content, or its default when it gives no value.
double constantOr(Call& call, const std::string& key, double fallback) {
    for (const auto& row : formationCardRows<data::ConstantDataColumns>(call))
        if (row.id == key && !row.value.empty()) return std::atof(row.value.c_str());
    return fallback;
}

/// What selling a card gives back, as the bag previews it: the refund goods for the experience of its levels, then
/// a share of its star and composing materials.
std::vector<s2c::DropItem> saleRefund(Call& call, const Card& card) {
    constexpr int kGoods = 1;
    constexpr double kScaleBase = 10000;
    std::vector<s2c::DropItem> refund;
    const auto* config = cardRow(call, card.item);
    // A card whose item has no row in the card table refunds nothing.
    if (!config) return refund;
    double total = 0;
    // Adds up the experience of every level row of this quality up to the card's own level.
    for (const auto& l : formationCardRows<data::BattleArrayLevelDataColumns>(call))
        if (l.quality == config->quality && l.level <= card.level) total += l.exp;
    const int goods = static_cast<int>(constantOr(call, "BattleArrayPayBackGooderID", 30161));
    const double scale = constantOr(call, "BattleArrayPayBackGooderScale", 6000) / kScaleBase;
    for (const auto& item : formationCardRows<data::ItemDataColumns>(call))
        if (item.id == goods && item.provide_exp > 0)
            if (const auto n = static_cast<std::int64_t>(std::floor(total * scale / item.provide_exp)); n != 0)
                refund.push_back({kGoods, goods, n});
    const double share = constantOr(call, "BattleArrayPayBackBreakScale", 6000) / kScaleBase;
    // Materials are summed per item over all stars reached and the composing cost before the share
    // is applied, so rounding down happens once per item. For 26 pieces and a share of 0.6, 15.6
    // becomes 15.
    std::map<int, std::int64_t> spent;
    for (const auto& row : formationCardRows<data::BattleArrayStarDataColumns>(call))
        if (row.item == card.item && row.star <= card.star)
            for (const auto& cost : data::parseDropRecords(row.consume))
                if (cost.itemId) spent[*cost.itemId] += cost.number.value_or(0);
    // Split at '_', a composing cost has its item second and its count third: "1_30_50" adds 50
    // pieces of item 30.
    const auto parts = formationCardNumbers(config->compose, '_');
    if (parts.size() >= 3) spent[parts[1]] += parts[2];
    for (const auto& [id, count] : spent)
        refund.push_back({kGoods, id, static_cast<std::int64_t>(std::floor(static_cast<double>(count) * share))});
    return refund;
}

// Sells a card for the goods saleRefund works out. Removing the card and giving the refund share
// one transaction, so neither is committed without the other.
const bool sale =
    Handlers::add<c2s::SALE_BATTLE_ARRAY_REQUEST>([](Call& call, const c2s::SALE_BATTLE_ARRAY_REQUEST& r) {
        const auto id = r.instanceId.value_or(0);
        const auto card = findCard(call, id);
        if (!card) return call.refuse(kFormationCardNoCard);
        // A worn card must be taken off first; otherwise card_dress would keep pointing at a card
        // that no longer exists.
        for (const auto& [type, gmid] : dressings(call))
            if (gmid == id) return call.refuse(kCardWorn);
        const auto refund = saleRefund(call, *card);
        bag::ensureBag(call);
        bag::Changes changes;
        Database::Transaction tx(call.server.db());
        call.server.db().exec("DELETE FROM cards WHERE account = ? AND gmid = ?", {call.session.account, id});
        giveDrops(call, tx, refund, changes);
        tx.commit();
        bag::pushChanges(call, changes);
        call.push(s2c::REWARD_INFO{refund});
        call.push(s2c::SALE_BATTLE_ARRAY_REPONSE{id});
    });

// Turns a card into another of the same quality for sycee. Only the item changes: gmid, level,
// star, slots and research stay, and so does any dressing, which refers to the gmid.
const bool formationCardExchange =
    Handlers::add<c2s::BATTLE_ARRAY_EXCHANGE_REQUEST>([](Call& call, const c2s::BATTLE_ARRAY_EXCHANGE_REQUEST& r) {
        auto card = findCard(call, r.instanceId.value_or(0));
        if (!card) return call.refuse(kFormationCardNoCard);
        const auto* from = cardRow(call, card->item);
        const auto* to = cardRow(call, r.targetId.value_or(0));
        // Research ratios are looked up by quality and slot, so equal quality keeps the stored
        // ratios valid for the new item.
        if (!from || !to || to->id == from->id || to->quality != from->quality) return call.refuse(errors::kBadRequest);
        const int price = from->quality * kExchangePricePerQuality;
        // The price is worked out here and the client's figure is only compared with it, so a
        // client showing another price is refused instead of being charged a sum it did not show.
        if (r.price.value_or(0) != price) return call.refuse(errors::kBadRequest);
        Database::Transaction tx(call.server.db());
        // When the payment fails the handler ends before the card is touched.
        if (!call.pay(tx, players::kSycee, price)) return;
        card->item = to->id;
        formationCardSave(call, *card);
        tx.commit();
        players::pushResources(call, {players::kSycee});
        call.push(s2c::SINGLE_BATTLE_ARRAY_REPONSE{kFormationCardExchange, formationCardInfoOf(call, *card)});
        call.push(s2c::BATTLE_ARRAY_EXCHANGE_REPONSE{0, std::vector<s2c::ExchangeReward>{}});
    });

// After the heroes: the cards, then what each line-up wears.
const bool formationCardAtLogin = LoginPushes::add(
    [](Call& call) {
        if (!players::find(call.server.db(), call.session.account)) return;  // no character yet
        s2c::BATTLE_ARRAY_REPONSE cards;
        // Creates the list even when the account owns no cards, so the client receives an empty
        // list and not an absent field. The dressings below do the same.
        cards.info.emplace();
        for (const Card& card : allCards(call)) cards.info->push_back(formationCardInfoOf(call, card));
        call.push(cards);
        s2c::BATTLE_ARRAY_DATA_REPONSE worn;
        worn.data.emplace();
        for (const auto& [type, gmid] : dressings(call)) worn.data->push_back({type, gmid});
        call.push(worn);
    },
    true);

}  // namespace

// Gives other code the card a line-up type wears, in the form the client receives. It is empty
// when the type wears nothing or when the dressed gmid is not among the account's cards. Each call
// queries both tables, so the result reflects the current state.
std::optional<s2c::BattleArrayInfo> formation_card::wornCard(Call& call, int type) {
    const auto dressed = dressings(call);
    const auto worn = dressed.find(type);
    if (worn == dressed.end()) return std::nullopt;
    const auto card = findCard(call, worn->second);
    if (!card) return std::nullopt;
    return formationCardInfoOf(call, *card);
}

}  // namespace nf::server

// Stone gambling and the incense sacrifice on the stand-in. Each keeps a bag of its own (40 and 60 places) and a mask
// of open levels: level 1 is always open, a bet at a level may open the next one, and a bet above level 1 closes its
// own; the pick opens level 4. A bet pays the level's token when it is held, else its price (coins, ingots or
// spirit); levels 4 and 5 of gambling count the day's VIP uses. Every bet tells the new place, then the state, then
// its success. A batch bets until its count, a full bag or an empty purse, and tells the whole bag, one reward list
// and its count. Picking up moves the bag into the inventory: goods into the bag, destiny stones among the stones and
// incense ash into spirit. The sacrifice's merge devours every stone of quality 2 or 3 into the first stone, and its
// daily spirit is claimed once a server day. What the draws give is seeded by the account and its count of bets.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Server.h"
#include "bag/Bag.h"
#include "common/BuyBack.h"
#include "common/ContentRows.h"
#include "common/ServerDay.h"
#include "encounters/EncounterConstants.h"
#include "growth/HeroGrowth.h"
#include "login/Players.h"
#include "messages/encounters.h"
#include "messages/login.h"
#include "tables/DesTinyExpDataColumns.h"
#include "tables/GambleTypeDataColumns.h"
#include "tables/GambleZxDataColumns.h"
#include "tables/ItemDataColumns.h"
#include "tables/JiSiTypeDataColumns.h"
#include "tables/JiSiZxDataColumns.h"

namespace nf::server {
namespace {

constexpr int kLevelClosed = 13160, kBagFull = 13161, kNoUsesLeft = 13162, kSpiritClaimed = 13163;
constexpr int kPickNotNeeded = 13164, kBettingVipTooLow = 13165;
constexpr int kBettingGoods = 1, kSpiritKind = 39;
/// Spirit is a recoverable counter of its own.
constexpr int kSpiritCounter = 26;
constexpr int kRubbishType = 17, kAshType = 26;
constexpr int kLevels = 5, kPickLevel = 4;
constexpr int kSacrificeSwitch = 78;
/// The VIP privileges of gambling: one-key play, and the day's uses of levels 4 and 5.
constexpr int kOneKeyBenefit = 8100, kFirstUsesBenefit = 8101;
/// The spirit of the day's claim, and the chance in a hundred that a bet opens the next level.
constexpr int kDailySpirit = 100, kOpenNextChance = 45;

enum class BettingGame { Gamble = 1, Sacrifice = 2 };

struct Cost {
    int type = 0, id = 0;
    std::int64_t value = 0;
};

Cost costOf(const std::string& text) {
    Cost c;
    const auto first = text.find('_'), second = text.find('_', first == std::string::npos ? first : first + 1);
    if (first == std::string::npos || second == std::string::npos) return c;
    c.type = std::atoi(text.substr(0, first).c_str());
    c.id = std::atoi(text.substr(first + 1, second - first - 1).c_str());
    c.value = std::atoll(text.substr(second + 1).c_str());
    return c;
}

/// A level's (or the pick's) price and its token; a token "0" or empty is none.
struct LevelRow {
    std::string title;
    Cost consume;
    std::optional<Cost> token;
};

template <class Columns>
std::map<int, LevelRow> bettingRowsOf(Server& server) {
    std::map<int, LevelRow> rows;
    for (const auto& [id, row] : readTable<Columns>(server.config().content)) {
        LevelRow r{row.title, costOf(row.consume), std::nullopt};
        const Cost token = costOf(row.token);
        if (token.type == kBettingGoods && token.value > 0) r.token = token;
        rows[id] = r;
    }
    return rows;
}

/// What a level's bets draw from, with weights: goods (or stones) and their number.
struct BettingPrize {
    int item = 0, weight = 1;
};
const std::vector<BettingPrize>& prizesOf(BettingGame game, int level) {
    // Gambling: broken jade and plain stones to sell, gems that grow with the level.
    static const std::vector<BettingPrize> gamble[kLevels] = {
        {{30195, 6}, {1211, 1}, {1221, 1}, {1231, 1}, {1241, 1}},
        {{30196, 5}, {1211, 2}, {1221, 2}, {1231, 2}, {1241, 2}},
        {{30196, 3}, {1212, 2}, {1222, 2}, {1232, 2}, {1242, 2}},
        {{1212, 2}, {1222, 2}, {1213, 1}, {1223, 1}},
        {{1213, 2}, {1233, 2}, {1214, 1}, {1244, 1}},
    };
    // The sacrifice: incense ash, worth spirit, and destiny stones of rising quality.
    static const std::vector<BettingPrize> sacrifice[kLevels] = {
        {{30197, 5}, {8803, 2}, {8813, 2}, {8823, 1}},
        {{30197, 3}, {8803, 2}, {8813, 2}, {8801, 1}, {8811, 1}},
        {{30197, 2}, {8801, 2}, {8811, 2}, {8821, 2}},
        {{8801, 2}, {8821, 2}, {8802, 1}, {8812, 1}},
        {{8802, 2}, {8812, 2}, {8822, 2}},
    };
    // The index has a statement of its own. Written inside the subscript of the choice between the two arrays, it
    // was given to each array apart, and the temporary 1 that std::clamp refers to was set on the gambling road
    // only: the sacrifice compared its level with a stale value and drew, mostly, from the list of level 5.
    const int index = std::clamp(level, 1, kLevels) - 1;
    return game == BettingGame::Gamble ? gamble[index] : sacrifice[index];
}

struct Place {
    int resType = kBettingGoods, resId = 0, resNum = 1, level = 0, exp = 0;
};

struct BettingState {
    int mask = 1, today = 0, total = 0;
    std::int64_t day = 0, updated = 0;
    std::optional<std::int64_t> lastSpirit;
};

void ensureBettingTables(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS betting_bags (account INTEGER NOT NULL, game INTEGER NOT NULL, pos INTEGER NOT "
        "NULL, res_type INTEGER NOT NULL, res_id INTEGER NOT NULL, res_num INTEGER NOT NULL, level INTEGER NOT NULL, "
        "exp INTEGER NOT NULL, PRIMARY KEY (account, game, pos))");
    db.exec(
        "CREATE TABLE IF NOT EXISTS betting_states (account INTEGER NOT NULL, game INTEGER NOT NULL, mask INTEGER NOT "
        "NULL, today INTEGER NOT NULL, total INTEGER NOT NULL, day INTEGER NOT NULL, updated INTEGER NOT NULL, "
        "last_spirit INTEGER, PRIMARY KEY (account, game))");
    db.exec(
        "CREATE TABLE IF NOT EXISTS betting_vip_uses (account INTEGER NOT NULL, code INTEGER NOT NULL, day INTEGER "
        "NOT NULL, uses INTEGER NOT NULL, PRIMARY KEY (account, code))");
}

std::vector<Place> bettingBagOf(Call& call, BettingGame game) {
    ensureBettingTables(call.server.db());
    std::vector<Place> bag;
    for (const auto& r : call.server.db().query(
             "SELECT res_type, res_id, res_num, level, exp FROM betting_bags WHERE account = ? AND game = ? ORDER BY "
             "pos",
             {call.session.account, std::int64_t(game)}))
        bag.push_back({int(asInt(r[0])), int(asInt(r[1])), int(asInt(r[2])), int(asInt(r[3])), int(asInt(r[4]))});
    return bag;
}

void saveBag(Call& call, BettingGame game, const std::vector<Place>& bag) {
    auto& db = call.server.db();
    db.exec("DELETE FROM betting_bags WHERE account = ? AND game = ?", {call.session.account, std::int64_t(game)});
    for (std::size_t i = 0; i < bag.size(); ++i) {
        const Place& p = bag[i];
        db.exec("INSERT INTO betting_bags VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {call.session.account, std::int64_t(game), std::int64_t(i + 1), std::int64_t(p.resType),
                 std::int64_t(p.resId), std::int64_t(p.resNum), std::int64_t(p.level), std::int64_t(p.exp)});
    }
}

BettingState bettingStateOf(Call& call, BettingGame game) {
    ensureBettingTables(call.server.db());
    BettingState s;
    const auto rows = call.server.db().query(
        "SELECT mask, today, total, day, updated, last_spirit FROM betting_states WHERE account = ? AND game = ?",
        {call.session.account, std::int64_t(game)});
    if (!rows.empty()) {
        const auto& r = rows[0];
        s = {int(asInt(r[0])), int(asInt(r[1])), int(asInt(r[2])), asInt(r[3]), asInt(r[4]), std::nullopt};
        if (!std::holds_alternative<std::nullptr_t>(r[5])) s.lastSpirit = asInt(r[5]);
    }
    if (s.day != serverDay(call.server.now())) s.today = 0;
    s.mask |= 1;  // level 1 is always open
    return s;
}

void bettingSaveState(Call& call, BettingGame game, BettingState s) {
    s.day = serverDay(call.server.now());
    s.updated = std::int64_t(call.server.now() * 1000);
    call.server.db().exec(
        "INSERT OR REPLACE INTO betting_states VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {call.session.account, std::int64_t(game), std::int64_t(s.mask), std::int64_t(s.today), std::int64_t(s.total),
         s.day, s.updated, s.lastSpirit ? SqlValue(*s.lastSpirit) : SqlValue(nullptr)});
}

int vipLevel(Call& call) {
    const auto player = players::find(call.server.db(), call.session.account);
    return player ? player->vipLevel : 0;
}

int vipUses(Call& call, int code) {
    ensureBettingTables(call.server.db());
    return int(call.server.db()
                   .scalar("SELECT uses FROM betting_vip_uses WHERE account = ? AND code = ? AND day = ?",
                           {call.session.account, std::int64_t(code), serverDay(call.server.now())})
                   .value_or(0));
}

void addVipUse(Call& call, int code) {
    call.server.db().exec("INSERT OR REPLACE INTO betting_vip_uses VALUES (?, ?, ?, ?)",
                          {call.session.account, std::int64_t(code), serverDay(call.server.now()),
                           std::int64_t(vipUses(call, code) + 1)});
}

s2c::VIP_RULE_INFO_RESPONSE usesMessage(Call& call) {
    s2c::VIP_RULE_INFO_RESPONSE m;
    m.type = std::vector<int>{kFirstUsesBenefit, kFirstUsesBenefit + 1};
    m.useCount = std::vector<int>{vipUses(call, kFirstUsesBenefit), vipUses(call, kFirstUsesBenefit + 1)};
    return m;
}

/// The price as it would be paid now: the token when enough is held, else the level's own price.
Cost payment(Call& call, const LevelRow& row) {
    if (row.token && bag::goodsCount(call, row.token->id) >= row.token->value) return *row.token;
    return row.consume;
}

std::int64_t heldOf(Call& call, const Cost& cost) {
    if (cost.type == kBettingGoods) return bag::goodsCount(call, cost.id);
    if (cost.type == kSpiritKind) return players::counter(call.server, call.session.account, kSpiritCounter).value;
    return call.balance(cost.type);
}

/// Pays inside the caller's transaction; false (nothing taken) when too little is held.
bool bettingPay(Call& call, Database::Transaction& tx, const Cost& cost, bag::Changes& changes) {
    if (cost.value <= 0) return true;
    if (heldOf(call, cost) < cost.value) return false;
    if (cost.type == kBettingGoods) return bag::takeGoods(call, cost.id, cost.value, changes);
    if (cost.type == kSpiritKind)
        return players::spendCounter(call.server, call.session.account, kSpiritCounter, int(cost.value));
    return call.pay(tx, cost.type, cost.value);
}

const data::ItemDataColumns* itemRow(Call& call, int item) {
    const auto& items = call.server.rows().table<data::ItemDataColumns>();
    const auto it = items.find(item);
    return it == items.end() ? nullptr : &it->second;
}

std::uint32_t seedOf(Call& call, BettingGame game, const BettingState& s) {
    return std::uint32_t(call.session.account * 7919 + std::int64_t(game) * 104729 + s.total * 31 + 17);
}

/// One bet at a level: what it draws goes to the end of the bag, and the mask moves.
Place bettingDrawAt(Call& call, BettingGame game, BettingState& s, int level) {
    std::mt19937 draw(seedOf(call, game, s));
    const auto& prizes = prizesOf(game, level);
    std::vector<int> weights;
    for (const BettingPrize& p : prizes) weights.push_back(p.weight);
    const BettingPrize& prize = prizes[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(draw)];
    const bool opens = level < kLevels && std::uniform_int_distribution<int>(1, 100)(draw) <= kOpenNextChance;
    if (opens) s.mask |= 1 << level;
    if (level > 1) s.mask &= ~(1 << (level - 1));
    ++s.today;
    ++s.total;
    return {kBettingGoods, prize.item, 1, 0, 0};
}

template <class M>
M placeMessage(int index, const Place& p) {
    M m;
    m.index = index;
    m.resType = p.resType;
    m.resId = p.resId;
    m.resNum = p.resNum;
    if constexpr (requires { m.level; }) {
        m.level = p.level;
        m.exp = p.exp;
    }
    return m;
}

template <class M>
M bagMessage(const std::vector<Place>& bag) {
    M m;
    m.item = std::vector<s2c::GambleBagRecord>{};
    for (std::size_t i = 0; i < bag.size(); ++i) {
        const Place& p = bag[i];
        m.item->push_back({int(i + 1), p.resType, p.resId, p.resNum, p.level, p.exp});
    }
    return m;
}

template <class M>
M stateMessage(const BettingState& s) {
    return M{s.mask, s.today, s.total, s.updated};
}

/// The messages and rules that tell the two games apart.
struct GambleSide {
    static constexpr BettingGame game = BettingGame::Gamble;
    static constexpr int bagMax = 40;
    using Item = s2c::GAMBLING_ITEM_DETAILS;
    using Bag = s2c::GAMBLING_ITEM_CACHE_LIST;
    using StateMsg = s2c::GAMBLING_STATE_DETAILS;
    static std::map<int, LevelRow> levels(Server& s) { return bettingRowsOf<data::GambleTypeDataColumns>(s); }
    static std::map<int, LevelRow> pick(Server& s) { return bettingRowsOf<data::GambleZxDataColumns>(s); }
};
struct SacrificeSide {
    static constexpr BettingGame game = BettingGame::Sacrifice;
    static constexpr int bagMax = 60;
    using Item = s2c::SACRIFICE_ITEM_DETAILS;
    using Bag = s2c::SACRIFICE_ITEM_CACHE_LIST;
    using StateMsg = s2c::SACRIFICE_STATE_DETAILS;
    static std::map<int, LevelRow> levels(Server& s) { return bettingRowsOf<data::JiSiTypeDataColumns>(s); }
    static std::map<int, LevelRow> pick(Server& s) { return bettingRowsOf<data::JiSiZxDataColumns>(s); }
};

void pushPaid(Call& call, const bag::Changes& changes, const Cost& cost) {
    bag::pushChanges(call, changes);
    if (cost.type == kSpiritKind) players::pushCounter(call.server, call.session, kSpiritCounter);
    if (cost.type != kBettingGoods && cost.type != kSpiritKind) players::pushResources(call, {cost.type});
}

int levelOfBit(int bit) {
    for (int level = 1; level <= kLevels; ++level)
        if (bit == 1 << (level - 1)) return level;
    return 0;
}

/// A single bet; answers with the new place, the state and the success, or refuses.
template <class Side, class Success>
void bettingBet(Call& call, int bit) {
    const int level = levelOfBit(bit);
    BettingState s = bettingStateOf(call, Side::game);
    auto bag = bettingBagOf(call, Side::game);
    if (level == 0 || (s.mask & bit) == 0) return call.refuse(kLevelClosed);
    if (int(bag.size()) >= Side::bagMax) return call.refuse(kBagFull);
    const auto rows = Side::levels(call.server);
    const auto row = rows.find(bit);
    const Cost cost = row == rows.end() ? Cost{} : payment(call, row->second);
    const int code = kFirstUsesBenefit + level - kPickLevel;
    const bool counted = Side::game == BettingGame::Gamble && level >= kPickLevel;
    if (counted && vipUses(call, code) >= vipBenefit(call.server, code, vipLevel(call)))
        return call.refuse(kNoUsesLeft);
    bag::Changes changes;
    Place won;
    {
        auto& db = call.server.db();
        Database::Transaction tx(db);
        if (!bettingPay(call, tx, cost, changes)) return call.refuse(errors::shortOf(cost.type));
        if (counted) addVipUse(call, code);
        won = bettingDrawAt(call, Side::game, s, level);
        bag.push_back(won);
        saveBag(call, Side::game, bag);
        bettingSaveState(call, Side::game, s);
        tx.commit();
    }
    s = bettingStateOf(call, Side::game);
    pushPaid(call, changes, cost);
    if (counted) call.push(usesMessage(call));
    call.push(placeMessage<typename Side::Item>(int(bag.size()), won));
    call.push(stateMessage<typename Side::StateMsg>(s));
    call.push(Success{});
}

/// A batch of bets at the highest open level of 1 to 3 that can be paid, until the count, a full bag or an empty
/// purse; the number of bets made.
template <class Side>
int batch(Call& call, int count, std::vector<s2c::DropItem>& won, bag::Changes& changes, std::vector<int>& kinds) {
    BettingState s = bettingStateOf(call, Side::game);
    auto bag = bettingBagOf(call, Side::game);
    const auto rows = Side::levels(call.server);
    int made = 0;
    auto& db = call.server.db();
    Database::Transaction tx(db);
    while (made < count && int(bag.size()) < Side::bagMax) {
        int level = 0;
        Cost cost;
        for (int l = kPickLevel - 1; l >= 1 && level == 0; --l) {
            const int bit = 1 << (l - 1);
            if ((s.mask & bit) == 0) continue;
            const auto row = rows.find(bit);
            cost = row == rows.end() ? Cost{} : payment(call, row->second);
            if (heldOf(call, cost) >= cost.value) level = l;
        }
        if (level == 0 || !bettingPay(call, tx, cost, changes)) break;
        kinds.push_back(cost.type);
        const Place p = bettingDrawAt(call, Side::game, s, level);
        bag.push_back(p);
        won.push_back({p.resType, p.resId, p.resNum});
        ++made;
    }
    saveBag(call, Side::game, bag);
    bettingSaveState(call, Side::game, s);
    tx.commit();
    return made;
}

template <class Side, class Done>
void runBatch(Call& call, int count) {
    std::vector<s2c::DropItem> won;
    bag::Changes changes;
    std::vector<int> kinds;
    const int made = batch<Side>(call, std::max(0, count), won, changes, kinds);
    std::sort(kinds.begin(), kinds.end());
    kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
    bag::pushChanges(call, changes);
    for (const int kind : kinds) pushPaid(call, {}, Cost{kind, 0, 0});
    if (made > 0) {
        call.push(bagMessage<typename Side::Bag>(bettingBagOf(call, Side::game)));
        call.push(stateMessage<typename Side::StateMsg>(bettingStateOf(call, Side::game)));
        // What the batch drew, by goods, in a list of its own.
        std::vector<s2c::DropItem> list;
        for (const auto& item : won) {
            auto same =
                std::find_if(list.begin(), list.end(), [&](const s2c::DropItem& d) { return d.itemId == item.itemId; });
            if (same == list.end())
                list.push_back(item);
            else
                *same->number += *item.number;
        }
        if (Side::game == BettingGame::Gamble) call.push(s2c::REWARD_INFO{list});
    }
    call.push(Done{made});
}

/// The pick: pays and opens level 4.
template <class Side, class Success>
void bettingPick(Call& call) {
    BettingState s = bettingStateOf(call, Side::game);
    const int bit = 1 << (kPickLevel - 1);
    if (s.mask & bit) return call.refuse(kPickNotNeeded);
    const auto rows = Side::pick(call.server);
    const Cost cost = rows.empty() ? Cost{} : payment(call, rows.begin()->second);
    bag::Changes changes;
    {
        auto& db = call.server.db();
        Database::Transaction tx(db);
        if (!bettingPay(call, tx, cost, changes)) return call.refuse(errors::shortOf(cost.type));
        s.mask |= bit;
        bettingSaveState(call, Side::game, s);
        tx.commit();
    }
    pushPaid(call, changes, cost);
    call.push(stateMessage<typename Side::StateMsg>(bettingStateOf(call, Side::game)));
    call.push(Success{});
}

/// Which places a pick-up takes: 0 every one, else the one at that position.
std::vector<std::size_t> takenPlaces(std::size_t size, int position) {
    std::vector<std::size_t> taken;
    for (std::size_t i = 0; i < size; ++i)
        if (position == 0 || int(i + 1) == position) taken.push_back(i);
    return taken;
}

const bool gambleBet = Handlers::add<c2s::REQUEST_BET_BY_TYPE>([](Call& call, const c2s::REQUEST_BET_BY_TYPE& r) {
    bettingBet<GambleSide, s2c::BET_BY_TYPE_SUCCESS_NOTIFY>(call, r.type.value_or(0));
});

const bool gambleBatch =
    Handlers::add<c2s::REQUEST_BATCH_BET_AUTO>([](Call& call, const c2s::REQUEST_BATCH_BET_AUTO& r) {
        if (vipLevel(call) < [&] {
                for (int vip = 0; vip <= 20; ++vip)
                    if (vipBenefit(call.server, kOneKeyBenefit, vip) > 0) return vip;
                return 0;
            }())
            return call.refuse(kBettingVipTooLow);
        runBatch<GambleSide, s2c::BATCH_BET_AUTO_SUCCESS_NOTIFY>(call, r.count.value_or(0));
    });

const bool gamblePick = Handlers::add<c2s::REQUEST_PICK>(
    [](Call& call, const c2s::REQUEST_PICK&) { bettingPick<GambleSide, s2c::PICK_SUCCESS_NOTIFY>(call); });

const bool gamblePickup = Handlers::add<c2s::REQUEST_PICKUP>([](Call& call, const c2s::REQUEST_PICKUP& r) {
    const int position = r.index.value_or(0);
    auto bag = bettingBagOf(call, BettingGame::Gamble);
    bag::Changes changes;
    std::vector<int> kinds;
    {
        auto& db = call.server.db();
        Database::Transaction tx(db);
        const auto taken = takenPlaces(bag.size(), position);
        for (const std::size_t i : taken) {
            const Place& p = bag[i];
            if (p.resType == kBettingGoods)
                bag::addGoods(call, p.resId, p.resNum, changes);
            else {
                call.grant(tx, p.resType, p.resNum);
                kinds.push_back(p.resType);
            }
        }
        for (auto it = taken.rbegin(); it != taken.rend(); ++it) bag.erase(bag.begin() + std::ptrdiff_t(*it));
        saveBag(call, BettingGame::Gamble, bag);
        tx.commit();
    }
    bag::pushChanges(call, changes);
    for (const int kind : kinds) players::pushResources(call, {kind});
    call.push(s2c::PICKUP_SUCCESS_NOTIFY{position});
});

// Gambling's bag holds no stones: its merge changes nothing.
const bool gambleMerge = Handlers::add<c2s::REQUEST_MERGE_AUTO>(
    [](Call& call, const c2s::REQUEST_MERGE_AUTO&) { call.push(s2c::MERGE_AUTO_SUCCESS_NOTIFY{}); });

const bool sacrificeBet =
    Handlers::add<c2s::REQUEST_SACRIFICE_BY_TYPE>([](Call& call, const c2s::REQUEST_SACRIFICE_BY_TYPE& r) {
        bettingBet<SacrificeSide, s2c::SACRIFICE_BY_TYPE_SUCCESS_NOTIFY>(call, r.type.value_or(0));
    });

const bool sacrificeBatch =
    Handlers::add<c2s::REQUEST_BATCH_SACRIFICE_AUTO>([](Call& call, const c2s::REQUEST_BATCH_SACRIFICE_AUTO& r) {
        if (int(bettingBagOf(call, BettingGame::Sacrifice).size()) >= SacrificeSide::bagMax)
            return call.refuse(kBagFull);
        runBatch<SacrificeSide, s2c::BATCH_SACRIFICE_AUTO_SUCCESS_NOTIFY>(call, r.count.value_or(0));
    });

const bool sacrificePick =
    Handlers::add<c2s::REQUEST_SACRIFICE_PICK>([](Call& call, const c2s::REQUEST_SACRIFICE_PICK&) {
        bettingPick<SacrificeSide, s2c::SACRIFICE_PICK_SUCCESS_NOTIFY>(call);
    });

int bettingQualityOf(Call& call, const Place& p) {
    const auto* row = p.resType == kBettingGoods ? itemRow(call, p.resId) : nullptr;
    return row ? row->quality : 0;
}

bool isStone(Call& call, const Place& p) {
    const auto* row = p.resType == kBettingGoods ? itemRow(call, p.resId) : nullptr;
    return row && row->type != kAshType && row->type != kRubbishType;
}

/// The level of a stone's experience by the destiny experience rows: one below the first threshold above it.
int stoneLevel(Call& call, int exp, int quality) {
    const auto& rows = call.server.rows().rows<data::DesTinyExpDataColumns>();
    int level = 0;
    for (const auto& row : rows) {
        const int need = quality == 2   ? row.quality2
                         : quality == 3 ? row.quality3
                         : quality == 4 ? row.quality4
                         : quality == 5 ? row.quality5
                                        : row.quality6;
        if (need > exp) return std::max(0, row.level - 1);
        level = row.level;
    }
    return level;
}

/// What a devoured stone gives the first stone: its own experience and a base by its quality.
int devouredExp(int quality, int exp) { return exp + (quality == 2 ? 10 : 30); }

const bool sacrificeMerge =
    Handlers::add<c2s::REQUEST_SACRIFICE_MERGE_AUTO>([](Call& call, const c2s::REQUEST_SACRIFICE_MERGE_AUTO&) {
        auto bag = bettingBagOf(call, BettingGame::Sacrifice);
        const auto first = std::find_if(bag.begin(), bag.end(), [&](const Place& p) { return isStone(call, p); });
        bool merged = false;
        if (first != bag.end()) {
            Place target = *first;
            std::vector<Place> rest;
            for (auto it = bag.begin(); it != bag.end(); ++it) {
                if (it == first) continue;
                const int quality = bettingQualityOf(call, *it);
                if (isStone(call, *it) && (quality == 2 || quality == 3)) {
                    target.exp += devouredExp(quality, it->exp);
                    merged = true;
                } else {
                    rest.push_back(*it);
                }
            }
            target.level = stoneLevel(call, target.exp, bettingQualityOf(call, target));
            rest.insert(rest.begin(), target);
            bag = rest;
        }
        if (merged) {
            auto& db = call.server.db();
            Database::Transaction tx(db);
            saveBag(call, BettingGame::Sacrifice, bag);
            tx.commit();
            call.push(bagMessage<s2c::SACRIFICE_ITEM_CACHE_LIST>(bag));
        }
        call.push(s2c::SACRIFICE_MERGE_AUTO_SUCCESS_NOTIFY{});
    });

const bool sacrificePickup =
    Handlers::add<c2s::REQUEST_SACRIFICE_PICKUP>([](Call& call, const c2s::REQUEST_SACRIFICE_PICKUP& r) {
        const int position = r.index.value_or(0);
        auto bag = bettingBagOf(call, BettingGame::Sacrifice);
        std::vector<s2c::SacrificeReward> rewards;
        std::int64_t spirit = 0;
        {
            auto& db = call.server.db();
            Database::Transaction tx(db);
            const auto taken = takenPlaces(bag.size(), position);
            for (const std::size_t i : taken) {
                const Place& p = bag[i];
                const auto* row = itemRow(call, p.resId);
                if (row && row->type == kAshType) {
                    spirit += std::int64_t(row->price) * p.resNum;
                    continue;
                }
                for (int n = 0; n < p.resNum; ++n) growth::addDestinyStone(call, p.resId, p.exp);
                rewards.push_back({p.resId, kBettingGoods, p.resNum});
            }
            if (spirit > 0) players::returnCounter(call.server, call.session.account, kSpiritCounter, int(spirit));
            for (auto it = taken.rbegin(); it != taken.rend(); ++it) bag.erase(bag.begin() + std::ptrdiff_t(*it));
            saveBag(call, BettingGame::Sacrifice, bag);
            tx.commit();
        }
        if (spirit > 0) {
            rewards.push_back({0, kSpiritKind, spirit});
            players::pushCounter(call.server, call.session, kSpiritCounter);
        }
        growth::pushStoneList(call);
        call.push(s2c::SACRIFICE_PICKUP_SUCCESS_NOTIFY{position});
        if (!rewards.empty()) call.push(s2c::RESPONSE_REWARD_LIST{rewards});
    });

const bool dailySpirit = Handlers::add<c2s::REQUEST_GET_LING_QI>([](Call& call, const c2s::REQUEST_GET_LING_QI&) {
    BettingState s = bettingStateOf(call, BettingGame::Sacrifice);
    const std::int64_t today = serverDay(call.server.now());
    if (s.lastSpirit && serverDay(double(*s.lastSpirit) / 1000) >= today) return call.refuse(kSpiritClaimed);
    {
        auto& db = call.server.db();
        Database::Transaction tx(db);
        s.lastSpirit = std::int64_t(call.server.now() * 1000);
        bettingSaveState(call, BettingGame::Sacrifice, s);
        players::returnCounter(call.server, call.session.account, kSpiritCounter, kDailySpirit);
        tx.commit();
    }
    players::pushCounter(call.server, call.session, kSpiritCounter);
    call.push(s2c::RESPONSE_LING_QI_TIME{*s.lastSpirit});
});

// At the entry: the sacrifice's switch, both bags and states, the day's spirit claim and the VIP uses of the
// gambling levels.
const bool bettingAtLogin = LoginPushes::add([](Call& call) {
    call.push(s2c::SERVER_SWITCH_INFO{s2c::SwitchRecord{kSacrificeSwitch, true, 0, 0}});
    call.push(bagMessage<s2c::GAMBLING_ITEM_CACHE_LIST>(bettingBagOf(call, BettingGame::Gamble)));
    call.push(stateMessage<s2c::GAMBLING_STATE_DETAILS>(bettingStateOf(call, BettingGame::Gamble)));
    call.push(bagMessage<s2c::SACRIFICE_ITEM_CACHE_LIST>(bettingBagOf(call, BettingGame::Sacrifice)));
    const BettingState sacrifice = bettingStateOf(call, BettingGame::Sacrifice);
    call.push(stateMessage<s2c::SACRIFICE_STATE_DETAILS>(sacrifice));
    call.push(s2c::RESPONSE_LING_QI_TIME{sacrifice.lastSpirit.value_or(0)});
    call.push(usesMessage(call));
});

}  // namespace
}  // namespace nf::server

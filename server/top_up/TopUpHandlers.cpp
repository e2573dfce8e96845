// Top-up on the stand-in. No real payment is ever made here: every bill the client asks for is completed at once
// as a test payment and marked so in the database. A completion credits the row's ingots (and the first purchase's
// bonus, once per row), adds the price to the account's total, raises the VIP level to the highest level the total
// reaches, opens the first-top-up gift after the first purchase, and starts or extends a month card for rows 7 and
// 11, and earns VIP points and, while the card-flip event runs, card-flip score. A completion whose connection has
// closed before it could be told is kept and told to the account's next login, once. The VIP gifts are claimed once
// per level reached; a month card's daily reward once per UTC+8 day.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "Server.h"
#include "bag/Bag.h"
#include "common/ContentRows.h"
#include "common/Drops.h"
#include "game/data/TimeUtil.h"
#include "game/data/TopUpTables.h"
#include "login/Players.h"
#include "messages/common.h"
#include "messages/login.h"
#include "messages/top_up.h"
#include "tables/ConstantDataColumns.h"
#include "tables/ContractTemplateDataColumns.h"
#include "tables/FirstRechargeRewardDataColumns.h"
#include "tables/RechargeDataColumns.h"
#include "tables/VipLevelDataColumns.h"
#include "top_up/Tickets.h"
#include "top_up/TopUp.h"

namespace nf::server {
namespace {

constexpr std::int64_t kTopUpCardDays = 30;
constexpr int kSmallCard = 7, kBigCard = 11;
/// The first-top-up gift: not earned, earned and waiting, claimed.
constexpr int kGiftNone = 0, kGiftReady = 1, kGiftClaimed = 2;
/// Refusals, as the client's error texts know them.
constexpr int kNoSuchRow = 1901, kGiftNotReady = 1902, kTopUpVipTooLow = 1903, kTopUpGiftTaken = 1904,
              kTopUpNoCard = 1905, kCardClaimed = 1906;

const char* const kTopUpSchema[] = {
    "CREATE TABLE IF NOT EXISTS pay_bills (bill TEXT PRIMARY KEY, account INTEGER NOT NULL, row INTEGER NOT NULL, "
    "price INTEGER NOT NULL, test INTEGER NOT NULL, at REAL NOT NULL)",
    "CREATE TABLE IF NOT EXISTS pay_records (account INTEGER NOT NULL, row INTEGER NOT NULL, times INTEGER NOT NULL, "
    "PRIMARY KEY (account, row))",
    "CREATE TABLE IF NOT EXISTS pay_first_gift (account INTEGER PRIMARY KEY, state INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS vip_gifts (account INTEGER NOT NULL, level INTEGER NOT NULL, "
    "PRIMARY KEY (account, level))",
    // Times in milliseconds; last is the last daily claim (1: never).
    "CREATE TABLE IF NOT EXISTS month_cards (account INTEGER NOT NULL, card INTEGER NOT NULL, start INTEGER NOT NULL, "
    "finish INTEGER NOT NULL, last INTEGER NOT NULL, PRIMARY KEY (account, card))",
    "CREATE TABLE IF NOT EXISTS month_card_pair (account INTEGER PRIMARY KEY, last INTEGER NOT NULL)",
    // Completions not yet told to the client, in bill order.
    "CREATE TABLE IF NOT EXISTS pay_untold (bill TEXT PRIMARY KEY, account INTEGER NOT NULL, row INTEGER NOT NULL, "
    "first INTEGER NOT NULL, ticket INTEGER NOT NULL)",
};

struct TopUpTables {
    std::map<int, data::RechargeDataColumns> rows;
    std::map<int, data::VipLevelDataColumns> levels;
    std::map<int, data::FirstRechargeRewardDataColumns> firstGift;
    std::map<int, data::ContractTemplateDataColumns> cards;
    std::int64_t firstMultiple = 0;
};

const TopUpTables& topUpTables(const Server& server) {
    return server.rows().made([](const std::filesystem::path& content) {
        TopUpTables t;
        t.rows = readTable<data::RechargeDataColumns>(content);
        t.levels = readTable<data::VipLevelDataColumns>(content);
        t.firstGift = readTable<data::FirstRechargeRewardDataColumns>(content);
        t.cards = readTable<data::ContractTemplateDataColumns>(content);
        for (const auto& [key, row] : readTable<data::ConstantDataColumns>(content))
            if (key == "Recharge.First.Multiple") t.firstMultiple = std::atoll(row.value.c_str());
        return t;
    });
}

void ensureTopUpSchema(Database& db) {
    for (const char* statement : kTopUpSchema) db.exec(statement);
}

std::int64_t topUpDayOf(std::int64_t seconds) { return (seconds + data::kServerZoneOffset) / data::kSecondsPerDay; }
std::int64_t nowSeconds(const Server& server) { return static_cast<std::int64_t>(std::floor(server.now())); }

int timesBought(Call& call, int row) {
    return int(call.server.db()
                   .scalar("SELECT times FROM pay_records WHERE account = ? AND row = ?",
                           {call.session.account, std::int64_t(row)})
                   .value_or(0));
}

/// The purchases per row, less those still to be told (by row), so that a completion told late reads the record
/// as it stood before its purchase.
s2c::PAY_RECORD_LIST recordList(Call& call, const std::map<int, int>& untold = {}) {
    s2c::PAY_RECORD_LIST list;
    list.recordList = std::vector<s2c::PayRecord>{};
    for (const auto& r : call.server.db().query("SELECT row, times FROM pay_records WHERE account = ? ORDER BY row",
                                                {call.session.account})) {
        const int row = int(asInt(r[0]));
        const auto less = untold.find(row);
        const int times = int(asInt(r[1])) - (less != untold.end() ? less->second : 0);
        if (times > 0) list.recordList->push_back({row, times});
    }
    return list;
}

/// Tells the completion of one bill, and forgets it once the message has reached the client's machine: a connection
/// that ends first, or a kill, keeps it for the next login.
void tellCompletion(Call& call, const std::string& billNo, int row, bool first, std::int64_t ticket) {
    if (call.session.closed()) return;
    call.push(s2c::PAY_COMPLETE{first, row, false, int(ticket)});
    call.session.whenDelivered(
        [&db = call.server.db(), billNo] { db.exec("DELETE FROM pay_untold WHERE bill = ?", {billNo}); });
}

/// At a login: each completion the last connection missed, after the record as it stood before it, oldest first;
/// then the record as it stands, which the town reads before any top-up screen asks for it.
void tellUntold(Call& call) {
    auto& db = call.server.db();
    const auto untold = db.query("SELECT bill, row, first, ticket FROM pay_untold WHERE account = ? ORDER BY rowid",
                                 {call.session.account});
    std::map<int, int> pending;
    for (const auto& r : untold) ++pending[int(asInt(r[1]))];
    for (const auto& r : untold) {
        const int row = int(asInt(r[1]));
        call.push(recordList(call, pending));
        tellCompletion(call, asText(r[0]), row, asInt(r[2]) != 0, asInt(r[3]));
        --pending[row];
    }
    call.push(recordList(call));
}

int giftState(Call& call) {
    return int(call.server.db()
                   .scalar("SELECT state FROM pay_first_gift WHERE account = ?", {call.session.account})
                   .value_or(kGiftNone));
}

/// The highest level whose threshold the total reaches.
int topUpVipOf(const TopUpTables& t, std::int64_t total) {
    int level = 0;
    for (const auto& [id, row] : t.levels)
        if (row.recharge <= total) level = std::max(level, id);
    return level;
}

s2c::VIP_REWARD_LIST vipGifts(Call& call) {
    s2c::VIP_REWARD_LIST list;
    list.rewardList = std::vector<s2c::VipRewardState>{};
    for (const auto& r :
         call.server.db().query("SELECT level FROM vip_gifts WHERE account = ? ORDER BY level", {call.session.account}))
        list.rewardList->push_back({int(asInt(r[0])), true});
    return list;
}

s2c::CONTRACT_INFO topUpCardInfo(Call& call) {
    s2c::CONTRACT_INFO info;
    info.info = std::vector<s2c::ContractRecord>{};
    for (const auto& r :
         call.server.db().query("SELECT card, start, finish, last FROM month_cards WHERE account = ? ORDER BY card",
                                {call.session.account}))
        info.info->push_back({int(asInt(r[0])), asInt(r[1]), asInt(r[2]), asInt(r[3])});
    if (const auto last =
            call.server.db().scalar("SELECT last FROM month_card_pair WHERE account = ?", {call.session.account}))
        info.lastGotCardRewardTime = *last;
    return info;
}

/// A card bought now runs thirty days from now, or thirty days on from its end while it is still in force.
void startCard(Call& call, int card) {
    auto& db = call.server.db();
    const std::int64_t now = nowSeconds(call.server) * data::kMsPerSecond;
    const auto rows = db.query("SELECT finish FROM month_cards WHERE account = ? AND card = ?",
                               {call.session.account, std::int64_t(card)});
    const std::int64_t from = !rows.empty() && asInt(rows[0][0]) > now ? asInt(rows[0][0]) : now;
    db.exec(
        "INSERT INTO month_cards (account, card, start, finish, last) VALUES (?, ?, ?, ?, 1) "
        "ON CONFLICT (account, card) DO UPDATE SET finish = excluded.finish",
        {call.session.account, std::int64_t(card), now,
         from + kTopUpCardDays * data::kSecondsPerDay * data::kMsPerSecond});
}

/// The ingots one purchase of the row credits: its own, and the first purchase's bonus or the repeat's.
std::int64_t syceeOf(const TopUpTables& t, const data::RechargeDataColumns& row, bool first) {
    const bool card = row.id == kSmallCard || row.id == kBigCard;
    if (first && !card) return std::int64_t(row.sycee) * (t.firstMultiple + 1);
    return std::int64_t(row.sycee) + row.extra_sycee;
}

const bool bill = Handlers::add<c2s::PAY_GET_BILL_NO>([](Call& call, const c2s::PAY_GET_BILL_NO& req) {
    auto& db = call.server.db();
    ensureTopUpSchema(db);
    const auto& t = topUpTables(call.server);
    const auto it = t.rows.find(req.rechargeId.value_or(0));
    if (it == t.rows.end()) return call.refuse(kNoSuchRow);
    const auto& row = it->second;
    const auto player = players::find(db, call.session.account);
    if (!player) return call.refuse(errors::kNotLoggedIn);

    const bool first = timesBought(call, row.id) == 0;
    const bool everFirst = !db.scalar("SELECT 1 FROM pay_records WHERE account = ? LIMIT 1", {call.session.account});
    const std::int64_t total = player->totalRecharge + row.price;
    const int vip = std::max(player->vipLevel, topUpVipOf(t, total));
    const std::string billNo = "TEST-" + std::to_string(call.session.account) + "-" +
                               std::to_string(db.scalar("SELECT COUNT(*) FROM pay_bills").value_or(0) + 1);
    const int card = row.id == kSmallCard ? 1 : row.id == kBigCard ? 2 : 0;
    std::optional<tickets::Spent> ticket;
    std::optional<std::int64_t> flipScore;
    {
        Database::Transaction tx(db);
        // A usable ticket of the row's size is spent on it and adds its share.
        ticket = tickets::spendOn(call, row.sycee);
        if (ticket) call.grant(tx, players::kSycee, ticket->sycee);
        db.exec("INSERT INTO pay_bills (bill, account, row, price, test, at) VALUES (?, ?, ?, ?, 1, ?)",
                {billNo, call.session.account, std::int64_t(row.id), std::int64_t(row.price), call.server.now()});
        db.exec("INSERT INTO pay_untold (bill, account, row, first, ticket) VALUES (?, ?, ?, ?, ?)",
                {billNo, call.session.account, std::int64_t(row.id), std::int64_t(first),
                 ticket ? ticket->sycee : std::int64_t(0)});
        db.exec(
            "INSERT INTO pay_records (account, row, times) VALUES (?, ?, 1) "
            "ON CONFLICT (account, row) DO UPDATE SET times = times + 1",
            {call.session.account, std::int64_t(row.id)});
        call.grant(tx, players::kSycee, syceeOf(t, row, first));
        db.exec("UPDATE players SET recharge = ?, vip = ? WHERE account = ?",
                {total, std::int64_t(vip), call.session.account});
        if (everFirst)
            db.exec("INSERT OR IGNORE INTO pay_first_gift (account, state) VALUES (?, ?)",
                    {call.session.account, std::int64_t(kGiftReady)});
        if (card) startCard(call, card);
        vip_shop::creditPoints(call, row.price);
        flipScore = flip_board::creditScore(call, row.price);
        tx.commit();
    }
    // The VIP level sets the day's purchases of the counters; their refill is stored as they are read.
    players::pushCounters(call.server, call.session);
    call.push(s2c::PAY_BILL_NO{billNo, row.id, row.name, row.price});
    players::pushResources(call, {players::kSycee});
    call.push(s2c::RECHARGE_INFO{total, vip});
    if (card) call.push(topUpCardInfo(call));
    if (everFirst) call.push(s2c::FIRST_RECHARGE_STATE{true});
    if (ticket) call.push(s2c::RECHARGE_TICKET_CHANGE_RESPONSE{2, std::vector<s2c::TicketRecord>{ticket->record}});
    tellCompletion(call, billNo, row.id, first, ticket ? ticket->sycee : 0);
    golden_card::afterPurchase(call, row.id);
    if (flipScore) call.push(s2c::RECHARGE_PUSH_RESPONSE{int(*flipScore)});
    call.push(recordList(call));
    if (card) call.push(s2c::BUY_CONTRACT_RESULT{card});
});

const bool topUpRecords = Handlers::add<c2s::GET_PAY_RECORD_LIST>([](Call& call, const c2s::GET_PAY_RECORD_LIST&) {
    ensureTopUpSchema(call.server.db());
    call.push(recordList(call));
});

const bool firstGift =
    Handlers::add<c2s::GET_FIRST_RECHARGE_REWARD>([](Call& call, const c2s::GET_FIRST_RECHARGE_REWARD&) {
        auto& db = call.server.db();
        ensureTopUpSchema(db);
        if (giftState(call) != kGiftReady) return call.refuse(kGiftNotReady);
        const auto& t = topUpTables(call.server);
        std::vector<s2c::DropItem> items;
        for (const auto& [id, row] : t.firstGift) items.push_back({row.res_type, row.res_id, std::int64_t(row.number)});
        bag::Changes changes;
        {
            Database::Transaction tx(db);
            db.exec("UPDATE pay_first_gift SET state = ? WHERE account = ?",
                    {std::int64_t(kGiftClaimed), call.session.account});
            giveDrops(call, tx, items, changes);
            tx.commit();
        }
        bag::pushChanges(call, changes);
        players::pushResources(call, {players::kCoin, players::kSycee});
        call.push(s2c::REWARD_INFO{items});
        call.push(s2c::FIRST_RECHARGE_STATE{false});
        call.push(s2c::GET_FIRST_RECHARGE_SUCCESS{});
    });

const bool vipList = Handlers::add<c2s::GET_VIP_REWARD_LIST>([](Call& call, const c2s::GET_VIP_REWARD_LIST&) {
    ensureTopUpSchema(call.server.db());
    call.push(vipGifts(call));
});

const bool vipGift = Handlers::add<c2s::GET_VIP_REWARD>([](Call& call, const c2s::GET_VIP_REWARD& req) {
    auto& db = call.server.db();
    ensureTopUpSchema(db);
    const auto& t = topUpTables(call.server);
    const int level = req.vipLevel.value_or(-1);
    const auto row = t.levels.find(level);
    if (row == t.levels.end()) return call.refuse(errors::kBadRequest);
    const auto player = players::find(db, call.session.account);
    if (!player || player->vipLevel < level) return call.refuse(kTopUpVipTooLow);
    if (db.scalar("SELECT 1 FROM vip_gifts WHERE account = ? AND level = ?",
                  {call.session.account, std::int64_t(level)}))
        return call.refuse(kTopUpGiftTaken);
    const auto items = configuredRewards(call.server, row->second.reward);
    bag::Changes changes;
    {
        Database::Transaction tx(db);
        db.exec("INSERT INTO vip_gifts (account, level) VALUES (?, ?)", {call.session.account, std::int64_t(level)});
        giveDrops(call, tx, items, changes);
        tx.commit();
    }
    bag::pushChanges(call, changes);
    players::pushResources(call, {players::kCoin, players::kSycee});
    call.push(s2c::REWARD_INFO{items});
    call.push(s2c::GET_VIP_REWARD_RESULT{level});
    call.push(vipGifts(call));
});

/// The daily reward of a card, by its position in the card templates.
std::vector<s2c::DropItem> cardReward(Server& server, int card) {
    int seen = 0;
    for (const auto& [id, row] : topUpTables(server).cards)
        if (++seen == card) return configuredRewards(server, std::to_string(row.reward_id));
    return {};
}

const bool cardClaim =
    Handlers::add<c2s::GET_CONTRACT_DAILY_REWARD>([](Call& call, const c2s::GET_CONTRACT_DAILY_REWARD& req) {
        auto& db = call.server.db();
        ensureTopUpSchema(db);
        const int card = req.id.value_or(0);
        if (card != 1 && card != 2) return call.refuse(errors::kBadRequest);
        const std::int64_t now = nowSeconds(call.server);
        const auto rows = db.query("SELECT finish, last FROM month_cards WHERE account = ? AND card = ?",
                                   {call.session.account, std::int64_t(card)});
        if (rows.empty() || asInt(rows[0][0]) / data::kMsPerSecond <= now) return call.refuse(kTopUpNoCard);
        if (topUpDayOf(asInt(rows[0][1]) / data::kMsPerSecond) >= topUpDayOf(now)) return call.refuse(kCardClaimed);
        const auto items = cardReward(call.server, card);
        bag::Changes changes;
        {
            Database::Transaction tx(db);
            db.exec("UPDATE month_cards SET last = ? WHERE account = ? AND card = ?",
                    {now * data::kMsPerSecond, call.session.account, std::int64_t(card)});
            giveDrops(call, tx, items, changes);
            tx.commit();
        }
        bag::pushChanges(call, changes);
        players::pushResources(call, {players::kSycee});
        call.push(s2c::GET_CONTRACT_DAILY_REWARD_RESULT{card});
        call.push(topUpCardInfo(call));
    });

// Holding both cards: the pair's own daily reward, the big card's daily ingots once more.
const bool pairClaim =
    Handlers::add<c2s::GET_CARD_CONTRACT_DAILY_REWARD>([](Call& call, const c2s::GET_CARD_CONTRACT_DAILY_REWARD&) {
        auto& db = call.server.db();
        ensureTopUpSchema(db);
        const std::int64_t now = nowSeconds(call.server);
        const auto held = db.scalar("SELECT COUNT(*) FROM month_cards WHERE account = ? AND finish > ?",
                                    {call.session.account, now * data::kMsPerSecond});
        if (held.value_or(0) < 2) return call.refuse(kTopUpNoCard);
        const auto last = db.scalar("SELECT last FROM month_card_pair WHERE account = ?", {call.session.account});
        if (last && topUpDayOf(*last / data::kMsPerSecond) >= topUpDayOf(now)) return call.refuse(kCardClaimed);
        const auto items = cardReward(call.server, 2);
        bag::Changes changes;
        {
            Database::Transaction tx(db);
            db.exec("INSERT OR REPLACE INTO month_card_pair (account, last) VALUES (?, ?)",
                    {call.session.account, now * data::kMsPerSecond});
            giveDrops(call, tx, items, changes);
            tx.commit();
        }
        bag::pushChanges(call, changes);
        players::pushResources(call, {players::kSycee});
        call.push(s2c::GET_CONTRACT_DAILY_REWARD_RESULT{3});
        call.push(topUpCardInfo(call));
    });

const bool topUpAtLogin = LoginPushes::add([](Call& call) {
    ensureTopUpSchema(call.server.db());
    call.push(s2c::FIRST_RECHARGE_STATE{giftState(call) == kGiftReady});
    call.push(s2c::DOUBLE_RECHARGE_INFO_LIST{});
    call.push(topUpCardInfo(call));
});

// After every other list: the balances and the VIP level that the completions show are already there.
const bool untoldAtLogin = LoginPushes::add(
    [](Call& call) {
        ensureTopUpSchema(call.server.db());
        tellUntold(call);
    },
    true);

}  // namespace

std::int64_t top_up::rechargedBetween(Call& call, std::int64_t from, std::int64_t to) {
    ensureTopUpSchema(call.server.db());
    return call.server.db()
        .scalar("SELECT COALESCE(SUM(price), 0) FROM pay_bills WHERE account = ? AND at >= ? AND at < ?",
                {call.session.account, double(from), double(to + 1)})
        .value_or(0);
}

std::vector<top_up::Bill> top_up::billsBetween(Call& call, std::int64_t from, std::int64_t to) {
    ensureTopUpSchema(call.server.db());
    constexpr std::int64_t kSyceePerYuan = 10;
    const auto& t = topUpTables(call.server);
    std::vector<Bill> bills;
    for (const auto& r : call.server.db().query(
             "SELECT row, price, at FROM pay_bills WHERE account = ? AND at >= ? AND at < ? ORDER BY at, rowid",
             {call.session.account, double(from), double(to + 1)})) {
        const int row = int(asInt(r[0]));
        const auto it = t.rows.find(row);
        const std::int64_t sycee = it != t.rows.end() ? it->second.sycee : 0;
        const double at = std::holds_alternative<double>(r[2]) ? std::get<double>(r[2]) : double(asInt(r[2]));
        bills.push_back({row, sycee != 0 ? sycee : asInt(r[1]) * kSyceePerYuan, std::int64_t(std::floor(at))});
    }
    return bills;
}

int top_up::monthCardState(Call& call) {
    ensureTopUpSchema(call.server.db());
    int state = 0;
    for (const auto& r : call.server.db().query(
             "SELECT card, finish FROM month_cards WHERE account = ? AND card IN (1, 2)", {call.session.account}))
        if (data::monthCardInForce(nowSeconds(call.server), asInt(r[1]))) state |= int(asInt(r[0]));
    return state;
}

}  // namespace nf::server

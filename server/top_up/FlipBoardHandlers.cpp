// The card-flip board on the stand-in. Top-ups earn score while the event runs; a card costs its board's score and
// shows the next reward of the board's round, in an order drawn for the account and round; each reward lies under
// one card. The tenth card ends the round: the board is reset at once and the reset told. A paid reset (ingots)
// starts a new round too.
#include <algorithm>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "bag/Bag.h"
#include "events/Activities.h"
#include "login/Players.h"
#include "messages/common.h"
#include "messages/top_up.h"
#include "top_up/TopUp.h"

namespace nf::server {
namespace {

// Board and card numbers from the client are checked against these bounds before they index the
// table below. The draw in nextReward also depends on kCards sharing no factor with its step of 3.
constexpr int kBoards = 2, kCards = 10;
constexpr int kResetCost = 50;
// A goods reward goes to the bag. The other two kinds are passed to call.grant as the currency to
// credit, and their id stays 0.
constexpr int kFlipBoardGoods = 1, kFlipBoardCoin = 3, kFlipBoardSycee = 4;
constexpr int kBigPrize = 1;
// Refusal codes for a card already open, too little score, a board with all its cards open, and an
// event that isn't running.
constexpr int kOpened = 1912, kScoreShort = 1913, kBoardFull = 1914, kFlipBoardEventClosed = 1915;

struct Reward {
    int kind, id, count, mark;
};
// A reward's place in this array is what flip_cards stores, so reordering the rewards would change
// what cards already opened show.
struct Board {
    int scoreConsume;
    Reward rewards[kCards];
};
// The lucky board and the high-lucky board; the first reward of each is its big prize.
constexpr Board kBoardRules[kBoards] = {
    {100,
     {{kFlipBoardGoods, 1151, 2, kBigPrize},
      {kFlipBoardGoods, 30010, 2, 0},
      {kFlipBoardGoods, 1001, 5, 0},
      {kFlipBoardGoods, 1003, 5, 0},
      {kFlipBoardCoin, 0, 20000, 0},
      {kFlipBoardGoods, 1101, 10, 0},
      {kFlipBoardGoods, 1102, 5, 0},
      {kFlipBoardSycee, 0, 50, 0},
      {kFlipBoardGoods, 30012, 2, 0},
      {kFlipBoardGoods, 1211, 1, 0}}},
    {300,
     {{kFlipBoardGoods, 1151, 10, kBigPrize},
      {kFlipBoardGoods, 30010, 6, 0},
      {kFlipBoardGoods, 1004, 3, 0},
      {kFlipBoardGoods, 1103, 5, 0},
      {kFlipBoardCoin, 0, 100000, 0},
      {kFlipBoardGoods, 4903, 1, 0},
      {kFlipBoardGoods, 1212, 1, 0},
      {kFlipBoardSycee, 0, 200, 0},
      {kFlipBoardGoods, 30012, 5, 0},
      {kFlipBoardGoods, 1222, 1, 0}}},
};

// The client gets a reward as "kind,id,count": two of goods 1151 become "1,1151,2", and 20000
// coins become "3,0,20000".
std::string flipBoardRewardText(const Reward& r) { return fmt::format("{},{},{}", r.kind, r.id, r.count); }

// Each entry point runs this before touching the tables, so none relies on another having run
// first. The score is one row per account, shared by both boards, while rounds and cards are kept
// per board.
void ensureFlipBoardSchema(Database& db) {
    db.exec("CREATE TABLE IF NOT EXISTS flip_score (account INTEGER PRIMARY KEY, score INTEGER NOT NULL)");
    db.exec(
        "CREATE TABLE IF NOT EXISTS flip_rounds (account INTEGER NOT NULL, board INTEGER NOT NULL, "
        "round INTEGER NOT NULL, PRIMARY KEY (account, board))");
    db.exec(
        "CREATE TABLE IF NOT EXISTS flip_cards (account INTEGER NOT NULL, board INTEGER NOT NULL, "
        "pos INTEGER NOT NULL, reward INTEGER NOT NULL, PRIMARY KEY (account, board, pos))");
}

std::int64_t flipBoardScoreOf(Call& call) {
    return call.server.db()
        .scalar("SELECT score FROM flip_score WHERE account = ?", {call.session.account})
        .value_or(0);
}

// Stores the new total, not a difference, so callers read the score and do the arithmetic first.
void setScore(Call& call, std::int64_t score) {
    call.server.db().exec("INSERT OR REPLACE INTO flip_score (account, score) VALUES (?, ?)",
                          {call.session.account, score});
}

// An account without a row is in round 0; its first newRound inserts 1, and later ones count up
// from there.
std::int64_t roundOf(Call& call, int board) {
    return call.server.db()
        .scalar("SELECT round FROM flip_rounds WHERE account = ? AND board = ?",
                {call.session.account, std::int64_t(board)})
        .value_or(0);
}

/// The opened cards of a board: position to reward index.
std::map<int, int> openedOf(Call& call, int board) {
    std::map<int, int> opened;
    for (const auto& r :
         call.server.db().query("SELECT pos, reward FROM flip_cards WHERE account = ? AND board = ? ORDER BY rowid",
                                {call.session.account, std::int64_t(board)}))
        opened[int(asInt(r[0]))] = int(asInt(r[1]));
    return opened;
}

/// The reward the next card of a round shows: a walk through the board's rewards from a place the account and
/// round pick, skipping those already shown.
int nextReward(Call& call, int board, const std::map<int, int>& opened) {
    // The start stays fixed within a round, because only newRound changes the round. Account 5 in
    // round 0 on board 1 gives 15 + 0 + 1 = 16, so it starts at 6; the next round gives 23 and
    // starts at 3.
    const int start = int((call.session.account * 3 + roundOf(call, board) * 7 + board) % kCards);
    for (int step = 0; step < kCards; ++step) {
        // Steps of 3 modulo 10 reach all ten places once. From 6 the order is 6, 9, 2, 5, 8, 1, 4,
        // 7, 0, 3, so the big prize at index 0 comes ninth, whichever positions the player picks.
        const int index = (start + step * 3) % kCards;
        const bool shown = std::any_of(opened.begin(), opened.end(), [&](const auto& e) { return e.second == index; });
        if (!shown) return index;
    }
    // Reached only when all ten rewards are shown; the buy handler refuses a full board before it
    // calls this.
    return 0;
}

// Clearing the cards and advancing the round belong together, so both callers run this inside
// their transaction. The score isn't touched.
void newRound(Call& call, int board) {
    auto& db = call.server.db();
    db.exec("DELETE FROM flip_cards WHERE account = ? AND board = ?", {call.session.account, std::int64_t(board)});
    db.exec(
        "INSERT INTO flip_rounds (account, board, round) VALUES (?, ?, 1) "
        "ON CONFLICT (account, board) DO UPDATE SET round = round + 1",
        {call.session.account, std::int64_t(board)});
}

s2c::RECHARGE_CARD_RESPONSE boardInfo(Call& call) {
    s2c::RECHARGE_CARD_RESPONSE info;
    s2c::RechargeCardConfig config;
    config.cardNum = kCards;
    config.refreshConsume = kResetCost;
    // The lists are optional fields and must be created before anything is pushed into them.
    config.cardConfig.emplace();
    s2c::RechargeCardUser user;
    user.scoreNum = int(flipBoardScoreOf(call));
    user.dataInfo.emplace();
    for (int board = 0; board < kBoards; ++board) {
        s2c::RechargeCardBoardConfig rules;
        rules.type = board;
        rules.scoreConsume = kBoardRules[board].scoreConsume;
        rules.reward.emplace();
        // Rewards are listed in table order, which isn't the order in which the cards will show
        // them.
        for (const auto& r : kBoardRules[board].rewards) rules.reward->push_back({flipBoardRewardText(r), r.mark});
        config.cardConfig->push_back(rules);
        s2c::RechargeCardBoard mine;
        mine.type = board;
        const auto opened = openedOf(call, board);
        mine.cardNum = int(opened.size());
        mine.reward.emplace();
        // The stored index is turned back into a reward through the rules, in order of position
        // because the map is sorted by it.
        for (const auto& [pos, index] : opened) {
            const auto& r = kBoardRules[board].rewards[index];
            mine.reward->push_back({flipBoardRewardText(r), pos, r.mark});
        }
        user.dataInfo->push_back(mine);
    }
    info.configInfo = config;
    info.dataInfo = std::vector<s2c::RechargeCardUser>{user};
    return info;
}

/// Gives one reward inside the transaction: goods to the bag, currencies to the account.
void flipBoardGive(Call& call, Database::Transaction& tx, const Reward& r, bag::Changes& changes) {
    if (r.kind == kFlipBoardGoods)
        bag::addGoods(call, r.id, r.count, changes);
    else
        call.grant(tx, r.kind, r.count);
}

const bool flipBoardInfo = Handlers::add<c2s::RECHARGE_CARD_REQUEST>([](Call& call, const c2s::RECHARGE_CARD_REQUEST&) {
    ensureFlipBoardSchema(call.server.db());
    call.push(boardInfo(call));
});

const bool opens = Handlers::add<c2s::RECHARGE_CARD_BUY_REQUEST>([](Call& call,
                                                                    const c2s::RECHARGE_CARD_BUY_REQUEST& req) {
    auto& db = call.server.db();
    ensureFlipBoardSchema(db);
    // A missing field becomes -1 and fails the range check like any other bad number.
    const int board = req.type.value_or(-1), pos = req.index.value_or(-1);
    if (board < 0 || board >= kBoards || pos < 0 || pos >= kCards) return call.refuse(errors::kBadRequest);
    if (!activities::running(call.server, activities::kFlipBoard)) return call.refuse(kFlipBoardEventClosed);
    bag::ensureBag(call);
    // The checks below read the board and score inside the same transaction that changes them, and
    // each refusal returns before the first write.
    Database::Transaction tx(db);
    auto opened = openedOf(call, board);
    if (opened.count(pos)) return call.refuse(kOpened);
    if (int(opened.size()) >= kCards) return call.refuse(kBoardFull);
    // A score equal to the cost is enough: 100 on the first board leaves 0, while 99 gives -1 and
    // is refused.
    const std::int64_t score = flipBoardScoreOf(call) - kBoardRules[board].scoreConsume;
    if (score < 0) return call.refuse(kScoreShort);
    const int index = nextReward(call, board, opened);
    const Reward& reward = kBoardRules[board].rewards[index];
    db.exec("INSERT INTO flip_cards (account, board, pos, reward) VALUES (?, ?, ?, ?)",
            {call.session.account, std::int64_t(board), std::int64_t(pos), std::int64_t(index)});
    // The local map is kept in step with the table, so its size counts this card for the end of
    // the round and for the reply.
    opened[pos] = index;
    setScore(call, score);
    bag::Changes changes;
    flipBoardGive(call, tx, reward, changes);
    const bool roundOver = int(opened.size()) >= kCards;
    // This deletes the stored cards, yet the reply below still reports ten, since it counts the
    // local map.
    if (roundOver) newRound(call, board);
    tx.commit();
    // Messages go out only after the commit, so the client isn't told of a card that wasn't
    // stored.
    call.push(s2c::RECHARGE_CARD_BUY_RESPONSE{int(score), board, int(opened.size()),
                                              s2c::RechargeCardOpened{flipBoardRewardText(reward), pos, reward.mark}});
    bag::pushChanges(call, changes);
    players::pushResources(call, {players::kCoin, players::kSycee});
    call.push(s2c::REWARD_INFO{std::vector<s2c::DropItem>{{reward.kind, reward.id, std::int64_t(reward.count)}}});
    // The tenth card ends the round: the board starts afresh, and the client shows the reset.
    if (roundOver) call.push(s2c::RECHARGE_CARD_REFRESH_RESPONSE{int(score)});
});

const bool resets =
    Handlers::add<c2s::RECHARGE_CARD_REFRESH_REQUEST>([](Call& call, const c2s::RECHARGE_CARD_REFRESH_REQUEST& req) {
        auto& db = call.server.db();
        ensureFlipBoardSchema(db);
        const int board = req.type.value_or(-1);
        if (board < 0 || board >= kBoards) return call.refuse(errors::kBadRequest);
        if (!activities::running(call.server, activities::kFlipBoard)) return call.refuse(kFlipBoardEventClosed);
        Database::Transaction tx(db);
        // When the payment fails, the handler ends before newRound, and the cards and the round
        // stay as they were.
        if (!call.pay(tx, players::kSycee, kResetCost)) return;
        newRound(call, board);
        tx.commit();
        players::pushResources(call, {players::kSycee});
        call.push(s2c::RECHARGE_CARD_REFRESH_RESPONSE{int(flipBoardScoreOf(call))});
    });

}  // namespace

// Returns none and stores nothing while the event isn't running, which lets the top-up skip its
// score message. A price of 30 adds 300, enough for three cards on the first board or one on the
// second.
std::optional<std::int64_t> flip_board::creditScore(Call& call, int price) {
    if (!activities::running(call.server, activities::kFlipBoard)) return std::nullopt;
    ensureFlipBoardSchema(call.server.db());
    const std::int64_t score = flipBoardScoreOf(call) + std::int64_t(price) * kScorePerYuan;
    setScore(call, score);
    return score;
}

}  // namespace nf::server

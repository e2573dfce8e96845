// The homestead on the stand-in: a level and the experience towards the next, raised by feeding the homestead's
// goods (each worth its goods' experience) through the levels of the homestead table; a turntable of ten cells spun
// with a token or one of the day's spins, whose cell's rewards go to the account at once; and the day's share
// reward, given on the first share of the day. The level goes out at every login, so that the line-up bonus is the
// account's own.
#include <algorithm>
#include <random>
#include <string>

#include "Server.h"
#include "bag/Bag.h"
#include "common/ContentRows.h"
#include "common/Drops.h"
#include "encounters/Homestead.h"
#include "login/Players.h"
#include "messages/encounters.h"
#include "tables/FamilyDataColumns.h"
#include "tables/FamilyTurnTemplateColumns.h"
#include "tables/ItemDataColumns.h"

namespace nf::server {
namespace {

constexpr int kHomesteadToken = 30153;
constexpr int kSpins = 15, kShares = 16;
constexpr int kNoSpinLeft = 13110, kNoSuchGoods = 13111, kNotEnoughGoods = 13112;
/// What the day's first share brings: a turntable token.
constexpr int kShareReward = kHomesteadToken;

void ensureHomes(Database& db) {
    db.exec(
        "CREATE TABLE IF NOT EXISTS homesteads (account INTEGER PRIMARY KEY, level INTEGER NOT NULL, exp INTEGER NOT "
        "NULL, spins INTEGER NOT NULL DEFAULT 0)");
}

struct Home {
    int level = 0;
    std::int64_t exp = 0;
    std::int64_t spins = 0;
};

Home homeOf(Call& call) {
    auto& db = call.server.db();
    ensureHomes(db);
    const auto rows = db.query("SELECT level, exp, spins FROM homesteads WHERE account = ?", {call.session.account});
    if (rows.empty()) return {};
    return {int(asInt(rows[0][0])), asInt(rows[0][1]), asInt(rows[0][2])};
}

void homesteadKeep(Call& call, const Home& home) {
    call.server.db().exec("INSERT OR REPLACE INTO homesteads (account, level, exp, spins) VALUES (?, ?, ?, ?)",
                          {call.session.account, std::int64_t(home.level), home.exp, home.spins});
}

/// The experience each level takes from the one below, by level.
const std::map<int, std::int64_t>& levelExp(Server& server) {
    return server.rows().made([](const std::filesystem::path& content) {
        std::map<int, std::int64_t> exp;
        for (const auto& [id, row] : readTable<data::FamilyDataColumns>(content)) exp[row.level] = row.exp;
        return exp;
    });
}

s2c::OPEN_HOME_REPONSE answerOf(const Home& home) { return {home.level, int(home.exp)}; }

const bool homesteadAtLogin =
    LoginPushes::add([](Call& call) { call.push(s2c::HOME_LEVEL_REPONSE{homeOf(call).level}); });

const bool homesteadOpen = Handlers::add<c2s::OPEN_HOME_REQUEST>(
    [](Call& call, const c2s::OPEN_HOME_REQUEST&) { call.push(answerOf(homeOf(call))); });

const bool homesteadFeed =
    Handlers::add<c2s::HOME_LEVEL_UP_REQUEST>([](Call& call, const c2s::HOME_LEVEL_UP_REQUEST& r) {
        const auto& goods = call.server.rows().table<data::ItemDataColumns>();
        Home home = homeOf(call);
        const auto& levels = levelExp(call.server);
        const int top = levels.empty() ? 0 : levels.rbegin()->first;
        bag::ensureBag(call);
        bag::Changes changes;
        {
            Database::Transaction tx(call.server.db());
            for (const auto& item : r.items.value_or(std::vector<c2s::HomeFeedItem>{})) {
                const int id = item.goodsId.value_or(0), count = item.count.value_or(0);
                if (count <= 0) continue;
                const auto row = goods.find(id);
                if (row == goods.end() || row->second.provide_exp <= 0) return call.refuse(kNoSuchGoods);
                if (!bag::takeGoods(call, id, count, changes)) return call.refuse(kNotEnoughGoods);
                home.exp += std::int64_t(row->second.provide_exp) * count;
            }
            while (home.level < top) {
                const auto need = levels.find(home.level + 1);
                if (need == levels.end() || home.exp < need->second) break;
                home.exp -= need->second;
                ++home.level;
            }
            if (home.level >= top) home.exp = 0;
            homesteadKeep(call, home);
            tx.commit();
        }
        bag::pushChanges(call, changes);
        call.push(answerOf(home));
    });

const bool spin = Handlers::add<c2s::HOME_TURNTABLE_REQUEST>([](Call& call, const c2s::HOME_TURNTABLE_REQUEST&) {
    const auto& cells = call.server.rows().table<data::FamilyTurnTemplateColumns>();
    if (cells.empty()) return call.refuse(kNoSpinLeft);
    bag::ensureBag(call);
    Home home = homeOf(call);
    bag::Changes changes;
    int cell = 0;
    {
        Database::Transaction tx(call.server.db());
        const bool token =
            bag::goodsCount(call, kHomesteadToken) > 0 && bag::takeGoods(call, kHomesteadToken, 1, changes);
        if (!token && !players::spendCounter(call.server, call.session.account, kSpins, 1))
            return call.refuse(kNoSpinLeft);
        // Drawn from the account's own sequence of spins, so a replayed day draws the same cells.
        std::mt19937 draw(std::uint32_t(call.session.account * 7919 + home.spins));
        auto it = cells.begin();
        std::advance(it, long(draw() % cells.size()));
        cell = it->first;
        std::string items = it->second.item;
        std::ranges::replace(items, ',', '|');
        giveDrops(call, tx, awardDrops(items), changes);
        ++home.spins;
        homesteadKeep(call, home);
        tx.commit();
    }
    bag::pushChanges(call, changes);
    players::pushResources(call, {players::kCoin, players::kSycee});
    players::pushCounter(call.server, call.session, kSpins);
    call.push(s2c::HOME_TURNTABLE_REPONSE{cell});
});

/// The day's first share of either kind brings its reward.
void shared(Call& call) {
    bag::ensureBag(call);
    bag::Changes changes;
    {
        Database::Transaction tx(call.server.db());
        if (!players::spendCounter(call.server, call.session.account, kShares, 1)) return;
        bag::addGoods(call, kShareReward, 1, changes);
        tx.commit();
    }
    bag::pushChanges(call, changes);
    players::pushCounter(call.server, call.session, kShares);
}

const bool share =
    Handlers::add<c2s::HOME_SHARE_REQUEST>([](Call& call, const c2s::HOME_SHARE_REQUEST&) { shared(call); });
const bool levelShare = Handlers::add<c2s::HOME_LEVEL_SHARE_REQUEST>(
    [](Call& call, const c2s::HOME_LEVEL_SHARE_REQUEST&) { shared(call); });

}  // namespace
namespace encounters {

int homeLevel(Call& call) { return homeOf(call).level; }

}  // namespace encounters
}  // namespace nf::server

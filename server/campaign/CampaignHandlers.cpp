// The campaign's requests: a stage attack (a fight of type 1, whose result writes the stage's stars), the single
// and multiple sweep of a passed stage, the paid reset of a stage's challenges and a chapter's star box; the stage
// list and the unlocked functions go to a session at its login, and the multiple sweep's opening to a session whose
// request (a top-up) lifted the player to its VIP level.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>

#include "Server.h"
#include "bag/Bag.h"
#include "common/AfterRequests.h"
#include "common/BuyBack.h"
#include "common/ContentRows.h"
#include "common/Drops.h"
#include "common/ServerDay.h"
#include "fight/FightCast.h"
#include "fight/FightResults.h"
#include "heroes/Heroes.h"
#include "lineup/Lineups.h"
#include "login/Players.h"
#include "mercenaries/Employ.h"
#include "messages/campaign.h"
#include "tables/ConstantDataColumns.h"
#include "tables/ResetConsumeDataColumns.h"
#include "tables/StageBoxDataColumns.h"
#include "tables/StageDataColumns.h"
#include "tables/SweepDataColumns.h"
#include "tasks/DailyDeeds.h"

namespace nf::server {
namespace {

constexpr int kCampaignFight = 1;
constexpr int kMasterDifficulty = 2;
constexpr int kCommonStage = 1;
/// Drop kinds of a hero (given by the stage's special drop alone), and of team and of hero experience.
constexpr int kHeroDrop = 2, kTeamExpDrop = 6, kHeroExpDrop = 7;
constexpr int kFreeSweepsBenefit = 2060, kResetsBenefit = 2020;
/// The multiple sweep: opened to a player from the VIP level the content names.
constexpr int kMultipleSweep = 30311;
// What a stage's refusal names: the stamina held, the day's challenges, the day's resets.
constexpr int kNoStamina = 3842;     // no_challenge_times
constexpr int kNoChallenges = 4610;  // pve_not_enough_challenge_times
constexpr int kNoResetsLeft = 3843;  // max_daily_buy_challenge_times
constexpr int kVipTooLow = 1903;     // vip_level_too_low
/// The session's mark: 1 once it has heard that the multiple sweep is open, 0 before.
constexpr const char* kMultipleSweepTold = "campaign.multipleSweepTold";
constexpr const char* kAttackMark = "campaign.attack";
/// The strategy type of the line-up the attacked stage is fought with (9 with a hired hero).
constexpr const char* kAttackLineupMark = "campaign.attackLineup";

const char* const kCampaignSchema[] = {
    "CREATE TABLE IF NOT EXISTS campaign_stages (account INTEGER, mission INTEGER, challenges INTEGER, "
    "stars INTEGER, resets INTEGER, state INTEGER, PRIMARY KEY (account, mission))",
    "CREATE TABLE IF NOT EXISTS campaign_boxes (account INTEGER, box INTEGER, PRIMARY KEY (account, box))",
    "CREATE TABLE IF NOT EXISTS campaign_counts (account INTEGER PRIMARY KEY, sweeps INTEGER, resets INTEGER)",
    "CREATE TABLE IF NOT EXISTS campaign_days (account INTEGER PRIMARY KEY, day INTEGER)",
};

struct CampaignTables {
    std::map<int, data::StageDataColumns> stages;
    std::map<int, data::StageBoxDataColumns> boxes;
    std::map<int, data::SweepDataColumns> sweep;
    std::map<int, data::ResetConsumeDataColumns> resetTokens;
    /// Ingots a sweep takes that neither a free sweep nor a sweep card covers.
    int syceePerSweep = 0;
    /// The ingots of a stage's n-th reset of the day are n times this.
    int syceePerReset = 0;
    /// The VIP level from which a stage may be swept many times in one go.
    int multipleSweepVip = 0;
};

const CampaignTables& campaignTables(Server& server) {
    return server.rows().made([](const std::filesystem::path& content) {
        const auto constants = readTable<data::ConstantDataColumns>(content);
        const auto constant = [&](const char* key) {
            const auto it = constants.find(key);
            return it == constants.end() ? 0 : std::atoi(it->second.value.c_str());
        };
        return CampaignTables{
            readTable<data::StageDataColumns>(content), readTable<data::StageBoxDataColumns>(content),
            readTable<data::SweepDataColumns>(content), readTable<data::ResetConsumeDataColumns>(content),
            constant("Mission.FreeQuick.price"),        constant("Mission.Reset.Times.price"),
            constant("Mission.ManyQuick.NeedVIP")};
    });
}

/// The most one multiple sweep takes, as the stage's popup offers it: nine of a common stage, five of a boss stage,
/// three of a master boss stage.
int sweepCapOf(const data::StageDataColumns& stage) {
    if (stage.type == kCommonStage) return 9;
    return stage.difficulty == kMasterDifficulty ? 3 : 5;
}

/// The reset tokens a stage's nth reset of the day takes: the nth of the row's counts, the last one past its end;
/// 0 when the content has no such tokens.
int resetTokenCost(const data::ResetConsumeDataColumns& row, int nth) {
    std::vector<int> costs;
    for (const char* p = row.token_num.c_str(); *p;) {
        char* end = nullptr;
        const long n = std::strtol(p, &end, 10);
        if (end == p) {
            ++p;
            continue;
        }
        costs.push_back(int(n));
        p = end;
    }
    if (costs.empty()) return 0;
    return costs[std::size_t(std::clamp(nth, 1, int(costs.size())) - 1)];
}

bool multipleSweepOpen(const CampaignTables& t, const std::optional<players::Player>& player) {
    return (player ? player->vipLevel : 0) >= t.multipleSweepVip;
}

void ensureCampaignSchema(Database& db) {
    for (const char* statement : kCampaignSchema) db.exec(statement);
}

/// The campaign's tables, with the player's counts of the day: on his first campaign call of a new server day, every
/// stage's challenges and paid resets and the day's sweeps and resets start again from nothing, as the client clears
/// them at the day's turn. A player met for the first time starts with the counts he has.
void openCampaign(Call& call) {
    auto& db = call.server.db();
    ensureCampaignSchema(db);
    const std::int64_t today = serverDay(call.server.now());
    const auto day = db.scalar("SELECT day FROM campaign_days WHERE account = ?", {call.session.account});
    if (day && *day >= today) return;
    // The counts go first: should the day's mark fail to be written, the next call clears them again, no more.
    if (day) {
        db.exec("UPDATE campaign_stages SET challenges = 0, resets = 0 WHERE account = ?", {call.session.account});
        db.exec("DELETE FROM campaign_counts WHERE account = ?", {call.session.account});
    }
    db.exec("INSERT OR REPLACE INTO campaign_days (account, day) VALUES (?, ?)", {call.session.account, today});
}

s2c::MissionStateRecord stageOf(Call& call, int mission) {
    s2c::MissionStateRecord out{mission, 0, 0, 0, 0};
    const auto rows = call.server.db().query(
        "SELECT challenges, stars, resets, state FROM campaign_stages WHERE account = ? AND mission = ?",
        {call.session.account, std::int64_t(mission)});
    if (!rows.empty()) {
        out.challengeCount = int(asInt(rows[0][0]));
        out.starLevel = int(asInt(rows[0][1]));
        out.resetCount = int(asInt(rows[0][2]));
        out.state = int(asInt(rows[0][3]));
    }
    return out;
}

void saveStage(Call& call, const s2c::MissionStateRecord& s) {
    call.server.db().exec(
        "INSERT OR REPLACE INTO campaign_stages (account, mission, challenges, stars, resets, state) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {call.session.account, std::int64_t(*s.missionId), std::int64_t(s.challengeCount.value_or(0)),
         std::int64_t(s.starLevel.value_or(0)), std::int64_t(s.resetCount.value_or(0)),
         std::int64_t(s.state.value_or(0))});
}

std::pair<int, int> campaignCounts(Call& call) {
    const auto rows =
        call.server.db().query("SELECT sweeps, resets FROM campaign_counts WHERE account = ?", {call.session.account});
    if (rows.empty()) return {0, 0};
    return {int(asInt(rows[0][0])), int(asInt(rows[0][1]))};
}

void saveCounts(Call& call, int sweeps, int resets) {
    call.server.db().exec("INSERT OR REPLACE INTO campaign_counts (account, sweeps, resets) VALUES (?, ?, ?)",
                          {call.session.account, std::int64_t(sweeps), std::int64_t(resets)});
}

/// A stage may be fought once the one before it in its difficulty has stars; master stages also wait for the normal
/// campaign to reach their chapter.
bool reachable(Call& call, const CampaignTables& t, const data::StageDataColumns& stage) {
    const data::StageDataColumns* before = nullptr;
    for (const auto& [id, row] : t.stages)
        if (row.difficulty == stage.difficulty && id < stage.id) before = &row;
    if (before && stageOf(call, before->id).starLevel.value_or(0) < 1) return false;
    if (stage.difficulty == kMasterDifficulty) {
        for (const auto& [id, row] : t.stages)
            if (row.difficulty == 1 && row.mapid == stage.mapid && stageOf(call, id).starLevel.value_or(0) < 1 &&
                row.stageid == 1)
                return false;
    }
    return true;
}

/// The stage's enemies: nine NPC ids by grid cell, the first-clear line-up when the stage has one.
std::vector<s2c::FightRoleRecord> enemiesOf(Call& call, const data::StageDataColumns& stage, bool firstClear) {
    const std::string& cells =
        firstClear && !stage.npc_first.empty() && stage.npc_first != "NULL" ? stage.npc_first : stage.npc;
    return fight::npcLineUp(call.server.config().content, cells);
}

const bool attack = Handlers::add<c2s::CHALLENGE_MISSION>([](Call& call, const c2s::CHALLENGE_MISSION& r) {
    openCampaign(call);
    const auto& t = campaignTables(call.server);
    const auto it = t.stages.find(r.missionId.value_or(0));
    const auto player = players::find(call.server.db(), call.session.account);
    if (it == t.stages.end() || !player || !reachable(call, t, it->second) ||
        player->level < it->second.reqiure_level) {
        call.refuse(errors::kBadRequest);
        return;
    }
    const auto& stage = it->second;
    const auto state = stageOf(call, stage.id);
    // A stage with nobody to fight is refused before any stamina is spent on it.
    auto enemies = enemiesOf(call, stage, state.starLevel.value_or(0) == 0);
    if (enemies.empty()) {
        call.refuse(errors::kBadRequest);
        return;
    }
    if (state.challengeCount.value_or(0) >= stage.maxChallengeCount) {
        call.refuse(kNoChallenges);
        return;
    }
    if (!players::spendCounter(call.server, call.session.account, players::kStamina, stage.consume)) {
        call.refuse(kNoStamina);
        return;
    }
    players::pushCounter(call.server, call.session, players::kStamina);
    call.session.marks[kAttackMark] = stage.id;
    call.session.marks[kAttackLineupMark] = r.strategyType.value_or(0);
    fight::beginFight(call, kCampaignFight, employ::lineUpFor(call, r.strategyType.value_or(0)), std::move(enemies));
});

// A won stage fight earns its stars by what it cost (three with no hero fallen, two with one, else one), keeps the
// best and counts against the day's challenges; a lost one costs nothing: its stamina comes back and the challenge is
// not counted.
void stageResult(Call& call, const c2s::FIGHT_END_REQUEST& report, bool win, s2c::FIGHT_RESULT& result) {
    const auto marked = fight::takeMark(call, kAttackMark);
    const int strategyType = int(fight::takeMark(call, kAttackLineupMark).value_or(0));
    if (!marked) return;
    const int mission = int(*marked);
    openCampaign(call);
    const auto& t = campaignTables(call.server);
    const auto it = t.stages.find(mission);
    if (!win) {
        if (it != t.stages.end())
            players::returnCounter(call.server, call.session.account, players::kStamina, it->second.consume);
        players::pushCounter(call.server, call.session, players::kStamina);
        return;
    }
    result.result = fight::starsByFallen(fight::fallenOwn(report));
    auto state = stageOf(call, mission);
    state.challengeCount = state.challengeCount.value_or(0) + 1;
    state.starLevel = std::max(state.starLevel.value_or(0), result.result.value_or(0));
    // The stage's special drop comes once, with the first win that reaches the stars it asks.
    bool specialWon = false;
    if (it != t.stages.end()) {
        const auto& need = it->second.special_drop_star;
        const int needStars = need.empty() ? 1 : std::max(1, std::atoi(need.c_str()));
        if (!it->second.special_drop.empty() && state.starLevel.value_or(0) >= needStars &&
            state.state.value_or(0) == 0) {
            state.state = 1;
            specialWon = true;
        }
    }
    // A win brings the stage's coins and the drops its popup lists, the team and hero experience among them and a
    // hero (his souls once he is owned), and the special drop it has just won, and no more; they are kept with the
    // stage's counts, and the result shows them.
    std::vector<s2c::DropItem> takings;
    std::vector<s2c::HeroRecord> newHeroes;
    players::Experience gained;
    std::int64_t teamExp = 0;
    std::vector<std::pair<std::int64_t, s2c::FightExpRecord>> heroesGrown;
    bag::Changes changes;
    {
        Database::Transaction tx(call.server.db());
        saveStage(call, state);
        tasks::noteDeed(call, tasks::Deed::StageWon);
        if (const auto it = t.stages.find(mission); it != t.stages.end() && win) {
            bag::ensureBag(call);
            takings = heroes::heroesAsGiven(call, shownDrops(call.server, it->second.drop), newHeroes);
            if (it->second.money > 0) takings.push_back({players::kCoin, 0, it->second.money});
            if (specialWon)
                for (const auto& drop : heroes::heroesAsGiven(call, awardDrops(it->second.special_drop), newHeroes))
                    takings.push_back(drop);
            std::vector<s2c::DropItem> others;
            std::int64_t heroExp = 0;
            for (const auto& drop : takings) {
                if (drop.type == kTeamExpDrop)
                    teamExp += drop.number.value_or(0);
                else if (drop.type == kHeroExpDrop)
                    heroExp += drop.number.value_or(0);
                else
                    others.push_back(drop);
            }
            giveDrops(call, tx, others, changes);
            gained = players::addExperience(call, teamExp);
            // The own heroes who fought it gain theirs, up to the team level: a hero whom a hire replaced sat it out.
            for (const auto& [position, gmid] : employ::ownHeroesFor(call, strategyType))
                if (auto grown = heroes::addExperience(call, gmid, heroExp, gained.level))
                    heroesGrown.emplace_back(gmid, *grown);
        }
        tx.commit();
    }
    if (win) {
        players::pushResources(call, {players::kCoin, players::kSycee, players::kGenuineQi});
        bag::pushChanges(call, changes);
        for (const auto& hero : newHeroes) call.push(s2c::OBTAIN_PARTNER{hero});
        if (gained.level > 0) players::pushExperience(call, gained);
        // The team's row tells all it gained, as the heroes' rows do.
        if (gained.level > 0)
            result.teamexp = s2c::FightExpRecord{
                0, gained.oldLevel, gained.level, int(gained.oldExp), int(gained.exp), int(teamExp)};
        for (const auto& [gmid, grown] : heroesGrown) {
            heroes::pushExperience(call, gmid, grown);
            if (!result.explist) result.explist.emplace();
            result.explist->push_back(grown);
        }
        fight::listTakings(result, takings);
    }
    call.push(
        s2c::UPDATE_MISSION{state.missionId, state.challengeCount, state.starLevel, state.resetCount, state.state});
}

const bool campaignResult = fight::setReportHook(kCampaignFight, stageResult);

void campaignSweep(Call& call, int mission, int times) {
    openCampaign(call);
    const auto& t = campaignTables(call.server);
    const auto it = t.stages.find(mission);
    if (it == t.stages.end() || times <= 0 || times > sweepCapOf(it->second)) {
        call.refuse(errors::kBadRequest);
        return;
    }
    const auto& stage = it->second;
    auto state = stageOf(call, mission);
    // Only a three-star stage may be swept, within the day's challenges and the stamina held. The day's free sweeps
    // pay first, then sweep cards, then ingots, as the stage's popup counts them.
    auto [sweeps, resets] = campaignCounts(call);
    const auto player = players::find(call.server.db(), call.session.account);
    const int free = std::max(0, vipBenefit(call.server, kFreeSweepsBenefit, player ? player->vipLevel : 0) - sweeps);
    const int unpaid = std::max(0, times - free);
    const auto card = t.sweep.find(1);
    const int cardItem = card != t.sweep.end() ? card->second.token_id : 0;
    const int perSweep = card != t.sweep.end() && card->second.token_num > 0 ? card->second.token_num : 1;
    bag::ensureBag(call);
    const int byCards = cardItem ? int(std::min<std::int64_t>(unpaid, bag::goodsCount(call, cardItem) / perSweep)) : 0;
    const std::int64_t price = std::int64_t(unpaid - byCards) * t.syceePerSweep;
    // More than one sweep at a time waits for the VIP level that opens the multiple sweep.
    if (state.starLevel.value_or(0) < 3 || (times > 1 && !multipleSweepOpen(t, player))) {
        call.refuse(errors::kBadRequest);
        return;
    }
    if (state.challengeCount.value_or(0) + times > stage.maxChallengeCount) {
        call.refuse(kNoChallenges);
        return;
    }
    if (!call.holds(players::kSycee, price)) return;
    // Each sweep brings what a won fight of the stage brings and its popup lists: its coins (the stage's own and
    // those of its drops), its goods and other currencies, a hero it drops (his souls once owned), its team experience
    // and, for every hero of the main line-up, its hero experience, up to the team level that sweep reached. A row of
    // the result tells one sweep: the levels it moved the team, its coins, and its goods, hero and hero experience
    // among its drops.
    std::vector<s2c::DropItem> takings, heroDrops;
    std::vector<s2c::HeroRecord> newHeroes;
    std::int64_t sweepExp = 0, heroExp = 0, coins = std::max(0, stage.money);
    for (const auto& drop : shownDrops(call.server, stage.drop)) {
        const int kind = drop.type.value_or(0);
        if (kind == kTeamExpDrop)
            sweepExp += drop.number.value_or(0);
        else if (kind == kHeroExpDrop)
            heroExp += drop.number.value_or(0);
        else if (kind == players::kCoin)
            coins += drop.number.value_or(0);
        else if (kind == kHeroDrop)
            heroDrops.push_back(drop);
        else
            takings.push_back(drop);
    }
    auto rowDrops = takings;
    if (heroExp > 0) rowDrops.push_back({kHeroExpDrop, 0, heroExp});
    s2c::QUICK_PASS_RESULT out{sweeps, resets, mission, state.challengeCount, std::vector<s2c::QuickPassItemRecord>{}};
    // The stamina, the cards, the ingots, the takings and the stage's counts change together or not at all.
    bool spent = false;
    bag::Changes changes;
    std::optional<players::Experience> gained;
    // Each hero's level before the first sweep, and its change after the last.
    std::map<std::int64_t, std::pair<int, s2c::FightExpRecord>> grown;
    {
        Database::Transaction tx(call.server.db());
        spent = players::spendCounter(call.server, call.session.account, players::kStamina, stage.consume * times);
        if (spent) {
            if (price > 0 && !call.pay(tx, players::kSycee, price)) return;
            if (byCards > 0 && !bag::takeGoods(call, cardItem, std::int64_t(byCards) * perSweep, changes)) {
                call.refuse(errors::kNotEnough);
                return;
            }
            if (coins > 0) call.grant(tx, players::kCoin, coins * times);
            giveDrops(call, tx, takings, changes, times);
            const auto lineUp = lineup::mainLineUp(call);
            int level = player ? player->level : 1;
            for (int k = 0; k < times; ++k) {
                const int before = level;
                if (const auto team = players::addExperience(call, sweepExp); team.level > 0) {
                    level = team.level;
                    const bool rose = team.level > team.oldLevel;
                    if (!gained) {
                        gained = team;
                    } else {
                        if (rose && gained->level == gained->oldLevel) gained->oldStamina = team.oldStamina;
                        if (rose) gained->stamina = team.stamina;
                        gained->level = team.level;
                        gained->exp = team.exp;
                    }
                }
                // A hero among the drops comes with the first sweep, his souls with each after it.
                auto row = rowDrops;
                for (const auto& hero : heroes::heroesAsGiven(call, heroDrops, newHeroes)) {
                    giveDrops(call, tx, {hero}, changes);
                    row.push_back(hero);
                }
                out.itemlist->push_back({before, level, int(sweepExp), int(coins), std::move(row)});
                for (const auto& [position, gmid] : lineUp)
                    if (auto hero = heroes::addExperience(call, gmid, heroExp, level)) {
                        const auto was = grown.find(gmid);
                        const int first = was == grown.end() ? hero->oldLev.value_or(1) : was->second.first;
                        grown.insert_or_assign(gmid, std::pair{first, *hero});
                    }
            }
            state.challengeCount = state.challengeCount.value_or(0) + times;
            saveStage(call, state);
            sweeps += times;
            saveCounts(call, sweeps, resets);
            tasks::noteDeed(call, tasks::Deed::StageWon, times);
            tx.commit();
        }
    }
    if (!spent) {
        call.refuse(kNoStamina);
        return;
    }
    players::pushResources(call, {players::kSycee, players::kCoin, players::kGenuineQi});
    players::pushCounter(call.server, call.session, players::kStamina);
    bag::pushChanges(call, changes);
    for (const auto& hero : newHeroes) call.push(s2c::OBTAIN_PARTNER{hero});
    if (gained) players::pushExperience(call, *gained);
    for (const auto& [gmid, change] : grown)
        heroes::pushLevelAndExperience(call, gmid, change.first, change.second.currLev.value_or(1),
                                       change.second.currExp.value_or(0));
    out.challengeCount = state.challengeCount;
    out.useQuickPassTimes = sweeps;
    call.push(out);
}

const bool campaignSingle = Handlers::add<c2s::SINGLE_SWEEP_SECTION>(
    [](Call& call, const c2s::SINGLE_SWEEP_SECTION& r) { campaignSweep(call, r.missionId.value_or(0), 1); });

const bool many = Handlers::add<c2s::SWEEP_SECTION>(
    [](Call& call, const c2s::SWEEP_SECTION& r) { campaignSweep(call, r.missionId.value_or(0), r.count.value_or(0)); });

const bool campaignReset =
    Handlers::add<c2s::RESET_CHALLENGE_COUNT_REQUEST>([](Call& call, const c2s::RESET_CHALLENGE_COUNT_REQUEST& r) {
        openCampaign(call);
        const auto& t = campaignTables(call.server);
        const int mission = r.missionId.value_or(0);
        if (!t.stages.count(mission)) {
            call.refuse(errors::kBadRequest);
            return;
        }
        auto state = stageOf(call, mission);
        const auto player = players::find(call.server.db(), call.session.account);
        const int allowed = vipBenefit(call.server, kResetsBenefit, player ? player->vipLevel : 0);
        if (state.resetCount.value_or(0) >= allowed) {
            call.refuse(allowed > 0 ? kNoResetsLeft : kVipTooLow);
            return;
        }
        // Reset tokens pay when the bag holds the count this reset asks, ingots otherwise, as the stage's popup offers.
        const int nth = state.resetCount.value_or(0) + 1;
        const auto tokens = t.resetTokens.find(1);
        const int tokenItem = tokens != t.resetTokens.end() ? tokens->second.token_id : 0;
        const int tokenCost = tokenItem ? resetTokenCost(tokens->second, nth) : 0;
        bag::ensureBag(call);
        const bool byTokens = tokenCost > 0 && bag::goodsCount(call, tokenItem) >= tokenCost;
        bag::Changes changes;
        {
            // The price and the reset are kept together or not at all.
            Database::Transaction tx(call.server.db());
            if (byTokens) {
                if (!bag::takeGoods(call, tokenItem, tokenCost, changes)) {
                    call.refuse(errors::kNotEnough);
                    return;
                }
            } else if (!call.pay(tx, players::kSycee, std::int64_t(nth) * t.syceePerReset)) {
                return;
            }
            state.challengeCount = 0;
            state.resetCount = nth;
            saveStage(call, state);
            auto [sweeps, resets] = campaignCounts(call);
            saveCounts(call, sweeps, resets + 1);
            tx.commit();
        }
        if (byTokens)
            bag::pushChanges(call, changes);
        else
            players::pushResources(call, {players::kSycee});
        call.push(s2c::RESET_CHALLENGE_COUNT_RESULT{mission});
    });

const bool campaignBox =
    Handlers::add<c2s::OPEN_CHAPTER_BOX_REQUEST>([](Call& call, const c2s::OPEN_CHAPTER_BOX_REQUEST& r) {
        openCampaign(call);
        const auto& t = campaignTables(call.server);
        const auto it = t.boxes.find(r.id.value_or(0));
        if (it == t.boxes.end() || it->second.mapid != r.mapid.value_or(0) ||
            it->second.difficulty != r.difficulty.value_or(0)) {
            call.refuse(errors::kBadRequest);
            return;
        }
        int stars = 0;
        for (const auto& [id, row] : t.stages)
            if (row.mapid == it->second.mapid && row.difficulty == it->second.difficulty)
                stars += std::min(3, stageOf(call, id).starLevel.value_or(0));
        const bool opened = !call.server.db()
                                 .query("SELECT 1 FROM campaign_boxes WHERE account = ? AND box = ?",
                                        {call.session.account, std::int64_t(it->first)})
                                 .empty();
        if (opened || stars < it->second.need_star) {
            call.refuse(errors::kBadRequest);
            return;
        }
        // The box's currencies go to the purse, its goods to the bag and a hero to the list (as souls when owned); all
        // are told after the commit.
        std::vector<s2c::DropItem> rewards;
        std::vector<s2c::HeroRecord> gained;
        bag::Changes changes;
        heroes::heroList(call);  // the starter heroes exist before the transaction
        {
            Database::Transaction tx(call.server.db());
            call.server.db().exec("INSERT INTO campaign_boxes (account, box) VALUES (?, ?)",
                                  {call.session.account, std::int64_t(it->first)});
            rewards = heroes::heroesAsGiven(call, configuredRewards(call.server, it->second.reward_id), gained);
            giveDrops(call, tx, rewards, changes);
            tx.commit();
        }
        bag::pushChanges(call, changes);
        for (const auto& hero : gained) call.push(s2c::OBTAIN_PARTNER{hero});
        call.push(s2c::REWARD_INFO{rewards});
        players::pushResources(call, {players::kCoin, players::kSycee, players::kGenuineQi});
        call.push(s2c::CHAPTER_BOX_OPEN{it->first});
    });

const bool campaignAtLogin = LoginPushes::add([](Call& call) {
    openCampaign(call);
    s2c::MISSION_LIST list;
    const auto [sweeps, resets] = campaignCounts(call);
    list.useQuickPassTimes = sweeps;
    list.useResetTimes = resets;
    list.openBoxIdList.emplace();
    for (const auto& row : call.server.db().query("SELECT box FROM campaign_boxes WHERE account = ? ORDER BY box",
                                                  {call.session.account}))
        list.openBoxIdList->push_back(int(asInt(row[0])));
    list.missionlist.emplace();
    for (const auto& row : call.server.db().query(
             "SELECT mission FROM campaign_stages WHERE account = ? ORDER BY mission", {call.session.account}))
        list.missionlist->push_back(stageOf(call, int(asInt(row[0]))));
    call.push(list);
    std::vector<int> unlocked;
    const bool open =
        multipleSweepOpen(campaignTables(call.server), players::find(call.server.db(), call.session.account));
    if (open) unlocked.push_back(kMultipleSweep);
    call.session.marks[kMultipleSweepTold] = open ? 1 : 0;
    call.push(s2c::UNLOCK_ALL_FUNCTION{unlocked});
});

// The VIP level that opens the multiple sweep reached during the session: the client adds it to its list and says
// so, as the next login's list would have it.
const bool multipleSweepOpened = AfterRequests::add([](Call& call) {
    const auto told = call.session.marks.find(kMultipleSweepTold);
    if (told == call.session.marks.end() || told->second != 0) return;
    if (!multipleSweepOpen(campaignTables(call.server), players::find(call.server.db(), call.session.account))) return;
    told->second = 1;
    call.push(s2c::UNLOCK_FUNCTION{kMultipleSweep});
});

}  // namespace
}  // namespace nf::server

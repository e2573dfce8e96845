// The fight's requests: a fight of a mode (its description, after the strategies), the report chunks and the end
// request (duplicates included) with the result, the replays of stored reports, and the skill strategies' saves;
// the strategies go to a session at its login.
#include <algorithm>
#include <functional>
#include <map>

#include "Server.h"
#include "fight/FightCast.h"
#include "fight/FightResults.h"
#include "fight/FightStore.h"
#include "heroes/Heroes.h"
#include "lineup/Lineups.h"
#include "login/Players.h"
#include "messages/common.h"

namespace nf::server::fight {

std::map<int, ResultHook>& resultHooks() {
    static std::map<int, ResultHook> hooks;
    return hooks;
}

std::map<int, ReportHook>& reportHooks() {
    static std::map<int, ReportHook> hooks;
    return hooks;
}

bool setReportHook(int fighttype, ReportHook hook) {
    reportHooks()[fighttype] = std::move(hook);
    return true;
}

void listTakings(s2c::FIGHT_RESULT& result, const std::vector<s2c::DropItem>& takings) {
    constexpr int kGoods = 1;
    for (const auto& drop : takings) {
        const s2c::FightDropRecord shown{drop.type, drop.itemId.value_or(0), int(drop.number.value_or(0))};
        auto& list = drop.type == kGoods ? result.itemlist : result.reslist;
        if (!list) list.emplace();
        list->push_back(shown);
    }
}

void listFighters(Call& call, s2c::FIGHT_RESULT& result) {
    auto& db = call.server.db();
    const std::int64_t me = call.session.account;
    if (const auto player = players::find(db, me))
        result.teamexp = s2c::FightExpRecord{0, player->level, player->level, int(player->exp), int(player->exp), 0};
    for (const auto& [position, gmid] : lineup::mainLineUp(call))
        if (const auto hero = heroes::findHero(db, me, gmid)) {
            if (!result.explist) result.explist.emplace();
            result.explist->push_back({hero->hero, hero->level, hero->level, int(hero->exp), int(hero->exp), 0});
        }
}

std::optional<std::int64_t> takeMark(Call& call, std::string_view mark) {
    const auto it = call.session.marks.find(mark);
    if (it == call.session.marks.end()) return std::nullopt;
    const auto value = it->second;
    call.session.marks.erase(it);
    return value;
}

int fallenOwn(const c2s::FIGHT_END_REQUEST& report) {
    constexpr int kFirstEnemySlot = 9;
    int fallen = 0;
    for (const auto& state : report.finalState.value_or(std::vector<c2s::FightFinalStateRecord>{}))
        if (state.posindex.value_or(0) < kFirstEnemySlot && state.currHp.value_or(0) <= 0) ++fallen;
    return fallen;
}

int starsByFallen(int fallen) { return fallen == 0 ? 3 : (fallen == 1 ? 2 : 1); }

bool setResultHook(int fighttype, ResultHook hook) {
    resultHooks()[fighttype] = std::move(hook);
    return true;
}

namespace {

const bool request = Handlers::add<c2s::FIGHT_REQUEST>([](Call& call, const c2s::FIGHT_REQUEST& r) {
    const int type = r.fighttype.value_or(1);
    const auto& content = call.server.config().content;
    std::vector<s2c::FightRoleRecord> enemies = targetLineUp(content, r.targetId.value_or(0));
    if (enemies.empty()) {
        call.refuse(errors::kBadRequest);
        return;
    }
    beginFight(call, type, starterLineUp(content), std::move(enemies));
});

const bool chunk =
    Handlers::add<c2s::FIGHT_RERORT>([](Call& call, const c2s::FIGHT_RERORT& r) { FightStore(call).addChunk(r); });

const bool end = Handlers::add<c2s::FIGHT_END_REQUEST>([](Call& call, const c2s::FIGHT_END_REQUEST& r) {
    FightStore store(call);
    const auto type = store.pendingType();
    // The same report again (its answer was lost, or the client reconnected): the answer it had, granted once.
    if (const auto answered = type ? store.answeredResult() : std::nullopt) {
        call.session.sendBody(s2c::FIGHT_RESULT::code, *answered);
        return;
    }
    if (!type || !store.endFight(r)) {
        // The refusal names the result that the client waits for.
        call.push(s2c::ERROR_CODE{s2c::FIGHT_RESULT::code, errors::kBadRequest});
        return;
    }
    // The stand-in cannot compute the fight (no seed travels): it takes the reported outcome.
    const bool win = r.win.value_or(false);
    s2c::FIGHT_RESULT result;
    result.result = win ? 3 : 0;
    if (const auto it = resultHooks().find(*type); it != resultHooks().end()) it->second(call, *type, win, result);
    if (const auto it = reportHooks().find(*type); it != reportHooks().end()) it->second(call, r, win, result);
    store.keepResult(result);
    call.push(result);
});

const bool fightReplay = Handlers::add<c2s::FIGHT_REPLAY_REQUEST>([](Call& call, const c2s::FIGHT_REPLAY_REQUEST& r) {
    const auto body = FightStore(call).replayBody(r.reportId.value_or(0));
    if (!body) {
        call.refuse(errors::kBadRequest);
        return;
    }
    call.session.sendBody(
        r.asDefender.value_or(false) ? s2c::FIGHT_REPLAY::code : s2c::PLAY_REPLAY_ARENA_TOP_SUCCESS::code, *body);
});

// What the editor can send: a line-up type, at most nine heroes in the cast order and at most seven conditional
// slots, each with a hero, a condition 1-3 and a percent 0-100.
bool wellFormedStrategy(const c2s::CUSTOM_SKILL_INFO_CLIENT& r) {
    constexpr int kTypes = 13, kBaseSlots = 9, kSpecialSlots = 7;
    const int type = r.strategyType.value_or(0);
    if (type < 1 || type > kTypes) return false;
    const auto& base = r.baseOrder.value_or(std::vector<std::int32_t>{});
    if (base.size() > std::size_t(kBaseSlots)) return false;
    if (std::any_of(base.begin(), base.end(), [](std::int32_t id) { return id <= 0; })) return false;
    const auto& slots = r.specialOrder.value_or(std::vector<c2s::SpecialOrderRecord>{});
    if (slots.size() > std::size_t(kSpecialSlots)) return false;
    return std::all_of(slots.begin(), slots.end(), [](const c2s::SpecialOrderRecord& s) {
        const int condition = s.specialOrderType.value_or(0), percent = s.percentNum.value_or(0);
        return s.roleId.value_or(0) > 0 && condition >= 1 && condition <= 3 && percent >= 0 && percent <= 100;
    });
}

const bool save = Handlers::add<c2s::CUSTOM_SKILL_INFO_CLIENT>([](Call& call, const c2s::CUSTOM_SKILL_INFO_CLIENT& r) {
    if (!wellFormedStrategy(r)) return call.refuse(errors::kBadRequest);
    FightStore(call).saveStrategy({r.strategyType, r.isUse, r.baseOrder, r.specialOrder});
    call.push(s2c::UPDATE_CUSTOM_SKILL_SUCESS{r.strategyType});
});

const bool strategies =
    LoginPushes::add([](Call& call) { call.push(s2c::CUSTOM_SKILL_STRATEGY_INFO{FightStore(call).strategies()}); });

}  // namespace
}  // namespace nf::server::fight

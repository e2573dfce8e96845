/*
 * Keeps hook callbacks by manager name and runs ordered step lists over them. The header's add()
 * wraps whichever of the four hooks a manager has and passes the entry to insert(); run() later
 * looks up each step's name and calls the hook that step asks for. The lists are compile-time
 * arrays handed out as spans by the functions at the end, so a caller picks a list and passes it
 * to run(). Entries hold references to managers, not ownership, so a registered manager must
 * outlive every later run().
 */
#include "game/model/ManagerRegistry.h"

#include <array>
#include <stdexcept>

namespace nf::model {

// Both containers receive the same name: the map serves lookup, the vector remembers insertion
// order, which the sorted map would lose. The duplicate check comes before either is touched, so a
// rejected name leaves the registry as it was.
void ManagerRegistry::insert(std::string name, Entry entry) {
    if (byName_.contains(name)) throw std::logic_error("manager registered twice: " + name);
    // The name is copied here first because the next line moves it into the map; in the opposite
    // order the vector would receive a moved-from string.
    order_.push_back(name);
    byName_.emplace(std::move(name), std::move(entry));
}

// Steps run strictly in list order, and a name listed twice is called twice. An exception from a
// hook leaves the loop, so the steps after it do not run.
void ManagerRegistry::run(std::span<const Step> steps) const {
    for (const Step& step : steps) {
        // The map's transparent comparator lets the string_view be looked up without building a
        // std::string. The match is exact: a misspelt name in a list is skipped just as quietly as
        // a manager that is not built.
        const auto it = byName_.find(step.name);
        if (it == byName_.end()) continue;  // not built yet
        const Entry& entry = it->second;
        // Only reload has a fallback: a manager without reload() gets its restart() instead. A
        // missing dailyReset or requestAtLogin stays an empty function. For example,
        // S{"PayManager", H::reload} calls reload() if that manager has one and restart()
        // otherwise, while S{"MallManager", H::dailyReset} never turns into a restart. All
        // branches are const lvalues of one type, so the reference binds without copying the
        // function.
        const auto& hook = step.hook == Hook::restart      ? entry.restart
                           : step.hook == Hook::reload     ? (entry.reload ? entry.reload : entry.restart)
                           : step.hook == Hook::dailyReset ? entry.dailyReset
                                                           : entry.requestAtLogin;
        // The entry may lack the hook, and calling an empty std::function would throw
        // std::bad_function_call.
        if (hook) hook();
    }
}

namespace lifecycle {
namespace {

using H = ManagerRegistry::Hook;
using S = ManagerRegistry::Step;

// A manager whose own word for the hook differs (NotifyManager:reset, FactionManager:reConnect) answers it in its
// restart(); the codex's RequestIllustration is its requestAtLogin().
constexpr std::array kRestartBeforeReset{
    S{"RewardManager"},       S{"ActivityManager"},
    S{"WulinManager"},        S{"EquipmentManager"},
    S{"BagManager"},          S{"StrategyManager"},
    S{"OtherPlayerManager"},  S{"CardRoleManager"},
    S{"ViewDataCache"},       S{"MissionManager"},
    S{"ArenaManager"},        S{"ClimbManager"},
    S{"NorthClimbManager"},   S{"HeroMeetingManager"},
    S{"PayManager"},          S{"CommonManager"},
    S{"AlertManager"},        S{"SettingManager"},
    S{"NotifyManager"},       S{"TaskManager"},
    S{"ResYesterdayManager"}, S{"QiyuManager"},
    S{"MonthCardManager"},    S{"MallManager"},
    S{"BloodFightManager"},   S{"OperationActivitiesManager"},
    S{"SevenDaysManager"},    S{"ShiXinTaiManager"},
};
// Steps without a second argument take the default hook, restart. AssistFightManager is listed
// here and again in kRestartTail, so running both lists restarts it twice; its restart() has to
// tolerate that.
constexpr std::array kRestartAfterReset{
    S{"NiuBilityManager"},
    S{"AdventureTreasureManager"},
    S{"IllustrationManager"},
    S{"FateManager"},
    S{"RankManager"},
    S{"WeekRaceManager"},
    S{"FactionManager"},
    S{"FactionPracticeManager"},
    S{"MultiServerFightManager"},
    S{"ChatManager"},
    S{"FriendManager"},
    S{"HeadPicFrameManager"},
    S{"BossFightManager"},
    S{"ZhengbaManager"},
    S{"AssistFightManager"},
    S{"HoushanManager"},
    S{"MiningManager"},
    S{"PeakManager"},
    S{"EmployManager"},
    S{"PlayBackManager"},
    S{"QiYuanManager"},
    S{"QianXiuManager"},
    S{"TianMingManager"},
    S{"FactionFightManager"},
    S{"CrossGuildBattleManager"},
    S{"SevenDayPowerManager"},
    S{"GambleManager"},
    S{"JiSiManager"},
    S{"EverydayNoticeManager"},
    S{"SkyBookManager"},
    S{"XinFaManager"},
    S{"LongMenPoManager"},
    S{"CustomSkillAiManage"},
    S{"FightManager"},
    S{"GetCardManager"},
    // Not in the re-login's list: the treasure hunt keeps its state for the account that logs in again.
    S{"TreasureManager"},
};
// The assists (last) reset at logout too, with the friends' side of them.
constexpr std::array kRestartTail{
    S{"WestClimbManager"},      S{"ChuangzhenManager"}, S{"TianJiLunManager"},   S{"StrategyCardManager"},
    S{"RechargeTicketManager"}, S{"RedPacketManager"},  S{"StarHeroManager"},    S{"KingOfWarManager"},
    S{"WoodActivityManager"},   S{"WuLinEnemyManager"}, S{"BiaoCheManager"},     S{"CrossZhengBaManager"},
    S{"EudemonManager"},        S{"AutoTestManager"},   S{"GuildBossManager"},   S{"FactionJiShiTangManager"},
    S{"LangHuanManager"},       S{"GoldenCardManager"}, S{"AnniversaryManager"}, S{"AssistFightManager"},
};
// The events manager's reset changes nothing: its restart runs in the restart list.
constexpr std::array kReset{S{"PlayerGuideManager"}, S{"RewardManager"}};
// A bare step means a full restart even in this list; just the steps marked H::reload take the
// lighter path. Giving a manager a reload() therefore changes nothing here until its step names
// that hook. IllustrationManager appears twice on purpose of order: its restart comes first and
// its requestAtLogin near the end, so the request follows the restart. A manager left out, such as
// MallManager, is not touched by this list.
constexpr std::array kReload{
    S{"ActivityManager"},
    S{"RewardManager"},
    S{"WulinManager"},
    S{"EquipmentManager"},
    S{"BagManager"},
    S{"StrategyManager"},
    S{"OtherPlayerManager"},
    S{"CardRoleManager"},
    S{"ViewDataCache"},
    S{"MissionManager"},
    S{"ArenaManager"},
    S{"HeroMeetingManager", H::reload},
    S{"PayManager", H::reload},
    S{"CommonManager"},
    S{"FateManager"},
    S{"SettingManager"},
    S{"NotifyManager"},
    S{"NiuBilityManager"},
    S{"TaskManager", H::reload},
    S{"ResYesterdayManager"},
    S{"QiyuManager"},
    S{"MonthCardManager"},
    S{"BloodFightManager"},
    S{"OperationActivitiesManager"},
    S{"WeekRaceManager"},
    S{"FactionManager", H::reload},
    S{"FactionPracticeManager"},
    S{"MultiServerFightManager"},
    S{"ChatManager", H::reload},
    S{"FriendManager", H::reload},
    S{"HeadPicFrameManager", H::reload},
    S{"EmployManager"},
    S{"GambleManager"},
    S{"JiSiManager"},
    S{"EverydayNoticeManager"},
    S{"GetCardManager"},
    S{"IllustrationManager"},
    S{"SkyBookManager"},
    S{"XinFaManager"},
    S{"CustomSkillAiManage"},
    S{"StrategyCardManager"},
    S{"PeakManager", H::reload},
    S{"ChuangzhenManager"},
    S{"RechargeTicketManager"},
    S{"KingOfWarManager"},
    S{"WoodActivityManager"},
    S{"EudemonManager"},
    S{"AutoTestManager"},
    S{"GoldenCardManager"},
    S{"IllustrationManager", H::requestAtLogin},
    S{"AnniversaryManager"},
};
// Each manager's daily hook is its dailyReset(), whatever the feature calls it (resetMissionData, reset_24 ...).
constexpr std::array kDailyBefore{
    S{"MissionManager", H::dailyReset},
    S{"QiyuManager", H::dailyReset},
    S{"NiuBilityManager", H::restart},
};
// QiYuanManager is the exception here: the day change gives it a full restart. The other steps
// need a dailyReset() on the manager, because run() has no fallback for that hook and passes over
// a manager without one.
constexpr std::array kDailyAfter{
    S{"MallManager", H::dailyReset},
    S{"BossFightManager", H::dailyReset},
    S{"FriendManager", H::dailyReset},
    S{"MonthCardManager", H::dailyReset},
    S{"FactionManager", H::dailyReset},
    S{"AssistFightManager", H::dailyReset},
    S{"AdventureManager", H::dailyReset},
    S{"SevenDaysManager", H::dailyReset},
    S{"OperationActivitiesManager", H::dailyReset},
    S{"GoldEggManager", H::dailyReset},
    S{"JiSiManager", H::dailyReset},
    S{"PayManager", H::dailyReset},
    S{"NorthClimbManager", H::dailyReset},
    S{"EmployManager", H::dailyReset},
    S{"QiYuanManager", H::restart},
    S{"RechargeTicketManager", H::dailyReset},
    S{"StarHeroManager", H::dailyReset},
    S{"TaskManager", H::dailyReset},
    S{"CrossZhengBaManager", H::dailyReset},
    S{"BagManager", H::dailyReset},
    S{"FactionJiShiTangManager", H::dailyReset},
    S{"SettingManager", H::dailyReset},
};
// The mercenaries' four queries, the recall tasks, the purchase log, the codex and the star-hero ranking page 5.
constexpr std::array kPlayerInfo{
    S{"EmployManager", H::requestAtLogin},   S{"PlayBackManager", H::requestAtLogin},
    S{"MallManager", H::requestAtLogin},     S{"IllustrationManager", H::requestAtLogin},
    S{"StarHeroManager", H::requestAtLogin},
};

}  // namespace

// The arrays have static storage and their names are string literals, so this span and those below
// stay valid for the whole program and may be kept.
std::span<const ManagerRegistry::Step> restartBeforeReset() { return kRestartBeforeReset; }
std::span<const ManagerRegistry::Step> restartAfterReset() { return kRestartAfterReset; }
std::span<const ManagerRegistry::Step> restartTail() { return kRestartTail; }
// RewardManager is also in restartBeforeReset(), so a full restart that runs both lists restarts
// it twice.
std::span<const ManagerRegistry::Step> resetSteps() { return kReset; }
std::span<const ManagerRegistry::Step> reloadSteps() { return kReload; }
// NiuBilityManager is restarted outright at the day change, while the other two steps call
// dailyReset().
std::span<const ManagerRegistry::Step> dailyBefore() { return kDailyBefore; }
std::span<const ManagerRegistry::Step> dailyAfter() { return kDailyAfter; }
// Each step asks for requestAtLogin, so a manager without that hook sends nothing.
// IllustrationManager's request is also part of reloadSteps().
std::span<const ManagerRegistry::Step> playerInfoRequests() { return kPlayerInfo; }

}  // namespace lifecycle
}  // namespace nf::model

/*
 * Keeps the server's task list and today's activity points, answers questions about them for the
 * screens, and sends the player from a task to the place where it is done. Requests only send a
 * message and note what was asked; the handlers registered in the constructor change the records
 * when the answer comes and then redraw, open a screen or dispatch the event. The notes in
 * pendingCategory_ and pendingBox_ link a request to its answer. Jumps run from a task's type
 * through a static table, whose row gives a gate to pass and an action to run.
 */
#include "game/features/tasks/TaskManager.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <utility>

#include "framework/core/Log.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseLayer.h"
#include "game/common/BaseScene.h"
#include "game/common/FeatureCalls.h"
#include "game/common/GetHeroResultLayer.h"
#include "game/common/ToastMessage.h"
#include "game/connection/CommonManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TownTables.h"
#include "game/features/assist/AssistAgreeLayer.h"
#include "game/features/assist/AssistFightManager.h"
#include "game/features/bag/BagLayer.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/codex/IllustrationManager.h"
#include "game/features/encounters/GambleManager.h"
#include "game/features/encounters/QiyuManager.h"
#include "game/features/examination/KaojiaoManager.h"
#include "game/features/friends/FriendManager.h"
#include "game/features/guide/PlayerGuideManager.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/lineup/LineupTypes.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/mall/MallManager.h"
#include "game/features/mines/MiningManager.h"
#include "game/features/pets/EudemonManager.h"
#include "game/features/tasks/SevenDaysManager.h"
#include "game/features/tasks/TaskScreen.h"
#include "game/features/top_up/MonthCardManager.h"
#include "game/features/top_up/PayManager.h"
#include "game/features/top_up/VipRuleManager.h"
#include "game/features/tournaments/CrossZhengBaManager.h"
#include "game/features/tower/ClimbManager.h"
#include "game/features/travel/AdventureManager.h"
#include "game/features/trials/BossFightManager.h"
#include "game/features/trials/ChuangzhenManager.h"
#include "game/fight/strategy/CustomSkillAiManage.h"
#include "game/model/BagManager.h"
#include "game/model/CardRoleManager.h"
#include "game/model/EquipmentManager.h"
#include "game/model/MainPlayer.h"
#include "messages/tasks.h"

namespace nf::tasks {
namespace {

// Milliseconds between the server's finish notice and the first attempt to show its toast.
constexpr double kFinishToastMs = 2000;
/// How often a finish toast held back by a fight looks again whether the player has left it.
constexpr double kFightLeftPollMs = 500;
// An exclusive upper bound on ids in GetFirstDailyTask: 99999999 can still be picked, 100000000
// cannot.
constexpr int kLastChosenDailyId = 100000000;
// Used by the two rows whose opening level is written here and not looked up in the function
// table.
constexpr int kFixedLevel = 15;
/// The task type whose jump queues the hero screen's guide, and that guide.
constexpr int kQueuedGuideTask = 602, kQueuedGuide = 1000;

/// A fight or its result is on the screen: a finish toast there would stand over the heroes' portraits.
bool inFight() {
    // With no current scene the name stays empty and matches neither scene, so a toast is not held
    // back. The match is on class names as text, so renaming either scene class means changing the
    // strings here too.
    const BaseScene* scene = currentScene();
    const std::string name = scene ? scene->className() : std::string();
    return name == "FightScene" || name == "FightResultScene";
}

/// A hero just won stands on a card in the middle of the window, where a toast would lie across his face.
bool heroShown() {
    if (!Game::exists() || !Game::current().find<AlertManager>()) return false;
    // Looks through every open layer, not just the top one, so a hero card covered by another
    // layer still counts.
    return std::ranges::any_of(the<AlertManager>().openLayers(),
                               [](BaseLayer* layer) { return dynamic_cast<GetHeroResultLayer*>(layer) != nullptr; });
}

// Gives 0 when there is no game or no player yet. A gate for level 1 or higher then refuses, and
// shown() lets through only rows whose show_level is 0 or less.
int playerLevel() {
    const auto* player = Game::exists() ? Game::current().find<model::MainPlayer>() : nullptr;
    return player ? player->getLevel() : 0;
}

void toastOpenLevel(int level) {
    // format() may yield no value; the toast then gets an empty text.
    toastMessage(data::stringUtils::format(data::text("common_function_openlevel"), level).value_or(""));
}

/// A gate: true when the jump may go; a refusal has shown its toast.
using Gate = std::function<bool()>;

// For rows without a condition, so that CanGoToLayer can call the gate of any row without testing
// for an empty function.
Gate none() {
    return [] { return true; };
}
// The required level itself passes: for level 15, a player at 15 goes on, while one at 14 gets the
// toast. The player's level is read when the gate runs, not when it is made.
Gate atLevel(int level) {
    return [level] {
        if (playerLevel() >= level) return true;
        toastOpenLevel(level);
        return false;
    };
}
// The opening level is looked up on every call, because the gate sits in a table that is built
// once. An id without an opening level uses the fallback: function(401) then asks for level 0 and
// lets everyone pass, whereas function(1204, 50) asks for level 50.
Gate function(int id, int fallback = 0) {
    return [id, fallback] {
        const int level = data::FunctionOpenConfigure().getOpenLevel(id).value_or(fallback);
        // Makes a level gate and runs it at once, so the refusal and its toast are the same as for
        // a fixed level.
        return atLevel(level)();
    };
}
Gate guild() {
    return [] {
        if (askFeature<guild::FactionManager>(false, [](auto& g) { return g.isJoinFaction(); })) return true;
        toastMessage(data::text("TaskManager_ask_join_fation"));
        return false;
    };
}

/// The north cave opens at a floor of the tower, not at a level.
Gate northCave() {
    return [] {
        const int floor = askFeature<tower::ClimbManager>(1, [](auto& climb) { return climb.getClimbFloorNum(); });
        // The needed floor is read from the constants on each call and appears in the toast too,
        // so the check and the message agree.
        const int needed = static_cast<int>(data::ConstantData().getValue("North.Cave.Open.Floor"));
        if (floor >= needed) return true;
        toastMessage(data::stringUtils::format(data::text("BEIKU_OPEN_NOT_ENOUGH_LEVEL"), needed).value_or(""));
        return false;
    };
}

/// A box in the bag is opened there whatever the level; without one the shop's page of boxes needs the shop.
Gate boxOrShop() {
    return [] {
        if (askFeature<model::BagManager>(false, [](auto& bag) { return bag.getBox() != nullptr; })) return true;
        // Reached only without a box, so the shop's level toast never appears to a player who can
        // open a box in the bag.
        return function(106)();
    };
}

// Both ends are included, so {115, 117} covers 115, 116 and 117, and a single type is written
// twice, as in {126, 126}.
struct Span {
    int first = 0, last = 0;
};

// One row of the jump table. The gate is kept apart from the action so that the action can assume
// the condition holds, and so that a caller can ask whether a row exists without running either.
struct Jump {
    std::vector<Span> types;
    Gate gate;
    std::function<void(const TaskJump&)> go;
};

// Wraps a call on manager M into a table action that goes through openFeature. The closure keeps
// feature as a string_view, so the name must outlive the table; string literals do. The callable
// is copied in and must not hold references to locals of jumps().
template <class M, class F>
std::function<void(const TaskJump&)> on(std::string_view feature, F f) {
    return [feature, f](const TaskJump& task) { openFeature<M>(feature, [&](M& m) { f(m, task); }); };
}

std::vector<Span> spans(std::initializer_list<Span> list) { return list; }

// Partner of boxOrShop(): it asks for the box again, since a gate hands on nothing but true or
// false. Keep the two tests alike, or a player could reach the shop page without its level check.
std::function<void(const TaskJump&)> openBoxOrShop() {
    return [](const TaskJump&) {
        auto* bag = Game::current().find<model::BagManager>();
        if (auto box = bag ? bag->getBox() : nullptr) {
            // The bag must be opened before the lookup below, which finds the screen by its layer
            // name. If no such screen is found, the bag simply stays open with nothing selected.
            bag->ShowBagLayer();
            if (auto* screen = dynamic_cast<bag::BagLayer*>(the<AlertManager>().getLayerByName(bag::BagLayer::kPath)))
                screen->select(model::BagEntry(box));
            // Leaves here so that the shop does not open on top of the bag.
            return;
        }
        openFeature<mall::MallManager>("mall", [](auto& mall) { mall.openMallLayer(3); });
    };
}

// The helpers above the table build actions that several rows share. The table is static and
// outlives them, so whatever they capture, such as an entry, page or tab number, is held by value.
const std::vector<Jump>& jumps() {
    using campaign::MissionManager;
    using model::CardRoleManager;
    using model::EquipmentManager;
    const auto map = on<MissionManager>("campaign", [](MissionManager& m, const TaskJump&) { m.showHomeLayer(); });
    const auto elite = on<MissionManager>(
        "campaign", [](MissionManager& m, const TaskJump&) { m.showHomeLayer(MissionManager::DIFFICULTY1); });
    const auto smithy =
        on<EquipmentManager>("smithy", [](EquipmentManager& m, const TaskJump&) { m.OpenSmithyMainLaye(); });
    const auto lineup = on<CardRoleManager>("heroes", [](CardRoleManager& m, const TaskJump&) { m.openRoleList(); });
    const auto heroInfo =
        on<CardRoleManager>("heroes", [](CardRoleManager& m, const TaskJump&) { m.openRoleInfoByIndex(1); });
    const auto activity = [](int entry) {
        return std::function<void(const TaskJump&)>(
            [entry](const TaskJump&) { the<hubs::ActivityManager>().showLayer(entry); });
    };
    const auto wulin = [](int entry) {
        return std::function<void(const TaskJump&)>(
            [entry](const TaskJump&) { the<hubs::WulinManager>().showLayer(entry); });
    };
    using hubs::ActivityManager;
    using hubs::WulinManager;
    const auto encounters = [](int kind) {
        return on<encounters::QiyuManager>(
            "encounters", [kind](encounters::QiyuManager& m, const TaskJump&) { m.OpenHomeLayer(kind); });
    };
    const auto mallPage = [](int page) {
        return on<mall::MallManager>("mall", [page](mall::MallManager& m, const TaskJump&) { m.openMallLayer(page); });
    };
    const auto bagTab = [](data::EnumBagItemType tab) {
        return on<model::BagManager>("bag", [tab](model::BagManager& m, const TaskJump&) {
            m.ShowBagLayerByButtonIndex(static_cast<int>(tab));
        });
    };
    using guild::FactionManager;
    // Takes a pointer to a FactionManager method without parameters, so that the guild rows differ
    // only in the screen they open. Membership is not tested here; a row that needs it names
    // guild() as its gate.
    const auto guildScreen = [](void (FactionManager::*open)()) {
        return on<FactionManager>("guild", [open](FactionManager& m, const TaskJump&) { (m.*open)(); });
    };
    // Built on the first call and reused afterwards; each row holds its types, its gate and its
    // action. Keep a type in one row only, because jumpFor stops at the first match and a later
    // row would never be reached. Anything that changes during play, such as the level or the
    // guild, has to be read inside the gate or action, not while the table is built.
    static const std::vector<Jump> table = {
        {spans({{103, 103}, {105, 105}, {120, 120}, {201, 201}, {901, 901}, {5007, 5007}}), none(), map},
        {spans({{106, 106}, {108, 108}, {705, 705}}), atLevel(kFixedLevel), elite},
        {spans({{126, 126}}), atLevel(kFixedLevel),
         on<MissionManager>("campaign",
                            [](MissionManager& m, const TaskJump& t) { m.showHomeToIndexLayer(t.target_value); })},
        {spans({{115, 117}}), function(401), activity(ActivityManager::TAP_Climb)},
        {spans({{2000, 2000}}), northCave(), activity(ActivityManager::TAP_Climb)},
        {spans({{118, 119}, {1200, 1200}}), function(301), activity(ActivityManager::TAP_Arena)},
        {spans({{123, 123}, {1601, 1609}, {1611, 1613}, {1621, 1623}}), function(601),
         activity(ActivityManager::TAP_Carbon)},
        {spans({{1400, 1400}, {521, 525}}), function(501), activity(ActivityManager::TAP_EverQuest)},
        {spans({{7150, 7150}}), function(2212), activity(ActivityManager::TAP_WestClimb)},
        {spans({{7080, 7080}}), function(2210), wulin(WulinManager::TAP_Peak)},
        {spans({{7623, 7625}}), none(), wulin(WulinManager::TAP_Hero)},
        {spans({{209, 209}, {401, 419}, {1150, 1154}}), function(101), smithy},
        {spans({{1500, 1500}, {1520, 1523}}), function(102), smithy},
        {spans({{208, 208}, {5001, 5006}}), function(103), smithy},
        {spans({{501, 515}}), function(104), smithy},
        {spans({{7030, 7034}}), function(2211), smithy},
        {spans({{203, 203}, {240, 240}, {311, 311}}), none(), lineup},
        {spans({{600, 615}, {902, 909}, {920, 920}, {2100, 2130}}), none(),
         [heroInfo](const TaskJump& task) {
             // The hero's info screen leads the first visit of its growth tabs through their guide.
             if (task.type == kQueuedGuideTask)
                 if (auto* guides = Game::current().find<guide::PlayerGuideManager>())
                     guides->setSpecialGuideId(kQueuedGuide);
             // Runs for every type in this row, while the guide is set for type 602 alone. It
             // comes after the guide id is set so that the id is already there when the info
             // screen opens.
             heroInfo(task);
         }},
        {spans({{241, 241}, {1300, 1300}, {1320, 1326}}), function(202), heroInfo},
        {spans({{242, 242}, {930, 935}}), function(201), heroInfo},
        {spans({{1100, 1100}}), function(800), heroInfo},
        {spans({{1700, 1700}, {1750, 1753}}), function(203), heroInfo},
        {spans({{806, 806}}), none(),
         on<CardRoleManager>("heroes", [](CardRoleManager& m, const TaskJump&) { m.openMainRoleStarUpLayer(); })},
        {spans({{314, 314}}), function(904), encounters(4)},
        {spans({{315, 315}}), function(903), encounters(3)},
        {spans({{316, 316}}), function(901), encounters(1)},
        {spans({{6000, 6000}}), none(),
         on<encounters::QiyuManager>("homestead",
                                     [](encounters::QiyuManager& m, const TaskJump&) { m.requestOpenJiayuan(true); })},
        {spans({{5009, 5010}, {5013, 5013}}), function(907),
         on<encounters::GambleManager>("gamble",
                                       [](encounters::GambleManager& m, const TaskJump&) { m.openGambleMainLayer(); })},
        {spans({{4001, 4003}, {4008, 4008}}), none(),
         on<travel::AdventureManager>("travel",
                                      [](travel::AdventureManager& m, const TaskJump&) { m.openHomeLayer(); })},
        {spans({{4005, 4006}}), none(),
         on<travel::AdventureManager>(
             "travel", [](travel::AdventureManager& m, const TaskJump&) { m.openAdventureMallLayer(); })},
        {spans({{306, 306}, {805, 805}}), none(),
         on<mall::MallManager>("mall", [](mall::MallManager& m, const TaskJump&) { m.openRecruitLayer(); })},
        {spans({{213, 213}, {319, 319}}), function(106), mallPage(2)},
        {spans({{301, 301}}), boxOrShop(), openBoxOrShop()},
        {spans({{7609, 7609}}), none(),
         on<mall::MallManager>(
             "mall",
             [](mall::MallManager& m, const TaskJump&) { m.openMallLayerByType(data::EnumMallType::JingXinMall, 1); })},
        {spans({{4007, 4007}, {7100, 7104}, {7301, 7302}, {7304, 7307}, {7401, 7404}, {7601, 7608}}), none(),
         bagTab(data::EnumBagItemType::TianShu)},
        {spans({{7610, 7622}}), none(), bagTab(data::EnumBagItemType::XinFa)},
        {spans({{317, 317}}), none(),
         on<top_up::VipRuleManager>("top_up",
                                    [](top_up::VipRuleManager& m, const TaskJump&) {
                                        m.showBuyReplyLayer(data::EnumRecoverableResType::PUSH_MAP);
                                    })},
        {spans({{318, 318}}), none(), [](const TaskJump&) { the<connection::CommonManager>().showBuyCoinLayer(); }},
        {spans({{313, 313}, {1010, 1013}}), none(),
         on<top_up::MonthCardManager>("monthcard",
                                      [](top_up::MonthCardManager& m, const TaskJump&) { m.openMonthCardLayer(); })},
        {spans({{1000, 1000}}), none(),
         on<top_up::PayManager>("pay", [](top_up::PayManager& m, const TaskJump&) { m.showPayHomeLayer(); })},
        {spans({{1001, 1001}, {5021, 5026}}), none(),
         on<top_up::PayManager>(
             "pay", [](top_up::PayManager& m, const TaskJump&) { m.showPayLayer(nullptr, std::nullopt, true); })},
        {spans({{1002, 1002}}), none(), [](const TaskJump&) { the<SevenDaysManager>().enterSevenDaysLayer(); }},
        {spans({{1800, 1801}}), none(),
         on<friends::FriendManager>("friends",
                                    [](friends::FriendManager& m, const TaskJump&) { m.openFriendMainLayer(); })},
        {spans({{1802, 1802}}), none(),
         on<assist::AssistFightManager>(
             "assists", [](assist::AssistFightManager& m, const TaskJump&) { m.gotoFriendAssistForTask(); })},
        {spans({{5008, 5008}}), function(1204, 50),
         [](const TaskJump&) { assist::AssistAgreeLayer::open(lineup::LineUp_Main); }},
        {spans({{4000, 4000}, {4004, 4004}}), none(),
         on<lineup::ZhengbaManager>(
             "line-ups",
             [](lineup::ZhengbaManager& m, const TaskJump&) { m.openArmyLayer(data::StrategyType_DOUBLE_2, true); })},
        {spans({{1900, 1900}, {1902, 1902}, {1904, 1910}}), guild(), guildScreen(&FactionManager::openZhongYiLayer)},
        {spans({{1901, 1901}}), guild(), guildScreen(&FactionManager::openFactinoMemberLayer)},
        {spans({{1911, 1912}, {10001, 10006}}), guild(), guildScreen(&FactionManager::openFactionHomeLayer)},
        {spans({{1903, 1903}}), none(), guildScreen(&FactionManager::openFactionFromHomeIcon)},
        {spans({{5012, 5012}}), function(1101),
         on<trials::BossFightManager>("boss",
                                      [](trials::BossFightManager& m, const TaskJump&) { m.requestBossFight(); })},
        {spans({{5011, 5011}, {3005, 3005}}), function(2101),
         on<mines::MiningManager>("mines", [](mines::MiningManager& m, const TaskJump&) { m.requestMiningInfo(); })},
        {spans({{5100, 5102}, {7200, 7200}}), none(),
         on<trials::ChuangzhenManager>("trials",
                                       [](trials::ChuangzhenManager& m, const TaskJump&) { m.openMainLayer(true); })},
        {spans({{7000, 7000}}), function(2207),
         on<examination::KaojiaoManager>(
             "examination", [](examination::KaojiaoManager& m, const TaskJump&) { m.openKaojiaoLayer(); })},
        {spans({{7011, 7011}}), none(),
         on<codex::IllustrationManager>("codex",
                                        [](codex::IllustrationManager& m, const TaskJump&) { m.openZhuanJi(); })},
        {spans({{7151, 7151}}), function(2209),
         on<fight::CustomSkillAiManage>("strategy",
                                        [](fight::CustomSkillAiManage& m, const TaskJump&) {
                                            m.openCustomSkillAiLayer(fight::StrategyType_PVE);
                                        })},
        {spans({{7501, 7505}}), none(),
         on<pets::EudemonManager>("pets", [](pets::EudemonManager& m, const TaskJump&) { m.openEudemonListLayer(); })},
        {spans({{1201, 1201}}), none(),
         on<tournaments::CrossZhengBaManager>(
             "crossladder", [](tournaments::CrossZhengBaManager& m, const TaskJump&) { m.enterFromEntry(); })},
    };
    return table;
}

// Walks the rows in order and returns the first one holding the type. Type 116 lies in {115, 117}
// and finds the row gated by function(401); type 104 falls between the single types 103 and 105,
// is in no other span, and gives null. The pointer stays valid because the table never changes
// once built.
const Jump* jumpFor(int type) {
    for (const Jump& jump : jumps())
        for (const Span& span : jump.types)
            if (type >= span.first && type <= span.last) return &jump;
    return nullptr;
}

}  // namespace

// The parameter type of each handler tells which message it takes, so a new message needs both a
// handler and its registration here.
TaskManager::TaskManager() {
    addProto(&TaskManager::onTaskList);
    addProto(&TaskManager::onNewTask);
    addProto(&TaskManager::onTaskFinish);
    addProto(&TaskManager::onTaskStep);
    addProto(&TaskManager::onRewardResult);
    addProto(&TaskManager::onDailyProgress);
    addProto(&TaskManager::onBoxDrawn);
}

// Opens nothing by itself: it notes the category and asks for a fresh list, and onTaskList opens
// the screen. The note is made before sending so that it is in place when the answer is handled.
void TaskManager::ShowTaskLayer(int category) {
    showLoading();
    pendingCategory_ = category;
    send(c2s::QUERY_TASK{});
}

// The level test is made on each query, not when a record is added. A task with show_level 20 is
// therefore kept in tasks_ at level 19, hidden, and turns up at level 20 without a new message.
bool TaskManager::shown(const TaskRecord& record, int category) const {
    const auto* row = data::TaskData().objectByID(record.taskid);
    return row && row->category == category && row->show_level <= playerLevel();
}

// Uses the same filter as GetTaskInfo, so the valid n there run from 1 to this count.
int TaskManager::GetTaskNum(int category) const {
    return int(std::count_if(tasks_.begin(), tasks_.end(), [&](const TaskRecord& r) { return shown(r, category); }));
}

const TaskRecord* TaskManager::GetTaskInfo(int category, int n) const {
    // n goes down only for records that pass shown(), because && skips the decrement for the
    // others. With a hidden record between two shown ones, n = 2 gives the third record. Zero, a
    // negative n or one beyond the count gives null. The pointer leads into tasks_ and must not be
    // kept across a change to the list.
    for (const TaskRecord& record : tasks_)
        if (shown(record, category) && --n == 0) return &record;
    return nullptr;
}

// Returns the unfinished shown daily task with the smallest id, whatever the list order: of ids
// 30, 12 and 25 it picks 12. Null means there is none.
const data::TaskRow* TaskManager::GetFirstDailyTask() const {
    const data::TaskRow* best = nullptr;
    for (const TaskRecord& record : tasks_) {
        if (record.state != 0 || record.taskid >= kLastChosenDailyId || !shown(record, kDailyCategory)) continue;
        // The row cannot be null here, since shown() has already found it for the same id.
        if (!best || record.taskid < best->id) best = data::TaskData().objectByID(record.taskid);
    }
    return best;
}

// Looks at the state alone, so finished tasks of every category count, including those still
// hidden by level.
bool TaskManager::HaveFinishTask() const {
    return std::any_of(tasks_.begin(), tasks_.end(), [](const TaskRecord& r) { return r.state == 1; });
}

bool TaskManager::isCanGetReward(int taskid) const {
    const auto it = std::find_if(tasks_.begin(), tasks_.end(), [&](const TaskRecord& r) { return r.taskid == taskid; });
    return it != tasks_.end() && it->state == 1;
}

// For the daily category a waiting reward can be a finished task or a box; the boxes are looked at
// only after no finished task was found.
bool TaskManager::isCanGetRewardForType(int category) const {
    for (const TaskRecord& record : tasks_) {
        const auto* row = data::TaskData().objectByID(record.taskid);
        if (row && row->category == category && record.state == 1) return true;
    }
    if (category != kDailyCategory) return false;
    const int points = getDailyMissionProgressCurrent();
    // A box counts once its threshold is reached and it has not been drawn. With 60 points and
    // boxes at 30, 60 and 90, of which the first is drawn, the second one makes this true.
    for (const auto& box : data::DailyMissionProgressData())
        if (box.progress <= points && !checkDailyMissionProgressAlreadyOpen(box.id)) return true;
    return false;
}

// Gives the same answer as isCanGetRewardForType(kMainCategory).
bool TaskManager::isHaveCanGetReward() const {
    for (const TaskRecord& record : tasks_) {
        const auto* row = data::TaskData().objectByID(record.taskid);
        if (row && row->category == kMainCategory && record.state == 1) return true;
    }
    return false;
}

// Appends at the end and does not sort; onTaskList sorts once after adding the whole list.
void TaskManager::AddTask(TaskRecord record) {
    const auto* row = data::TaskData().objectByID(record.taskid);
    if (!row) {
        logWarning("task " + std::to_string(record.taskid) + " has no row in the task table");
        return;
    }
    // A second record with the same id is dropped and the first keeps its state and step, so ids
    // stay unique in tasks_ and find() and RemoveTask() need to handle one match only.
    if (find(record.taskid)) return;
    // The weight comes from the task table and replaces whatever the caller passed.
    record.show_weight = row->show_weight;
    tasks_.push_back(record);
}

// The pointer is for immediate use: adding or removing a task can move the records and leave it
// dangling.
TaskRecord* TaskManager::find(int taskid) {
    const auto it = std::find_if(tasks_.begin(), tasks_.end(), [&](const TaskRecord& r) { return r.taskid == taskid; });
    return it == tasks_.end() ? nullptr : &*it;
}

// An unknown id changes nothing, and the remaining tasks keep their order.
void TaskManager::RemoveTask(int taskid) {
    const auto it = std::find_if(tasks_.begin(), tasks_.end(), [&](const TaskRecord& r) { return r.taskid == taskid; });
    if (it != tasks_.end()) tasks_.erase(it);
}

// Changes the record in place and ignores an unknown id. The record keeps its position until
// sort() runs.
void TaskManager::RefreshTaskState(int taskid, int state) {
    if (auto* record = find(taskid)) record->state = state;
}

void TaskManager::RefreshTaskStep(int taskid, int currstep) {
    if (auto* record = find(taskid)) record->currstep = currstep;
}

void TaskManager::sort() {
    if (tasks_.size() <= 1) return;
    // Higher state first, so finished tasks (1) lead those in progress (0), then the smaller
    // weight. State and weight pairs 0/5, 1/9, 1/3 become 1/3, 1/9, 0/5. The stable sort leaves
    // tasks equal in both in the order they arrived.
    std::stable_sort(tasks_.begin(), tasks_.end(), [](const TaskRecord& a, const TaskRecord& b) {
        if (a.state != b.state) return a.state > b.state;
        return a.show_weight < b.show_weight;
    });
}

// Without a category both screens are redrawn; category 0 redraws the daily one and any other
// value the main one. A screen that is not open fails the cast and is skipped.
void TaskManager::RefreshTaskLayer(std::optional<int> category) {
    auto* alerts = Game::current().find<AlertManager>();
    if (!alerts) return;
    const auto redraw = [&](std::string_view path) {
        if (auto* screen = dynamic_cast<TaskScreen*>(alerts->getLayerByName(path))) screen->RefreshUI();
    };
    if (!category || *category == kDailyCategory) redraw(kDailyTaskLayer);
    if (!category || *category != kDailyCategory) redraw(kTaskLayer);
}

// Nothing is noted as pending here, because the answer lists the ids of the claimed tasks.
void TaskManager::requestTaskReward(int taskid) {
    showLoading();
    send(c2s::GET_TASK_REWARD{taskid});
}

void TaskManager::requestDailyMissionProgressReward(int boxId) {
    showLoading();
    // The success handler reads no box id from its message, so the one asked for is remembered
    // here.
    pendingBox_ = boxId;
    send(c2s::DRAW_DAILY_MISSION_PROGRESS_AWARD{boxId});
}

// Before the server's first report, and after a reset, this is 0 and no box counts as drawn.
int TaskManager::getDailyMissionProgressCurrent() const { return daily_ ? daily_->progress : 0; }

bool TaskManager::checkDailyMissionProgressAlreadyOpen(int boxId) const {
    return daily_ && std::find(daily_->drawAwards.begin(), daily_->drawAwards.end(), boxId) != daily_->drawAwards.end();
}

// The type chooses the table row; the target value is read only by the action for type 126, which
// passes it to the campaign screen.
TaskJump TaskManager::jumpOf(const data::TaskRow& row) { return {row.type, row.target_value}; }

// The result tells whether the type has a jump, not whether the player has moved. For type 115 and
// a player below the opening level, a call with go true shows the toast, stays on the screen and
// still returns true. An empty task or a type without a row gives false.
bool TaskManager::CanGoToLayer(const std::optional<TaskJump>& task, bool go) {
    if (!task) return false;
    const Jump* jump = jumpFor(task->type);
    if (!jump) return false;
    if (!go) return true;
    if (jump->gate()) jump->go(*task);
    return true;
}

void TaskManager::restart() {
    tasks_.clear();
    // Before every login and at logout, never on a reconnect: today's points belong to the account that left.
    daily_.reset();
    // Dropping the pending notes keeps a later answer from opening a screen, or marking a box,
    // that was asked for before the restart.
    pendingCategory_.reset();
    pendingBox_.reset();
}

void TaskManager::reload() {
    tasks_.clear();
    pendingCategory_.reset();
    pendingBox_.reset();
}

// Only today's points and drawn boxes go; the tasks stay as they are until the server sends
// changes.
void TaskManager::reset_24() { daily_.reset(); }

namespace {
// Fields absent from the message become 0. The last value is the weight, which AddTask fills in
// from the table.
TaskRecord recordOf(const s2c::TaskRecord& r) {
    return {r.taskid.value_or(0), r.state.value_or(0), r.currstep.value_or(0), 0};
}
}  // namespace

// The message replaces the whole list, which is why the old records are cleared even when it
// carries none.
void TaskManager::onTaskList(const s2c::TASK_LIST& m) {
    hideAllLoading();
    tasks_.clear();
    if (m.tasklist)
        for (const auto& r : *m.tasklist) AddTask(recordOf(r));
    sort();
    // A list that no ShowTaskLayer call is waiting for updates the records and opens nothing.
    if (!pendingCategory_) return;
    // Taking the note out also clears it, so the next list does not open the screen again.
    const int category = *std::exchange(pendingCategory_, std::nullopt);
    auto& alerts = the<AlertManager>();
    const std::string_view path = category == kDailyCategory ? kDailyTaskLayer : kTaskLayer;
    auto& layer = alerts.addLayerToQueueAndCacheByFile(path, LayerMode::BlockAndGray, LayerTween::Tween1);
    // The data is loaded before show(), so the screen already has its category when it appears.
    if (auto* screen = dynamic_cast<TaskScreen*>(&layer)) screen->loadData(category);
    alerts.show();
}

void TaskManager::onNewTask(const s2c::NOTIFY_NEW_TASK& m) {
    if (m.tasklist)
        for (const auto& r : *m.tasklist) AddTask(recordOf(r));
    RefreshTaskLayer();
}

// The record turns claimable at once, and only the toast waits. A task without a table row is
// ignored altogether, as there is no name or category to use.
void TaskManager::onTaskFinish(const s2c::NOTIFY_TASK_FINISH& m) {
    const int id = m.taskid.value_or(0);
    const auto* row = data::TaskData().objectByID(id);
    if (!row) return;
    RefreshTaskState(id, 1);
    const std::string text = data::stringUtils::format(data::text("TaskManager_com_task"), row->name).value_or("");
    // The finished text is copied into the callback, which therefore needs neither the message nor
    // the table row when it runs later.
    the<Director>().addTimer(scope(), kFinishToastMs, 1, nullptr, [this, text](double) { tellFinished(text); });
    RefreshTaskLayer(row->category);
}

void TaskManager::tellFinished(const std::string& text) {
    // The cast discards any result of toastMessage, so that the call and the early return fit on
    // one line in a void function.
    if (!inFight() && !heroShown()) return (void)toastMessage(text);
    // Each timer fires once and sets the next while the screen is still taken. If a fight lasts
    // until 3200 ms after the notice, the looks at 2000, 2500 and 3000 ms wait and the one at 3500
    // ms shows the toast.
    the<Director>().addTimer(scope(), kFightLeftPollMs, 1, nullptr, [this, text](double) { tellFinished(text); });
}

void TaskManager::onTaskStep(const s2c::NOTIFY_TASK_STEP& m) {
    const int id = m.taskid.value_or(0);
    RefreshTaskStep(id, m.currstep.value_or(0));
    if (const auto* row = data::TaskData().objectByID(id)) RefreshTaskLayer(row->category);
}

// The loading sign goes even when the answer names no tasks. Claimed tasks leave the list here,
// not when the request is sent, so a claim that gets no ids back leaves them in place.
void TaskManager::onRewardResult(const s2c::GET_TASK_REWARD_RESULT& m) {
    hideAllLoading();
    if (!m.taskid) return;
    for (int id : *m.taskid) RemoveTask(id);
    RefreshTaskLayer();
}

void TaskManager::onDailyProgress(const s2c::UPDATE_DAILY_MISSION_PROGRESS& m) {
    // The report replaces points and drawn boxes together, including boxes that onBoxDrawn added
    // locally. A missing field becomes 0 or an empty list.
    daily_ = DailyProgress{m.progress.value_or(0), m.drawAwards.value_or(std::vector<int>{})};
    dispatch(UpdateDailyMissionProgressSuccess);
}

void TaskManager::onBoxDrawn(const s2c::DRAW_DAILY_MISSION_PROGRESS_AWARD_SUCESS&) {
    hideAllLoading();
    if (pendingBox_) {
        // The points may be unset, for example when reset_24 ran between request and answer. An
        // empty record with 0 points is then created to hold the drawn box.
        if (!daily_) daily_.emplace();
        // Marks the box as drawn without waiting for the next progress report, so that listeners
        // to the event below already see it as open. Taking the id out of pendingBox_ keeps a
        // repeated answer from adding it twice.
        daily_->drawAwards.push_back(*std::exchange(pendingBox_, std::nullopt));
    }
    dispatch(UpdateDailyMissionProgressSuccess);
}

}  // namespace nf::tasks

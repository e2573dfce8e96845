// The start's tasks and events: daily and seven-day tasks, the codex and rankings, and the timed events and
// encounters.
#include "framework/core/Game.h"
#include "game/StartSteps.h"
#include "game/features/arena/StarHeroManager.h"
#include "game/features/codex/IllustrationManager.h"
#include "game/features/encounters/GambleManager.h"
#include "game/features/encounters/IdentifyMainManager.h"
#include "game/features/encounters/JiSiManager.h"
#include "game/features/encounters/QiyuManager.h"
#include "game/features/events/AnniversaryManager.h"
#include "game/features/events/GoldenCardManager.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/features/examination/KaojiaoManager.h"
#include "game/features/floor_breaking/LongMenPoManager.h"
#include "game/features/fortune_wheel/TianJiLunManager.h"
#include "game/features/gathering/JiangHuJuHuiManager.h"
#include "game/features/gold_egg/GoldEggManager.h"
#include "game/features/new_year_beast/DaNianShouManager.h"
#include "game/features/new_year_beast/NianShouManager.h"
#include "game/features/prayer_wheel/LangHuanManager.h"
#include "game/features/rankings/NiuBilityManager.h"
#include "game/features/rankings/RankManager.h"
#include "game/features/returning/PlayBackManager.h"
#include "game/features/tasks/ResYesterdayManager.h"
#include "game/features/tasks/SevenDayPowerManager.h"
#include "game/features/tasks/SevenDaysManager.h"
#include "game/features/tasks/TaskManager.h"
#include "game/features/treasure_hunt/TreasureManager.h"
#include "game/features/wooden_man/WoodActivityManager.h"
#include "game/model/ManagerRegistry.h"

namespace nf::init {
namespace {

// Each statement first creates the manager in game, then enters the resulting object in the
// registry under a text name. The statements run top to bottom, so a manager's constructor can't
// count on finding one that is created further down. The text is separate from the template
// argument: renaming a class changes the type but leaves the registry name as it was, and the
// compiler won't notice a mismatch.
void startTasks(Game& game, model::ManagerRegistry& registry) {
    registry.add("TaskManager", game.emplace<tasks::TaskManager>());
    registry.add("ResYesterdayManager", game.emplace<tasks::ResYesterdayManager>());
    registry.add("SevenDaysManager", game.emplace<tasks::SevenDaysManager>());
    registry.add("SevenDayPowerManager", game.emplace<tasks::SevenDayPowerManager>());
    registry.add("IllustrationManager", game.emplace<codex::IllustrationManager>());
    registry.add("StarHeroManager", game.emplace<arena::StarHeroManager>());
    registry.add("RankManager", game.emplace<rankings::RankManager>());
    registry.add("NiuBilityManager", game.emplace<rankings::NiuBilityManager>());
    registry.add("KaojiaoManager", game.emplace<examination::KaojiaoManager>());
}

// Works like startTasks, and likewise drops the references that add returns, because no callbacks
// are wired to these managers here. The contests and fights steps keep some of those references to
// fill in the fight controller's hooks. A manager added here that has to answer the fight
// controller would need the same treatment, with FightManager already created.
void startEvents(Game& game, model::ManagerRegistry& registry) {
    registry.add("OperationActivitiesManager", game.emplace<events::OperationActivitiesManager>());
    registry.add("AnniversaryManager", game.emplace<events::AnniversaryManager>());
    registry.add("GoldenCardManager", game.emplace<events::GoldenCardManager>());
    registry.add("GoldEggManager", game.emplace<gold_egg::GoldEggManager>());
    registry.add("LongMenPoManager", game.emplace<floor_breaking::LongMenPoManager>());
    registry.add("JiangHuJuHuiManager", game.emplace<gathering::JiangHuJuHuiManager>());
    registry.add("TianJiLunManager", game.emplace<fortune_wheel::TianJiLunManager>());
    registry.add("LangHuanManager", game.emplace<prayer_wheel::LangHuanManager>());
    registry.add("TreasureManager", game.emplace<treasure_hunt::TreasureManager>());
    registry.add("WoodActivityManager", game.emplace<wooden_man::WoodActivityManager>());
    registry.add("PlayBackManager", game.emplace<returning::PlayBackManager>());
    // The two beast managers are distinct types under distinct names, so each needs its own entry;
    // a lookup of one type doesn't stand in for the other.
    registry.add("NianShouManager", game.emplace<new_year_beast::NianShouManager>());
    registry.add("DaNianShouManager", game.emplace<new_year_beast::DaNianShouManager>());
    registry.add("QiyuManager", game.emplace<encounters::QiyuManager>());
    registry.add("GambleManager", game.emplace<encounters::GambleManager>());
    registry.add("JiSiManager", game.emplace<encounters::JiSiManager>());
    registry.add("IdentifyMainManager", game.emplace<encounters::IdentifyMainManager>());
}

// The number places this step between the towers (600) and the contests (900). The constant shares
// its name with the tasks namespace, which is harmless: a name before :: is looked up only among
// namespaces and types, so tasks::TaskManager still resolves.
const StartStep tasks{700, "tasks", &startTasks};
// The step function has internal linkage, so other source files can't call it by name; the pointer
// stored here is what makes it reachable. The gap after 700 leaves room for a step in between
// without renumbering.
const StartStep events{710, "events", &startEvents};

}  // namespace
}  // namespace nf::init

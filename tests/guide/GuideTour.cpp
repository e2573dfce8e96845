// The tutorial in the tour: the unlocked popup with a poster and without, and guide steps as a player sees them on
// the town (a focus step and a picture panel), on the stage popup, the first win's result, the tutorial fight's
// controls, the line-up, the tavern, the smithy and its hero chooser.
#include "framework/net/Protocol.h"
#include "game/data/PlayerGuideTable.h"
#include "game/data/TimeUtil.h"
#include "game/features/guide/FunctionOpenLayer.h"
#include "messages/chat.h"
#include "support/FightSteps.h"
#include "support/GuideSteps.h"
#include "support/Tour.h"

namespace nf::test {

TOUR_ENTRY("logic.common.FunctionOpenLayer") {
    guide::FunctionOpenLayer::open(*data::PlayerGuideData().objectByID(10));
}

// The line-up's cards: its fourth place's, at 10, and its fifth place's, whose blurb wraps past its first stop. The
// line-up itself is open from the start, so no card offers it (its lesson is a picture over the campaign's map).
TOUR_ENTRY("logic.common.FunctionOpenLayer#place4") {
    guide::FunctionOpenLayer::open(*data::PlayerGuideData().objectByID(16));
}

TOUR_ENTRY("logic.common.FunctionOpenLayer#place5") {
    guide::FunctionOpenLayer::open(*data::PlayerGuideData().objectByID(17));
}

TOUR_ENTRY("logic.common.FunctionOpenLayer#plain") {
    data::PlayerGuideRow plain = *data::PlayerGuideData().objectByID(10);
    plain.pic.clear();  // a content pack's function without a poster
    guide::FunctionOpenLayer::open(plain);
}

TOUR_ENTRY("logic.home.MenuLayer#guide") {
    openTown(player);
    showGuideStep(player, 1, 101);
}

// The recruiting's and the ranking's first steps on their town buttons, past the level that opens them, and the
// smithy's at its own, where the town's bottom bar holds four buttons.
namespace {
/// A guide's step shown over the screen that `open` opens.
void stepOn(JourneyPlayer& player, void (*open)(JourneyPlayer&), int guide, int step) {
    open(player);
    showGuideStep(player, guide, step);
    player.wait(1);
}
void townStep(JourneyPlayer& player, int guide, int step, int level = 20) {
    the<model::MainPlayer>().setLevel(level, 0);
    stepOn(player, openTown, guide, step);
}
}  // namespace

TOUR_ENTRY("logic.home.MenuLayer#guide_recruit") { townStep(player, 10, 1001); }
TOUR_ENTRY("logic.home.MenuLayer#guide_smithy") { townStep(player, 12, 1201, 3); }  // at the level that opens it
TOUR_ENTRY("logic.home.MenuLayer#guide_ranking") { townStep(player, 14, 1401); }
// The fourth and the fifth place's first steps, whose tips wrap onto two lines, while the town's chat line shows a
// line of the public channel.
namespace {
void aChatLine() {
    s2c::ChatMessage line;
    line.chatType = 1, line.timestamp = static_cast<std::int64_t>(data::GetGameTime() * 1000);
    line.playerId = 100002, line.roleId = 1, line.icon = 13, line.name = "铁衣", line.content = "谁来组队打论武？";
    line.vipLevel = 0, line.level = 30, line.headPicFrame = 1;
    the<net::Protocol>().dispatch(s2c::CHAT_RECEIVE{std::vector<s2c::ChatMessage>{line}});
}
}  // namespace
TOUR_ENTRY("logic.home.MenuLayer#guide_place4") {
    townStep(player, 16, 1601, 10);
    aChatLine();
    player.wait(1);
}
TOUR_ENTRY("logic.home.MenuLayer#guide_place5") {
    townStep(player, 17, 1701, 15);
    aChatLine();
    player.wait(1);
}

TOUR_ENTRY("logic.mission.MissionLayer#picture") {
    openTheNewCampaignMap(player);
    showGuideStep(player, 11, 1101);
}

// The campaign's map: its first stage, and the next one once the first is passed.
TOUR_ENTRY("logic.mission.MissionLayer#guide") { stepOn(player, openTheNewCampaignMap, 1, 102); }
TOUR_ENTRY("logic.mission.MissionLayer#guide_next") { stepOn(player, openTheCampaignMapPastTheFirstStage, 3, 301); }

TOUR_ENTRY("logic.mission.MissionDetailLayer#guide") {
    openFirstStage(player);
    showGuideStep(player, 1, 103);
}

// The tavern's free draw, with the card's own line above its picture.
TOUR_ENTRY("logic.mall.RecruitLayer#guide") { stepOn(player, openTavern, 10, 1002); }

// The smithy's guide: the loose sword, its screen and its hero chooser; the strengthening guide: the worn sword, its
// screen and its strengthening.
TOUR_ENTRY("logic.smithy.SmithyMainLayer#guide") { stepOn(player, openSmithyOnASword, 12, 1202); }
TOUR_ENTRY("logic.smithy.SmithyBaseLayer#guide") { stepOn(player, openASwordsScreen, 12, 1203); }
TOUR_ENTRY("logic.smithy.SmithyWearLayer#guide") { stepOn(player, openWearChooserOnASword, 12, 1204); }
TOUR_ENTRY("logic.smithy.SmithyMainLayer#guide_worn") { stepOn(player, openSmithyOnAWornSword, 15, 1502); }
TOUR_ENTRY("logic.smithy.SmithyBaseLayer#guide_worn") { stepOn(player, openAWornSwordsScreen, 15, 1503); }
TOUR_ENTRY("logic.smithy.SmithyIntensify#guide") { stepOn(player, openAWornSwordsStrengthening, 15, 1504); }
TOUR_ENTRY("logic.smithy.SmithyIntensify#guide_armour") { stepOn(player, openAWornArmoursStrengthening, 15, 1504); }

// The first win's spoils and the way back to the map; the tutorial fight's skill icon; the line-up's put step.
TOUR_ENTRY_WITH("logic.fight.FightResultLayer#guide", {.start = JourneyOptions::Start::Game}) {
    stepOn(player, showAWonStagesResult, 2, 201);
}
TOUR_ENTRY_WITH("logic.fight.FightResultLayer#guide_leave", {.start = JourneyOptions::Start::Game}) {
    stepOn(player, showAWonStagesResult, 2, 202);
}
TOUR_ENTRY_WITH("logic.fight.FightUiLayer#guide", {.start = JourneyOptions::Start::Game}) {
    if (openFightControls(player)) showGuideStep(player, 0, guide::PlayerGuideManager::kSkillIconStep);
}
TOUR_ENTRY("logic.army.ArmyLayer#guide") { stepOn(player, openLineUpWithAHeroWaiting, 4, 401); }
TOUR_ENTRY("logic.army.ArmyLayer#guide_place5") { stepOn(player, openLineUpWithAHeroWaiting, 17, 1702); }

}  // namespace nf::test

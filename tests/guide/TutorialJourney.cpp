// The tutorial as a new player meets it, against the stand-in: the tutorial fight before the character is made, with
// its story and the skill it points at, and the way back to the login when the server is lost during it; led by the
// hand from the town to the first stage, its fight and its spoils; a restart in the middle of the chain picks it up at
// the guide saved last; a level that opens a function offers it in the unlocked popup, and a function taken there
// counts as done from its first step, a picture too; at the tenth level the town leads into the smithy to strengthen
// a worn piece, one that can still grow. A forced step whose widget does not come to rest lets go of the screen
// after a while, and shows once the widget rests; a step whose widget does not come at all ends its guide, saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "Server.h"
#include "engine/ActionComposite.h"
#include "framework/core/Director.h"
#include "framework/core/SceneManager.h"
#include "framework/core/Settings.h"
#include "game/App.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/ReconnectLayer.h"
#include "game/data/PlayerGuideStepTable.h"
#include "game/data/Texts.h"
#include "game/features/campaign/MissionTipLayer.h"
#include "game/features/guide/FunctionOpenLayer.h"
#include "game/features/guide/PlayerGuideManager.h"
#include "game/features/lineup/ArmyLayer.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/profile/MainLevelUpLayer.h"
#include "game/features/smithy/SmithyBaseLayer.h"
#include "game/features/smithy/SmithyMainLayer.h"
#include "game/features/smithy/SmithyWearLayer.h"
#include "game/features/town/HomeScene.h"
#include "game/features/town/MenuLayer.h"
#include "game/fight/FightManager.h"
#include "game/fight/rules/FightRole.h"
#include "game/fight/rules/FightRoleManager.h"
#include "game/fight/rules/FightRoundManager.h"
#include "game/model/CardRole.h"
#include "game/model/EquipmentManager.h"
#include "game/model/MainPlayer.h"
#include "heroes/Heroes.h"
#include "lineup/Lineups.h"
#include "messages/login.h"
#include "support/CampaignSteps.h"
#include "support/FightSteps.h"
#include "support/GuideSteps.h"
#include "support/GuideTip.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/PopupLayout.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"

namespace nf::test {
namespace {

using guide::PlayerGuideManager;

constexpr const char* kAccount = "newcomer";
constexpr int kTipTag = 100;               // the guide panel's tip bubble
constexpr int kHandZ = 11;                 // and its pointing hand
constexpr float kTextsAboveTheDraw = 130;  // the tavern card's texts, between its tip and its free draw

/// Where the shown step's hand points, in the window, or nothing without one.
std::optional<engine::Vec2> guideHandPoint() {
    const auto panel = the<PlayerGuideManager>().guidePanel();
    for (const auto& child : panel ? panel->getChildren() : std::vector<std::shared_ptr<engine::Node>>{})
        if (child->getLocalZOrder() == kHandZ) return child->getParent()->convertToWorldSpace(child->getPosition());
    return std::nullopt;
}

/// A tip's tail points down from its bubble's foot: the bubble stands above the button it points at, inside the
/// window, its tail ending over the button, on its top edge or at most `gap` above it. A bubble that hangs below its
/// button points up at its bottom edge the same way. A bubble without a tail stands apart, and the hand points at the
/// button.
void expectTipOver(const QKImage* tip, const QKWidget* button, int width, float gap = 24) {
    ASSERT_TRUE(tip && button);
    const Rect bubble = tip->getWorldBoundingBox(), target = button->getWorldBoundingBox();
    EXPECT_TRUE(bubble.minX() >= 0 && bubble.minY() >= 0 && bubble.maxX() <= float(width) && bubble.maxY() <= 640);
    if (!guideTipPoints(*tip)) {
        const auto hand = guideHandPoint();
        ASSERT_TRUE(hand) << "a tip without a tail and no hand";
        EXPECT_TRUE(target.contains(*hand)) << "the hand at " << hand->x << ", " << hand->y;
        return;
    }
    const engine::Vec2 tail = guideTipTail(*tip);
    EXPECT_TRUE(tail.x >= target.minX() && tail.x <= target.maxX())
        << "the tail at x " << tail.x << ", the button from " << target.minX() << " to " << target.maxX();
    if (guideTipHangs(*tip))
        EXPECT_TRUE(tail.y <= target.minY() + 4 && tail.y >= target.minY() - gap)
            << "the tail at y " << tail.y << ", the button's foot at " << target.minY();
    else
        EXPECT_TRUE(tail.y >= target.maxY() - 4 && tail.y <= target.maxY() + gap)
            << "the tail at y " << tail.y << ", the button's top at " << target.maxY();
}

/// The first stage's attack tip points at the attack and leaves the drops shown and the counts in sight.
void expectTheStageTipClear(JourneyPlayer& player) {
    const auto* tip = guideTipBubble();
    ASSERT_TRUE(tip);
    expectTipOver(tip, player.find("btn_attack"), int(player.designSize().width));
    std::vector<QKWidget*> kept;
    visibleNamed(*player.find("panel_reward"), "bg_icon", kept);
    ASSERT_FALSE(kept.empty());
    for (const char* name : {"txt_number", "txt_zhanli", "btn_attack"}) kept.push_back(player.find(name));
    for (const QKWidget* widget : kept)
        EXPECT_FALSE(tip->getWorldBoundingBox().intersects(widget->getWorldBoundingBox())) << widget->getName();
}

class TutorialJourney : public ::testing::Test {
protected:
    PlayerGuideManager& guides() { return player.game().get<PlayerGuideManager>(); }
    /// Waits until the step is shown with its panel over its screen.
    bool stepShown(int step) {
        return player.waitFor([&] { return guides().now_step == step && guides().guidePanel() != nullptr; },
                              "guide step " + std::to_string(step), kNet);
    }
    std::string storedList() {
        const auto account = player.account(kAccount);
        if (!account) return "(no account)";
        const auto rows = player.server().db().query("SELECT openlist FROM players WHERE account = ?", {account->id});
        return rows.empty() ? "(no player)" : std::get<std::string>(rows[0][0]);
    }
    campaign::MissionTipLayer* storyShown() {
        auto* scene = player.scene();
        if (!scene || !scene->getBaseLayer()) return nullptr;
        for (const auto& layer : scene->getBaseLayer()->childLayers())
            if (auto* tip = dynamic_cast<campaign::MissionTipLayer*>(layer.get())) return tip;
        return nullptr;
    }
    /// Taps the story's lines as they come until the condition holds.
    void tapStoryUntil(const std::function<bool()>& over, int budget) {
        for (int frame = 0; frame < budget && !over(); ++frame) {
            if (auto* tip = storyShown()) player.tap(*tip->find<QKWidget>("panel_bg"));
            player.frame();
        }
    }
    /// Reads a conversation once it shows: each line as it comes, tapped on, until the conversation has closed.
    std::vector<std::string> readStory() {
        std::vector<std::string> lines;
        if (!player.waitFor([&] { return storyShown() != nullptr; }, "a story", kNet)) return lines;
        int shown = 0;
        for (int frame = 0; frame < kNet; ++frame) {
            auto* tip = storyShown();
            if (!tip) break;
            if (tip->index() != shown) {
                shown = tip->index();
                for (const char* side : {"txt_text_1", "txt_text_2"})
                    if (auto* text = tip->find<QKLabel>(side); text->isVisible()) lines.push_back(text->getText());
                player.tap(*tip->find<QKWidget>("panel_bg"));
            }
            player.frame();
        }
        return lines;
    }
    /// From the town, by the hand, to the first stage's attack.
    void ledToTheAttack() {
        ASSERT_TRUE(stepShown(101));
        // Only the hole takes taps: the hero button beside the campaign button is under the mask.
        ASSERT_TRUE(player.find("roleBtn"));
        EXPECT_TRUE(player.whyNotTappable(*player.find("roleBtn")));
        ASSERT_TRUE(player.tap("pveBtn"));
        ASSERT_TRUE(player.waitFor("MissionLayer", kNet));
        ASSERT_TRUE(stepShown(102));
        ASSERT_TRUE(player.tap("cur_mission.btn_base"));
        ASSERT_TRUE(player.waitFor("MissionDetailLayer", kNet));
        // While the popup still opens, its attack takes no tap that would pass the step by.
        ASSERT_FALSE(guides().guidePanel());
        EXPECT_TRUE(player.whyNotTappable(*player.find("btn_attack")));
        ASSERT_TRUE(stepShown(103));
        player.settle();
        expectTheStageTipClear(player);
        EXPECT_EQ(storedList(), "");
        ASSERT_TRUE(player.tap("btn_attack"));
        // The attack finishes the first guide: saved at once, and the stand-in keeps it.
        EXPECT_TRUE(guides().isGuideFunctionOpen(1));
        EXPECT_TRUE(player.waitFor([&] { return storedList() == "_1_"; }, "the saved guide", kNet)) << storedList();
    }
    /// Plays the stage's fight through its story to its result screen.
    void fightToTheResult() {
        auto& fights = player.game().get<fight::FightManager>();
        ASSERT_TRUE(player.waitFor([&] { return fights.isFighting; }, "the stage fight", kNet));
        tapStoryUntil([&] { return fights.fightResultInfo.has_value(); }, 30 * 240);
        ASSERT_TRUE(fights.fightResultInfo.has_value());
        player.frames(2);
        tapStoryUntil([&] { return player.topName() == "FightResultLayer"; }, kNet);
        ASSERT_TRUE(player.waitFor("FightResultLayer", kNet));
    }

    /// Logs in, stores those guides as done and the level, and logs in again after a restart so that the guides see
    /// them.
    void restartedWith(const std::string& openlist, int level) {
        ASSERT_TRUE(player.loginAs(kAccount));
        const auto account = player.account(kAccount);
        ASSERT_TRUE(account);
        player.server().db().exec("UPDATE players SET openlist = ?, level = ? WHERE account = ?",
                                  {openlist, level, account->id});
        player.app().restartScriptEngine("CompleteUpdate");
        ASSERT_TRUE(player.loginAs(kAccount));
        player.settle();
    }

    /// Raises the logged-in player to the level and closes its level-up; when given, a function the level-up names.
    void raisedTo(int level, std::string_view named = {}) {
        const auto account = player.account(kAccount);
        ASSERT_TRUE(account);
        const int gained = level - player.game().get<model::MainPlayer>().getLevel();
        player.server().db().exec("UPDATE players SET level = ? WHERE account = ?", {level, account->id});
        for (server::Session* session : player.server().sessionsOf(account->id))
            session->push(s2c::TEAM_LEVEL_CHANGE_NOTIFY{gained, 0, 0});
        ASSERT_TRUE(player.waitFor("MainLevelUpLayer", kNet));
        auto* levelUp = dynamic_cast<profile::MainLevelUpLayer*>(player.top());
        ASSERT_TRUE(player.waitFor([&] { return levelUp->closingButtons() != nullptr; }, "the close button", kNet));
        if (!named.empty()) {
            // Named on one of the two lines: a level passed on the way may name its own function first.
            const std::string lines[] = {levelUp->find<QKLabel>("img_open.txt_des")->getText(),
                                         levelUp->find<QKLabel>("img_open_2.txt_des")->getText()};
            EXPECT_TRUE(lines[0] == named || lines[1] == named) << lines[0] << " / " << lines[1];
        }
        player.wait(1);
        ASSERT_TRUE(player.tap("btn_close"));
    }

    /// As `raisedTo`; the closed level-up gives way to the guide's new-function poster.
    void raisedToAPoster(int level, int guide, std::string_view named = {}) {
        raisedTo(level, named);
        ASSERT_TRUE(player.waitFor("FunctionOpenLayer", kNet));
        EXPECT_EQ(dynamic_cast<guide::FunctionOpenLayer*>(player.top())->guideId(), guide);
    }

    /// A player with those guides done, at level 5 after a restart, raised to level 6: no popup follows the closed
    /// level-up, and the campaign's map shows the line-up's picture alone, saved as it shows. An unlocked popup
    /// (排兵布阵) came first, and its 立即前往 brought the picture: two posters in a row for one lesson.
    void lineUpPictureTaken(const std::string& openlist) {
        restartedWith(openlist, 5);
        raisedTo(6, "日常");
        player.wait(1);
        EXPECT_EQ(player.topName(), "MenuLayer") << "no popup after the level-up";
        ASSERT_TRUE(player.tap("pveBtn"));
        ASSERT_TRUE(player.waitFor("MissionLayer", kNet));
        ASSERT_TRUE(stepShown(1101));
        EXPECT_FALSE(player.game().get<AlertManager>().getLayerByName(guide::FunctionOpenLayer::kPath)) << "one poster";
        EXPECT_TRUE(guides().isGuideFunctionOpen(11));
        EXPECT_TRUE(player.waitFor([&] { return storedList() == openlist + "11_"; }, "the function saved", kNet))
            << storedList();
    }

    /// A player past the first three guides, at that level after a restart, led from the town into the line-up by its
    /// guide's first step.
    void lineUpGuideAtLevel(int level) {
        restartedWith("_1_2_3_", level);
        ASSERT_TRUE(player.waitFor([&] { return player.find("roleBtn") && player.find("roleBtn")->isVisible(); },
                                   "the town's bottom bar", kNet));
        player.settle();  // the town's first red points may still be asking the server behind the veil
        ASSERT_TRUE(player.tap("roleBtn"));
        ASSERT_TRUE(player.waitFor("ArmyLayer", kNet));
        ASSERT_TRUE(stepShown(401));
    }

    /// Logs in at the tenth level with the equipment guide done and the road's first piece (a sword) worn by the main
    /// hero at the given strengthening level, and, when given, a new armour too at its own level (it comes after the
    /// sword in the smithy's list); logs in again so that the guides see them. Gives the sword's id, or 0.
    std::int64_t atTheTenthLevelWearingTheFirstPiece(std::int64_t pieceLevel,
                                                     std::optional<std::int64_t> armourLevel = std::nullopt) {
        if (!player.loginAs(kAccount)) return 0;
        const auto account = player.account(kAccount);
        if (!account) return 0;
        auto& db = player.server().db();
        db.exec("UPDATE players SET openlist = '_1_2_3_10_11_12_13_16_', level = 10 WHERE account = ?", {account->id});
        const std::int64_t piece =
            db.scalar("SELECT id FROM pieces WHERE account = ? ORDER BY id LIMIT 1", {account->id}).value_or(0);
        if (piece == 0) return 0;
        db.exec("UPDATE pieces SET wearer = ?, level = ? WHERE account = ? AND id = ?",
                {account->id, pieceLevel, account->id, piece});
        if (armourLevel)
            db.exec(
                "INSERT INTO pieces SELECT account, (SELECT MAX(id) FROM pieces) + 1, 2007, ?, quality, "
                "'3_40|1_400', '', grow, 0, 0, 0, 0, wearer FROM pieces WHERE account = ? AND id = ?",
                {*armourLevel, account->id, piece});
        player.app().restartScriptEngine("CompleteUpdate");
        return player.loginAs(kAccount) ? piece : 0;
    }
    /// As that, then led from the town into the smithy by the strengthening guide's first step; the sword's id, or 0.
    std::int64_t ledIntoTheSmithy(std::int64_t swordLevel, std::optional<std::int64_t> armourLevel = std::nullopt) {
        const std::int64_t sword = atTheTenthLevelWearingTheFirstPiece(swordLevel, armourLevel);
        player.settle();
        return sword != 0 && guided(1501, "MenuLayer") ? sword : 0;
    }
    /// The id of the armour that fixture gave.
    std::int64_t armour() {
        const auto account = player.account(kAccount);
        return account ? player.server()
                             .db()
                             .scalar("SELECT id FROM pieces WHERE account = ? AND item = 2007", {account->id})
                             .value_or(0)
                       : 0;
    }
    /// The step shown on its screen, once the screen has settled, and its widget tapped.
    bool guided(int step, std::string_view screen) {
        if (!player.waitFor(screen, kNet) || !stepShown(step)) return false;
        player.settle();
        auto* top = dynamic_cast<BaseLayer*>(player.top());
        QKWidget* target =
            top ? PlayerGuideManager::getWidgetByName(*top, data::PlayerGuideStepData().objectByID(step)->widget_name)
                : nullptr;
        return target && player.tap(*target);
    }
    /// On a screen where the strengthening guide's step waits for a widget that does not come: a while later the
    /// guide has ended, saved, and the smithy's tabs answer.
    void expectTheGuideGivenUpAndTheSmithyAnswering() {
        player.wait(5);
        EXPECT_FALSE(guides().isGuideFunctionOpen(15)) << "given up at once";
        player.wait(6);
        EXPECT_EQ(guides().now_step, 0);
        EXPECT_EQ(guides().next_step, 0);
        EXPECT_FALSE(guides().guidePanel());
        EXPECT_TRUE(guides().isGuideFunctionOpen(15));
        EXPECT_TRUE(
            player.waitFor([&] { return storedList() == "_1_2_3_10_11_12_13_16_15_"; }, "the guide saved", kNet))
            << storedList();
        for (int closes = 0; player.topName() != "SmithyMainLayer" && closes < 3; ++closes) {
            ASSERT_TRUE(player.tap("btn_close")) << player.topName();
            player.settle();
        }
        ASSERT_TRUE(player.tap("tab_loose"));
        player.settle();
        auto* smithy = dynamic_cast<smithy::SmithyMainLayer*>(player.top());
        ASSERT_TRUE(smithy);
        EXPECT_EQ(smithy->tab(), smithy::SmithyMainLayer::kTabLoose);
    }
    std::int64_t pieceLevel(std::int64_t piece) {
        const auto account = player.account(kAccount);
        return account ? player.server()
                             .db()
                             .scalar("SELECT level FROM pieces WHERE account = ? AND id = ?", {account->id, piece})
                             .value_or(-1)
                       : -1;
    }

    TutorialJourney() = default;
    explicit TutorialJourney(int width)
        : player{{.width = width, .start = JourneyOptions::Start::Game, .tutorial = true}} {}

    JourneyPlayer player{{.start = JourneyOptions::Start::Game, .tutorial = true}};
};

/// The road in the narrow window, where the town gives some of its ways on to other screens up to the top rows.
class TutorialJourneyAt960 : public TutorialJourney {
protected:
    TutorialJourneyAt960() : TutorialJourney(960) {}
};

TEST_F(TutorialJourney, TheTutorialFightTellsItsStoryPointsAtASkillAndEndsInTheCharacterCreation) {
    ASSERT_TRUE(player.enterAs(kAccount));
    auto& fights = player.game().get<fight::FightManager>();
    ASSERT_TRUE(player.waitFor([&] { return fights.fightBeginInfo && fights.fightBeginInfo->bGuideFight; },
                               "the tutorial fight", kNet));
    ASSERT_TRUE(player.waitFor("FightScene", kNet));
    // The story opens it; the fighters walk on after its last line.
    const std::vector<std::string> opening = readStory();
    ASSERT_EQ(opening.size(), 3u);
    EXPECT_EQ(opening.front(), "云台山的演武场，果然名不虚传。云逸师弟，今日便让我们看看你的本事。");
    // After two actions a line calls for a skill, and the hand points at the first hero's skill icon.
    const std::vector<std::string> call = readStory();
    ASSERT_EQ(call.size(), 1u);
    EXPECT_EQ(call.front(), "寻常招式打不动它。怒气已满，快施展绝学！");
    ASSERT_TRUE(stepShown(10000));
    EXPECT_EQ(fights.getFightRoundMgr()->actionList.count(), 2);
    QKWidget* icon = player.find("roleskill1.roleicon");
    ASSERT_TRUE(icon);
    ASSERT_TRUE(player.tap(*icon));
    // The hero casts it by hand: the fight goes on with the queued skill.
    ASSERT_TRUE(player.waitFor(
        [&] {
            for (const auto& action : fights.getFightRoundMgr()->actionList)
                if (action->bManualAction) return true;
            return false;
        },
        "the skill cast", kNet));
    EXPECT_FALSE(guides().guidePanel());
    // The story says the skill broke the dummy: it falls, and the three heroes stand.
    ASSERT_TRUE(player.waitFor([&] { return !fights.isFighting; }, "the fight's end", JourneyPlayer::kRoadBudget));
    const auto& roles = *fights.getFightRoleMgr();
    for (const int own : {0, 4, 7}) {
        const auto* hero = roles.GetRoleByGirdIndex(own);
        ASSERT_TRUE(hero) << own;
        EXPECT_GT(hero->getCurrHp(), 0) << "the hero at " << own << " fell";
    }
    const auto* dummy = roles.GetRoleByGirdIndex(13);
    ASSERT_TRUE(dummy);
    EXPECT_EQ(dummy->getCurrHp(), 0) << "of " << dummy->getMaxHp();
    // The closing story comes, then the character creation; the fight reports nothing.
    const std::vector<std::string> closing = readStory();
    ASSERT_EQ(closing.size(), 3u);
    EXPECT_EQ(closing.back(), "剑谱失窃？我这就去禀告师父！");
    ASSERT_TRUE(player.waitFor("CreatePlayerNew", kNet));
    EXPECT_FALSE(fights.fightBeginInfo);
    for (const std::string& line : player.lastMessages())
        EXPECT_EQ(line.find("FIGHT_END_REQUEST"), std::string::npos) << line;
    // The character made, the town follows.
    player.settle();
    ASSERT_TRUE(player.tap("Btn_star"));
    EXPECT_TRUE(player.waitFor("MenuLayer", JourneyPlayer::kRoadBudget));
}

TEST_F(TutorialJourney, AServerLostDuringTheTutorialFightSaysSoAndLeadsBackToTheLogin) {
    player.allowLog("notice");  // the login screen cannot fetch its notice while the server is down
    ASSERT_TRUE(player.enterAs(kAccount));
    auto& fights = player.game().get<fight::FightManager>();
    ASSERT_TRUE(player.waitFor([&] { return fights.fightBeginInfo && fights.fightBeginInfo->bGuideFight; },
                               "the tutorial fight", kNet));
    ASSERT_TRUE(player.waitFor("FightScene", kNet));
    player.stopServer();
    // The silent reconnect fails: the player is told and sent back, where he would wait in the fight for good.
    bool told = false;
    ASSERT_TRUE(player.waitFor(
        [&] {
            told = told || toastSays(player, data::text("common_net_wrong"));
            return player.topName() == "LoginLayer";
        },
        "the login screen", kNet));
    EXPECT_TRUE(told);
    EXPECT_FALSE(fights.fightBeginInfo) << "the fight controller is reset";
    EXPECT_FALSE(player.game().get<model::MainPlayer>().bIsEnterGame());
}

TEST_F(TutorialJourney, ANewPlayerIsLedByTheHandThroughTheFirstFightToItsSpoils) {
    ASSERT_TRUE(player.loginAs(kAccount));
    // The enter button of a new account led through the guide fight, whose end opened the character creation.
    EXPECT_EQ(player.game().get<fight::FightManager>().lastSceneChange, std::string(SceneType::CREATEPLAYER));
    ledToTheAttack();
    fightToTheResult();
    // The result: the hole frames the spoils, and a tap goes on to the hand that points at the way back to the map.
    ASSERT_TRUE(stepShown(201));
    ASSERT_TRUE(player.waitFor([&] { return player.find("itemRewardBg")->isVisible(); }, "the spoils"));
    player.settle();
    ASSERT_TRUE(player.tap(*guides().guidePanel()));
    ASSERT_TRUE(stepShown(202));
    ASSERT_TRUE(player.tap("leaveBtn"));
    EXPECT_TRUE(guides().isGuideFunctionOpen(2));
    // Back on the map the last hint points at the next stage, without a mask: the map stays free to use.
    ASSERT_TRUE(player.waitFor("MissionLayer", kNet));
    ASSERT_TRUE(stepShown(301));
    EXPECT_FALSE(player.whyNotTappable(*player.find("btn_pageright")));
    EXPECT_TRUE(player.waitFor([&] { return storedList() == "_1_2_3_"; }, "the third guide saved", kNet));
    // The chain's last step is shown and done: nothing counts as a guide running any more.
    EXPECT_FALSE(guides().IsGuidePanelVisible());
    EXPECT_FALSE(guides().isTutorialRunning());
    // The map draws its stages again under the hint (the one-key button does before it asks for a VIP level): the
    // tap on the old stage node can no longer come, and the hint goes with it instead of pointing at nothing for as
    // long as the map stays open, over the chapters after too.
    ASSERT_TRUE(guides().guidePanel());
    ASSERT_TRUE(player.tap("btn_onekey"));
    EXPECT_TRUE(player.waitFor([&] { return !guides().guidePanel(); }, "the hint gone with its stage node", kNet));
}

// The popups of the first login wait while the town's first step shows; the player is led on as without them.
TEST_F(TutorialJourney, TheLoginPopupsLeaveTheFirstStepUncovered) {
    player.game().get<Settings>().loginPopups = true;
    ASSERT_TRUE(player.loginAs(kAccount));
    ASSERT_TRUE(stepShown(101));
    player.wait(3);
    EXPECT_EQ(player.topName(), "MenuLayer");
    EXPECT_TRUE(the<AlertManager>().openLayers().empty());
    ledToTheAttack();
}

TEST_F(TutorialJourney, ARestartInTheMiddleOfTheChainResumesAtTheGuideSavedLast) {
    ASSERT_TRUE(player.loginAs(kAccount));
    ledToTheAttack();
    fightToTheResult();
    ASSERT_TRUE(stepShown(201));
    // The game restarts before the spoils are seen: the town no longer leads to the first stage, and the next
    // result screen takes the chain up where the saved guide left it.
    player.app().restartScriptEngine("CompleteUpdate");
    ASSERT_TRUE(player.loginAs(kAccount));
    player.settle();
    EXPECT_EQ(guides().now_step, 0);
    EXPECT_FALSE(guides().guidePanel());
    EXPECT_TRUE(guides().isGuideFunctionOpen(1));
    EXPECT_FALSE(guides().isGuideFunctionOpen(2));
    ASSERT_TRUE(player.tap("pveBtn"));
    ASSERT_TRUE(player.waitFor("MissionLayer", kNet));
    ASSERT_TRUE(player.tap("cur_mission.btn_base"));
    ASSERT_TRUE(player.waitFor("MissionDetailLayer", kNet));
    ASSERT_TRUE(player.tap("btn_attack"));
    fightToTheResult();
    EXPECT_TRUE(stepShown(201));
}

TEST_F(TutorialJourney, TheLevelThatUnlocksAFunctionOffersItAndItsGuideLeadsIntoThePopupOnce) {
    // A player who has played the first stage; level 5 opens recruiting.
    ASSERT_TRUE(player.loginAs(kAccount));
    const auto account = player.account(kAccount);
    ASSERT_TRUE(account);
    player.server().db().exec("UPDATE players SET openlist = '_1_2_3_12_', level = 4 WHERE account = ?", {account->id});
    player.app().restartScriptEngine("CompleteUpdate");
    ASSERT_TRUE(player.loginAs(kAccount));
    player.settle();
    EXPECT_FALSE(player.game().get<PlayerGuideManager>().GetOpenFunctionGuideInfo());
    // The server raises the level; the popup names the new function.
    player.server().db().exec("UPDATE players SET level = 5 WHERE account = ?", {account->id});
    for (server::Session* session : player.server().sessionsOf(account->id))
        session->push(s2c::TEAM_LEVEL_CHANGE_NOTIFY{1, 0, 0});
    // The level-up popup comes first, once; its close button fades in when the rows are in, and closing it offers
    // the function.
    ASSERT_TRUE(player.waitFor("MainLevelUpLayer", kNet));
    auto* levelUp = dynamic_cast<profile::MainLevelUpLayer*>(player.top());
    ASSERT_TRUE(levelUp);
    EXPECT_EQ(levelUp->oldLevel, 4);
    ASSERT_TRUE(player.waitFor([&] { return levelUp->closingButtons() != nullptr; }, "the close button", kNet));
    player.wait(1);  // its fade
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("FunctionOpenLayer", kNet));
    EXPECT_FALSE(player.game().get<AlertManager>().getLayerByName(profile::MainLevelUpLayer::kPath));
    auto* popup = dynamic_cast<guide::FunctionOpenLayer*>(player.top());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->guideId(), 10);
    // Being guided closes the popup and points at the recruit button; the guide counts as done from its first step.
    ASSERT_TRUE(player.tap("okBtn"));
    EXPECT_TRUE(player.waitFor([&] { return guides().now_step == 1001; }, "the recruit step", kNet));
    EXPECT_EQ(player.topName(), "MenuLayer");
    EXPECT_TRUE(guides().isGuideFunctionOpen(10));
    EXPECT_TRUE(player.waitFor([&] { return storedList() == "_1_2_3_12_10_"; }, "the function saved", kNet));
    // The town's button leads into the recruiting popup, where only the hole takes taps.
    EXPECT_TRUE(player.whyNotTappable(*player.find("roleBtn")));
    ASSERT_TRUE(player.tap("zhaomuBtn"));
    ASSERT_TRUE(player.waitFor("RecruitLayer", kNet));
    ASSERT_TRUE(stepShown(1002));
    ASSERT_TRUE(player.find("btn_get2"));
    EXPECT_TRUE(player.whyNotTappable(*player.find("btn_get2")));
    EXPECT_FALSE(player.whyNotTappable(*player.find("btn_get1")));
    ASSERT_TRUE(player.tap("btn_get1"));
    EXPECT_TRUE(player.waitFor([&] { return !guides().IsGuidePanelVisible(); }, "the guide's end", kNet))
        << guides().now_step;
    EXPECT_FALSE(guides().guidePanel());
    // After a re-login the guide is not offered or shown again.
    player.app().restartScriptEngine("CompleteUpdate");
    ASSERT_TRUE(player.loginAs(kAccount));
    player.settle();
    player.wait(2);
    EXPECT_EQ(guides().now_step, 0);
    EXPECT_FALSE(guides().guidePanel());
    EXPECT_FALSE(guides().GetOpenFunctionGuideInfo());
}

// The third level names the smithy, and closing its level-up offers the smithy's guide, which leads the sword a new
// player holds onto a hero; recruiting's follows at its own level. The guide came at 7, four levels after the popup
// named 装备, and players lost the first chapter's stages with both pieces in the bag.
TEST_F(TutorialJourney, TheThirdLevelNamesTheSmithyWhoseGuidePutsTheSwordOnAHeroAndRecruitingFollows) {
    ASSERT_NO_FATAL_FAILURE(restartedWith("_1_2_3_", 2));
    EXPECT_FALSE(guides().GetOpenFunctionGuideInfo());
    raisedToAPoster(3, 12, "装备");
    ASSERT_TRUE(player.tap("okBtn"));
    ASSERT_TRUE(guided(1201, "MenuLayer"));
    ASSERT_TRUE(guided(1202, "SmithyMainLayer"));
    ASSERT_TRUE(guided(1203, "SmithyBaseLayer"));
    ASSERT_TRUE(guided(1204, "SmithyWearLayer"));
    const auto account = player.account(kAccount);
    ASSERT_TRUE(account);
    const auto worn = [&] {
        return player.server()
                   .db()
                   .scalar("SELECT wearer FROM pieces WHERE account = ? AND item = 2001", {account->id})
                   .value_or(0) != 0;
    };
    EXPECT_TRUE(player.waitFor(worn, "the sword worn", kNet));
    EXPECT_TRUE(player.waitFor([&] { return !guides().IsGuidePanelVisible(); }, "the guide's end", kNet));
    EXPECT_TRUE(guides().isGuideFunctionOpen(12));
    raisedToAPoster(5, 10, "招募");
}

TEST_F(TutorialJourney, SweepsThatPassSeveralLevelsShowTheNewButtonsAndTheOfferedGuideLeadsToOne) {
    // After a fight the map comes back over a town built anew; sweeps then raise the level past the one that opens
    // recruiting. The function is offered over the map, and taking it closes the map and points at the town's
    // recruit button, which shows although its level was passed on the way.
    ASSERT_TRUE(player.loginAs(kAccount));
    const auto account = player.account(kAccount);
    ASSERT_TRUE(account);
    auto& db = player.server().db();
    // A VIP 2, whom the multiple sweep is open to, with the day's free sweeps used, and 145 of the 258 experience of
    // level 4: the fight's 110 stays short of level 5, and the day's three sweeps of the first stage (330) reach 6.
    db.exec("UPDATE players SET openlist = '_1_2_3_12_', level = 4, exp = 145, vip = 2 WHERE account = ?",
            {account->id});
    db.exec("INSERT OR REPLACE INTO campaign_stages VALUES (?, 1, 0, 3, 0, 0)", {account->id});
    db.exec("INSERT OR REPLACE INTO campaign_counts VALUES (?, 3, 0)", {account->id});
    player.app().restartScriptEngine("CompleteUpdate");
    ASSERT_TRUE(player.loginAs(kAccount));
    player.settle();
    ASSERT_TRUE(player.tap("pveBtn"));
    ASSERT_TRUE(player.waitFor("MissionLayer", kNet));
    player.settle();
    // A stage fought first: the map comes back from the fight.
    ASSERT_TRUE(fightStageFromMap(player));
    ASSERT_TRUE(player.tap("pre_mission_1.btn_base"));
    ASSERT_TRUE(player.waitFor("MissionDetailLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_quick3"));
    ASSERT_TRUE(player.waitFor("OperateSureTip", kNet));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("QuickPassReslutListLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("MainLevelUpLayer", kNet));
    auto* levelUp = dynamic_cast<profile::MainLevelUpLayer*>(player.top());
    ASSERT_TRUE(levelUp);
    EXPECT_EQ(levelUp->oldLevel, 4);
    EXPECT_GE(player.game().get<model::MainPlayer>().getLevel(), 6) << "the sweeps pass the recruiting's level";
    ASSERT_TRUE(player.waitFor([&] { return levelUp->closingButtons() != nullptr; }, "the close button", kNet));
    player.wait(1);
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("FunctionOpenLayer", kNet));
    ASSERT_TRUE(player.tap("okBtn"));
    ASSERT_TRUE(stepShown(1001));
    EXPECT_EQ(player.topName(), "MenuLayer");
    EXPECT_TRUE(guides().isGuideFunctionOpen(10));
    // The hand stays on the button while the town settles, its tip in the window beside the bottom bar, and leads
    // into the recruiting.
    player.wait(3);
    ASSERT_TRUE(guides().guidePanel());
    EXPECT_TRUE(guides().guidePanel()->isVisible());
    EXPECT_EQ(guides().now_step, 1001);
    auto* tip = dynamic_cast<QKWidget*>(guides().guidePanel()->getChildByTag(kTipTag));
    ASSERT_TRUE(tip);
    const auto box = tip->getWorldBoundingBox();
    EXPECT_GE(box.minX(), 0);
    EXPECT_LE(box.maxX(), player.designSize().width);
    ASSERT_TRUE(player.tap("zhaomuBtn"));
    ASSERT_TRUE(player.waitFor("RecruitLayer", kNet));
    EXPECT_TRUE(stepShown(1002));
}

TEST_F(TutorialJourney, TheSixthLevelsLessonIsOnePictureSavedAsItShowsWhoseConfirmOpensTheLineUp) {
    // Recruiting and the third place's drag are done; at level 6 the line-up's lesson is a single picture that saves
    // its guide as it shows.
    lineUpPictureTaken("_1_2_3_4_12_10_");
    auto* ok = dynamic_cast<QKWidget*>(guides().guidePanel()->findDescendant("btn_guide_ok"));
    ASSERT_TRUE(ok);
    // The picture's frame holds it and its confirm, the close in the frame's top-right corner as on every popup.
    player.wait(1);  // the picture has popped up to its size
    const QKImage* frame = nullptr;
    for (const auto& child : guides().guidePanel()->getChildren())
        if (auto* image = dynamic_cast<const QKImage*>(child.get());
            image && image->getTexture().find("bg_haibao") != std::string::npos)
            frame = image;
    auto* close = dynamic_cast<QKWidget*>(guides().guidePanel()->findDescendant("btn_guide_close"));
    ASSERT_TRUE(frame && close);
    const Rect held = frame->getWorldBoundingBox(), corner = close->getWorldBoundingBox(),
               confirm = ok->getWorldBoundingBox();
    EXPECT_LE(held.maxX() - corner.maxX(), 16) << "the close stands in from the frame's right edge";
    EXPECT_LE(held.maxY() - corner.maxY(), 16) << "the close stands down from the frame's top";
    EXPECT_TRUE(held.contains({(corner.minX() + corner.maxX()) / 2, (corner.minY() + corner.maxY()) / 2}));
    EXPECT_GE(confirm.minY(), held.minY()) << "the confirm stands inside the frame";
    ASSERT_TRUE(player.tap(*ok));
    EXPECT_FALSE(guides().guidePanel());
    // Its confirm goes where the poster said: into the line-up, left by its close for the map.
    ASSERT_TRUE(player.waitFor("ArmyLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("MissionLayer", kNet));
}

// At 960 the town's "+" for the empty third place gives way to the top rows, so the line-up's picture over the
// campaign's map is the way there: its confirm opens the line-up, where the hand leads the waiting hero onto the
// third place.
TEST_F(TutorialJourneyAt960, TheLineUpsPictureLeadsOntoTheThirdPlacesDrag) {
    lineUpPictureTaken("_1_2_3_12_10_");
    auto* ok = dynamic_cast<QKButton*>(guides().guidePanel()->findDescendant("btn_guide_ok"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->getTextureNormal(), "ui_new/guide/btn_goto_lineup.png") << "the confirm says where it goes";
    player.wait(1);
    ASSERT_TRUE(player.tap(*ok));
    ASSERT_TRUE(player.waitFor("ArmyLayer", kNet));
    ASSERT_TRUE(stepShown(401));
    EXPECT_EQ(guides().now_functionId, 4);
}

TEST_F(TutorialJourney, AtTheTenthLevelThePieceAHeroWearsIsStrengthenedByTheHandFromTheTown) {
    // The equipment guide is done and its piece worn; at level 10 the town leads back into the smithy.
    const std::int64_t piece = ledIntoTheSmithy(0);
    ASSERT_NE(piece, 0);
    ASSERT_TRUE(guided(1502, "SmithyMainLayer"));
    ASSERT_TRUE(guided(1503, "SmithyBaseLayer"));
    ASSERT_TRUE(guided(1504, "SmithyIntensify"));
    EXPECT_TRUE(player.waitFor([&] { return pieceLevel(piece) == 1; }, "the piece strengthened once", kNet));
    EXPECT_TRUE(guides().isGuideFunctionOpen(15));
    EXPECT_TRUE(player.waitFor([&] { return storedList() == "_1_2_3_10_11_12_13_16_15_"; }, "the guide saved", kNet))
        << storedList();
}

TEST_F(TutorialJourney, APieceAlreadyAtItsStrengtheningCapStartsNoGuideAndLeavesTheSmithyAnswering) {
    // As the previous test, but the worn piece was strengthened to its cap by hand before the tenth level.
    ASSERT_NE(atTheTenthLevelWearingTheFirstPiece(10), 0);
    ASSERT_TRUE(player.waitFor("MenuLayer", kNet));
    player.frames(kNet);
    EXPECT_NE(guides().now_step, 1501);
    EXPECT_EQ(guides().guidePanel(), nullptr);
    const auto tapNamed = [&](std::string_view name) {
        auto* top = dynamic_cast<BaseLayer*>(player.top());
        QKWidget* target = top ? PlayerGuideManager::getWidgetByName(*top, std::string(name)) : nullptr;
        return target && player.tap(*target);
    };
    Game::current().find<model::EquipmentManager>()->OpenSmithyMainLaye();
    ASSERT_TRUE(player.waitFor("SmithyMainLayer", kNet));
    player.settle();
    ASSERT_TRUE(tapNamed("tab_loose"));
    player.settle();
    auto* smithy = dynamic_cast<smithy::SmithyMainLayer*>(player.top());
    ASSERT_TRUE(smithy);
    EXPECT_EQ(smithy->tab(), smithy::SmithyMainLayer::kTabLoose);
    EXPECT_FALSE(guides().isGuideFunctionOpen(15));
}

TEST_F(TutorialJourney, BesideAPieceAtItsCapTheStrengtheningGuideLeadsToTheOneThatCanStillGrow) {
    // The sword, first in the smithy's list, is at its cap; the armour beside it is new.
    const std::int64_t sword = ledIntoTheSmithy(10, 0);
    ASSERT_NE(sword, 0);
    const std::int64_t armour = this->armour();
    ASSERT_NE(armour, 0);
    ASSERT_TRUE(guided(1502, "SmithyMainLayer"));
    ASSERT_TRUE(player.waitFor("SmithyBaseLayer", kNet));
    auto* opened = dynamic_cast<smithy::SmithyBaseLayer*>(player.top());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->instanceId(), armour) << "the sword is " << sword;
    ASSERT_TRUE(guided(1503, "SmithyBaseLayer"));
    ASSERT_TRUE(guided(1504, "SmithyIntensify"));
    EXPECT_TRUE(player.waitFor([&] { return pieceLevel(armour) == 1; }, "the armour strengthened once", kNet));
    EXPECT_EQ(pieceLevel(sword), 10);
    EXPECT_TRUE(player.waitFor([&] { return storedList() == "_1_2_3_10_11_12_13_16_15_"; }, "the guide saved", kNet))
        << storedList();
}

TEST_F(TutorialJourney, TheStrengtheningGuideLeadsToAPieceOnTheLineUpNotToABenchedHeros) {
    // The sword, first in the smithy's list, goes to 牛大力, who leaves the line-up: strengthening it would add nothing
    // to a fight. The armour stays on the main hero.
    const std::int64_t sword = atTheTenthLevelWearingTheFirstPiece(0, 0);
    ASSERT_NE(sword, 0);
    const std::int64_t armour = this->armour();
    ASSERT_NE(armour, 0);
    const auto account = player.account(kAccount);
    auto& db = player.server().db();
    const std::int64_t main =
        db.scalar("SELECT wearer FROM pieces WHERE account = ? AND id = ?", {account->id, sword}).value_or(0);
    const std::int64_t benched =
        db.scalar("SELECT gmid FROM lineups WHERE account = ? AND type = 1 AND gmid != ?", {account->id, main})
            .value_or(0);
    ASSERT_NE(benched, 0);
    db.exec("UPDATE pieces SET wearer = ? WHERE account = ? AND id = ?", {benched, account->id, sword});
    db.exec("DELETE FROM lineups WHERE account = ? AND type = 1 AND gmid = ?", {account->id, benched});
    player.app().restartScriptEngine("CompleteUpdate");
    ASSERT_TRUE(player.loginAs(kAccount));
    player.settle();
    ASSERT_TRUE(guided(1501, "MenuLayer"));
    ASSERT_TRUE(guided(1502, "SmithyMainLayer"));
    ASSERT_TRUE(player.waitFor("SmithyBaseLayer", kNet));
    auto* opened = dynamic_cast<smithy::SmithyBaseLayer*>(player.top());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->instanceId(), armour) << "the sword is " << sword;

    // With the armour at its cap too, only the benched hero's sword could grow: no guide leads there.
    db.exec("UPDATE pieces SET level = 10 WHERE account = ? AND id = ?", {account->id, armour});
    db.exec("UPDATE players SET openlist = '_1_2_3_10_11_12_13_16_' WHERE account = ?", {account->id});
    player.app().restartScriptEngine("CompleteUpdate");
    ASSERT_TRUE(player.loginAs(kAccount));
    ASSERT_TRUE(player.waitFor("MenuLayer", kNet));
    player.frames(kNet);
    EXPECT_NE(guides().now_step, 1501);
    EXPECT_EQ(guides().guidePanel(), nullptr);
}

TEST_F(TutorialJourney, TheSmithyFilledAgainUnderItsStepStillLeadsOnAndAnswersOnceTheGuideIsDone) {
    // A popup over the smithy while its step shows: shown again, the smithy fills its rows anew, which bound the
    // guided view button afresh; the step could no longer end and its mask kept the bag's tab from every tap.
    const std::int64_t sword = ledIntoTheSmithy(0);
    ASSERT_NE(sword, 0);
    ASSERT_TRUE(player.waitFor("SmithyMainLayer", kNet));
    ASSERT_TRUE(stepShown(1502));
    ReconnectLayer::open();
    ASSERT_TRUE(player.waitFor("ReconnectLayer", kNet));
    player.game().get<AlertManager>().close();
    ASSERT_TRUE(guided(1502, "SmithyMainLayer"));
    ASSERT_TRUE(guided(1503, "SmithyBaseLayer"));
    ASSERT_TRUE(guided(1504, "SmithyIntensify"));
    EXPECT_TRUE(player.waitFor([&] { return pieceLevel(sword) == 1; }, "the sword strengthened once", kNet));
    EXPECT_TRUE(player.waitFor([&] { return guides().isGuideFunctionOpen(15); }, "the guide done", kNet));
    ASSERT_TRUE(player.waitFor("EquipmentIntensifyResult", kNet));
    ASSERT_TRUE(player.waitFor([&] { return player.topName() == "SmithyIntensify"; }, "the result put away", kNet));
    for (int closes = 0; player.topName() != "SmithyMainLayer" && closes < 2; ++closes) {
        player.settle();
        ASSERT_TRUE(player.tap("btn_close")) << player.topName();
    }
    player.settle();
    ASSERT_TRUE(player.tap("tab_loose"));
    player.settle();
    EXPECT_EQ(dynamic_cast<smithy::SmithyMainLayer*>(player.top())->tab(), smithy::SmithyMainLayer::kTabLoose);
}

// A step whose widget does not come gives its guide up after a while: saved, so that it does not start again at the
// next login, and the screen is the player's again.
TEST_F(TutorialJourney, AStrengtheningButtonHiddenForGoodEndsTheGuideSavedAndFreesTheSmithy) {
    const std::int64_t sword = ledIntoTheSmithy(0);
    ASSERT_NE(sword, 0);
    ASSERT_TRUE(guided(1502, "SmithyMainLayer"));
    ASSERT_TRUE(player.waitFor("SmithyBaseLayer", kNet));
    ASSERT_TRUE(stepShown(1503));
    // The sword reaches its cap by the other button before the guide gets there: its strengthening has no button.
    player.server().db().exec("INSERT OR REPLACE INTO counters (account, type, value) VALUES (?, 3, 1000000)",
                              {player.account(kAccount)->id});
    the<model::EquipmentManager>().EquipmentIntensifyToTop(sword);
    ASSERT_TRUE(player.waitFor([&] { return pieceLevel(sword) == 10; }, "the sword at its cap", kNet));
    ASSERT_TRUE(guided(1503, "SmithyBaseLayer"));
    ASSERT_TRUE(player.waitFor("SmithyIntensify", kNet));
    expectTheGuideGivenUpAndTheSmithyAnswering();
}

TEST_F(TutorialJourney, ASmithyWithNoPieceToStrengthenEndsTheGuideSavedAndAnswers) {
    // Every worn piece is at its cap, and the guide started all the same.
    ASSERT_NE(atTheTenthLevelWearingTheFirstPiece(10), 0);
    player.settle();
    guides().world.wornPieceStrengthens = [] { return true; };
    guides().doGuide();
    ASSERT_TRUE(guided(1501, "MenuLayer"));
    ASSERT_TRUE(player.waitFor("SmithyMainLayer", kNet));
    expectTheGuideGivenUpAndTheSmithyAnswering();
}

TEST_F(TutorialJourney, AStepLeftTwoMinutesOffersTheSkipWhichMarksTheFirstGuidesDone) {
    ASSERT_TRUE(player.loginAs(kAccount));
    ASSERT_TRUE(stepShown(101));
    player.wait(60);
    EXPECT_FALSE(player.find("btn_guide_skip"));
    player.wait(61);
    ASSERT_TRUE(player.find("btn_guide_skip"));
    ASSERT_TRUE(player.tap("btn_guide_skip"));
    EXPECT_FALSE(guides().guidePanel());
    EXPECT_EQ(guides().now_step, 0);
    for (int id : {1, 2, 3, 4, 10, 11}) EXPECT_TRUE(guides().isGuideFunctionOpen(id)) << id;
    EXPECT_TRUE(player.waitFor([&] { return storedList().ends_with("_34_35_"); }, "the skipped guides saved", kNet))
        << storedList();
    // The town no longer leads anywhere.
    ASSERT_TRUE(player.tap("pveBtn"));
    ASSERT_TRUE(player.waitFor("MissionLayer", kNet));
    player.settle();
    EXPECT_FALSE(guides().guidePanel());
}

TEST_F(TutorialJourney, AStepWhoseWidgetNeverRestsLetsTheScreenGoAndShowsOnceItRests) {
    ASSERT_TRUE(player.loginAs(kAccount));
    ASSERT_TRUE(stepShown(101));
    ASSERT_TRUE(player.tap("pveBtn"));
    ASSERT_TRUE(player.waitFor("MissionLayer", kNet));
    ASSERT_TRUE(stepShown(102));
    ASSERT_TRUE(player.tap("cur_mission.btn_base"));
    ASSERT_TRUE(player.waitFor("MissionDetailLayer", kNet));
    // The attack the next step points at keeps moving.
    auto* attack = player.find("btn_attack");
    ASSERT_TRUE(attack);
    attack->runAction(std::make_shared<engine::RepeatForever>(std::make_shared<engine::DelayTime>(1.f)));
    player.frames(2);
    EXPECT_TRUE(player.whyNotTappable(*attack)) << "shielded while the popup opens";
    player.wait(4);
    EXPECT_FALSE(guides().guidePanel());
    EXPECT_FALSE(player.whyNotTappable(*attack)) << *player.whyNotTappable(*attack);
    // Once it rests, the step shows after all.
    attack->stopAllActions();
    EXPECT_TRUE(stepShown(103));
}

TEST_F(TutorialJourney, APopupOverAShownStepHidesItsPanelUntilThePopupCloses) {
    ASSERT_TRUE(player.loginAs(kAccount));
    ASSERT_TRUE(stepShown(101));
    ASSERT_TRUE(player.tap("pveBtn"));
    ASSERT_TRUE(player.waitFor("MissionLayer", kNet));
    ASSERT_TRUE(stepShown(102));
    ReconnectLayer::open();
    ASSERT_TRUE(player.waitFor("ReconnectLayer", kNet));
    EXPECT_TRUE(guides().isUp);
    EXPECT_FALSE(guides().guidePanel()->isVisible());
    player.game().get<AlertManager>().close();
    ASSERT_TRUE(player.waitFor("MissionLayer", kNet));
    EXPECT_FALSE(guides().isUp);
    EXPECT_TRUE(guides().guidePanel()->isVisible());
    EXPECT_EQ(guides().now_step, 102);
}

/// A widget's middle in the window.
engine::Vec2 middleOf(const QKWidget& widget) {
    const Size size = widget.getSize();
    return widget.convertToWorldSpace({size.width / 2, size.height / 2});
}

/// On the line-up's put step: the hand stands on a free cell, the one the editor takes the waiting hero on; a drop
/// elsewhere leaves the step as it was, and the hero dragged there joins the line-up (nobody leaves it) and ends the
/// guide.
void followThePutHand(JourneyPlayer& player, int waitingHero, int guide = 4) {
    auto& guides = player.game().get<PlayerGuideManager>();
    auto* army = dynamic_cast<lineup::ArmyLayer*>(player.top());
    ASSERT_TRUE(army);
    auto& lineUp = player.game().get<lineup::StrategyManager>();
    const int before = lineUp.getFightRoleNum();
    const int target = army->editor().guideRolePos();
    ASSERT_GT(target, 0);
    EXPECT_FALSE(lineUp.getRoleByIndex(target)) << "cell " << target << " holds a hero";
    const engine::Node* hand = nullptr;
    for (const auto& child : guides.guidePanel()->getChildren())
        if (child->getLocalZOrder() == kHandZ) hand = child.get();
    ASSERT_TRUE(hand);
    const Vec2 pointed = hand->getParent()->convertToWorldSpace(hand->getPosition());
    EXPECT_TRUE(player.find("panel_item" + std::to_string(target))->getWorldBoundingBox().contains(pointed));
    QKWidget* waiting = army->editor().listButton(waitingHero);
    ASSERT_TRUE(waiting);
    // A drop on another free cell does nothing: the hero stays in the list, the tip and the hand stay on the cell.
    int elsewhere = 1;
    while (elsewhere == target || lineUp.getRoleByIndex(elsewhere)) ++elsewhere;
    player.drag(middleOf(*waiting), middleOf(*player.find("panel_item" + std::to_string(elsewhere))));
    player.settle();
    EXPECT_EQ(lineUp.getFightRoleNum(), before);
    ASSERT_TRUE(guides.guidePanel());
    EXPECT_TRUE(std::any_of(guides.guidePanel()->getChildren().begin(), guides.guidePanel()->getChildren().end(),
                            [](const auto& child) { return child->getLocalZOrder() == kHandZ && child->isVisible(); }));
    waiting = army->editor().listButton(waitingHero);
    ASSERT_TRUE(waiting);
    player.drag(middleOf(*waiting), pointed);
    EXPECT_TRUE(player.waitFor([&] { return lineUp.getFightRoleNum() > before; }, "the hero put on", kNet));
    EXPECT_TRUE(player.waitFor([&] { return guides.isGuideFunctionOpen(guide); }, "the line-up guide saved", kNet));
    EXPECT_EQ(lineUp.getFightRoleNum(), before + 1);
    const auto placed = lineUp.getRoleByIndex(target);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->id, waitingHero);
}

TEST_F(TutorialJourney, AThirdHeroWaitingAtTheThirdPlacesLevelIsLedOntoTheLineUpAndTheHintGoesWithIt) {
    ASSERT_NO_FATAL_FAILURE(lineUpGuideAtLevel(5));
    player.settle();
    // The hint leaves the editor free: the waiting hero is dragged where the hand points and the server confirms it.
    ASSERT_NO_FATAL_FAILURE(followThePutHand(player, 27));
    // The last step is over: its tip and hand are gone and the guide no longer counts as running.
    EXPECT_FALSE(guides().guidePanel());
    EXPECT_FALSE(guides().IsGuidePanelVisible());
    EXPECT_FALSE(guides().isTutorialRunning());
}

TEST_F(TutorialJourney, AtTheSeventhLevelAfterARestartTheLineUpGuidesHandStandsOnTheCellThatTakesTheWaitingHero) {
    ASSERT_NO_FATAL_FAILURE(lineUpGuideAtLevel(7));
    player.settle();
    ASSERT_NO_FATAL_FAILURE(followThePutHand(player, 27));
}

// The fourth place opens at the tenth level and the fifth at the fifteenth: each level-up names its place, and
// closing it offers the place, whose guide leads from the town's line-up button to a waiting hero put on it.
TEST_F(TutorialJourney, EachNewPlaceOfTheLineUpIsNamedOfferedAndFilledByTheHand) {
    ASSERT_TRUE(player.loginAs(kAccount));
    const auto account = player.account(kAccount);
    ASSERT_TRUE(account);
    auto& db = player.server().db();
    db.exec("UPDATE players SET openlist = '_1_2_3_4_10_11_12_13_14_15_', level = 9 WHERE account = ?", {account->id});
    // The starters 33 and 27 stand beside the main hero in the three places of level 9; 21 and a recruit, 29, wait.
    const auto sessions = player.server().sessionsOf(account->id);
    ASSERT_FALSE(sessions.empty());
    server::Call call(player.server(), *sessions.front(), 0);
    ASSERT_TRUE(server::heroes::addHero(call, 29));
    const auto gmid = db.scalar("SELECT gmid FROM heroes WHERE account = ? AND hero = 27", {account->id});
    ASSERT_TRUE(gmid);
    if (!db.scalar("SELECT COUNT(*) FROM lineups WHERE account = ? AND type = 1 AND gmid = ?", {account->id, *gmid})
             .value_or(0))
        db.exec("INSERT INTO lineups (account, type, pos, gmid) VALUES (?, 1, 7, ?)", {account->id, *gmid});
    player.app().restartScriptEngine("CompleteUpdate");
    ASSERT_TRUE(player.loginAs(kAccount));
    player.settle();
    auto& lineUp = player.game().get<lineup::StrategyManager>();
    ASSERT_EQ(lineUp.getFightRoleNum(), 3);
    EXPECT_FALSE(guides().GetOpenFunctionGuideInfo()) << "no place opens below the tenth level";

    // The level-up from 10 to 15 names the arena's level first, the fifth place on the second line.
    struct Place {
        int level, gained, guide, step;
        const char* line;
    };
    for (const Place place :
         {Place{10, 1, 16, 1601, "img_open.txt_des"}, Place{15, 5, 17, 1701, "img_open_2.txt_des"}}) {
        SCOPED_TRACE(place.level);
        db.exec("UPDATE players SET level = ? WHERE account = ?", {std::int64_t{place.level}, account->id});
        for (server::Session* session : player.server().sessionsOf(account->id)) {
            server::Call told(player.server(), *session, 0);
            server::lineup::pushMainCapacity(told);
            session->push(s2c::TEAM_LEVEL_CHANGE_NOTIFY{place.gained, 0, 0});
        }
        ASSERT_TRUE(player.waitFor("MainLevelUpLayer", kNet));
        auto* levelUp = dynamic_cast<profile::MainLevelUpLayer*>(player.top());
        ASSERT_TRUE(levelUp);
        EXPECT_EQ(levelUp->newLevel, place.level);
        EXPECT_EQ(levelUp->find<QKLabel>(place.line)->getText(), place.level == 10 ? "上阵四人" : "上阵五人");
        ASSERT_TRUE(player.waitFor([&] { return levelUp->closingButtons() != nullptr; }, "the close button", kNet));
        player.wait(1);
        ASSERT_TRUE(player.tap(*levelUp->closingButtons()));
        ASSERT_TRUE(player.waitFor("FunctionOpenLayer", kNet));
        auto* popup = dynamic_cast<guide::FunctionOpenLayer*>(player.top());
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->guideId(), place.guide);
        ASSERT_TRUE(player.tap("okBtn"));
        ASSERT_TRUE(stepShown(place.step));
        EXPECT_EQ(player.topName(), "MenuLayer");
        player.settle();
        ASSERT_TRUE(player.tap("roleBtn"));
        ASSERT_TRUE(player.waitFor("ArmyLayer", kNet));
        ASSERT_TRUE(stepShown(place.step + 1));
        player.settle();
        // The hand stands on a free cell; the line-up's own button fills the place as well as a drag.
        auto* army = dynamic_cast<lineup::ArmyLayer*>(player.top());
        ASSERT_TRUE(army);
        const int target = army->editor().guideRolePos();
        ASSERT_GT(target, 0);
        EXPECT_FALSE(lineUp.getRoleByIndex(target)) << "cell " << target << " holds a hero";
        ASSERT_TRUE(player.tap("btn_yijianshangzhen"));
        EXPECT_TRUE(
            player.waitFor([&] { return lineUp.getFightRoleNum() == lineUp.getMaxNum(); }, "the place filled", kNet));
        player.settle();
        EXPECT_EQ(lineUp.getMaxNum(), place.level == 10 ? 4 : 5);
        EXPECT_FALSE(guides().guidePanel());
        EXPECT_EQ(army->editor().guideRolePos(), 0);
        ASSERT_TRUE(player.tap("btn_close"));
        ASSERT_TRUE(player.waitFor("MenuLayer", kNet));
        player.settle();
    }
    EXPECT_EQ(lineUp.getFightRoleNum(), 5);
}

TEST_F(TutorialJourney, TheLineUpFilledByItsOwnButtonEndsTheLineUpGuideAndFreesTheEditor) {
    ASSERT_NO_FATAL_FAILURE(lineUpGuideAtLevel(5));
    player.settle();
    auto* army = dynamic_cast<lineup::ArmyLayer*>(player.top());
    ASSERT_TRUE(army);
    ASSERT_GT(army->editor().guideRolePos(), 0);
    auto& lineUp = player.game().get<lineup::StrategyManager>();
    ASSERT_TRUE(player.tap("btn_yijianshangzhen"));
    EXPECT_TRUE(player.waitFor([&] { return guides().isGuideFunctionOpen(4); }, "the line-up guide saved", kNet));
    player.settle();
    EXPECT_EQ(lineUp.getFightRoleNum(), lineUp.getMaxNum());
    EXPECT_FALSE(guides().guidePanel());
    EXPECT_EQ(army->editor().guideRolePos(), 0) << "heroes on the grid can be moved again";
}

/// The wear button of the chooser's row that names a bond the piece opens, or null.
QKWidget* theBondRowsWear(JourneyPlayer& player) {
    auto* chooser = dynamic_cast<smithy::SmithyWearLayer*>(player.top());
    for (int i = 0; chooser && i < int(chooser->heroes().size()); ++i)
        if (QKWidget* row = chooser->rows().itemAt(i))
            if (const auto* bond = dynamic_cast<QKWidget*>(Director::getChildByName(row, "txt_bond"));
                bond && bond->isVisible())
                return dynamic_cast<QKWidget*>(Director::getChildByName(row, "btn_wear"));
    return nullptr;
}

/// The view button of the smithy's row that the strengthening guide names, or null.
QKWidget* theGrowingPiecesView(JourneyPlayer& player) {
    auto* row = player.top() ? player.top()->findOptional<QKWidget>("piece_intensify") : nullptr;
    return row ? dynamic_cast<QKWidget*>(Director::getChildByName(row, "btn_view")) : nullptr;
}

/// The town at the level that opens the rankings, with the next function's box beside their button.
void openTownAtTheRankingsLevel(JourneyPlayer& player) {
    the<model::MainPlayer>().setLevel(12, 0);
    openTown(player);
}

// The tips of the guided steps point at their buttons at both widths and leave what they speak of in sight: their
// tails ended beside or below them, the stage's tip stood over its counts at 960, the chooser's pointed at the first
// row while the sword's bond stood on another, the strengthening's stood over its cost and then over an armour's next
// 防御. Nor do they cover a screen's title, the smithy's gem button and close (its piece in either column) or the
// town's next-unlock box: where there is no room above a button the tip hangs below it, the hand pointing from above
// or beside. A tip on a popup stands inside its frame or wholly outside it: the strengthening's hung across the foot of
// the frame, and stands now between the next level's lines and the cost. The hero chooser's hung over the next row's
// 穿戴, and no place near the first row's holds a tailed bubble: it stands under the popup without a tail, the hand on
// the button. The first won fight's tip covered the second hero's panel beside the rewards, where no place holds the
// bubble at 960: it stands apart above, without a tail.
TEST(GuideTips, TipsPointAtTheButtonsTheyName) {
    struct Step {
        void (*open)(JourneyPlayer&);
        int guide, step;
        const char* button;
        float gap = 24;                                 // how far above the button the tail may end
        std::vector<std::string_view> kept{};           // and what the tip leaves in sight: every widget of these names
        QKWidget* (*target)(JourneyPlayer&) = nullptr;  // the button, where its name is not enough to find it
        JourneyOptions::Start start = JourneyOptions::Start::Blank;
    };
    using enum JourneyOptions::Start;
    const Step steps[] = {
        {openTown, 1, 101, "pveBtn"},
        {openTheNewCampaignMap, 1, 102, "cur_mission.btn_base"},
        {openFirstStage, 1, 103, "btn_attack"},
        {showAWonStagesResult,
         2,
         201,
         "itemRewardBg",
         24,
         {"itemImg1", "levelLabel", "roleImg1", "roleImg2"},
         nullptr,
         Game},
        {showAWonStagesResult, 2, 202, "leaveBtn", 24, {"itemImg1"}, nullptr, Game},
        {[](JourneyPlayer& player) { openFightControls(player); },
         0,
         PlayerGuideManager::kSkillIconStep,
         "roleskill1.roleicon",
         24,
         {},
         nullptr,
         Game},
        {openTheCampaignMapPastTheFirstStage, 3, 301, "cur_mission.btn_base"},
        {openLineUpWithAHeroWaiting, 4, 401, "panel_buzhen", 24, {"txt_shangzhenrenshu", "txt_zhanlizhi_word"}},
        {openSmithyOnASword, 12, 1202, "btn_view"},
        {openASwordsScreen, 12, 1203, "btn_wear"},
        {openWearChooserOnASword,
         12,
         1204,
         "btn_wear",
         24,
         {"txt_name", "txt_title", "txt_bond", "btn_wear"},
         theBondRowsWear},
        {openSmithyOnAWornSword, 15, 1502, "btn_view", 24, {"txt_title", "btn_gembuild", "btn_close"}},
        {openSmithyOnACappedSwordAndANewArmour,
         15,
         1502,
         "btn_view",
         24,
         {"txt_title", "btn_gembuild", "btn_close"},
         theGrowingPiecesView},
        {openAWornSwordsScreen, 15, 1503, "btn_intensify", 24, {"txt_title"}},
        {openAWornSwordsStrengthening, 15, 1504, "btn_do", 36, {"txt_cost", "txt_next"}},
        {openAWornArmoursStrengthening, 15, 1504, "btn_do", 36, {"txt_cost", "txt_next"}},
        {openTownAtTheRankingsLevel, 14, 1401, "pvpBtn", 24, {"img_opennew", "txt_newopen"}},
    };
    for (const int width : {960, 1136})
        for (const auto& [open, guide, step, button, gap, kept, target, start] : steps) {
            SCOPED_TRACE(::testing::Message() << "step " << step << " at " << width);
            JourneyPlayer player({.width = width, .start = start});
            open(player);
            showGuideStep(player, guide, step);
            player.wait(1);
            if (step == 103) {
                expectTheStageTipClear(player);
                continue;
            }
            expectTipOver(guideTipBubble(), target ? target(player) : player.find(button), width, gap);
            if (const QKWidget* frame = topPopupFrame(player)) {
                const Rect body = guideTipBody(*guideTipBubble()), box = frame->getWorldBoundingBox();
                EXPECT_TRUE(!body.intersects(box) ||
                            (box.contains(body.origin) && box.contains({body.maxX(), body.maxY()})))
                    << "the tip's body from y " << body.minY() << " to " << body.maxY() << " across the frame from "
                    << box.minY() << " to " << box.maxY();
            }
            for (const std::string_view name : kept) {
                std::vector<QKWidget*> shown;
                visibleNamed(*player.top(), name, shown);
                EXPECT_FALSE(shown.empty()) << name;
                for (const QKWidget* widget : shown) {
                    // A text by its lines: a fixed text area may stand empty below them.
                    const auto* label = dynamic_cast<const QKLabel*>(widget);
                    EXPECT_FALSE(guideTipBody(*guideTipBubble())
                                     .intersects(label ? textBox(*label) : widget->getWorldBoundingBox()))
                        << name;
                }
            }
        }
}

// The first won fight's two steps at both widths: the hand of the spoils stood in the middle of their band, right of
// the last tile, on nothing, and the way back's frames and hand ran off the window's right edge beside 离开. The hand
// lands on a reward tile, then on the button, and the frames and hand stand wholly inside the window.
TEST(GuideTips, TheFirstWinsHandAndFramesLandOnTheirWidgetsInsideTheWindow) {
    for (const int width : {960, 1136})
        for (const auto& [step, target] : {std::pair{201, "itemImg1"}, std::pair{202, "leaveBtn"}}) {
            SCOPED_TRACE(::testing::Message() << "step " << step << " at " << width);
            JourneyPlayer player({.width = width, .start = JourneyOptions::Start::Game});
            showAWonStagesResult(player);
            showGuideStep(player, 2, step);
            player.wait(1);
            const auto hand = guideHandPoint();
            ASSERT_TRUE(hand);
            const QKWidget* widget = player.find(target);
            ASSERT_TRUE(widget && widget->isVisible());
            EXPECT_TRUE(widget->getWorldBoundingBox().contains(*hand)) << "the hand at " << hand->x << ", " << hand->y;
            const auto panel = the<PlayerGuideManager>().guidePanel();
            ASSERT_TRUE(panel);
            int frames = 0;
            for (const auto& child : panel->getChildren()) {
                const auto* frame = dynamic_cast<const QKImage*>(child.get());
                if (!frame || frame->getTag() == kTipTag) continue;
                ++frames;
                // Anchored at its top-left corner and mirrored about it towards its corner of the hole.
                const engine::Vec2 at = panel->convertToWorldSpace(frame->getPosition());
                const Size size = frame->getSize();
                const float x0 = frame->getScaleX() < 0 ? at.x - size.width : at.x,
                            y0 = frame->getScaleY() < 0 ? at.y : at.y - size.height;
                EXPECT_TRUE(x0 >= 0 && y0 >= 0 && x0 + size.width <= float(width) && y0 + size.height <= 640)
                    << "a frame from " << x0 << ", " << y0;
            }
            EXPECT_EQ(frames, 4);
        }
}

// The chooser stands alone over the smithy, dimmed below it, with the guide's step on it and without.
TEST(GuideTips, TheWearChooserStandsAloneOverTheSmithy) {
    for (const int width : {960, 1136})
        for (const bool guided : {false, true}) {
            SCOPED_TRACE(::testing::Message() << width << (guided ? " guided" : ""));
            JourneyPlayer player({.width = width});
            openWearChooserOnASword(player);
            if (guided) showGuideStep(player, 12, 1204);
            player.settle();
            EXPECT_EQ(stackFaults(player), std::vector<std::string>{});
        }
}

// On the tavern the tip points down at the free draw from over the card's texts it speaks of, clear of the standing
// heroes' faces and names, which it covered at the first two cards; the first card's hero holds his line while it
// shows, where his speech bubble and the tip stood one over the other.
TEST(GuideTips, TheTavernsTipPointsAtTheFreeDrawAndItsHeroesHoldTheirLines) {
    for (const int width : {960, 1136}) {
        SCOPED_TRACE(width);
        JourneyPlayer player({.width = width});
        openTavern(player);
        const auto* line = player.find("img_bubble1");
        ASSERT_TRUE(line);
        ASSERT_TRUE(player.waitFor([&] { return line->isVisible(); }, "the hero's line", 20 * 60));
        showGuideStep(player, 10, 1002);
        player.wait(1);
        expectTipOver(guideTipBubble(), player.find("btn_get1"), width, kTextsAboveTheDraw);
        const Rect body = guideTipBody(*guideTipBubble());
        for (int card = 1; card <= 3; ++card) {
            const auto* face = player.find("img_speaker" + std::to_string(card));
            const auto* name = dynamic_cast<const QKLabel*>(player.find("txt_speaker" + std::to_string(card)));
            ASSERT_TRUE(face && name && face->isVisible() && name->isVisible()) << "card " << card;
            EXPECT_FALSE(body.intersects(face->getWorldBoundingBox())) << "the face at card " << card;
            EXPECT_FALSE(body.intersects(textBox(*name))) << "the name at card " << card;
        }
        for (int second = 0; second < 20; ++second) {
            player.wait(1);
            EXPECT_FALSE(line->isVisible()) << "a line while the tip shows, " << second << " s on";
        }
    }
}

/// The corner frames of guides in sight under a node: a step's round its hole and the town's long-time marker's.
int guideFramesInSight(const engine::Node& node) {
    int frames = 0;
    if (const auto* image = dynamic_cast<const QKImage*>(&node);
        image && image->getTexture().find("guide_kuang") != std::string::npos && inSight(node))
        ++frames;
    for (const auto& child : node.getChildren()) frames += guideFramesInSight(*child);
    return frames;
}

// A step on the town frames its button alone: the campaign button's long-time marker, which the town keeps while the
// campaign's first chapters are not passed, gives way while the step shows, however often the town refreshes, and
// comes back once the step is over. The marker stayed beside the recruit guide's frame: a guide's first step leaves
// no step pending, which was all the marker asked about.
TEST(GuideTips, OneGuideFrameIsInSightOnTheTown) {
    JourneyPlayer player;
    the<model::MainPlayer>().setLevel(20, 0);
    openTown(player);
    auto& town = dynamic_cast<town::HomeScene*>(player.scene())->menu();
    ASSERT_EQ(guideFramesInSight(town), 4) << "the campaign button's marker";
    showGuideStep(player, 10, 1001);
    town.refreshUI();  // as any change of the player's makes it
    player.frames(2);
    EXPECT_EQ(guideFramesInSight(town), 4) << "the step's frame alone";
    EXPECT_FALSE(Director::getChildByName(&town, "longTimeGuideLayer1"));
    the<PlayerGuideManager>().showNextGuideStep();  // as the tap on 招募 ends it, the tavern left aside
    town.refreshUI();
    player.frames(2);
    EXPECT_TRUE(Director::getChildByName(&town, "longTimeGuideLayer1")) << "the marker back once the step is over";
}

}  // namespace
}  // namespace nf::test

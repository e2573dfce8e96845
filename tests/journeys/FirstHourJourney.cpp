// The first hour of a new player, by taps alone against the stand-in, with nothing granted: the hero created, the
// tutorial followed step by step where its hand points, the first three chapters of the campaign cleared, heroes
// recruited, equipped and raised, the tower climbed, tasks claimed, a top-up made; then the game quit and started
// again on the same user folder and server data, where the player logs in and goes on.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "Server.h"
#include "fight/FightStore.h"
#include "framework/core/Director.h"
#include "framework/core/SceneManager.h"
#include "game/App.h"
#include "game/common/BaseScene.h"
#include "game/connection/CommonManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/EquipTables.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/PlayerGuideStepTable.h"
#include "game/data/PlayerGuideTable.h"
#include "game/data/StageTables.h"
#include "game/features/campaign/MissionLayer.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/campaign/MissionTipLayer.h"
#include "game/features/fight/FightUiLayer.h"
#include "game/features/guide/PlayerGuideManager.h"
#include "game/features/heroes/RoleTransferLayer.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/lineup/ArmyLayer.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/profile/MainLevelUpLayer.h"
#include "game/features/recruit/GetCardManager.h"
#include "game/features/smithy/SmithyMainLayer.h"
#include "game/features/smithy/SmithyWearLayer.h"
#include "game/features/top_up/PayLayer.h"
#include "game/features/tower/ClimbManager.h"
#include "game/fight/FightManager.h"
#include "game/model/BagManager.h"
#include "game/model/CardEquipment.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/EquipmentManager.h"
#include "game/model/GameItem.h"
#include "game/model/MainPlayer.h"
#include "support/HubSteps.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"
#include "world/Battles.h"

namespace nf::test {
namespace {

using campaign::MissionManager;
using guide::PlayerGuideManager;

constexpr int kFight = 300 * 30;  // the longest a stage fight may last, story and all, in frames
constexpr const char* kAccount = "newcomer";
constexpr int kModelTries = 24;    // the seeds of the stand-in's model that a stage's fight is set against
constexpr int kDailyTasks = 1001;  // the function that opens the daily tasks
constexpr int kSmithy = 101;       // the function that opens the smithy
constexpr int kFirstSlot = 800;    // the functions 800 + a piece's slot open the slot
constexpr int kSkillIcons = 5;     // the fight's skill icons, one a hero of the line-up
constexpr int kTavernGuide = 10;   // the guide that leads to the tavern's first draw
constexpr int kPutStep = 2;        // a guide step's call that waits for a hero dragged onto the line-up
constexpr int kFreeBestDraw = 2;   // the tavern's 万里挑一, free once a day
/// The smithy's two guides: the first puts the starting sword on, the second asks for a strengthening; a player who
/// follows them wears the starting armour too and strengthens both to the cap.
constexpr int kSmithyGuides[] = {12, 15};

/// A widget's middle in the window.
engine::Vec2 middleOf(const QKWidget& widget) {
    const Size size = widget.getSize();
    return widget.convertToWorldSpace({size.width / 2, size.height / 2});
}

/// What the road's coins, ingots and stamina came from and went to, by where they moved: each look at the purse
/// books the change since the last look to the kind of step that made it.
struct Purse {
    enum Step { Stages, Raising, Tasks, Other, Steps };
    struct Flow {
        long long earned = 0, spent = 0;
        void book(long long change) { (change > 0 ? earned : spent) += std::llabs(change); }
    };
    std::array<Flow, Steps> coins, ingots;
    long long staminaSpent = 0;
    int staminaLowest = -1;                          // the least stamina a stage's attack found, -1 before the first
    std::optional<long long> lastCoins, lastIngots;  // absent before the first look, which only notes the purse

    void look(const model::MainPlayer& me, Step step) {
        if (lastCoins) coins[step].book(me.getCoin() - *lastCoins);
        if (lastIngots) ingots[step].book(me.getSycee() - *lastIngots);
        lastCoins = me.getCoin();
        lastIngots = me.getSycee();
    }
    static long long total(const std::array<Flow, Steps>& flows, long long Flow::*part) {
        long long sum = 0;
        for (const Flow& flow : flows) sum += flow.*part;
        return sum;
    }
};

class FirstHourJourney : public ::testing::Test {
protected:
    PlayerGuideManager& guides() { return player.game().get<PlayerGuideManager>(); }
    MissionManager& missions() { return player.game().get<MissionManager>(); }
    model::MainPlayer& me() { return player.game().get<model::MainPlayer>(); }
    /// The team's level and the part of the next one its experience holds.
    double teamLevel() {
        return me().getLevel() + (me().getExpMax() > 0 ? double(me().getExpCur()) / double(me().getExpMax()) : 0);
    }

    /// The lines of a story (a stage's, the tutorial's, a story movie's) that wait for a tap, if one shows.
    QKWidget* storyLines() {
        QKWidget* found = nullptr;
        const std::function<void(engine::Node&)> visit = [&](engine::Node& node) {
            if (found || !node.isVisible()) return;
            if (auto* layer = dynamic_cast<BaseLayer*>(&node);
                layer && (layer->className() == "MissionTipLayer" || layer->className() == "MoiveTipLayer"))
                if (auto* lines = layer->findOptional<QKWidget>("panel_bg"); lines && !player.whyNotTappable(*lines)) {
                    found = lines;
                    return;
                }
            for (const auto& child : node.getChildren()) visit(*child);
        };
        if (auto* scene = player.scene()) visit(*scene);
        return found;
    }

    /// The widget the shown guide step points at, when it points at one that can be tapped now.
    QKWidget* guideTarget() {
        if (!guides().guidePanel() || !guides().guidePanel()->isVisible() || !guides().now_step) return nullptr;
        const auto* step = data::PlayerGuideStepData().objectByID(guides().now_step);
        auto* top = guides().getTopLayer();
        if (!step || !top || step->layer_name != top->className()) return nullptr;
        if (step->guideType == data::PlayerGuideStepRow::ButtonUnlock) return nullptr;  // watched, not tapped
        if (step->specialCall == kPutStep) return nullptr;                              // a hero dragged, not a tap
        // A picture step is read and put away by its own button.
        if (auto* ok = dynamic_cast<QKWidget*>(guides().guidePanel()->findDescendant("btn_guide_ok")))
            return player.whyNotTappable(*ok) ? nullptr : ok;
        QKWidget* widget = PlayerGuideManager::getWidgetByName(*top, step->widget_name);
        if (!widget) return nullptr;
        if (!player.whyNotTappable(*widget)) return widget;
        // A step that frames a picture goes on at a tap anywhere on the guide's panel.
        auto panel = guides().guidePanel();
        return panel->isTouchEnabled() && !player.whyNotTappable(*panel) ? panel.get() : nullptr;
    }

    /// A widget on the top screen that can be tapped now, else null.
    QKWidget* tappable(std::string_view path) {
        auto* widget = player.find(path);
        return widget && !player.whyNotTappable(*widget) ? widget : nullptr;
    }

    /// The line-up's guide waits for a hero put on the place it opened (its hint leaves the screen free), or is about
    /// to: its step on the line-up is shown.
    bool putWaits() {
        auto* army = player.topName() == "ArmyLayer" ? dynamic_cast<lineup::ArmyLayer*>(player.top()) : nullptr;
        const auto* step = data::PlayerGuideStepData().objectByID(guides().now_step);
        auto& lineUp = player.game().get<lineup::StrategyManager>();
        return army && lineUp.getFightRoleNum() < lineUp.getMaxNum() &&
               (army->editor().guideRolePos() > 0 || (guides().guidePanel() && step && step->specialCall == kPutStep));
    }

    /// The heroes of the line-up, by their templates from its first place on.
    std::string lineUpHeroes() {
        std::string heroes;
        for (int place = 1; place <= 9; ++place)
            if (const auto hero = player.game().get<lineup::StrategyManager>().getRoleByIndex(place))
                heroes += (heroes.empty() ? "" : "/") + std::to_string(hero->id);
        return heroes;
    }

    /// What a player does with what comes up on its own: the story is read on, a level-up is closed, a function
    /// offered is taken, and a guide's hand is followed. True when something was tapped.
    bool answerWhatShows() {
        if (auto* lines = storyLines()) return player.tap(*lines);
        if (auto* target = guideTarget()) {
            guideTapped = target->getName();
            return player.tap(*target);
        }
        const std::string top = player.topName();
        if (auto* army = dynamic_cast<lineup::ArmyLayer*>(player.top()); army && putWaits()) {
            // The guide waits for a hero put on the place just opened: the strongest hero off the line-up is
            // dragged onto the place its hand points at (the one numbered after the heroes on it when free, else
            // the first free one), and the heroes on it stay.
            auto& lineUp = player.game().get<lineup::StrategyManager>();
            model::HeroPtr strongest;
            for (const auto& hero : player.game().get<model::CardRoleManager>().allHeroes())
                if (hero->pos == 0 && (!strongest || hero->getpower() > strongest->getpower())) strongest = hero;
            int cell = army->editor().guideRolePos();
            if (cell <= 0) cell = lineUp.getFightRoleNum();
            for (int next = 1; cell <= 0 || lineUp.getRoleByIndex(cell); ++next) cell = next;
            QKWidget* from = strongest ? army->editor().listButton(strongest->id) : nullptr;
            QKWidget* to = player.find("panel_item" + std::to_string(cell));
            if (!from || !to) return false;
            player.drag(middleOf(*from), middleOf(*to));
            return true;
        }
        if (top == "MainLevelUpLayer") {
            // Read, and put away by its 确定, which stands alone or beside the share button from the share's level.
            auto* levelUp = dynamic_cast<profile::MainLevelUpLayer*>(player.top());
            if (!levelUp->closingButtons()) return false;
            for (const char* ok : {"btn_close", "panel_button.btn_queding"})
                if (auto* button = tappable(ok)) {
                    ++levelUpsRead;
                    return player.tap(*button);
                }
            return false;
        }
        if (top == "RewardListMessage" || top == "GetRoleResultLayer" || top == "GetItemResultLayer") {
            // What a draw or a claim brought: seen, and put away.
            auto* ok = tappable("btn_ok");
            return ok && player.tap(*ok);
        }
        if (top == "FunctionOpenLayer") {
            player.settle();
            functionTaken = player.tap("okBtn");
            functionsTaken += functionTaken;
            return functionTaken;
        }
        return false;
    }

    /// Steps frames, answering what shows, until the condition holds.
    bool playUntil(const std::function<bool()>& done, std::string_view what, int budget = kNet) {
        for (int frame = 0; frame < budget; ++frame) {
            if (done()) return true;
            if (!answerWhatShows()) player.frame();
        }
        if (done()) return true;
        player.fault("the first hour: stuck waiting for " + std::string(what) + " on " + player.topName());
        return false;
    }
    bool playUntil(std::string_view screen, int budget = kNet) {
        return playUntil([&] { return player.topName() == screen && !guideTarget(); }, screen, budget);
    }

    /// The stage fight that an attack started, played to its result and left: its story read, ×1.5 chosen where
    /// the fight runs at another speed (the choice stays from fight to fight, as a player leaves it; the tutorial's
    /// fight leaves ×2 behind; a fight's cooldowns run with its speed, so one speed throughout keeps the road's fights
    /// alike), the skip taken where the stage is passed already, the skills tapped until auto play opens.
    bool fightStage() {
        auto& fights = player.game().get<fight::FightManager>();
        const int autoPlayLevel = int(data::ConstantData().getValue("Mission.AutomaticBattle.Level"));
        if (!playUntil([&] { return fights.isFighting || player.topName() == "FightResultLayer"; }, "the stage fight"))
            return false;
        int speedTaps = 0;  // from ×2 a tap gives ×1.2, a second ×1.5 from the level that opens it
        const int fasterLevel = int(data::ConstantData().getValue("BattleSpd1Lv"));
        int frames = 0, lastCast = 0;
        const auto over = [&] {
            if (player.topName() == "FightResultLayer") return true;
            if (speedTaps < 2 && fights.fightSpeed != fight::kSpeed1 &&
                (fights.fightSpeed != fight::kSpeed0 || me().getLevel() >= fasterLevel))
                if (auto* speed = player.find("speedBtn"); speed && !player.whyNotTappable(*speed))
                    speedTaps += player.tap(*speed) ? 1 : 0;
            if (auto* skip = player.find("btn_fastforward"); skip && !player.whyNotTappable(*skip)) player.tap(*skip);
            // From the team level at which 自动 opens the player hands the casting to it, once: the choice stays.
            if (!fights.isAutoFight && me().getLevel() >= autoPlayLevel)
                if (auto* autoPlay = player.find("autoBtn"); autoPlay && !player.whyNotTappable(*autoPlay))
                    player.tap(*autoPlay);
            if (fights.isAutoFight) return false;
            // A skill is cast as soon as its icon lights up, each lit icon in its turn from the one after the icon
            // that cast last: the team's anger goes round the heroes rather than all to the first icon, which the
            // HUD sorts lowest quality first.
            auto* hud = dynamic_cast<fight::FightUiLayer*>(fights.controls());
            if (++frames % 15 == 0 && hud)
                for (int k = 1; k <= kSkillIcons; ++k) {
                    const int i = (lastCast + k - 1) % kSkillIcons + 1;
                    auto* icon = player.find("roleskill" + std::to_string(i) + ".roleicon");
                    if (!icon || player.whyNotTappable(*icon) || !hud->IsHightLightEffVisible(i) ||
                        hud->hasClickEffect(i))
                        continue;
                    player.tap(*icon);
                    if (hud->hasClickEffect(i)) lastCast = i;
                }
            return false;
        };
        if (!playUntil(over, "the fight's result", kFight)) return false;
        won = fights.fightResultInfo && fights.fightResultInfo->result > 0;
        autoFights += fights.isAutoFight ? 1 : 0;
        return tapWhenReady("leaveBtn");
    }

    /// The tries of the stand-in's model of a fight, each from its own seed, that the last fight described wins, its
    /// own side cast for as the player at the team level it was attacked at casts: the odds the journey's one try had.
    int modelWins(int tries, int level) {
        auto& server = player.server();
        const auto session = server::Session::detached(server, player.account(kAccount)->id);
        server::Call call(server, *session, 0);
        const auto begin = server::fight::FightStore(call).described();
        if (!begin) return 0;
        const int autoPlayLevel = int(data::ConstantData().getValue("Mission.AutomaticBattle.Level"));
        const auto casts = level < autoPlayLevel ? server::world::OwnCasts::Taps : server::world::OwnCasts::SkillAi;
        const auto icons = server::world::iconHeroesOf(server, player.account(kAccount)->id, *begin);
        int wins = 0;
        for (int seed = 1; seed <= tries; ++seed)
            wins += server::world::computeFight(server, *begin, std::uint64_t(seed), casts, std::nullopt, icons).won;
        return wins;
    }

    /// From the town, the campaign's current stage attacked and fought; back on the map.
    bool playCurrentStage() {
        // A function the last fight opened may have led away from the map, wherever its guide ended, or its lesson
        // over the map leads away from it: followed back to the town.
        if (const std::string top = player.topName();
            (guideTarget() || (top != "MissionLayer" && top != "MissionDetailLayer" && top != "MenuLayer")) &&
            !backToTown())
            return false;
        if (player.topName() == "MenuLayer" && !tapWhenReady("pveBtn")) return false;
        // The map's hint may have led on to the stage's popup already.
        if (!playUntil([&] { return onScreen("MissionLayer") || onScreen("MissionDetailLayer"); }, "the map"))
            return false;
        player.settle();
        if (player.topName() == "MissionLayer" &&
            (!tapWhenReady("cur_mission.btn_base") || !playUntil("MissionDetailLayer")))
            return false;
        player.settle();
        return attackFromItsPopup();
    }

    /// The stage whose popup is open attacked and fought; back on the map.
    bool attackFromItsPopup() {
        purse.look(me(), Purse::Other);
        const int staminaBefore = stamina();
        if (staminaBefore >= 0 && (purse.staminaLowest < 0 || staminaBefore < purse.staminaLowest))
            purse.staminaLowest = staminaBefore;
        attackedWith = {std::llround(me().getPower()), me().getLevel(), lineUpHeroes()};
        if (!tapWhenReady("btn_attack")) return false;
        auto& fights = player.game().get<fight::FightManager>();
        if (!playUntil([&] { return fights.isFighting || player.topName() == "ReplyLayer"; },
                       "the fight or the stamina"))
            return false;
        if (player.topName() == "ReplyLayer") {
            // Out of stamina: it is bought with ingots, and the stage attacked again.
            player.settle();
            if (!player.tap("btn_ok") || !playUntil("MissionDetailLayer")) return false;
            ++staminaBought;
            player.settle();
            if (!tapWhenReady("btn_attack")) return false;
        }
        if (!fightStage()) return false;
        attackedWith.modelWins = modelWins(kModelTries, attackedWith.level);
        purse.look(me(), Purse::Stages);
        if (const int after = stamina(); staminaBefore >= 0 && after >= 0 && after < staminaBefore)
            purse.staminaSpent += staminaBefore - after;
        // A level the fight gained is told back on the map, and a function it opened is taken: its guide leads
        // from the town.
        functionTaken = false;
        return playUntil(
            [&] {
                const std::string top = player.topName();
                return top == "MissionLayer" || top == "MissionSkipNewLayer" ||
                       (functionTaken && !guides().IsGuidePanelVisible() && !guideTarget() &&
                        top != "FunctionOpenLayer" && !putWaits());
            },
            "the way back to the map");
    }

    /// The won stage before the given one fought again from the chapter map, for the experience it gives the team
    /// and the heroes who fight (on the page before when the given stage opens its chapter); back on the map. When
    /// its tries for the day are spent, the nearest one before it on the same page that has a try left is fought.
    bool replayTheStageBefore(int stage) {
        if (player.topName() == "MenuLayer" && !tapWhenReady("pveBtn")) return false;
        if (!playUntil([&] { return onScreen("MissionLayer") || onScreen("MissionDetailLayer"); }, "the map"))
            return false;
        player.settle();
        // The map's hint may have opened the current stage's popup: it is closed.
        if (player.topName() == "MissionDetailLayer" && (!tapWhenReady("Btn_close") || !playUntil("MissionLayer")))
            return false;
        player.settle();
        auto* map = dynamic_cast<campaign::MissionLayer*>(player.top());
        if (!map) return false;
        if (stage % 10 == 1) {
            if (!tapWhenReady("btn_pageleft")) return false;
            player.settle();
        }
        int again = stage - 1;
        const auto triesLeft = [&](int id) {
            const auto* row = missions().getMissionById(id);
            const auto* state = missions().stageState(id);
            return row && (!state || state->challengeCount < row->maxChallengeCount);
        };
        while (!triesLeft(again) && again % 10 != 1) --again;
        QKWidget* base = nullptr;
        if (!playUntil(
                [&] {
                    QKWidget* node = map->nodeOf(again);
                    base = node ? dynamic_cast<QKWidget*>(Director::getChildByName(node, "btn_base")) : nullptr;
                    return base && !player.whyNotTappable(*base) && !guideTarget();
                },
                "the stage before"))
            return false;
        if (!player.tap(*base) || !playUntil("MissionDetailLayer")) return false;
        player.settle();
        return attackFromItsPopup();
    }

    /// The new player logged in and led from the tutorial to the first stage, which it wins.
    bool winFirstStage() {
        auto& connection = player.game().get<connection::CommonManager>();
        return player.loginAs(kAccount) &&
               player.waitFor([&] { return connection.checkLoginCompleteState(); }, "the login complete", kNet) &&
               playUntil("MissionDetailLayer") && tapWhenReady("btn_attack") && fightStage() && won;
    }

    /// Past the popup of a finished chapter, on to the next one, when it shows.
    bool goOnPastAChapter() {
        if (player.topName() != "MissionSkipNewLayer") return true;
        player.settle();
        if (!player.tap("Btn_goon")) return false;
        player.wait(3);
        return true;
    }

    /// The screen is on top and no guide step waits to be followed there.
    bool onScreen(std::string_view screen) { return player.topName() == screen && !guideTarget(); }

    /// Taps a button of the top screen once it takes taps (a guide's step may be coming over it), unless the guide
    /// led the player to tap it already.
    bool tapWhenReady(std::string_view path) {
        const std::string name(path.substr(path.rfind('.') == std::string_view::npos ? 0 : path.rfind('.') + 1));
        guideTapped.clear();
        const auto unlocking = [&] {
            const auto* step = data::PlayerGuideStepData().objectByID(guides().now_step);
            return guides().guidePanel() && step && step->guideType == data::PlayerGuideStepRow::ButtonUnlock;
        };
        if (!playUntil([&] { return guideTapped == name || (tappable(path) && !guideTarget() && !unlocking()); }, path))
            return false;
        return guideTapped == name || player.tap(path);
    }

    /// Back to the town by each screen's way back, answering what shows on the way (a guide may lead elsewhere).
    bool backToTown() {
        for (int step = 0; step < 20; ++step) {
            for (int frame = 0; frame < 30; ++frame)
                if (!answerWhatShows()) player.frame();
            player.settle();
            if (onScreen("MenuLayer")) return true;
            if (guideTarget() || putWaits()) continue;
            if (auto* back = tappable("btn_return"))
                player.tap(*back);
            else if (auto* close = tappable("btn_close"))
                player.tap(*close);
            else
                player.back();
        }
        return playUntil("MenuLayer");
    }

    /// A button of the town tapped once the town takes taps; a guide that leads elsewhere meanwhile is followed,
    /// and the player comes back.
    bool tapInTown(std::string_view button) {
        for (int attempt = 0; attempt < 4; ++attempt) {
            if (!backToTown()) return false;
            if (!playUntil([&] { return player.topName() != "MenuLayer" || (tappable(button) && !guideTarget()); },
                           button))
                return false;
            if (player.topName() == "MenuLayer") return player.tap(button);
        }
        player.fault("the first hour: the town never took a tap on " + std::string(button));
        return false;
    }

    /// The line-up's empty places filled by its own button, with every hero it can hold; a full line-up, as the
    /// guides left it, is kept.
    bool fillLineUp() {
        auto& lineUp = player.game().get<lineup::StrategyManager>();
        if (lineUp.getFightRoleNum() >= lineUp.getMaxNum()) return true;
        if (!tapInTown("roleBtn") || !playUntil("ArmyLayer")) return false;
        player.settle();
        if (!player.tap("btn_yijianshangzhen")) return false;
        player.wait(2);
        return backToTown();
    }

    /// Each hero of the line-up fed the experience pills the bag holds, a level's worth a tap, from its details'
    /// level page, paging through the heroes, as far as the team level lets it.
    bool feedPills() {
        if (!tapInTown("roleBtn") || !playUntil("ArmyLayer")) return false;
        player.settle();
        auto* army = dynamic_cast<lineup::ArmyLayer*>(player.top());
        QKWidget* entry = army ? army->editor().listButton(me().getProfession()) : nullptr;
        if (!entry || !player.tap(*entry) || !playUntil("RoleInfoLayer")) return false;
        player.settle();
        if (!tapWhenReady("btn_action4") || !playUntil("RoleTransferLayer")) return false;
        player.settle();
        auto* screen = dynamic_cast<heroes::RoleTransferLayer*>(player.top());
        if (!screen) return false;
        auto& cards = player.game().get<model::CardRoleManager>();
        for (int page = 0; page < screen->roleList().length(); ++page) {
            const model::HeroPtr hero = cards.getRoleByGmid(screen->gmId());
            for (int use = 0; hero && cards.isRoleUsed(hero->gmId) && hero->level < me().getLevel() && use < 30;
                 ++use) {
                auto* level = tappable("btn_action4");
                if (!level) break;
                const long long before = hero->getTotalExp();
                player.tap(*level);
                if (!player.waitFor([&] { return hero->getTotalExp() != before; }, "the pills taken", kNet)) break;
                player.settle();
            }
            auto* next = tappable("btn_next");
            if (!next) break;
            player.tap(*next);
            player.settle();
        }
        return backToTown();
    }

    /// In the smithy, each loose piece put on a hero of the line-up whose slot for it is empty, then every worn
    /// piece strengthened as far as it goes.
    bool raiseGear() {
        if (me().getLevel() < data::FunctionOpenConfigure().getOpenLevel(kSmithy).value_or(0)) return true;
        if (!tapInTown("equipBtn") || !playUntil("SmithyMainLayer")) return false;
        player.settle();
        auto& cards = player.game().get<model::CardRoleManager>();
        const auto front = [&] { return dynamic_cast<smithy::SmithyMainLayer*>(player.top()); };
        const auto openRow = [&](int tab, int index) {
            if (!front() || !tapWhenReady(tab == smithy::SmithyMainLayer::kTabWorn ? "tab_worn" : "tab_loose"))
                return false;
            player.settle();
            QKWidget* row = front() ? front()->rows().itemAt(index) : nullptr;
            auto* view = row ? dynamic_cast<QKWidget*>(Director::getChildByName(row, "btn_view")) : nullptr;
            return view && player.tap(*view) && playUntil("SmithyBaseLayer");
        };
        const auto backToFront = [&] {
            for (int step = 0; step < 4 && player.topName() != "SmithyMainLayer"; ++step) {
                player.settle();
                if (auto* close = tappable("btn_close"))
                    player.tap(*close);
                else
                    player.back();
            }
            player.settle();
            return player.topName() == "SmithyMainLayer";
        };
        // The loose pieces, from the last row back, so that a piece put on leaves the rows before it in place.
        if (!tapWhenReady("tab_loose")) return false;
        player.settle();
        for (int index = front() ? front()->shown().length() - 1 : -1; index >= 0; --index) {
            if (!front() || index >= front()->shown().length()) continue;
            const model::EquipPtr piece = *front()->shown().objectAt(index + 1);
            model::HeroPtr wearer;
            const auto heroes = cards.allHeroes();
            for (const auto& hero : heroes)
                if (!wearer && cards.isRoleUsed(hero->gmId) && !hero->getEquipmentByIndex(piece->equipType) &&
                    me().getLevel() >=
                        data::FunctionOpenConfigure().getOpenLevel(kFirstSlot + piece->equipType).value_or(0))
                    wearer = hero;
            if (!wearer) continue;
            if (!openRow(smithy::SmithyMainLayer::kTabLoose, index) || !tapWhenReady("btn_wear") ||
                !playUntil("SmithyWearLayer"))
                return false;
            player.settle();
            auto* chooser = dynamic_cast<smithy::SmithyWearLayer*>(player.top());
            QKWidget* wear = nullptr;
            for (std::size_t i = 0; chooser && !wear && i < chooser->heroes().size(); ++i)
                if (QKWidget* row =
                        chooser->heroes()[i]->gmId == wearer->gmId ? chooser->rows().itemAt(int(i)) : nullptr)
                    wear = dynamic_cast<QKWidget*>(Director::getChildByName(row, "btn_wear"));
            // The chooser closes once the piece is on.
            if (wear && player.tap(*wear))
                player.waitFor([&] { return bool(wearer->getEquipmentByIndex(piece->equipType)); }, "the piece on",
                               kNet);
            if (!backToFront()) return false;
        }
        // Every worn piece strengthened to the top the team level allows.
        if (!tapWhenReady("tab_worn")) return false;
        player.settle();
        for (int index = 0; front() && index < front()->shown().length(); ++index) {
            if (!openRow(smithy::SmithyMainLayer::kTabWorn, index) || !tapWhenReady("btn_intensify") ||
                !playUntil("SmithyIntensify"))
                return false;
            player.settle();
            if (auto* top = tappable("btn_do2")) {
                player.tap(*top);
                player.wait(2);
                // Short of coins, the smithy offers the bag's coin bags: he opens them all and strengthens again.
                if (player.topName() == "OpenMore") {
                    if (auto* open = tappable("btn_qianghua")) player.tap(*open);
                    playUntil([&] { return player.topName() == "SmithyIntensify"; }, "the coin bags opened");
                    if (auto* again = tappable("btn_do2")) {
                        player.tap(*again);
                        player.wait(2);
                    }
                }
                playUntil([&] { return player.topName() == "SmithyIntensify"; }, "the strengthening's result");
            }
            if (!backToFront()) return false;
        }
        return backToTown();
    }

    /// The chapter's star boxes whose stars are reached, opened from the bar of the screen on top (the chapter's
    /// map, or the popup of a chapter finished), and what each held put away. Elsewhere nothing is opened.
    bool openTheStarBoxesReached(int chapter) {
        constexpr int kNormal = 1;
        const std::string screen = player.topName();
        if (screen != "MissionLayer" && screen != "MissionSkipNewLayer") return true;
        player.settle();
        // A lesson the stage's level brought over the map (the line-up's at 6) is followed on the way to the next
        // stage: the boxes wait for that one.
        if (guideTarget()) return true;
        const auto boxes = missions().getBoxListByMapId(chapter, kNormal);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const data::StageBoxRow& box = *boxes[i];
            if (missions().isAlreadyOpenByBoxId(box.id, kNormal) ||
                missions().getStarlevelCount(chapter, kNormal) < box.need_star)
                continue;
            if (!tapWhenReady("Button_star_box" + std::to_string(i + 1)) ||
                !player.waitFor([&] { return missions().isAlreadyOpenByBoxId(box.id, kNormal); }, "the box", kNet) ||
                !playUntil(screen))
                return false;
            ++boxesOpened;
            player.settle();
        }
        return true;
    }

    /// What a player does after a lost stage with what the road gave: the line-up filled, the pills fed to the
    /// heroes who fight, the pieces worn and strengthened.
    bool raiseAfterALoss() {
        purse.look(me(), Purse::Other);
        const bool raised = fillLineUp() && feedPills() && raiseGear();
        purse.look(me(), Purse::Raising);
        return raised;
    }

    /// Once the tavern's guide has led to its draw: the 万里挑一 beside it, free once a day, drawn as well, and what it
    /// brought put away.
    bool takeTheFreeBestDraw() {
        if (!tapInTown("zhaomuBtn") || !playUntil("RecruitLayer")) return false;
        player.settle();
        if (!player.game().get<recruit::GetCardManager>().IsFreeGet(kFreeBestDraw)) return backToTown();
        if (!tapWhenReady("btn_get" + std::to_string(kFreeBestDraw)) ||
            !playUntil([&] { return player.topName() != "RecruitLayer"; }, "the draw's result"))
            return false;
        return backToTown();
    }

    /// What a player does once a smithy's guide has come: the starting pieces worn, the one the guide leaves in the
    /// bag too, and both strengthened to the cap.
    bool raiseGearAsTheGuidesLead() {
        purse.look(me(), Purse::Other);
        const bool raised = raiseGear();
        purse.look(me(), Purse::Raising);
        return raised;
    }

    /// The stamina the stages spend, now; -1 before the server told it.
    int stamina() {
        const auto* record = me().GetChallengeTimesInfo(data::EnumRecoverableResType::PUSH_MAP);
        return record ? record->getLeftChallengeTimes() : -1;
    }

    /// The coins it would take to strengthen every piece the player holds to the top the team level allows.
    long long coinsToTheCap() {
        long long sum = 0;
        for (const model::EquipPtr& piece : player.game().get<model::EquipmentManager>().list())
            for (int level = piece->level + 1; level <= me().getMaxIntensifyLevel(); ++level)
                sum += data::IntensifyData().getConsumeByIntensifyLevel(level, piece->quality).value_or(0);
        return sum;
    }

    /// The road's purse at a chapter's end: what its coins and ingots came from and went to, and its stamina.
    void tellThePurse(int chapter) {
        const auto flows = [](const std::array<Purse::Flow, Purse::Steps>& flows) {
            return std::to_string(flows[Purse::Stages].earned) + " from stages, " +
                   std::to_string(flows[Purse::Tasks].earned) + " from tasks, " +
                   std::to_string(flows[Purse::Other].earned) + " else; spent " +
                   std::to_string(flows[Purse::Raising].spent) + " raising, " +
                   std::to_string(Purse::total(flows, &Purse::Flow::spent) - flows[Purse::Raising].spent) + " else";
        };
        std::printf(
            "the first hour's purse at chapter %d's end: coins %s; ingots %s; stamina spent %lld, lowest %d "
            "before an attack; strengthening all pieces to the cap would cost %lld coins more\n",
            chapter, flows(purse.coins).c_str(), flows(purse.ingots).c_str(), purse.staminaSpent, purse.staminaLowest,
            coinsToTheCap());
    }

    /// The daily tasks that are finished, claimed one after another. A claim's
    /// level-up may open a function whose guide leads back to the town: the screen is opened again.
    bool claimDailyTasks() {
        if (me().getLevel() < data::FunctionOpenConfigure().getOpenLevel(kDailyTasks).value_or(0)) return true;
        purse.look(me(), Purse::Other);
        const struct Booked {
            FirstHourJourney& road;
            ~Booked() { road.purse.look(road.me(), Purse::Tasks); }
        } booked{*this};
        for (int round = 0; round < 12; ++round) {
            if (player.topName() != "DailyTaskLayer") {
                if (!tapInTown("openBtn") || !playUntil("DailyTaskLayer")) return false;
                player.settle();
            }
            QKWidget* get = nullptr;
            for (int i = 1; !get && player.find("task_item" + std::to_string(i)); ++i)
                get = tappable("task_item" + std::to_string(i) + ".btn_get");
            if (!get) break;
            player.tap(*get);
            ++claimed;
            player.wait(1);
            for (int frame = 0; frame < 60; ++frame)
                if (!answerWhatShows()) player.frame();
            player.settle();
        }
        return backToTown();
    }

    // The hero is chosen, not left to the creation screen's clock: one run fights as the next.
    JourneyPlayer player{{.start = JourneyOptions::Start::Game, .tutorial = true, .hero = 1}};
    bool won = false;
    /// The power, team level and line-up the last stage was attacked with.
    struct {
        long long power = 0;
        int level = 0;
        std::string heroes;
        int modelWins = 0;  // of kModelTries
    } attackedWith;
    bool freeBestDrawn = false;
    bool functionTaken = false;  // a function offered after a level-up was taken, and its guide followed
    int claimed = 0, staminaBought = 0, levelUpsRead = 0, functionsTaken = 0;
    int autoFights = 0;   // stage fights played on auto
    int boxesOpened = 0;  // chapter star boxes opened
    std::string guideTapped;
    Purse purse;
};

TEST_F(FirstHourJourney, ANewPlayerPlaysTheFirstHourByTapsAloneQuitsAndGoesOn) {
    // The hero made after the tutorial fight; the town leads to the first stage, and on through its spoils.
    ASSERT_TRUE(winFirstStage());

    // Three chapters, stage after stage, the guides followed as they come (recruiting, with the free 万里挑一 beside
    // its draw, the line-up's places, equipment, where the player wears both starting pieces and strengthens them to
    // the cap at each of the smithy's guides); the chapter's star boxes are opened as its stars reach them; after the
    // first chapter the daily tasks are claimed. No stage of the first chapter is lost. A lost stage sends the
    // player to raise what the road gave (the line-up's empty places, the pills, the pieces) and try again; lost again,
    // the player first fights the stage before once more for the experience it gives, raises again and retries, as
    // often as it takes: each round leaves the heroes stronger, so that no run of bad luck stops the road.
    constexpr int kRounds = 12;  // a stage that this many rounds of raising do not win is beyond the road's reach
    int lostHere = 0;
    std::size_t smithyGuides = 0;  // the smithy's guides whose strengthening the player has done
    double replayLevels = 0;       // the team levels the replays brought so far, in fractions of a level
    std::string lost;              // the stages lost on the way, told at the end
    int firstLost = 0;             // the first of them
    int raisesAtFirstLost = 0;     // the rounds of raising after which it was won
    for (int stage = 2; stage <= 30;) {
        ASSERT_TRUE(goOnPastAChapter());
        ASSERT_TRUE(playCurrentStage()) << "stage " << stage;
        const bool lostIt = !won;
        std::printf("the first hour's stage %d: level %d, power %lld, heroes %s, %s (the model wins %d/%d)\n", stage,
                    attackedWith.level, attackedWith.power, attackedWith.heroes.c_str(), won ? "won" : "lost",
                    attackedWith.modelWins, kModelTries);
        if (won) {
            EXPECT_GE(missions().starLevelOf(stage), 1);
            ASSERT_TRUE(openTheStarBoxesReached((stage - 1) / 10 + 1)) << "after stage " << stage;
            // A chapter's stages lift the team to about the level the next chapter's first stage asks: no grinding
            // before it, and not far past it but for what the replays on the way brought.
            if (stage % 10 == 0)
                std::printf("the first hour at chapter %d's end: level %d, power %lld, coins %lld, ingots %lld\n",
                            stage / 10, me().getLevel(), std::llround(me().getPower()),
                            static_cast<long long>(me().getCoin()), static_cast<long long>(me().getSycee()));
            if (stage % 10 == 0) tellThePurse(stage / 10);
            if (const auto* next = missions().getMissionById(stage + 1); next && stage % 10 == 0) {
                EXPECT_GE(me().getLevel(), next->reqiure_level) << "after stage " << stage;
                EXPECT_LE(me().getLevel(), next->reqiure_level + 1 + std::ceil(replayLevels))
                    << "after stage " << stage << "; lost on the way:" << lost;
            }
            if (stage == firstLost) raisesAtFirstLost = lostHere;
            ++stage;
            lostHere = 0;
        } else {
            if (!firstLost) firstLost = stage;
            lost += " " + std::to_string(stage) + " (level " + std::to_string(me().getLevel()) + ", power " +
                    std::to_string(std::llround(me().getPower())) + ")";
            ASSERT_LT(++lostHere, kRounds)
                << "stage " << stage << " at level " << me().getLevel() << "; lost on the way:" << lost;
        }
        if (lostIt || stage == 11) {
            ASSERT_TRUE(backToTown());
            if (lostIt && lostHere > 1) {
                const double before = teamLevel();
                ASSERT_TRUE(replayTheStageBefore(stage)) << "stage " << stage - 1 << " again";
                replayLevels += teamLevel() - before;
                lost += " [" + std::to_string(stage - 1) + " again]";
                ASSERT_TRUE(backToTown());
            }
            if (lostIt) {
                ASSERT_TRUE(raiseAfterALoss());
            }
            ASSERT_TRUE(claimDailyTasks());
        }
        if (won && !freeBestDrawn && guides().isGuideFunctionOpen(kTavernGuide)) {
            ASSERT_TRUE(backToTown());
            ASSERT_TRUE(takeTheFreeBestDraw());
            freeBestDrawn = true;
        }
        if (const auto* guide = smithyGuides < std::size(kSmithyGuides)
                                    ? data::PlayerGuideData().objectByID(kSmithyGuides[smithyGuides])
                                    : nullptr;
            won && guide && me().getLevel() >= guide->cond.minLevel.value_or(1)) {
            ASSERT_TRUE(backToTown());
            ASSERT_TRUE(raiseGearAsTheGuidesLead());
            ++smithyGuides;
        }
    }
    EXPECT_EQ(missions().getMissionPassStatus(30), MissionManager::STATUS_PASS);
    // The road meets a stage it cannot pass as it comes in the second or the third chapter (the first is the
    // newcomer's), and passes it once the player has raised with what the road gave.
    EXPECT_GT(firstLost, 10) << "lost on the way:" << lost;
    RecordProperty("lost", lost);
    std::printf("the first hour's stages lost:%s; the first won after %d rounds of raising; star boxes opened: %d\n",
                lost.empty() ? " none" : lost.c_str(), raisesAtFirstLost, boxesOpened);
    // The stamina that a new player starts with, refills and gains by levels carries three chapters in one sitting.
    EXPECT_EQ(staminaBought, 0);
    EXPECT_GE(me().getLevel(), 21);
    EXPECT_GT(claimed, 0);
    // Each level the road gained was told and read, and the functions they opened were offered and followed.
    std::printf("the first hour's level-ups read: %d, functions taken: %d, fights on auto: %d\n", levelUpsRead,
                functionsTaken, autoFights);
    EXPECT_GE(levelUpsRead, 10);
    EXPECT_GT(functionsTaken, 0);
    // The stages fought from the team level at which 自动 opens were fought on auto.
    EXPECT_GT(autoFights, 0);
    // The line-up's guide (4) ends with a hero dragged onto the place it opened.
    for (int guide : {1, 2, 3, 4, 10, 11, 12}) EXPECT_TRUE(guides().isGuideFunctionOpen(guide)) << "guide " << guide;
    EXPECT_GT(player.game().get<model::CardRoleManager>().getUsedCardNum(), 2);

    // The tower's first floor, from the town's hub.
    ASSERT_TRUE(backToTown());
    ASSERT_TRUE(tapInTown("pvpBtn"));
    ASSERT_TRUE(playUntil("ActivityLayer"));
    player.settle();
    const auto place = player.game().get<hubs::ActivityManager>().getIndexById(hubs::ActivityManager::TAP_Climb);
    ASSERT_TRUE(place);
    ASSERT_TRUE(tapHubTile(player, *place));
    player.settle();
    ASSERT_TRUE(tapWhenReady("btn_go"));
    ASSERT_TRUE(playUntil("ClimbMountainListLayer"));
    player.settle();
    ASSERT_TRUE(tapWhenReady("panel_buzhen.btn_attack"));
    ASSERT_TRUE(fightStage());
    EXPECT_TRUE(won);
    ASSERT_TRUE(playUntil("ClimbMountainListLayer"));
    EXPECT_EQ(player.game().get<tower::ClimbManager>().climbInfo()->curId, 2);

    // The tasks the climb and the chapters finished, then a first top-up.
    ASSERT_TRUE(backToTown());
    ASSERT_TRUE(claimDailyTasks());
    const auto ingots = me().getSycee();
    ASSERT_TRUE(tapInTown("btn_pay"));
    ASSERT_TRUE(playUntil("PayLayer"));
    auto* pay = dynamic_cast<top_up::PayLayer*>(player.top());
    ASSERT_TRUE(pay);
    ASSERT_TRUE(playUntil([&] { return pay->rowNode(1) != nullptr; }, "the top-up rows"));
    player.settle();
    ASSERT_TRUE(player.tap(*dynamic_cast<QKWidget*>(pay->rowNode(1)->findDescendant("bg"))));
    ASSERT_TRUE(confirmTestPayment(player));
    ASSERT_TRUE(playUntil("PayResultLayer"));
    EXPECT_EQ(me().getSycee(), ingots + 120) << "60 ingots, doubled the first time";
    EXPECT_EQ(me().getVipLevel(), 1);
    player.settle();
    ASSERT_TRUE(tapWhenReady("Btn_OK"));
    ASSERT_TRUE(backToTown());

    // Quit, start again on the same user folder and server: the login road again, and everything kept.
    const int level = me().getLevel();
    player.quitAndStartAgain();
    ASSERT_TRUE(player.loginAs(kAccount));
    ASSERT_TRUE(player.waitFor([&] { return player.game().get<connection::CommonManager>().checkLoginCompleteState(); },
                               "the login complete", kNet));
    EXPECT_EQ(player.account(kAccount)->logins, 2);
    EXPECT_EQ(me().getLevel(), level);
    EXPECT_EQ(me().getVipLevel(), 1);
    EXPECT_EQ(missions().getMissionPassStatus(30), MissionManager::STATUS_PASS);
    ASSERT_TRUE(backToTown());
    EXPECT_FALSE(guides().guidePanel());

    // And on: the fourth chapter's first stage.
    ASSERT_TRUE(playCurrentStage());
    if (player.topName() == "MissionSkipNewLayer") {
        ASSERT_TRUE(goOnPastAChapter());
        ASSERT_TRUE(playCurrentStage());
    }
    EXPECT_TRUE(won);
    EXPECT_EQ(missions().getMissionPassStatus(31), MissionManager::STATUS_PASS);
    EXPECT_EQ(staminaBought, 0);
}

// The same road by a player who raises nothing: the guides followed where they lead (the line-up's put a hero on each
// place they open, the smithy's the sword on a hero), no hero, piece or task touched besides. The stages that two
// heroes are asked for are won; the first chapter's end or a stage of the next two stops the player.
TEST_F(FirstHourJourney, ANewPlayerWhoRaisesNothingIsStoppedByTheThirdChapter) {
    ASSERT_TRUE(winFirstStage());
    int stage = 2;
    for (; stage <= 30 && won; stage += won ? 1 : 0) {
        ASSERT_TRUE(goOnPastAChapter());
        ASSERT_TRUE(playCurrentStage()) << "stage " << stage;
    }
    ASSERT_FALSE(won) << "every stage of three chapters fell to the heroes the guides put on";
    std::printf("the first hour raising nothing: stopped at stage %d, level %d, power %lld, coins %lld, ingots %lld\n",
                stage, me().getLevel(), std::llround(me().getPower()), static_cast<long long>(me().getCoin()),
                static_cast<long long>(me().getSycee()));
    EXPECT_GT(stage, 7) << "the stages before the third place opens are the newcomer's";
    EXPECT_EQ(missions().getMissionPassStatus(stage), MissionManager::STATUS_CUR) << "stage " << stage;
    auto& lineUp = player.game().get<lineup::StrategyManager>();
    EXPECT_EQ(lineUp.getFightRoleNum(), lineUp.getMaxNum()) << "the line-up's guides put a hero on each place";
}

}  // namespace
}  // namespace nf::test

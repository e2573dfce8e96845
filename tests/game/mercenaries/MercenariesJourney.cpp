// The mercenaries as a player meets them, against the stand-in and its cast: a campaign stage fought with a hired
// hero (free the first time, the fee and its do-not-remind after), a refused hire, a lost and a refused line-up, a
// double tap; the hall's own heroes dispatched and recalled, the own team edited, dispatched, recalled and sent
// again; and a team hired through the team hire screen to guard a mine.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "Server.h"
#include "engine/Node.h"
#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/connection/CommonManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/friends/FriendManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/mercenaries/EmployBaseLayer.h"
#include "game/features/mercenaries/EmployManager.h"
#include "game/features/mercenaries/EmployRoleArmyLayer.h"
#include "game/features/mercenaries/EmployRoleSelect.h"
#include "game/features/mercenaries/EmploySureLayer.h"
#include "game/features/mercenaries/EmployTeamSureLayer.h"
#include "game/features/mercenaries/ShowEmployRoleLayer.h"
#include "game/features/mercenaries/ShowEmployTeamLayer.h"
#include "game/features/mines/MiningManager.h"
#include "game/fight/FightManager.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "login/Players.h"
#include "messages/mercenaries.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/OtherPlayer.h"
#include "widgets/QKCheckBox.h"
#include "widgets/QKLabel.h"
#include "world/SharedState.h"

namespace nf::test::mercenaries_journey {
namespace {

using mercenaries::EmployManager;
using mercenaries::EmployRoleArmyLayer;

constexpr int kStage = 1, kOtherStage = 2;
/// The cast guild of two owners who offer heroes.
constexpr std::int64_t kGuild = 4;

engine::Vec2 centreOf(const QKWidget& widget) {
    return widget.convertToWorldSpace({widget.getSize().width / 2, widget.getSize().height / 2});
}

QKWidget* child(QKWidget& parent, std::string_view name) {
    return dynamic_cast<QKWidget*>(Director::getChildByName(&parent, name));
}

/// Where the last line of a request (->) or an answer (<-) of that name stands among the messages remembered; -1.
int lastLine(const JourneyPlayer& player, std::string_view direction, std::string_view name) {
    const auto lines = player.lastMessages();
    const std::string word = " " + std::string(name) + " (";
    for (int i = int(lines.size()) - 1; i >= 0; --i)
        if (lines[std::size_t(i)].find(direction) != std::string::npos &&
            lines[std::size_t(i)].find(word) != std::string::npos)
            return i;
    return -1;
}

std::string labelOf(QKWidget* widget) {
    auto* label = dynamic_cast<QKLabel*>(widget);
    return label ? label->getText() : std::string();
}

/// The player's guild holds two offering owners; four cast friends come with every new account; VIP 0.
void prepareHirer(server::Server& s) {
    addAdvancedCharacter(s, "hirer");
    const std::int64_t id = *s.db().scalar("SELECT id FROM accounts WHERE user_id = ?", {std::string("hirer")});
    s.db().exec("UPDATE players SET vip = 0 WHERE account = ?", {id});
    // The first chapter's stages short of three stars, so that each offers its hire line-up.
    s.db().exec("UPDATE campaign_stages SET stars = 1 WHERE account = ? AND mission <= 10", {id});
    server::world::join(s, kGuild, id);
}

class MercenaryJourney : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(enterTownAs(player, "hirer"));
        player.settle();
    }
    EmployManager& employ() { return player.game().get<EmployManager>(); }
    lineup::ZhengbaManager& store() { return player.game().get<lineup::ZhengbaManager>(); }
    std::int64_t accountId() { return player.account("hirer")->id; }
    bool veilUp() {
        const auto& loading = player.game().get<LoadingService>();
        return loading.loadingCount() > 0 || loading.loading();
    }
    /// Steps frames until every wait is answered and the veil is off the scene.
    bool veilDown() {
        return player.waitFor([&] { return !veilUp(); }, "the veil down", kNet);
    }
    /// Chooses a tab of the hall by its button and waits for its answer.
    void chooseTab(int tab) {
        ASSERT_TRUE(player.tap("btn_" + std::to_string(tab)));
        ASSERT_TRUE(veilDown());
    }
    /// The hall when it is the top screen.
    mercenaries::EmployBaseLayer* hallOnTop() { return dynamic_cast<mercenaries::EmployBaseLayer*>(player.top()); }
    /// A widget of a tab's pane: the panes of the other tabs, hidden, hold widgets of the same names.
    QKWidget* onTab(int tab, std::string_view path) {
        auto* pane = hallOnTop() ? hallOnTop()->pane(tab) : nullptr;
        return pane ? dynamic_cast<QKWidget*>(Director::getChildByPath(pane, path)) : nullptr;
    }

    /// The stage's detail, its hire button, and the hire line-up with the offers.
    EmployRoleArmyLayer& openHireLineup(int stage = kStage) {
        player.game().get<campaign::MissionManager>().showDetailLayer(stage);
        EXPECT_TRUE(player.waitFor("MissionDetailLayer", kNet));
        player.settle();
        EXPECT_TRUE(player.tap("btn_yongbing"));
        EXPECT_TRUE(player.waitFor("EmployRoleArmyLayer", kNet));
        auto& screen = *dynamic_cast<EmployRoleArmyLayer*>(player.top());
        EXPECT_TRUE(player.waitFor([&] { return !screen.getMercenaryList().empty(); }, "the offers", kNet));
        player.settle();
        return screen;
    }
    /// The shown mercenary card of an offer.
    QKWidget* card(std::int64_t instanceId) {
        std::vector<QKWidget*> targets;
        visibleNamed(*player.find("panel_cardregional"), "img_huangdi", targets);
        for (auto* w : targets)
            if (auto* cardRoot = dynamic_cast<QKWidget*>(w->getParent()->getParent());
                cardRoot && cardShows(*cardRoot, instanceId))
                return w;
        return nullptr;
    }
    bool cardShows(QKWidget& cardRoot, std::int64_t instanceId) {
        auto* screen = dynamic_cast<EmployRoleArmyLayer*>(player.top());
        if (!screen) return false;
        const auto& list = screen->getMercenaryList();
        for (int i = 1; i <= list.size(); ++i)
            if (list.objectAt(i)->instanceId == instanceId) {
                auto* owner = dynamic_cast<QKLabel*>(child(cardRoot, "txt_name"));
                return owner && owner->getText() == list.objectAt(i)->name;
            }
        return false;
    }
    void dropOnStation(std::int64_t instanceId, int station) {
        auto* from = card(instanceId);
        ASSERT_TRUE(from) << "no card of " << instanceId;
        player.drag(centreOf(*from), centreOf(*player.find("panel_item" + std::to_string(station))), 12);
        player.settle();
    }
    /// An offer whose template stands nowhere on the hire line-up, other than the one given, above a level and at
    /// most another.
    const mercenaries::EmployRoleOffer& pickOffer(std::int64_t other = 0, int above = 0, int atMost = 1000) {
        auto* screen = dynamic_cast<EmployRoleArmyLayer*>(player.top());
        const auto& list = screen->getMercenaryList();
        auto& heroes = player.game().get<model::CardRoleManager>();
        for (int i = 1; i <= list.size(); ++i) {
            const auto& o = *list.objectAt(i);
            bool clash = o.instanceId == other || o.level <= above || o.level > atMost;
            for (int p = 1; p <= 9; ++p)
                if (auto hero = heroes.getRoleByGmid(store().getFightList(9).at(p))) clash |= hero->GetId() == o.roleId;
            if (!clash && card(o.instanceId)) return o;
        }
        throw std::runtime_error("no offer to place");
    }
    /// Takes the own heroes of a template off the hire line-up, so that an offer of it may go on.
    void benchTemplate(EmployRoleArmyLayer& screen, int roleId) {
        auto list = store().getFightList(9);
        for (int p = 1; p <= 9; ++p)
            if (auto hero = player.game().get<model::CardRoleManager>().getRoleByGmid(list.at(p));
                hero && hero->GetId() == roleId)
                list.set(p, 0);
        store().qunHaoDefFormationSet(9, list);
        screen.refreshUI();
    }
    /// A station with a hero on it (a drop there needs no free place).
    int occupiedStation(int after = 0) {
        for (int p = after + 1; p <= 9; ++p)
            if (store().getFightList(9).at(p) != 0) return p;
        return 0;
    }
    bool hiredOnServer(std::int64_t instanceId) {
        return player.server()
            .db()
            .scalar("SELECT 1 FROM employ_hired_roles WHERE player = ? AND hero = ?", {accountId(), instanceId})
            .has_value();
    }

    fight::FightManager& fights() { return player.game().get<fight::FightManager>(); }
    /// Attacks from the hire line-up and plays the stage's fight through to the town again.
    bool fightAndLeave() {
        if (!player.waitFor([&] { return fights().isFighting; }, "the stage fight", kNet)) return false;
        if (!skipFightToResult(player)) return false;
        player.tap("leaveBtn");
        player.settle();
        return true;
    }
    /// Places an offer on the hire line-up, where the mercenary stands or else on an occupied station.
    mercenaries::EmployRoleOffer placeOffer(std::int64_t other = 0) {
        const auto offer = pickOffer(other);
        const int at = store().getMercenaryInArmy(9).second;
        dropOnStation(offer.instanceId, at != 0 ? at : occupiedStation());
        return offer;
    }
    /// Whether every shown mercenary card says it is free.
    bool everyCardFree() {
        auto* screen = dynamic_cast<EmployRoleArmyLayer*>(player.top());
        if (!screen || screen->getMercenaryList().empty()) return false;
        for (const auto& o : screen->getMercenaryList()) {
            auto* c = card(o.instanceId);
            if (!c) continue;
            auto* root = dynamic_cast<QKWidget*>(c->getParent()->getParent());
            if (!child(*root, "txt_free")->isVisible() || child(*root, "txt_price")->isVisible()) return false;
        }
        return true;
    }
    /// Closes the top screens while they are of those classes.
    void closeDownTo(std::initializer_list<std::string_view> classes) {
        while (std::find(classes.begin(), classes.end(), player.topName()) != classes.end()) {
            player.game().get<AlertManager>().close();
            player.settle();
        }
    }
    mercenaries::EmployBaseLayer* openHall() {
        player.game().get<friends::FriendManager>().openFriendMainLayer();
        if (!player.waitFor("FriendLayer", kNet)) return nullptr;
        player.settle();
        if (!player.tap("btn_yongbing") || !player.waitFor("EmployBaseLayer", kNet)) return nullptr;
        player.settle();
        return hallOnTop();
    }
    /// The hall's offered heroes, once the server's offers have come.
    mercenaries::ShowEmployRoleLayer* openOffers() {
        auto* hall = openHall();
        if (!hall || !player.tap("btn_3")) return nullptr;
        if (!player.waitFor([&] { return !employ().getEmployRoleList().empty(); }, "the offers", kNet)) return nullptr;
        player.settle();
        return dynamic_cast<mercenaries::ShowEmployRoleLayer*>(hall->pane(3));
    }
    /// The hall's visible cells of the own heroes tab.
    std::vector<QKWidget*> visibleCells(std::string_view background) {
        std::vector<QKWidget*> out;
        visibleNamed(*player.find("panel_Account"), background, out);
        return out;
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game, .prepare = prepareHirer}};
};

TEST_F(MercenaryJourney, ACampaignStageIsFoughtWithAHiredHero) {
    openHireLineup();
    EXPECT_TRUE(everyCardFree()) << "before the day's first hire";
    const auto first = pickOffer();
    const int station = occupiedStation();
    ASSERT_NE(station, 0);
    dropOnStation(first.instanceId, station);
    EXPECT_EQ(store().getFightList(9).at(station), first.instanceId);
    EXPECT_FALSE(hiredOnServer(first.instanceId));  // placed on the client alone
    const auto second = pickOffer(first.instanceId);
    const int other = occupiedStation(station);
    ASSERT_NE(other, 0);
    const auto before = store().getFightList(9).at(other);
    dropOnStation(second.instanceId, other);
    EXPECT_TRUE(toastSays(player, data::text("EmRoleArmyLayer_once")));
    EXPECT_EQ(store().getFightList(9).at(other), before);

    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(player.waitFor([&] { return fights().isFighting; }, "the stage fight", kNet));
    EXPECT_TRUE(hiredOnServer(first.instanceId));
    // The hire without a dialog, then the line-up, then its notice, then the stage's challenge of line-up 9.
    const int hire = lastLine(player, " -> ", "EMPLOY_SINGLE_ROLE_REQUEST"),
              lineUp = lastLine(player, " -> ", "UPDATE_EMPLOY_FORMATION"),
              notice = lastLine(player, " <- ", "UPDATE_EMPLOY_FORMATION_NOTIFY"),
              challenge = lastLine(player, " -> ", "CHALLENGE_MISSION");
    EXPECT_TRUE(hire >= 0 && hire < lineUp && lineUp < notice && notice < challenge)
        << hire << " " << lineUp << " " << notice << " " << challenge;
    ASSERT_TRUE(fights().fightBeginInfo);
    bool hiredFights = false;
    for (const auto& role : fights().fightBeginInfo->rolelist)
        hiredFights |= role->posindex == station - 1 && role->roleId == first.roleId;
    EXPECT_TRUE(hiredFights) << "the hired hero stands on his station";
    EXPECT_TRUE(skipFightToResult(player));
}

TEST_F(MercenaryJourney, TheSecondHireOfTheDayAsksTheFeeUntilTheBoxIsTickedAndAgainTheNextDay) {
    // The day's first hire goes without a dialog.
    openHireLineup();
    const auto first = placeOffer();
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(fightAndLeave());

    // The second, of another owner, from another stage: the cards carry the fee, and the dialog asks it.
    auto& screen = openHireLineup(kOtherStage);
    for (const auto& o : screen.getMercenaryList())
        if (auto* c = card(o.instanceId); c && o.instanceId != first.instanceId) {
            auto* root = dynamic_cast<QKWidget*>(c->getParent()->getParent());
            EXPECT_EQ(labelOf(child(*root, "txt_price")), std::to_string(mercenaries::hireFee(o.power)));
            EXPECT_FALSE(child(*root, "txt_free")->isVisible());
        }
    const auto second = placeOffer(first.instanceId);
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(player.waitFor("EmploySureLayer", kNet));
    EXPECT_EQ(labelOf(player.find("txt_num")), std::to_string(mercenaries::hireFee(second.power)));
    dynamic_cast<QKCheckBox*>(player.find("CheckBox_Game_1"))->setSelectedState(true);
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(fightAndLeave());

    // The same day the cached screen hires a third without asking.
    openHireLineup(3);
    placeOffer(second.instanceId);
    const int dialogs = sentCount(player, "EMPLOY_SINGLE_ROLE_REQUEST");
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(fightAndLeave());
    EXPECT_EQ(sentCount(player, "EMPLOY_SINGLE_ROLE_REQUEST"), dialogs + 1);

    // The screen is opened at 23:59:50 UTC+8 and kept; opened again after midnight, the day's first hire is free
    // again and the second asks once more, though the box was ticked yesterday. A cancel sends nothing.
    ASSERT_TRUE(player.moveServerClockToWeekSecond(6 * 86400 - 10));
    ASSERT_TRUE(player.waitFor([&] { return player.game().get<connection::CommonManager>().checkLoginCompleteState(); },
                               "the login", kNet));
    player.settle();
    openHireLineup(4);
    ASSERT_TRUE(player.tap("btn_close"));
    player.wait(15);
    ASSERT_TRUE(player.waitFor([&] { return employ().isFirstHire(); }, "the day's reset", kNet));
    closeDownTo({"MissionDetailLayer"});
    const auto fourth = [&] {
        openHireLineup(4);
        return placeOffer();
    }();
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(fightAndLeave());
    openHireLineup(5);
    placeOffer(fourth.instanceId);
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(player.waitFor("EmploySureLayer", kNet));
    const int hires = sentCount(player, "EMPLOY_SINGLE_ROLE_REQUEST");
    ASSERT_TRUE(player.tap("btn_cancel"));
    player.settle();
    EXPECT_EQ(sentCount(player, "EMPLOY_SINGLE_ROLE_REQUEST"), hires);
    EXPECT_FALSE(fights().isFighting);
    EXPECT_EQ(player.topName(), "EmployRoleArmyLayer");
}

TEST_F(MercenaryJourney, AnOfferBeyondTheLevelGapStaysOffTheGrid) {
    // The grid refuses, in the attack's own words, the hero that the attack would be refused: his power stays off
    // the line-up's figure. One within the gap still goes on.
    auto& screen = openHireLineup();
    const int level = player.game().get<model::MainPlayer>().getLevel();
    const int gap = int(data::ConstantData().getValue("Employ.gap.Level"));
    // The strongest offer, 柳寒烟 at 64, is of a template the hirer fields: she leaves the line-up first.
    const auto high = *screen.getMercenaryList().objectAt(1);
    ASSERT_GT(high.level, level + gap);
    benchTemplate(screen, high.roleId);
    const int station = occupiedStation();
    ASSERT_NE(station, 0);
    const std::int64_t before = store().getFightList(9).at(station);
    const std::int64_t power = store().getPower(9);
    dropOnStation(high.instanceId, station);
    EXPECT_TRUE(toastSays(player, data::errorText(5405)));
    EXPECT_EQ(store().getFightList(9).at(station), before);
    EXPECT_EQ(store().getPower(9), power);
    EXPECT_EQ(store().getMercenaryInArmy(9).first, 0);

    const auto within = pickOffer(high.instanceId, 0, level + gap);
    dropOnStation(within.instanceId, station);
    EXPECT_EQ(store().getFightList(9).at(station), within.instanceId);
}

TEST_F(MercenaryJourney, ARefusedHireStartsNoFightAndADoubleTapOneLineUp) {
    auto& screen = openHireLineup();
    // The stand-in refuses, in words, an offer beyond the level gap (10): the hero of a player far above the hirer,
    // placed by a client that takes its player for five levels higher than he is.
    auto& me = player.game().get<model::MainPlayer>();
    const int level = me.getLevel();
    const int gap = int(data::ConstantData().getValue("Employ.gap.Level"));
    const auto& offers = screen.getMercenaryList();
    std::optional<mercenaries::EmployRoleOffer> beyond;
    for (int i = 1; i <= offers.size(); ++i)
        if (offers.objectAt(i)->level > level + gap) beyond = *offers.objectAt(i);
    ASSERT_TRUE(beyond);
    benchTemplate(screen, beyond->roleId);
    const int station = occupiedStation();
    me.setLevel(level + 5, me.getExpCur());
    const std::int64_t high = beyond->instanceId;
    dropOnStation(high, station);
    ASSERT_EQ(store().getMercenaryInArmy(9).first, high);
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(veilDown());
    me.setLevel(level, me.getExpCur());
    EXPECT_FALSE(fights().isFighting);
    EXPECT_FALSE(hiredOnServer(high));
    const int kLevelGap = 5405;
    EXPECT_FALSE(data::errorText(kLevelGap).empty()) << "the refusal has its words";
    EXPECT_TRUE(toastSays(player, data::errorText(kLevelGap)));

    const auto first = pickOffer(high);
    dropOnStation(first.instanceId, station);
    const int asked = sentCount(player, "REQUEST_ALL_EMPLOY_INFO");
    player.refuseNext<c2s::EMPLOY_SINGLE_ROLE_REQUEST>(server::errors::kNotEnough);
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(veilDown());  // the refusal, then the offers asked for again
    EXPECT_FALSE(fights().isFighting);
    EXPECT_FALSE(screen.attackPending());
    EXPECT_EQ(sentCount(player, "REQUEST_ALL_EMPLOY_INFO"), asked + 1) << "the offers asked for again";
    EXPECT_EQ(sentCount(player, "UPDATE_EMPLOY_FORMATION"), 0);
    EXPECT_EQ(store().getFightList(9).at(station), first.instanceId);  // the line-up stays
    EXPECT_TRUE(toastSays(player, data::errorText(server::errors::kNotEnough)));

    // The line-up withheld: no fight; the screen opened again attacks once.
    player.withholdNext<s2c::UPDATE_EMPLOY_FORMATION_NOTIFY>();
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(veilDown());  // the hire, then the line-up whose notice never comes
    EXPECT_TRUE(screen.attackPending());
    EXPECT_FALSE(fights().isFighting);
    ASSERT_TRUE(player.tap("btn_close"));
    player.settle();
    auto& again = openHireLineup();
    EXPECT_FALSE(again.attackPending());
    // A refused line-up ends the attack: no fight, and the next tap tries again.
    player.refuseNext<c2s::UPDATE_EMPLOY_FORMATION>(server::errors::kBadRequest);
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(player.waitFor([&] { return !again.attackPending(); }, "the refused line-up", kNet));
    EXPECT_FALSE(fights().isFighting);
    const int lineUps = sentCount(player, "UPDATE_EMPLOY_FORMATION");
    // A slow answer, so that the second tap comes while the first one's line-up is on its way.
    player.stallFor(1);
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(player.waitFor([&] { return fights().isFighting; }, "the fight", kNet));
    EXPECT_EQ(sentCount(player, "UPDATE_EMPLOY_FORMATION"), lineUps + 1);
    EXPECT_EQ(sentCount(player, "CHALLENGE_MISSION"), 1);
}

TEST_F(MercenaryJourney, TheDaysEndFreesTheNextHireAndAnotherAccountSeesNoHires) {
    openHireLineup();
    placeOffer();
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(fightAndLeave());
    EXPECT_FALSE(employ().isFirstHire());
    // 23:59:50 UTC+8 of the journey's Saturday, and fifteen seconds.
    ASSERT_TRUE(player.moveServerClockToWeekSecond(6 * 86400 - 10));
    ASSERT_TRUE(player.waitFor([&] { return player.game().get<connection::CommonManager>().checkLoginCompleteState(); },
                               "the login", kNet));
    player.settle();
    EXPECT_FALSE(employ().isFirstHire());
    player.wait(15);
    ASSERT_TRUE(player.waitFor([&] { return employ().isFirstHire(); }, "the day's reset", kNet));
    openHireLineup(kOtherStage);
    EXPECT_TRUE(everyCardFree());

    // Another account has hired nothing and offers nothing.
    player.quitAndStartAgain();
    ASSERT_TRUE(enterTownAs(player, "stranger"));
    EXPECT_TRUE(employ().getAllHireRoles().empty());
    EXPECT_TRUE(employ().getMyHireRoles().empty());
    EXPECT_TRUE(employ().isFirstHire());
    employ().openEmployLayer();
    ASSERT_TRUE(player.waitFor("EmployBaseLayer", kNet));
    player.settle();
    EXPECT_EQ(labelOf(player.find("txt_num")), "0/4");
    EXPECT_TRUE(visibleCells("bg_full").empty());
}

TEST_F(MercenaryJourney, AHeroIsDispatchedFromTheHallAndRecalledWithHisEarnings) {
    auto* hall = openHall();
    ASSERT_TRUE(hall);
    EXPECT_EQ(hall->selectedTab(), 1);
    // VIP 0: two free cells and two locked, each naming the VIP level that opens it.
    EXPECT_EQ(visibleCells("bg_empty").size(), 2u);
    const auto locks = visibleCells("bg_lock");
    ASSERT_EQ(locks.size(), 2u);
    EXPECT_EQ(labelOf(child(*locks[0], "txt_paichu")),
              data::stringUtils::format(data::text("assistFightLayer_vip_unlock"), 5).value_or(""));
    EXPECT_EQ(labelOf(child(*locks[1], "txt_paichu")),
              data::stringUtils::format(data::text("assistFightLayer_vip_unlock"), 10).value_or(""));

    ASSERT_TRUE(player.tap(*visibleCells("bg_empty").front()));
    ASSERT_TRUE(player.waitFor("EmployRoleSelect", kNet));
    player.settle();
    auto* picker = dynamic_cast<mercenaries::EmployRoleSelect*>(player.top());
    ASSERT_TRUE(player.tap("btn_listType"));
    ASSERT_TRUE(player.tap("btn_choice_1"));  // all is in force: the first choice is attack
    player.settle();
    ASSERT_FALSE(picker->shown().empty());
    for (const int id : picker->shown())
        EXPECT_EQ(player.game().get<model::CardRoleManager>().getRoleById(id)->outline, "1");
    ASSERT_TRUE(player.tap("btn_pingzhianniu"));
    ASSERT_TRUE(player.waitFor("OperateSure", kNet));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return employ().getMyEmployRoleList().size() == 1; }, "the dispatch", kNet));
    player.settle();
    const auto& out = *employ().getMyEmployRoleList().objectAt(1);
    EXPECT_EQ(out.indexId, 1);
    EXPECT_EQ(player.game().get<model::CardRoleManager>().getRoleByGmid(out.roleId)->outline, "1");
    const auto full = visibleCells("bg_full");
    ASSERT_EQ(full.size(), 1u);
    const auto number = [&](const char* part) { return labelOf(child(*child(*full[0], part), "txt_num")); };
    EXPECT_EQ(number("txt_shouru"), "0");
    EXPECT_EQ(number("txt_time"), data::stringUtils::format(data::text("common_time_2"), 0).value_or(""));
    EXPECT_EQ(number("txt_cishu"), "0");
    EXPECT_EQ(labelOf(player.find("txt_num")), "1/4");
    const auto gmid = out.roleId;

    ASSERT_TRUE(player.tap("btn_guidui"));
    EXPECT_TRUE(toastSays(player, data::text("Mercenary_Mercenary_back_limit")));
    player.server().db().exec("UPDATE employ_roles SET start = start - 1860 WHERE player = ? AND hero = ?",
                              {accountId(), gmid});
    // The hall shows the slot's record as the stand-in keeps it once asked again.
    chooseTab(2);
    chooseTab(1);
    ASSERT_TRUE(player.tap("btn_guidui"));
    ASSERT_TRUE(player.waitFor("EmployRewardInfo", kNet));
    EXPECT_EQ(labelOf(player.find("txt_shouru.txt_num")), "62");
    EXPECT_EQ(labelOf(player.find("txt_guyong.txt_num")), "0");
    ASSERT_TRUE(player.tap("btn_ok"));
    player.settle();
    EXPECT_TRUE(employ().getMyEmployRoleList().empty());

    // A locked cell asks for VIP, and its OK leads to the top-up.
    ASSERT_TRUE(player.tap(*visibleCells("bg_lock").front()));
    ASSERT_TRUE(player.waitFor("OperateSure", kNet));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("PayLayer", kNet));
}

TEST_F(MercenaryJourney, TheOwnTeamIsEditedDispatchedRecalledAndSentAgain) {
    ASSERT_TRUE(openHall());
    chooseTab(2);
    const auto editAndClose = [&] {
        ASSERT_TRUE(player.tap(*onTab(2, "btn_paichu")));
        ASSERT_TRUE(player.waitFor("EmployTeamArmyLayer", kNet));
        player.settle();
        // Heroes from the list onto cells 1 and 5: no request, no veil.
        const int before = sentCount(player, "DISPATCH_MERCENARY_TEAM");
        for (const int cell : {1, 5}) {
            std::vector<QKWidget*> entries;
            visibleNamed(*player.find("panel_cardregional"), "btn_pingzhianniu", entries);
            ASSERT_GE(entries.size(), 3u);
            player.drag(centreOf(*entries[2]), centreOf(*player.find("panel_item" + std::to_string(cell))), 12);
            player.frames(2);
            EXPECT_FALSE(veilUp());
            player.settle();
            EXPECT_NE(store().getFightList(8).at(cell), 0);
        }
        EXPECT_EQ(sentCount(player, "DISPATCH_MERCENARY_TEAM"), before);
        ASSERT_TRUE(player.tap("btn_close"));
        ASSERT_TRUE(player.waitFor("OperateSure", kNet));
    };

    // Cancelling the question leaves line-up 8 empty and sends nothing.
    editAndClose();
    ASSERT_TRUE(player.tap("btn_cancel"));
    player.settle();
    EXPECT_TRUE(store().getFightList(8).empty());
    EXPECT_EQ(sentCount(player, "DISPATCH_MERCENARY_TEAM"), 0);

    editAndClose();
    const auto team = store().getFightList(8);
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return employ().getMyEmployTeam().startTime > 0; }, "the dispatch", kNet));
    player.settle();
    EXPECT_EQ(sentCount(player, "DISPATCH_MERCENARY_TEAM"), 1);
    // The stand-in keeps the team on grid positions 0-8, as it tells them back.
    for (const auto& place : *employ().getMyEmployTeam().battleRole)
        EXPECT_EQ(team.at(place.position + 1), place.instanceId);
    EXPECT_TRUE(onTab(2, "btn_icon1")->isVisible());
    EXPECT_TRUE(onTab(2, "btn_icon5")->isVisible());
    EXPECT_NE(labelOf(onTab(2, "txt_zhanlizhi_word")), "0");
    {
        // Another player is offered the team at the power its tab shows.
        OtherPlayer other(player.server(), "onlooker", [&] { player.frame(); });
        ASSERT_TRUE(other.logIn("旁观者"));
        const auto offered =
            other.ask<s2c::MERCENARY_TEAM_OUTLINE_LIST>(c2s::REQUEST_MERCENARY_TEAM_LIST_OUTLINE{0, 0});
        ASSERT_TRUE(offered && offered->outline);
        std::string power;
        for (const auto& t : *offered->outline)
            if (t.playerId == accountId()) power = std::to_string(t.power.value_or(0));
        EXPECT_EQ(power, labelOf(onTab(2, "txt_zhanlizhi_word")));
        other.quit();
    }
    EXPECT_EQ(labelOf(onTab(2, "txt_time.txt_num")),
              data::stringUtils::format(data::text("common_time_2"), 0).value_or(""));
    EXPECT_EQ(labelOf(onTab(2, "txt_cishu.txt_num")), "0次");  // hired no time yet
    EXPECT_FALSE(onTab(2, "btn_paichu")->isVisible());

    const auto recall = [&] {
        player.server().db().exec("UPDATE employ_teams SET start = start - 1860 WHERE player = ?", {accountId()});
        chooseTab(1);
        chooseTab(2);  // the tab asks for the team again
        ASSERT_TRUE(player.tap(*onTab(2, "btn_lingqu")));
        ASSERT_TRUE(player.waitFor("EmployTeamRewardInfo", kNet));
        EXPECT_EQ(labelOf(player.find("txt_shouru.txt_num")), "155");  // 31 minutes at five coins
    };
    recall();
    ASSERT_TRUE(player.tap("btn_paichu"));  // dispatch again: the same team goes out
    ASSERT_TRUE(player.waitFor([&] { return employ().getMyEmployTeam().startTime > 0 && !employ().clearing(); },
                               "the team out again", kNet));
    player.settle();
    EXPECT_EQ(store().getFightList(8), team);
    EXPECT_EQ(player.server().db().scalar("SELECT COUNT(*) FROM employ_team_places WHERE player = ? AND kind = 1",
                                          {accountId()}),
              std::optional<std::int64_t>(2));

    recall();
    ASSERT_TRUE(player.tap("btn_guidui"));  // recall for good
    player.settle();
    EXPECT_TRUE(onTab(2, "btn_paichu")->isVisible());
    EXPECT_FALSE(onTab(2, "btn_lingqu")->isVisible());
    EXPECT_TRUE(store().getFightList(8).empty());
}

TEST_F(MercenaryJourney, TheHallBrowsesOffersByRelationAndProfession) {
    auto* pane = openOffers();
    ASSERT_TRUE(pane);
    EXPECT_EQ(pane->shown().size(), employ().getEmployRoleList().size());
    for (const auto& [tab, bit] : {std::pair{"btn_haoyou", 1}, std::pair{"btn_bangpai", 2}}) {
        ASSERT_TRUE(player.tap(tab));
        player.settle();
        ASSERT_FALSE(pane->shown().empty()) << tab;
        EXPECT_LT(pane->shown().size(), employ().getEmployRoleList().size()) << tab;
        for (const auto& o : pane->shown()) EXPECT_NE(o.relation & bit, 0) << tab;
    }
    ASSERT_TRUE(player.tap("btn_quanbu"));
    ASSERT_TRUE(player.tap("btn_listType"));
    ASSERT_TRUE(player.tap("btn_choice_1"));  // attack
    player.settle();
    for (const auto& o : pane->shown()) EXPECT_EQ(data::RoleData().objectByID(o.roleId)->outline, "1");
    ASSERT_TRUE(player.tap("btn_listType"));
    ASSERT_TRUE(player.tap("btn_choice_1"));  // all again, the first choice now
    player.settle();
    EXPECT_EQ(pane->shown().size(), employ().getEmployRoleList().size());

    // A card opens its owner's hero.
    std::vector<QKWidget*> cards;
    visibleNamed(*pane, "bg_full", cards);
    ASSERT_FALSE(cards.empty());
    ASSERT_TRUE(player.tap(*dynamic_cast<QKWidget*>(cards.front()->getParent())));
    ASSERT_TRUE(player.waitFor("RoleInfoLayer", kNet));
    closeDownTo({"RoleInfoLayer"});

    // The offered teams.
    ASSERT_TRUE(player.tap("btn_4"));
    ASSERT_TRUE(player.waitFor([&] { return !employ().getEmployTeamList().empty(); }, "the teams", kNet));
    player.settle();
    ASSERT_TRUE(hallOnTop());
    auto* teams = dynamic_cast<mercenaries::ShowEmployTeamLayer*>(hallOnTop()->pane(4));
    ASSERT_TRUE(teams);
    EXPECT_EQ(teams->shown().size(), employ().getEmployTeamList().size());
    std::vector<QKWidget*> rows;
    visibleNamed(*teams, "bg_full", rows);
    EXPECT_FALSE(rows.empty());
}

TEST_F(MercenaryJourney, ARelationTabWithNoOfferSaysSo) {
    // Out of the guild: no offer is a guild mate's.
    server::world::leave(player.server().db(), accountId());
    auto* pane = openOffers();
    ASSERT_TRUE(pane);
    EXPECT_FALSE(onTab(3, "img_empty")->isVisible());
    ASSERT_TRUE(player.tap("btn_bangpai"));
    player.settle();
    EXPECT_TRUE(pane->shown().empty());
    EXPECT_TRUE(onTab(3, "img_empty")->isVisible());
    EXPECT_EQ(labelOf(onTab(3, "img_empty.Txt")), data::text("employ_offers_empty"));
    ASSERT_TRUE(player.tap("btn_quanbu"));
    player.settle();
    EXPECT_FALSE(onTab(3, "img_empty")->isVisible());
}

TEST_F(MercenaryJourney, ATeamIsHiredThroughTheTeamHireScreen) {
    // The first mine's choose screen, from the mining home's start button.
    auto& mining = player.game().get<mines::MiningManager>();
    mining.requestMiningInfo();
    ASSERT_TRUE(player.waitFor("MiningLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_caikuang1"));
    ASSERT_TRUE(player.waitFor("ChooseMineralLayer", kNet));
    player.settle();
    const auto open = [&]() -> mercenaries::HireTeamLayer* {
        if (!player.tap("btn_zrhk") || !player.waitFor("HireTeamLayer", kNet)) return nullptr;
        auto* list = dynamic_cast<mercenaries::HireTeamLayer*>(player.top());
        if (!list || !player.waitFor([&] { return !list->shown().empty(); }, "the teams", kNet)) return nullptr;
        player.settle();
        return list;
    };
    auto* list = open();
    ASSERT_TRUE(list);
    // The hireable teams come first; 许长安's fighters are beyond the level gap.
    EXPECT_TRUE(mercenaries::HireTeamLayer::isCanHire(*list->shown().objectAt(1)));
    EXPECT_FALSE(mercenaries::HireTeamLayer::isCanHire(*list->shown().back()));

    // The details.
    ASSERT_TRUE(player.tap("btn_xiangxi"));
    ASSERT_TRUE(player.waitFor("EmployTeamInfo", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("HireTeamLayer", kNet));

    const auto hiredTeam = *list->shown().objectAt(1);
    ASSERT_TRUE(player.tap("btn_guyong"));
    ASSERT_TRUE(player.waitFor("EmployTeamSureLayer", kNet));
    player.settle();
    auto* sure = dynamic_cast<mercenaries::EmployTeamSureLayer*>(player.top());
    ASSERT_TRUE(sure);
    // The first fighter dragged onto an empty station; the list's record keeps its place.
    const auto& moved = sure->team().battleRole.front();
    int empty = 0;
    for (int p = 9; p >= 1 && empty == 0; --p) {
        bool taken = false;
        for (const auto& f : sure->team().battleRole) taken |= f.position + 1 == p;
        if (!taken) empty = p;
    }
    ASSERT_NE(empty, 0);
    const auto movedId = moved.instanceId;
    player.drag(centreOf(*player.find("btn_icon" + std::to_string(moved.position + 1))),
                centreOf(*player.find("btn_icon" + std::to_string(empty))), 12);
    player.settle();
    EXPECT_EQ(sure->team().battleRole.front().position, empty - 1);
    EXPECT_NE(list->shown().objectAt(1)->battleRole.front().position, empty - 1);

    const int guards = sentCount(player, "GUARD_MINE");
    ASSERT_TRUE(player.tap("btn_queding"));
    ASSERT_TRUE(player.waitFor([&] { return player.topName() == "ChooseMineralLayer"; }, "both screens closed", kNet));
    ASSERT_TRUE(veilDown());
    EXPECT_EQ(sentCount(player, "GUARD_MINE"), guards + 1);
    EXPECT_EQ(sentCount(player, "MODIFY_EMPLOY_TEAM_FORMATION"), 1);
    // The hired team guards the mine.
    ASSERT_TRUE(player.waitFor(
        [&] {
            const auto* mine = mining.mineRecord(1);
            return mine && mine->guardInfo && mine->guardInfo->playerId == hiredTeam.playerId;
        },
        "the guard", kNet));
    const auto* hired = employ().getMyHireTeamDetailsByType(1);
    ASSERT_TRUE(hired);
    bool placed = false;
    for (const auto& entry : hired->roleDetails) placed |= entry.instanceId == movedId && entry.position == empty - 1;
    EXPECT_TRUE(placed) << "the hired team stands as rearranged";
    EXPECT_TRUE(employ().isTeamHasFired(hiredTeam.playerId));

    // Opened again, the team hired from today waits below the hireable ones, with its tips in place of hire.
    list = open();
    ASSERT_TRUE(list);
    int at = 0;
    for (int i = 1; i <= list->shown().size(); ++i)
        if (list->shown().objectAt(i)->playerId == hiredTeam.playerId) at = i;
    ASSERT_NE(at, 0);
    EXPECT_FALSE(mercenaries::HireTeamLayer::isCanHire(*list->shown().objectAt(at)));
    for (int i = at; i <= list->shown().size(); ++i)
        EXPECT_FALSE(mercenaries::HireTeamLayer::isCanHire(*list->shown().objectAt(i)));
    std::vector<QKWidget*> tips;
    visibleNamed(*list, "txt_tips", tips);
    EXPECT_FALSE(tips.empty());
}

}  // namespace
}  // namespace nf::test::mercenaries_journey

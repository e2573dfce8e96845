// The in-server guild war's screens on the shipped layouts: the home's panel follows the state (a state without one
// closes it), the ranking grid of sixteen cells with medals for the first three, the own place or its absence, the
// promotion, the winner; the sign-up screen's lines, buttons and leader-only controls; the elite chooser's tick and
// confirm.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/Director.h"
#include "game/data/RewardTables.h"
#include "game/data/Texts.h"
#include "game/features/guild_wars/FactionFightList.h"
#include "game/features/guild_wars/FactionFightManager.h"
#include "game/features/guild_wars/FactionFightMessage.h"
#include "game/features/guild_wars/FactionFightReward.h"
#include "game/features/guild_wars/FactionRecordNew.h"
#include "game/features/guild_wars/FactionSignUpChoose.h"
#include "game/features/guild_wars/FightMainLayer.h"
#include "game/features/guild_wars/FightSignUp.h"
#include "game/features/guild_wars/GuildWarScreens.h"
#include "game/features/tournaments/WeekRaceManager.h"
#include "game/guild_wars/GuildWarsFixture.h"
#include "messages/arena.h"
#include "messages/guild_wars.h"
#include "messages/login.h"
#include "messages/tournaments.h"
#include "widgets/QKImage.h"

namespace nf::test::guild_war_screens_test {
namespace {

using guild_wars::FactionFightManager;
using guild_wars::FightMainLayer;
using guild_wars::FightSignUp;

// Both are seconds counted from Monday 00:00, so three whole days plus twelve hours is Thursday
// 12:00, and one day plus ten hours is Tuesday 10:00.
constexpr std::int64_t kThursdayNoon = 3 * kDay + 12 * 3600, kTuesday = kDay + 10 * 3600;

struct GuildWarScreensTest : GuildWarsFixture {
    // The manager goes into the game before a test delivers its first message. The game keeps it,
    // and `war` merely points at it.
    GuildWarScreensTest() { war = &game.emplace<FactionFightManager>(); }

    // Looks the home up afresh on each call and gives null once it is closed, so a test can ask
    // again after a state change without holding a stale pointer.
    FightMainLayer* home() const {
        return dynamic_cast<FightMainLayer*>(alerts->getLayerByName(std::string(guild_wars::kFightMainPath)));
    }
    // Gives null when the path leads nowhere or to something that is no widget. Most callers
    // dereference the result at once, so a node renamed in a layout crashes the test instead of
    // failing an expectation.
    QKWidget* in(QKWidget& root, std::string_view path) const {
        return dynamic_cast<QKWidget*>(Director::getChildByPath(&root, path));
    }
    // A missing widget and one that is no label both read as an empty string, so a comparison with
    // "" cannot tell an empty label from a wrong path.
    std::string label(QKWidget* w) const {
        auto* l = dynamic_cast<QKLabel*>(w);
        return l ? l->getText() : "";
    }
    // Rows are named 帮1, 帮2 and so on, with values falling from 999. `mine` is the own place: 0
    // stands for a guild without one, and it may lie beyond the rows sent, as 17 does with sixteen
    // rows.
    void rank(int rows, int mine, int boom = 0) {
        s2c::RANK_LIST_GUILD_INC_BOOM m;
        m.infos.emplace();
        for (int i = 1; i <= rows; ++i) m.infos->push_back({"帮" + std::to_string(i), 1000 - i, i});
        m.myGuildRank = mine, m.incBoom = boom;
        deliver(m);
    }
    // An elite of 0 means that none is named. The elite is not checked against `ids`, which lets a
    // test build a line whose elite is not among its members. Static, so that the free helper
    // further down can use it without a fixture.
    static s2c::BattleTeam team(std::int64_t elite, std::vector<std::int64_t> ids) {
        s2c::BattleTeam t;
        t.eliteId = elite;
        t.battleInfo.emplace();
        for (auto id : ids) t.battleInfo->push_back({id, "侠" + std::to_string(id), 1, id * 10, 0, 0});
        return t;
    }

    FactionFightManager* war = nullptr;
};

TEST_F(GuildWarScreensTest, TheHomesPanelFollowsTheStateAndAStateWithoutOneClosesIt) {
    join(1);
    at(kTuesday);
    deliver(s2c::GUILD_BATTLE_STATE{1});
    war->openCurrLayer();
    ASSERT_NE(home(), nullptr);
    EXPECT_EQ(home()->currLayerIndex(), 1);
    // Holds as soon as one of the two is hidden; it rules out the button and its panel showing
    // together.
    EXPECT_FALSE(home()->find("btn_baoming")->isVisible() && home()->find("panel_baoming")->isVisible());
    EXPECT_FALSE(home()->find("btn_duizhan")->isVisible());
    EXPECT_TRUE(home()->find("btn_zhankuang")->isVisible());
    // Opening the home asked for the ranking once. The count runs on through the test, which is
    // why the sign-up panel's own request makes it 2 below.
    EXPECT_EQ(sentCount(c2s::QUERY_RANKING_BASE_INFO::code), 1);

    rank(3, 0);
    auto& ready = home()->readyPanel();
    ASSERT_EQ(ready.cellCount(), 16);
    // The grid keeps its sixteen cells when only three rows came. A place without a row is shown
    // by hiding what is inside the cell, not the cell itself.
    for (int i = 1; i <= 16; ++i) EXPECT_TRUE(ready.cell(i)->isVisible()) << i;
    EXPECT_TRUE(in(*ready.cell(3), "img_paiming")->isVisible()) << "a medal for the third";
    EXPECT_EQ(label(in(*ready.cell(2), "txt_name")), "帮2");
    EXPECT_FALSE(in(*ready.cell(4), "txt_name")->isVisible()) << "no fourth row: an empty cell";
    EXPECT_EQ(ready.cell(9)->getPositionY(), ready.cell(1)->getPositionY()) << "cell 9 heads the second column";
    EXPECT_GT(ready.cell(9)->getPositionX(), ready.cell(8)->getPositionX());
    EXPECT_EQ(label(home()->find("panel_yuxuan.img_bangpai.txt_paiming.txt_num1")), data::text("faction_no_rank"));
    EXPECT_EQ(label(home()->find("panel_yuxuan.img_bangpai.txt_fanrongdu.txt_num1")), "0");
    EXPECT_TRUE(home()->find("panel_kaiqi")->isVisible()) << "Tuesday: the preselection runs";
    // A second ranking redraws the open panel in place: the fifth cell now gets a row, and the own
    // place changes from none to 5.
    rank(16, 5, 321);
    EXPECT_EQ(label(in(*ready.cell(5), "txt_shunxu")), "5");
    EXPECT_FALSE(in(*ready.cell(5), "img_paiming")->isVisible());
    EXPECT_EQ(label(home()->find("panel_yuxuan.img_bangpai.txt_paiming.txt_num1")), "5");
    // The expected text comes from the manager's own countdown, so this checks that the label
    // shows that value, not that the time itself is right.
    EXPECT_EQ(label(home()->find("panel_yuxuan.img_bangpai.txt_time.txt_num1")),
              FactionFightManager::getTimeString(war->getCutDownTimeByState(1)));

    // The home stays open and swaps its panel on the new state. The panel number is not the state
    // number throughout: state 4 below shows panel 3.
    deliver(s2c::GUILD_BATTLE_STATE{2});
    EXPECT_EQ(home()->currLayerIndex(), 2);
    EXPECT_TRUE(home()->find("btn_duizhan")->isVisible());
    EXPECT_FALSE(home()->find("btn_zhankuang")->isVisible());
    EXPECT_EQ(sentCount(c2s::QUERY_RANKING_BASE_INFO::code), 2) << "the sign-up panel asks again";
    // Place 17 is just past the sixteen that move up. The panel then shows the not-promoted mark,
    // hides the button and words the place as no rank, although the message carries a number.
    rank(16, 17, 12);
    EXPECT_TRUE(home()->find("panel_baoming.img_weijinji")->isVisible());
    EXPECT_FALSE(home()->find("panel_baoming.btn_baoming")->isVisible());
    EXPECT_EQ(label(home()->find("panel_baoming.img_bangpai.txt_paiming.txt_num1")), data::text("faction_no_rank"));
    // The handler is called directly because its button is hidden. That proves the handler refuses
    // by itself, with a toast and without opening the sign-up screen.
    static_cast<guild_wars::FightEnteredLayer&>(home()->panel(2)).btnBaomingClick();
    EXPECT_EQ(toast(), data::text("faction_no_levelup"));
    EXPECT_EQ(alerts->getLayerByName(std::string(guild_wars::kSignUpPath)), nullptr);

    deliver(s2c::GUILD_BATTLE_STATE{4});
    EXPECT_EQ(home()->currLayerIndex(), 3);
    EXPECT_EQ(sentCount(c2s::QUERY_GUILD_BATTLE_LAST_WINER::code), 1);
    s2c::GUILD_BATTLE_LAST_WINER_INFO winner;
    // A rank of 0 shows the text for a guild that took no part. The third piece of the banner id
    // is a letter, and the icon expected below is the one for 1_1_1_1.
    winner.guildId = 9, winner.guildName = "听雨楼", winner.bannerId = "3_2_x_4", winner.myRank = 0;
    deliver(winner);
    EXPECT_TRUE(home()->find("panel_jieguo.txt_weicanyu")->isVisible());
    EXPECT_FALSE(home()->find("panel_jieguo.txt_shunxu")->isVisible());
    EXPECT_EQ(label(home()->find("bg_gameover.txt_name")), "听雨楼");
    EXPECT_EQ(dynamic_cast<QKImage*>(home()->find("bg_gameover.img_qizhi.img_biaozhi"))->getTexture(),
              guild::FactionManager::getGuildBannerIconPath("1_1_1_1"))
        << "a banner piece that is no number reads as the default";

    deliver(s2c::GUILD_BATTLE_STATE{0});
    step(0.1);
    EXPECT_EQ(home(), nullptr);
    EXPECT_EQ(toast(), data::text("FactionFightManager_not_in_avtivity"));
}

TEST_F(GuildWarScreensTest, TheSignUpScreenShowsTheLinesAndOffersTheLeadersControlsToTheLeaderOnly) {
    join(2);  // a deputy is refused too
    at(kThursdayNoon);
    s2c::PLAYER_INFO info;
    info.playerId = 5, info.level = 40, info.serverTime = std::int64_t(device) * 1000;
    deliver(info);
    auto& signUp = alerts->addLayerByFile<FightSignUp>(guild_wars::kSignUpPath, LayerMode::BlockAndGray);
    signUp.updateMemberInfo();
    alerts->show();
    EXPECT_EQ(sentCount(c2s::QUERY_GUILD_BATTLE_MEMBER_INFO::code), 1);
    const auto me = player->getPlayerId();
    s2c::GUILD_BATTLE_MEMBER_INFO lines;
    lines.infos = std::vector<s2c::BattleTeam>{team(0, {}), team(31, {me, 31, 32}), team(99, {41})};
    deliver(lines);
    step(0.1);
    EXPECT_EQ(signUp.buttonImage(1), FightSignUp::kSignUpImage);
    EXPECT_EQ(signUp.buttonImage(2), FightSignUp::kWithdrawImage);
    EXPECT_EQ(signUp.list(2).count(), 10) << "ten places whatever the line holds";
    // Lines count from 1 but list items from 0, so item 2 is the third member, 32, and item 3 is
    // the first place left blank. A blank place shows its background without the member picture.
    auto* third = signUp.list(2).itemAt(2);
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(in(*third, "img_putong")->isVisible());
    auto* fourth = signUp.list(2).itemAt(3);
    ASSERT_NE(fourth, nullptr);
    EXPECT_TRUE(in(*fourth, "img_putongdi")->isVisible());
    EXPECT_FALSE(in(*fourth, "img_putong")->isVisible());
    EXPECT_TRUE(signUp.find("panel_zhenlie2.img_jingying.txt_name")->isVisible());
    EXPECT_FALSE(signUp.find("panel_zhenlie3.img_jingying.txt_name")->isVisible()) << "an elite outside his line";
    EXPECT_FALSE(signUp.find("panel_zhenlie1.img_jingying.btn_jiahao")->isVisible()) << "no plus for a deputy";
    EXPECT_EQ(label(signUp.find("panel_zhenlie3.txt_nameExt")), data::textList("GUILD_WAR_MSG").at(2));

    // The missing plus sign is not the sole guard: the handler checks the post as well and opens
    // no chooser for a deputy.
    signUp.btnLeaderAddClick(1);
    EXPECT_EQ(toast(), data::text("common_no_power"));
    EXPECT_EQ(alerts->getLayerByName(std::string(guild_wars::kChoosePath)), nullptr);
    signUp.btnSignUpClick(2);
    EXPECT_EQ(sentCount(c2s::UNAPPLY_GUILD_BATTLE::code), 1) << "a withdrawal names no line";
    signUp.btnSignUpClick(1);
    EXPECT_EQ(sentCount(c2s::APPLY_GUILD_BATTLE::code), 1);

    join(1);
    signUp.dataReady();
    EXPECT_TRUE(signUp.find("panel_zhenlie1.img_jingying.btn_jiahao")->isVisible()) << "the leader's plus sign";
    EXPECT_FALSE(signUp.find("panel_zhenlie2.img_jingying.btn_jiahao")->isVisible());
}

TEST_F(GuildWarScreensTest, TheChooserTicksTheEliteAndConfirmsTheTickedMember) {
    join(1);
    at(kThursdayNoon);
    s2c::GUILD_BATTLE_MEMBER_INFO lines;
    lines.infos = std::vector<s2c::BattleTeam>{team(0, {11, 12, 13}), team(24, {21, 22, 23, 24, 25}), team(0, {})};
    deliver(lines);
    auto& chooser =
        alerts->addLayerByFile<guild_wars::FactionSignUpChoose>(guild_wars::kChoosePath, LayerMode::BlockAndGray);
    chooser.dataReady(2);
    alerts->show();
    step(0.1);
    // The selection counts from 1 and the list items from 0, so selection 4 is item 3. With two
    // cells to a row that is row 2, column 2.
    EXPECT_EQ(chooser.currSelectIdx(), 4) << "the elite is the fourth member";
    auto* fourth = chooser.list().itemAt(3);
    ASSERT_NE(fourth, nullptr);
    EXPECT_TRUE(in(*fourth, "img_jingying2")->isVisible()) << "row 2, column 2";
    // Two clicks in a row show that the tick moves: the second takes it from member 5 (item 4) to
    // member 2 (item 1).
    chooser.btnXuanzeClick(5);
    chooser.btnXuanzeClick(2);
    EXPECT_TRUE(in(*chooser.list().itemAt(1), "img_jingying2")->isVisible());
    EXPECT_FALSE(in(*chooser.list().itemAt(4), "img_jingying2")->isVisible());
    EXPECT_TRUE(in(*chooser.list().itemAt(5), "img_jingying1di")->isVisible()) << "no sixth member";

    join(3);
    // The post is checked on confirming, not just on opening. A refusal leaves the chooser and its
    // tick as they were, so the same screen can confirm once the post is 1 again.
    chooser.btnOkClick();
    EXPECT_EQ(toast(), data::text("common_no_power"));
    EXPECT_NE(alerts->getLayerByName(std::string(guild_wars::kChoosePath)), nullptr) << "stays open";
    join(1);
    chooser.btnOkClick();
    EXPECT_EQ(sentCount(c2s::UPDATE_ELITE_GUILD_BATTLE::code), 1);

    auto& empty =
        alerts->addLayerByFile<guild_wars::FactionSignUpChoose>(guild_wars::kChoosePath, LayerMode::BlockAndGray);
    empty.dataReady(1);
    alerts->show();
    EXPECT_EQ(empty.currSelectIdx(), 0);
    empty.btnOkClick();
    EXPECT_EQ(sentCount(c2s::UPDATE_ELITE_GUILD_BATTLE::code), 1) << "nobody ticked: nothing sent";
}

TEST_F(GuildWarScreensTest, TheRewardsShowFiveRowsLookedUpAtThePlacesOneTwoThreeFiveAndNine) {
    war->showAwardLayer();
    step(0.1);
    auto* rewards =
        dynamic_cast<guild_wars::FactionFightReward*>(alerts->getLayerByName(std::string(guild_wars::kRewardPath)));
    ASSERT_NE(rewards, nullptr);
    ASSERT_EQ(rewards->list().count(), 5);
    const auto& awards = data::ChampionsAwardData();
    for (int row = 0; row < 5; ++row) {
        // Each row is scrolled into view before its cell is asked for, and the cell is fetched
        // anew every time round.
        rewards->list().scrollToIndex(row);
        auto* cell = rewards->list().itemAt(row);
        ASSERT_NE(cell, nullptr) << row;
        const auto* award = awards.getRewardData(3, guild_wars::FactionFightReward::kPlaces[std::size_t(row)]);
        ASSERT_NE(award, nullptr) << "the shipped table has a band for every row";
        EXPECT_EQ(label(in(*cell, "txt_fanrong.txt2")), std::to_string(award->boom));
        EXPECT_EQ(label(in(*cell, "txt_number_1")), "X" + std::to_string(*award->getReward().at(0).number));
        EXPECT_EQ(label(in(*cell, "txt_number_4")), "") << "three rewards: the fourth slot stays empty";
    }
    // This compares the two table entries by address, so it fails if both places fall into the
    // same band, whatever the rewards in it are.
    EXPECT_NE(awards.getRewardData(3, 5), awards.getRewardData(3, 9)) << "places 5 and 9 lie in bands of their own";
}

TEST_F(GuildWarScreensTest, TheBracketSeatsTheDrawMarksFinishedRoundsAndDrawsNoLineForAnUnseatedWinner) {
    join(3);
    // Round 2 runs, two seconds before its hour ends (the matches begin on Friday at 14:00).
    at(4 * kDay + 16 * 3600 - 2);
    deliver(s2c::GUILD_BATTLE_STATE{3});
    const auto info = [](int round, int index, std::int64_t atk, std::optional<std::int64_t> def,
                         std::optional<std::int64_t> win) {
        // Without a defender both his id and his name stay unset, which is how a guild that meets
        // nobody arrives. Round 1's second match below uses this for guild 21.
        s2c::GuildWarInfo w;
        w.round = round, w.index = index, w.atkGuildId = atk, w.atkGuildName = "帮" + std::to_string(atk);
        w.atkBannerId = "2_3_5_1";
        if (def) w.defGuildId = *def, w.defGuildName = "帮" + std::to_string(*def);
        w.winGuildId = win;
        return w;
    };
    s2c::GUILD_BATTLE_WAR_INFOS wars;
    wars.infos = std::vector<s2c::GuildWarInfo>{info(1, 1, 11, 12, 11), info(1, 2, 21, std::nullopt, 21),
                                                info(2, 1, 11, 21, 999)};
    deliver(wars);
    step(0.1);
    auto* bracket =
        dynamic_cast<guild_wars::FactionFightMessage*>(alerts->getLayerByName(std::string(guild_wars::kMessagePath)));
    ASSERT_NE(bracket, nullptr);
    // `currRound` counts the rounds that are over, not the one being played: 1 while round 2 runs,
    // and 2 once round 3 has begun.
    EXPECT_EQ(bracket->currRound(), 1);
    EXPECT_EQ(bracket->seat(1).guildId, 11);
    // The attacker of match n sits in seat n and the defender in seat 17 - n: match 1 fills seats
    // 1 and 16, match 2 seats 2 and 15.
    EXPECT_EQ(bracket->seat(16).guildId, 12) << "match 1's defender sits opposite";
    EXPECT_EQ(bracket->seat(15).guildId, 0) << "no defender: an empty seat";
    EXPECT_EQ(bracket->seat(3).guildId, 0) << "no third match";
    const auto shown = [&](std::string_view path) { return bracket->find(path)->isVisible(); };
    EXPECT_TRUE(shown("panel_bangpai1.img_shengli"));
    EXPECT_TRUE(shown("panel_bangpai16.img_hei2")) << "the loser of a finished round is darkened";
    EXPECT_TRUE(shown("panel_bangpai15.img_empty"));
    EXPECT_TRUE(shown(guild_wars::FactionFightMessage::buttonName(2, 1)));
    EXPECT_FALSE(shown(guild_wars::FactionFightMessage::buttonName(3, 1)));
    EXPECT_EQ(label(bracket->find("txt_daoji.txt_num")), "00:02");

    // The clock stood two seconds before 16:00, so three steps of a second carry it past the end
    // of round 2 without any message from the server.
    for (int i = 0; i < 3; ++i) step(1);
    EXPECT_EQ(bracket->currRound(), 2) << "the period ran out: round 3 runs";
    for (int line = 1; line <= 16; ++line)
        EXPECT_FALSE(shown("result_" + std::to_string(line))) << "winner 999 holds no seat: no line, " << line;
    bracket->onBtnCheck(3, 1);
    EXPECT_EQ(toast(), data::text("faction_no_battle_info"));

    deliver(s2c::GUILD_BATTLE_STATE{4});
    step(0.1);
    EXPECT_EQ(alerts->getLayerByName(std::string(guild_wars::kMessagePath)), nullptr) << "the state closed it";
}

TEST_F(GuildWarScreensTest, ThePreselectionRankingFillsTwoColumnsFromTheTopAndLeavesMissingPlacesEmpty) {
    join(1);
    // The ranking arrives before the popup exists and is kept by the manager, which is why the
    // popup can fill itself without a request.
    rank(10, 0);
    war->showRankingLayer();
    step(0.1);
    auto* popup =
        dynamic_cast<guild_wars::FactionFightList*>(alerts->getLayerByName(std::string(guild_wars::kRankingPath)));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(sentCount(c2s::QUERY_RANKING_BASE_INFO::code), 0) << "the popup shows the ranking it finds";
    auto& list = popup->list();
    const auto cell = [&list](int item) { return list.itemAt(item); };
    struct Case {
        int item, place;
        bool medal;
        const char* name;
    };
    for (const Case c :
         {Case{0, 1, true, "帮1"}, Case{1, 9, false, "帮9"}, Case{4, 3, true, "帮3"}, Case{3, 10, false, "帮10"},
          Case{6, 4, false, "帮4"}, Case{5, 11, false, ""}, Case{15, 16, false, ""}}) {
        // Items run row by row across two columns while places run down each one. An even item i
        // holds place i / 2 + 1 and an odd one i / 2 + 9, rounded down: item 4 is place 3, item 3
        // is place 10.
        EXPECT_EQ(guild_wars::FactionFightList::placeOf(c.item), c.place);
        ASSERT_NE(cell(c.item), nullptr) << "all sixteen cells are in view, " << c.item;
        EXPECT_EQ(in(*cell(c.item), "img_shunxu")->isVisible(), c.medal) << c.item;
        // An empty name in the table stands for a place beyond the ten rows sent, whose name label
        // must be hidden.
        EXPECT_EQ(in(*cell(c.item), "txt_name")->isVisible(), *c.name != 0) << c.item;
        if (*c.name) {
            EXPECT_EQ(label(in(*cell(c.item), "txt_name")), c.name);
        }
        if (*c.name && !c.medal) {
            EXPECT_EQ(label(in(*cell(c.item), "txt_shunxu")), std::to_string(c.place));
        }
    }
    // Row 1 stands at the top of the area and row 8 ends at its foot, both columns level.
    auto* area = popup->find("panel_paiming");
    // Edges are compared in world space because the cells and the area need not share a parent. A
    // widget's local height gives its top edge and 0 its foot.
    const float top = area->convertToWorldSpace({0, area->getSize().height}).y;
    const float foot = area->convertToWorldSpace({0, 0}).y;
    const auto topOf = [](QKWidget* w) { return w->convertToWorldSpace({0, w->getSize().height}).y; };
    const auto footOf = [](QKWidget* w) { return w->convertToWorldSpace({0, 0}).y; };
    EXPECT_FLOAT_EQ(topOf(cell(0)), top);
    EXPECT_FLOAT_EQ(topOf(cell(1)), top);
    // Item 14 is place 8, the last of the left column.
    EXPECT_FLOAT_EQ(footOf(cell(14)), foot);
    EXPECT_FLOAT_EQ(cell(1)->getPosition().x - cell(0)->getPosition().x, 376) << "the second column where bg_2 stands";
}

// A match of two lines with fights and a third with one: line 1's attacker 12 loses fight 2, line 2's elite fight
// goes to the defender, its third fight has no winner and no replay.
s2c::GUILD_BATTLE_REPLAY_INFOS matchRecords() {
    const auto fight = [](int team, int scene, std::int64_t atk, std::int64_t def, std::optional<std::int64_t> win,
                          std::int64_t replay) {
        s2c::GuildWarFight f;
        f.team = team, f.scene = scene, f.index = scene, f.atkPlayerId = atk, f.defPlayerId = def;
        f.winPlayerId = win, f.replayId = replay;
        return f;
    };
    s2c::GUILD_BATTLE_REPLAY_INFOS m;
    m.atkGuildTeamInfos = std::vector<s2c::BattleTeam>{
        GuildWarScreensTest::team(11, {11, 12}),     GuildWarScreensTest::team(21, {21, 22, 23}),
        GuildWarScreensTest::team(31, {31}),         GuildWarScreensTest::team(51, {51, 52}),
        GuildWarScreensTest::team(61, {61, 62, 63}), GuildWarScreensTest::team(71, {71})};
    // Out of order: the manager orders each line's fights by scene.
    m.replays = std::vector<s2c::GuildWarFight>{fight(0, 2, 12, 52, 52, 902),         fight(0, 1, 11, 51, 11, 901),
                                                fight(1, 1, 21, 61, 61, 903),         fight(1, 2, 22, 62, 22, 904),
                                                fight(1, 3, 23, 63, std::nullopt, 0), fight(2, 1, 31, 71, 31, 905)};
    return m;
}

/// The record of a match of that round, opened in a state as the bracket's button opens it.
guild_wars::FactionRecordNew* openRecord(GuildWarScreensTest& t, int state, int round,
                                         guild_wars::GuildHeader defender) {
    // The order matters: the state and both guild headers are set first, then the replays are
    // asked for, then the answer comes. It is the answer to that request that opens the record,
    // and the result is null if it did not.
    t.deliver(s2c::GUILD_BATTLE_STATE{state});
    t.war->setGuildDataInfo({"青崖剑派", "2_3_5_1", 0}, std::move(defender));
    t.war->requireRePlayeInfos(round, 1);
    t.deliver(matchRecords());
    t.step(0.1);
    return dynamic_cast<guild_wars::FactionRecordNew*>(t.alerts->getLayerByName(std::string(guild_wars::kRecordPath)));
}

TEST_F(GuildWarScreensTest, TheMatchRecordRevealsItsFightsOnTheClockAndReplaysTheFinishedOnes) {
    constexpr std::int64_t kWarStart = 4 * kDay + 14 * 3600;  // Friday 14:00, round 1; a fight a minute
    game.emplace<tournaments::WeekRaceManager>();
    join(1);
    at(kWarStart + 150);  // the match's third fight runs, 30 s left: line 2's elite fight
    auto* record = openRecord(*this, 3, 1, {"铁衣门", "x_1_2", 0});
    ASSERT_NE(record, nullptr);
    const auto shown = [&](QKWidget* root, std::string_view path) { return in(*root, path)->isVisible(); };
    const auto row = [&](int index) { return record->list().itemAt(index); };
    EXPECT_EQ(record->line(), 2) << "line 1 has ended: the first line that runs";
    EXPECT_FALSE(record->ended());
    // Rows appear as the clock reaches their fights. Row 0 is the elite fight, row 1 the bonus,
    // and the line's further fights follow from row 2.
    ASSERT_EQ(record->rowCount(), 2) << "the running elite fight and the bonus row";
    ASSERT_NE(row(0), nullptr);
    // Both rows stand from the list's top, one under the other.
    const auto topOf = [&](QKWidget* root, std::string_view path) {
        auto* w = in(*root, path);
        return w->convertToWorldSpace({0, w->getSize().height}).y;
    };
    auto* area = record->find("panel_huadong");
    EXPECT_FLOAT_EQ(topOf(row(0), "panel_jingying"), area->convertToWorldSpace({0, area->getSize().height}).y);
    EXPECT_FLOAT_EQ(topOf(row(1), "txt_shengli"), in(*row(0), "panel_jingying")->convertToWorldSpace({0, 0}).y);
    EXPECT_TRUE(shown(row(0), "panel_jingying.txt_time"));
    EXPECT_EQ(label(in(*row(0), "panel_jingying.txt_time")), "00:30");
    EXPECT_FALSE(shown(row(0), "panel_jingying.btn_huifang")) << "the running fight hides its replay";
    EXPECT_FALSE(shown(row(0), "panel_jingying.img_hongdi2.panel_shengli")) << "and its result";
    EXPECT_FALSE(shown(record, "panel_bangpai2.txt_zhuangtai1")) << "no bonus before the elite fight ends";
    EXPECT_FALSE(shown(record, "img_huangdi1.img_tou1.img_sb"));

    // This brings the clock to about 182 seconds, just past the elite fight's end at 180, so its
    // result shows and fight 2 takes over the countdown.
    for (int i = 0; i < 32; ++i) step(1);
    ASSERT_EQ(record->rowCount(), 3) << "the elite fight's slot ran out: fight 2 runs";
    EXPECT_FALSE(shown(row(0), "panel_jingying.txt_time"));
    EXPECT_TRUE(shown(row(0), "panel_jingying.btn_huifang"));
    EXPECT_TRUE(shown(row(0), "panel_jingying.img_hongdi2.panel_shengli"));
    EXPECT_TRUE(shown(row(0), "panel_jingying.img_hongdi1.panel_shibai"));
    EXPECT_TRUE(shown(row(1), "txt_shengli"));
    EXPECT_TRUE(shown(row(2), "panel_putong.txt_time"));
    EXPECT_TRUE(shown(record, "panel_bangpai2.txt_zhuangtai1")) << "the defender won the elite fight";
    EXPECT_FALSE(shown(record, "panel_bangpai1.txt_zhuangtai1"));
    EXPECT_TRUE(shown(record, "img_huangdi1.img_tou1.img_sb")) << "the attacking elite lost";
    EXPECT_FALSE(shown(record, "img_huangdi2.img_tou1.img_sb"));
    EXPECT_EQ(label(record->find("img_huangdi2.panel_gundong2.txt_jingy")), "侠61") << "the elite a second time";

    // Emptied so that the count below covers this one click alone.
    sent.clear();
    in(*row(0), "panel_jingying.btn_huifang")->performClick();
    EXPECT_EQ(sentCount(c2s::WATCH_SERVER_BATTLE_REPLAY::code), 1);

    for (int i = 0; i < 120; ++i) step(1);
    EXPECT_TRUE(record->ended()) << "the line's last fight is done";
    EXPECT_FALSE(record->counting());
    EXPECT_EQ(record->line(), 2) << "the screen stays on its line";
    ASSERT_EQ(record->rowCount(), 4);
    // The first portrait is the elite, and the members follow from the second one on, the elite
    // again among them. The third portrait is therefore member 2, here 62, and the fourth is
    // member 3.
    EXPECT_TRUE(shown(record, "img_huangdi2.img_tou3.img_sb")) << "62 lost fight 2";
    EXPECT_FALSE(shown(record, "img_huangdi1.img_tou4.img_sb")) << "a fight without a winner marks nobody";
    ASSERT_NE(row(3), nullptr);
    EXPECT_TRUE(shown(row(3), "panel_putong.img_hongdi1.panel_shibai")) << "no winner: both halves lost";
    EXPECT_TRUE(shown(row(3), "panel_putong.img_hongdi2.panel_shibai"));
    sent.clear();
    in(*row(3), "panel_putong.btn_huifang")->performClick();
    EXPECT_TRUE(sent.empty()) << "no replay id: nothing asked";

    record->switchLine(+1);
    EXPECT_EQ(record->line(), 3);
    EXPECT_FALSE(record->find("btn_right")->isVisible());
    record->switchLine(+1);
    EXPECT_EQ(record->line(), 3);
}

TEST_F(GuildWarScreensTest, AfterTheMatchesTheRecordOpensOnLineOneWithEveryFightEnded) {
    join(1);
    at(4 * kDay + 19 * 3600);
    auto* record = openRecord(*this, 4, 2, {});
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->line(), 1);
    EXPECT_TRUE(record->ended());
    EXPECT_FALSE(record->counting());
    EXPECT_EQ(record->rowCount(), 3);
    EXPECT_FALSE(record->find("btn_left")->isVisible());
    EXPECT_TRUE(record->find("panel_bangpai2.img_empty")->isVisible()) << "a guild without a name";
    EXPECT_TRUE(record->find("panel_bangpai1.txt_zhuangtai1")->isVisible()) << "the attacker's elite won line 1";
    EXPECT_TRUE(record->find("img_huangdi1.img_tou3.img_sb")->isVisible()) << "12 lost fight 2";

    // A slot left empty on the next line keeps no head frame of the member it held on this one.
    const auto framed = [&](std::string_view slot) {
        // Frames are found by the start of their name among the slot's children, and hidden ones
        // do not count, so a frame may be either removed or hidden to pass.
        for (const auto& child : record->find(slot)->getChildren())
            if (child->getName().starts_with("img_head_frame") && child->isVisible()) return true;
        return false;
    };
    EXPECT_TRUE(framed("img_huangdi1.img_tou3")) << "12 in line 1's third slot";
    record->switchLine(+1);
    record->switchLine(+1);
    ASSERT_EQ(record->line(), 3);
    EXPECT_TRUE(framed("img_huangdi1.img_tou2")) << "31, line 3's only member, a second time";
    EXPECT_FALSE(framed("img_huangdi1.img_tou3")) << "nobody in line 3's third slot";
    EXPECT_FALSE(record->find("img_huangdi1.img_tou3.img_touxiang")->isVisible());
}

}  // namespace
}  // namespace nf::test::guild_war_screens_test

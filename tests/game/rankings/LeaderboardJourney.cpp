// The leaderboards from the town: the power board ten rows at a time behind its load-more cell, a praise and the
// praises run out, a row's player with his heroes on the grid and one of them opened, the hero board and its hero,
// the reload when a hero grew since the board was read or his lookup is refused, the tower, world-boss and massacre
// boards with the massacre's challenge buttons, and the power board again on reopening.
#include <gtest/gtest.h>

#include "arena/HeroPowers.h"
#include "engine/Armature.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/features/rankings/Leaderboard.h"
#include "game/features/rankings/NiuBilityManager.h"
#include "game/features/rankings/RankDetails.h"
#include "game/features/rankings/RankManager.h"
#include "game/features/tournaments/CrossZhengBaManager.h"
#include "game/features/travel/AdventureManager.h"
#include "messages/arena.h"
#include "messages/login.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/ScreenBoxes.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

/// Drags the board tabs' strip from its right end to its left, as far as it scrolls.
void scrollTabsToTheEnd(JourneyPlayer& player) {
    const Rect strip = player.find("Panel_sv")->getWorldBoundingBox();
    const float middle = (strip.minY() + strip.maxY()) / 2;
    player.drag({strip.maxX() - 20, middle}, {strip.minX() + 20, middle});
    player.settle();
}

/// The leaderboards from the town of an account at level 30, or of one some way into the game (with the heroes that
/// travel's two line-ups need).
template <bool Advanced>
struct BoardsFromTown : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "climber")); }

    rankings::Leaderboard* board() {
        return dynamic_cast<rankings::Leaderboard*>(
            player.game().get<AlertManager>().getLayerByName(rankings::Leaderboard::kPath));
    }
    bool open() {
        if (!player.tap("btn_change")) return false;  // the bottom bar's second page
        player.wait(1);
        if (!player.tap("btn_paihang") || !player.waitFor("Leaderboard", kNet)) return false;
        return firstPage(1);
    }
    bool firstPage(int type) {
        const bool shown = player.waitFor(
            [&] {
                return board() && board()->btn_curr_type == type && board()->currentReply() &&
                       board()->currentReply()->type == type;
            },
            "the board", kNet);
        player.settle();
        return shown;
    }
    QKWidget* in(int cell, std::string_view name) {
        auto* c = board()->cellAt(cell);
        return c ? dynamic_cast<QKWidget*>(Director::getChildByName(c, name)) : nullptr;
    }
    std::string text(QKWidget* widget) {
        auto* label = dynamic_cast<QKLabel*>(widget);
        return label ? label->getText() : std::string();
    }
    rankings::NiuBilityManager& praise() { return player.game().get<rankings::NiuBilityManager>(); }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) {
                              if constexpr (Advanced)
                                  addAdvancedCharacter(s, "climber");
                              else
                                  addCharacter(s, "climber", 30);
                          }}};
};
using LeaderboardJourney = BoardsFromTown<false>;
using AdvancedLeaderboard = BoardsFromTown<true>;

TEST_F(LeaderboardJourney, PagesPraisesAndAPlayersHeroesOnThePowerBoard) {
    ASSERT_TRUE(open());
    EXPECT_EQ(board()->cellCount(), 11) << "ten rows and the load-more cell";
    EXPECT_TRUE(board()->hasMoreCell());
    EXPECT_EQ(board()->selectedPlace(), 1);
    // The top ten's titles are drawn at the size their cells show them: a title scaled down blurs its words.
    for (int cell = 1; cell <= 4; ++cell) {
        auto* title = dynamic_cast<QKImage*>(in(cell, "Img_chenhao"));
        ASSERT_TRUE(title && title->isVisible()) << "cell " << cell;
        EXPECT_EQ(title->getTexture(), "ui_new/leaderboard/n" + std::to_string(cell) + ".png");
        EXPECT_EQ(title->getTextureRect().size, title->getSize()) << title->getTexture();
    }

    board()->scrollToCell(11);
    player.settle();
    ASSERT_TRUE(in(11, "btn_more") && player.tap(*in(11, "btn_more")));
    ASSERT_TRUE(player.waitFor([&] { return board()->cellCount() == 21; }, "the second page", kNet));
    EXPECT_TRUE(board()->hasMoreCell());
    board()->scrollToCell(1);
    player.settle();

    // A praise: the button greys, the row's count and the praises left follow the server.
    const auto* row2 = &board()->currentReply()->rows().at(1);
    const int before = row2->goodNum, left = praise().remaining;
    ASSERT_GT(left, 0);
    ASSERT_TRUE(player.tap(*in(2, "Btn_zan")));
    ASSERT_TRUE(player.waitFor([&] { return praise().remaining == left - 1; }, "the praise", kNet));
    player.settle();
    EXPECT_EQ(text(in(2, "txt_zan")), "赞 " + std::to_string(before + 1));
    EXPECT_FALSE(in(2, "Btn_zan")->isTouchEnabled());
    EXPECT_EQ(text(player.find("txtDZCS")), std::to_string(left - 1));

    // With none left the toast shows and nothing goes.
    player.game().get<net::Protocol>().dispatch(s2c::MY_PRAISE_INFO{1, 1, 0, std::nullopt});
    const int sent = sentCount(player, "REQUEST_PRAISE");
    ASSERT_TRUE(player.tap(*in(3, "Btn_zan")));
    player.settle();
    EXPECT_TRUE(toastSays(player, "今日点赞次数已用完"));
    EXPECT_EQ(sentCount(player, "REQUEST_PRAISE"), sent);
    EXPECT_TRUE(in(3, "Btn_zan")->isTouchEnabled());

    // The second row's player: his heroes stand on the grid; one opens under his name.
    ASSERT_TRUE(player.tap(*in(2, "bg")));
    player.settle();
    EXPECT_EQ(board()->selectedPlace(), 2);
    QKWidget* figure = nullptr;
    for (int slot = 1; slot <= 9 && !figure; ++slot) {
        auto* panel = player.find("bgLeft1.Panel_Role" + std::to_string(slot));
        if (panel && !panel->getChildren().empty()) figure = dynamic_cast<QKWidget*>(panel->getChildren().back().get());
    }
    ASSERT_TRUE(figure) << "the row's line-up stands on the grid";
    const std::string name = board()->currentReply()->rows().at(1).name;
    ASSERT_TRUE(player.tap(*figure));
    ASSERT_TRUE(player.waitFor("RoleInfoLayer", kNet));
    player.settle();
    EXPECT_EQ(text(player.find("txt_title")), name + "的侠客");
    ASSERT_TRUE(player.tap("Btn_close"));
    ASSERT_TRUE(player.waitFor("Leaderboard", kNet));
    player.settle();

    // Closing and opening again shows the power board on place 1.
    ASSERT_TRUE(player.tap("btn_return"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_paihang") && player.waitFor("Leaderboard", kNet));
    ASSERT_TRUE(firstPage(1));
    EXPECT_EQ(board()->selectedPlace(), 1);
    EXPECT_EQ(board()->cellCount(), 11);
}

TEST_F(LeaderboardJourney, TheHeroBoardOpensItsHeroAndAReloadFollowsARefusedLookup) {
    ASSERT_TRUE(open());
    ASSERT_TRUE(player.tap("btn_xkb"));
    ASSERT_TRUE(firstPage(4));
    EXPECT_TRUE(player.find("bgXiakebang")->isVisible() || player.find("bgXiakebangNo")->isVisible());
    auto* slot = player.find("bgLeft1.Panel_Role5");
    ASSERT_TRUE(slot && !slot->getChildren().empty()) << "the row's hero stands in the middle";
    auto* figure = dynamic_cast<QKWidget*>(slot->getChildren().back().get());
    ASSERT_TRUE(player.tap(*figure));
    ASSERT_TRUE(player.waitFor("RoleInfoLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("Btn_close"));
    ASSERT_TRUE(player.waitFor("Leaderboard", kNet));
    player.settle();

    // The hero grows after the board was read: the tap finds the row out of date, toasts and asks the board again,
    // once; the row read again opens the hero.
    const auto hero = [&] { return dynamic_cast<QKWidget*>(slot->getChildren().back().get()); };
    const rankings::RankRow* shown = &board()->currentReply()->rows().at(0);
    ASSERT_TRUE(shown && shown->roleId);
    server::heroes::raiseHeroPower(player.server(), shown->playerId, *shown->roleId, 500);
    int asked = sentCount(player, "QUERY_RANKING_BASE_INFO");
    ASSERT_TRUE(player.tap(*hero()));
    ASSERT_TRUE(player.waitFor([&] { return toastSays(player, "排行榜数据已更新"); }, "the reload toast", kNet));
    ASSERT_TRUE(firstPage(4));
    EXPECT_EQ(sentCount(player, "QUERY_RANKING_BASE_INFO"), asked + 1);
    EXPECT_NE(player.topName(), "RoleInfoLayer");
    ASSERT_TRUE(player.waitFor([&] { return !toastSays(player, "排行榜数据已更新"); }, "the toast gone", kNet));
    ASSERT_FALSE(slot->getChildren().empty());
    ASSERT_TRUE(player.tap(*hero()));
    ASSERT_TRUE(player.waitFor("RoleInfoLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("Btn_close"));
    ASSERT_TRUE(player.waitFor("Leaderboard", kNet));
    player.settle();
    EXPECT_EQ(sentCount(player, "QUERY_RANKING_BASE_INFO"), asked + 1) << "the board read again once";

    // A refused lookup: the toast and the board asked again from its first page, once.
    asked = sentCount(player, "QUERY_RANKING_BASE_INFO");
    player.refuseNext(c2s::GET_OTHER_ROLE_DETAILS::code, 3825);
    ASSERT_TRUE(player.tap(*dynamic_cast<QKWidget*>(slot->getChildren().back().get())));
    ASSERT_TRUE(player.waitFor([&] { return toastSays(player, "排行榜数据已更新"); }, "the reload toast", kNet));
    ASSERT_TRUE(firstPage(4));
    EXPECT_EQ(sentCount(player, "QUERY_RANKING_BASE_INFO"), asked + 1);
}

// The boards that other features feed: the tower's floors, the world boss's damage without replays, and the
// massacre's counts with challenge buttons on the places within reach only, marked once a challenge has gone.
TEST(LeaderboardBoards, TheTowerBossAndMassacreBoardsListTheCastAndTheMassacreOffersItsTopPlaces) {
    JourneyPlayer player{
        {.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) { addCharacter(s, "slayer", 40); }}};
    ASSERT_TRUE(enterTownAs(player, "slayer"));
    auto& screen = rankings::Leaderboard::open();
    const auto shows = [&](int type) {
        const bool shown = player.waitFor([&] { return screen.currentReply() && screen.currentReply()->type == type; },
                                          "the board", kNet);
        player.settle();
        return shown;
    };
    const auto in = [&](int cell, std::string_view name) {
        auto* c = screen.cellAt(cell);
        return c ? dynamic_cast<QKWidget*>(Director::getChildByName(c, name)) : nullptr;
    };
    const auto text = [&](int cell, std::string_view name) {
        auto* label = dynamic_cast<QKLabel*>(in(cell, name));
        return label ? label->getText() : std::string();
    };
    ASSERT_TRUE(shows(1));

    ASSERT_TRUE(player.tap("btn_cgb"));
    ASSERT_TRUE(shows(3));
    EXPECT_EQ(screen.cellCount(), 11);
    EXPECT_EQ(text(1, "txt_cengshu"), "30层");
    EXPECT_FALSE(in(1, "txt_zhandouli")->isVisible());

    ASSERT_TRUE(player.tap("btn_fmb"));
    ASSERT_TRUE(shows(6));
    EXPECT_EQ(text(1, "txt_zhandouli_word"), std::to_string((&screen.currentReply()->rows().at(0))->totalDamage));
    EXPECT_GT((&screen.currentReply()->rows().at(0))->totalDamage, (&screen.currentReply()->rows().at(1))->totalDamage);
    EXPECT_FALSE(in(1, "Btn_huifang")->isVisible()) << "no replay kept";

    ASSERT_TRUE(player.tap("btn_slb"));
    ASSERT_TRUE(shows(13));
    EXPECT_FALSE(player.find("txtDZCS")->isVisible()) << "the massacre board is not praised";
    screen.UpdateList();
    ASSERT_TRUE(player.waitFor([&] { return screen.cellCount() > 11; }, "the second page", kNet));
    player.settle();
    const int reach = 10;  // "Kill.challenge.num"
    for (const int cell : {1, reach, reach + 1}) {
        SCOPED_TRACE(cell);
        screen.scrollToCell(cell);
        player.settle();
        EXPECT_EQ(in(cell, "Btn_tiaozhan")->isVisible(), cell <= reach);
        EXPECT_FALSE(in(cell, "img_ytz")->isVisible());
    }
    // A challenge sent marks its row; a refused one asks the board again.
    screen.scrollToCell(1);
    player.settle();
    auto& events = player.game().get<Director>();
    const std::int64_t first = (&screen.currentReply()->rows().at(0))->playerId;
    events.dispatch(travel::AdventureManager::fightEndMessage,
                    travel::AdventureFightEnd{travel::AdventureManager::fightType_2, 1, first});
    player.settle();
    EXPECT_TRUE(in(1, "img_ytz")->isVisible());
    EXPECT_FALSE(in(1, "Btn_tiaozhan")->isVisible());
    const int asked = sentCount(player, "QUERY_RANKING_BASE_INFO");
    events.dispatch(travel::AdventureManager::unableToChallenge,
                    travel::AdventureRefusal{travel::AdventureManager::fightType_2});
    ASSERT_TRUE(
        player.waitFor([&] { return sentCount(player, "QUERY_RANKING_BASE_INFO") == asked + 1; }, "the board", kNet));
}

// A page of fifteen rows after the first ten: fifteen rows and no load-more cell; the equipment board's look in the
// equipment panel.
TEST(LeaderboardPages, AShortPageEndsTheLoadMoreCell) {
    JourneyPlayer player{
        {.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) { addCharacter(s, "pager", 30); }}};
    ASSERT_TRUE(enterTownAs(player, "pager"));
    auto& screen = rankings::Leaderboard::open();
    const auto page = [](int rows) {
        s2c::RANKING_LIST_TOP_POWER reply;
        reply.rankInfo.emplace();
        for (int i = 1; i <= rows; ++i) {
            s2c::RankPlayerRecord row;
            row.playerId = 900000 + i, row.name = "侠客" + std::to_string(i), row.ranking = i, row.power = 90000 - i;
            reply.rankInfo->push_back(row);
        }
        reply.myRanking = 0, reply.myBestValue = 1200, reply.lastPower = 89000, reply.praiseCount = 2;
        return reply;
    };
    auto& protocol = player.game().get<net::Protocol>();
    protocol.dispatch(page(10));
    EXPECT_EQ(screen.cellCount(), 11);
    screen.UpdateList();
    protocol.dispatch(page(15));
    EXPECT_EQ(screen.cellCount(), 15);
    EXPECT_FALSE(screen.hasMoreCell());
    screen.setIndex(1);
    protocol.dispatch(page(7));
    EXPECT_EQ(screen.cellCount(), 7) << "a board of seven rows has no load-more cell";
    screen.setIndex(1);
    protocol.dispatch(page(10));
    for (int rows : {20, 30, 40, 50}) {
        screen.UpdateList();
        protocol.dispatch(page(rows));
    }
    EXPECT_EQ(screen.cellCount(), 50);
    EXPECT_FALSE(screen.hasMoreCell()) << "fifty rows at most";
    player.takeFaults();
}

// An empty place of a row's line-up names nobody, so a tap on a standing hero still opens him; and the hero panel
// reloads the board at most once for a best hero the player lacks.
TEST(LeaderboardPanels, EmptyPlacesJoinNoTeamAndAMissingBestHeroReloadsOnce) {
    JourneyPlayer player{
        {.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) { addCharacter(s, "looker", 30); }}};
    ASSERT_TRUE(enterTownAs(player, "looker"));
    auto& screen = rankings::Leaderboard::open();
    auto& protocol = player.game().get<net::Protocol>();
    s2c::RANKING_LIST_TOP_POWER power;
    s2c::RankPlayerRecord row;
    row.playerId = 900001, row.name = "燕无归", row.ranking = 1, row.power = 52000;
    row.formation = std::vector<s2c::RankFormationEntry>{{0, 2, 3, 0}, {1, 0, 0, 0}, {4, 5, 3, 0}};
    power.rankInfo = std::vector<s2c::RankPlayerRecord>{row};
    protocol.dispatch(power);
    EXPECT_EQ(screen.playerPanel().roleIdTable[0], (std::vector<int>{2, 5}));
    EXPECT_EQ(screen.figureList(), (std::vector<int>{2, 5}));

    screen.setIndex(4);
    s2c::RANKING_LIST_XIA_KE heroes;
    s2c::RankHeroRecord hero;
    hero.playerId = 900001, hero.name = "燕无归", hero.ranking = 1, hero.value = 9000, hero.roleId = 2;
    heroes.rankInfo = std::vector<s2c::RankHeroRecord>{hero};
    heroes.topRoleId = 9999;  // a hero nobody has
    protocol.dispatch(heroes);
    EXPECT_TRUE(screen.heroPanel().reloadedForBest()) << "the first reply reloads the board";
    protocol.dispatch(heroes);  // the reloaded board names the hero again: no second reload
    EXPECT_TRUE(screen.heroPanel().reloadedForBest());
    EXPECT_FALSE(player.find("bgXiakebangNo.img_pinzhiditu")->isVisible()) << "the box without the hero";
    player.takeFaults();
}

// With the ladder's board among them the tabs are wider than their strip: at 960 the last one starts beyond the
// window. The strip scrolls, its right hint showing until its end is reached, and the last tab then takes a tap.
TEST(LeaderboardPanels, TheTabStripScrollsToTheLadderBoardsTab) {
    JourneyPlayer player{{.width = 960, .start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) {
                              addCharacter(s, "looker", 30);
                          }}};
    ASSERT_TRUE(enterTownAs(player, "looker"));
    auto& screen = rankings::Leaderboard::open();
    player.settle();
    QKWidget* ladder = player.find("Panel_sv.btn_tjb");
    ASSERT_TRUE(ladder && ladder->isVisible()) << "the ladder's switch is on";
    const Rect strip = player.find("Panel_sv")->getWorldBoundingBox();
    EXPECT_GT(ladder->getWorldBoundingBox().maxX(), strip.maxX());
    EXPECT_TRUE(player.find("img_hide2")->isVisible());
    EXPECT_FALSE(player.find("img_hide1")->isVisible());
    scrollTabsToTheEnd(player);
    EXPECT_LE(ladder->getWorldBoundingBox().maxX(), strip.maxX() + 0.5f);
    EXPECT_FALSE(player.find("img_hide2")->isVisible());
    EXPECT_TRUE(player.find("img_hide1")->isVisible());
    ASSERT_TRUE(player.tap(*ladder));
    player.settle();
    EXPECT_EQ(screen.btn_curr_type, rankings::kLadder);
}

// A row's line-up stands on the grid, each hero's figure, weapon and all, clear of the others through the stand's
// loop: in the corners, the middle and the front middle place, and two whole columns, one behind the other (the
// grid keeps its size at any width).
TEST(LeaderboardPanels, TheLineUpsFiguresStandClearOfOneAnother) {
    constexpr int kLoopFrames = 48, kFramesApart = 4;  // the stand's loop, a few frames at a time
    JourneyPlayer player{
        {.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) { addCharacter(s, "looker", 30); }}};
    ASSERT_TRUE(enterTownAs(player, "looker"));
    rankings::Leaderboard::open();
    player.settle();  // the server's own first page, which the rows below then replace
    for (const auto& cells : {std::vector<int>{0, 2, 4, 6, 7}, std::vector<int>{0, 3, 6, 1, 4}}) {
        s2c::RANKING_LIST_TOP_POWER power;
        s2c::RankPlayerRecord row;
        row.playerId = 900001, row.name = "燕无归", row.ranking = 1, row.power = 52000;
        row.formation.emplace();
        for (const int cell : cells) row.formation->push_back({cell, 1 + (cell + 1) % 12, 3, 0});
        power.rankInfo = std::vector<s2c::RankPlayerRecord>{row};
        player.game().get<net::Protocol>().dispatch(power);
        player.frames(2);
        std::vector<const engine::Armature*> figures;
        std::vector<int> places;
        for (int place = 1; place <= 9; ++place)
            if (auto* panel = player.find("bgLeft1.Panel_Role" + std::to_string(place)))
                for (const auto& holder : panel->getChildren())
                    for (const auto& child : holder->getChildren())
                        if (auto* figure = dynamic_cast<const engine::Armature*>(child.get())) {
                            figures.push_back(figure);
                            places.push_back(place);
                        }
        ASSERT_EQ(figures.size(), cells.size());
        for (int frame = 0; frame < kLoopFrames; frame += kFramesApart, player.frames(kFramesApart))
            for (std::size_t a = 0; a < figures.size(); ++a)
                for (std::size_t b = a + 1; b < figures.size(); ++b)
                    for (const engine::Rect& one : figures[a]->getWorldPieceBoxes())
                        for (const engine::Rect& other : figures[b]->getWorldPieceBoxes())
                            ASSERT_FALSE(overlap(one, other))
                                << "the figures of places " << places[a] << " and " << places[b] << " at frame "
                                << frame << ": " << one.minX() << "," << one.minY() << " " << one.size.width << "x"
                                << one.size.height << " and " << other.minX() << "," << other.minY() << " "
                                << other.size.width << "x" << other.size.height;
    }
}

// A row's player with a star-hero place and a ladder grade wears both badges side by side: the ladder's medal
// clear of the star-hero badge's words.
TEST(LeaderboardPanels, TheLadderMedalStandsBesideTheStarHeroBadge) {
    JourneyPlayer player{
        {.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) { addCharacter(s, "looker", 30); }}};
    ASSERT_TRUE(enterTownAs(player, "looker"));
    auto& protocol = player.game().get<net::Protocol>();
    for (auto type : {data::ServerSwitchType::StarHero, data::ServerSwitchType::CrossZhengBa})
        protocol.dispatch(s2c::SERVER_SWITCH_INFO{s2c::SwitchRecord{int(type), true, 0, 0}});
    rankings::Leaderboard::open();
    s2c::RANKING_LIST_TOP_POWER power;
    s2c::RankPlayerRecord row;
    row.playerId = 900001, row.name = "燕无归", row.ranking = 1, row.power = 52000;
    row.starHeroRanking = 2, row.ladderGrade = 6;
    power.rankInfo = std::vector<s2c::RankPlayerRecord>{row};
    protocol.dispatch(power);
    auto* star = player.find("bgLeft1.starHeroEffect");
    auto* medal = player.find("bgLeft1.crosszhengbaEffect");
    ASSERT_TRUE(star && medal);
    ASSERT_TRUE(star->isVisible() && medal->isVisible());
    EXPECT_GT(medal->getBoundingBox().minX(), star->getBoundingBox().maxX());
    EXPECT_LT(medal->getBoundingBox().maxX(), player.find("bgLeft1")->getSize().width) << "inside the panel";
    player.takeFaults();
}

// The ladder's board behind its tab, shown by the ladder ranking's switch: the ladder's own rank list with grades,
// servers and stars and no load-more cell, its first row's player asked for across servers.
TEST_F(AdvancedLeaderboard, TheLadderBoardListsTheLaddersRankList) {
    ASSERT_TRUE(open());
    ASSERT_TRUE(player.find("btn_tjb")->isVisible()) << "the ladder ranking's switch is on";
    auto& ladder = player.game().get<tournaments::CrossZhengBaManager>();
    const int asked = sentCount(player, "QUERY_RANKING_BASE_INFO");
    scrollTabsToTheEnd(player);  // the last tab, beyond the strip's right end
    ASSERT_TRUE(player.tap("btn_tjb"));
    ASSERT_TRUE(firstPage(20));
    auto& loading = player.game().get<LoadingService>();
    ASSERT_TRUE(player.waitFor([&] { return loading.loadingCount() == 0; }, "the veil", kNet))
        << loading.loadingCount();
    EXPECT_EQ(sentCount(player, "QUERY_RANKING_BASE_INFO"), asked) << "the ladder's rank list, no ranking request";
    ASSERT_GT(ladder.getRankInfoSize(), 0);
    EXPECT_EQ(board()->cellCount(), std::min(ladder.getRankInfoSize(), 11));
    EXPECT_FALSE(board()->hasMoreCell());
    const auto& first = *ladder.getRankInfo(1);
    const auto* grade = tournaments::CrossZhengBaManager::getData(first.grade);
    ASSERT_TRUE(grade);
    EXPECT_EQ(text(in(1, "txt_level")), grade->name);
    EXPECT_EQ(text(in(1, "txt_fuwuqi")), first.serverName);
    EXPECT_EQ(text(in(1, "txt_starnumber")), std::to_string(first.star));
    EXPECT_EQ(sentCount(player, "GAIN_CROSS_PLAYER_BY_ASSISTANT_TYPE"), 1) << "the first row's player, by his server";
    EXPECT_EQ(text(player.find("bgLeft1.txtName")), first.name);
}

// A massacre row within reach is challenged from the board by taps: travel's versus screen against the row's two
// teams, the rounds fought, and back on the board the row is marked as challenged.
TEST_F(AdvancedLeaderboard, AMassacreRowIsChallengedThroughTravelsVersusScreen) {
    ASSERT_TRUE(setTravelLineups(player));
    ASSERT_TRUE(open());
    ASSERT_TRUE(player.tap("btn_slb"));
    ASSERT_TRUE(firstPage(13));
    const auto* first = &board()->currentReply()->rows().at(0);
    const std::int64_t target = first->playerId;
    EXPECT_FALSE(first->secondFormation.empty()) << "each row brings the second team travel fights";
    EXPECT_GT(first->secondPower, 0);
    ASSERT_TRUE(in(1, "Btn_tiaozhan") && in(1, "Btn_tiaozhan")->isVisible());

    ASSERT_TRUE(player.tap(*in(1, "Btn_tiaozhan")));
    ASSERT_TRUE(player.waitFor("ShaLuArmyVSLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_challenge"));
    ASSERT_TRUE(skipFightToResult(player));
    ASSERT_TRUE(player.tap("leaveBtn"));
    // A first round won leads to the second; a lost one ends the challenge.
    ASSERT_TRUE(player.waitFor(
        [&] { return player.topName() == "Leaderboard" || sentCount(player, "START_SECOND_BATTLE") > 0; },
        "the second round or the board", kNet));
    if (sentCount(player, "START_SECOND_BATTLE") > 0) {
        ASSERT_TRUE(skipFightToResult(player));
        ASSERT_TRUE(player.tap("leaveBtn"));
    }
    ASSERT_TRUE(player.waitFor([&] { return player.topName() == "Leaderboard"; }, "the board again", kNet));
    ASSERT_TRUE(firstPage(13));
    ASSERT_EQ((&board()->currentReply()->rows().at(0))->playerId, target);
    EXPECT_TRUE(in(1, "img_ytz")->isVisible()) << "challenged";
    EXPECT_FALSE(in(1, "Btn_tiaozhan")->isVisible());
}

}  // namespace
}  // namespace nf::test

// The city battle's manager past its entry and its screens on the shipped layouts: the reports listed once more
// than a minute old and the own guild's among them, the rankings by score then guild, the line changes refused
// outside the sign-up; the map's windows, labels, markers and sign-up button, the city popup's cool-down, the city
// battle info's duel, queue, countdown and change rule, the qualifying cards, the winner view's date, the reports'
// newest-first rows, and the entry panes.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "framework/core/Director.h"
#include "game/common/AutoTestManager.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/escort/BiaoCheEntranceLayer.h"
#include "game/features/escort/BiaoCheManager.h"
#include "game/features/guild_wars/CrossFightMainLayer.h"
#include "game/features/guild_wars/CrossFightMapLayer.h"
#include "game/features/guild_wars/CrossFightMessage.h"
#include "game/features/guild_wars/CrossFightRecords.h"
#include "game/features/guild_wars/CrossFightRewardLayer.h"
#include "game/features/guild_wars/CrossGuildBattleManager.h"
#include "game/features/guild_wars/FactionFightManager.h"
#include "game/features/guild_wars/GuildWarEntrances.h"
#include "game/features/guild_wars/GuildWarLook.h"
#include "game/features/guild_wars/GuildWarScreens.h"
#include "game/guild_wars/GuildWarsFixture.h"
#include "messages/guild_wars.h"
#include "widgets/QKScrollView.h"

namespace nf::test {
namespace {

using guild_wars::CrossGuildBattleManager;

// The shipped week: sign-up Thursday 10:00-18:00, fights Thursday 20:00-21:00, the second sign-up Friday 10:00-18:00,
// the second fights Friday 20:00-21:00.
constexpr std::int64_t kSignUp = 3 * kDay + 10 * 3600, kApplyEnd1 = 3 * kDay + 18 * 3600,
                       kFightBegin1 = 3 * kDay + 20 * 3600, kFightEnd1 = 3 * kDay + 21 * 3600,
                       kFightWait = 4 * kDay + 10 * 3600, kFightBegin2 = 4 * kDay + 20 * 3600,
                       kFightEnd2 = 4 * kDay + 21 * 3600;
/// The fixture's week's Monday 00:00 on the clock.
constexpr double kMonday = 1798848000.0 - kSaturday8;

// Each test plays the server by hand: it delivers messages, then reads the manager, the count of
// requests sent, the last toast and the layers that opened in response. Nothing answers a request
// by itself, so a test that wants a reply has to deliver it after asking.
struct CityBattleScreensTest : GuildWarsFixture {
    // The manager is emplaced before the test body starts, so it is there for the first delivered
    // message. The game holds it, and the fixture keeps only its address.
    CityBattleScreensTest() { battle = &game.emplace<CrossGuildBattleManager>(); }

    // Looks up a layer that a message has already opened; it opens nothing itself. The result is
    // null when the layer is of another type, so callers assert it before use.
    template <class T>
    T* open(std::string_view path) const {
        return dynamic_cast<T*>(alerts->getLayerByName(path));
    }
    // Resolves a dotted path below a given widget, which is how the tests reach a label inside one
    // list row when other rows hold the same names.
    QKWidget* in(QKWidget& root, std::string_view path) const {
        return dynamic_cast<QKWidget*>(Director::getChildByPath(&root, path));
    }
    // A missing widget or one that is no label reads as an empty string, so a wrong path fails a
    // text comparison instead of crashing. Comparing with an empty string would therefore prove
    // nothing.
    static std::string label(QKWidget* w) {
        auto* l = dynamic_cast<QKLabel*>(w);
        return l ? l->getText() : "";
    }
    void state(int s) { deliver(s2c::GUILD_BATTLE_CURRENT_STATE{s}); }
    // The list keeps the order given, and the names derive from the ids: 7 becomes "帮7". The place
    // in the list matters, since the main view shows it as the guild's rank.
    void qualifying(std::vector<std::int64_t> guilds) {
        std::vector<s2c::QualifyingInfo> infos;
        for (auto id : guilds) infos.push_back({s2c::QualifyingGuild{id, "帮" + std::to_string(id), "1_1_1_1"}, {}});
        deliver(s2c::QUALIFYING_INFO_LIST{infos});
    }
    // Builds one ranking row with recognisable texts: guild(3, 8) is guild 8 in city 3, named "帮8"
    // on server "S8", with score and wins 0.
    static s2c::CityRank guild(int city, std::int64_t id, int score = 0, int wins = 0) {
        return {city, id, score, "帮" + std::to_string(id), "S" + std::to_string(id), "2_3_4_5", wins, 0};
    }
    // The request comes first because the answer names no city of its own; only its ranking rows
    // do. The vectors are taken by value, so a caller can send the same ranks again.
    void cityFights(int city, std::vector<s2c::CityRank> ranks, std::vector<std::int64_t> queue, int changes = 0) {
        battle->gainCityBattleInfos(city);
        deliver(s2c::CITY_BATTLE_INFOS{std::move(ranks), std::move(queue), changes});
    }

    // Borrowed from the game, which owns the manager; set once in the constructor.
    CrossGuildBattleManager* battle = nullptr;
};

// The own guild is 7 here. Four matches arrive, of which three are old enough to list and two of
// those involve guild 7.
TEST_F(CityBattleScreensTest, ReportsListOnceOlderThanAMinuteAndTheOwnTabHoldsTheOwnGuildsInOrder) {
    join();
    at(kFightBegin2 + 1800);
    // The instant set on the clock just above, as epoch milliseconds: Monday's seconds plus the
    // second of the week, then times 1000. Both must use the same offset or the ages of the
    // reports below shift.
    const std::int64_t nowMs = std::int64_t(kMonday + double(kFightBegin2 + 1800)) * 1000;
    cityFights(3, {guild(3, 7), guild(3, 8), guild(3, 9)}, {7, 8, 9});
    battle->gainGuildBattleWarInfos(3);
    // In each row the id is followed by the time, the attacker, the defender and the winner. The
    // ages are 61, 600, 120 and 60 seconds, so the first and last lie on either side of the
    // one-minute limit.
    deliver(s2c::CROSS_GUILD_BATTLE_WAR_INFOS{std::vector<s2c::CityWarInfo>{
        {1, nowMs - 61000, 8, 7, 8, 150, 0},
        {2, nowMs - 600000, 8, 9, 9, 0, 0},
        {3, nowMs - 120000, 9, 7, 7, 0, 0},
        {4, nowMs - 60000, 7, 9, 7, 0, 0},  // a minute old: not yet
    }});
    const auto& reports = battle->guildBattleWarInfos();
    ASSERT_TRUE(reports);
    std::vector<std::int64_t> all, own;
    for (const auto& r : reports->all) all.push_back(r.warId);
    for (const auto& r : reports->own) own.push_back(r.warId);
    // Report 3 is younger than report 2 yet stays behind it, so the manager does not sort by time.
    EXPECT_EQ(all, (std::vector<std::int64_t>{1, 2, 3}));
    // Report 2 is 8 against 9 and drops out. Report 4 does involve guild 7, but the age limit
    // applies to the own list as well.
    EXPECT_EQ(own, (std::vector<std::int64_t>{1, 3}));

    auto* list = open<guild_wars::CrossFightRecords>(guild_wars::kCrossRecordsPath);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->list().count(), 3);
    // Newest first; the second row's match was won by its defender (guild 9), whose half is lit.
    auto* second = list->list().itemAt(1);
    ASSERT_NE(second, nullptr);
    // Report 2 is the middle one of three: its attacker is guild 8, and 600000 ms make the 10
    // minutes expected below.
    EXPECT_EQ(label(in(*second, "bg_name1.txt_bpm")), "帮8");
    EXPECT_EQ(label(in(*second, "txt_battletime")),
              data::stringUtils::format(data::text("common_min_befor"), 10).value_or(""));
    list->selectTab(2);
    EXPECT_EQ(list->list().count(), 2);
    // The first argument is in seconds and the second in milliseconds. Part minutes are dropped:
    // 119 seconds give 1, and 120 give 2.
    EXPECT_EQ(guild_wars::CrossFightRecords::minutesSince(1000.0, 1000 * 1000 - 119000), 1);
    EXPECT_EQ(guild_wars::CrossFightRecords::minutesSince(1000.0, 1000 * 1000 - 120000), 2);

    // Watching asks for a listed match only, with both guilds' headers from the city's fights.
    battle->sendGainCrossGuildBattleReplayInfos(4);
    // Report 4 was delivered but was too young to list, so asking to watch it sends nothing.
    EXPECT_EQ(sentCount(c2s::GAIN_CROSS_GUILD_BATTLE_REPLAY_INFOS::code), 0);
    battle->sendGainCrossGuildBattleReplayInfos(1);
    EXPECT_EQ(sentCount(c2s::GAIN_CROSS_GUILD_BATTLE_REPLAY_INFOS::code), 1);
    // The report carries only guild ids. The name comes from the ranking rows delivered for city 3
    // at the start, so those must arrive before a match is watched.
    EXPECT_EQ(battle->lines().attackerHeader().name, "帮8");
    // This figure comes from report 1 itself, not from the ranking.
    EXPECT_EQ(battle->lines().attackerHeader().peakAddition, 150);
}

TEST_F(CityBattleScreensTest, TheAllCityRankingIsByScoreThenGuildWithTheOwnPlace) {
    join();
    battle->gainAllCityInfo();
    deliver(s2c::ALL_CITY_INFO{
        std::vector<s2c::AllCityGuild>{{9, 50, "丙", "S1"}, {7, 80, "乙", "S2"}, {3, 80, "甲", "S3"}}});
    const auto& ranking = battle->allCityInfo();
    ASSERT_TRUE(ranking);
    std::vector<std::int64_t> order;
    for (const auto& g : ranking->guildList) order.push_back(g.guildId);
    // Guilds 3 and 7 tie at 80 and the lower id goes first; guild 9 follows with 50. That puts the
    // own guild, 7, in second place.
    EXPECT_EQ(order, (std::vector<std::int64_t>{3, 7, 9}));
    EXPECT_EQ(ranking->myRank, 2);
    auto* list = open<guild_wars::CrossFightList>(guild_wars::kCrossListPath);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(label(list->find("txt_slz.txt_num")), "80");
    EXPECT_FALSE(list->find("txt_benbang.txt_wsb")->isVisible());
    // The new ranking lacks guild 7. Rank 0 stands for no place, and the layer already open
    // redraws with score 0 and its unranked mark.
    deliver(s2c::ALL_CITY_INFO{std::vector<s2c::AllCityGuild>{{9, 50, "丙", "S1"}}});
    EXPECT_EQ(battle->allCityInfo()->myRank, 0);
    EXPECT_EQ(label(list->find("txt_slz.txt_num")), "0");
    EXPECT_TRUE(list->find("txt_benbang.txt_wsb")->isVisible());
}

// Walks through the refusals in order: wrong state, lines never loaded, then a refusal by the
// server. Only joining has its toast checked in state 3; the other two calls are covered by the
// sum of requests below.
TEST_F(CityBattleScreensTest, LineChangesAreRefusedOutsideTheSignUpAndJoiningAnUnloadedLine) {
    join();
    state(3);
    battle->applyCrossGuildBattle(0);
    EXPECT_EQ(toast(), data::text("CrossFightBattle_Not_Apply_Time"));
    battle->unapplyCrossGuildBattle();
    battle->updateEliteCrossGuildBattle(0, 5);
    // The state now allows changes, so what still holds the request back is the missing line list.
    state(2);
    battle->applyCrossGuildBattle(0);
    EXPECT_EQ(toast(), data::errorText(*data::errorCode("Guild_War_No_Position"))) << "never loaded";
    // One sum covers all four calls so far: none of them may have reached the server.
    EXPECT_EQ(sentCount(c2s::APPLY_CROSS_GUILD_BATTLE::code) + sentCount(c2s::UNAPPLY_CROSS_GUILD_BATTLE::code) +
                  sentCount(c2s::UPDATE_ELITE_CROSS_GUILD_BATTLE::code),
              0);
    // Three empty lines are enough to count as loaded, and the next attempt to join goes out.
    deliver(s2c::CROSS_GUILD_BATTLE_MEMBER_INFO{std::vector<s2c::BattleTeam>{{0, {}}, {0, {}}, {0, {}}}});
    battle->applyCrossGuildBattle(1);
    EXPECT_EQ(sentCount(c2s::APPLY_CROSS_GUILD_BATTLE::code), 1);
    deliver(s2c::APPLY_CROSS_SUCESS{true});
    // A count of exactly 1 also shows that the refused attempts above did not ask for the lines.
    EXPECT_EQ(sentCount(c2s::QUERY_CROSS_GUILD_BATTLE_MEMBER_INFO::code), 1) << "the lines are asked again";
    battle->updateEliteCrossGuildBattle(0, 5);
    // The server's refusal arrives as a false flag, and the manager turns it into the toast.
    deliver(s2c::UPDATE_CROSS_ELITE_SUCESS{false});
    EXPECT_EQ(toast(), data::errorText(*data::errorCode("Guild_War_No_Elite")));
}

TEST_F(CityBattleScreensTest, TheMapFollowsTheWindowsOfTheWeek) {
    // Times are seconds since Monday 00:00, and no value means that no window runs. A window
    // includes its first second and excludes its end: 323999, one second before Thursday 18:00, is
    // still window 1, while 324000 is window 2.
    struct Case {
        std::int64_t t;
        std::optional<int> window;
    } cases[] = {{kSignUp - 1, std::nullopt},
                 {kSignUp, 1},
                 {kApplyEnd1 - 1, 1},
                 {kApplyEnd1, 2},
                 {kFightEnd1, 4},
                 {kFightWait, 5},
                 {kFightEnd2 - 1, 7},
                 {kFightEnd2, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(guild_wars::cityWindowAt(c.t), c.window) << c.t;
    // Places on the map and city ids are different numberings: place 2 holds city 3 and place 4
    // holds city 2. Place 9 yields city 1, as place 1 does, so a city id cannot be taken for a
    // place.
    EXPECT_EQ(guild_wars::getCityIdByIndex(2), 3);
    EXPECT_EQ(guild_wars::getCityIdByIndex(4), 2);
    EXPECT_EQ(guild_wars::getCityIdByIndex(9), 1);

    join(2);
    state(2);
    // The own guild has to be among the qualified ones for the sign-up button expected below.
    qualifying({7});
    at(kSignUp + 2 * 3600);
    battle->gainApplySimpleInfo();
    // The leading 2 is the city the own guild has chosen. Each entry then starts with its number
    // of sign-ups, and the id inside it, not its position in the list, decides the marker: the
    // second entry lights marker 5.
    deliver(s2c::APPLY_SIMPLE_INFO{2, std::vector<s2c::ApplyCity>{{0, s2c::ApplyCityGuild{1, "甲", "1_1_1_1"}},
                                                                  {3, s2c::ApplyCityGuild{5, "乙", "2_2_2_2"}}}});
    auto* map = open<guild_wars::CrossFightMapLayer>(guild_wars::kCrossMapPath);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(label(map->find("panel_time.txt_shili")), data::textList("CrossFightBattle_MapLayer_Txt").at(0));
    // The clock stands at 12:00 and the sign-up ends at 18:00, which leaves 6 hours.
    EXPECT_EQ(label(map->find("panel_time.txt_time")),
              guild_wars::CrossFightMapLayer::getApplyIntervalTimeDes(6 * 3600));
    EXPECT_TRUE(map->find("btn_apply")->isVisible());
    EXPECT_FALSE(map->find("panel_baoming.img_baoming1")->isVisible()) << "a count of 0 shows no marker";
    EXPECT_TRUE(map->find("panel_baoming.img_baoming5")->isVisible());
    EXPECT_EQ(label(map->find("panel_baoming.img_baoming5.img_hongdi.txt_bm")), "3");
    EXPECT_TRUE(map->find("img_xz4")->isVisible()) << "city 2 stands at place 4";
    EXPECT_TRUE(map->find("panel_sl4.img_ybm")->isVisible());

    // The server state stays at 2 from here on, so the changes checked below follow from the clock
    // alone. The map is told to redraw because the test only moves the time.
    at(kApplyEnd1);
    map->showCrossFightInfo();
    EXPECT_EQ(label(map->find("panel_time.txt_shili")), data::textList("CrossFightBattle_MapLayer_Txt").at(1));
    EXPECT_FALSE(map->find("btn_apply")->isVisible()) << "the first sign-up is over at its end";
    at(kFightEnd2);
    map->showCrossFightInfo();
    EXPECT_TRUE(map->find("txt_endShow")->isVisible());
    // With no window running there is no end to count towards.
    EXPECT_FALSE(map->counting());
}

TEST_F(CityBattleScreensTest, TheCityPopupCountsItsCoolDownAndRefusesWhileItRuns) {
    join(2);
    state(2);
    qualifying({7});
    at(kSignUp + 3600);
    battle->gainCityInfo(4);
    // The last sign-up lies 30 seconds before the current time, in milliseconds as the server
    // sends it.
    const auto last = std::int64_t(kMonday + double(kSignUp + 3600) - 30) * 1000;
    deliver(s2c::CITY_INFO{
        std::vector<s2c::CityGuild>{{"甲", "S1", "1_1_1_1"}, {"乙", "S2", "1_1_1_1"}, {"丙", "S3", "1_1_1_1"}}, last});
    auto* popup = open<guild_wars::CrossFightGuildSignUp>(guild_wars::kCrossCityPath);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->cityId(), 4);
    EXPECT_EQ(popup->list().count(), 3);
    // The cool-down lasts 30 minutes from the last sign-up: 1800 - 30 = 1770 seconds.
    EXPECT_EQ(popup->remaining(), 30 * 60 - 30);
    // Minutes do not carry into hours: 5370 seconds read 00:89:30, not 01:29:30.
    EXPECT_EQ(guild_wars::CrossFightGuildSignUp::coolDownText(89 * 60 + 30),
              data::stringUtils::format(data::text("CrossFightBattle_ApplyInterVal_Txt"), "00:89:30").value_or(""));
    EXPECT_EQ(label(popup->find("txt_suoxu2")), guild_wars::CrossFightGuildSignUp::coolDownText(30 * 60 - 30));
    popup->find("btn_juezhu")->performClick();
    // The toast repeats the text on the label, and the click ends there without a request.
    EXPECT_EQ(toast(), guild_wars::CrossFightGuildSignUp::coolDownText(30 * 60 - 30));
    EXPECT_EQ(sentCount(c2s::UPDATE_CITY::code), 0);

    // The clock has passed the cool-down before the popup's own count ran out: a refresh takes the hint away.
    at(kSignUp + 3600 + 30 * 60);
    battle->gainCityInfo(4);
    deliver(s2c::CITY_INFO{std::vector<s2c::CityGuild>{{"甲", "S1", "1_1_1_1"}}, last});
    // The sign-up is now 1830 seconds old. The remainder stops at 0 instead of going to -30, and
    // the popup opened earlier takes the new data in place.
    EXPECT_EQ(popup->remaining(), 0);
    EXPECT_FALSE(popup->find("txt_suoxu2")->isVisible());
}

TEST_F(CityBattleScreensTest, TheCityBattleInfoShowsTheDuelTheQueueAndTheWindowsEnd) {
    join(2);
    state(3);
    // Friday 20:47:55, which is 725 seconds before the second fights end at 21:00.
    at(kFightBegin2 + 3600 - 725);
    std::vector<s2c::CityRank> ranks;
    // Seven guilds of city 5 with scores that repeat (10, 20, 0, 10 and so on). Guild 40, added
    // next, belongs to city 2 and has the highest score, so it would stand out if the ranking did
    // not filter by city.
    for (std::int64_t id = 1; id <= 7; ++id) ranks.push_back(guild(5, id, int(10 * (id % 3)), int(id)));
    ranks.push_back(guild(2, 40, 99));
    // The first two ids in the queue are the holder and the attacker. Id 99 has no ranking row, so
    // the queue also holds a guild whose name was never delivered.
    cityFights(5, ranks, {1, 2, 3, 4, 5, 6, 99}, 0);
    auto* info = open<guild_wars::CrossFightMessage>(guild_wars::kCrossMessagePath);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->find("panel_duizhan.panel_qizhi1")->isVisible());
    EXPECT_EQ(label(info->find("panel_duizhan.panel_qizhi2.txt_name")), "帮2");
    EXPECT_EQ(info->queue().count(), 5);
    EXPECT_TRUE(info->find("panel_duizhan.btn_left")->isVisible());
    EXPECT_EQ(info->ranking().count(), 7) << "the requested city's guilds only";
    EXPECT_EQ(label(info->find("txt_time2")), guild_wars::CrossFightMessage::getApplyIntervalTimeDes(725));
    // 725 seconds are 12 minutes and 5 seconds. The hour has a single digit here, unlike in the
    // cool-down text of the city popup.
    EXPECT_EQ(guild_wars::clockText(725), "0:12:05");

    // Between the windows: the holder and the ranking stay, the rest of the fight goes.
    at(kFightEnd1 + 60);
    // The clock has gone back to Thursday 21:01 while the state is still 3, so the countdown goes
    // because of the time. The last argument reports one change already used.
    cityFights(5, ranks, {1}, 1);
    EXPECT_FALSE(info->find("txt_time2")->isVisible());
    EXPECT_FALSE(info->find("panel_huadong")->isVisible());
    EXPECT_FALSE(info->find("panel_duizhan.panel_qizhi2")->isVisible());
    EXPECT_FALSE(info->counting());
    // The guild has changed its city once: no second change is offered.
    info->find("btn_juezhu")->performClick();
    EXPECT_EQ(toast(), data::text("CrossFightBattle_EnoughApplyTime"));
    // The battle info is still on top, so no confirmation was opened over it.
    EXPECT_EQ(alerts->getTopLayer(), info);
}

TEST_F(CityBattleScreensTest, TheQualifyingCardsCentreAFewAndTheWinnerViewDatesTheNextBattle) {
    // The figures fit cards 235 wide in a view of 1136: a single card starts at (1136 - 235) / 2 =
    // 450.5. Five cards need 1175, more than the view, so they start at 0 and the row scrolls. The
    // width never falls below the view's, even without cards.
    EXPECT_DOUBLE_EQ(guild_wars::qualifyingCards(1).x0, 450.5);
    EXPECT_DOUBLE_EQ(guild_wars::qualifyingCards(5).x0, 0);
    EXPECT_DOUBLE_EQ(guild_wars::qualifyingCards(5).width, 1175);
    EXPECT_DOUBLE_EQ(guild_wars::qualifyingCards(0).width, 1136);

    join();
    state(1);
    at(kSignUp - 3600);
    qualifying({3, 5, 7});
    auto* main = open<guild_wars::CrossFightMainLayer>(guild_wars::kCrossMainPath);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->cardCount(), 3);
    // The rank is the position in the delivered list: guild 7 comes third after 3 and 5.
    EXPECT_EQ(label(main->find("panel_myInfo.img_bangpai.txt_shunxu")), "3");
    // An hour before the sign-up opens, the view counts down to that opening.
    EXPECT_EQ(main->remaining(), 3600);

    // Four cards, the most that stand centred, all in sight: the own guild's box covers none of them.
    qualifying({3, 5, 7, 9});
    ASSERT_EQ(main->cardCount(), 4);
    // Gives a widget's two opposite corners in world space as x, y, x, y. The cards sit inside a
    // scroll container and the own box does not, so their local positions could not be compared.
    const auto box = [](const QKWidget& w) {
        const auto a = w.convertToWorldSpace({0, 0});
        const auto b = w.convertToWorldSpace({w.getSize().width, w.getSize().height});
        return std::array<float, 4>{a.x, a.y, b.x, b.y};
    };
    const auto own = box(*main->find("panel_myInfo"));
    auto* scroll = main->find<QKScrollView>("panel_yuxuan.scrollView_yuxuan");
    for (const auto& child : scroll->getInnerContainer()->getChildren()) {
        auto* card = dynamic_cast<QKWidget*>(child.get());
        // Hidden cards and nodes that are no widgets cannot be covered, so they are left out.
        if (!card || !card->isVisible()) continue;
        const auto c = box(*card);
        // Two boxes are apart if one ends before the other begins on at least one axis; shared
        // edges count as apart.
        EXPECT_TRUE(c[2] <= own[0] || own[2] <= c[0] || c[3] <= own[1] || own[3] <= c[1])
            << label(in(*card, "txt_name")) << " lies under the own guild's box";
    }

    // The result: the last battle began on a Monday at 20:00, so the next opens the Monday after.
    state(4);
    // Monday of the week before the fixture's, at 20:00, in milliseconds.
    const std::int64_t lastMonday20 = std::int64_t(kMonday - 7 * kDay + 20 * 3600) * 1000;
    s2c::LAST_RANK_INFO last;
    last.infos = std::vector<s2c::LastRankGuild>{{"甲", "S1", "1_1_1_1"}, {"乙", "S2", "1_1_1_1"}};
    last.lastOpenTime = lastMonday20;
    battle->gainLastRankInfo(true);
    deliver(last);
    // Seven days after the last battle, computed in seconds: the Monday of the fixture's own week.
    const auto date = data::GetCorrectDateRecord(double(lastMonday20) / 1000 + 7 * kDay);
    EXPECT_EQ(label(main->find("Panel_Content.img_result.txt_tips1")),
              data::stringUtils::format(data::text("CrossFightBattle_opentime"), date.month, date.day).value_or(""));
    EXPECT_TRUE(main->find("panel_result.panel_yj")->isVisible());
    EXPECT_FALSE(main->find("panel_result.panel_jj")->isVisible());
    EXPECT_FALSE(main->find("panel_result.panel_bf")->isVisible());
    // State 4 ends the countdown that ran in this same layer before the sign-up.
    EXPECT_FALSE(main->counting());
}

TEST_F(CityBattleScreensTest, TheEntryPanesShowTheConditionsTheFiguresAndTheLastResult) {
    EXPECT_EQ(guild_wars::conditionPercent(3, 4), 75);
    // 40 of 30 would be 133 percent; a condition that is more than met stops at 100.
    EXPECT_EQ(guild_wars::conditionPercent(40, 30), 100);
    EXPECT_EQ(guild_wars::conditionPercent(1, 3), 33);
    // The arguments are the figure and how many there are. A lone figure takes the middle place,
    // 2; a pair takes the outer places, 1 and 3, and leaves the middle free.
    EXPECT_EQ(guild_wars::FactionFightEntrance::figurePlace(1, 1), 2);
    EXPECT_EQ(guild_wars::FactionFightEntrance::figurePlace(1, 2), 1);
    EXPECT_EQ(guild_wars::FactionFightEntrance::figurePlace(2, 2), 3);
    EXPECT_EQ(guild_wars::FactionFightEntrance::figurePlace(3, 3), 3);
    EXPECT_EQ(guild_wars::CrossFightRewardLayer::placePicture(3), "ui_new/crossfight/img_mc9.png");

    join();
    state(4);
    auto pane = makeLayer<guild_wars::CrossFightEntrance>();
    // The pane is built directly and not opened through a manager, so the test attaches its events
    // itself and detaches them at the end.
    pane->registerEvents();
    EXPECT_FALSE(pane->find("btn_baoming")->isVisible()) << "state 4 without a result";
    // In state 4 the pane needs the last result and asks for it by itself, without any click.
    EXPECT_EQ(sentCount(c2s::GAIN_LAST_RANK_INFO::code), 1);
    state(2);
    pane->refresh();
    EXPECT_TRUE(pane->find("btn_baoming")->isVisible());
    EXPECT_TRUE(pane->find("panel_weikaiqi")->isVisible());
    s2c::LAST_RANK_INFO last;
    last.infos = std::vector<s2c::LastRankGuild>{{"甲", "S1", "1_1_1_1"}};
    last.serverInfo = s2c::LastRankGuild{"乙", "S2", "1_1_1_1"};
    last.serverRank = 0;
    deliver(last);
    EXPECT_TRUE(pane->find("panel_kaiqi")->isVisible());
    // A server rank of 0 is shown as the unranked text, not as a number.
    EXPECT_EQ(label(pane->find("panel_bf.txt_paiming")), data::text("common_not_rank"));
    pane->removeEvents();
}

TEST_F(CityBattleScreensTest, BeforeTheWarOpensEachConditionsFiguresFollowItsCaptionInOneRun) {
    game.emplace<guild_wars::FactionFightManager>();
    join();
    deliver(s2c::GUILD_BATTLE_STATE{0});
    auto pane = makeLayer<guild_wars::FactionFightEntrance>();
    pane->registerEvents();
    s2c::GUILD_BATTLE_LAST_WINER_INFO winner;
    // These figures feed the conditions: guild level 3 against the 4 required gives the "(3/4)" of
    // the first row.
    winner.maxGuildLevel = 3, winner.guildSize = 14, winner.openTime = 0;
    deliver(winner);
    EXPECT_FALSE(pane->find("btn_baoming")->isVisible());
    // The edges may differ by up to 2 units and still count as touching.
    constexpr float kTouching = 2;
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        const std::string line = "img_kaiqi1.img_ditu" + std::to_string(row) + ".";
        // Each row has two labels for the figure and shows one of them. Measuring the hidden one
        // would compare the wrong box.
        auto* value = pane->find(line + "txt_tiaojian3_num");
        if (!value->isVisible()) value = pane->find(line + "txt_tiaojian4_num");
        const Rect caption = pane->find(line + "txt_condition")->getWorldBoundingBox();
        const Rect figure = value->getWorldBoundingBox();
        const Rect target = pane->find(line + "txt_tiaojian3")->getWorldBoundingBox();
        // The caption ends in its open bracket: "帮派等级达到4级 (3/4)".
        EXPECT_NEAR(figure.minX(), caption.maxX(), kTouching) << "a gap parted the bracket from the figure";
        EXPECT_NEAR(target.minX(), figure.maxX(), kTouching);
        // Rows count from 1 and the array from 0: row 2 takes the second value and reads "/12)".
        EXPECT_EQ(label(pane->find(line + "txt_tiaojian3")),
                  "/" + std::to_string(std::array{4, 12, 30}[row - 1]) + ")");
    }
    pane->removeEvents();
}

TEST_F(CityBattleScreensTest, InTheAutomatedTestModeEachEntryPaneEntersByTheDriversName) {
    // The flag is set before the panes are built, because they are expected to carry the other
    // button name as soon as their events are registered.
    game.emplace<AutoTestManager>().isAutoTest = true;
    game.emplace<guild_wars::FactionFightManager>();
    game.emplace<escort::BiaoCheManager>();
    join();
    state(2);
    // The order matters: the redraws at the end pick the second and third pane by index and cast
    // them to their types.
    const std::vector<LayerPtr> panes{LayerPtr(makeLayer<guild_wars::FactionFightEntrance>()),
                                      LayerPtr(makeLayer<guild_wars::CrossFightEntrance>()),
                                      LayerPtr(makeLayer<escort::BiaoCheEntranceLayer>())};
    for (const auto& pane : panes) {
        SCOPED_TRACE(pane->className());
        ASSERT_NO_THROW(pane->registerEvents());
        EXPECT_EQ(pane->findOptional("btn_baoming"), nullptr);
        auto* enter = pane->findOptional("btn_go");
        ASSERT_NE(enter, nullptr);
        // Finding the button under its new name is not enough; the click must be attached to it as
        // well.
        EXPECT_TRUE(enter->hasZQListener(QKWIDGET_CLICK));
        pane->removeEvents();
    }
    // The pages redraw from their managers with the renamed button.
    EXPECT_NO_THROW(dynamic_cast<guild_wars::CrossFightEntrance&>(*panes[1]).refresh());
    // The cast to a reference throws on a wrong type, so this check also fails if the panes above
    // are reordered.
    EXPECT_NO_THROW(dynamic_cast<escort::BiaoCheEntranceLayer&>(*panes[2]).refresh());
}

}  // namespace
}  // namespace nf::test

// The server championship as a player meets it: the town's button while it runs, joining (refused while it does not
// run, at no cost), automatic play switched on, the rules, the reports and the defence line-up, and all of it still
// so after a re-login; the feed telling the own fight and the cast's challenge of the defence as they happen; the
// match box's condition, then the box once the matches are fought, and the bet box once a race bet is placed.
#include <gtest/gtest.h>

#include "Server.h"
#include "game/connection/CommonManager.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/tournaments/TournamentFeeds.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "tournaments/WeekRace.h"
#include "widgets/QKLabel.h"
#include "world/Timetable.h"

namespace nf::test {
namespace {

// Forces the stage on the server alone. In these tests 2 is the running season, in which joining
// works, and 1 the one in which it is refused and the town's button goes after a re-login.
void setSeason(server::Server& s, int status) { server::world::forceStage(s, "championship", status); }

struct ChampionshipJourney : ::testing::Test {
    // A fatal failure in SetUp makes gtest skip the test's body, so each test may take for granted
    // that the player stands in the town.
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "contender")); }

    lineup::ZhengbaManager& championship() { return player.game().get<lineup::ZhengbaManager>(); }
    // The shown text for a key with its arguments filled in, or an empty string when formatting
    // gives nothing. Called with "" for a name, it leaves just the fixed words, which the feed
    // checks use as a prefix or an ending.
    template <class... A>
    static std::string said(std::string_view key, const A&... args) {
        return data::stringUtils::format(data::text(key), args...).value_or("");
    }
    // The account has to exist already, as the result is dereferenced. The same id keys the
    // player's row in the champions table and in the race bets.
    std::int64_t accountId() { return player.account("contender")->id; }
    // Needs the championship screen open with its join button. It waits for the rank as well as
    // the record, so that a caller finds both in place, and gives false when the tap fails or
    // either stays out.
    bool join() {
        if (!player.tap("btn_join")) return false;
        const bool joined = player.waitFor(
            [&] { return championship().isJoinActivity() && championship().ownRank() == 1; }, "the record", kNet);
        player.settle();
        return joined;
    }
    // Starts from the town, since it taps the town's button. The layer can be up before its data,
    // so the rank list is awaited too; reading the manager straight after the layer appears could
    // find nothing there yet.
    bool openChampionship() {
        if (!player.tap("btn_zhengbasai") || !player.waitFor("ZhengbaLayer", kNet)) return false;
        const bool answered =
            player.waitFor([&] { return championship().rankList().has_value(); }, "the rank list", kNet);
        player.settle();
        return answered;
    }

    // The character and season 2 are handed over with the player's construction, which comes
    // before SetUp, so the championship already runs when the town is first entered.
    JourneyPlayer player{{.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) {
                              addAdvancedCharacter(s, "contender");  // strong enough to beat the opponent matched
                              setSeason(s, 2);
                          }}};
};

TEST_F(ChampionshipJourney, APlayerJoinsSwitchesOnHostingAndFindsItAllAgainAfterARelogin) {
    ASSERT_TRUE(player.find("btn_zhengbasai")->isVisible()) << "it runs and the player is past level 35";
    ASSERT_TRUE(openChampionship());
    EXPECT_FALSE(championship().isJoinActivity());
    EXPECT_TRUE(player.find("txt_unjoined")->isVisible());

    // While it does not run the stand-in refuses the entry, and nothing changes.
    setSeason(player.server(), 1);
    // Only the server's season has changed; the screen is still the one opened while it ran, with
    // its join button showing. The tap therefore gets as far as the server, whose error 3931
    // becomes the toast.
    ASSERT_TRUE(player.tap("btn_join"));
    ASSERT_TRUE(player.waitFor([&] { return toastSays(player, data::errorText(3931)); }, "the refusal", kNet));
    player.settle();
    EXPECT_FALSE(championship().isJoinActivity());
    EXPECT_TRUE(player.find("btn_join")->isVisible());
    player.takeFaults();  // the refusal's toast

    setSeason(player.server(), 2);
    ASSERT_TRUE(player.tap("btn_join"));
    ASSERT_TRUE(player.waitFor([&] { return championship().isJoinActivity() && championship().ownRank() == 1; },
                               "the record and the rank", kNet));
    player.settle();
    EXPECT_FALSE(player.find("btn_join")->isVisible());
    // A new entrant starts from 0, the base for the 10 points that the first victory brings in the
    // fight test.
    EXPECT_EQ(shownText(player, "txt_score"), "积分 0");
    EXPECT_EQ(shownText(player, "txt_myrank"), "我的排名：第1名");

    ASSERT_TRUE(player.tap("btn_hosting"));
    // The manager's state is awaited before the label is read, because the label can tell of
    // hosting only once the answer has come.
    ASSERT_TRUE(player.waitFor([&] { return championship().isHosting(); }, "hosting", kNet));
    player.settle();
    EXPECT_EQ(shownText(player, "txt_hosting"), "托管：开启，比武自动进行");

    ASSERT_TRUE(player.tap("btn_rule"));
    ASSERT_TRUE(player.waitFor("ZhenbashaiRuleLayer", kNet));
    player.settle();
    // The rules, the reports, the line-up and the championship all have a button named btn_close.
    // Waiting for the layer beneath after each close makes sure that the next tap meets the layer
    // it is meant for.
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("ZhengbaLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_report"));
    ASSERT_TRUE(player.waitFor("ZhenbashaiBattlefieldLayer", kNet));
    player.settle();
    EXPECT_TRUE(player.find("txt_empty")->isVisible()) << "no fights yet";
    ASSERT_TRUE(player.tap("tab_public"));
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("ZhengbaLayer", kNet));
    player.settle();
    // The defence it fields is the defence line-up's own editor.
    ASSERT_TRUE(player.tap("btn_defence"));
    ASSERT_TRUE(player.waitFor("ZhengbaArmyLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("ZhengbaLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("MenuLayer", kNet));

    // Neither the joining nor the hosting is repeated after this, so both must have outlasted the
    // dropped connection.
    ASSERT_TRUE(player.reLogin());
    player.settle();
    ASSERT_TRUE(openChampionship());
    EXPECT_TRUE(championship().isJoinActivity());
    EXPECT_TRUE(championship().isHosting());
    EXPECT_EQ(shownText(player, "txt_hosting"), "托管：开启，比武自动进行");
}

TEST_F(ChampionshipJourney, TheTownHidesTheButtonOnceTheServerSaysItEnded) {
    // Seen first, so that its absence later is a change made by the season and not a button that
    // never showed.
    ASSERT_TRUE(player.find("btn_zhengbasai")->isVisible());
    setSeason(player.server(), 1);
    // The town learns of the new season by logging in again: the status then reads 1 and the
    // button is hidden.
    ASSERT_TRUE(player.reLogin());
    player.settle();
    EXPECT_EQ(championship().getActivityStatus(), 1);
    EXPECT_FALSE(player.find("btn_zhengbasai")->isVisible());
}

TEST_F(ChampionshipJourney, AMatchedOpponentIsInspiredAgainstOnceAndTheWonFightShowsThePoints) {
    ASSERT_TRUE(openChampionship());
    ASSERT_TRUE(player.tap("btn_join"));
    ASSERT_TRUE(player.waitFor([&] { return championship().isJoinActivity() && championship().ownRank() == 1; },
                               "the record and the rank", kNet));
    player.settle();
    // This text stands for "no match yet". The wait after btn_match looks for the label to differ
    // from it, so it works for whichever opponent is drawn.
    EXPECT_EQ(shownText(player, "txt_opponent"), data::text("zhengba_no_opponent"));
    EXPECT_FALSE(player.find("btn_fight")->isVisible()) << "no challenge before a match";

    ASSERT_TRUE(player.tap("btn_match"));
    ASSERT_TRUE(player.waitFor([&] { return shownText(player, "txt_opponent") != data::text("zhengba_no_opponent"); },
                               "the opponent", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_inspire"));
    ASSERT_TRUE(player.waitFor([&] { return championship().getInspireNum() == 1; }, "the inspiration", kNet));
    EXPECT_TRUE(toastSays(player, data::text("bloodBattleMainLayer_up_success")));
    player.wait(3);
    // Counted after the first inspiration has gone out, so the equality below covers the second
    // tap alone: the client refuses it by itself, without a message to the server.
    const int sent = sentCount(player, "ENCOURAGING");
    ASSERT_TRUE(player.tap("btn_inspire"));
    EXPECT_TRUE(toastSays(player, data::text("ZhengbaManager_insprie_time")));
    EXPECT_EQ(sentCount(player, "ENCOURAGING"), sent) << "once per opponent";

    ASSERT_TRUE(player.tap("btn_fight"));
    ASSERT_TRUE(skipFightToResult(player));
    player.settle();
    // The cast gives null when the label is missing or of another kind, so the pointer is tested
    // before its visibility is asked.
    auto* points = dynamic_cast<QKLabel*>(player.find("rewardPanel.txt_dangqianjifen"));
    ASSERT_TRUE(points && points->isVisible()) << "a victory shows the championship's points";
    // The score was 0 on joining, so one victory is worth 10 points. The record may be
    // dereferenced here because the player has joined.
    EXPECT_EQ(championship().championsRecord()->score, 10);
    // Looks for the number anywhere in the label, so the words around it may change without
    // breaking the test.
    EXPECT_EQ(points->getText().find("10") != std::string::npos, true);
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_TRUE(player.waitFor("ZhengbaLayer", kNet));
    player.settle();
    // The fight used up its match: one is counted and the challenge button is gone again, as it
    // was before the first match.
    EXPECT_EQ(championship().getMatchCount(), 1);
    EXPECT_FALSE(player.find("btn_fight")->isVisible()) << "the next challenge needs a new match";

    // Within 45 s of the challenge a new match toasts the seconds left and asks nothing.
    const int matches = sentCount(player, "MATCH");
    ASSERT_TRUE(player.tap("btn_match"));
    EXPECT_EQ(sentCount(player, "MATCH"), matches);
}

TEST_F(ChampionshipJourney, TheFeedTellsTheOwnFightAndTheCastsChallengeOfTheDefenceAsTheyHappen) {
    ASSERT_TRUE(openChampionship());
    ASSERT_TRUE(join());
    ASSERT_TRUE(player.tap("btn_match"));
    ASSERT_TRUE(player.waitFor([&] { return shownText(player, "txt_opponent") != data::text("zhengba_no_opponent"); },
                               "the opponent", kNet));
    ASSERT_TRUE(player.tap("btn_fight"));
    ASSERT_TRUE(skipFightToResult(player));
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_TRUE(player.waitFor("ZhengbaLayer", kNet));
    player.settle();

    // The won fight is the personal feed's first report: the opponent beaten and the points.
    const auto& own = championship().getReport(1);
    // The feed counts from 1, so its first report is objectAt(1). The length is asserted first
    // because the next line dereferences that entry. The list is held by reference and later seen
    // growing to 2.
    ASSERT_EQ(own.length(), 1);
    const std::string beaten = own.objectAt(1)->message;
    // rfind from position 0 finds the words only at the very start, so this means "begins with".
    // The opponent's name, which depends on the match, is left out of the comparison.
    EXPECT_EQ(beaten.rfind(said("ZhengbaManager_jibai_xxx", ""), 0), 0u) << beaten;
    EXPECT_EQ(own.objectAt(1)->score, said("ZhengbaManager_jifen_add", 10));
    const auto& won = *championship().championsRecord();
    EXPECT_EQ(won.atkWinCount, 1);
    EXPECT_EQ(won.atkWinStreak, 1);
    // The label is rebuilt from the record's own four numbers, so the screen and the record are
    // held to agree, whatever the losses and the longest streak are.
    EXPECT_EQ(shownText(player, "txt_attack"),
              said("zhengba_attack", won.atkWinCount, won.atkLostCount, won.atkWinStreak, won.atkMaxWinStreak));
    ASSERT_TRUE(player.tap("btn_report"));
    ASSERT_TRUE(player.waitFor("ZhenbashaiBattlefieldLayer", kNet));
    player.settle();
    EXPECT_FALSE(player.find("txt_empty")->isVisible());
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("ZhengbaLayer", kNet));
    player.settle();

    // Half an hour on, a cast player of the server challenges the defence: the open screen's defence counts and
    // the feed follow the report, with nothing asked again.
    const std::string before = shownText(player, "txt_defence");
    const int checks = sentCount(player, "CHECK_JOIN");
    player.moveServerClock(1800);
    ASSERT_TRUE(player.waitFor([&] { return own.length() == 2; }, "the defence's report", kNet));
    player.settle();
    const auto& record = *championship().championsRecord();
    // Who wins the challenge is not fixed, so only the sum is: one fight, won or lost. The wording
    // expected of the report is then chosen by which of the two counts went up.
    EXPECT_EQ(record.defWinCount + record.defLostCount, 1);
    EXPECT_NE(shownText(player, "txt_defence"), before);
    EXPECT_EQ(shownText(player, "txt_defence"), said("zhengba_defence", record.defWinCount, record.defLostCount,
                                                     record.defWinStreak, record.defMaxWinSteak));
    const std::string told = own.objectAt(2)->message;
    const auto key = record.defWinCount == 1 ? "ZhengbaManager_xxx_tiaozhan" : "ZhengbaManager_xxx_jibai";
    // Here the other player's name comes first, so the fixed words are the ending. The size check
    // demands something before them: a report without a name would be exactly as long as the fixed
    // words and fail.
    EXPECT_TRUE(told.ends_with(said(key, "")) && told.size() > said(key, "").size()) << told;
    // The same count as before the clock moved: the new numbers came with the server's report, not
    // from the client asking for its record again.
    EXPECT_EQ(sentCount(player, "CHECK_JOIN"), checks);
}

TEST_F(ChampionshipJourney, TheMatchBoxShowsItsConditionThenOpensAndTheBetBoxCountsTheRacesBets) {
    ASSERT_TRUE(openChampionship());
    ASSERT_TRUE(join());

    // Box 2 before any match: its condition and rewards, closed by the backdrop.
    const int opens = sentCount(player, "OPEN_BOX");
    ASSERT_TRUE(player.tap("btn_box2"));
    ASSERT_TRUE(player.waitFor("ZhengbasaiBox", kNet));
    player.settle();
    // The first box of this kind wants 5 matches and none has been fought, so the tap shows the
    // condition instead of opening it.
    EXPECT_EQ(shownText(player, "txt_condition"), said("ZhengbaManager_liansheng_ed", 5));
    EXPECT_EQ(sentCount(player, "OPEN_BOX"), opens) << "an unmet condition asks nothing";
    player.tapAt({20, 20});
    ASSERT_TRUE(player.waitFor("ZhengbaLayer", kNet));
    player.settle();

    // Five matches fought (the stand-in's record, as five fights would leave it), seen on the screen opened again.
    player.server().db().exec("UPDATE champions SET matches = 5 WHERE account = ?", {accountId()});
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("MenuLayer", kNet));
    player.settle();
    ASSERT_TRUE(openChampionship());
    // Asserted, because the next tap does one of two things by this number: below 5 it shows the
    // condition again, at 5 it opens the box.
    ASSERT_EQ(championship().getMatchCount(), 5);
    ASSERT_TRUE(player.tap("btn_box2"));
    ASSERT_TRUE(player.waitFor([&] { return championship().openedBoxes(2) == 1; }, "box 2 opened", kNet));
    ASSERT_TRUE(player.waitFor("RewardListMessage", kNet)) << "the box's rewards";
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("ZhengbaLayer", kNet));
    player.settle();
    // One box of this kind is now open, so the next stands at 10 matches. With 5 fought the same
    // button is back to showing a condition.
    ASSERT_TRUE(player.tap("btn_box2"));
    ASSERT_TRUE(player.waitFor("ZhengbasaiBox", kNet));
    player.settle();
    EXPECT_EQ(shownText(player, "txt_condition"), said("ZhengbaManager_liansheng_ed", 10)) << "the next box wants more";
    player.tapAt({20, 20});
    ASSERT_TRUE(player.waitFor("ZhengbaLayer", kNet));
    player.settle();

    // The bet box: refused with no race bet, opened once one is placed.
    ASSERT_TRUE(player.tap("btn_box3"));
    // Unlike box 2, which shows its unmet condition without asking, this one sends its request,
    // and the refusal comes back as the server's error 3935.
    ASSERT_TRUE(player.waitFor([&] { return toastSays(player, data::errorText(3935)); }, "the refusal", kNet));
    player.settle();
    player.takeFaults();  // the refusal's toast
    EXPECT_EQ(championship().openedBoxes(3), 0);
    server::weekrace::betsPlaced(player.server(), accountId());
    // The week is worked out from the server's clock, so the bet falls in the week the server
    // itself counts as current, even where the device's date differs.
    player.server().db().exec(
        "INSERT INTO weekrace_bets (week, player, round, slot, bet_on, coin) VALUES (?, ?, 1, 1, 7, 1)",
        {server::world::weekOf(player.serverTime()), accountId()});
    // The screen has stayed open since the refusal, and nothing told the client of the bet. That
    // the same tap now succeeds shows that the server decides at the moment of asking.
    ASSERT_TRUE(player.tap("btn_box3"));
    ASSERT_TRUE(player.waitFor([&] { return championship().openedBoxes(3) == 1; }, "box 3 opened", kNet));
}

}  // namespace
}  // namespace nf::test

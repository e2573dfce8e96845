// The server championship as a player meets it: the town's button while it runs, joining (refused while it does not
// run, at no cost), automatic play switched on, the rules, the reports and the defence line-up, and all of it still
// so after a re-login.
#include <gtest/gtest.h>

#include "Server.h"
#include "game/connection/CommonManager.h"
#include "game/data/Texts.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"
#include "world/Timetable.h"

namespace nf::test {
namespace {

constexpr int kNet = 3000;

void setSeason(server::Server& s, int status) { server::world::forceStage(s, "championship", status); }

struct ChampionshipJourney : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "contender")); }

    lineup::ZhengbaManager& championship() { return player.game().get<lineup::ZhengbaManager>(); }
    std::string text(std::string_view path) {
        auto* label = dynamic_cast<QKLabel*>(player.find(path));
        return label ? label->getText() : std::string();
    }
    bool openChampionship() {
        if (!player.tap("btn_zhengbasai") || !player.waitFor("ZhengbaLayer", kNet)) return false;
        const bool answered =
            player.waitFor([&] { return championship().rankList().has_value(); }, "the rank list", kNet);
        player.settle();
        return answered;
    }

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
    EXPECT_EQ(text("txt_score"), "积分 0");
    EXPECT_EQ(text("txt_myrank"), "我的排名：第1名");

    ASSERT_TRUE(player.tap("btn_hosting"));
    ASSERT_TRUE(player.waitFor([&] { return championship().isHosting(); }, "hosting", kNet));
    player.settle();
    EXPECT_EQ(text("txt_hosting"), "托管：开启，比武自动进行");

    ASSERT_TRUE(player.tap("btn_rule"));
    ASSERT_TRUE(player.waitFor("ZhenbashaiRuleLayer", kNet));
    player.settle();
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

    ASSERT_TRUE(player.reLogin());
    player.settle();
    ASSERT_TRUE(openChampionship());
    EXPECT_TRUE(championship().isJoinActivity());
    EXPECT_TRUE(championship().isHosting());
    EXPECT_EQ(text("txt_hosting"), "托管：开启，比武自动进行");
}

TEST_F(ChampionshipJourney, TheTownHidesTheButtonOnceTheServerSaysItEnded) {
    ASSERT_TRUE(player.find("btn_zhengbasai")->isVisible());
    setSeason(player.server(), 1);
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
    EXPECT_EQ(text("txt_opponent"), data::text("zhengba_no_opponent"));
    EXPECT_FALSE(player.find("btn_fight")->isVisible()) << "no challenge before a match";

    ASSERT_TRUE(player.tap("btn_match"));
    ASSERT_TRUE(player.waitFor([&] { return text("txt_opponent") != data::text("zhengba_no_opponent"); },
                               "the opponent", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_inspire"));
    ASSERT_TRUE(player.waitFor([&] { return championship().getInspireNum() == 1; }, "the inspiration", kNet));
    EXPECT_TRUE(toastSays(player, data::text("bloodBattleMainLayer_up_success")));
    player.wait(3);
    const int sent = sentCount(player, "ENCOURAGING");
    ASSERT_TRUE(player.tap("btn_inspire"));
    EXPECT_TRUE(toastSays(player, data::text("ZhengbaManager_insprie_time")));
    EXPECT_EQ(sentCount(player, "ENCOURAGING"), sent) << "once per opponent";

    ASSERT_TRUE(player.tap("btn_fight"));
    ASSERT_TRUE(skipFightToResult(player));
    player.settle();
    auto* points = dynamic_cast<QKLabel*>(player.find("rewardPanel.txt_dangqianjifen"));
    ASSERT_TRUE(points && points->isVisible()) << "a victory shows the championship's points";
    EXPECT_EQ(championship().championsRecord()->score, 10);
    EXPECT_EQ(points->getText().find("10") != std::string::npos, true);
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_TRUE(player.waitFor("ZhengbaLayer", kNet));
    player.settle();
    EXPECT_EQ(championship().getMatchCount(), 1);
    EXPECT_FALSE(player.find("btn_fight")->isVisible()) << "the next challenge needs a new match";

    // Within 45 s of the challenge a new match toasts the seconds left and asks nothing.
    const int matches = sentCount(player, "MATCH");
    ASSERT_TRUE(player.tap("btn_match"));
    EXPECT_EQ(sentCount(player, "MATCH"), matches);
}

}  // namespace
}  // namespace nf::test

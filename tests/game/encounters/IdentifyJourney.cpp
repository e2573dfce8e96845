// The hero certificate against the stand-in: the hub's certificate tab asks, and the card reveals its lines one by
// one (the counts counting up, the ranking stamped) and ends on the rating its power ranking gives; the card can be
// closed mid-reveal with every timer stopped; a refused request toasts and opens nothing. The rating and the record's
// texts follow their own rules.
#include <gtest/gtest.h>

#include "Server.h"
#include "game/data/Texts.h"
#include "game/data/TravelTables.h"
#include "game/features/encounters/IdentifyMainLayer.h"
#include "game/features/encounters/IdentifyMainManager.h"
#include "game/features/encounters/QiyuHomeLayer.h"
#include "game/features/encounters/QiyuManager.h"
#include "game/model/MainPlayer.h"
#include "messages/encounters.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"

namespace nf::test::identify_journey {
namespace {

using encounters::IdentifyMainManager;

// Follows the certificate from its rules to its screen. The first test checks the rating, the
// counting steps and the record's lookups on plain values. The journeys then start a server and a
// client: QiyuManager opens the hub, a request goes through IdentifyMainManager, and its answer
// fills the record that IdentifyMainLayer reveals line by line. The reveal runs on timers, so the
// checks wait for its end or deliberately interrupt it.
constexpr int kLevel = 36;  // above the certificate's opening level
// Both opens the hub at this tab and is compared with the kind the hub reports as selected.
constexpr int kIdentifyKind = 8;
constexpr std::int64_t kMadeAt = 1798848000;  // the journey's start: 2 January 2027, 08:00 in the server's zone

TEST(IdentifyRatingTest, ThePowerRankingGivesTheRatingAndCountsUpHalveTheRest) {
    // The values fit 100 - 0.15 * rank, rounded down and held at 70 or above: rank 7 gives 98.95,
    // so 98, and rank 201 would give 69.85, so 70. Rank 0 means no ranking and gets the floor, not
    // 100.
    for (const auto& [rank, percent] : {std::pair{0, 70},
                                        {1, 99},
                                        {2, 99},
                                        {7, 98},
                                        {50, 92},
                                        {100, 85},
                                        {133, 80},
                                        {199, 70},
                                        {200, 70},
                                        {201, 70},
                                        {250, 70}})
        EXPECT_EQ(IdentifyMainManager::percentOf(rank), percent) << rank;
    // Each step adds half of what is left, rounded up: 99 leaves 99, so 50; 49 left adds 25 for
    // 75; 24 left adds 12 for 87. Rounding up is what lets the last step land on the target. A
    // target of 0 yields the single step 0.
    EXPECT_EQ(encounters::IdentifyMainLayer::countUpSteps(99), (std::vector<int>{0, 50, 75, 87, 93, 96, 98, 99}));
    EXPECT_EQ(encounters::IdentifyMainLayer::countUpSteps(80), (std::vector<int>{0, 40, 60, 70, 75, 78, 79, 80}));
    EXPECT_EQ(encounters::IdentifyMainLayer::countUpSteps(0), (std::vector<int>{0}));
    encounters::IdentifyRecord record;
    record.heroCount = 0;
    EXPECT_TRUE(record.isZero("heroCount"));
    // An unset count still reads "0" as text, so isZero is the way to tell a real zero from a
    // missing value.
    EXPECT_FALSE(record.isZero("fightCount")) << "a field the record lacks is not 0";
    EXPECT_FALSE(record.isZero("createTime"));
    EXPECT_EQ(record.field("fightCount"), "0");
    // A name the record does not know gives no value, which differs from a known field that is
    // unset.
    EXPECT_EQ(record.field("nothing"), std::nullopt);
}

class IdentifyJourney : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "certified")); }
    // Null while another layer is on top, so it is used only once the certificate is known to be
    // open.
    encounters::IdentifyMainLayer* card() { return dynamic_cast<encounters::IdentifyMainLayer*>(player.top()); }
    // Returns void because the ASSERT macros leave a function with a bare return.
    void openTab() {
        player.game().get<encounters::QiyuManager>().OpenHomeLayer(kIdentifyKind);
        ASSERT_TRUE(player.waitFor("QiyuHomeLayer", kNet));
        player.settle();
        auto* hub = dynamic_cast<encounters::QiyuHomeLayer*>(player.top());
        ASSERT_EQ(hub->selectedKind(), kIdentifyKind);
    }
    // A missing label yields "(none)", so a wrong path shows up as a readable mismatch instead of
    // a crash.
    std::string text(std::string_view path) {
        auto* label = dynamic_cast<QKLabel*>(player.find(path));
        return label ? label->getText() : "(none)";
    }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) {
                              addCharacter(s, "certified", kLevel, "林清风");
                              // Runs in the server's preparation, before the player enters, so the
                              // creation date on the card does not depend on the day the test is
                              // run.
                              s.db().exec("UPDATE players SET regist_time = ?", {std::int64_t{kMadeAt}});
                          }}};
};

TEST_F(IdentifyJourney, TheCardRevealsItsLinesAndEndsOnTheRating) {
    openTab();
    auto* hub = dynamic_cast<encounters::QiyuHomeLayer*>(player.top());
    // The button belongs to the tab's inner layer, so it is looked up there and not from the hub.
    ASSERT_TRUE(player.tap(*hub->currQiyuLayer()->find("btn_go")));
    ASSERT_TRUE(player.waitFor("IdentifyMainLayer", kNet));
    // Held by reference: the wait and the text checks below compare the card with the manager's
    // own record.
    const auto& record = player.game().get<IdentifyMainManager>().getRoleDetails();
    const auto& me = player.game().get<model::MainPlayer>();
    EXPECT_EQ(record.playerName, "林清风");
    EXPECT_EQ(record.playerId, "(ID:" + std::to_string(me.getPlayerId()) + ")");
    // kMadeAt is midnight UTC, so a zone west of it would show the first of January.
    EXPECT_EQ(record.createTime, "2027/1/2") << "made on the journey's day, in the server's zone";
    EXPECT_FALSE(record.bestXiaKe.empty()) << "the best hero by its name";
    // Rank 0 would also map to a valid percentage, so the comparison below would say little
    // without this.
    ASSERT_GT(record.powerRank, 0) << "the stand-in ranks the account's power";
    EXPECT_EQ(record.percent, IdentifyMainManager::percentOf(record.powerRank));
    EXPECT_FALSE(player.find("txt_jb")->isVisible()) << "the rating waits for the lines";

    // Visibility alone is not enough: the percentage counts up through values such as 50 and 75,
    // so the wait also needs the reveal and counters to be idle and the final number to be shown.
    ASSERT_TRUE(player.waitFor(
        [&] {
            return player.find("txt_jb")->isVisible() && !card()->revealing() && card()->countingUp() == 0 &&
                   text("txt_jb.txt_bfb") == std::to_string(record.percent);
        },
        "the rating", kNet));
    EXPECT_EQ(text("txt_player"), "林清风");
    EXPECT_EQ(text("txt_player.txt_value"), record.playerId);
    EXPECT_EQ(text("txt_cjsj.txt_value"), "2027/1/2");
    EXPECT_EQ(text("txt_pm.txt_value"), std::to_string(record.powerRank));
    EXPECT_TRUE(player.find("txt_pm")->isVisible());
    // Stacked lines stand a line apart, the left-out ones closing up.
    int stacked = 0;
    float last = 0;
    for (const auto* row : card()->dataList()) {
        // Only rows with resetY 1 take part in the stacking; others would break the even spacing.
        if (row->resetY != 1) continue;
        const float y = player.find(row->parent_name)->getPositionY();
        // The first stacked row has nothing above it to measure from. After that y must fall by 40
        // per row, so a gap kept for a left-out line would show as a larger step.
        if (stacked++ > 0) {
            EXPECT_NEAR(last - y, 40, 0.5) << row->parent_name;
        }
        last = y;
    }
    // Guards against a loop that skipped the rows and so compared nothing.
    EXPECT_GE(stacked, 5);
    ASSERT_TRUE(player.tap("btn_close"));
    player.settle();
    EXPECT_EQ(player.topName(), "QiyuHomeLayer");
}

TEST_F(IdentifyJourney, ClosingMidRevealStopsItsTimersAndARefusalOpensNothing) {
    openTab();
    auto& identify = player.game().get<IdentifyMainManager>();
    // Asks the manager directly, the button's path being covered by the test above.
    identify.requestRoleIdentifyMsg();
    ASSERT_TRUE(player.waitFor("IdentifyMainLayer", kNet));
    // A few frames let the reveal begin but not finish; the assertion on revealing() confirms it.
    player.frames(4);
    // Kept past its closing, to see its timers gone.
    const auto shown = std::static_pointer_cast<encounters::IdentifyMainLayer>(card()->shared());
    ASSERT_TRUE(shown->revealing());
    ASSERT_TRUE(player.tap("btn_close"));
    player.frames(2);
    EXPECT_FALSE(shown->revealing());
    EXPECT_EQ(shown->countingUp(), 0u);
    // Gives a timer that had survived the closing time to fire before the top layer is checked.
    player.wait(2);
    EXPECT_EQ(player.topName(), "QiyuHomeLayer");

    // Must be set before the request, since it applies to the next one of this type; the toast is
    // then expected to carry the text of the same code.
    player.refuseNext<c2s::ROLE_AUTHENTICATE_REQUEST>(13108);
    identify.requestRoleIdentifyMsg();
    EXPECT_TRUE(player.waitFor([&] { return toastSays(player, data::errorText(13108)); }, "the refusal", kNet));
    // Lets a late layer appear, so that the hub still being on top means that nothing opened.
    player.settle();
    EXPECT_EQ(player.topName(), "QiyuHomeLayer");
}

}  // namespace
}  // namespace nf::test::identify_journey

// The guild list as a guildless player meets it from the town: ten guilds and the more-row, more rows on a tap, an
// application and its cancel, a look-up that names nobody, and the one-key application that a cast leader accepts
// in his own time while the list is open: the list closes and the player is in the guild. A full guild's refusal
// changes nothing, and the day's ten applications run out.
#include <gtest/gtest.h>

#include "game/common/AlertManager.h"
#include "game/data/Texts.h"
#include "game/features/guild/ApplyLayer.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/rankings/RankManager.h"
#include "guild/Guilds.h"
#include "messages/guild.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKTextField.h"

namespace nf::test {
namespace {

struct GuildListJourney : ::testing::Test {
    GuildListJourney()
        : player{{.start = JourneyOptions::Start::Game,
                  .prepare = [](server::Server& s) { addCharacter(s, "seeker", 30); }}} {}
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "seeker")); }
    guild::ApplyLayer* list() { return dynamic_cast<guild::ApplyLayer*>(player.top()); }
    const rankings::RankRow& chosen() {
        const auto* board = the<rankings::RankManager>().getDataMapByType(7);
        return board->rankInfo->at(static_cast<std::size_t>(list()->selected()));
    }
    JourneyPlayer player;
};

TEST_F(GuildListJourney, PagesApplicationsAndAnAcceptanceWhileLooking) {
    ASSERT_TRUE(player.tap("btn_change"));  // the bottom bar's second page holds the guild
    player.wait(1);
    ASSERT_TRUE(player.tap("btn_faction"));
    ASSERT_TRUE(player.waitFor("ApplyLayer"));
    ASSERT_TRUE(player.waitFor([&] { return list()->rowCount() > 0; }, "the first page"));
    EXPECT_EQ(list()->rowCount(), 11);
    EXPECT_TRUE(list()->hasMoreRow());
    EXPECT_EQ(list()->selected(), 0);
    // The chosen guild's declaration is what a seeker reads: the cast's guilds have theirs.
    EXPECT_FALSE(chosen().declaration.empty());
    EXPECT_EQ(shownText(player, "txt_xuanyan"), chosen().declaration);
    // The look-up field and its button fill the declaration's column side by side, neither past its edges.
    const auto column = player.top()->find("panel_declaration")->getWorldBoundingBox();
    const auto field = player.top()->find("playernameInput")->getWorldBoundingBox();
    const auto lookUp = player.top()->find("btn_chazhao")->getWorldBoundingBox();
    EXPECT_GE(field.minX(), column.minX());
    EXPECT_LE(field.maxX(), lookUp.minX());
    EXPECT_LE(lookUp.maxX(), column.maxX());

    list()->scrollTo(10);
    player.frames(2);
    ASSERT_TRUE(list()->rowAt(10));
    ASSERT_TRUE(player.tap(*list()->rowAt(10)));
    ASSERT_TRUE(player.waitFor([&] { return list()->rowCount() == 21; }, "the second page"));

    // Apply to the chosen guild, then cancel.
    ASSERT_TRUE(player.tap("btn_sqjr"));
    ASSERT_TRUE(player.waitFor([&] { return chosen().apply; }, "the applied mark"));
    EXPECT_EQ(the<guild::FactionManager>().getRequestOneKeyTimes(), 9);
    ASSERT_TRUE(player.tap("btn_sqjr"));
    ASSERT_TRUE(player.waitFor([&] { return !chosen().apply; }, "the mark gone"));
    EXPECT_EQ(the<guild::FactionManager>().getRequestOneKeyTimes(), 10);

    // A look-up with nothing typed is refused here.
    ASSERT_TRUE(player.tap("btn_chazhao"));
    EXPECT_TRUE(toastSays(player, data::text("applyLayer_text2")));

    // The one-key application reaches the first guilds; the first one's leader answers after his delay.
    ASSERT_TRUE(player.tap("btn_yjsq"));
    ASSERT_TRUE(
        player.waitFor([&] { return the<guild::FactionManager>().getRequestOneKeyTimes() == 0; }, "ten applications"));
    player.moveServerClock(60);
    ASSERT_TRUE(player.waitFor([&] { return the<guild::FactionManager>().isJoinFaction(); }, "accepted"));
    ASSERT_TRUE(player.waitFor([&] { return !list(); }, "the list closed"));
    EXPECT_EQ(the<guild::FactionManager>().getPostInFaction(), guild::FactionManager::Member);
}

TEST_F(GuildListJourney, AFullGuildsRefusalChangesNothingAndTheDaysApplicationsRunOut) {
    the<guild::FactionManager>().openFactionFromHomeIcon();
    ASSERT_TRUE(player.waitFor("ApplyLayer"));
    ASSERT_TRUE(player.waitFor([&] { return list()->rowCount() > 0; }, "the first page"));
    player.settle();

    // The stand-in finds the guild full: its refusal is shown, the guild stays unapplied, the day's count stays.
    player.refuseNext<c2s::APPLY_GUILD>(server::guild::kGuildFull);
    ASSERT_TRUE(player.tap("btn_sqjr"));
    player.wait(1);
    player.settle();
    EXPECT_TRUE(toastSays(player, data::errorText(server::guild::kGuildFull)));
    EXPECT_FALSE(chosen().apply);
    EXPECT_EQ(the<guild::FactionManager>().getRequestOneKeyTimes(), 10);

    // The one-key application spends the day's ten: a further one is refused here.
    ASSERT_TRUE(player.tap("btn_yjsq"));
    ASSERT_TRUE(
        player.waitFor([&] { return the<guild::FactionManager>().getRequestOneKeyTimes() == 0; }, "ten applications"));
    list()->scrollTo(10);
    player.frames(2);
    ASSERT_TRUE(player.tap(*list()->rowAt(10)));  // the more-row
    ASSERT_TRUE(player.waitFor([&] { return list()->rowCount() == 21; }, "the second page"));
    list()->scrollTo(12);
    player.frames(2);
    ASSERT_TRUE(player.tap(*list()->rowAt(12)));
    ASSERT_FALSE(chosen().apply);
    const int sent = sentCount(player, "APPLY_GUILD");
    ASSERT_TRUE(player.tap("btn_sqjr"));
    EXPECT_TRUE(toastSays(player, data::text("applyLayer_text1")));
    EXPECT_EQ(sentCount(player, "APPLY_GUILD"), sent);
}

}  // namespace
}  // namespace nf::test

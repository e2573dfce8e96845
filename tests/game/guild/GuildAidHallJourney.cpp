// The aid hall played against the stand-in, opened by its manager (no tap leads there): a member of a cast guild asks
// for an equipment piece, a cast member gives two, the claim moves them into the bag and sets the progress; the
// player gives to a cast member's request through the confirm (ticked, so the next gift asks nothing); a gift to a
// request filled meanwhile is refused with its text and the veil lifts; the daily reset while the hall is open asks
// for the hall again.
#include <gtest/gtest.h>

#include <algorithm>

#include "Database.h"
#include "Server.h"
#include "game/common/AlertManager.h"
#include "game/common/kit/Part.h"
#include "game/data/Texts.h"
#include "game/features/guild/FactionJiShiTangManager.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild/JiShiTangChooseLayer.h"
#include "game/features/guild/JiShiTangMainLayer.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKCheckBox.h"
#include "widgets/QKLabel.h"
#include "world/Cast.h"
#include "world/CastActs.h"
#include "world/PlayerIds.h"
#include "world/SharedState.h"

namespace nf::test {
namespace {

constexpr int kPiece = 2129;  // a quality-5 piece the player holds
constexpr int kHeld = 10;

std::int64_t castGuildOf(server::Server& s, std::int64_t playerId) {
    for (const auto& g : server::world::cast(s).guilds())
        if (g.server == server::world::serverOf(playerId)) return g.id;
    return 0;
}

struct GuildAidHallJourney : ::testing::Test {
    GuildAidHallJourney()
        : player{{.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) {
                      addCharacter(s, "helper", 30);
                      giveBagItems(s, "helper", {{kPiece, kHeld}});
                      const auto me = s.db().scalar("SELECT id FROM accounts WHERE user_id = 'helper'", {}).value_or(0);
                      auto g = *server::world::guild(s.db(), castGuildOf(s, me));
                      g.level = std::max(g.level, 3);  // the aid hall opens at level 2
                      server::world::saveGuild(s.db(), g);
                      server::world::join(s, g.id, me);
                  }}} {}
    void SetUp() override {
        ASSERT_TRUE(enterTownAs(player, "helper"));
        me = the<model::MainPlayer>().getPlayerId();
        for (const auto& m : server::world::membersOf(player.server().db(), castGuildOf(player.server(), me)))
            if (server::world::isCast(m.playerId)) cast.push_back(m.playerId);
        ASSERT_GE(cast.size(), 2u);
        ASSERT_TRUE(player.waitFor([] { return the<guild::FactionManager>().getFactionInfo().level >= 2; }, "guild"));
        the<guild::FactionJiShiTangManager>().openJiShiTameMainLayer();
        ASSERT_TRUE(player.waitFor("JiShiTangMainLayer"));
        ASSERT_TRUE(player.waitFor([&] { return hall().myInfo().has_value(); }, "the hall's state"));
        player.settle();
    }
    guild::FactionJiShiTangManager& hall() { return the<guild::FactionJiShiTangManager>(); }
    guild::JiShiTangMainLayer* main() {
        return dynamic_cast<guild::JiShiTangMainLayer*>(
            the<AlertManager>().getLayerByName(guild::JiShiTangMainLayer::kPath));
    }
    /// A cast member's request set to the piece the player holds, as the member would have posted it.
    void castAsksForThePiece(std::int64_t member, int limit) {
        player.server().db().exec(
            "UPDATE guild_give_requests SET type = 8, item = ?, limit_num = ?, current_num = 0, receive_num = 0 "
            "WHERE player = ?",
            {std::int64_t{kPiece}, std::int64_t{limit}, member});
        hall().requireJiShiTangInfo();
        player.waitFor([&] { return hall().getMemberInfoByPlayerID(member).templateId == kPiece; }, "the request");
        player.settle();
    }
    /// Taps the give button of a member's card.
    bool tapGive(std::int64_t member) {
        const auto& list = hall().memberInfo();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].playerId != member) continue;
            kit::RowList cards = main()->cards();  // shares the screen's list
            cards.scrollToIndex(int(i));
            player.settle();
            auto* card = cards.itemAt(int(i));
            return card && player.tap(*kit::part(*card, "btn_juanxian"));
        }
        return false;
    }

    JourneyPlayer player;
    std::int64_t me = 0;
    std::vector<std::int64_t> cast;
};

TEST_F(GuildAidHallJourney, ARequestForAPieceTakesACastGiftAndTheClaimSetsTheProgress) {
    EXPECT_TRUE(player.find("btn_jia")->isVisible()) << "no request yet";
    ASSERT_TRUE(player.tap("btn_jia"));
    ASSERT_TRUE(player.waitFor("JiShiTangChooseLayer"));
    ASSERT_TRUE(player.tap("btn_zhuangsui"));
    auto* chooser = dynamic_cast<guild::JiShiTangChooseLayer*>(player.top());
    ASSERT_TRUE(chooser);
    const int asked = chooser->shown().front().itemid;
    player.settle();
    ASSERT_TRUE(player.tap(*chooser->grid().itemAt(0)));
    ASSERT_TRUE(player.waitFor("JiShiTangNumberLayer"));
    EXPECT_EQ(shownText(player, "txt_num"), "1");
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(player.tap("btn_add"));
    EXPECT_EQ(shownText(player, "txt_num"), "5");
    EXPECT_TRUE(player.whyNotTappable(*player.find("btn_add"))) << "five at most";
    ASSERT_TRUE(player.tap("btn_buy"));
    EXPECT_TRUE(toastSays(player, data::text("jishitang_need_reward")));
    ASSERT_TRUE(player.waitFor("JiShiTangMainLayer")) << "both choosers close";
    EXPECT_EQ(hall().myInfo()->templateId, asked);
    EXPECT_EQ(shownText(player, "Panel_zuo.txt_iconsl"), "0/5");
    EXPECT_FALSE(player.find("btn_jia")->isVisible());

    // A cast member gives two; the claim takes them into the bag.
    ASSERT_TRUE(
        server::world::CastActs::run(player.server(), "guild.give", {.cast = cast[0], .target = me, .seed = 2}));
    ASSERT_TRUE(player.waitFor([&] { return hall().getRedPiontStatus(); }, "the gift"));
    player.settle();
    EXPECT_EQ(shownText(player, "Panel_zuo.txt_iconsl"), "2/5");
    ASSERT_TRUE(player.tap("btn_lingqu"));
    ASSERT_TRUE(player.waitFor([&] { return hall().myInfo()->currentNum == 2; }, "the claim"));
    ASSERT_TRUE(player.waitFor([&] { return the<model::BagManager>().getItemNumById(asked) == 2; }, "the bag"));
    EXPECT_FALSE(hall().getRedPiontStatus());

    // The day turns while the hall is open: it asks again.
    const int requests = sentCount(player, "GUILD_GIVE_REQUEST");
    player.moveServerClock(16 * 3600 + 5);  // the journeys start at 08:00 UTC+8
    ASSERT_TRUE(player.waitFor([&] { return sentCount(player, "GUILD_GIVE_REQUEST") > requests; }, "asked again"));
}

TEST_F(GuildAidHallJourney, AGiftGoesThroughTheConfirmOnceAndAFilledRequestRefusesTheNext) {
    castAsksForThePiece(cast[0], 3);
    ASSERT_TRUE(tapGive(cast[0]));
    ASSERT_TRUE(player.waitFor("JiShiTangNumberLayer"));
    ASSERT_TRUE(player.tap("btn_add"));
    ASSERT_TRUE(player.tap("btn_buy"));
    ASSERT_TRUE(player.waitFor("OperateSureTip"));
    ASSERT_TRUE(player.tap("CheckBox_Game_1"));
    ASSERT_TRUE(player.tap("btn_ok"));
    EXPECT_TRUE(toastSays(player, data::text("jishitang_give_reward")));
    ASSERT_TRUE(player.waitFor("JiShiTangMainLayer"));
    EXPECT_EQ(hall().getMemberInfoByPlayerID(cast[0]).receiveNum, 2);
    EXPECT_TRUE(hall().getTipsStatus());
    ASSERT_TRUE(player.waitFor([&] { return the<model::BagManager>().getItemNumById(kPiece) == kHeld - 2; }, "bag"));

    // Another member's request, filled by the cast after the chooser opened: no dialog now, and the refusal says why.
    castAsksForThePiece(cast[1], 2);
    ASSERT_TRUE(tapGive(cast[1]));
    ASSERT_TRUE(player.waitFor("JiShiTangNumberLayer"));
    ASSERT_TRUE(server::world::CastActs::run(player.server(), "guild.give", {.cast = cast[0], .target = cast[1]}));
    ASSERT_TRUE(player.tap("btn_buy"));
    EXPECT_TRUE(toastSays(player, "对方的求助已满"));
    EXPECT_EQ(player.topName(), "JiShiTangNumberLayer") << "a refusal leaves the chooser open";
    EXPECT_EQ(the<model::BagManager>().getItemNumById(kPiece), kHeld - 2);
}

}  // namespace
}  // namespace nf::test

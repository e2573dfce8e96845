// Guild red packets played against the stand-in, in a cast guild with a second real member: a cast member's packet
// shows grab in the guild channel; the grab gives its amount and the cell then offers send-one, which leads to the
// red-packet screen: a kind bought and sent with its blessing and shares reaches the other member, and the score
// rises; the other member's packet is grabbed from the home map's collect button; a refused grab lifts the veil and
// says why; after the packets' lifetime only send-one is offered.
#include <gtest/gtest.h>

#include "Database.h"
#include "Server.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/data/Texts.h"
#include "game/features/chat/ChatManager.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild/RedPacketManager.h"
#include "game/guild/GuildScreensSupport.h"
#include "game/model/MainPlayer.h"
#include "messages/guild.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/OtherPlayer.h"
#include "widgets/QKTextField.h"
#include "world/Cast.h"
#include "world/CastActs.h"
#include "world/PlayerIds.h"
#include "world/SharedState.h"

namespace nf::test::guild_red_packet_journey {
namespace {

/// The first cast guild of the server a player's id is of.
std::int64_t castGuildOf(server::Server& s, std::int64_t playerId) {
    for (const auto& g : server::world::cast(s).guilds())
        if (g.server == server::world::serverOf(playerId)) return g.id;
    return 0;
}

struct GuildRedPacketJourney : ::testing::Test {
    GuildRedPacketJourney()
        : player{{.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) {
                      addCharacter(s, "packer", 30);
                      const auto me = accountOf(s, "packer");
                      s.db().exec("UPDATE resources SET amount = 1000 WHERE account = ? AND kind = 4", {me});
                      server::world::join(s, castGuildOf(s, me), me);
                  }}} {}
    void SetUp() override {
        ASSERT_TRUE(enterTownAs(player, "packer"));
        me = the<model::MainPlayer>().getPlayerId();
        guildId = castGuildOf(player.server(), me);
        for (const auto& m : server::world::membersOf(player.server().db(), guildId))
            if (server::world::isCast(m.playerId)) cast.push_back(m.playerId);
        ASSERT_FALSE(cast.empty());
    }
    auto& packets() { return the<guild::RedPacketManager>(); }
    /// Opens the guild channel and steps until a cell shows the button.
    QKWidget* cellButton(std::string_view name) {
        the<chat::ChatManager>().openMainLayer(2);
        if (!player.waitFor("ChatMainLayer")) return nullptr;
        QKWidget* found = nullptr;
        player.waitFor([&] { return (found = player.top() ? shownWidget(*player.top(), name) : nullptr) != nullptr; },
                       name);
        return found;
    }

    JourneyPlayer player;
    std::int64_t me = 0, guildId = 0;
    std::vector<std::int64_t> cast;
};

TEST_F(GuildRedPacketJourney, ACastPacketIsGrabbedFromChatAndTheOwnPacketReachesTheOtherMember) {
    OtherPlayer other(player.server(), "packmate", [&] { player.frame(); });
    ASSERT_TRUE(other.logIn("柳如烟"));
    ASSERT_TRUE(server::world::join(player.server(), guildId, other.playerId()));

    ASSERT_TRUE(server::world::CastActs::run(player.server(), "guild.redpacket",
                                             {.cast = cast.front(), .target = 4, .text = "开门红", .seed = 2}));
    ASSERT_TRUE(player.waitFor([&] { return packets().checkRedPoint(); }, "the packet in the guild"));
    const std::int64_t castPacket = packets().getRedPacketList().back().id;
    auto* grab = cellButton("btn_lingqu");
    ASSERT_TRUE(grab);
    const auto sycee = the<model::MainPlayer>().getSycee();
    ASSERT_TRUE(player.tap(*grab));
    ASSERT_TRUE(
        player.waitFor([&] { return packets().getRedPacketByGmId(castPacket)->myNum.value_or(0) > 0; }, "the grab"));
    const int amount = *packets().getRedPacketByGmId(castPacket)->myNum;
    ASSERT_TRUE(player.waitFor([&] { return the<model::MainPlayer>().getSycee() == sycee + amount; }, "the sycee"));
    EXPECT_FALSE(packets().checkRedPoint());

    // The cell now offers another packet: the red-packet screen, a kind bought, then sent.
    auto* sendOne = cellButton("btn_wolaiyige");
    ASSERT_TRUE(sendOne);
    ASSERT_TRUE(player.tap(*sendOne));
    ASSERT_TRUE(player.waitFor("RedPacketMainLayer"));
    ASSERT_TRUE(player.tap("panel_kind1.btn_buy"));
    ASSERT_TRUE(player.waitFor([&] { return guild::RedPacketManager::getRedPacketNumByType(1) == 1; }, "bought"));
    ASSERT_TRUE(player.tap("panel_kind1.btn_send"));
    ASSERT_TRUE(player.waitFor("RedPacketSendLayer"));
    ASSERT_TRUE(player.tap("btn_add"));
    ASSERT_TRUE(player.tap("btn_add"));  // three shares
    ASSERT_TRUE(player.tap("txt_blessing"));
    player.type("同门共贺");
    const auto mark = other.mark();
    ASSERT_TRUE(player.tap("btn_send"));
    ASSERT_TRUE(player.waitFor("RedPacketSendSuccessLayer"));
    ASSERT_TRUE(player.waitFor([&] { return packets().getMyIntegral() == 100; }, "the score rises by what was sent"));
    EXPECT_EQ(guild::RedPacketManager::getRedPacketNumByType(1), 0);
    const auto reached = other.waitFor<s2c::SINGLE_RED_PACKET_REPONSE>(
        [&](const auto& m) { return m.info && m.info->sendPlayer && m.info->sendPlayer->playerId == me; }, mark);
    ASSERT_TRUE(reached) << "the packet reaches the other member";
    EXPECT_EQ(reached->info->desc, "同门共贺");
    EXPECT_EQ(reached->info->personNum, 3);
    ASSERT_TRUE(player.waitFor([&] { return packets().IsHaveSendAttri(); }, "the kind's timed bonus"));

    // The other member grabs a share of it.
    other.send(c2s::RECEIVE_RED_PACKET_REQUEST{reached->info->id.value_or(0)});
    ASSERT_TRUE(player.waitFor(
        [&] {
            const auto* own = packets().getRedPacketByGmId(reached->info->id.value_or(0));
            return own && own->receiver && own->receiver->size() == 1;
        },
        "the other's grab"));
}

TEST_F(GuildRedPacketJourney, TheHomeMapCollectsAPacketARefusedGrabSaysWhyAndExpiredPacketsOnlyOfferAnother) {
    ASSERT_TRUE(server::world::CastActs::run(player.server(), "guild.redpacket",
                                             {.cast = cast.front(), .target = 2, .text = "早安"}));
    ASSERT_TRUE(player.waitFor([&] { return packets().checkRedPoint(); }, "the packet"));
    the<guild::FactionManager>().openFactionFromHomeIcon();
    ASSERT_TRUE(player.waitFor("FactionHomeLayer"));
    // The home map asks the guild again, and the practice ground with it: the veil lifts on their answers.
    ASSERT_TRUE(player.waitFor(
        [&] {
            const auto& loading = player.game().get<LoadingService>();
            return loading.loadingCount() == 0 && !loading.loading();
        },
        "the veil down"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_linghongbao")) << "the collect button shows while a packet waits";
    ASSERT_TRUE(player.waitFor("ChatMainLayer"));

    // Taken by others the moment before: the stand-in refuses, the veil lifts and the toast says so.
    auto* grab = cellButton("btn_lingqu");
    ASSERT_TRUE(grab);
    player.refuseNext<c2s::RECEIVE_RED_PACKET_REQUEST>(4418);
    ASSERT_TRUE(player.tap(*grab));
    EXPECT_TRUE(toastSays(player, "红包已被抢完"));
    EXPECT_EQ(packets().getRedPacketList().back().myNum.value_or(0), 0);

    // A day later every packet has expired: the cells only offer another.
    ASSERT_TRUE(server::world::CastActs::run(player.server(), "guild.redpacket",
                                             {.cast = cast.front(), .target = 3, .text = "晚安"}));
    ASSERT_TRUE(player.moveServerClockAndReLogin(86401));
    ASSERT_TRUE(player.waitFor([&] { return !packets().getRedPacketList().empty(); }, "the packets again"));
    EXPECT_FALSE(packets().checkRedPoint());
    the<chat::ChatManager>().openMainLayer(2);
    ASSERT_TRUE(player.waitFor("ChatMainLayer"));
    player.settle();
    EXPECT_FALSE(shownWidget(*player.top(), "btn_lingqu"));
    EXPECT_TRUE(shownWidget(*player.top(), "btn_wolaiyige"));
}

}  // namespace
}  // namespace nf::test::guild_red_packet_journey

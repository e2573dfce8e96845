// The stand-in's guild red packets and aid hall, between a real member and the cast of its guild: a packet bought for
// its price, sent in shares that add up to what it holds, grabbed once each until used up or expired; the activity
// packets the day's worship opens; a help request a day, the cast's gifts toward it, their claim, and the player's
// own gift that earns errantry.
#include <gtest/gtest.h>

#include <numeric>

#include "Server.h"
#include "guild/Guilds.h"
#include "login/Players.h"
#include "messages/guild.h"
#include "messages/login.h"
#include "support/StandInClient.h"
#include "world/Cast.h"
#include "world/CastActs.h"
#include "world/PlayerIds.h"
#include "world/SharedState.h"

namespace nf {
namespace {

namespace guild = server::guild;
namespace world = server::world;

// The item that buying kind 1 puts in the bag and sending kind 1 takes out again.
constexpr int kSmallPacket = 30167;

// The fixture puts the player into a well-filled cast guild, so that others are there to grab,
// give and ask. Handlers keep the latest state of the packet and of the aid hall, which change
// through the player's requests and through cast acts alike. Tests therefore reset a field, or
// wait for a particular value in it, before they trust it.
struct GuildSharingTest : test::StandInClient {
    GuildSharingTest() : StandInClient("sharer", Later) {
        clock = 1798848000;
        protocol.add<s2c::SINGLE_RED_PACKET_REPONSE>(scope, [&](const auto& m) { packet = m.info, ++answers; });
        protocol.add<s2c::MY_RED_PACKET_REPONSE>(scope, [&](const auto& m) { mine = m, ++answers; });
        // Comes beside the answer to a sending and is no answer itself, so it does not raise
        // `answers`.
        protocol.add<s2c::RED_PACKET_ATTRIBUTE_REPONSE>(scope, [&](const auto& m) { bonus = m; });
        protocol.add<s2c::BEFORE_SEND_GUILD_ACTIVE_RED_PACKET>(scope, [&](const auto&) { ++answers; });
        protocol.add<s2c::GUILD_GIVE_RESPONSE>(scope, [&](const auto& m) { hall = m, ++answers; });
        protocol.add<s2c::GUILD_GIVE_RECEIVE_RESPONSE>(scope, [&](const auto& m) { claimed = m, ++answers; });
        protocol.add<s2c::GUILD_GIVE_ACHIEVEMENT_RESPONSE>(scope, [&](const auto& m) { achievement = m.templateId; });
        makeCharacter(30, {{server::players::kSycee, 1000}});
        // The cast guild of the player's server with the most members.
        std::size_t most = 0;
        // Strictly greater, so the first of equally large guilds wins and an empty guild is never
        // taken; `guildId` stays 0 if none fits.
        for (const auto& g : world::cast(server).guilds())
            if (const auto n = world::membersOf(server.db(), g.id).size();
                g.server == world::serverOf(account) && n > most)
                guildId = g.id, most = n;
        logIn();
        // Joins directly in the shared world, without application or acceptance, which are not the
        // matter here.
        world::join(server, guildId, account);
        // Read after the join, so the player is in the list and has to be left out.
        for (const auto& m : world::membersOf(server.db(), guildId))
            if (m.playerId != account) cast.push_back(m.playerId);
    }
    // Reads the stored balance, with a missing row counting as 0.
    std::int64_t sycee() {
        return server.db()
            .scalar("SELECT amount FROM resources WHERE account = ? AND kind = ?",
                    {account, std::int64_t{server::players::kSycee}})
            .value_or(0);
    }
    // Sets the count and does not add to it: what the bag held of the item before is replaced.
    void hold(int item, int count) {
        server.db().exec("INSERT OR REPLACE INTO bag_items VALUES (?, ?, ?)",
                         {account, std::int64_t{item}, std::int64_t{count}});
    }
    // Sums the shares taken so far. A packet must have arrived before the call; one without a list
    // of grabs counts as 0.
    int grabbed() {
        int sum = 0;
        for (const auto& g : packet->receiver.value_or(std::vector<s2c::RedPacketGrab>{})) sum += g.sycee.value_or(0);
        return sum;
    }

    std::int64_t guildId = 0;
    std::vector<std::int64_t> cast;
    std::optional<s2c::RedPacketInfo> packet;
    std::optional<s2c::MY_RED_PACKET_REPONSE> mine;
    std::optional<s2c::RED_PACKET_ATTRIBUTE_REPONSE> bonus;
    std::optional<s2c::GUILD_GIVE_RESPONSE> hall;
    std::optional<s2c::GUILD_GIVE_RECEIVE_RESPONSE> claimed;
    std::optional<int> achievement;
};

TEST_F(GuildSharingTest, APacketBoughtAndSentSplitsWhatItHoldsBetweenTheGrabbersOnceEach) {
    // The player takes one of three shares, so two cast members are needed for the others.
    ASSERT_GE(cast.size(), 2u);
    EXPECT_EQ(answerTo(c2s::SEND_RED_PACKET_REQUEST{1, 3, "新春"}), 4417) << "nothing held yet";
    EXPECT_EQ(answerTo(c2s::BUY_RED_PACKET_REQUEST{1}), 0);
    // The packet's price comes off at the purchase: 1000 - 100 = 900.
    EXPECT_EQ(sycee(), 900);
    EXPECT_EQ(held(kSmallPacket), 1);
    // One packet is held by now, so these refusals concern the number of shares and not an empty
    // bag. The packet must survive them, since the sending below needs it.
    for (int shares : {0, 21})
        EXPECT_EQ(answerTo(c2s::SEND_RED_PACKET_REQUEST{1, shares, "x"}), server::errors::kBadRequest) << shares;

    EXPECT_EQ(answerTo(c2s::SEND_RED_PACKET_REQUEST{1, 3, "新春大吉"}, [&] { return packet.has_value(); }), 0);
    // The sender's own score and the bonus come as messages of their own and may follow the
    // packet.
    ASSERT_TRUE(until([&] { return mine.has_value() && bonus.has_value(); }));
    EXPECT_EQ(held(kSmallPacket), 0);
    EXPECT_EQ(packet->totalSycee, 100);
    EXPECT_EQ(packet->surplusSycee, 100);
    EXPECT_EQ(packet->desc, "新春大吉");
    EXPECT_EQ(packet->sendPlayer->playerId, account);
    EXPECT_EQ(mine->integral, 100) << "the score rises by what was sent";
    EXPECT_EQ(bonus->id, 1) << "the kind's bonus runs for its time";
    const std::int64_t id = packet->id.value_or(0);

    // The cast grabs one share; the player another; the player never twice.
    packet.reset();
    // For this act the target is the packet's id, not a player.
    ASSERT_TRUE(world::CastActs::run(server, "guild.grab", {.cast = cast[0], .target = id}));
    ASSERT_TRUE(until([&] { return packet.has_value(); }));
    EXPECT_EQ(packet->receiver->size(), 1u);
    // `packet` is already filled by the cast's grab, so the wait is for the second entry and not
    // merely for a value.
    EXPECT_EQ(answerTo(c2s::RECEIVE_RED_PACKET_REQUEST{id}, [&] { return packet->receiver->size() == 2; }), 0);
    const int mineGrab = packet->receiver->back().sycee.value_or(0);
    EXPECT_GE(mineGrab, 1);
    // The share is random, so the balance is checked against what the packet says: a grab of 40
    // would make 940.
    ASSERT_TRUE(until([&] { return sycee() == 900 + mineGrab; }));
    // One share is still left, so this refusal is for the second try and not for an empty packet.
    EXPECT_EQ(answerTo(c2s::RECEIVE_RED_PACKET_REQUEST{id}), 4420);

    // The last share takes the rest: the grabs add up to what the packet held.
    ASSERT_TRUE(world::CastActs::run(server, "guild.grab", {.cast = cast[1], .target = id}));
    ASSERT_TRUE(until([&] { return packet->receiver->size() == 3; }));
    // Whatever the first two drew, the last gets the remainder: after 30 and 45 it would be 25.
    EXPECT_EQ(grabbed(), 100);
    EXPECT_EQ(packet->surplusSycee, 0);
    EXPECT_EQ(answerTo(c2s::RECEIVE_RED_PACKET_REQUEST{id}), 4420) << "nobody grabs twice, nor after the last share";
    EXPECT_EQ(answerTo(c2s::RECEIVE_RED_PACKET_REQUEST{987654}), 4418);
}

TEST_F(GuildSharingTest, ACastMembersPacketExpiresAfterItsLifetimeAndActivityPacketsWaitForTheDaysWorship) {
    // Here the target is the number of shares, which comes back as `personNum`.
    ASSERT_TRUE(world::CastActs::run(server, "guild.redpacket", {.cast = cast[0], .target = 4, .text = "<b>嘿</b>"}));
    ASSERT_TRUE(until([&] { return packet.has_value(); }));
    EXPECT_EQ(packet->personNum, 4);
    EXPECT_EQ(packet->sendPlayer->playerId, cast[0]);
    EXPECT_EQ(packet->desc, "<b>嘿</b>") << "kept as typed: the client writes it safe";
    const std::int64_t id = packet->id.value_or(0);
    // One second past the lifetime from the game's constants, so the test follows a change of that
    // value.
    clock = *clock + guild::constant(server, "RedpacketLastTime") + 1;
    EXPECT_EQ(answerTo(c2s::RECEIVE_RED_PACKET_REQUEST{id}), 4419);

    EXPECT_EQ(answerTo(c2s::BEFORE_SEND_GUILD_ACTIVE_RED_PACKET{1}), 4432) << "no worship today";
    // A member's best worship (60) sends the small packet in a guild of any size; the middle one waits for more.
    EXPECT_TRUE(refusalsOf(c2s::WORSHIP{3}).empty());
    // The worship costs 200 of the 1000 sycee; the later check against 800 rests on this.
    EXPECT_EQ(sycee(), 800);
    EXPECT_EQ(answerTo(c2s::BEFORE_SEND_GUILD_ACTIVE_RED_PACKET{1}), 0);
    EXPECT_EQ(answerTo(c2s::BEFORE_SEND_GUILD_ACTIVE_RED_PACKET{2}), 4432);
    // Still holds the cast member's expired packet, which would end the wait below at once.
    packet.reset();
    EXPECT_EQ(answerTo(c2s::SEND_GUILD_ACTIVE_RED_PACKET{1, "同庆", 5}, [&] { return packet.has_value(); }), 0);
    ASSERT_TRUE(until([&] { return packet.has_value(); }));
    EXPECT_EQ(packet->type, 1);
    EXPECT_EQ(sycee(), 800) << "the guild pays";
    EXPECT_EQ(answerTo(c2s::SEND_GUILD_ACTIVE_RED_PACKET{1, "再来", 5}), 4433) << "once a day";
}

TEST_F(GuildSharingTest, AHelpRequestADayTakesTheCastsGiftsAndTheClaimMovesThemIntoTheBag) {
    constexpr int kSoul = 4001;  // a quality-5 soul
    // Type, item and number; a refused request does not use up the day's one, as the accepted one
    // below shows.
    EXPECT_EQ(answerTo(c2s::GUILD_GIVE_CHANGE_REQUEST{7, kSmallPacket, 2}), 4431) << "not a soul or a piece";
    EXPECT_EQ(answerTo(c2s::GUILD_GIVE_CHANGE_REQUEST{7, kSoul, 6}), server::errors::kBadRequest) << "over five";
    EXPECT_EQ(answerTo(c2s::GUILD_GIVE_CHANGE_REQUEST{7, kSoul, 5}), 0);
    ASSERT_TRUE(hall && hall->myInfo);
    EXPECT_EQ(hall->myInfo->templateId, kSoul);
    EXPECT_EQ(hall->myInfo->limitNum, 5);
    EXPECT_EQ(hall->memberInfo->size(), cast.size()) << "every other member, with or without a request";
    EXPECT_EQ(answerTo(c2s::GUILD_GIVE_CHANGE_REQUEST{7, kSoul, 2}), 4428) << "one a day";

    // The player's own request filled this, so it is emptied to make the cast's gift visible.
    hall.reset();
    ASSERT_TRUE(world::CastActs::run(server, "guild.give", {.cast = cast[0], .target = account, .seed = 2}));
    ASSERT_TRUE(until([&] { return hall.has_value(); })) << "the requester online hears of the gift";
    // `receiveNum` counts gifts that wait for the claim, `currentNum` those already claimed.
    EXPECT_EQ(hall->myInfo->receiveNum, 2);
    EXPECT_EQ(answerTo(c2s::GUILD_GIVE_RECEIVE_REQUEST{}), 0);
    EXPECT_EQ(claimed->currentNum, 2);
    EXPECT_EQ(held(kSoul), 2);

    // The next day an open request gives way to a new one once nothing waits to be claimed.
    ASSERT_TRUE(world::CastActs::run(server, "guild.give", {.cast = cast[1], .target = account, .seed = 1}));
    // A day later a new request would be allowed, but the gift of one still waits, so it is
    // refused until the claim.
    clock = *clock + 86400;
    EXPECT_EQ(answerTo(c2s::GUILD_GIVE_CHANGE_REQUEST{7, kSoul, 3}), 4434);
    EXPECT_EQ(answerTo(c2s::GUILD_GIVE_RECEIVE_REQUEST{}), 0);
    EXPECT_EQ(answerTo(c2s::GUILD_GIVE_CHANGE_REQUEST{7, kSoul, 3}), 0);
    // The new request starts from nothing, although three had been claimed on the old one.
    EXPECT_EQ(hall->myInfo->currentNum, 0);
}

TEST_F(GuildSharingTest, AGiftTakesTheGoodsWithinTheNeedAndEarnsErrantry) {
    // A cast member's request of the day that is still open.
    answerTo(c2s::GUILD_GIVE_REQUEST{});
    ASSERT_TRUE(hall);
    std::optional<s2c::GuildGiveInfo> open;
    // Takes the first member whose request is set and not yet filled; claimed and waiting gifts
    // both count toward its limit.
    for (const auto& m : *hall->memberInfo)
        if (!open && m.templateId.value_or(0) > 0 &&
            m.currentNum.value_or(0) + m.receiveNum.value_or(0) < m.limitNum.value_or(0))
            open = m;
    ASSERT_TRUE(open);
    // What may still be given: a limit of 5 with 2 claimed and 1 waiting leaves 2.
    const int need = open->limitNum.value_or(0) - open->currentNum.value_or(0) - open->receiveNum.value_or(0);
    const std::int64_t target = open->playerId.value_or(0);
    EXPECT_EQ(answerTo(c2s::GUILD_GIVE_DONATE_REQUEST{target, 1}), 4430) << "nothing held";
    // Far more than is needed, so that the next refusals come from the request and not from the
    // bag.
    hold(open->templateId.value_or(0), 50);
    EXPECT_EQ(answerTo(c2s::GUILD_GIVE_DONATE_REQUEST{target, need + 1}), 4429) << "beyond the need";
    EXPECT_EQ(answerTo(c2s::GUILD_GIVE_DONATE_REQUEST{account, 1}), guild::kNotMember) << "not to oneself";
    EXPECT_EQ(answerTo(c2s::GUILD_GIVE_DONATE_REQUEST{target, need}), 0);
    // Exactly the accepted gift is gone; the refused ones took nothing.
    EXPECT_EQ(held(open->templateId.value_or(0)), 50 - need);
    EXPECT_EQ(answerTo(c2s::GUILD_GIVE_DONATE_REQUEST{target, 1}), 4429) << "full now";
    // No row counts as 0, so this also fails if the gift was never scored.
    EXPECT_GT(server.db().scalar("SELECT errantry FROM guild_give_scores WHERE player = ?", {account}).value_or(0), 0);
}

}  // namespace
}  // namespace nf

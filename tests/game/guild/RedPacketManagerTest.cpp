// The guild's red packets: the grab rule and its red point, a member's blessing cleaned before the guild channel
// shows it, the activity packets sent today, the timed bonus that ends with one request, and the achievements marked
// new only after the first score.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/data/BonusTables.h"
#include "game/features/chat/ChatManager.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild/GuildShared.h"
#include "game/features/guild/RedPacketManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/guild.h"

namespace nf::test {
namespace {

using guild::RedPacketManager;

// Sets up a player in guild 7 on the fixture's game and drives the red packet manager with
// delivered server messages, while a send hook logs the code of each request that goes out. The
// tests then read the outcome from the manager, from the guild chat's lines or from that log. The
// guild info comes last, once the managers and the hook are in place.
struct RedPacketManagerTest : PlayerFixture {
    RedPacketManagerTest() {
        makePlayer();
        guild = &game.emplace<guild::FactionManager>();
        chat = &game.emplace<chat::ChatManager>();
        model = &game.emplace<RedPacketManager>();
        game.get<net::NetClient>().setSendHeadHook([this](std::uint16_t code) { sent.push_back(code); });
        s2c::GuildInfo info;
        info.guildId = 7;
        deliver(s2c::GUILD_INFO{info});
    }
    // Makes a packet of kind 1 that is ageSeconds old by the fixture's clock. Grabs, shares and
    // left are set independently, so each way of closing a packet can be tested alone: five grabs
    // of five shares with 10 left is used up though not emptied. The default type 0 stands for a
    // member's packet, as opposed to an activity packet or one with the server's own text.
    s2c::RedPacketInfo packet(std::int64_t id, int grabs, int shares, int left, double ageSeconds, int type = 0) {
        s2c::RedPacketInfo p;
        p.id = id, p.redPacketId = 1, p.type = type, p.personNum = shares, p.surplusSycee = left;
        // The fraction of a second is dropped before the change to milliseconds, so the start
        // always falls on a whole second.
        p.startTime = static_cast<std::int64_t>(device - ageSeconds) * 1000;
        p.desc = "<b>恭喜</b>\xEE\x80\x80";
        p.sendPlayer = s2c::RedPacketSender{9, "甲", 1, 30, 0, 3, std::nullopt};
        p.receiver.emplace();
        for (int i = 0; i < grabs; ++i) p.receiver->push_back({100 + i, "乙", 5, 0, 0});
        return p;
    }
    int sentOf(std::uint16_t code) const { return static_cast<int>(std::count(sent.begin(), sent.end(), code)); }

    guild::FactionManager* guild = nullptr;
    chat::ChatManager* chat = nullptr;
    RedPacketManager* model = nullptr;
    std::vector<std::uint16_t> sent;
};

TEST_F(RedPacketManagerTest, OnlyAnOpenUnexpiredPacketIsGrabbableAndItsBlessingIsCleaned) {
    const double life = RedPacketManager::lifetimeOf({});
    // The ages below are built on this lifetime; at zero or less they would no longer tell a live
    // packet from an expired one.
    ASSERT_GT(life, 0);
    deliver(s2c::RED_PACKET_REPONSE{
        std::vector{packet(1, 5, 5, 10, 0), packet(2, 1, 5, 0, 0), packet(3, 1, 5, 10, life + 1)}});
    EXPECT_FALSE(model->checkRedPoint()) << "used up, emptied and expired";
    // The answer has three states: true, false for a known packet that is closed, and nullopt for
    // an unknown id. Comparing with false matters, because an optional holding false still
    // converts to true.
    EXPECT_EQ(model->isRedPacketCanReceive(1), false);
    EXPECT_EQ(model->isRedPacketCanReceive(99), std::nullopt);
    deliver(s2c::SINGLE_RED_PACKET_REPONSE{packet(4, 1, 5, 10, life)});
    EXPECT_EQ(model->isRedPacketCanReceive(4), true) << "the last second still grabs";
    EXPECT_FALSE(model->checkRedPoint()) << "but lights nothing";
    deliver(s2c::SINGLE_RED_PACKET_REPONSE{packet(5, 1, 5, 10, 10)});
    EXPECT_TRUE(model->checkRedPoint());

    const auto& lines = chat->getGangList();
    ASSERT_FALSE(lines.empty());
    // Both tags are escaped and the three bytes after the closing tag are gone, so cleaning drops
    // characters as well as escaping them.
    EXPECT_EQ(lines.back().content, "&lt;b&gt;恭喜&lt;/b&gt;") << "typed text never becomes markup";
    deliver(s2c::SINGLE_RED_PACKET_REPONSE{packet(6, 0, 5, 10, 0, 1)});
    EXPECT_EQ(chat->getGangList().back().content, "<b>恭喜</b>\xEE\x80\x80") << "the server's own texts stay";
}

TEST_F(RedPacketManagerTest, AnActivityPacketKindCountsAsSentOnlyForTheServerDayItWentOutOn) {
    // At 08:00 UTC+8: the small activity packet went out an hour ago, the middle one yesterday at 20:00, and the
    // large one today as a member's packet, which is not an activity packet.
    auto small = packet(1, 0, 5, 10, 3600, guild::kActivityType);
    auto middle = packet(2, 0, 5, 10, 12 * 3600, guild::kActivityType);
    middle.redPacketId = 2;
    auto large = packet(3, 0, 5, 10, 60);
    large.redPacketId = 3;
    deliver(s2c::RED_PACKET_REPONSE{std::vector{small, middle, large}});
    // An hour ago is 07:00 in UTC+8 but still the day before in UTC, so this holds only if days
    // are counted in the server's zone.
    EXPECT_TRUE(model->activitySentToday(1));
    EXPECT_FALSE(model->activitySentToday(2));
    EXPECT_FALSE(model->activitySentToday(3));
    // Sent now, it counts at once; the next day none does.
    auto sent = packet(4, 0, 5, 10, 0, guild::kActivityType);
    sent.redPacketId = 2;
    deliver(s2c::SINGLE_RED_PACKET_REPONSE{sent});
    EXPECT_TRUE(model->activitySentToday(2));
    // 08:00 plus 16 hours is exactly midnight in UTC+8: the first second of the new day already
    // clears both kinds.
    step(16 * 3600);
    EXPECT_FALSE(model->activitySentToday(1));
    EXPECT_FALSE(model->activitySentToday(2));
}

TEST_F(RedPacketManagerTest, ATimedBonusEndsOnceWithOneRequest) {
    const auto* row = data::RedPacketData().objectByID(1);
    ASSERT_TRUE(row && row->time > 0);
    deliver(s2c::RED_PACKET_ATTRIBUTE_REPONSE{1, static_cast<std::int64_t>(device) * 1000});
    EXPECT_TRUE(model->IsHaveSendAttri());
    EXPECT_FALSE(model->getSendAttri().empty());
    step(row->time);
    EXPECT_TRUE(model->IsHaveSendAttri()) << "in force through its last second";
    step(1);
    EXPECT_FALSE(model->IsHaveSendAttri());
    // Asking again after the end must neither revive the bonus nor send a second request; the
    // three further seconds check the same for the passing of time.
    EXPECT_FALSE(model->IsHaveSendAttri());
    step(3);
    EXPECT_EQ(sentOf(c2s::BUY_RED_PACKET_REQUEST::code), 1);
    EXPECT_FALSE(model->curSendData);
}

TEST_F(RedPacketManagerTest, AchievementsReachedBeforeTheFirstScoreAreNotNew) {
    const auto& first = *data::RedPacketAchievementData().objectAt(1);
    deliver(s2c::MY_RED_PACKET_REPONSE{first.integral, 0});
    // The lookup by at() also proves that the achievement was reached, since a missing id would
    // throw; the value says whether it is new.
    EXPECT_EQ(model->getAchievementList().at(first.id), false);
    EXPECT_EQ(model->getAcheivAttri().power.at(first.id), first.power);
    const auto& second = *data::RedPacketAchievementData().objectAt(2);
    deliver(s2c::MY_RED_PACKET_REPONSE{second.integral, 0});
    model->getAcheivAttri();
    EXPECT_EQ(model->getAchievementList().at(second.id), true);
    // Clearing takes away only the new mark: the entry itself stays in the list.
    model->clearRed();
    EXPECT_EQ(model->getAchievementList().at(second.id), false);
}

}  // namespace
}  // namespace nf::test

// The chat relay and the mail on the stand-in with one client: the batch after login, a public line back to its
// sender with the free uses counted, a private line refused to anyone who is not a friend (the client's check is not
// the only one), a line to a friend answered for the sender only and a cast friend's answer in his own time, and mail
// deleted only once twelve hours passed.
#include <gtest/gtest.h>

#include "Server.h"
#include "messages/chat.h"
#include "messages/login.h"
#include "support/StandInClient.h"
#include "world/Cast.h"
#include "world/CastActs.h"
#include "world/PlayerIds.h"
#include "world/SharedState.h"

namespace nf::test {
namespace {

constexpr int kNotFriend = 7103, kLevelLow = 7101, kTooRecent = 7112;
/// The first of the cast's friends (row 1 of CastPlayerData, on server 1001), and an id nobody has.
constexpr std::int64_t kCastFriend = server::world::playerIdOf(1001, server::world::kCastBase + 1), kStranger = 123456;

struct ChatHandlersTest : StandInClient {
    ChatHandlersTest() : StandInClient("talker", Later) {
        protocol.add<s2c::CHAT_RECEIVE>(scope, [&](const auto& m) {
            ++batches;
            for (const auto& line : m.chat.value_or(std::vector<s2c::ChatMessage>{})) lines.push_back(line);
        });
        protocol.add<s2c::CHAT_MSG_RESULT>(scope, [&](const auto& m) { confirmed.push_back(m.playerId.value_or(0)); });
        protocol.add<s2c::NEW_PRIVATE_CHAT_MESSAGE>(scope,
                                                    [&](const auto& m) { newFrom.push_back(m.playerId.value_or(0)); });
        protocol.add<s2c::PERDAY_RESET_PROPERTIES>(scope, [&](const auto& m) { used = m.chatFree.value_or(0); });
        protocol.add<s2c::RETURN_NOTIFY_NUM>(scope, [&](const auto& m) { unreadMail = m.systemNotifyNum.value_or(0); });
        protocol.add<s2c::RETURN_SYSTEM_NOTIFY>(
            scope, [&](const auto& m) { mails = m.notifyList.value_or(std::vector<s2c::SystemNotify>{}); });
    }
    int batches = 0, used = -1, unreadMail = -1;
    std::vector<s2c::ChatMessage> lines;
    std::vector<std::int64_t> confirmed, newFrom;
    std::vector<s2c::SystemNotify> mails;
};

TEST_F(ChatHandlersTest, APublicLineComesBackAndPrivateLinesGoOnlyToFriends) {
    makeCharacter(20, {});
    logIn();
    EXPECT_TRUE(until([&] { return batches == 1; })) << "the login's batch, even when empty";

    EXPECT_TRUE(refusalsOf(c2s::CHAT{1, "大家好", std::nullopt, 0}).empty());
    ASSERT_TRUE(until([&] { return !lines.empty(); }));
    EXPECT_EQ(lines.back().content, "大家好");
    EXPECT_EQ(lines.back().name, "林");
    EXPECT_EQ(lines.back().icon, 77);
    EXPECT_EQ(used, 1) << "one free use of the day gone";

    EXPECT_EQ(refusalsOf(c2s::CHAT{4, "在吗", "路人", kStranger}), std::vector<int>{kNotFriend});
    EXPECT_TRUE(refusalsOf(c2s::CHAT{4, "在吗", "燕无归", kCastFriend}).empty());
    EXPECT_EQ(confirmed, std::vector<std::int64_t>{kCastFriend});
    // Friendship is what the world's table says now, not who the cast's lenders are.
    server::world::unfriend(server.db(), account, kCastFriend);
    EXPECT_EQ(refusalsOf(c2s::CHAT{4, "还在吗", "燕无归", kCastFriend}), std::vector<int>{kNotFriend});
}

// A guild line needs a guild, and reaches its online members with the guild's name and the sender's post.
TEST_F(ChatHandlersTest, AGuildLineNeedsAGuildAndCarriesItsNameAndThePost) {
    constexpr int kNoGuild = 7105;
    makeCharacter(20, {});
    logIn();
    ASSERT_TRUE(until([&] { return batches == 1; }));
    EXPECT_EQ(refusalsOf(c2s::CHAT{2, "有人吗", std::nullopt, 0}), std::vector<int>{kNoGuild});
    EXPECT_TRUE(lines.empty());
    ASSERT_TRUE(server::world::join(server, 1, account));  // the cast's first guild, 听雪楼, on this server
    EXPECT_TRUE(refusalsOf(c2s::CHAT{2, "有人吗", std::nullopt, 0}).empty());
    ASSERT_TRUE(until([&] { return !lines.empty(); }));
    EXPECT_EQ(lines.back().chatType, 2);
    EXPECT_EQ(lines.back().guildId, 1);
    EXPECT_EQ(lines.back().guildName, "听雪楼");
    EXPECT_EQ(lines.back().competence, 3);
}

// A cast friend answers a private line after his own delay, with one of the cast's answers, kept unread until the
// player opens the conversation; a real friend's sessions would get the same.
TEST_F(ChatHandlersTest, ACastFriendAnswersAPrivateLineInHisOwnTime) {
    clock = 1798848000;
    makeCharacter(20, {});
    logIn();
    ASSERT_TRUE(until([&] { return batches == 1; }));
    EXPECT_TRUE(refusalsOf(c2s::CHAT{4, "在吗", "燕无归", kCastFriend}).empty());
    const auto* cast = server::world::cast(server).player(kCastFriend);
    ASSERT_TRUE(cast);
    *clock += cast->replyDelay - 1;
    server::world::CastActs::runDue(server);
    refusalsOf(c2s::NET_ECHO{"sync", 0, {}});
    EXPECT_TRUE(newFrom.empty()) << "not before his delay";
    *clock += 2;
    server::world::CastActs::runDue(server);
    ASSERT_TRUE(until([&] { return !newFrom.empty(); }));
    EXPECT_EQ(newFrom, std::vector<std::int64_t>{kCastFriend});
    const auto answer = server.db().query(
        "SELECT text FROM chat_lines WHERE channel = 4 AND sender = ? AND receiver = ? AND unread = 1",
        {kCastFriend, account});
    ASSERT_EQ(answer.size(), 1u);
    bool known = false;
    for (const auto* line : server::world::cast(server).linesOf(server::world::LineKind::Answer))
        known = known || line->text == server::asText(answer[0][0]);
    EXPECT_TRUE(known) << "one of the cast's answers";
}

TEST_F(ChatHandlersTest, BelowBothGatesNoPublicLineGoesOut) {
    makeCharacter(10, {});
    logIn();
    EXPECT_EQ(refusalsOf(c2s::CHAT{1, "大家好", std::nullopt, 0}), std::vector<int>{kLevelLow});
    EXPECT_TRUE(lines.empty());
}

TEST_F(ChatHandlersTest, ReadMailIsDeletedOnlyOnceTwelveHoursPassed) {
    makeCharacter(20, {});
    logIn();
    EXPECT_TRUE(until([&] { return unreadMail == 1; })) << "the welcome mail";
    EXPECT_TRUE(refusalsOf(c2s::QUERY_SYSTEM_NOTIFY{false}).empty());
    ASSERT_EQ(mails.size(), 1u);
    const auto id = *mails[0].id;
    server.db().exec("UPDATE mails SET status = 1 WHERE id = ?", {id});
    EXPECT_EQ(refusalsOf(c2s::REQUEST_DEL_EMAIL{0}), std::vector<int>{kTooRecent});
    server.db().exec("UPDATE mails SET sent_ms = sent_ms - 43201000 WHERE id = ?", {id});
    EXPECT_TRUE(refusalsOf(c2s::REQUEST_DEL_EMAIL{0}).empty());
    EXPECT_EQ(*server.db().scalar("SELECT status FROM mails WHERE id = ?", {id}), 2);
}

}  // namespace
}  // namespace nf::test

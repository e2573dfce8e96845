// The guild model: the personal record's guild load, the day-long operations and their cancels, the member order,
// the records of what happens (two days, a notice with commas, a hand-over completed live), the back mountain's
// progress, the shared text helpers and banner paths, and what a logout clears.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/features/chat/ChatManager.h"
#include "game/features/guild/FactionManager.h"
#include "game/model/PlayerFixture.h"
#include "messages/guild.h"
#include "messages/login.h"

namespace nf::test::faction_manager_test {
namespace {

using guild::FactionManager;
using guild::OperateType;

constexpr double kDay = 86400;

// Drives the guild model with server messages and watches what it sends back. The send hook notes
// the code of each message that goes out, so a test can count requests without a server. The
// counts add up over a whole test unless it clears sent.
struct FactionManagerTest : PlayerFixture {
    FactionManagerTest() {
        makePlayer();
        model = &game.emplace<FactionManager>();
        game.get<net::NetClient>().setSendHeadHook([this](std::uint16_t code) { sent.push_back(code); });
    }
    int sentOf(std::uint16_t code) const { return static_cast<int>(std::count(sent.begin(), sent.end(), code)); }
    // An empty guildId stands for a record that lacks the field, which is a different case from 0,
    // the value for no guild. Posts are 1 for the leader, 2 for a deputy and 3 for a member.
    void personal(std::optional<std::int64_t> guildId, int post) {
        s2c::MY_GUILD_MEMBER_INFO m;
        m.guildId = guildId;
        m.competence = post;
        deliver(m);
    }
    // Uses guild id 7, the same one the tests pass to personal, so the loaded guild is the
    // player's own.
    void guildIs(int level, int exp) {
        s2c::GuildInfo info;
        info.guildId = 7, info.level = level, info.exp = exp, info.name = "听雪楼";
        deliver(s2c::GUILD_INFO{info});
    }
    // The last login is in milliseconds, while now() counts seconds; callers multiply by 1000.
    static s2c::GuildMemberInfo member(std::int64_t id, int post, std::int64_t power, std::int64_t lastLogin) {
        s2c::GuildMemberInfo m;
        m.playerId = id, m.competence = post, m.power = power, m.lastLoginTime = lastLogin;
        return m;
    }
    double now() const { return device; }
    // Writes a record's text as name, time in milliseconds and the rest, parted by commas. The
    // rest may hold commas of its own, as a notice does, or a name and a player id.
    static std::string mess(std::int64_t ms, const std::string& tail) {
        return "甲," + std::to_string(ms) + "," + tail;
    }

    FactionManager* model = nullptr;
    std::vector<std::uint16_t> sent;
};

TEST_F(FactionManagerTest, ThePersonalRecordLoadsTheGuildByPost) {
    personal(0, 3);
    EXPECT_FALSE(model->isJoinFaction());
    EXPECT_TRUE(sent.empty()) << "no guild, no load";

    personal(7, 3);
    EXPECT_TRUE(model->isJoinFaction());
    EXPECT_EQ(sentOf(c2s::GAIN_GUILD_INFO::code), 1);
    EXPECT_EQ(sentOf(c2s::GAIN_GUILD_MEMBER::code), 1);
    EXPECT_EQ(sentOf(c2s::GUILD_STAT_INFO::code), 1);
    EXPECT_EQ(sentOf(c2s::GAIN_GUILD_APPLY::code), 0) << "a member does not see applications";

    // The earlier sends are still in the list, so the count of 1 for applications comes from this
    // second record alone, with the post now a deputy's.
    personal(7, 2);
    EXPECT_EQ(sentOf(c2s::GAIN_GUILD_APPLY::code), 1);
    EXPECT_EQ(model->getPostInFaction(), 2);

    // A record without any guild field sends nothing on a guild request.
    sent.clear();
    // The earlier guild id 7 must not linger: after a record without the field even an explicit
    // request stays silent.
    personal(std::nullopt, 3);
    model->requestFactionInfo();
    EXPECT_EQ(sentOf(c2s::GAIN_GUILD_INFO::code), 0);
}

TEST_F(FactionManagerTest, DayLongOperationsPendForAWholeDayAndCancelsClearThem) {
    personal(7, 1);
    guildIs(2, 1500);
    // The server's reply carries only the operation's number, so the model has to remember the
    // target, here 42, from the request. Without the request first, the reply would have no one to
    // apply to.
    model->requestAppoint(OperateType::Demise, 42);
    deliver(s2c::OPERATE_GUILD_SUCESS{1});
    // This is a reference into the model, so the checks after the cancel read the changed state
    // and not an old copy.
    const auto& g = model->getFactionInfo();
    EXPECT_EQ(g.state, 1);
    EXPECT_EQ(g.operateId, 42);
    // operateTime is in milliseconds and marks the end of the wait, 86399 seconds from now, one
    // second short of 24 hours.
    EXPECT_EQ(g.operateTime / 1000, static_cast<std::int64_t>(now()) + 86399);
    model->requestAppoint(OperateType::cancelDemise, 0);
    deliver(s2c::OPERATE_GUILD_SUCESS{9});
    EXPECT_EQ(g.state, 0);
    EXPECT_EQ(g.operateId, 0);
    EXPECT_EQ(g.operateTime, 0);

    // A level-up takes the next level's experience (level 3 needs 6000 in the shipped table).
    guildIs(2, 7000);
    // The reply brings no new figures; the model works them out itself. From 7000 experience the
    // 6000 for level 3 is taken, and 1000 is left.
    model->requestAppoint(OperateType::levelup, 0);
    deliver(s2c::OPERATE_GUILD_SUCESS{8});
    EXPECT_EQ(model->getFactionInfo().level, 3);
    EXPECT_EQ(model->getFactionInfo().exp, 1000);

    // A reply acts on the latest request of its kind.
    deliver(s2c::GUILD_MEMBER_INFO_LIST{std::vector{member(5, 3, 10, 0), member(6, 3, 10, 0)}});
    model->requestAppoint(OperateType::DeputyLeader, 5);
    model->requestAppoint(OperateType::DeputyLeader, 6);
    deliver(s2c::OPERATE_GUILD_SUCESS{2});
    EXPECT_EQ(model->getMemberPost(5), 3);
    EXPECT_EQ(model->getMemberPost(6), 2);
}

TEST_F(FactionManagerTest, MembersSortByPostPowerAndEarlierLoginAndTheImpeachmentWaitsSevenDays) {
    personal(7, 3);
    // Seven days are 604800 seconds, turned into milliseconds to match the login times.
    const std::int64_t weekAgo = (static_cast<std::int64_t>(now()) - 604800) * 1000;
    // The order is by post, leader first, then by higher power, then by earlier login. Member 4
    // leads with a power of only 10, deputy 3 follows, 5 is ahead with 300, and 2 beats 1 at equal
    // power because 1000 is earlier than 2000.
    deliver(
        s2c::GUILD_MEMBER_INFO_LIST{std::vector{member(1, 3, 100, 2000), member(2, 3, 100, 1000), member(3, 2, 50, 0),
                                                member(4, 1, 10, weekAgo), member(5, 3, 300, 0)}});
    std::vector<std::int64_t> order;
    for (const auto& m : model->getMemberInfo()) order.push_back(m.playerId);
    EXPECT_EQ(order, (std::vector<std::int64_t>{4, 3, 5, 2, 1}));
    EXPECT_TRUE(model->isCanImpeach()) << "exactly seven days";
    // The new list replaces the old one, and the leader's login is now one second short of seven
    // days. The limit itself is included, and anything below it is not.
    deliver(s2c::GUILD_MEMBER_INFO_LIST{std::vector{member(4, 1, 10, weekAgo + 1000)}});
    EXPECT_FALSE(model->isCanImpeach());
}

TEST_F(FactionManagerTest, ApplicationsCountTowardTheDayAndTheRejoinWaitIsMoreThanADay) {
    personal(0, 3);
    EXPECT_EQ(model->getRequestOneKeyTimes(), 10);
    // Two applications bring the day's 10 down to 8, and the cancel confirmed below returns one,
    // which gives 9. The daily reset restores all 10 although the application to guild 1 was never
    // cancelled.
    deliver(s2c::APPLY_GUILD_SUCESS{std::vector<std::int64_t>{1, 2}});
    model->requestCancelJoinFaction(2);
    deliver(s2c::CANCEL_APPLY_SUCESS{2});
    EXPECT_EQ(model->getRequestOneKeyTimes(), 9);
    model->resetDataInfo_24();
    EXPECT_EQ(model->getRequestOneKeyTimes(), 10);

    // Here the limit itself is excluded: exactly 86400 seconds since leaving is refused, and one
    // second more is accepted. The impeachment's seven days work the other way round.
    model->getPersonalInfo().lastOutTime = static_cast<std::int64_t>(now() - kDay) * 1000;
    EXPECT_FALSE(model->checkCanJoinFaction()) << "exactly a day";
    model->getPersonalInfo().lastOutTime -= 1000;
    EXPECT_TRUE(model->checkCanJoinFaction());
}

TEST_F(FactionManagerTest, RecordsOfTwoDaysReadNewestFirstUnderTheirDays) {
    personal(7, 3);
    guildIs(3, 0);
    const std::int64_t today = static_cast<std::int64_t>(now()) * 1000;  // 08:00 UTC+8
    const std::int64_t yesterday = today - 86400 * 1000;
    model->requestRecordTable();
    EXPECT_EQ(sentOf(c2s::GAIN_GUILD_DYNAMIC::code), 1);
    // The records come oldest first and are shown newest first. Of the three only kinds 1 and 8
    // make lines; with a heading for each of the two days that gives the four rows checked below.
    deliver(s2c::GUILD_DYNAMIC_INFO{std::vector<s2c::GuildDynamicRecord>{
        {1, mess(yesterday, "乙")}, {16, mess(yesterday + 1000, "公告,带,逗号")}, {8, mess(today, "丙")}}});
    auto lines = model->getFactionRecordTable();
    // The day headings are put in by this call, which works in place on the test's own copy of the
    // lines and leaves the model's table without them.
    model->resetLatestSpilt(lines);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[0].spilt);
    EXPECT_EQ(lines[0].str, "2027-1-2");
    // The time stamp with its brackets and the space after it is 14 characters long, and its hour
    // is in UTC+8.
    EXPECT_EQ(lines[1].str.substr(0, 14), "[01-02 08:00] ");
    EXPECT_TRUE(lines[2].spilt);
    EXPECT_EQ(lines[2].str, "2027-1-1");
    EXPECT_FALSE(lines[3].spilt);
    EXPECT_EQ(model->getNoticeContent(), "公告,带,逗号") << "a notice keeps its commas and adds no line";
    model->requestRecordTable();
    EXPECT_EQ(sentOf(c2s::GAIN_GUILD_DYNAMIC::code), 1) << "asked once";
    // Leaving and joining another guild in the same login asks that guild's records.
    model->exitAndClearData(false);
    model->requestRecordTable();
    EXPECT_EQ(sentOf(c2s::GAIN_GUILD_DYNAMIC::code), 2);
}

TEST_F(FactionManagerTest, ALiveHandOverMakesTheNamedMemberLeader) {
    const std::int64_t me = player->getPlayerId();
    personal(7, 1);
    deliver(s2c::GUILD_MEMBER_INFO_LIST{std::vector{member(me, 1, 10, 0), member(9, 3, 10, 0)}});
    model->getPersonalInfo().competence = 1;
    // The member is found by the id 9 at the end of the text, not by the name before it; the
    // members in this list have no names. The hand-over changes three places together: the new
    // leader's post, the old leader's post in the list and the player's own post.
    deliver(s2c::GUILD_DYNAMIC{10, mess(static_cast<std::int64_t>(now()) * 1000, "乙,9")});
    EXPECT_EQ(model->getMemberPost(9), 1);
    EXPECT_EQ(model->getMemberPost(me), 3);
    EXPECT_EQ(model->getPostInFaction(), 3);
    // A listed record of an appointment changes no post.
    deliver(s2c::GUILD_DYNAMIC_INFO{std::vector<s2c::GuildDynamicRecord>{{6, mess(0, "乙,9")}}});
    EXPECT_EQ(model->getMemberPost(9), 1);
}

TEST_F(FactionManagerTest, ALogoutClearsTheLastAccountsGuildAndAReloginKeepsIt) {
    personal(7, 1);
    guildIs(3, 10);
    model->setFactionMailTips(std::string("题"));
    // Asks once before the logout, so that the request counted at the end shows that restart also
    // forgets that the invitations were asked.
    model->gainGuildInvitation();
    // A re-login of the same account goes through reload, which keeps the guild and drops only
    // passing things such as the mail draft. A logout goes through restart, which clears the
    // guild, its members and the membership.
    model->reload();
    EXPECT_TRUE(model->isJoinFaction());
    EXPECT_FALSE(model->getFactionMailInfo().tips) << "the draft goes at a re-login";
    model->restart();
    EXPECT_FALSE(model->isJoinFaction());
    EXPECT_FALSE(model->factionInfo);
    EXPECT_TRUE(model->getMemberInfo().empty());
    sent.clear();
    model->gainGuildInvitation();
    EXPECT_EQ(sentOf(c2s::GAIN_GUILD_INVITATION::code), 1) << "the next account is asked its invitations";
}

TEST_F(FactionManagerTest, TheBackMountainsProgressReadsCheckpointsInOrder) {
    using Zones = std::vector<s2c::GuildZoneRecord>;
    // With no zone records at all the model still lists every zone. The checks index by zone
    // number: state 2 is a zone that is open but not begun, and 4 one that is still closed.
    deliver(s2c::GUILD_ZONE_INFO{Zones{}, std::nullopt});
    auto list = model->getZonePercentList();
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ(list[1].state, 2) << "zone 1 opens first";
    EXPECT_EQ(list[2].state, 4);

    s2c::GuildZoneRecord one;
    one.zoneId = 1, one.pass = true, one.bastPassTime = 5;
    s2c::GuildZoneRecord two;
    two.zoneId = 2;
    // Makes a checkpoint with a single enemy, number 1, so the checkpoint's share of hit points is
    // that enemy's own.
    const auto cp = [](int id, bool pass, std::int64_t hp, std::int64_t maxHp) {
        return s2c::GuildCheckpointRecord{id, pass, std::vector<s2c::GuildEnemyState>{{1, hp, maxHp}}};
    };
    // The checkpoints are sent as 3, 1, 2 to show that the answer does not hang on their order.
    // Two are passed and the third has 40 of 100 left, so it is 60 done; the 65 expected equals
    // (100 + 100 + 60 + 0) / 4.
    two.checkpoints = std::vector{cp(3, false, 40, 100), cp(1, true, 0, 100), cp(2, true, 0, 100)};
    deliver(s2c::GUILD_ZONE_INFO{Zones{one, two}, std::nullopt});
    list = model->getZonePercentList();
    EXPECT_EQ(list[1].state, 3);
    EXPECT_EQ(list[2].state, 1);
    EXPECT_EQ(list[2].percent, 65);
    // Passing zone 1 gave it state 3 and let zone 2 run as state 1. Zone 3 stays closed because
    // zone 2 is not passed yet.
    EXPECT_EQ(list[3].state, 4);
    EXPECT_EQ(model->getCheckPointPercentHp(2, 3), 40);
    EXPECT_EQ(model->getZoneCheckPointState(2, 1), 1) << "every enemy dead";
    // Where no record exists the answers are those of an untouched place: state 0 for a checkpoint
    // and full hit points for an enemy.
    EXPECT_EQ(model->getZoneCheckPointState(4, 1), 0);
    EXPECT_EQ(model->getNpcPercentHp(2, 9, 1), 100);
    // A maximum of 0 cannot be divided by, so the share falls back to 100 and the checkpoint reads
    // as untouched.
    two.checkpoints = std::vector{cp(1, false, 0, 0)};
    deliver(s2c::GUILD_ZONE_INFO{Zones{one, two}, std::nullopt});
    EXPECT_EQ(model->getCheckPointPercentHp(2, 1), 100) << "no hit points known";
}

TEST_F(FactionManagerTest, TheWorshipPointCountsTheBoxesOfTheHallsOwnLevel) {
    personal(7, 3);
    guildIs(5, 0);  // a worship hall of level 3: four boxes, the fourth at 300
    ASSERT_EQ(model->getZhongyiLevel(), 3);
    // The player has already worshipped, which leaves the treasure boxes as the thing the red
    // point depends on.
    model->getPersonalInfo().worship = 1;
    model->getPersonalInfo().drawTreasureChests = {50, 100, 200};
    // Progress 300 just reaches the fourth box. The boxes at 50, 100 and 200 are drawn, so only
    // that one can raise the point, and it would be missed if the boxes of a lower hall level were
    // counted.
    deliver(s2c::GUILD_STAT_INFO_REULT{1, 300, ""});
    EXPECT_TRUE(model->canRedPointWorShip()) << "the fourth box waits";
    model->getPersonalInfo().drawTreasureChests.push_back(300);
    EXPECT_FALSE(model->canRedPointWorShip());
}

TEST(FactionTexts, CountdownsCleanerAndBannerPaths) {
    struct Case {
        double seconds;
        int mode;
        const char* text;
    };
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. Mode 1 pads each part to two digits; mode
    // 2 gives hours and minutes without padding and drops the seconds. Negative time reads as
    // zero, and hours run past 24, so 360000 seconds show as 100.
    for (const auto& c : {Case{3725, 1, "01:02:05"}, Case{3725, 2, "1:2"}, Case{-5, 1, "00:00:00"}, Case{0, 2, "0:0"},
                          Case{360000, 1, "100:00:00"}})
        EXPECT_EQ(FactionManager::getTimeString(c.seconds, c.mode), c.text) << c.seconds;

    const std::string kept = "ab\xC3\xA9\xE4\xB8\xAD\x80";  // letters, 2 and 3 bytes, a stray byte
    // The four-byte character and the three-byte sequence starting with ED are removed, while the
    // stray byte inside kept passes through unchanged. The cleaner therefore filters by byte
    // pattern and does not promise valid UTF-8.
    EXPECT_EQ(FactionManager::printByte(kept + "\xF0\x9F\x98\x80" + "\xED\x9F\xBF"), kept);

    EXPECT_EQ(FactionManager::getGuildBannerBgPath(std::nullopt), "ui_new/faction/qizhi/bg_qizhi1_1.png");
    // The banner text has four numbers: the first two name the background and the last two the
    // icon on it. bannerOf reads the same text, and its id() gives it back unchanged.
    EXPECT_EQ(FactionManager::getGuildBannerBgPath("3_2_17_5"), "ui_new/faction/qizhi/bg_qizhi3_2.png");
    EXPECT_EQ(FactionManager::getGuildBannerIconPath("3_2_17_5"), "ui_new/faction/qizhi/qb17_5.png");
    EXPECT_EQ(FactionManager::bannerOf("3_2_17_5").id(), "3_2_17_5");
    // Another server's text never reaches a path: a piece that is not a bare number counts as missing, and a
    // picture with a piece missing is the first banner.
    EXPECT_EQ(FactionManager::getGuildBannerBgPath("../../x_2_17_5"), "ui_new/faction/qizhi/bg_qizhi1_1.png");
    // The last two pieces are not bare numbers, one for its minus sign and one for the text after
    // the 5. The icon becomes 1_1 as a whole, and no part of the given text is kept.
    EXPECT_EQ(FactionManager::getGuildBannerIconPath("3_2_-4_5.png/../9"), "ui_new/faction/qizhi/qb1_1.png");
    EXPECT_EQ(FactionManager::getGuildBannerIconPath("3_2"), "ui_new/faction/qizhi/qb1_1.png");
}

}  // namespace
}  // namespace nf::test::faction_manager_test

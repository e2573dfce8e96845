// The practice model: a house's record (the target held to the guild's research, the time left never below 0, a
// house whose hero is gone counting as empty), the red point only once the guild's levels arrived, each reply
// applying the request it answers, and the entry asking nothing below the practice ground's guild level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/features/guild/FactionManager.h"
#include "game/features/guild_practice/FactionPracticeManager.h"
#include "game/heroes/HeroFixture.h"
#include "messages/guild.h"
#include "messages/guild_practice.h"

namespace nf::test {
namespace {

using guild_practice::FactionPracticeManager;

// Runs the practice manager against two heroes, a giver and a receiver, in a guild of level 4.
// Pushes of houses and of guild levels set the state up, and the cases read it back as house
// records, the card list and the red point. The success replies carry no data, so the manager has
// to take house, hero and type from the request before them; a test therefore sends the request
// first and then delivers its reply. House times are in milliseconds and durations in seconds,
// both measured against the fixture's clock.
struct FactionPracticeManagerTest : HeroFixture {
    FactionPracticeManagerTest() {
        makePlayer().setLevel(30, 0);
        faction = &game.emplace<guild::FactionManager>();
        practice = &game.emplace<FactionPracticeManager>();
        game.get<net::NetClient>().setSendHeadHook([this](std::uint16_t code) { sent.push_back(code); });
        guild::GuildInfo info;
        // Level 4 is enough for the practice entry; the last test lowers it to 3 to fall below the
        // limit.
        info.guildId = 7, info.level = 4;
        faction->factionInfo = info;
        giver = add(1, 7001);
        receiver = add(33, 7002);
    }
    // Pushes only the houses given. The manager keeps those a push does not name, so earlier
    // houses in a test stay occupied.
    void houses(std::vector<s2c::PracticeHouseRecord> list) {
        s2c::PLAYER_PRACTICE_INFOS info;
        info.playerPracticeInfos = std::move(list);
        deliver(info);
    }
    void researched(std::vector<s2c::GuildPracticeLevel> levels) {
        s2c::GUILD_PRACTICE_INFOS info;
        info.infos = std::move(levels);
        deliver(info);
    }
    // The fixture's clock counts seconds and the house records milliseconds.
    std::int64_t nowMs() const { return std::int64_t(device) * 1000; }

    guild::FactionManager* faction = nullptr;
    FactionPracticeManager* practice = nullptr;
    model::HeroPtr giver, receiver;
    std::vector<std::uint16_t> sent;
};

TEST_F(FactionPracticeManagerTest, AHouseRecordHoldsItsTargetToTheResearchAndItsTimeAtZero) {
    // Type 1, level 3 takes 1800 s; level 4 takes 2400 s.
    giver->setFactionPractice({{1, 3}});
    struct Case {
        int researched;
        std::int64_t startedAgoMs;
        double completeTotal, complete;
    };
    // The giver has level 3 and aims at 4, which takes 2400 s. Research of 3 holds the target to
    // 3, so the total is 1800 s, and 600 s after the start 1200 are left. Research of 0 does not
    // hold it, and 9000 s of practice stop at 0 instead of going negative.
    for (const Case& c : {Case{3, 600000, 1800, 1200}, Case{0, 600000, 2400, 1800}, Case{5, 600000, 2400, 1800},
                          Case{5, 9000000, 2400, 0}}) {
        researched({{1, c.researched}});
        houses({{1, 7001, 1, nowMs() - c.startedAgoMs}});
        const auto house = practice->getHouseInfoById(1);
        EXPECT_EQ(house.gmId, 7001);
        EXPECT_EQ(house.completeTotal, c.completeTotal) << "researched " << c.researched;
        EXPECT_EQ(house.complete, c.complete) << "researched " << c.researched;
        EXPECT_EQ(house.skillName, "刚猛诀");
    }
    houses({{1, 7001, 1, 0}});
    EXPECT_EQ(practice->getHouseInfoById(1).complete, 0) << "no start time: over at once";

    // A house whose hero the player lacks is empty; a locked house names its condition.
    houses({{2, 424242, 1, nowMs()}});
    const auto empty = practice->getHouseInfoById(2);
    EXPECT_EQ(empty.gmId, 0);
    EXPECT_TRUE(empty.state);
    // The push for house 2 left house 1 with the giver, so the list still has an entry; an index
    // above 0 means it was found.
    EXPECT_TRUE(practice->getHouseCardList().indexOf(1) > 0);
    EXPECT_EQ(practice->getHouseCardList().length(), 1) << "the missing hero adds no id";
    // The player is level 30, below the 40 that house 5 asks for.
    const auto locked = practice->getHouseInfoById(5);
    EXPECT_FALSE(locked.state);
    EXPECT_EQ(locked.openLimit, "队伍等级40开启");
}

TEST_F(FactionPracticeManagerTest, TheRedPointWaitsForTheGuildsLevelsThenLightsAFreeOrFinishedHouse) {
    // Houses 1 and 2 have just begun and house 3 names a hero the player lacks, so house 3 alone
    // can light the point.
    houses({{1, 7001, 1, nowMs()}, {2, 7002, 1, nowMs()}, {3, 424242, 1, nowMs()}});
    EXPECT_FALSE(practice->canRedPointPractice()) << "an empty open house before the first levels";
    // Even an empty list counts as the levels having arrived; what matters is that the reply came.
    researched({});
    EXPECT_TRUE(practice->canRedPointPractice()) << "house 3's hero is gone: it counts as free";
    // House 3 gets a hero the player owns and starts now, which leaves no open house free.
    houses({{3, 7001, 2, nowMs()}});
    EXPECT_FALSE(practice->canRedPointPractice()) << "houses 4 and 5 are locked, the others counting down";
    // No message is sent here: the point lights because the clock moved, so it has to be worked
    // out from the time at each call.
    step(700);
    EXPECT_TRUE(practice->canRedPointPractice()) << "a finished practice";
    // The finished practice would still light the point, so darkness after the restart shows that
    // the state was dropped.
    practice->restart();
    EXPECT_FALSE(practice->canRedPointPractice());
    EXPECT_FALSE(practice->firstTime().has_value());
}

TEST_F(FactionPracticeManagerTest, EachReplyAppliesTheRequestItAnswers) {
    std::vector<int> started;
    std::vector<guild_practice::PracticeEnded> ended;
    std::vector<guild_practice::PracticeInherited> inherited;
    int studies = 0;
    director->listen(scope, FactionPracticeManager::startPracticeSucess, [&](int pos) { started.push_back(pos); });
    director->listen(scope, FactionPracticeManager::endPracticeSucess,
                     [&](const guild_practice::PracticeEnded& e) { ended.push_back(e); });
    director->listen(scope, FactionPracticeManager::inheritanceSucess,
                     [&](const guild_practice::PracticeInherited& e) { inherited.push_back(e); });
    director->listen(scope, FactionPracticeManager::studySucess, [&] { ++studies; });

    // The reply has no fields, so type 6 can only come from this request.
    practice->requestStudy(6);
    deliver(s2c::STUDY_SUCESS{});
    EXPECT_EQ(practice->researchedLevel(6), 1) << "a type the guild lacked opens at 1";
    EXPECT_EQ(studies, 1);

    // Research of 3 leaves the giver, at level 2, one level to gain.
    researched({{1, 3}});
    giver->setFactionPractice({{1, 2}});
    practice->requestStartPractice(2, 7001, 1);
    deliver(s2c::START_PRACTICE_SUCESS{});
    EXPECT_EQ(started, std::vector<int>{2});
    EXPECT_TRUE(practice->checkRoleInHouseByGmId(7001));
    // The reply brings no start time, so the house is stamped with the client's own clock.
    EXPECT_EQ(practice->houses().at(2).practiceTime, nowMs());

    // Arguments are the house and a flag, which comes back as the state of the event; the hero is
    // looked up from the house before it is emptied.
    practice->requestEndPractice(2, false);
    deliver(s2c::END_PRACTICE_SUCESS{});
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_FALSE(ended[0].state);
    EXPECT_EQ(ended[0].instanceId, 7001);
    // Ending raises the practised type by one, from 2 to 3, which the research of 3 allows.
    EXPECT_EQ(giver->getFactionPracticeLevelByType(1), 3);
    EXPECT_FALSE(practice->checkRoleInHouseByGmId(7001)) << "the house is emptied";

    // A guild that researched less holds the receiver to it; the giver falls to 0 either way.
    giver->setFactionPractice({{1, 3}, {5, 5}});
    receiver->setFactionPractice({{5, 2}});
    practice->requestInheritance(7001, 5, 7002);
    deliver(s2c::INHERITANCE_SUCESS{});
    ASSERT_EQ(inherited.size(), 1u);
    // Both levels in the event are those from before the transfer, 5 and 2, so a listener can show
    // the change although the heroes have already been updated.
    EXPECT_EQ(inherited[0].levelA, 5);
    EXPECT_EQ(inherited[0].levelB, 2);
    // No research of type 5 was ever told in this test, and the receiver takes the giver's full 5.
    EXPECT_EQ(receiver->getFactionPracticeLevelByType(5), 5);
    EXPECT_EQ(giver->getFactionPracticeLevelByType(5), 0);
    EXPECT_EQ(giver->getFactionPracticeLevelByType(1), 3) << "the other types stay";

    // The event is still sent when the receiver is missing, so a listener must check the optional
    // levels before using them.
    practice->requestInheritance(7001, 1, 424242);
    deliver(s2c::INHERITANCE_SUCESS{});
    ASSERT_EQ(inherited.size(), 2u);
    EXPECT_FALSE(inherited[1].levelA.has_value()) << "a hero the player lacks: no levels, nothing moved";
    EXPECT_EQ(giver->getFactionPracticeLevelByType(1), 3);

    // A push naming house 2 leaves the others as they were.
    houses({{1, 7002, 5, nowMs()}});
    // Sent as a separate push, so house 1 must survive a list that does not name it.
    houses({{2, 7001, 1, nowMs()}});
    EXPECT_TRUE(practice->checkRoleInHouseByGmId(7002));
    EXPECT_TRUE(practice->checkRoleInHouseByGmId(7001));
}

TEST_F(FactionPracticeManagerTest, TheEntryAsksOnlyFromThePracticeGroundsGuildLevel) {
    practice->enterXiulianCLayer();
    EXPECT_EQ(sent, std::vector<std::uint16_t>{c2s::GUILD_PRACTICE_INFO::code});
    // Cleared so that the final check sees the second entry alone.
    sent.clear();
    faction->factionInfo->level = 3;
    practice->enterXiulianCLayer();
    EXPECT_TRUE(sent.empty()) << "below the opening level the entry toasts and asks nothing";
}

}  // namespace
}  // namespace nf::test

// The assist model: the full info and its slot mask, edits that wait for their confirmation (and the two
// client-only types that do not), the tacit bonus and achievements, the power that assists and a borrowed friend's
// hero add through bonds, and the friends' lists with their caps, borrowing and what a logout clears.
#include <gtest/gtest.h>

#include "game/data/RoleTable.h"
#include "game/features/assist/AssistFightLayer.h"
#include "game/features/assist/AssistRules.h"
#include "game/features/friends/FriendManager.h"
#include "game/lineup/LineupFixture.h"
#include "messages/assist.h"
#include "messages/friends.h"
#include "support/CountingVeil.h"

namespace nf::test {
namespace {

using assist::AssistFightManager;
using Ids = std::vector<std::int64_t>;

// Runs the manager without a server: requests are made on it directly, and each reply is handed in
// with deliver, so a test can look at the state between the two. The replies that confirm an edit
// or a borrow carry no data, so the manager must apply what it remembered from its own request.
struct AssistFightManagerTest : LineupFixture {
    AssistFightManagerTest() {
        friends = &game.emplace<friends::FriendManager>();
        director->listen(scope, AssistFightManager::refreshWindow, [this] { ++refreshed; });
        director->listen(scope, AssistFightManager::GETASSISTROLESUCCESS,
                         [this](const assist::BorrowResult& r) { borrowed.push_back(r); });
    }
    // openPos is a bit mask with the lowest bit for slot 1, and levels run from slot 1 on. Roles
    // give the instance ids by type, while friendRole is a hero id.
    void info(int openPos, std::vector<int> levels, std::vector<s2c::AssistantRoles> roles = {}, int friendRole = 0) {
        deliver(s2c::ASSISTANT_INFO{openPos, std::move(levels), std::move(roles), friendRole, 0});
    }
    // Only the friends' entries and the ids already borrowed from vary. The rest is fixed, and the
    // later checks on the player's own lent hero (11, used twice) and on getRoleInfoByType read
    // it.
    void friendList(std::vector<s2c::FriendAssistantInfo> infos, std::string used = "") {
        deliver(s2c::FRIEND_ASSISTANT_INFO_LIST{std::move(infos), used, "", "11_2_程孤_雁", "0,12", 7});
    }
    friends::FriendManager* friends = nullptr;
    int refreshed = 0;
    std::vector<assist::BorrowResult> borrowed;
};

TEST_F(AssistFightManagerTest, TheFullInfoOpensSlotsByTheirBitsAndGivesEveryTypeSixSlots) {
    // 45 is 32 + 8 + 4 + 1, which opens slots 1, 3, 4 and 6. The bits 64 and 128 lie beyond the
    // sixth slot and must change nothing.
    info(45 | 64 | 128, {3, 0, 12}, {{1, Ids{101}}, {99, Ids{102}}});
    const auto& open = assists->getGridList();
    EXPECT_EQ((std::vector<bool>(open.begin(), open.end())), (std::vector<bool>{true, false, true, true, false, true}));
    // Three levels were sent; the slots the message leaves out stand at level 0.
    EXPECT_EQ(assists->getQiheLevelInfo(), (assist::TacitLevels{3, 0, 12, 0, 0, 0}));
    EXPECT_EQ(*assists->getAssistRoleList(1), (Ids{101, 0, 0, 0, 0, 0}));
    for (int type = 2; type <= 14; ++type) EXPECT_EQ(*assists->getAssistRoleList(type), Ids(6, 0)) << type;
    EXPECT_EQ(assists->getAssistRoleList(99), nullptr);  // a type outside 1-14 is dropped
    // One message redraws the window once, however many types it fills.
    EXPECT_EQ(refreshed, 1);
}

TEST_F(AssistFightManagerTest, EditsWaitForTheServerSaveTheMercenaryTypesWhichChangeAtOnce) {
    add(1, 101);
    info(1, {});
    // The arguments are type, slot and instance id. Slots count from 1 here, while the returned
    // list is indexed from 0.
    assists->requestUpdateRole(1, 1, 101);
    EXPECT_EQ(*assists->getAssistRoleList(1), Ids(6, 0));
    deliver(s2c::UPDATE_ASSISTANT_ROLE_SUCESS{});
    EXPECT_EQ((*assists->getAssistRoleList(1))[0], 101);
    EXPECT_TRUE(assists->isInAssist(1, 101));
    // A confirmation with nothing pending only hides the veil.
    deliver(s2c::UPDATE_ASSISTANT_ROLE_SUCESS{});
    // One refresh came from the full info and one from the first confirmation; the empty
    // confirmation added none.
    EXPECT_EQ(refreshed, 2);

    // No confirmation is delivered after these two, so the checks below pass only if the edits
    // were applied on the spot.
    assists->requestUpdateRole(8, 2, 101);
    assists->requestUpdateRole(9, 3, 101);
    EXPECT_EQ((*assists->getAssistRoleList(8))[1], 101);
    EXPECT_EQ((*assists->getAssistRoleList(9))[2], 101);

    // Taking a hero off waits for its confirmation as well, and touches the named type alone: 101
    // still stands in types 8 and 9.
    assists->updateRoleOff(1, 101);
    deliver(s2c::UPDATE_ASSISTANT_ROLE_SUCESS{});
    EXPECT_FALSE(assists->isInAssist(1, 101));
    EXPECT_TRUE(assists->isInAssistAll(101));
    // Deleting the hero by his instance id empties his slots in the remaining types at once, with
    // no reply to wait for.
    assists->deleteRoleByGmId(101);
    EXPECT_FALSE(assists->isInAssistAll(101));
}

TEST_F(AssistFightManagerTest, ATacitLevelLendsEachAssistHisFlooredShareAndLevelZeroNothing) {
    const auto fighter = add(5, 101, 10);
    const auto first = add(1, 102, 10);
    const auto second = add(2, 103, 10);
    conf(5, {101});
    // Slot 1 lends attributes 2 and 3; at level 3 it lends 15% of them, at level 0 nothing.
    info(7, {3, 0}, {{1, Ids{102, 103}}});
    const auto preview = assists->getQihePreviewInfo(1);
    // The shares are taken from attributes without the tacit bonus, so a bonus never feeds on
    // itself. At 15%, a force of 333 would give 49.95 and lend 49.
    const double force = first->getTotalAttributeWithOutQihe(2), defence = first->getTotalAttributeWithOutQihe(3);
    ASSERT_GT(force, 0);
    EXPECT_EQ(preview.attributes.at(2), std::floor(1500.0 / 10000 * force));
    EXPECT_EQ(preview.attributes.at(3), std::floor(1500.0 / 10000 * defence));
    EXPECT_EQ(preview.attributes.at(1), 200);      // the first achievement: one slot at level 1
    EXPECT_FALSE(preview.attributes.contains(4));  // slot 2, at level 0, lends nothing

    // Two assists at levels 3 and 2 add their shares separately.
    info(7, {3, 2}, {{1, Ids{102, 103}}});
    const auto two = assists->getQihePreviewInfo(1);
    const double secondMagic = second->getTotalAttributeWithOutQihe(4);
    // Level 2 lends 10%, and slot 2 lends attribute 4. Each assist's share is floored by itself,
    // before the achievement's flat amount is added.
    EXPECT_EQ(two.attributes.at(4), std::floor(1000.0 / 10000 * secondMagic));
    EXPECT_EQ(two.attributes.at(2), std::floor(1500.0 / 10000 * force) + 60);  // and the second achievement

    // The line-up's heroes take the bonus into their power.
    info(7, {0, 0}, {{1, Ids{102, 103}}});
    // The baseline keeps the same two assists at level 0, so whatever they give through bonds is
    // on both sides and only the tacit levels can raise the power.
    const long long before = main->getPower();
    info(7, {6, 6}, {{1, Ids{102, 103}}});
    EXPECT_GT(main->getPower(), before);
    (void)fighter;
}

TEST_F(AssistFightManagerTest, AchievementsCountFromTheFirstAndStopAtTheFirstUnmet) {
    using assist::achieveLevel;
    // Each condition is a number of slots and the level they must reach: two slots at 12, three at
    // 3, one at 1.
    EXPECT_EQ(achieveLevel({12, 12, 3, 0, 0, 0}, {{2, 12}, {3, 3}, {1, 1}}), 3);
    // Only two slots reach level 5, so counting ends after the first condition, although the third
    // would be met.
    EXPECT_EQ(achieveLevel({12, 12, 3, 0, 0, 0}, {{2, 12}, {3, 5}, {1, 1}}), 1);
    EXPECT_EQ(achieveLevel({0, 0, 0, 0, 0, 0}, {{1, 1}}), 0);
    info(63, {12, 12, 3});
    EXPECT_EQ(assists->getAchieveLevel(), 3);  // the shipped conditions: one at 1, two at 1, three at 2
    EXPECT_EQ(assists->getAchieveState(4), (std::pair(3, 4)));  // three slots at 3 or more, of four
    // An unknown achievement reads as 0 of 1, so it is never shown as met.
    EXPECT_EQ(assists->getAchieveState(99), (std::pair(0, 1)));
    EXPECT_EQ(assists->getAchieveTemplete(5).first, "全体上阵侠客伤害提升5%");
    EXPECT_EQ(assists->getAchieveTemplete(99), (std::pair(std::string(), std::string())));
}

TEST_F(AssistFightManagerTest, AssistsAndABorrowedHeroCompleteBondsAndTheLineUpGrowsStronger) {
    add(1, 101, 11, 1);
    add(2, 102);
    add(3, 103);
    conf(5, {101});
    // With no tacit levels sent, the assists lend no attributes, and the growth checked below has
    // to come from their bonds.
    info(3, {}, {{1, Ids{0}}});
    const long long alone = main->getPower();
    assists->requestUpdateRole(1, 1, 102);
    deliver(s2c::UPDATE_ASSISTANT_ROLE_SUCESS{});
    assists->requestUpdateRole(1, 2, 103);
    deliver(s2c::UPDATE_ASSISTANT_ROLE_SUCESS{});
    EXPECT_GT(main->getPower(), alone);
    // The slots hold instance ids (102, 103), but the combined list holds hero ids (2, 3), which
    // is what bonds are matched on. Indices 10 and 11 are places 11 and 12.
    const auto ids = assists->combinedIds(1);
    EXPECT_EQ((std::pair(ids[10], ids[11])), (std::pair(2, 3)));

    // A friend's hero stands at 19 for every type but the mercenary team.
    info(3, {}, {}, 78);
    EXPECT_EQ(assists->combinedIds(1)[18], 78);
    EXPECT_EQ(assists->combinedIds(8)[18], 0);
    EXPECT_EQ(assists->combinedIds(9)[18], 78);
    assists->dailyReset();
    EXPECT_EQ(assists->getFriendIconInfo().friendRoleId, 0);
}

TEST_F(AssistFightManagerTest, ThePickerListsOnlyHeroesUnderTheirCapFromFriendsNotYetBorrowedFrom) {
    // Before the friends' message arrives the picker is an empty list, while the view has no value
    // at all, so a caller can tell "not loaded" from "no friends".
    EXPECT_TRUE(assists->getFriendAssistListForSelect(1).empty());
    EXPECT_FALSE(assists->getFriendAssistListForView());
    EXPECT_EQ(assists->getAssistOtherCount(), 0);
    deliver(s2c::FRIEND_INFO_LIST{
        std::vector<s2c::FriendEntry>{
            {s2c::PlayerSimpleInfo{7001, "甲", 30, 0, 77, 900, true, {}, {}, {}, {}, {}, {}, {}}, false, false},
            {s2c::PlayerSimpleInfo{7002, "乙", 30, 0, 77, 500, true, {}, {}, {}, {}, {}, {}, {}}, false, false},
            {s2c::PlayerSimpleInfo{7003, "丙", 30, 0, 77, 700, true, {}, {}, {}, {}, {}, {}, {}}, false, false}},
        {},
        {},
        {}});
    // 4 is quality 6, 11 quality 4, 1 quality 5, 19 quality 3.
    friendList({{7001, 0, "4,11,1", "11_1_某_人|1_2_甲"}, {7002, 12, "13,19", ""}, {9999, 0, "14", ""}}, "9999");
    const auto picked = assists->getFriendAssistListForSelect(1);
    std::vector<std::pair<std::int64_t, int>> listed;
    for (const auto& p : picked) listed.emplace_back(p.playerId, p.role->id);
    // Friend 7001 offers three heroes: 4 is of quality 6, which cannot be borrowed; 11 has used up
    // the single loan of quality 4; 1 has two uses of three and stays. Hero 19 is left out too,
    // and 9999 is already in the borrowed-from list.
    EXPECT_EQ(listed, (std::vector<std::pair<std::int64_t, int>>{{7001, 1}, {7002, 13}}));
    EXPECT_EQ(picked.front().playerName, "甲");

    const auto rows = *assists->getFriendAssistListForView();
    // Rows follow the friend list, so 9999, who is not in it, gets none.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].playerId, 7001);  // by power
    // The view shows all three offered heroes, including those the picker refuses.
    EXPECT_EQ(rows[0].provideRole.size(), 3u);
    EXPECT_EQ((std::pair(rows[0].provideRole[0].maxTimes, rows[0].provideRole[1].times)), (std::pair(5, 1)));
    EXPECT_EQ(rows[0].provideRole[1].playerName, "某_人");
    EXPECT_EQ(rows[1].playerId, 7003);
    EXPECT_TRUE(rows[1].provideRole.empty());  // a friend without an entry still has a row
    EXPECT_EQ(rows[2].requestRole->id, 12);
    EXPECT_EQ(assists->getAssistOtherCount(), 2);
    // The name is everything after the second underscore, so one inside it survives.
    EXPECT_EQ(assists->getMyRoleUseInfo(11)->playerName, "程孤_雁");
    EXPECT_EQ(assists->getRoleInfoByType(1), (std::vector<int>{0, 12}));
    EXPECT_EQ(assists->getRoleInfoByType(2), (std::vector<int>{7}));
}

TEST_F(AssistFightManagerTest, ABorrowCountsAUseAndAGiveBackOnlyEmptiesTheSlot) {
    deliver(s2c::FRIEND_INFO_LIST{
        std::vector<s2c::FriendEntry>{
            {s2c::PlayerSimpleInfo{7001, "甲", 30, 0, 77, 900, true, {}, {}, {}, {}, {}, {}, {}}, false, false}},
        {},
        {},
        {}});
    friendList({{7001, 0, "1", ""}});
    // The last argument is the event to raise once the reply is in; the fixture listens to it and
    // collects the result.
    assists->requestGetAssitRole(7001, 1, AssistFightManager::GETASSISTROLESUCCESS);
    deliver(s2c::GAIN_ASSISTANT_ROLE_SUCESS{});
    EXPECT_EQ(assists->getFriendIconInfo().friendRoleId, 1);
    EXPECT_TRUE(assists->checkInUsePlayerList(7001));
    // The use is counted locally on the confirmation, without a new friends' message.
    EXPECT_EQ(assists->friendAssistList().front().roleUseCount.at(1).times, 1);
    ASSERT_EQ(borrowed.size(), 1u);
    EXPECT_EQ(borrowed[0].friendName, "甲");
    // Hero 1 is still under his cap with one use of three; it is the friend who is spent, as one
    // already borrowed from.
    EXPECT_TRUE(assists->getFriendAssistListForSelect(1).empty());

    // Zero for both player and hero means giving the borrowed hero back. The same event follows,
    // this time without a hero name.
    assists->requestGetAssitRole(0, 0, AssistFightManager::GETASSISTROLESUCCESS);
    deliver(s2c::GAIN_ASSISTANT_ROLE_SUCESS{});
    EXPECT_EQ(assists->getFriendIconInfo().friendRoleId, 0);
    EXPECT_EQ(assists->friendAssistList().front().roleUseCount.at(1).times, 1);
    EXPECT_FALSE(borrowed[1].heroName);
}

TEST_F(AssistFightManagerTest, AFullInfoKeepsTheFriendsListsButALogoutClearsThem) {
    friendList({{7001, 0, "1", ""}});
    info(1, {2});
    EXPECT_TRUE(assists->hasFriendAssistList());
    EXPECT_EQ(assists->getAssistOtherCount(), 2);
    assists->restart();  // logout
    EXPECT_FALSE(assists->hasFriendAssistList());
    EXPECT_EQ(assists->getAssistOtherCount(), 0);
    // After a logout the single value reads as one 0, not as an empty list.
    EXPECT_EQ(assists->getRoleInfoByType(2), (std::vector<int>{0}));
    EXPECT_FALSE(assists->getGridList()[0]);
}

TEST_F(AssistFightManagerTest, TheGiftClaimWaitsUnderTheVeilUntilTheFriendsSayTheGiftsAreDrawn) {
    // Takes the place of the loading view and counts how often the veil is up.
    auto& veil = game.emplace<CountingVeil, LoadingView>();
    assists->requestDrawAssitAward(0);
    EXPECT_EQ(veil.up, 1);
    // The friends' reply is shared by several operations, so the claim must check its code before
    // lifting the veil.
    deliver(s2c::SUCESS_FRIEND_EXEC{3, Ids{}});  // another friend operation
    EXPECT_EQ(veil.up, 1);
    deliver(s2c::SUCESS_FRIEND_EXEC{friends::FriendManager::kAssistGiftsDrawn, Ids{}});
    EXPECT_EQ(veil.up, 0);
}

TEST(AssistRules, TacitStarsUseCountsAndEffectTexts) {
    using assist::tacitStars;
    const std::string plain = "ui_new/Zhuzhan/icon_qhlv.png", purple = "ui_new/Zhuzhan/icon_qhlv_zi.png",
                      red = "ui_new/Zhuzhan/icon_qhlv_hong.png";
    EXPECT_EQ(tacitStars(0), (std::array<std::string, 5>{}));
    EXPECT_EQ(tacitStars(5), (std::array<std::string, 5>{plain, plain, plain, plain, plain}));
    // Levels fill five stars, then recolour them from the left: 7 is five plain stars with the
    // first two turned purple, and 12 is five purple with two turned red.
    EXPECT_EQ(tacitStars(7), (std::array<std::string, 5>{purple, purple, plain, plain, plain}));
    EXPECT_EQ(tacitStars(12), (std::array<std::string, 5>{red, red, purple, purple, purple}));

    // The empty entry and the one without underscores are skipped without losing their neighbours.
    const auto uses = assist::parseRoleUseCount("11_2_名字_带_横线|12_1_乙||bad");
    EXPECT_EQ((std::pair(uses.at(11).times, uses.at(11).playerName)), (std::pair(2, std::string("名字_带_横线"))));
    EXPECT_EQ(uses.at(12).times, 1);
    EXPECT_EQ(uses.size(), 2u);
    EXPECT_EQ(assist::parseIdList("0"), (std::vector<std::int64_t>{}));
    // Quality 5 allows three loans and quality 4 one. Quality 6 has a cap of 5 to show, yet is
    // refused even when unused.
    EXPECT_EQ((std::tuple(assist::borrowable(5, 2), assist::borrowable(5, 3), assist::borrowable(4, 1),
                          assist::borrowable(6, 0), assist::maxTimesForQuality(6))),
              (std::tuple(true, false, false, false, 5)));
    // The text is cut at each # and the first three parts are joined; anything after them is
    // dropped.
    EXPECT_EQ(assist::achieveDescription("伤害提升#5#%#余下"), "伤害提升5%");
}

TEST(AssistRules, TheBonusListFoldsEffectsOfOneIdAndPrintsPercentagesShort) {
    assist::QihePreview preview;
    preview.attributes = {{1, 200}, {18, 250}, {19, 300}};
    preview.effects = {{"伤害提升#5#%", 300, 41, 500, {}, {}},
                       {"伤害提升#5#%", 800, 41, 560, {}, {}},
                       {"受到伤害降低#3#%", 500, {}, {}, 43, 300}};
    const auto [attrs, effects] = assist::qiheLines(preview);
    ASSERT_EQ(attrs.size(), 3u);
    // Only the part from the colon on is compared, so the attribute's name does not matter. 250
    // stands for 2.5%, and 300 prints without a decimal.
    EXPECT_EQ(assist::qiheLineText(attrs[1]).substr(assist::qiheLineText(attrs[1]).find(':')), ":2.5%");
    EXPECT_EQ(assist::qiheLineText(attrs[2]).substr(assist::qiheLineText(attrs[2]).find(':')), ":3%");
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0].text, "伤害提升10%");  // floor((500 + 560) / 100)
    // The powers of the folded effects add up too, 300 + 800, and the printed number comes from
    // the summed values, not from the 5 in the template.
    EXPECT_EQ(effects[0].power, 1100);
    EXPECT_EQ(effects[1].text, "受到伤害降低3%");
}

}  // namespace
}  // namespace nf::test

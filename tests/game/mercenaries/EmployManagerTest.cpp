// The mercenary model: hire slots by VIP level and the dispatch that takes the lowest free one, the own team mirrored
// into line-up 8 (and ignored between a recall and the popup's choice), the hire counts and the day, the hire
// line-up's seed, the look-ups the line-ups and bonds make, the release of a hired hero and the refused hire.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "framework/core/SceneManager.h"
#include "framework/ui/QKUIBase.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/features/mercenaries/EmployManager.h"
#include "game/features/mercenaries/EmployRewardInfo.h"
#include "game/lineup/LineupFixture.h"
#include "messages/common.h"
#include "messages/login.h"
#include "messages/mercenaries.h"
#include "support/ScreenBoxes.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

using lineup::LineupRecord;
using mercenaries::EmployManager;

std::vector<int> ids(const QKArray<int>& list) { return {list.begin(), list.end()}; }

s2c::EmployPlace place(model::HeroGmId id, int position) { return {id, position}; }

struct EmployManagerTest : LineupFixture {
    EmployManagerTest() {
        // A recall's answer opens its popup: the screen stack over the real layouts.
        files.setSearchPaths({contentDir().string() + "/"});
        game.emplace<QKUIBase>();
        scenes = &game.emplace<SceneManager>(*director);
        game.emplace<LayerCounter>();
        game.emplace<ScreenLayouts>().load = [](std::string_view path) { return createUIByLayoutNew(path); };
        game.emplace<AlertManager>();
        scenes->changeScene(engine::ScenePtr(std::make_shared<BaseScene>()));
        game.emplace<connection::ErrorCodeManager>();
        employ = &game.emplace<EmployManager>();
        makePlayer();
        game.get<net::NetClient>().setSendHeadHook([this](std::uint16_t code) { sent.push_back(code); });
        add(1, 101, 30);
        add(2, 102, 30);
        add(3, 103, 30);
        for (const auto* event : {&EmployManager::MyEmployTeamMessage, &EmployManager::MyEmployInfoMessage})
            director->listen(scope, *event, [this, event] { ++events[event->name]; });
        director->listen(scope, EmployManager::EmploySingleRoleErrorNotice, [this] { ++refusals; });
    }
    void playerIs(int level, int vip) {
        s2c::PLAYER_INFO info;
        info.playerId = 7;
        info.level = level;
        info.vipLevel = vip;
        deliver(info);
    }
    void dispatched(std::vector<std::pair<model::HeroGmId, int>> heroes) {
        s2c::MY_EMPLOY_INFO info;
        info.roleList.emplace();
        for (auto [id, slot] : heroes) info.roleList->push_back({id, slot, 0, 100, 0});
        deliver(info);
    }
    template <class T>
    int count() const {
        return int(std::count(sent.begin(), sent.end(), T::code));
    }
    std::vector<model::HeroGmId> teamAssists() {
        const auto* list = assists->getAssistRoleList(EmployManager::kTeamType);
        return list ? *list : std::vector<model::HeroGmId>{};
    }

    ~EmployManagerTest() override {
        scenes->stack().end();
        engine::Graveyard::flush();
    }

    engine::FileUtils files;
    SceneManager* scenes = nullptr;
    EmployManager* employ = nullptr;
    std::vector<std::uint16_t> sent;
    std::map<std::string_view, int> events;
    int refusals = 0;
};

TEST_F(EmployManagerTest, SlotsOpenByVipLevelAndADispatchTakesTheLowestFreeOne) {
    // The slot rows open at VIP 0, 0, 5 and 10.
    playerIs(30, 0);
    EXPECT_EQ(employ->getRoleHoleNum(), 2);
    dispatched({{101, 1}, {102, 2}});
    EXPECT_EQ(employ->getIndexMin(), -1);
    employ->EmployRoleOperation(103, EmployManager::AddEmployRole);
    EXPECT_EQ(count<c2s::EMPLOY_ROLE_OPERATION>(), 0);  // the slots are full: a toast, nothing sent

    playerIs(30, 10);
    dispatched({{101, 1}, {102, 3}});
    EXPECT_EQ(employ->getIndexMin(), 2);
    EXPECT_EQ(employ->getIndexMin(2), 4);
    EXPECT_EQ(employ->getIndexMin(3), -1);
    employ->EmployRoleOperation(103, EmployManager::AddEmployRole);
    EXPECT_EQ(count<c2s::EMPLOY_ROLE_OPERATION>(), 1);

    // A recall or a collect of a hero who is not out sends nothing; the answer for one the client does not hold
    // changes nothing and tells nobody.
    employ->EmployRoleOperation(103, EmployManager::RemoveEmployRole);
    EXPECT_EQ(count<c2s::EMPLOY_ROLE_OPERATION>(), 1);
    const int told = events[EmployManager::MyEmployInfoMessage.name];
    deliver(s2c::EMPLOY_ROLE_OPERATION_RESULT{2, s2c::MyEmployRole{103, 2, 0, 0, 0}, {}});
    EXPECT_EQ(employ->getMyEmployRoleList().size(), 2);
    EXPECT_EQ(events[EmployManager::MyEmployInfoMessage.name], told);

    // A dispatch answer appends the record; the filter lists name the heroes out.
    deliver(s2c::EMPLOY_ROLE_OPERATION_RESULT{1, s2c::MyEmployRole{103, 2, 0, 0, 0}, {}});
    ASSERT_NE(employ->getEmployRoleByIndex(2), nullptr);
    EXPECT_EQ(employ->getEmployRoleByIndex(2)->roleId, 103);
    EXPECT_EQ(ids(employ->getFilterList(1)), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(employ->getTeamRoleList().empty());
}

TEST_F(EmployManagerTest, TheOwnTeamIsMirroredIntoLineUpEightAndIgnoredBetweenARecallAndTheChoice) {
    employ->getMyEmployInfo();
    EXPECT_EQ(count<c2s::QUERY_MY_MERCENARY_TEAM>(), 0);  // no team record yet

    s2c::MY_MERCENARY_TEAM_DETAILS team{500, 40, 2, std::vector{place(101, 0), place(102, 8)},
                                        std::vector{place(103, 6)}};
    deliver(team);
    EXPECT_EQ(store->getFightList(8), record({101, 0, 0, 0, 0, 0, 0, 0, 102}));
    EXPECT_EQ(teamAssists(), (std::vector<model::HeroGmId>{0, 0, 0, 0, 0, 0, 103}));
    EXPECT_EQ(events[EmployManager::MyEmployTeamMessage.name], 1);
    EXPECT_EQ(ids(employ->getFilterList(2)), (std::vector<int>{1, 2, 3}));
    employ->getMyEmployInfo();
    EXPECT_EQ(count<c2s::QUERY_MY_MERCENARY_TEAM>(), 1);

    // The recall's answer: records are ignored until the popup's choice; dispatching again sends the same team.
    deliver(s2c::MERCEANRY_TEAM_OPERATION_NOTIFY{std::vector<std::int64_t>{10, 20}});
    EXPECT_TRUE(employ->clearing());
    EXPECT_TRUE(game.get<AlertManager>().getLayerByName(mercenaries::EmployTeamRewardInfo::kPath));
    deliver(s2c::MY_MERCENARY_TEAM_DETAILS{0, 0, 0, {}, {}});
    EXPECT_EQ(store->getFightList(8), record({101, 0, 0, 0, 0, 0, 0, 0, 102}));
    EXPECT_EQ(events[EmployManager::MyEmployTeamMessage.name], 1);
    employ->sendTeamInfo();
    EXPECT_EQ(count<c2s::DISPATCH_MERCENARY_TEAM>(), 1);
    EXPECT_FALSE(employ->clearing());

    // A record without a team clears line-up 8 and its assists and still tells the tab.
    deliver(s2c::MY_MERCENARY_TEAM_DETAILS{0, 0, 0, {}, {}});
    EXPECT_TRUE(store->getFightList(8).empty());
    EXPECT_EQ(teamAssists(), std::vector<model::HeroGmId>(7, 0));
    EXPECT_EQ(events[EmployManager::MyEmployTeamMessage.name], 2);
    EXPECT_FALSE(employ->getMyEmployTeam().battleRole);
}

TEST_F(EmployManagerTest, TeamEditsStayOnTheClientAndRefuseHeroesNotOwned) {
    int edits = 0;
    director->listen(scope, EmployManager::UPDATEFORMATIONSUCESS, [&] { ++edits; });
    employ->OnBattle(101, 3);
    employ->OnBattle(102, 5);
    employ->OnBattle(101, 5);  // moves him, replacing the hero who stood there
    employ->OnBattle(999, 1);  // not owned: a toast and no change
    EXPECT_EQ(store->getFightList(8), record({0, 0, 0, 0, 101}));
    employ->OnBattle(103, 1);
    employ->ChangePos(1, 9);
    employ->OutBattle(101);
    EXPECT_EQ(store->getFightList(8), record({0, 0, 0, 0, 0, 0, 0, 0, 103}));
    EXPECT_EQ(edits, 6);
    EXPECT_TRUE(sent.empty());
}

TEST_F(EmployManagerTest, HireCountsDecideTheFirstHireAndTheOwnersHiredFromUntilTheDayEnds) {
    EXPECT_TRUE(employ->isFirstHire());
    deliver(s2c::EMPLOY_SINGLE_ROLE_SUCCESS{900, 5001});
    deliver(s2c::EMPLOY_SINGLE_ROLE_SUCCESS{900, 5001});
    ASSERT_EQ(employ->getAllHireRoles().size(), 1);
    EXPECT_EQ(employ->getAllHireRoles().objectAt(1)->todayCount, 2);
    EXPECT_FALSE(employ->isFirstHire());
    EXPECT_TRUE(employ->isEmployRoleByPlayerId(900));

    // A count record replaces the one of its owner.
    deliver(s2c::EMPLOY_ROLE_COUNT{900, 5002, 1, 7, 0, 0});
    ASSERT_EQ(employ->getAllHireRoles().size(), 1);
    EXPECT_EQ(employ->getAllHireRoles().objectAt(1)->instanceId, 5002);

    // Team hires always append, and do not count as a hero's hire.
    deliver(s2c::EMPLOY_TEAM_SUCCESS{800});
    deliver(s2c::EMPLOY_TEAM_SUCCESS{800});
    EXPECT_EQ(employ->getAllHireTeams().size(), 2);
    deliver(s2c::EMPLOY_TEAM_COUNT{800, 1});
    EXPECT_EQ(employ->getAllHireTeams().size(), 2);
    EXPECT_TRUE(employ->isTeamHasFired(800));

    employ->resetByDay();
    EXPECT_TRUE(employ->isFirstHire());
    EXPECT_FALSE(employ->isTeamHasFired(800));
}

TEST_F(EmployManagerTest, OffersAndHiredHeroesAnswerTheLookUpsByInstanceId) {
    playerIs(30, 0);
    s2c::ALL_EMPLOY_INFO offers;
    offers.info = {{0, 900, "无名", 5, 3, 30, 100, 0, 0, 0, 0}, {5001, 901, "甲", 6, 3, 41, 2015, 2, 1, 0, 1}};
    deliver(offers);
    EXPECT_EQ(employ->getMercenaryInAllEmployRole(0), nullptr);  // the id 0 is nobody, even with an offer of 0
    EXPECT_TRUE(employ->isExistInAllEmployRole(0));
    ASSERT_NE(employ->getMercenaryInAllEmployRole(5001), nullptr);
    EXPECT_EQ(employ->getMercenaryInAllEmployRole(5001)->gmId, 5001);
    // The level gap: 30 + 10 allows 40, not 41; an unknown offer can never be hired.
    EXPECT_TRUE(employ->isPlayerCanFiredByLevel(40));
    EXPECT_FALSE(employ->isRoleCanHire(5001));
    EXPECT_FALSE(employ->isRoleCanHire(4242));
    EXPECT_EQ(employ->hiredRoleId(5001, 9), 6);

    // The full list's entries keep gmId 0; single records and those of one use type copy it.
    s2c::EMPLOY_SINGLE_ROLE_LIST list;
    s2c::HiredRole hired;
    hired.useType = 9;
    hired.instanceId = 6001;
    hired.roleId = 7;
    list.role = {hired};
    deliver(list);
    ASSERT_NE(employ->getMyHireRoleDetailsByType(9), nullptr);
    EXPECT_EQ(employ->getMyHireRoleDetailsByType(9)->gmId, 0);
    EXPECT_NE(employ->getEmploySingleRoleByGmId(6001, 9), nullptr);
    EXPECT_EQ(employ->getEmploySingleRoleByGmId(6001, 2), nullptr);
    s2c::EMPLOY_SINGLE_ROLE_DETAILS single;
    single.useType = 2;
    single.instanceId = 6002;
    deliver(single);
    EXPECT_EQ(employ->getMyHireRoleDetailsByType(2)->gmId, 6002);
    EXPECT_EQ(employ->_getEmploySingleRoleByGmId(6002)->second, 2);
    deliver(s2c::EMPLOY_SINGLE_ROLE_LIST_BY_USE_TYPE{9, std::nullopt});  // without a record: no change
    EXPECT_EQ(employ->getMyHireRoleDetailsByType(9)->instanceId, 6001);

    employ->restart();
    EXPECT_EQ(employ->getMyHireRoleDetailsByType(9), nullptr);
    EXPECT_TRUE(employ->getEmployRoleList().empty());
}

TEST_F(EmployManagerTest, TheHireLineUpIsSeededOnlyWhenNoneWasEverStored) {
    conf(5, {101, 0, 102});
    assists->setAssistRoleList(1, {103, 0, 0, 0, 0, 0});
    store->getFightRoleNum(9);  // a read stores nothing
    EXPECT_EQ(employ->getHireRoleList(), record({101, 0, 102}));
    EXPECT_EQ(*assists->getAssistRoleList(9), (std::vector<model::HeroGmId>{103, 0, 0, 0, 0, 0}));

    store->qunHaoDefFormationSet(9, LineupRecord{});  // nine zeros count as stored
    EXPECT_TRUE(employ->getHireRoleList().empty());
}

TEST_F(EmployManagerTest, TheServersLineUpAndReleaseChangeTheHireLineUpOnTheClient) {
    int synced = 0;
    director->listen(scope, EmployManager::UpdateEmployFormationMessage, [&] { ++synced; });
    deliver(
        s2c::UPDATE_EMPLOY_FORMATION_NOTIFY{9, std::vector{place(101, 0), place(6001, 4)}, std::vector{place(103, 1)}});
    EXPECT_EQ(store->getFightList(9), record({101, 0, 0, 0, 6001}));
    EXPECT_EQ(*assists->getAssistRoleList(9), (std::vector<model::HeroGmId>{0, 103, 0, 0, 0, 0, 0}));
    EXPECT_EQ(synced, 1);

    // A release for a use type without a hired hero still takes the id out of its line-up.
    deliver(s2c::EMPLOY_SINGLE_ROLE_RELEASE{9, 6001});
    EXPECT_EQ(store->getFightList(9), record({101}));
}

TEST_F(EmployManagerTest, AHiredHeroCountsHisRecordsPowerInTheLineUpsPower) {
    deliver(s2c::UPDATE_EMPLOY_FORMATION_NOTIFY{9, std::vector{place(101, 0)}, {}});
    const long long own = store->getPower(9);
    s2c::ALL_EMPLOY_INFO offers;
    offers.info = {{5001, 901, "甲", 6, 3, 41, 2015, 2, 1, 0, 1}};
    deliver(offers);
    deliver(s2c::UPDATE_EMPLOY_FORMATION_NOTIFY{9, std::vector{place(101, 0), place(5001, 4)}, {}});
    EXPECT_EQ(store->getPower(9), own + 2015);
    EXPECT_EQ(store->getFightRoleNum(9), 2);
}

TEST_F(EmployManagerTest, ARefusedHireIsToldToTheScreensAndLeftToTheToast) {
    auto& errors = game.get<connection::ErrorCodeManager>();
    EXPECT_FALSE(errors.dispatchWith(c2s::EMPLOY_SINGLE_ROLE_REQUEST::code, 5));
    EXPECT_EQ(refusals, 1);
}

// The hired mark of an offer's card and of a hired hero's card stands clear of the level it shows.
TEST_F(EmployManagerTest, TheHiredMarkOfACardLeavesItsLevelInSight) {
    const auto card = createUIByLayoutNew("mercenaries/RoleItem");
    for (const auto& [panel, level] : {std::pair{"panel_card", "txt_lv"}, std::pair{"panel_card2", "txt_lv_word"}}) {
        auto* part = card->findDescendant(panel);
        ASSERT_TRUE(part) << panel;
        auto* text = dynamic_cast<QKLabel*>(part->findDescendant(level));
        auto* mark = part->findDescendant("img_zhu");
        ASSERT_TRUE(text && mark) << panel;
        text->setText("51");
        EXPECT_FALSE(overlap(mark->getWorldBoundingBox(), text->getWorldBoundingBox()))
            << panel << ": the mark " << mark->getWorldBoundingBox() << " covers the level "
            << text->getWorldBoundingBox();
    }
}

TEST(EmployRules, FeeAndRecallWait) {
    EXPECT_EQ(mercenaries::hireFee(2015), 1201);
    EXPECT_EQ(mercenaries::hireFee(0), 1000);
    EXPECT_EQ(mercenaries::hireFee(58200), 6820);
    EXPECT_FALSE(mercenaries::canRecall(1000, 2799));
    EXPECT_TRUE(mercenaries::canRecall(1000, 2800));
    EXPECT_EQ(mercenaries::earningAt({7}, 1), 0);
}

}  // namespace
}  // namespace nf::test

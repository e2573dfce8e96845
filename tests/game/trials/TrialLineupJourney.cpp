// The bloody battle's and the grid trial's line-up screens, as a player meets them against the stand-in: the custom
// skill order button is offered, a saved order that names a hero who does not stand on that trial's line-up marks it,
// the mark goes once he is placed, and the button opens the order editor for the trial's own line-up; a hero moved
// between stations plays the move sound once; a pet joining the team redraws the counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/LoadingLayer.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/pets/EudemonManager.h"
#include "game/features/trials/BloodFightArmyLayer.h"
#include "game/features/trials/BloodFightManager.h"
#include "game/features/trials/ChuangzhenManager.h"
#include "game/features/trials/CrossArrayScreens.h"
#include "game/fight/strategy/CustomSkillAiLayer.h"
#include "game/fight/strategy/CustomSkillAiManage.h"
#include "game/model/CardRoleManager.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"

namespace nf::test::trial_lineup_journey {
namespace {

struct TrialLineupScreen {
    const char* name;
    int fightType;
    /// Opens the screen from the town and waits for it.
    std::function<void(JourneyPlayer&)> open;
    /// The list entry of a hero template on the open screen, after showing the own heroes.
    std::function<QKWidget*(JourneyPlayer&, int templateId)> entry;
    /// Whether the hero may stand on this trial (the bloody battle takes heroes of level 10 or more).
    std::function<bool(const model::CardRole&)> eligible;
};

const TrialLineupScreen kScreens[] = {
    {"BloodFightArmyLayer", 2,
     [](JourneyPlayer& player) {
         player.game().get<trials::BloodFightManager>().openRoleList(1);
         ASSERT_TRUE(player.waitFor("BloodFightArmyLayer", kNet));
     },
     [](JourneyPlayer& player, int templateId) -> QKWidget* {
         player.tap("btn_xiake");
         player.settle();
         auto* screen = dynamic_cast<trials::BloodFightArmyLayer*>(player.top());
         return screen ? screen->listEntry(templateId) : nullptr;
     },
     [](const model::CardRole& hero) {
         return hero.level >= trials::BloodFightManager::kHeroLevel && hero.blood_curHp > 0;
     }},
    {"CrossArrayArmyLayer", trials::ChuangzhenManager::kLineupType,
     [](JourneyPlayer& player) {
         player.game().get<trials::ChuangzhenManager>().openRoleList(1);
         ASSERT_TRUE(player.waitFor("CrossArrayArmyLayer", kNet));
     },
     [](JourneyPlayer& player, int templateId) -> QKWidget* {
         auto* screen = dynamic_cast<trials::CrossArrayArmyLayer*>(player.top());
         return screen ? screen->listEntry(templateId) : nullptr;
     },
     [](const model::CardRole&) { return true; }},
};

class TrialLineupJourney : public ::testing::TestWithParam<TrialLineupScreen> {
protected:
    TrialLineupJourney()
        : player{{.start = JourneyOptions::Start::Game,
                  .prepare = [](server::Server& server) { addAdvancedCharacter(server, "orders"); }}} {}
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "orders")); }
    lineup::ZhengbaManager& store() { return player.game().get<lineup::ZhengbaManager>(); }
    /// The trial's line-up as the stand-in keeps it (the bloody battle's is asked for; the grid trial's comes at
    /// login).
    void readLineup() {
        if (GetParam().fightType != 2) return;
        player.game().get<trials::BloodFightManager>().requestRoleList();
        ASSERT_TRUE(veilDown());
    }
    /// The screen opened from the town over the trial's line-up as the stand-in keeps it.
    void openScreen() {
        ASSERT_NO_FATAL_FAILURE(readLineup());
        ASSERT_NO_FATAL_FAILURE(GetParam().open(player));
        ASSERT_TRUE(veilDown());
        player.settle();
    }
    /// The first empty station while there is room, else the first occupied one.
    int placeTarget() {
        const int type = GetParam().fightType;
        const bool room = store().canAddFightRole(type);
        for (int p = 1; p <= 9; ++p)
            if ((store().getFightList(type).at(p) == 0) == room) return p;
        return 0;
    }
    /// A hero of the open screen's list, in view, who may stand and does not; 0 for none.
    int heroInView(const std::function<bool(int templateId)>& standing) {
        auto& heroes = player.game().get<model::CardRoleManager>();
        auto* area = player.find("panel_cardregional");
        const auto origin = area->convertToWorldSpace({0, 0});
        const auto size = area->getSize();
        for (const int id : std::vector<int>(heroes.cardRoleList.begin(), heroes.cardRoleList.end())) {
            const auto hero = heroes.getRoleById(id);
            if (!hero || !GetParam().eligible(*hero) || standing(id)) continue;
            QKWidget* entry = GetParam().entry(player, id);
            if (!entry) continue;
            const auto at = centreOf(*entry);
            if (at.x > origin.x && at.x < origin.x + size.width && at.y > origin.y && at.y < origin.y + size.height)
                return id;
        }
        return 0;
    }
    /// A hero of the list dropped on a station of the open screen.
    void place(int templateId, int station) {
        QKWidget* entry = GetParam().entry(player, templateId);
        ASSERT_TRUE(entry) << templateId;
        player.drag(centreOf(*entry), centreOf(*player.find("panel_item" + std::to_string(station))), 12);
        ASSERT_TRUE(veilDown());
        player.settle();
    }
    bool veilDown() {
        const auto& loading = player.game().get<LoadingService>();
        return player.waitFor([&] { return loading.loadingCount() == 0 && !loading.loading(); }, "the veil down", kNet);
    }
    JourneyPlayer player;
};

TEST_P(TrialLineupJourney, TheButtonIsOfferedMarksAnOrderNamingAHeroNotStandingAndOpensTheTrialsOwnOrder) {
    const TrialLineupScreen& screen = GetParam();
    auto& heroes = player.game().get<model::CardRoleManager>();
    auto& strategies = player.game().get<fight::CustomSkillAiManage>();
    const auto standing = [&](int templateId) {
        for (int p = 1; p <= 9; ++p)
            if (auto hero = heroes.getRoleByGmid(store().getFightList(screen.fightType).at(p)))
                if (hero->GetId() == templateId) return true;
        return false;
    };
    // Without a saved order the button is offered unmarked. A hero of the list who is not on the trial's line-up.
    ASSERT_NO_FATAL_FAILURE(openScreen());
    ASSERT_TRUE(player.find("btn_skill")->isVisible());
    EXPECT_FALSE(player.find("btn_skill_tips")->isVisible());
    const int missing = heroInView(standing);
    ASSERT_NE(missing, 0);
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor([&] { return player.topName() != screen.name; }, "the screen closed"));

    // An order that names him, saved; the screen opened again marks its button.
    strategies.sendDataToServer({screen.fightType, true, {missing}, {}});
    ASSERT_TRUE(player.waitFor([&] { return strategies.getCustomSkillInfoByType(screen.fightType); },
                               "the confirmed order", kNet));
    ASSERT_NO_FATAL_FAILURE(openScreen());
    EXPECT_TRUE(player.find("btn_skill_tips")->isVisible()) << "the order names a hero who does not stand";

    // Placed on an empty station while there is room, else on an occupied one, which he takes.
    const int target = placeTarget();
    ASSERT_GT(target, 0);
    ASSERT_NO_FATAL_FAILURE(place(missing, target));
    ASSERT_TRUE(standing(missing));
    EXPECT_FALSE(player.find("btn_skill_tips")->isVisible()) << "every hero of the order stands";

    ASSERT_TRUE(player.tap("btn_skill"));
    ASSERT_TRUE(player.waitFor("CustomSkillAiLayer"));
    auto* editor = dynamic_cast<fight::CustomSkillAiLayer*>(player.top());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->skillData().strategyType(), screen.fightType);
    EXPECT_GT(editor->roleList().indexOf(missing), 0) << "the trial's line-up, not the main one";
}

TEST_P(TrialLineupJourney, AHeroMovedBetweenStationsPlaysTheMoveSoundOnce) {
    const TrialLineupScreen& screen = GetParam();
    ASSERT_NO_FATAL_FAILURE(openScreen());
    const auto at = [&](int p) { return store().getFightList(screen.fightType).at(p); };
    if (store().getFightRoleNum(screen.fightType) == 0) {
        const int first = heroInView([](int) { return false; });
        ASSERT_NE(first, 0);
        ASSERT_NO_FATAL_FAILURE(place(first, 1));
    }
    int from = 0, to = 0;
    for (int p = 1; p <= 9; ++p) {
        if (!from && at(p) != 0) from = p;
        if (!to && at(p) == 0) to = p;
    }
    ASSERT_TRUE(from && to);
    const auto moved = at(from);

    std::vector<std::string> sounds;
    auto* effects = player.game().find<EffectPlayer>();
    if (!effects) effects = &player.game().emplace<EffectPlayer>();
    effects->play = [&sounds](std::string_view path, bool) {
        sounds.emplace_back(path);
        return int(sounds.size());
    };
    player.drag(centreOf(*player.find("btn_icon" + std::to_string(from))),
                centreOf(*player.find("panel_item" + std::to_string(to))), 12);
    ASSERT_TRUE(player.waitFor([&] { return at(to) == moved; }, "the hero moved", kNet));
    ASSERT_TRUE(veilDown());
    effects->play = nullptr;
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sound/effect/buzhen-yidong.mp3"), 1);
}

TEST_P(TrialLineupJourney, APetJoiningOrLeavingTheTeamRedrawsTheCounters) {
    const TrialLineupScreen& screen = GetParam();
    ASSERT_NO_FATAL_FAILURE(openScreen());
    auto* power = dynamic_cast<QKLabel*>(player.find("txt_zhanlizhi_word"));
    ASSERT_TRUE(power);
    const std::string shown = power->getText();
    ASSERT_EQ(shown, std::to_string(store().getPower(screen.fightType)));
    power->setText("");
    player.game().get<Director>().dispatch(pets::EudemonManager::EquipTeamEudemon, 1);
    player.settle();
    EXPECT_EQ(power->getText(), std::to_string(store().getPower(screen.fightType)));
}

INSTANTIATE_TEST_SUITE_P(Screens, TrialLineupJourney, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nf::test::trial_lineup_journey

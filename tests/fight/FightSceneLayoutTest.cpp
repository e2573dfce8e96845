// How the fight scene is laid out with every cell of the grid taken and a boss in the middle of the enemy's, at the
// narrowest and the widest screen: each figure with its bars and a full row of buff icons stays on the field
// between the controls' bar and the order strip, clear of every other figure and of the controls, and the controls
// keep clear of each other. One-key play's seal and its line keep clear of them all, and on a won stage's result of
// what it shows.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FullGridFight.h"
#include "Server.h"
#include "engine/Armature.h"
#include "framework/core/Director.h"
#include "game/data/SkillBufferTable.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/campaign/TrusteeshipLayer.h"
#include "game/fight/view/FightSceneEvents.h"
#include "game/fight/view/FighterView.h"
#include "game/fight/view/RoleLayer.h"
#include "support/JourneySupport.h"
#include "support/PopupLayout.h"
#include "widgets/QKButton.h"
#include "widgets/QKWidget.h"

namespace nf::test {
namespace {

using engine::Rect;

// Touching edges do not count as overlap.
bool overlap(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

std::string show(const Rect& r) {
    return "[" + std::to_string(int(r.minX())) + ".." + std::to_string(int(r.maxX())) + " x " +
           std::to_string(int(r.minY())) + ".." + std::to_string(int(r.maxY())) + "]";
}

/// A figure at rest, part by part: its body, its hit-point and anger bars and what stands on them.
using Parts = std::vector<Rect>;

void addParts(const engine::Node& node, Parts& parts) {
    if (!node.isVisible()) return;
    if (node.getContentSize().width > 0 && node.getContentSize().height > 0)
        parts.push_back(node.getWorldBoundingBox());
    for (const auto& child : node.getChildren()) addParts(*child, parts);
}

/// The parts where the figure stands at rest, whether or not the first attacker has set off.
Parts partsAtRest(const fight::FighterView& figure, const engine::Node& roles) {
    Parts parts{figure.armature().getWorldBoundingBox()};
    for (const auto& child : figure.rolePanel().getChildren())
        if (child->getLocalZOrder() == fight::FighterView::kBarZ) addParts(*child, parts);
    const engine::Vec2 at = roles.convertToWorldSpace(figure.originPos);
    const engine::Vec2 now = figure.rolePanel().convertToWorldSpace({0, 0});
    for (Rect& r : parts) r.origin = {r.origin.x + at.x - now.x, r.origin.y + at.y - now.y};
    return parts;
}

/// The first overlap of a part of a with a part of b, if any.
std::optional<std::pair<Rect, Rect>> touching(const Parts& a, const Parts& b) {
    for (const Rect& x : a)
        for (const Rect& y : b)
            if (overlap(x, y)) return std::pair{x, y};
    return std::nullopt;
}

/// Four buff icons on every figure, the most a bar shows side by side without running past its ends.
void showBuffIcons(fight::RoleLayer& roles) {
    std::vector<std::pair<int, int>> buffs;
    const auto& table = data::SkillBufferData();
    for (std::size_t i = 1; i <= table.size() && buffs.size() < 4; ++i)  // the table counts from 1
        if (const auto* row = table.objectAt(i); row->icon_id != 0) buffs.emplace_back(row->id, row->icon_id);
    ASSERT_EQ(buffs.size(), 4u);
    for (int slot = 0; slot < 18; ++slot)
        if (auto* figure = roles.viewAt(slot))
            for (const auto& [id, icon] : buffs) figure->AddBuffIcon(id, icon);
}

constexpr const char* kControls[] = {"speedBtn",    "Btn_stop",     "autoBtn",    "btn_fastforward",
                                     "roleListBg",  "img_round_bg", "angerBarBg", "img_mypet",
                                     "img_armypet", "roleskill1",   "roleskill2", "roleskill3",
                                     "roleskill4",  "roleskill5",   "roleskill6", "roleskill7"};

/// Every figure's parts at rest, by slot.
using Figures = std::vector<std::pair<int, Parts>>;

Figures figuresAtRest(const fight::RoleLayer& roles) {
    Figures figures;
    for (int slot = 0; slot < 18; ++slot)
        if (const fight::FighterView* figure = roles.viewAt(slot))
            figures.emplace_back(slot, partsAtRest(*figure, roles));
    return figures;
}

/// The controls in sight, by name.
using Boxes = std::vector<std::pair<std::string, Rect>>;

Boxes controlsInSight(BaseLayer& hud) {
    Boxes controls;
    for (const char* name : kControls) {
        const auto* widget = hud.find<QKWidget>(name);
        if (widget->isVisible()) controls.emplace_back(name, widget->getWorldBoundingBox());
    }
    return controls;
}

/// One-key play's seal and its line, inside the window and clear of every box given.
void expectSealClearOf(const campaign::TrusteeshipLayer& overlay, const Boxes& boxes, engine::Size window) {
    for (const char* part : {"img_di", "img_line"}) {
        const Rect seal = overlay.find<QKWidget>(part)->getWorldBoundingBox();
        EXPECT_TRUE(seal.minX() >= 0 && seal.maxX() <= window.width && seal.minY() >= 0 && seal.maxY() <= window.height)
            << part << " " << show(seal) << " leaves the window";
        for (const auto& [name, box] : boxes)
            EXPECT_FALSE(overlap(seal, box)) << part << " " << show(seal) << " covers " << name << " " << show(box);
    }
}

class FightSceneLayout : public ::testing::TestWithParam<int> {};

TEST_P(FightSceneLayout, EveryFigureStandsClearOfTheOthersAndOfTheControls) {
    JourneyPlayer player({.width = GetParam(), .start = JourneyOptions::Start::Game});
    // The boss in the middle of the enemy's grid, whose bar is the widest.
    constexpr int kMiddleCell = 5;
    ASSERT_TRUE(openFullGridFight(player, kMiddleCell));
    ASSERT_TRUE(fightUnderWay(player));
    auto* scene = fight::FightScene::running();
    ASSERT_TRUE(scene && scene->roleLayer && scene->fightUiLayer);
    auto& roles = *scene->roleLayer;
    showBuffIcons(roles);
    auto& hud = *scene->fightUiLayer;
    ASSERT_NE(roles.viewAt(13), nullptr);
    EXPECT_TRUE(roles.viewAt(13)->model().isBoss());

    const Rect strip = hud.find<QKWidget>("roleListBg")->getWorldBoundingBox();
    const Rect bar = hud.find<QKWidget>("img_bottom_bar")->getWorldBoundingBox();
    const float width = float(GetParam());
    const Figures figures = figuresAtRest(roles);
    ASSERT_EQ(figures.size(), 18u);
    for (const auto& [slot, parts] : figures) {
        for (const Rect& box : parts) {
            EXPECT_GE(box.minX(), 0) << "slot " << slot << " " << show(box);
            EXPECT_LE(box.maxX(), width) << "slot " << slot << " " << show(box);
            EXPECT_GE(box.minY(), bar.maxY()) << "slot " << slot << " stands on the controls' bar " << show(box);
            EXPECT_LE(box.maxY(), strip.minY()) << "slot " << slot << " reaches under the order strip " << show(box);
        }
    }
    for (std::size_t a = 0; a < figures.size(); ++a)
        for (std::size_t b = a + 1; b < figures.size(); ++b)
            if (const auto hit = touching(figures[a].second, figures[b].second))
                ADD_FAILURE() << "slots " << figures[a].first << " and " << figures[b].first
                              << " overlap: " << show(hit->first) << " " << show(hit->second);

    const Boxes controls = controlsInSight(hud);
    // Both pets' icons and all seven skill icons are up in this fight.
    EXPECT_GE(controls.size(), 13u);
    for (std::size_t a = 0; a < controls.size(); ++a) {
        for (std::size_t b = a + 1; b < controls.size(); ++b)
            EXPECT_FALSE(overlap(controls[a].second, controls[b].second))
                << controls[a].first << " " << show(controls[a].second) << " and " << controls[b].first << " "
                << show(controls[b].second);
        for (const auto& [slot, parts] : figures)
            if (const auto hit = touching({controls[a].second}, parts))
                ADD_FAILURE() << controls[a].first << " " << show(hit->first) << " covers slot " << slot << " "
                              << show(hit->second);
    }
}

// The overlay as the fight's layers bring it up during one-key play: its seal and line stand clear of every figure at
// rest and of the controls, the order strip's ground in place of its whole panel (whose left end is empty).
TEST_P(FightSceneLayout, OneKeyPlaysSealAndLineStandClearOfEveryFigureAndControl) {
    JourneyPlayer player({.width = GetParam(), .start = JourneyOptions::Start::Game});
    ASSERT_TRUE(openFullGridFight(player));
    ASSERT_TRUE(fightUnderWay(player));
    auto* scene = fight::FightScene::running();
    ASSERT_TRUE(scene && scene->roleLayer && scene->fightUiLayer);
    auto& missions = player.game().get<campaign::MissionManager>();
    missions.trustOneKeyState = true;
    player.game().get<Director>().dispatch(fight::FightLayersReady);
    player.frame();
    ASSERT_NE(missions.trustLayer(), nullptr);

    Boxes boxes = controlsInSight(*scene->fightUiLayer);
    EXPECT_GE(boxes.size(), 13u);
    std::erase_if(boxes, [](const auto& box) { return box.first == "roleListBg"; });
    boxes.emplace_back("img_order_ground",
                       scene->fightUiLayer->find<QKWidget>("img_order_ground")->getWorldBoundingBox());
    for (const auto& [slot, parts] : figuresAtRest(*scene->roleLayer))
        for (const Rect& part : parts) boxes.emplace_back("slot " + std::to_string(slot), part);
    expectSealClearOf(*missions.trustLayer(), boxes, player.designSize());
}

// A stage won during one-key play, its special drop counted at the top left and the ways to grow at the foot: the
// seal and its line stand clear of the panels and every button of the result.
TEST_P(FightSceneLayout, OneKeyPlaysSealAndLineStandClearOfAWonStagesResult) {
    constexpr int kSpecialDropStage = 20;  // 2-10, won with one star before: its special drop is still to win
    JourneyPlayer player(
        {.width = GetParam(), .start = JourneyOptions::Start::Game, .prepare = [](server::Server& server) {
             addAdvancedCharacter(server, "veteran");
             server.db().exec("UPDATE campaign_stages SET stars = 1, state = 0 WHERE account = ? AND mission = ?",
                              {accountOf(server, "veteran"), std::int64_t{kSpecialDropStage}});
         }});
    ASSERT_TRUE(enterTownAs(player, "veteran"));
    auto& missions = player.game().get<campaign::MissionManager>();
    missions.attackMission(kSpecialDropStage);
    ASSERT_TRUE(skipFightToResult(player));
    player.wait(3);  // the panels and the buttons are in
    BaseLayer* result = player.top();
    ASSERT_NE(result, nullptr);
    missions.trustOneKeyState = true;
    missions.checkTrustOnekeyLayer(result, false);
    player.frame();
    ASSERT_NE(missions.trustLayer(), nullptr);

    Boxes boxes;
    for (const char* name : {"img_drop_bg", "teamExpBg", "rewardPanel", "itemRewardBg"})
        if (const auto* panel = result->find<QKWidget>(name); inSight(*panel))
            boxes.emplace_back(name, panel->getWorldBoundingBox());
    EXPECT_TRUE(inSight(*result->find<QKWidget>("img_drop_bg"))) << "the special drop's panel";
    const std::function<void(const engine::Node&)> addButtons = [&](const engine::Node& node) {
        if (const auto* button = dynamic_cast<const QKButton*>(&node); button && inSight(node))
            boxes.emplace_back(button->getName(), button->getWorldBoundingBox());
        for (const auto& child : node.getChildren()) addButtons(*child);
    };
    addButtons(*result->ui());
    EXPECT_GE(boxes.size(), 8u);
    expectSealClearOf(*missions.trustLayer(), boxes, player.designSize());
}

INSTANTIATE_TEST_SUITE_P(NarrowestAndWidest, FightSceneLayout, ::testing::Values(960, 1136));

}  // namespace
}  // namespace nf::test

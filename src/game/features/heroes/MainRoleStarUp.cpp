/*
 * Builds the qimen screen from two numbers, the node reached and the breach level. They decide
 * between three states: a breach is open, another node can be lit, or the chart is finished. The
 * same state picks the step text and enables the buttons, so the two agree. Presses send requests
 * through CardRoleManager and change nothing here directly.
 */
#include "game/features/heroes/MainRoleStarUp.h"

#include "game/common/AlertManager.h"
#include "game/data/BodyGrowthTables.h"
#include "game/data/StringUtil.h"
#include "game/features/heroes/HeroGrowth.h"
#include "game/model/CardRole.h"
#include "game/model/MainPlayer.h"

namespace nf::heroes {

namespace {

ScreenRegistration<MainRoleStarUp> mainRoleStarUpRegistration{std::string(MainRoleStarUp::kPath)};

using data::text;

}  // namespace

kit::HeroFrame::Content MainRoleStarUp::content() {
    Content c{.title = text("Qimen_title")};
    auto& heroes = the<model::CardRoleManager>();
    const model::HeroPtr h = heroes.getRoleById(the<model::MainPlayer>().getProfession());
    c.hero = h.get();
    if (!h) return c;
    // A player with no qimen info yet, or with either number unset, is shown as node 0 at breach
    // level 0.
    const model::QimenInfo info = heroes.getQimenInfo().value_or(model::QimenInfo{0, 0});
    const int idx = info.idx.value_or(0), level = info.level.value_or(0);
    c.facts.push_back(phrase(text("Qimen_state"), idx, level));
    // Null once idx is the last node in the table, which is how the finished chart is recognised.
    const auto* next = data::QimenConfigData().getInfoById(idx + 1);
    const bool canBreach = model::CardRoleManager::checkCanBreach(idx, level);
    c.facts.push_back(canBreach ? text("Qimen_can_breach") : text("Qimen_cannot_breach"));
    if (canBreach) {
        // A breach keeps the node and raises the level: from node 4, level 1, the comparison is
        // with node 4, level 2. powerAfterQimen tries this on the live hero and undoes it, so
        // getpower gives the present power whichever argument is evaluated first.
        c.steps.push_back(
            phrase(text("Breach_power"), powerChange(h->getpower(), powerAfterQimen(*h, idx, level + 1))));
    } else if (next) {
        const auto gains = attributeLines(data::GetAttrByString(next->attribute), 1);
        c.steps.push_back(phrase(text("Qimen_next"), idx + 1, next->climb_star, next->power));
        for (const std::string& line : gains) c.steps.push_back(line);
        // Lighting a node keeps the level: from node 4, level 1, the comparison is with node 5,
        // level 1.
        c.steps.push_back(powerChange(h->getpower(), powerAfterQimen(*h, idx + 1, level)));
    } else {
        c.steps.push_back(text("Qimen_all_lit"));
    }
    // An open breach comes first: both inject buttons stay closed until it is made, even when a
    // next node exists.
    const bool canInject = next != nullptr && !canBreach;
    c.actions = {
        {text("Qimen_breach"), [] { the<model::CardRoleManager>().requestQimenBreach(); }, canBreach},
        {text("Qimen_inject"), [] { the<model::CardRoleManager>().requestQimenInject(); }, canInject},
        {text("Qimen_inject_all"), [] { the<model::CardRoleManager>().requestQimenInjectBreach(); }, canInject},
    };
    return c;
}

}  // namespace nf::heroes

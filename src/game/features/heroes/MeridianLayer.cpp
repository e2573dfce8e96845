/*
 * Lists the levels of a hero's acupoints, then works out the cost and gain of raising the current
 * one. The point count and attribute types come from the hero's configuration row, the levels from
 * the hero itself, and the price from the consume table. The step panel explains one state at a
 * time, while checkRoleCanChongXue separately decides whether the two raising buttons are enabled.
 */
#include "game/features/heroes/MeridianLayer.h"

#include "game/common/AlertManager.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/GameEnums.h"
#include "game/data/HeroRuleTables.h"
#include "game/data/MartialTables.h"
#include "game/data/ResourceUtil.h"
#include "game/features/heroes/HeroGrowth.h"
#include "game/model/CardRole.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKLabel.h"

namespace nf::heroes {

namespace {

ScreenRegistration<MeridianLayer> meridianLayerRegistration{std::string(MeridianLayer::kPath)};

using data::text;

constexpr int kPointsPerLine = 4;
constexpr int kMeridianFunction = 202;  // the function that opens the raising of acupoints

}  // namespace

kit::HeroFrame::Content MeridianLayer::content() {
    Content c{.title = text("Meridian_title")};
    const model::HeroPtr h = hero();
    if (!h) return c;
    c.hero = h.get();
    const auto* config = data::MeridianConfigure().findByRoleId(h->id);
    // A hero without a configuration row, or whose row gives no length, counts as having no
    // points. Returning on 0 also means config is not null from here on.
    const int count = config ? config->acupointLength().value_or(0) : 0;
    if (count == 0) {
        c.facts.push_back(text("Meridian_none"));
        return c;
    }
    std::string line;
    // Positions run from 1 to count. A point the hero has no record of is shown at level 0, and
    // one without an attribute type gets an empty name.
    for (int p = 1; p <= count; ++p) {
        const auto* point = h->GetAcupointInfo(p);
        const auto type = config->getAttributeKey(p);
        const std::string name = type ? data::textAt("AttributeTypeStr", *type) : std::string();
        if (!line.empty()) line += "  ";
        line += phrase(text("Meridian_point"), name, point ? point->level : 0);
        // Closes a line after every fourth point and after the last one, so 10 points make lines
        // of 4, 4 and 2. Without the test for count, the last two would be lost.
        if (p % kPointsPerLine == 0 || p == count) {
            c.facts.push_back(line);
            line.clear();
        }
    }
    auto& me = the<model::MainPlayer>();
    const int current = h->getCurrentAcupointIndex();
    const auto* point = h->GetAcupointInfo(current);
    const int level = point ? point->level : 0;
    // Cost rows are keyed by the level to be reached: a point at level 7 reads row 8. No row means
    // there is no further level to buy.
    const auto* cost = data::MeridianConsume().objectByID(level + 1);
    // Without a cost row the held line still needs a resource to name, so it falls back to genuine
    // qi.
    const auto kind = cost ? static_cast<data::EnumDropType>(cost->type) : data::EnumDropType::GENUINE_QI;
    c.facts.push_back(phrase(text("Meridian_held"), data::GetResourceName(kind), me.getResValueByType(kind)));
    auto& heroes = the<model::CardRoleManager>();
    const bool canRaise = heroes.checkRoleCanChongXue(h.get());
    const auto type = config->getAttributeKey(current);
    // Before its level the buttons are grey: the step says when they open.
    if (const auto openAt = data::FunctionOpenConfigure().getOpenLevel(kMeridianFunction);
        openAt && me.getLevel() < *openAt) {
        c.steps.push_back(phrase(text("common_function_openlevel"), *openAt));
    } else if (level >= h->level || !cost) {
        c.steps.push_back(text("Meridian_at_cap"));
    } else if (type) {
        c.steps.push_back(phrase(text("Meridian_next"), data::textAt("AttributeTypeStr", *type), level + 1,
                                 data::GetResourceName(kind), cost->cost));
        // powerAfterPoint raises the point on this hero, reads the power and puts it back, so
        // drawing the screen leaves the hero as it was.
        c.steps.push_back(powerChange(h->getpower(), powerAfterPoint(*h, current)));
        // What one more level of the point adds at its breakthrough: the point's own gain, which the power may
        // round away.
        const int breach = point && point->breachLevel ? *point->breachLevel : 0;
        if (const auto* row = data::AcupointBreachData().getData(*type, breach); row && row->value > 0)
            c.steps.push_back(
                phrase(text("Meridian_gain"), data::textAt("AttributeTypeStr", *type), formatNumber(row->value)));
    }
    // The buttons keep the instance id rather than the hero pointer, since the heroes may have
    // been rebuilt by the time one is pressed.
    const model::HeroGmId id = h->gmId;
    // The breakthrough button carries no condition, so it stays usable when the points themselves
    // cannot be raised.
    c.actions = {
        {text("Meridian_go_breach"), [id] { the<model::CardRoleManager>().openTrainLayerBreakLayer(id); }},
        {text("Meridian_raise_all"), [id] { the<model::CardRoleManager>().upLevelAcupontToTop(id); }, canRaise},
        {text("Meridian_raise"), [id, current] { the<model::CardRoleManager>().upLevelAcupont(id, current); },
         canRaise},
    };
    addPaging(c);
    return c;
}

}  // namespace nf::heroes

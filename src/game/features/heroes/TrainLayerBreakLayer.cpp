/*
 * Builds the breakthrough page for the current hero and picks the point its button acts on.
 * content() fills the facts first, then asks breachPoint() for a candidate. With none it ends on a
 * single message and no action; with one it looks up that point's next breakthrough row for the
 * cost and value, and the button hands the hero's gmId and the position to CardRoleManager.
 */
#include "game/features/heroes/TrainLayerBreakLayer.h"

#include "game/common/AlertManager.h"
#include "game/data/MartialTables.h"
#include "game/model/CardRole.h"

namespace nf::heroes {

namespace {

ScreenRegistration<TrainLayerBreakLayer> trainLayerBreakLayerRegistration{std::string(TrainLayerBreakLayer::kPath)};

using data::text;

constexpr int kPercent = 100;
constexpr int kPointsPerLine = 4;

}  // namespace

// A point drops out when it has no info, no attribute type or no row for its next breakthrough, or
// when its level is below that row's min_level. The strict comparison lets the earliest position
// win a tie: eligible points at breakthrough levels 2, 1 and 1 give position 2. A hero without a
// configuration has a count of 0 and gets none.
std::optional<int> TrainLayerBreakLayer::breachPoint(const model::CardRole& hero) {
    const auto* config = data::MeridianConfigure().findByRoleId(hero.id);
    const int count = config ? config->acupointLength().value_or(0) : 0;
    std::optional<int> best;
    int bestLevel = 0;
    for (int p = 1; p <= count; ++p) {
        const auto* point = hero.GetAcupointInfo(p);
        const auto type = config->getAttributeKey(p);
        if (!point || !type) continue;
        const int breach = point->breachLevel.value_or(0);
        const auto* next = data::AcupointBreachData().getData(*type, breach + 1);
        if (!next || point->level < next->min_level) continue;
        if (!best || breach < bestLevel) {
            best = p;
            bestLevel = breach;
        }
    }
    return best;
}

kit::HeroFrame::Content TrainLayerBreakLayer::content() {
    Content c{.title = text("MeridianBreach_title")};
    const model::HeroPtr h = hero();
    if (!h) return c;
    c.hero = h.get();
    const model::BreachCountdown clock = the<model::CardRoleManager>().getBreachCutDownTime();
    c.facts.push_back(phrase(text("MeridianBreach_rate"), clock.rate / kPercent, clock.wait));
    const auto* config = data::MeridianConfigure().findByRoleId(h->id);
    const int count = config ? config->acupointLength().value_or(0) : 0;
    std::string line;
    for (int p = 1; p <= count; ++p) {
        const auto* point = h->GetAcupointInfo(p);
        const auto type = config->getAttributeKey(p);
        if (!line.empty()) line += "  ";
        line += phrase(text("MeridianBreach_point"), type ? data::textAt("AttributeTypeStr", *type) : std::string(),
                       point ? point->breachLevel.value_or(0) : 0);
        // The second condition flushes a last line that is not full: 6 points give one line of 4
        // and one of 2.
        if (p % kPointsPerLine == 0 || p == count) {
            c.facts.push_back(line);
            line.clear();
        }
    }
    const std::optional<int> point = breachPoint(*h);
    if (!point) {
        c.steps.push_back(text("MeridianBreach_none"));
        return c;
    }
    // The pointers are used unchecked from here because breachPoint() returns a position only
    // after the same lookups of config, point, type and next row succeeded. Keep both sets of
    // lookups in step.
    const auto* at = h->GetAcupointInfo(*point);
    const auto type = config->getAttributeKey(*point);
    const auto* next = data::AcupointBreachData().getData(*type, at->breachLevel.value_or(0) + 1);
    c.steps.push_back(phrase(text("MeridianBreach_next"), data::textAt("AttributeTypeStr", *type),
                             at->breachLevel.value_or(0) + 1, static_cast<long long>(next->getConsume()), next->value));
    const model::HeroGmId id = h->gmId;
    const int position = *point;
    // Open whenever a point can break through: a tap short of the coins meets the coin-shortage dialog.
    c.actions = {{text("MeridianBreach_go"),
                  [id, position] { the<model::CardRoleManager>().AcupointInfoLevelUp(id, position); }, true,
                  static_cast<long long>(next->getConsume())}};
    return c;
}

}  // namespace nf::heroes

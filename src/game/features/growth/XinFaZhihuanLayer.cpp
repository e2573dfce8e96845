/*
 * Runs the exchange of one method for another: a source is chosen among the unworn methods, a
 * target among the item rows that match it, and the request is sent with both. Choosing a source
 * through setSelectId() resets the target, since the valid targets depend on the source. content()
 * checks the target again before showing it, so a stale choice does not reach the button.
 */
#include "game/features/growth/XinFaZhihuanLayer.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/data/HeartMethodTables.h"
#include "game/data/ItemTable.h"
#include "game/features/growth/GrowthShared.h"

namespace nf::growth {

namespace {

ScreenRegistration<XinFaZhihuanLayer> xinFaZhihuanLayerRegistration{std::string(XinFaZhihuanLayer::kPath)};

using data::text;

XinFaArray candidates() { return the<XinFaManager>().getAllUnEquippedXinFa(); }

}  // namespace

// Can be called before the screen has its widgets: the choice is stored either way and the redraw
// happens only once ui() exists.
void XinFaZhihuanLayer::setSelectId(std::int64_t instanceId) {
    instanceId_ = instanceId;
    target_.reset();
    if (const XinFaPtr m = method()) {
        const auto targets = targetsOf(*m);
        if (!targets.empty()) target_ = targets.front();
    }
    if (ui()) refresh();
}

// A target must share the quality and kind of the method and be a different item; the result may
// be empty.
std::vector<int> XinFaZhihuanLayer::targetsOf(const CardXinFa& m) const {
    std::vector<int> targets;
    for (const auto* row : data::ItemData().GetArrayByType(CardXinFa::kMethodType))
        if (row->quality == m.quality && row->id != m.itemId && row->kind == m.getConfigKind())
            targets.push_back(row->id);
    return targets;
}

kit::HeroFrame::Content XinFaZhihuanLayer::content() {
    Content c{.title = text("XinFa_exchange_title")};
    // With nothing chosen yet, the first unworn method is taken; QKArray positions start at 1.
    if (instanceId_ == 0 && !candidates().empty()) setSelectId((*candidates().objectAt(1))->instanceId);
    const XinFaPtr m = methodShown(c);
    if (!m) {
        // Replaces the line methodShown() added instead of adding a second one.
        c.facts = {text("XinFa_exchange_none")};
        return c;
    }
    const auto targets = targetsOf(*m);
    if (target_ && std::find(targets.begin(), targets.end(), *target_) == targets.end()) target_.reset();
    if (!target_ && !targets.empty()) target_ = targets.front();
    const auto* targetRow = target_ ? data::ItemData().objectByID(*target_) : nullptr;
    c.facts.push_back(targetRow ? say("XinFa_exchange_target", targetRow->name) : text("XinFa_exchange_none"));
    if (targetRow && !targetRow->details.empty()) c.facts.push_back(targetRow->details);
    for (const auto& line : kit::attributeLines(m->getTotalAttribute().attribute, kAttributeLines))
        c.facts.push_back(line);
    // The lookup uses fixed arguments, so the price does not vary with the method or the target.
    const auto cost = data::KongfuMethodExchangeData().GetCostByBreachDifference(1, 2);
    std::vector<data::DropRecord> costs;
    if (cost && cost->type) costs.push_back(*cost);
    c.steps.push_back(say("XinFa_cost", costText(costs)));
    const std::int64_t id = m->instanceId;
    const int into = target_.value_or(0);
    // A worn method can be shown but not exchanged. The id 0 for a missing target is not sent,
    // since the button is then disabled.
    c.actions = {{text("XinFa_exchange_go"), [id, into] { the<XinFaManager>().sendXinfaZhiHuan(id, into); },
                  targetRow != nullptr && !m->isWorn() && canPay(costs)}};
    c.sides = {{text("XinFa_exchange_pick"), [this] { pickMethod(1); }, candidates().length() > 1},
               {text("XinFa_exchange_to"), [this] { pickTarget(1); }, targets.size() > 1}};
    return c;
}

// Steps through the unworn methods in a circle. If the current one is not among them, counting
// starts from position 1. With three methods, position 3 and by = 1 give (3 - 1 + 1 + 3) % 3 + 1 =
// 1.
void XinFaZhihuanLayer::pickMethod(int by) {
    const XinFaArray all = candidates();
    if (all.empty()) return;
    int at = 1;
    for (int i = 1; i <= all.length(); ++i)
        if ((*all.objectAt(i))->instanceId == instanceId_) at = i;
    at = (at - 1 + by + all.length()) % all.length() + 1;
    setSelectId((*all.objectAt(at))->instanceId);
}

void XinFaZhihuanLayer::pickTarget(int by) {
    const XinFaPtr m = method();
    if (!m) return;
    const auto targets = targetsOf(*m);
    if (targets.empty()) return;
    const auto it = std::find(targets.begin(), targets.end(), target_.value_or(0));
    // This index starts at 0, unlike the one in pickMethod(). An unknown target counts as the
    // first, so by = 1 then picks the second.
    const int at = it == targets.end() ? 0 : static_cast<int>(it - targets.begin());
    const int size = static_cast<int>(targets.size());
    target_ = targets[std::size_t((at + by + size) % size)];
    refresh();
}

}  // namespace nf::growth

/*
 * Shows one heart method with its figures and the buttons that lead on from it, and lets the
 * player page through a choice of methods. On each content() call the choice is first cut down to
 * what the manager still holds, then the shown method is looked up and the page built from it.
 * Paging only changes instanceId_ and refreshes, so the whole page follows that one id. The
 * buttons act through XinFaManager with ids captured by value.
 */
#include "game/features/growth/XinFaMainLayer.h"

#include "game/common/AlertManager.h"
#include "game/data/ItemTable.h"
#include "game/data/RoleTable.h"
#include "game/features/growth/GrowthShared.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"

namespace nf::growth {

namespace {

ScreenRegistration<XinFaMainLayer> xinFaMainLayerRegistration{std::string(XinFaMainLayer::kPath)};

using data::text;

// Writes one entry per hole, parted by spaces: the hole's level if it is open, a dash if not, as
// in "3 0 -" for two open holes followed by a closed one.
std::string holesText(const CardXinFa& m) {
    std::string levels;
    for (int hole = 1; hole <= CardXinFa::kHoles; ++hole) {
        if (!levels.empty()) levels += " ";
        levels += m.IsGemPosOpen(hole).first ? std::to_string(m.gemHole[std::size_t(hole - 1)]) : "-";
    }
    return say("XinFa_holes", levels);
}

std::string recastText(const CardXinFa& m) {
    std::string levels;
    for (const auto& slot : m.getChongzhuData()) {
        if (!levels.empty()) levels += " ";
        levels += std::to_string(slot.level);
    }
    return say("XinFa_recast_slots", levels);
}

}  // namespace

kit::HeroFrame::Content XinFaMainLayer::content() {
    Content c{.title = text("XinFa_title")};
    // This must come before methodShown, since it may move instanceId_ to another method.
    keepToHeld();
    const XinFaPtr m = methodShown(c);
    if (!m) return c;
    auto& methods = the<XinFaManager>();
    const auto worn = wearer(*m);
    const auto* wearerRow = worn ? data::RoleData().objectByID(worn->id) : nullptr;
    c.facts.push_back(wearerRow ? say("XinFa_worn_by", wearerRow->getName()) : text("XinFa_free"));
    c.facts.push_back(holesText(*m));
    c.facts.push_back(recastText(*m));
    for (const auto& line : kit::attributeLines(m->getTotalAttribute().attribute, kAttributeLines))
        c.facts.push_back(line);
    if (m->config && !m->config->details.empty()) c.steps.push_back(m->config->details);

    const std::int64_t id = m->instanceId;
    const int origin = origin_;
    // Makes a button's action for one page of the operation panel; id and origin are copied, as
    // the press comes after this call has ended.
    const auto page = [id, origin](int type) {
        return [id, origin, type] { the<XinFaManager>().openEquipOperationLayer(id, type, origin); };
    };
    c.actions = {{text("XinFa_go_practice"), page(XinFaManager::select_type_xiulian)},
                 {text("XinFa_go_breach"), page(XinFaManager::select_type_tupo)},
                 {text("XinFa_go_holes"), page(XinFaManager::select_type_ninglian), methods.IsNingLianOpen(id)},
                 {text("XinFa_go_recast"), page(XinFaManager::select_type_mingxin), methods.IsMingXinOpen(id)}};
    c.sides.push_back({text("XinFa_go_gems"), page(XinFaManager::select_type_xiangqian), methods.IsNingLianOpen(id)});
    if (hero_) {
        const model::HeroGmId hero = *hero_;
        // Taking off is offered only when the wearer is the very hero the screen was opened for;
        // otherwise that hero gets the button to put the method on, even if another hero wears it.
        if (worn && worn->gmId == hero)
            c.sides.push_back(
                {text("XinFa_take_off"), [hero, id] { the<XinFaManager>().sendUnEquipHeartMethod(hero, id); }});
        else
            c.sides.push_back({text("XinFa_wear"), [hero, id, item = m->itemId] {
                                   the<XinFaManager>().sendEquipHeartMethod(hero, id, item);
                               }});
    }
    // A free method can be sold from wherever it is shown; a worn one must come off first.
    if (!worn)
        c.sides.push_back({text("XinFa_sell_button"), [id] {
                               // The method is looked up afresh at the press, because it may have
                               // left the list since the page was built; then the press does
                               // nothing.
                               if (const auto sold = the<XinFaManager>().getXinFaByGmId(id))
                                   the<XinFaManager>().getXinFaSellList(*sold);
                           }});
    if (!worn) c.sides.push_back({text("XinFa_exchange"), [id] { the<XinFaManager>().openXinFaZhiHuanLayer(id); }});
    addPaging(c);
    return c;
}

void XinFaMainLayer::keepToHeld() {
    // A method sold or spent from the choice leaves it, and the screen moves on to the first one still held.
    const auto& methods = the<XinFaManager>();
    XinFaArray held;
    for (const auto& m : choice_)
        if (methods.getXinFaByGmId(m->instanceId)) held.push(m);
    choice_ = held;
    // QKArray positions start at 1, so this is the first entry. With an empty choice the id stays
    // as it is.
    if (!methods.getXinFaByGmId(instanceId_) && !choice_.empty()) instanceId_ = (*choice_.objectAt(1))->instanceId;
}

void XinFaMainLayer::addPaging(Content& c) {
    if (choice_.length() <= 1) return;
    const auto step = [this](int by) {
        return [this, by] {
            // A shown method that is not in the choice counts as the first entry.
            int at = 1;
            for (int i = 1; i <= choice_.length(); ++i)
                if ((*choice_.objectAt(i))->instanceId == instanceId_) at = i;
            // Wraps at both ends by working from zero and adding the length so that the remainder
            // is never negative. With 5 entries, a step of -1 from 1 gives (0 - 1 + 5) % 5 + 1 =
            // 5, and +1 from 5 gives (4 + 1 + 5) % 5 + 1 = 1.
            at = (at - 1 + by + choice_.length()) % choice_.length() + 1;
            instanceId_ = (*choice_.objectAt(at))->instanceId;
            refresh();
        };
    };
    c.prev = step(-1);
    c.next = step(1);
}

}  // namespace nf::growth

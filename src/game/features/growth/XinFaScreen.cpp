/*
 * Gives the heart-method screens their common base: events lead to refresh(), and the derived
 * screen's content() then calls methodShown(), which finds the method by instanceId_ and fills in
 * the portrait. Holding the id rather than the object lets a screen notice that its method has
 * been sold or used up. powerChangeOf() previews a step on the shared object itself, so the step
 * and its undo must cancel out exactly.
 */
#include "game/features/growth/XinFaScreen.h"

#include "game/features/heroes/HeroGrowth.h"
#include "game/model/BagManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"

namespace nf::growth {

void XinFaScreen::registerEvents() {
    HeroFrame::registerEvents();
    // Takes any event arguments, so one handler serves events with different payloads.
    const auto redraw = [this](const auto&...) { refresh(); };
    listen(XinFaManager::UpLevel, redraw);
    listen(XinFaManager::XinfaTupoBreach, redraw);
    listen(XinFaManager::HEART_METHOD_CHANGE, redraw);
    listen(XinFaManager::EQUIP_OPERATION, redraw);
    listen(XinFaManager::UNEQUIP_OPERATION, redraw);
    listen(XinFaManager::NingLian, redraw);
    listen(XinFaManager::GemInfo, redraw);
    listen(XinFaManager::XinFaSell, redraw);
    listen(XinFaManager::RESPONSE_HEART_EXCHANGE, redraw);
    listen(XinFaManager::ServerSwitchChangeEvent, redraw);  // refining and recast may open or close
    listen(model::BagManager::ItemAdd, redraw);
    listen(model::BagManager::ItemChange, redraw);
    listen(model::BagManager::ItemDel, redraw);
}

XinFaPtr XinFaScreen::method() const {
    auto* methods = Game::current().find<XinFaManager>();
    return methods ? methods->getXinFaByGmId(instanceId_) : nullptr;
}

XinFaPtr XinFaScreen::methodShown(Content& c) const {
    const XinFaPtr m = method();
    if (m)
        c.portrait = portraitOf(*m);
    else
        c.facts.push_back(data::text("XinFa_gone"));
    return m;
}

// For a worn method, equip.templateId is what the hero is looked up by. Null means unworn or that
// the hero was not found.
std::shared_ptr<model::CardRole> XinFaScreen::wearer(const CardXinFa& m) const {
    if (!m.isWorn()) return nullptr;
    auto* heroes = Game::current().find<model::CardRoleManager>();
    return heroes ? heroes->getRoleById(m.equip.templateId) : nullptr;
}

kit::HeroFrame::Portrait XinFaScreen::portraitOf(const CardXinFa& m) {
    // Without a manager the method's own level serves as the maximum.
    const int maxLevel = Game::current().find<XinFaManager>() ? the<XinFaManager>().MAX_LEVEL() : m.level;
    // A fragment stack neither practises nor breaks through: it shows only how many are held.
    const bool fragment = m.isFragment();
    return {.picture = m.getPath(),
            .name = m.getConfigName(),
            .quality = m.quality,
            .level = fragment ? std::string() : say("XinFa_portrait_level", m.level, maxLevel),
            .star = fragment ? std::string() : say("XinFa_portrait_star", m.star, m.Maxstar),
            .power = fragment ? say("XinFa_fragment_count", m.number) : say("XinFa_portrait_power", m.getpower()),
            .stars = 0,
            // The glow of the method's best recast grade.
            .decorate = [id = m.instanceId](QKWidget& picture) {
                // The method is looked up again when the picture is decorated, as it may have left
                // the list by then; the glow function then receives null.
                XinFaManager::BindEffectOnEquip(&picture, the<XinFaManager>().getXinFaByGmId(id).get());
            }};
}

std::string XinFaScreen::powerChangeOf(CardXinFa& m, const std::function<void(CardXinFa&)>& step,
                                       const std::function<void(CardXinFa&)>& undo) const {
    // A worn method is judged by its hero's total power. The callbacks ignore the role they are
    // given and change the method, which the hero shares.
    if (const auto hero = wearer(m)) {
        const long long now = hero->getpower();
        const long long after = heroes::powerAfter(
            *hero, [&](model::CardRole&) { step(m); }, [&](model::CardRole&) { undo(m); });
        return kit::powerChange(now, after);
    }
    // The order matters: power is read before the step and again before the undo. If step raises
    // it from 1000 to 1200, the text compares those two and the method ends at 1000 again.
    const long long now = m.getpower();
    step(m);
    const long long after = m.getpower();
    undo(m);
    return kit::powerChange(now, after);
}

}  // namespace nf::growth

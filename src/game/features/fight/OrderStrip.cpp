/*
 * Keeps the heads on screen in step with a changing list of coming actions. Each update marks the
 * known heads stale, lets move clear the mark of those still listed, and then removes the rest. A
 * new head joins heads_ at the end of its rise, so slots leaves it out until then. The icons are
 * held weakly here and belong to the widget tree.
 */
#include "game/features/fight/OrderStrip.h"

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "game/features/fight/FightUiRules.h"
#include "widgets/QKImage.h"

namespace nf::fight {

OrderStrip::OrderStrip(const Scope& owner, std::function<engine::Vec2(int)> placeOf)
    : owner_(&owner), placeOf_(std::move(placeOf)) {}

void OrderStrip::move(const Entry& entry, int place) {
    const engine::Vec2 to = placeOf_(place);
    for (const auto& head : heads_) {
        if (!head || head->key != entry.key) continue;
        head->stale = false;
        auto icon = head->icon.lock();
        // The place changes when the slide ends, so slots reports the old one meanwhile. A head
        // already at its place is not set moving again.
        if (icon && head->place != place) {
            icon->stopAllActions();
            std::weak_ptr<Head> weak = head;
            icon->runAction(
                engine::Sequence::create(engine::FiniteActionPtr(std::make_shared<engine::MoveTo>(kTweenSeconds, to)),
                                         engine::FiniteActionPtr(std::make_shared<engine::CallFunc>([weak, place] {
                                             if (auto held = weak.lock()) held->place = place;
                                         }))));
        }
        return;
    }
    auto icon = entry.make ? entry.make() : nullptr;
    if (!icon) return;
    // Without a start point, a head bound for y 200 begins at y 170.
    icon->setPosition(entry.from.value_or(engine::Vec2{to.x, to.y - kStartBelow}));
    auto head = std::make_shared<Head>(Head{entry.key, entry.slot, icon, place, false});
    // A head that comes up from below the band fades in as it rises, so that it is not seen hanging under the band
    // over what lies below; a skill's head, rising from its fighter, is seen all the way.
    engine::FiniteActionPtr rise = std::make_shared<engine::MoveTo>(kTweenSeconds, to);
    if (!entry.from) {
        icon->setOpacity(0);
        rise = engine::Spawn::create(rise, engine::FiniteActionPtr(std::make_shared<engine::FadeIn>(kTweenSeconds)));
    }
    // While it rises the head is held by this callback alone, being in no list yet. The scope is
    // tested before this is touched, since the strip may be gone by then.
    icon->runAction(engine::Sequence::create(
        rise, engine::FiniteActionPtr(std::make_shared<engine::CallFunc>([alive = owner_->weak(), this, head] {
            if (alive.expired()) return;
            // A head that finds every slot taken on arrival goes again.
            if (heads_.size() < std::size_t(kOrderPlaces)) {
                heads_.push_back(head);
                return;
            }
            if (auto shown = head->icon.lock()) shown->removeFromParent();
        }))));
}

void OrderStrip::update(const std::vector<Entry>& order) {
    for (const auto& head : heads_)
        if (head) head->stale = true;
    int place = 1;
    for (const Entry& entry : order) {
        // Entries from the sixth on are not visited, so a head pushed that far back stays stale
        // and is removed below.
        if (place > kOrderPlaces) break;
        move(entry, place++);
    }
    std::erase_if(heads_, [](const std::shared_ptr<Head>& head) {
        if (!head || !head->stale) return false;
        if (auto icon = head->icon.lock()) icon->removeFromParent();
        return true;
    });
}

std::vector<std::optional<int>> OrderStrip::slots() const {
    std::vector<std::optional<int>> out(static_cast<std::size_t>(kOrderPlaces));
    for (const auto& head : heads_)
        if (head && head->place >= 1 && head->place <= kOrderPlaces) out[std::size_t(head->place - 1)] = head->slot;
    return out;
}

void OrderStrip::clear() {
    for (const auto& head : heads_)
        if (auto icon = head ? head->icon.lock() : nullptr) icon->removeFromParent();
    heads_.clear();
}

}  // namespace nf::fight

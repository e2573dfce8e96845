/*
 * Finds the shown hero afresh from its instance id at each call, and keeps stacked hero screens on
 * the same hero. An arrow press stores the new hero's id, redraws this screen and dispatches
 * HeroPaged; another listening screen takes the id and redraws too if its own list holds that
 * hero.
 */
#include "game/features/heroes/HeroScreen.h"

#include "game/data/QualityUtil.h"
#include "game/model/CardRole.h"

namespace nf::heroes {

model::HeroPtr HeroScreen::hero() const {
    auto* heroes = Game::current().find<model::CardRoleManager>();
    return heroes ? heroes->getRoleByGmid(gmId_) : nullptr;
}

void HeroScreen::registerEvents() {
    HeroFrame::registerEvents();
    listen(HeroPaged, [this](const HeroScreen* from, model::HeroGmId gmId) {
        auto* heroes = Game::current().find<model::CardRoleManager>();
        const model::HeroPtr now = heroes ? heroes->getRoleByGmid(gmId) : nullptr;
        // Following a page turn dispatches nothing further, so screens cannot set each other off
        // in a loop. Places in the list count from 1, so an index below 1 means the hero is not in
        // it.
        if (from == this || !now || !hero() || gmId == gmId_ || list_.indexOf(now->id) < 1) return;
        gmId_ = gmId;
        refresh();
    });
}

void HeroScreen::addPaging(Content& c) {
    auto* heroes = Game::current().find<model::CardRoleManager>();
    const model::HeroPtr shown = hero();
    if (!heroes || !shown || list_.length() < 2) return;
    const int place = list_.indexOf(shown->id);
    if (place < 1) return;
    // The id is stored before refresh because the redraw finds its hero through gmId_.
    const auto go = [this, heroes](int at) {
        const int* templateId = list_.objectAt(at);
        if (const model::HeroPtr h = templateId ? heroes->getRoleById(*templateId) : nullptr) {
            gmId_ = h->gmId;
            refresh();
            the<Director>().dispatch(HeroPaged, static_cast<const HeroScreen*>(this), gmId_);
        }
    };
    // Paging wraps at both ends: with n = 3, prev from place 1 goes to 3 and next from place 3
    // goes to 1.
    const int n = list_.length();
    c.prev = [go, place, n] { go(place == 1 ? n : place - 1); };
    c.next = [go, place, n] { go(place == n ? 1 : place + 1); };
}

}  // namespace nf::heroes

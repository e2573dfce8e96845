/*
 * Looks the book up again from its instance id at each use, so a book that has been removed
 * elsewhere is noticed at the next redraw. Sky-book and bag events lead to refresh(), and
 * bookShown fills the content with the portrait or with the line that the book is gone. The power
 * preview runs a step on the worn book itself, through its hero, or on a clone. powerNow and
 * powerAfter both choose by wearer(), so the two figures they give can be compared.
 */
#include "game/features/growth/SkyBookScreen.h"

#include "game/data/ItemTable.h"
#include "game/data/ResourceUtil.h"
#include "game/features/growth/GrowthShared.h"
#include "game/features/heroes/HeroGrowth.h"
#include "game/model/BagManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"

namespace nf::growth {

namespace {

// Goods take their name from the item table, and an item id without a row gives an empty string;
// other types are named as resources.
std::string nameOf(const data::DropRecord& cost) {
    if (cost.type.value_or(0) == kGoods) {
        const auto* row = data::ItemData().objectByID(cost.itemId.value_or(0));
        return row ? row->name : std::string();
    }
    return data::GetResourceName(static_cast<data::EnumDropType>(cost.type.value_or(0)));
}

}  // namespace

void SkyBookScreen::registerEvents() {
    HeroFrame::registerEvents();
    // The event's arguments are ignored, so an event about another book redraws this screen too.
    const auto redraw = [this](const auto&...) { refresh(); };
    listen(SkyBookManager::EQUIP_OPERATION, redraw);
    listen(SkyBookManager::UNEQUIP_OPERATION, redraw);
    listen(SkyBookManager::ESSENTIAL_MOSAIC_RESULT, redraw);
    listen(SkyBookManager::ESSENTIAL_MOSAIC_ALL_RESULT, redraw);
    listen(SkyBookManager::ESSENTIAL_UN_MOSAIC_RESULT, redraw);
    listen(SkyBookManager::ESSENTIAL_EXPLODE_RESULT, redraw);
    listen(SkyBookManager::BIBLE_BREACH_RESULT, redraw);
    listen(SkyBookManager::BIBLE_LEVEL_UP_RESULT, redraw);
    listen(SkyBookManager::BIBLE_RESET_RESULT, redraw);
    listen(SkyBookManager::BIBLE_RESOLVE_RESPONSE, redraw);
    listen(SkyBookManager::BIBLE_ADD_RESULT, redraw);
    listen(SkyBookManager::GEM_MOSAIC_RESULT, redraw);
    listen(SkyBookManager::GEM_UN_MOSAIC_RESULT, redraw);
    listen(SkyBookManager::SINGLE_BIBLE_PRACTICE_REPONSE, redraw);
    listen(SkyBookManager::BIBLE_EXCHANGE_REPONSE, redraw);
    listen(SkyBookManager::UpdateZhuJieMsg, redraw);
    listen(SkyBookManager::UpdateInsetMsg, redraw);
    listen(SkyBookManager::UpdateUpMsg, redraw);
    listen(SkyBookManager::MIYAOLIST, redraw);
    listen(SkyBookManager::UpdateSkyBookInfoMsg, redraw);
    listen(SkyBookManager::UpdateOpenSkyBookMsg, redraw);
    listen(SkyBookManager::UpdateSetSkyBookMsg, redraw);
    listen(model::BagManager::ItemAdd, redraw);
    listen(model::BagManager::ItemChange, redraw);
    listen(model::BagManager::ItemDel, redraw);
}

BookPtr SkyBookScreen::book() const {
    auto* books = Game::current().find<SkyBookManager>();
    return books ? books->getItemByInstanceId(instanceId_) : nullptr;
}

BookPtr SkyBookScreen::bookShown(Content& c) const {
    const BookPtr b = book();
    if (b)
        c.portrait = portraitOf(*b);
    else
        c.facts.push_back(data::text("SkyBook_gone"));
    return b;
}

// Null for an unworn book and also when its hero cannot be found; powerNow and powerAfter then
// both count the book's own power.
std::shared_ptr<model::CardRole> SkyBookScreen::wearer(const CardSkyBook& b) const {
    if (!b.isWorn()) return nullptr;
    auto* heroes = Game::current().find<model::CardRoleManager>();
    return heroes ? heroes->getRoleById(b.equip.templateId) : nullptr;
}

kit::HeroFrame::Portrait SkyBookScreen::portraitOf(const CardSkyBook& b) {
    return {.picture = b.GetTextrue(),
            .name = b.getConfigName(),
            .quality = b.quality,
            .level = say("SkyBook_portrait_level", b.level, SkyBookManager::levelCapOf(b)),
            .star = say("SkyBook_portrait_breach", b.tupoLevel),
            .power = say("SkyBook_portrait_power", b.getpower()),
            .stars = b.tupoLevel,
            // The glow of the book's best practice grade.
            .decorate = [id = b.instanceId](QKWidget& picture) {
                // The closure keeps the id and not the book, since it may run after b is gone.
                // When the lookup finds nothing, BindEffectOnEquip returns without touching the
                // picture.
                auto& books = the<SkyBookManager>();
                books.BindEffectOnEquip(&picture, books.getItemByInstanceId(id).get());
            }};
}

long long SkyBookScreen::powerNow(const CardSkyBook& b) const {
    const auto hero = wearer(b);
    return hero ? hero->getpower() : b.getpower();
}

long long SkyBookScreen::powerAfter(CardSkyBook& b, const std::function<void(CardSkyBook&)>& step) const {
    if (const auto hero = wearer(b)) {
        // The worn book is changed in place so that the hero's power takes in the step, and this
        // copy is what the second callback puts back. updatePower follows both the step and the
        // restore, or the book would keep a power that does not fit its state.
        const CardSkyBook before = b;
        return heroes::powerAfter(
            *hero,
            [&](model::CardRole&) {
                step(b);
                b.updatePower();
            },
            [&](model::CardRole&) {
                b = before;
                b.updatePower();
            });
    }
    // The step runs on a clone, so the real book needs no undo. Clearing equip makes the clone
    // unworn, even when b is worn but its hero was not found.
    auto copy = b.clone();
    copy->equip = {};
    step(*copy);
    copy->updatePower();
    return copy->getpower();
}

// A missing number is written as 0, and an empty list gives the text for a free step.
std::string costText(const std::vector<data::DropRecord>& costs) {
    std::string out;
    for (const auto& cost : costs) {
        if (!out.empty()) out += "、";
        out += nameOf(cost) + " " + std::to_string(cost.number.value_or(0));
    }
    return out.empty() ? data::text("SkyBook_free") : out;
}

// Stops at the first cost that is not held; an empty list can be paid.
bool canPay(const std::vector<data::DropRecord>& costs) {
    auto& me = the<model::MainPlayer>();
    for (const auto& cost : costs) {
        const model::CostRecord record{static_cast<data::EnumDropType>(cost.type.value_or(kGoods)), cost.itemId,
                                       cost.number.value_or(0)};
        // A cost record knows goods and the currencies, not yueli (a comprehension's price): that is the player's own.
        const bool held = record.type == data::EnumDropType::YUELI ? me.getYueliValue() >= record.number
                                                                   : me.getGoodsIsEnough(record);
        if (!held) return false;
    }
    return true;
}

}  // namespace nf::growth

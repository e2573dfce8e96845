/*
 * Turns a hero's template id into a quality, an icon and an outline, and paints them into a
 * widget. strategyHeroLook tries ownedHero first and then the table row; showStrategyHero takes
 * its result, and an empty one hides the widget. Child images that are absent or of another type
 * are left out one by one.
 */
#include "game/fight/strategy/StrategyHeroLook.h"

#include "framework/core/Game.h"
#include "game/data/BaseDataManager.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "widgets/QKImage.h"

namespace nf::fight {

std::shared_ptr<model::CardRole> ownedHero(int templateId) {
    auto* heroes = Game::current().find<model::CardRoleManager>();
    // Null also when the game has no CardRoleManager, which sends strategyHeroLook on to the
    // table.
    return heroes && templateId != 0 ? heroes->getRoleById(templateId) : nullptr;
}

std::optional<StrategyHeroLook> strategyHeroLook(int templateId) {
    if (templateId == 0) return std::nullopt;
    if (const auto hero = ownedHero(templateId))
        return StrategyHeroLook{hero->GetQuality(), hero->getIconPath(), hero->outline};
    if (const data::RoleRow* row = data::RoleData().objectByID(templateId))
        return StrategyHeroLook{row->quality, row->getIconPath(), row->outline};
    return std::nullopt;
}

void showStrategyHero(QKWidget& info, const std::optional<StrategyHeroLook>& look) {
    info.setVisible(look.has_value());
    if (!look) return;
    if (auto* frame = dynamic_cast<QKImage*>(info.findDescendant("img_quality")))
        frame->setTexture(data::GetColorIconByQuality(look->quality));
    if (auto* icon = dynamic_cast<QKImage*>(info.findDescendant("img_icon"))) {
        // The portrait is scaled whole into its box: its tile's frame would not survive a nine-slice to a small box.
        const Size box = icon->getContentSize().width * icon->getScaleX() > 0
                             ? Size{icon->getContentSize().width * icon->getScaleX(),
                                    icon->getContentSize().height * icon->getScaleY()}
                             : Size{};
        // The box had to be measured before this, as size and scale are overwritten below. Their
        // product stays the same, so repeated calls keep the box: a 120 wide picture in a 60 wide
        // box gets scale 0.5, and the next call measures 120 * 0.5 = 60 again.
        icon->setTexture(look->icon);
        const Rect picture = icon->getTextureRect();
        if (box.width > 0 && picture.size.width > 0 && picture.size.height > 0) {
            icon->setContentSize(picture.size);
            icon->setScaleX(box.width / picture.size.width);
            icon->setScaleY(box.height / picture.size.height);
        }
    }
    if (auto* job = dynamic_cast<QKImage*>(info.findDescendant("img_zhiye")))
        job->setTexture("ui_new/fight/zhiye_" + look->outline + ".png");
}

}  // namespace nf::fight

/*
 * Fills the named widgets of one list entry from a card. Each widget is fetched by name and type
 * through part() and drawn only when one comes back, so the steps do not depend on each other and
 * nothing is stored between calls.
 */
#include "game/common/kit/HeroEntry.h"

#include <string>
#include <string_view>

#include "game/common/kit/Part.h"
#include "game/data/QualityUtil.h"
#include "game/model/CardRole.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::kit {

void showHeroEntry(QKWidget& entry, const model::CardRole& hero) {
    if (auto* head = part<QKImage>(entry, "img_touxiang")) head->setTexture(hero.getIconPath());
    if (auto* frame = part<QKImage>(entry, "img_pinzhiditu"))
        frame->setTexture(data::GetColorIconByQuality(hero.GetQuality()));
    // A starlevel of 3 adds " +3" to the name; at 0 the name stands alone.
    if (auto* name = part<QKLabel>(entry, "txt_name"))
        name->setText(hero.starlevel > 0 ? hero.name + " +" + std::to_string(hero.starlevel) : hero.name);
    if (auto* profession = part<QKImage>(entry, "img_zhiye"))
        profession->setTexture("ui_new/fight/zhiye_" + hero.outline + ".png");
    if (auto* martial = part<QKImage>(entry, "img_quality"))
        martial->setTexture(data::GetFightRoleIconByWuXueLevel(hero.martialLevel));
    if (auto* level = part<QKLabel>(entry, "txt_lv_word")) level->setText(std::to_string(hero.level));
}

}  // namespace nf::kit

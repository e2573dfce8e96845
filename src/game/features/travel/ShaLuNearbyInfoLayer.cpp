/*
 * Shows one opponent's card and leads on to the versus screen. setInfo keeps a copy of the
 * opponent and fills the widgets from it. The challenge button takes the id from that copy later,
 * so setInfo has to come before a click.
 */
#include "game/features/travel/ShaLuNearbyInfoLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/PlayerHead.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::travel {
namespace {
ScreenRegistration<ShaLuNearbyInfoLayer> shaLuNearbyInfoLayerRegistration{std::string(AdventureManager::kNearbyLayer)};
}

ShaLuNearbyInfoLayer::ShaLuNearbyInfoLayer() : BaseLayer(std::string(kLayout)) { setClassName("ShaLuNearbyInfoLayer"); }

void ShaLuNearbyInfoLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    onClick("btn_challenge", [this] {
        // The id is read before the layer closes, and no member is touched after that, so opening
        // the versus screen does not depend on this layer still being there.
        const std::int64_t id = opponent_.id;
        the<AlertManager>().closeLayer(*this);
        the<AdventureManager>().openShaluVsLayer(id, AdventureManager::fightType_0);
    });
}

void ShaLuNearbyInfoLayer::setInfo(const AdventureOpponent& opponent, int value) {
    opponent_ = opponent;
    value_ = value;
    find<QKImage>("img_head")->setTexture(kit::PlayerHead::heroHead(opponent.icon));
    find<QKLabel>("txt_name")->setText(opponent.name);
    find<QKLabel>("txt_level")
        ->setText(data::stringUtils::format(data::text("youli_level"), opponent.level).value_or(""));
    find<QKLabel>("txt_power1")->setText(std::to_string(opponent.power));
    find<QKLabel>("txt_power2")->setText(std::to_string(opponent.secondPower));
}

}  // namespace nf::travel

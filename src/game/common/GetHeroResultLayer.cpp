/*
 * Presents one hero from the role table and lets a tap leave the screen. initUI starts the light
 * effect once and then fills the widgets through setHero, which can be called again later to swap
 * the hero without restarting the light. Leaving runs the opener's function if one is set and
 * otherwise closes the layer itself.
 */
#include "game/common/GetHeroResultLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf {

namespace {
const ScreenRegistration<GetHeroResultLayer> getHeroResultLayerRegistration{std::string(GetHeroResultLayer::kPath)};
constexpr const char* kLight = "get_reward";
}  // namespace

GetHeroResultLayer::GetHeroResultLayer(int heroId) : BaseLayer(std::string(kLayout)), heroId_(heroId) {
    setClassName("GetHeroResultLayer");
}

void GetHeroResultLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* portrait = find("img_hero");
    auto* ground = dynamic_cast<QKWidget*>(portrait->getParent());
    // The light goes into the portrait's own parent, so the portrait's position can be used
    // unchanged; z -1 puts it below siblings at the default order. The root widget stands in when
    // the parent is no QKWidget.
    kit::EffectPlayer::play(ground ? *ground : *ui, kLight, {.at = portrait->getPosition(), .z = -1, .scale = 1.6f});
    setHero(heroId_);
}

void GetHeroResultLayer::registerEvents() {
    for (auto* target : {ui(), find("panel_frame")}) onClick(*target, [this] { leave(); });
}

void GetHeroResultLayer::setHero(int heroId) {
    heroId_ = heroId;
    const data::RoleRow* row = data::RoleData().objectByID(heroId);
    if (!row) return;  // a hero without a template keeps the layout's look
    find<QKImage>("img_hero")->setTexture(row->getBigImagePath());
    find<QKImage>("img_frame")->setTexture(data::GetColorIconByQuality(row->quality));
    find<QKImage>("img_quality")->setTexture(data::GetFontByQuality(row->quality));
    auto* name = find<QKLabel>("txt_name");
    name->setText(row->name);
    name->setFontFillColor(data::GetColorByQuality(row->quality));
    find<QKLabel>("txt_desc")->setText(row->description);
}

void GetHeroResultLayer::leave() {
    // The return function usually closes this screen: take it first, and call it once.
    auto fn = std::move(returnFun_);
    // A moved-from std::function may still hold something, so it is emptied explicitly. If the
    // opener's function leaves the screen open, the next tap then finds none and closes the layer.
    returnFun_ = nullptr;
    if (fn)
        fn();
    else
        the<AlertManager>().closeLayer(*this);
}

}  // namespace nf

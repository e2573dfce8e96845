// The town's scenery: the ground by day and by night with its drifting effects, and the streaks of light over the
// counters and the buttons that call for a tap.
#include <string>

#include "engine/Armature.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/features/town/MenuLayer.h"
#include "widgets/QKImage.h"

namespace nf::town {

namespace {

constexpr std::string_view kDayGround = "ui_new/home/main_bg1.jpg", kNightGround = "ui_new/home/main_bg_night1.jpg";
// Each time of day has two layers over the ground, the first above the second.
constexpr std::string_view kDayEffects[] = {"main_bg_two_year1", "main_bg_two_year2"};
constexpr std::string_view kNightEffects[] = {"main_bg_two_year_night1", "main_bg_two_year_night2"};
constexpr int kFirstLayerZ = 2, kSecondLayerZ = 1;

// A looping decoration of the ground, at its middle; null when its data cannot be had.
std::shared_ptr<engine::Node> groundEffect(QKWidget& ground, std::string_view name, int z) {
    auto effect = engine::Armature::load("effect/" + std::string(name) + ".xml", std::string(name) + "_anim");
    if (!effect) return nullptr;
    const Size size = ground.getSize();
    effect->setPosition({size.width / 2, size.height / 2});
    ground.addChild(effect, z);
    effect->play("animation", 1);
    return effect;
}

void makeLayers(MenuLayer::GroundEffects& layers, QKWidget& ground, const std::string_view (&names)[2]) {
    if (!layers[0]) layers[0] = groundEffect(ground, names[0], kFirstLayerZ);
    if (!layers[1]) layers[1] = groundEffect(ground, names[1], kSecondLayerZ);
}

void showLayers(const MenuLayer::GroundEffects& layers, bool visible) {
    for (const auto& layer : layers)
        if (layer) layer->setVisible(visible);
}

}  // namespace

void MenuLayer::AddBgImgEffect() {
    makeLayers(noonEffect_, *find<QKWidget>("bg"), kDayEffects);
    showLayers(noonEffect_, !nightShown_ || !night_);
}

void MenuLayer::initNightScene(bool isNight) {
    auto* ground = find<QKImage>("bg");
    const std::string picture(isNight ? kNightGround : kDayGround);
    if (nightShown_ && night_ == isNight) return ground->setTexture(picture);
    // The day's effects may not exist yet when the clock asks first; the night's are made at the first night.
    showLayers(noonEffect_, !isNight);
    if (isNight) makeLayers(nightEffect_, *ground, kNightEffects);
    showLayers(nightEffect_, isNight);
    ground->setTexture(picture);
    nightShown_ = true;
    night_ = isNight;
}

void MenuLayer::AddButtonEffect(QKWidget* widget, std::string_view name, float x, float y) {
    if (!widget) return;
    kit::EffectPlayer::play(*widget, "effect/" + std::string(name) + ".xml", {.at = {x, y}});
}

void MenuLayer::AddResEffect(QKWidget* widget, std::string_view name, float x, float y, int index) {
    if (!widget) return;
    kit::EffectPlayer::play(*widget, "effect/" + std::string(name) + ".xml", {.at = {x, y}, .index = index});
}

void MenuLayer::addResourceEffects() {
    AddResEffect(widget("img_chaungguanling"), "main_res_effect", 86, 27, 2);
    AddResEffect(widget("img_tongbi"), "main_res_effect", 80, 27, 1);
    AddResEffect(widget("img_yuanbao"), "main_res_effect", 83, 26, 0);
    AddResEffect(widget("pveBtn"), "pveBtn_effect", 0, 0, 0);
}

void MenuLayer::addButtonEffects() {
    AddButtonEffect(widget("txt_vip"), "main_vip", 50, 0);
    AddButtonEffect(widget("btn_pay"), "main_pay", 0, 0);
    AddButtonEffect(widget("btn_firstpay"), "main_firstpay", 2, -8);
    for (std::string_view name : {"sevenday", "btn_zhengbasai", "btn_kfFight", "btn_crossGuildBattle"})
        AddButtonEffect(widget(name), "main_huodong", -5, -5);
    AddButtonEffect(widget("btn_youfang"), "main_youfang", 0, 6);
}

}  // namespace nf::town

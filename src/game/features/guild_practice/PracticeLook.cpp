/*
 * Holds the drawing helpers shared by the practice screens and the base of their result popups. A
 * popup starts its light in initUI; a derived class calls filledIn() once its data is set, and the
 * next onShow plays the opening.
 */
#include "game/features/guild_practice/PracticeLook.h"

#include <array>
#include <utility>

#include "framework/core/Director.h"
#include "framework/ui/LayoutAnimation.h"
#include "game/common/AlertManager.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/LayoutActions.h"
#include "game/common/kit/PlayerMarks.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::guild_practice {
namespace {

constexpr std::array<const char*, 3> kPageNames{"pt", "xl", "nl"};
constexpr const char* kLightEffect = "effect/ui/level_up_light.xml";
constexpr Vec2 kLightAt{510, 800};
constexpr int kLightZ = 98;
constexpr double kOpeningEnd = 100;

}  // namespace

QKWidget* child(QKWidget& parent, std::string_view path) {
    return dynamic_cast<QKWidget*>(Director::getChildByPath(&parent, path));
}

void setPicture(QKWidget* widget, const std::string& path) {
    // Images and buttons take their picture through different calls; a null or other widget fails
    // both casts and is left alone.
    if (auto* image = dynamic_cast<QKImage*>(widget)) image->setTexture(path);
    if (auto* button = dynamic_cast<QKButton*>(widget)) button->setTextureNormal(path);
}

void show(QKWidget* widget, bool on) {
    if (widget) widget->setVisible(on);
}

// Pages count from 1: page 2 selected gives btn_xl2.png in kPictureFolder, unselected btn_xl1.png.
// A page outside 1 to 3 would read past kPageNames.
std::string pagePicture(int page, bool selected) {
    return std::string(kPictureFolder) + "btn_" + kPageNames[std::size_t(page - 1)] + (selected ? "2" : "1") + ".png";
}

void drawPageButtons(const BaseLayer& screen, int current) {
    for (int page = 1; page <= int(kPageNames.size()); ++page)
        setPicture(screen.find("btn_" + std::to_string(page)), pagePicture(page, page == current));
}

std::string professionPicture(int profession) { return "ui_new/fight/zhiye_" + std::to_string(profession) + ".png"; }

void ResultPopup::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    kit::EffectPlayer::play(*this->ui(), kLightEffect, {.at = kLightAt, .z = kLightZ, .loop = true});
}

void ResultPopup::registerEvents() {
    onClick("btn_close", [] { the<AlertManager>().close(); });
    ui()->setTouchEnabled(true);
    onClick(
        *ui(),
        [this] {
            // The first tap uses up the skip, even if there is no "Action0" to move; later taps
            // return here.
            if (std::exchange(skipped_, true)) return;
            if (auto* animation = LayoutAnimation::of(*ui()); animation && animation->hasAnimation("Action0"))
                animation->updateToFrame("Action0", kOpeningEnd);
        },
        nullptr);
}

void ResultPopup::onShow() {
    BaseLayer::onShow();
    // The flag is cleared as it is read, so showing the popup again doesn't replay the opening.
    if (std::exchange(toAnimate_, false)) kit::playLayoutAnimation(*this, "Action0");
}

}  // namespace nf::guild_practice

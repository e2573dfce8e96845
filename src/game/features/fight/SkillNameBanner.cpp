/*
 * Builds a hidden panel with a bitmap-font label under the controls' root and shows it for a
 * limited time whenever a name is given. show() sets the text, reveals the panel and starts a
 * one-shot timer that hides it again; stop() cancels that timer and drops the widget pointers,
 * after which show() does nothing. standInPlaceOf() is a separate helper that moves one widget
 * into another's parent.
 */
#include "game/features/fight/SkillNameBanner.h"

#include "framework/core/Director.h"
#include "framework/core/Game.h"
#include "game/common/GameConfig.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabelBMFont.h"

namespace nf::fight {

SkillNameBanner::SkillNameBanner(QKWidget& root, const Scope& owner) : owner_(&owner) {
    auto panel = QKImage::create("ui_new/fight/skillname_bg.png");
    auto label = QKLabelBMFont::create();
    label->setFntFile("font/skill.fnt");
    label->setAnchorPoint({0.5f, 0.5f});
    const auto size = panel->getSize();
    label->setPosition({size.width / 2, size.height / 2 + 10});
    panel->addChild(label);
    const auto* config = Game::current().find<GameConfig>();
    const float width = config ? config->WS.width : root.getSize().width;
    panel->setPosition({width / 2, kY});
    panel->setName("skillNamePanel");
    panel->setVisible(false);
    root.addChild(panel, kZ);
    panel_ = panel.get();
    label_ = label.get();
}

void SkillNameBanner::show(const std::string& name) {
    if (!panel_) return;
    label_->setText(name);
    // Without this, the timer of the previous name would hide the new one before its full 1600 ms.
    if (timer_) the<Director>().timers().remove(timer_);
    panel_->setVisible(true);
    timer_ = the<Director>().addTimer(
        *owner_, kShownMs, 1,
        [this](double) {
            timer_ = 0;
            if (panel_) panel_->setVisible(false);
        },
        nullptr);
}

void SkillNameBanner::stop() {
    if (panel_) panel_->stopAllActions();
    if (timer_) the<Director>().timers().remove(timer_);
    timer_ = 0;
    panel_ = nullptr;
    label_ = nullptr;
}

void standInPlaceOf(QKWidget& button, QKWidget& other) {
    auto* corner = other.getParent();
    if (!corner || button.getParent() == corner) return;
    // Keeps the button alive between the two parents, as removeFromParent() gives up the old one's
    // reference.
    const auto held = button.shared();
    button.removeFromParent();
    corner->addChild(held, other.getLocalZOrder());
    button.setPosition(other.getPosition());
}

}  // namespace nf::fight

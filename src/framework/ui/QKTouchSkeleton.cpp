/*
 * Builds an armature from a file and lays a touch panel over its box. IMSpCreate leaves the
 * armature's own touch off, so a fresh skeleton is tapped through its panel. Later switches and
 * click handlers go to both.
 */
#include "framework/ui/QKTouchSkeleton.h"

#include <string>

namespace nf {

void QKTouchSkeleton::setTouchEnabled(bool on) {
    QKArmature::setTouchEnabled(on);
    if (touchPanel_) touchPanel_->setTouchEnabled(on);
}

void QKTouchSkeleton::addClickListener(std::function<void(QKWidget&)> handler) {
    // The panel takes a copy first, because the next line moves the handler away.
    if (touchPanel_) touchPanel_->addZQListener(QKWIDGET_CLICK, handler);
    addZQListener(QKWIDGET_CLICK, std::move(handler));
}

std::shared_ptr<QKTouchSkeleton> IMSpCreate(std::string_view file) {
    QKResourceHelper::instance().addArmatureFromJsonFile(file);
    std::string name(file);
    if (const auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    if (const auto slash = name.find_last_of("/\\"); slash != std::string::npos) name.erase(0, slash + 1);
    auto skeleton = std::make_shared<QKTouchSkeleton>();
    if (!skeleton->setArmature(name)) return nullptr;
    // The box is known once the first pose is laid out.
    skeleton->tick(0);
    const Size box = skeleton->getSize();
    skeleton->touchPanel_ = QKPanel::create();
    skeleton->touchPanel_->setSize(box);
    skeleton->touchPanel_->setAnchorPoint({0.5f, 0});
    skeleton->touchPanel_->setPosition(box.width * skeleton->getAnchorPoint().x,
                                       box.height * skeleton->getAnchorPoint().y);
    skeleton->addChild(skeleton->touchPanel_);
    // The qualified call switches off the armature alone; the class's own setTouchEnabled would
    // silence the panel as well.
    skeleton->QKArmature::setTouchEnabled(false);
    return skeleton;
}

}  // namespace nf

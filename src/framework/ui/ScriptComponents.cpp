/*
 * Carries one widget's state over to another and makes two component classes reachable by name.
 * Values pass through public getters and setters, so the target handles each one as an ordinary
 * change, and the copy ends with the layout parameters, which can also be copied alone.
 * Registration shares no state with the copying; it only hands two static functions to the
 * registry.
 */
#include "framework/ui/ScriptComponents.h"

#include "framework/ui/QKBigMap.h"
#include "framework/ui/QKIconLabel.h"
#include "framework/ui/QKUIBase.h"

namespace nf {

void scriptComponentsCopyProperties(QKWidget& target, const QKWidget& source) {
    auto* icon = dynamic_cast<QKIconLabel*>(&target);
    target.setEnabled(source.isEnabled());
    target.setVisible(source.isVisible());
    target.setTouchEnabled(source.isTouchEnabled());
    target.setZOrder(source.getZOrder());
    target.setTag(source.getTag());
    target.setName(source.getName());
    target.setSizeType(source.getSizeType());
    // The size setters are called through the QKIconLabel pointer when the cast succeeds, so
    // versions declared by that class are chosen; through QKWidget& just a virtual override would
    // be.
    if (icon) {
        icon->setSize(source.getSize());
        icon->setSizePercent(source.getSizePercent());
    } else {
        target.setSize(source.getSize());
        target.setSizePercent(source.getSizePercent());
    }
    target.setPositionType(source.getPositionType());
    target.setPositionPercent(source.getPositionPercent());
    target.setPosition(source.getPosition());
    target.setAnchorPoint(source.getAnchorPoint());
    target.setScaleX(source.getScaleX());
    target.setScaleY(source.getScaleY());
    // The per-axis angles follow the plain rotation, so they have the last word if setting it
    // touches both axes.
    target.setRotation(source.getRotation());
    target.setRotationX(source.getRotationX());
    target.setRotationY(source.getRotationY());
    target.setFlipX(source.isFlipX());
    target.setFlipY(source.isFlipY());
    target.setColor(source.getColor());
    target.setOpacity(source.getOpacity());
    target.setCascadeOpacityEnabled(source.isCascadeOpacityEnabled());
    target.setCascadeColorEnabled(source.isCascadeColorEnabled());
    scriptComponentsCopyLayoutMsg(target, source);
}

void scriptComponentsCopyLayoutMsg(QKWidget& target, const QKWidget& source) {
    // Kinds are checked independently, so a source with linear and relative parameters passes on
    // both. A kind the source lacks is skipped, not cleared on the target.
    if (auto* linear = source.getLayoutParameterAs<QKLinearLayoutParameter>(LayoutParameterKind::Linear)) {
        // A fresh object keeps later changes to the target's margin or gravity from reaching the
        // source.
        auto copy = std::make_shared<QKLinearLayoutParameter>();
        copy->setMargin(linear->getMargin());
        copy->setGravity(linear->getGravity());
        target.setLayoutParameter(copy);
    }
    if (auto* relative = source.getLayoutParameterAs<QKRelativeLayoutParameter>(LayoutParameterKind::Relative)) {
        auto copy = std::make_shared<QKRelativeLayoutParameter>();
        copy->setRelativeName(source.getName());
        copy->setRelativeToWidgetName(relative->getRelativeToWidgetName());
        copy->setMargin(relative->getMargin());
        copy->setAlign(relative->getAlign());
        target.setLayoutParameter(copy);
    }
    if (source.getLayoutParameter(LayoutParameterKind::Grid))
        target.setLayoutParameter(std::make_shared<QKGridLayoutParameter>());
}

void initScriptComponents(UIModuleRegistry& registry) {
    registry.addComponentPath("scriptcomponents.common.QKIconLabel", QKIconLabel::initControl);
    registry.addComponentPath("scriptcomponents.common.QKBigMap", QKBigMap::initControl);
}

}  // namespace nf

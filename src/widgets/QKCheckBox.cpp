/*
 * Shows a check box as two stacked sprites, a background and a tick, and flips the tick on a
 * click. Picture setters and state changes end in onLookChanged, which picks both pictures from
 * the enabled and selected state. A finished touch changes the state first, then redraws, then
 * fires the matching event, so handlers already see the new state.
 */
#include "widgets/QKCheckBox.h"

#include "engine/Scale9Sprite.h"
#include "widgets/Look.h"
#include "widgets/WidgetHost.h"

namespace nf {

// --- check box ---------------------------------------------------------------------------------------------

QKCheckBox::QKCheckBox() {
    setClassName("QKCheckBox");
    setTouchEnabled(true);
    setIgnoreContentAdapt(true);
}

void QKCheckBox::setTextureBackGround(std::string path) {
    back_ = std::move(path);
    if (isIgnoreContentAdaptWithSize()) setContentSize(getAutoSize());
    onLookChanged();
}

Size QKCheckBox::getAutoSize() const { return WidgetHost::pictureSize(back_).value_or(getContentSize()); }

void QKCheckBox::onLookChanged() {
    // Disabled wins over ticked, and a variant without a path falls through: a disabled, ticked
    // box with no disabled picture shows the selected one.
    const std::string& back = !isEnabled() && !backDisabled_.empty() ? backDisabled_
                              : selected_ && !backSelected_.empty()  ? backSelected_
                                                                     : back_;
    look::picture(*this, back_Sprite_, back, getContentSize(), false, {});
    // The tick keeps its own size, in the middle of the box.
    const std::string& cross = !isEnabled() && !crossDisabled_.empty() ? crossDisabled_ : cross_;
    const Size crossSize = WidgetHost::pictureSize(cross).value_or(getContentSize());
    // Unticked passes an empty path in place of the tick. One z step above the background keeps
    // the tick in front.
    look::picture(*this, crossSprite_, selected_ ? cross : std::string(), crossSize, false, {}, look::kBackZ + 1);
    // A 40 wide box with a 24 wide tick puts it at x = 8; a tick larger than the box gets a
    // negative offset and sticks out evenly.
    if (crossSprite_)
        crossSprite_->setPosition((getContentSize().width - crossSize.width) / 2,
                                  (getContentSize().height - crossSize.height) / 2);
}

void QKCheckBox::onSizeChanged() {
    QKWidget::onSizeChanged();
    onLookChanged();
}

void QKCheckBox::onTouchEnded(const Touch& touch) {
    const bool clicks = releaseClicks(touch) && isEnabled();
    // Keeps the widget alive through the handlers, which may drop the last other reference before
    // the base call below.
    auto self = shared();
    // With click type 1 a ticked box neither changes nor fires, though the base class still gets
    // the touch.
    if (clicks && !(clickType_ == 1 && selected_)) {
        selected_ = !selected_;
        onLookChanged();
        if (selected_)
            fire(QKCHECKBOX_SELECTED, *this);
        else
            fire(QKCHECKBOX_UNSELECTED, *this);
    }
    QKWidget::onTouchEnded(touch);
}

void QKCheckBox::copyProperties(const QKWidget& source) {
    QKWidget::copyProperties(source);
    // The source must be a check box, since the cast is unchecked. Fields are copied directly, so
    // no selection event fires.
    const auto& s = static_cast<const QKCheckBox&>(source);
    back_ = s.back_, backSelected_ = s.backSelected_, backDisabled_ = s.backDisabled_;
    cross_ = s.cross_, crossDisabled_ = s.crossDisabled_;
    selected_ = s.selected_, clickType_ = s.clickType_;
    onLookChanged();
}

}  // namespace nf

#include "widgets/QKButton.h"

#include <algorithm>

#include "engine/Scale9Sprite.h"
#include "widgets/Look.h"
#include "widgets/WidgetHost.h"

namespace nf {

// --- button ------------------------------------------------------------------------------------------------

QKButton::QKButton() {
    setClassName("QKButton");
    setTouchEnabled(true);
    ignoreContentAdaptWithSize(true);
    title_ = QKLabel::create();
    title_->setZQFlagEnabled(NodeFlag::PrivateChild, true);
    title_->setTextHorizontalAlignment(TextHAlign::Center);
    title_->setTextVerticalAlignment(TextVAlign::Center);
    addChild(title_, 1);
}

std::shared_ptr<QKButton> QKButton::create(std::string normal) {
    auto button = create();
    button->setTextureNormal(std::move(normal));
    return button;
}

void QKButton::setTextureNormal(std::string path) {
    normal_ = std::move(path);
    if (isIgnoreContentAdaptWithSize() && !isScale9Enabled()) setContentSize(getAutoSize());
    onLookChanged();
}

Size QKButton::getAutoSize() const {
    if (auto s = WidgetHost::pictureSize(normal_)) return *s;
    return getContentSize();
}

const std::string& QKButton::shownTexture() const {
    if (!isEnabled() && !disabled_.empty()) return disabled_;
    if (isShownPressed() && !pressed_.empty()) return pressed_;
    return normal_;
}

void QKButton::setText(std::string text) {
    title_->setText(std::move(text));
    placeTitle();
}
const std::string& QKButton::getText() const { return title_->getText(); }

void QKButton::setFontColor(Color3 color) {
    fontColor_ = color;
    title_->setColor(color);
}

void QKButton::setFontSize(float size) {
    title_->setFontSize(size);
    placeTitle();
}
float QKButton::getFontSize() const { return title_->getFontSize(); }

void QKButton::setFontName(std::string name) {
    title_->setFontName(std::move(name));
    placeTitle();
}
const std::string& QKButton::getFontName() const { return title_->getFontName(); }

void QKButton::setTextHorizontalAlignment(TextHAlign align) {
    title_->setTextHorizontalAlignment(align);
    placeTitle();
}
TextHAlign QKButton::getTextHorizontalAlignment() const { return title_->getTextHorizontalAlignment(); }
void QKButton::setTextVerticalAlignment(TextVAlign align) {
    title_->setTextVerticalAlignment(align);
    placeTitle();
}
TextVAlign QKButton::getTextVerticalAlignment() const { return title_->getTextVerticalAlignment(); }

void QKButton::placeTitle() {
    const Size s = getContentSize();
    const float x = title_->getTextHorizontalAlignment() == TextHAlign::Left    ? 0.0f
                    : title_->getTextHorizontalAlignment() == TextHAlign::Right ? 1.0f
                                                                                : 0.5f;
    const float y = title_->getTextVerticalAlignment() == TextVAlign::Bottom ? 0.0f
                    : title_->getTextVerticalAlignment() == TextVAlign::Top  ? 1.0f
                                                                             : 0.5f;
    title_->setAnchorPoint({x, y});
    title_->setPosition(s.width * x, s.height * y);
}

void QKButton::onSizeChanged() {
    QKWidget::onSizeChanged();
    placeTitle();
    onLookChanged();
}

void QKButton::onLookChanged() {
    if (title_->getShaderProgram() != getShaderProgram()) title_->setShaderProgram(getShaderProgram(), false);
    look::picture(*this, sprite_, shownTexture(), getContentSize(), isScale9Enabled(), getCapInsets());
    if (!sprite_) return;
    const bool pressedLook = isShownPressed() && pressed_.empty();
    if (!isEnabled() && disabled_.empty())
        sprite_->setShaderName("GrayShader");
    else if (pressedLook && (isClickHighLightEnabled() || clickImgAdd_))
        sprite_->setShaderName("HighLight");
    else if (pressedLook)
        sprite_->setColor({200, 200, 200});  // a pressed button without its own picture darkens
}

void QKButton::copyProperties(const QKWidget& source) {
    QKWidget::copyProperties(source);
    const auto& s = static_cast<const QKButton&>(source);
    normal_ = s.normal_, pressed_ = s.pressed_, disabled_ = s.disabled_;
    fontColor_ = s.fontColor_, clickImgAdd_ = s.clickImgAdd_, forcedPress_ = s.forcedPress_;
    title_->copyProperties(*s.title_);
    placeTitle();
    onLookChanged();
}

// --- check box ---------------------------------------------------------------------------------------------

QKCheckBox::QKCheckBox() {
    setClassName("QKCheckBox");
    setTouchEnabled(true);
    ignoreContentAdaptWithSize(true);
}

void QKCheckBox::setTextureBackGround(std::string path) {
    back_ = std::move(path);
    if (isIgnoreContentAdaptWithSize()) setContentSize(getAutoSize());
    onLookChanged();
}

Size QKCheckBox::getAutoSize() const { return WidgetHost::pictureSize(back_).value_or(getContentSize()); }

void QKCheckBox::onLookChanged() {
    const std::string& back = !isEnabled() && !backDisabled_.empty() ? backDisabled_
                              : selected_ && !backSelected_.empty()  ? backSelected_
                                                                     : back_;
    look::picture(*this, back_Sprite_, back, getContentSize(), false, {});
    // The tick keeps its own size, in the middle of the box.
    const std::string& cross = !isEnabled() && !crossDisabled_.empty() ? crossDisabled_ : cross_;
    const Size crossSize = WidgetHost::pictureSize(cross).value_or(getContentSize());
    look::picture(*this, crossSprite_, selected_ ? cross : std::string(), crossSize, false, {}, look::kBackZ + 1);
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
    auto self = shared();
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
    const auto& s = static_cast<const QKCheckBox&>(source);
    back_ = s.back_, backSelected_ = s.backSelected_, backDisabled_ = s.backDisabled_;
    cross_ = s.cross_, crossDisabled_ = s.crossDisabled_;
    selected_ = s.selected_, clickType_ = s.clickType_;
    onLookChanged();
}

// --- group button and group --------------------------------------------------------------------------------

QKGroupButton::QKGroupButton() { setClassName("QKGroupButton"); }

void QKGroupButton::setSelect(bool on) {
    selected_ = on;
    setHighlighted(on);
    refreshColor();
}

void QKGroupButton::refreshColor() { getLabel()->setColor(selected_ ? selectedColor_ : normalColor_); }

void QKGroupButton::onTouchEnded(const Touch& touch) {
    const bool clicks = releaseClicks(touch) && isEnabled();
    auto self = shared();
    if (clicks)
        if (auto* group = dynamic_cast<QKButtonGroup*>(getParent())) group->selectIndex(index_);
    QKButton::onTouchEnded(touch);
}

void QKGroupButton::copyProperties(const QKWidget& source) {
    QKButton::copyProperties(source);
    const auto& s = static_cast<const QKGroupButton&>(source);
    selected_ = s.selected_, selectedColor_ = s.selectedColor_, normalColor_ = s.normalColor_;
    refreshColor();
}

QKButtonGroup::QKButtonGroup() {
    setClassName("QKButtonGroup");
    setAnchorPoint({0, 0});
}

void QKButtonGroup::addGroupButton(const std::shared_ptr<QKGroupButton>& button) {
    if (!button) return;
    syncing_ = true;
    addChild(button);
    syncing_ = false;
    buttons_.push_back(button);
    renumber();
    doLayout();
}

QKGroupButton* QKButtonGroup::getGroupButtonByIndex(int index) const {
    return index >= 0 && index < getGroupButtonCount() ? buttons_[index].get() : nullptr;
}

void QKButtonGroup::changeGroupButtonIndex(int target, int index) {
    if (index < 0 || index >= getGroupButtonCount() || target < 0 || target >= getGroupButtonCount()) return;
    auto button = buttons_[index];
    buttons_.erase(buttons_.begin() + index);
    buttons_.insert(buttons_.begin() + target, button);
    renumber();
    doLayout();
}

void QKButtonGroup::removeGroupButton(QKGroupButton* button, bool cleanup) {
    if (!button || button->getParent() != this) return;
    button->removeFromParentAndCleanup(cleanup);
}

void QKButtonGroup::onChildrenChanged() {
    QKWidget::onChildrenChanged();
    if (syncing_) return;
    // A button removed by any means leaves the group.
    const auto before = buttons_.size();
    std::erase_if(buttons_, [&](const auto& b) { return b->getParent() != this; });
    if (buttons_.size() != before) renumber(), doLayout();
}

void QKButtonGroup::renumber() {
    for (int i = 0; i < getGroupButtonCount(); ++i) buttons_[i]->index_ = i;
}

void QKButtonGroup::doLayout() {
    const int n = getGroupButtonCount();
    if (n == 0) return;
    Size cell;
    for (const auto& b : buttons_) {
        cell.width = std::max(cell.width, b->getSize().width * std::abs(b->getScaleX()));
        cell.height = std::max(cell.height, b->getSize().height * std::abs(b->getScaleY()));
    }
    const bool rowsFirst = layoutType_ != "vertical";
    int columns = columns_ > 0 ? columns_ : (rowsFirst ? n : 1);
    int rows = rows_ > 0 ? rows_ : (n + columns - 1) / columns;
    if (!rowsFirst && rows_ <= 0) rows = n, columns = 1;
    if (!rowsFirst && columns_ <= 0 && rows_ > 0) columns = (n + rows - 1) / rows;
    const bool fromRight = corner_.rfind("right", 0) == 0;
    const bool fromBottom = corner_.find("bottom") != std::string::npos;
    const float width = columns * cell.width + (columns - 1) * hGap_;
    const float height = rows * cell.height + (rows - 1) * vGap_;
    QKWidget::setContentSize({width, height});
    for (int i = 0; i < n; ++i) {
        const int col = rowsFirst ? i % columns : i / rows;
        const int row = rowsFirst ? i / columns : i % rows;
        float left = col * (cell.width + hGap_);
        float top = height - row * (cell.height + vGap_);
        if (fromRight) left = width - left - cell.width;
        if (fromBottom) top = (row + 1) * cell.height + row * vGap_;
        auto& b = *buttons_[i];
        const Vec2 a = b.getAnchorPoint();
        b.setPosition(left + cell.width * a.x, top - cell.height + cell.height * a.y);
    }
}

void QKButtonGroup::selectIndex(int index) {
    const int before = getSelectedIndex();
    for (const auto& b : buttons_) b->setSelect(b->index_ == index);
    if (getSelectedIndex() != before) fire(QKBUTTONGROUP_CHANGED, *this);
}

int QKButtonGroup::getSelectedIndex() const {
    for (const auto& b : buttons_)
        if (b->isSelect()) return b->index_;
    return -1;
}

void QKButtonGroup::copyChildren(const QKWidget& source) {
    const auto& s = static_cast<const QKButtonGroup&>(source);
    for (QKWidget* child : s.widgetChildren()) {
        auto copy = child->clone(true);
        if (auto button = std::dynamic_pointer_cast<QKGroupButton>(copy))
            addGroupButton(button);
        else if (copy)
            addChild(copy, child->getLocalZOrder());
    }
}

void QKButtonGroup::copyProperties(const QKWidget& source) {
    QKWidget::copyProperties(source);
    const auto& s = static_cast<const QKButtonGroup&>(source);
    layoutType_ = s.layoutType_, corner_ = s.corner_, rows_ = s.rows_, columns_ = s.columns_;
    hGap_ = s.hGap_, vGap_ = s.vGap_;
}

// --- radio group over buttons ------------------------------------------------------------------------------

GroupButtonManager::GroupButtonManager(std::vector<std::shared_ptr<QKButton>> buttons) {
    for (auto& b : buttons) buttons_.emplace_back(engine::NodePtr(b));
}

QKButton* GroupButtonManager::btnDic(int index) const {
    if (index < 0 || index >= static_cast<int>(buttons_.size())) return nullptr;
    return buttons_[index].lock<QKButton>().get();
}

void GroupButtonManager::selectIndex(int index) {
    if (index < 0 || index >= static_cast<int>(buttons_.size())) return;
    selected_ = index;
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) {
        if (auto b = buttons_[i].lock<QKButton>()) {
            b->setHighlighted(i == index);
            b->setTouchEnabled(i != index);
        }
    }
    if (onSelect_)
        if (auto b = buttons_[index].lock<QKButton>()) onSelect_(index, *b);
}

void GroupButtonManager::selectBtn(const QKButton* button) {
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i)
        if (buttons_[i].lock().get() == button) return selectIndex(i);
}

QKButton* GroupButtonManager::getSelectButton() const { return btnDic(selected_); }

}  // namespace nf

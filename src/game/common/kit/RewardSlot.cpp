/*
 * Builds the reward node from its layout and refills it in place, so a reused cell needs no new
 * node. Which name label shows is settled when the node is made; load then changes only pictures,
 * texts and whether the amount and the whole node show. Children are looked up again on each call
 * and skipped when absent, so nothing is remembered outside the node itself.
 */
#include "game/common/kit/RewardSlot.h"

#include <stdexcept>

#include "game/common/BaseLayer.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/QualityUtil.h"
#include "game/data/ResourceUtil.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLabelBMFont.h"

namespace nf::kit {

namespace {
constexpr int kTagCorner = 1023;  // the multiple's ribbon and its number, added once
constexpr int kTagMultiple = 1024;
constexpr const char* kCornerPicture = "ui_new/treasure/img_jiaobiao.png";
constexpr const char* kMultipleFont = "font/num_227.fnt";
constexpr int kMultipleZ = 10;
constexpr Vec2 kCornerAt{22, 82};  // the ribbon across the node's top-left corner
constexpr float kCornerTurn = -40, kCornerScale = 0.6f;
constexpr int kLargeMultiple = 9;  // above it the number is drawn smaller

// Throws when the layout does not load, so callers dereference the result without a check.
WidgetPtr buildNode() {
    WidgetPtr node = Game::current().get<ScreenLayouts>().load(RewardSlot::kLayout);
    if (!node) throw std::runtime_error("no layout " + std::string(RewardSlot::kLayout));
    return node;
}

template <class T>
T* child(QKWidget& node, std::string_view name) {
    return dynamic_cast<T*>(node.getChildByName(name));
}

void show(QKWidget* widget, bool on) {
    if (widget) widget->setVisible(on);
}

/// The frame, icon, fragment mark and the tap that opens the tip; the labels are the caller's.
void fillPicture(QKWidget& node, const RewardDisplay& reward) {
    if (auto* frame = child<QKButton>(node, "bg_icon")) {
        frame->setTextureNormal(data::GetColorIconByQuality(reward.quality.value_or(1)));
        frame->setTouchEnabled(true);
        // The values are copied into the handler, since the tap comes after the reward reference
        // may have gone.
        frame->addZQListener(QKWIDGET_CLICK, [id = reward.itemid, type = reward.type, number = reward.number] {
            ShowItemTipLayer(id, type.value_or(0), number);
        });
    }
    if (auto* icon = child<QKImage>(node, "img_icon")) {
        icon->setTexture(reward.path.value_or(data::GetDefaultIcon()));
        addPieceImg(*icon, reward);
    }
}
}  // namespace

WidgetPtr RewardSlot::create(const std::optional<RewardDisplay>& reward, Look look) {
    WidgetPtr node = buildNode();
    // Only IconNum hides the name; Full and IconNameNum come out alike here. load leaves this
    // choice alone, so it outlasts refills.
    show(node->getChildByName("txt_name"), look != Look::IconNum);
    show(node->getChildByName("txt_namew"), false);
    load(*node, reward);
    return node;
}

void RewardSlot::load(QKWidget& node, const std::optional<RewardDisplay>& reward, bool alwaysShowAmount) {
    // Set both ways, so a node hidden for an empty cell comes back with the next reward. The
    // hidden node keeps its old texts and pictures.
    node.setVisible(reward.has_value());
    if (!reward) return;
    fillPicture(node, *reward);
    const long long amount = reward->number.value_or(1);
    if (auto* number = child<QKLabel>(node, "txt_num")) {
        number->setText(std::to_string(amount));
        number->setVisible(alwaysShowAmount || amount >= 2);
    }
    // Both styles get the text, hidden or not, because a caller may have swapped which one is
    // visible.
    for (const char* name : {"txt_name", "txt_namew"})
        if (auto* label = child<QKLabel>(node, name)) label->setText(reward->name.value_or(""));
}

WidgetPtr RewardSlot::createWithOwned(const RewardDisplay& reward) {
    WidgetPtr node = create(reward, Look::IconNum);
    loadWithOwned(*node, reward);
    return node;
}

void RewardSlot::loadWithOwned(QKWidget& node, const RewardDisplay& reward) {
    // Passing true keeps the label visible for a cost of 1. It has to run before the text below,
    // since load writes the plain amount into the same label.
    load(node, reward, true);
    long long owned = 0;
    const auto* player = Game::current().find<data::TopBarSource>();
    // Owned stays 0 without a player, without an item id or for another type: 3 in the bag against
    // a cost of 5 reads "3/5".
    if (player && reward.type == static_cast<int>(data::EnumDropType::GOODS) && reward.itemid)
        owned = player->bagCount(*reward.itemid);
    if (auto* number = child<QKLabel>(node, "txt_num"))
        number->setText(std::to_string(owned) + "/" + std::to_string(reward.number.value_or(1)));
}

WidgetPtr RewardSlot::createFrame(std::string_view picture, int quality) {
    WidgetPtr node = buildNode();
    for (const char* name : {"txt_num", "txt_name", "txt_namew", "btn_icon"}) show(node->getChildByName(name), false);
    if (auto* frame = child<QKButton>(*node, "bg_icon")) {
        frame->setTextureNormal(data::GetColorIconByQuality(quality));
        frame->setTouchEnabled(false);
    }
    if (auto* icon = child<QKImage>(*node, "img_icon")) icon->setTexture(std::string(picture));
    return node;
}

// Dividing cancels the node's scale: size 20 at scale 0.8 sets font 25, drawn at 20. A scale of 0
// or less leaves the font as it is.
void RewardSlot::keepAmountSize(QKWidget& node, float scale, float size) {
    if (auto* number = child<QKLabel>(node, "txt_num"); number && scale > 0) number->setFontSize(size / scale);
}

void RewardSlot::keepNameSize(QKWidget& node, float scale, float size) {
    if (scale <= 0) return;
    for (const char* name : {"txt_name", "txt_namew"})
        if (auto* label = child<QKLabel>(node, name)) label->setFontSize(size / scale);
}

void RewardSlot::centreAt(QKWidget& node, Vec2 at) {
    node.setAnchorPoint({0.5f, 0.5f});
    node.setPosition(at);
}

void RewardSlot::centreIn(QKWidget& node, const QKWidget& cell) {
    centreAt(node, {cell.getSize().width / 2, cell.getSize().height / 2});
}

// The ribbon and number are found again by tag, so repeated calls reuse one pair instead of
// stacking new ones.
void RewardSlot::setMultiple(QKWidget& node, std::optional<int> multiple) {
    const bool shown = multiple && *multiple > 0;
    auto* corner = dynamic_cast<QKWidget*>(node.getChildByTag(kTagCorner));
    auto* label = dynamic_cast<QKLabelBMFont*>(node.getChildByTag(kTagMultiple));
    if (!shown) {
        show(corner, false);
        show(label, false);
        return;
    }
    if (!corner) {
        auto image = QKImage::create(kCornerPicture);
        image->setPosition(kCornerAt);
        image->setRotation(kCornerTurn);
        image->setScale(kCornerScale);
        image->setTag(kTagCorner);
        node.addChild(image, kMultipleZ);
        corner = image.get();
    }
    if (!label) {
        auto font = QKLabelBMFont::create();
        font->setFntFile(kMultipleFont);
        font->setAnchorPoint({0.5f, 0.5f});
        font->setRotation(kCornerTurn);
        font->setPosition(kCornerAt);
        font->setTag(kTagMultiple);
        node.addChild(font, kMultipleZ);
        label = font.get();
    }
    corner->setVisible(true);
    label->setVisible(true);
    label->setText(std::to_string(*multiple));
    // Chosen on each showing, because a reused node may carry the other size: 9 draws at 0.8, 10
    // at 0.55.
    label->setScale(*multiple > kLargeMultiple ? 0.55f : 0.8f);
}

}  // namespace nf::kit

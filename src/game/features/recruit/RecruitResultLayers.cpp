/*
 * Shows what a draw gave on one of three screens and lets the player draw again from there. The
 * screens keep only the kind and, for a single result, a position; the elements themselves are
 * read from GetCardManager's current list, so that list must be filled before a screen is made.
 * Each onShow asks the manager for the price anew. Drawing again closes the screen and sends a new
 * request for the same kind.
 */
#include "game/features/recruit/RecruitResultLayers.h"

#include "game/common/AlertManager.h"
#include "game/common/kit/RewardSlot.h"
#include "game/data/RewardDisplay.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/recruit/GetCardManager.h"
#include "game/features/recruit/RecruitScreens.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::recruit {
namespace {

const ScreenRegistration<GetRoleResultLayer> roleRegistration{std::string(GetRoleResultLayer::kPath)};
const ScreenRegistration<GetItemResultLayer> itemRegistration{std::string(GetItemResultLayer::kPath)};
const ScreenRegistration<GetTenRoleResultLayer> tenRegistration{std::string(GetTenRoleResultLayer::kPath)};

constexpr float kTenScale = 0.9f;
constexpr Vec2 kTenStep{152, 160};

/// The drawn element at a position from 1; none past the list.
std::optional<s2c::DrawnElement> drawn(int index) {
    // Positions count from 1, so with a list of ten, position 10 reads entry 9, while 0 and 11
    // give nothing.
    const auto& list = the<GetCardManager>().getCardTypeList();
    if (index < 1 || index > int(list.size())) return std::nullopt;
    return list[std::size_t(index - 1)];
}

std::optional<data::RewardDisplay> displayOf(const s2c::DrawnElement& e) {
    // An element without a number counts as one piece.
    return data::getReward({e.resType, e.resId, e.number.value_or(1)});
}

/// The price of drawing the kind again, beside the screen's 再来一次.
void showAgainPrice(BaseLayer& result, int kind) {
    showDrawPrice(the<GetCardManager>().drawPrice(kind), *result.find<QKImage>("img_cost"),
                  *result.find<QKLabel>("txt_cost"), *result.find("btn_again"));
}

void open(const LayerPtr& layer, LayerMode mode) {
    auto& alerts = the<AlertManager>();
    alerts.addLayer(layer, mode);
    alerts.show();
}

}  // namespace

void openRoleResultScreen(int kind, int index) { open(makeLayer<GetRoleResultLayer>(kind, index), LayerMode::Block); }

void openItemResultScreen(int kind, int index) {
    open(makeLayer<GetItemResultLayer>(kind, index), LayerMode::BlockAndGray);
}

void openTenResultScreen(int kind) {
    auto layer = makeLayer<GetTenRoleResultLayer>(kind);
    layer->setName(std::string(GetTenRoleResultLayer::kPath));
    open(layer, LayerMode::BlockAndGray);
}

void drawAgain(BaseLayer& result, int kind) {
    the<AlertManager>().closeLayer(result);
    // The kind arrives by value, copied from the screen's field before the screen closes, so it is
    // still good for the request here.
    the<GetCardManager>().SendGetCardMsg(kind);
}

void showDrawPrice(const DrawPrice& price, QKImage& icon, QKLabel& label, const QKWidget& button) {
    constexpr float kGap = 4;
    // The picture and the text are set before any width is read, because the layout below depends
    // on both sizes.
    icon.setVisible(price.icon.has_value());
    if (price.icon) icon.setTexture(*price.icon);
    label.setText(price.text);
    // The icon and the figure stand as one line in the middle over (or under) the button.
    const float iconWidth = price.icon ? icon.getSize().width * icon.getScaleX() : 0;
    const float lead = price.icon ? iconWidth + kGap : 0;
    // The button's x is taken as the middle of the line. With an icon 20 wide, the gap of 4, a
    // label 76 wide and the button at 300, the line is 100 wide: left is 250 and the label starts
    // at 274.
    const float left = button.getPositionX() - (lead + label.getSize().width * label.getScaleX()) / 2;
    // Anchoring the label at its left edge lets it start exactly at left + lead; its vertical
    // anchor is kept.
    label.setAnchorPoint({0, label.getAnchorPoint().y});
    label.setPositionX(left + lead);
    // The icon keeps its own anchor, so its position is moved by that share of its width: 20 wide
    // at left 250 with anchor 0.5 stands at 260.
    icon.setPositionX(left + iconWidth * icon.getAnchorPoint().x);
}

// --- one hero ---------------------------------------------------------------------------------------------------

GetRoleResultLayer::GetRoleResultLayer(int kind, int index)
    : GetHeroResultLayer(drawn(index) ? drawn(index)->resId.value_or(0) : 0), kind_(kind), index_(index) {
    // The base constructor is given only the hero's id, which is 0 when the position holds
    // nothing, so this screen's own layout is set here.
    setLayoutPath(std::string(kLayout));
    setClassName("GetRoleResultLayer");
}

void GetRoleResultLayer::registerEvents() {
    // The buttons decide here, so a tap elsewhere does not leave.
    onClick("btn_ok", [this] { the<AlertManager>().closeLayer(*this); });
    onClick("btn_again", [this] { drawAgain(*this, kind_); });
}

void GetRoleResultLayer::onShow() {
    GetHeroResultLayer::onShow();
    showAgainPrice(*this, kind_);
}

// --- one thing --------------------------------------------------------------------------------------------------

GetItemResultLayer::GetItemResultLayer(int kind, int index)
    : BaseLayer(std::string(kLayout)), kind_(kind), index_(index) {
    setClassName("GetItemResultLayer");
}

void GetItemResultLayer::initUI(const WidgetPtr& ui) { BaseLayer::initUI(ui); }

void GetItemResultLayer::registerEvents() {
    onClick("btn_ok", [this] { the<AlertManager>().closeLayer(*this); });
    onClick("btn_again", [this] { drawAgain(*this, kind_); });
}

void GetItemResultLayer::onShow() {
    BaseLayer::onShow();
    showAgainPrice(*this, kind_);
    const auto element = drawn(index_);
    const auto reward = element ? displayOf(*element) : std::nullopt;
    auto* area = find("panel_item");
    // The screen can be shown more than once; clearing the area keeps a second slot from piling up
    // on the first.
    area->removeAllChildren();
    // The slot is made even when there is no reward; the name is then empty and the count 0.
    auto node = kit::RewardSlot::create(reward, kit::RewardSlot::Look::IconNum);
    area->addChild(node);
    find<QKLabel>("txt_goods")->setText(reward ? reward->name.value_or("") : "");
    find<QKLabel>("txt_count")
        ->setText(data::stringUtils::format(data::text("GetItemResult_count"), reward ? reward->number.value_or(0) : 0)
                      .value_or(""));
}

// --- a batch of ten ---------------------------------------------------------------------------------------------

GetTenRoleResultLayer::GetTenRoleResultLayer(int kind) : BaseLayer(std::string(kLayout)), kind_(kind) {
    setClassName("GetTenRoleResultLayer");
}

void GetTenRoleResultLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The grid is built on a panel of the loaded layout, so the base initUI has to run first. Five
    // columns put ten rewards in two rows.
    grid_ = kit::RewardGrid(find("panel_list"), {.columns = kColumns,
                                                 .scale = kTenScale,
                                                 .step = kTenStep,
                                                 .look = kit::RewardSlot::Look::IconNameNum,
                                                 .centred = true});
}

void GetTenRoleResultLayer::registerEvents() {
    onClick("btn_ok", [this] { the<AlertManager>().closeLayer(*this); });
    onClick("btn_again", [this] { drawAgain(*this, kind_); });
}

void GetTenRoleResultLayer::removeUI() {
    // The grid is dropped before the base takes down the layout whose panel it was built on.
    grid_ = {};
    BaseLayer::removeUI();
}

void GetTenRoleResultLayer::onShow() {
    BaseLayer::onShow();
    showAgainPrice(*this, kind_);
    std::vector<data::RewardDisplay> rewards;
    // Elements that resolve to no reward are left out, so the grid can hold fewer cells than the
    // list has entries.
    for (const auto& element : the<GetCardManager>().getCardTypeList())
        if (const auto reward = displayOf(element)) rewards.push_back(*reward);
    grid_.show(rewards);
}

}  // namespace nf::recruit

/*
 * Edits a banner in two steps, background first and emblem second, each with its own list and row
 * of colours. The state is kept in the guild model's bannerEdit and not in the layer: taps change
 * the working choice or the step there, and redraw() then paints preview, price, marks and list
 * from it. The starting choice stays untouched meanwhile, for going back and for telling whether
 * anything changed. setData() needs the widgets, so initUI() must have run before it. Saving may
 * send the banner to the guild model, then hands it to the callback and closes the editor.
 */
#include "game/features/guild/EditBannerLayer.h"

#include "framework/ui/QKUIBase.h"
#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/ConstantTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild/FactionHallTab.h"
#include "game/features/guild/GuildHallRules.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKTableView.h"

namespace nf::guild {
namespace {

const ScreenRegistration<EditBannerLayer> editBannerLayerRegistration{std::string(EditBannerLayer::kPath)};

using G = BannerListGeometry;
// Both tables are indexed by colour number minus one. The panels share most button names but
// differ in the second, and for the shared ones the panel's path has to be part of every lookup.
constexpr const char* kBgColourButtons[G::kColours] = {"btn_bai", "btn_hei", "btn_huang",
                                                       "btn_fen", "btn_lan", "btn_hong"};
constexpr const char* kIconColourButtons[G::kColours] = {"btn_bai", "btn_jin", "btn_huang",
                                                         "btn_fen", "btn_lan", "btn_hong"};

// Read from the constant table at each call, so the price shown and the price tested in save()
// come from the same source.
int cost() { return static_cast<int>(data::ConstantData().getValue("guild.change.flag")); }

/// A copy of a panel's hidden selection mark, put on the chosen colour button.
std::shared_ptr<QKWidget> markOn(QKWidget& panel, QKWidget& button, std::shared_ptr<QKWidget> previous) {
    // The earlier copy has to go first, or the old colour would keep its mark beside the new one.
    // The model itself stays hidden in the panel and can be cloned again. The caller must keep the
    // returned copy and pass it in next time.
    if (previous) previous->removeFromParent();
    auto& model = partOf(panel, "img_xuanzhong");
    auto copy = model.clone();
    copy->setVisible(true);
    copy->setPosition(button.getPosition());
    panel.addChild(copy, 10);
    return copy;
}

}  // namespace

EditBannerLayer::EditBannerLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("EditBannerLayer");
    auto& e = edit();
    // The edit state outlives the layer, so a new editor clears what the last one left behind and
    // starts at the background step.
    e.working = {};
    e.stepIndex = 1;
}

BannerEditState& EditBannerLayer::edit() const { return the<FactionManager>().bannerEdit; }
const BannerEditState& EditBannerLayer::state() const { return edit(); }

void EditBannerLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The fill functions capture this layer, which is why dispose() drops both lists before the
    // base class cleans up. The background list has one banner per cell, the emblem list two per
    // column.
    backgrounds_ = kit::RowList(
        *find("panel_slide.list_bg"), [] { return createUIByLayoutNew("guild/FactionChooseFlagCell1"); },
        {G::kBgCellWidth, G::kCellHeight}, [this](QKWidget& cell, int i) { fillBackground(cell, i); },
        {.direction = ScrollDirection::Horizontal});
    emblems_ = kit::RowList(
        *find("panel_slide.list_icon"), [] { return createUIByLayoutNew("guild/FactionChooseFlagCell2"); },
        {G::kIconCellWidth, G::kCellHeight}, [this](QKWidget& cell, int c) { fillEmblems(cell, c); },
        {.direction = ScrollDirection::Horizontal});
    backgrounds_.setCount(G::kBgCells);
    emblems_.setCount(G::kIconColumns);
    find("img_newprice_bg")->setVisible(false);
    find("txt_tips")->setVisible(false);
}

void EditBannerLayer::setData(const BannerChoice& choice, bool withCost, Callback callback) {
    clickCallBack = std::move(callback);
    needMessage = withCost;
    auto& e = edit();
    // Both copies begin equal. Only working changes afterwards, so the reset button can return to
    // starting and save() can compare the two.
    e.starting = choice;
    e.working = choice;
    e.stepIndex = 1;
    redraw();
    scrollLists();
}

void EditBannerLayer::registerEvents() {
    onClick("btn_close", [] { the<AlertManager>().close(); });
    onClick("btn_qizhi1", [this] { chooseStep(1); });
    onClick("btn_qizhi2", [this] { chooseStep(2); });
    onClick("btn_next", [this] {
        edit().stepIndex = 2;
        redraw();
    });
    // Replaces background, emblem and both colours at once, whichever step is open. The list on
    // screen is then scrolled, as the new pick may lie outside the visible part.
    onClick("btn_suiji", [this] {
        edit().working = FactionManager::getRandomBannerInfo();
        redraw();
        scrollLists();
    });
    onClick("btn_huanyuan", [this] {
        edit().working = edit().starting;
        redraw();
    });
    onClick("btn_save", [this] { save(); });
    // Both colour rows call the same method, which picks the field by the current step. That works
    // because drawLeft() shows only the panel belonging to that step.
    for (int c = 1; c <= G::kColours; ++c) {
        onClick(std::string("panel_qz.") + kBgColourButtons[c - 1], [this, c] { chooseColour(c); });
        onClick(std::string("panel_tuan.") + kIconColourButtons[c - 1], [this, c] { chooseColour(c); });
    }
}

void EditBannerLayer::onShow() {
    BaseLayer::onShow();
    redraw();
}

void EditBannerLayer::dispose() {
    backgrounds_ = {};
    emblems_ = {};
    bgMark_.reset();
    iconMark_.reset();
    BaseLayer::dispose();
}

void EditBannerLayer::redraw() {
    drawRight();
    drawLeft();
}

void EditBannerLayer::drawRight() {
    const auto& e = edit();
    const bool first = e.stepIndex == 1;
    find("btn_next")->setVisible(first);
    find("btn_save")->setVisible(!first);
    // In these pictures the ending 2 marks the current step: step 1 shows btn_qizhi2 beside
    // btn_tuan1, step 2 shows btn_qizhi1 beside btn_tuan2.
    find<QKButton>("btn_qizhi1")
        ->setTextureNormal(first ? "ui_new/faction/btn_qizhi2.png" : "ui_new/faction/btn_qizhi1.png");
    find<QKButton>("btn_qizhi2")
        ->setTextureNormal(first ? "ui_new/faction/btn_tuan1.png" : "ui_new/faction/btn_tuan2.png");
    drawCost();
    find<QKImage>("bg_preview.bg_qizhi")
        ->setTexture(FactionManager::getBannerBgPath(e.working.bannerBg, e.working.bannerBgColor));
    find<QKImage>("bg_preview.img_qi")
        ->setTexture(FactionManager::getBannerIconPath(e.working.bannerIcon, e.working.bannerIconColor));
}

// With a cost, exactly one of three displays is on: the card tip, the normal price or the red
// price. For a price of 100 and no cards, 100 sycee gives the normal label and 99 the red one; a
// single card replaces both with the tip. Both price labels get the text each time, so only
// visibility decides.
void EditBannerLayer::drawCost() {
    if (!needMessage) {
        find("img_newprice_bg")->setVisible(false);
        find("txt_tips")->setVisible(false);
        return;
    }
    const std::string price = std::to_string(cost());
    kit::setLabelText(find("LabelBMFont_yb"), price);
    kit::setLabelText(find("txt_YbRed"), price);
    // The bag may hold no such item, which counts as zero cards.
    const auto card = the<model::BagManager>().getItemById(kCardItem);
    const int cards = card ? card->getNum() : 0;
    const bool tip = cards > 0, short_ = !tip && the<model::MainPlayer>().getSycee() < cost();
    find("txt_tips")->setVisible(tip);
    if (tip) kit::setLabelText(find("txt_tips"), data::stringUtils::format(data::text("Guild_UI"), cards).value_or(""));
    find("img_newprice_bg")->setVisible(!tip);
    find("txt_YbRed")->setVisible(short_);
    find("LabelBMFont_yb")->setVisible(!tip && !short_);
}

void EditBannerLayer::drawLeft() {
    const auto& e = edit();
    const bool first = e.stepIndex == 1;
    auto& bgPanel = *find("panel_qz");
    auto& iconPanel = *find("panel_tuan");
    bgPanel.setVisible(first);
    iconPanel.setVisible(!first);
    if (first) {
        // Only the visible panel carries a mark. The other one's is removed and its pointer reset,
        // so the next markOn() for that panel does not start from a stale copy.
        if (iconMark_) iconMark_->removeFromParent(), iconMark_.reset();
        // The clamp guards the table index: colour 0 becomes 1 and reads entry 0. The stored
        // choice is not corrected by it.
        const int colour = std::clamp(e.working.bannerBgColor, 1, G::kColours);
        bgMark_ = markOn(bgPanel, partOf(bgPanel, kBgColourButtons[colour - 1]), bgMark_);
    } else {
        if (bgMark_) bgMark_->removeFromParent(), bgMark_.reset();
        const int colour = std::clamp(e.working.bannerIconColor, 1, G::kColours);
        iconMark_ = markOn(iconPanel, partOf(iconPanel, kIconColourButtons[colour - 1]), iconMark_);
    }
    // Only the list of the current step is refreshed below. The hidden one may be out of date,
    // which does no harm because every change of step goes through redraw().
    find("panel_slide.list_bg")->setVisible(first);
    find("panel_slide.list_icon")->setVisible(!first);
    (first ? backgrounds_ : emblems_).refresh();
}

// List indices start at 0 and banner numbers at 1, so cell 0 is background 1. Only the chosen
// background appears in the working colour; the others use one fixed colour.
void EditBannerLayer::fillBackground(QKWidget& cell, int index) {
    const int bg = index + 1;
    const auto& w = edit().working;
    const bool chosen = bg == w.bannerBg;
    auto& image = static_cast<QKImage&>(partOf(cell, "bg_qizhi"));
    image.setTexture(FactionManager::getBannerBgPath(bg, chosen ? w.bannerBgColor : G::kUnchosenColour));
    partOf(cell, "img_xuanzhong1").setVisible(chosen);
    image.setTouchEnabled(true);
    onClick(image, [this, bg] {
        // A tap on the chosen background ends here. Otherwise redraw() refreshes the list, which
        // runs this fill again and so moves the mark.
        if (edit().working.bannerBg == bg) return;
        edit().working.bannerBg = bg;
        redraw();
    });
}

void EditBannerLayer::fillEmblems(QKWidget& cell, int column) {
    for (int k = 1; k <= 2; ++k) {
        // Column 0 holds emblems 1 and 2, column 3 holds 7 and 8. The list draws every emblem in
        // colour 1; the chosen colour appears only in the preview.
        const int icon = 2 * column + k;
        auto& slot = partOf(cell, "emblem" + std::to_string(k));
        auto& image = static_cast<QKImage&>(partOf(slot, "img_qi"));
        image.setTexture(FactionManager::getBannerIconPath(icon, 1));
        partOf(slot, "img_xuanzhong1").setVisible(icon == edit().working.bannerIcon);
        image.setTouchEnabled(true);
        onClick(image, [this, icon] {
            if (edit().working.bannerIcon == icon) return;
            edit().working.bannerIcon = icon;
            redraw();
        });
    }
}

// Scrolls only the list of the current step. bannerListOffset() tells how far to move as a
// positive distance, while the view wants a negative x: 300 becomes -300. The two offset getters
// turn the sign back.
void EditBannerLayer::scrollLists() {
    const auto& e = edit();
    auto& list = e.stepIndex == 1 ? backgrounds_ : emblems_;
    const float width = find(e.stepIndex == 1 ? "panel_slide.list_bg" : "panel_slide.list_icon")->getSize().width;
    if (auto* view = list.view()) view->setContentOffset({-bannerListOffset(e.stepIndex, e.working, width), 0});
}

float EditBannerLayer::backgroundOffset() const {
    auto* view = backgrounds_.view();
    return view ? -view->getContentOffset().x : 0;
}

float EditBannerLayer::emblemOffset() const {
    auto* view = emblems_.view();
    return view ? -view->getContentOffset().x : 0;
}

void EditBannerLayer::chooseStep(int step) {
    // Tapping the open step again leaves the list where the player scrolled it.
    if (edit().stepIndex == step) return;
    edit().stepIndex = step;
    redraw();
    scrollLists();
}

void EditBannerLayer::chooseColour(int colour) {
    auto& w = edit().working;
    // A reference into the shared state, so the assignment below changes the working banner
    // directly.
    int& target = edit().stepIndex == 1 ? w.bannerBgColor : w.bannerIconColor;
    if (target == colour) return;
    target = colour;
    redraw();
}

void EditBannerLayer::save() {
    const auto& e = edit();
    if (needMessage) {
        // Too little sycee keeps the editor open with the choice intact. A balance equal to the
        // price passes.
        if (cost() > the<model::MainPlayer>().getSycee()) return (void)toastMessage(data::text("common_no_yuanbao"));
        // An unchanged banner sends no request, but the callback and the closing below still
        // follow.
        if (e.working.id() != e.starting.id()) the<FactionManager>().requestUpdateBanner(e.working.id());
    }
    // A copy is needed because e refers to the shared state, which the callback could change, for
    // instance by opening another editor whose constructor clears it.
    const BannerChoice chosen = e.working;
    auto callback = clickCallBack;  // the editor ends at the frame's end; the caller's function is kept
    if (callback) callback(chosen);
    // The editor passes itself because the callback has already run and may have put another layer
    // on top.
    the<AlertManager>().closeGivenOrTop(this);
}

}  // namespace nf::guild

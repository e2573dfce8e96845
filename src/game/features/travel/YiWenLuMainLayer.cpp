/*
 * Shows the album bag as rows and, beside them, the trade now on offer, both rebuilt by a single
 * redraw from what AdventureManager holds. registerEvents ties three manager events to redraw and
 * runs it once for the first picture. The trade and drop buttons only send requests, so the
 * picture changes when one of those events arrives, not on the tap.
 */
#include "game/features/travel/YiWenLuMainLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/Part.h"
#include "game/data/DropTables.h"
#include "game/data/EventTables.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/features/travel/AdventureManager.h"
#include "game/features/travel/TreasureLook.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::travel {
namespace {
ScreenRegistration<YiWenLuMainLayer> yiWenLuMainLayerRegistration{std::string(AdventureManager::kAlbumMainLayer)};
}  // namespace

YiWenLuMainLayer::YiWenLuMainLayer() : BaseLayer(std::string(kLayout)) { setClassName("YiWenLuMainLayer"); }

void YiWenLuMainLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    rows_ = kit::RowList(*find("panel_list"), *find("img_cellbg"), [this](QKWidget& row, int i) { fillRow(row, i); });
    reward_ = kit::RewardStrip(*find("panel_reward"), {.cell = {88, 100}, .scale = 0.7f});
}

void YiWenLuMainLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    onClick("btn_trade", [] { the<AdventureManager>().requestExchangeReward(); });
    listen(AdventureManager::YIWENLUINFO, [this] { redraw(); });
    listen(AdventureManager::YIWENLUBAG, [this] { redraw(); });
    listen(AdventureManager::YIWENLURAWAD, [this](const AlbumTaken&) { redraw(); });
    redraw();
}

void YiWenLuMainLayer::redraw() {
    auto& travel = the<AdventureManager>();
    // Copied before setCount, because the callback given to the row list in initUI reads bag_ by
    // index.
    bag_.assign(travel.getYiWeiLuBagList().begin(), travel.getYiWeiLuBagList().end());
    find("txt_empty")->setVisible(bag_.empty());
    rows_.setCount(int(bag_.size()));
    const auto* trade = travel.getCheakExchangeReward();
    find("txt_trade_none")->setVisible(trade == nullptr);
    find<QKLabel>("txt_trade")->setText(trade ? trade->name : "");
    std::string items;
    // An items text such as "3|7|9" becomes three treasure names joined by "、"; without a trade
    // the text stays empty and clears the label.
    if (trade)
        for (const std::string& id : data::split(trade->items, "|"))
            items += (items.empty() ? "" : "、") + treasureName(std::atoi(id.c_str()));
    find<QKLabel>("txt_trade_items")->setText(items);
    std::vector<data::RewardDisplay> rewards;
    if (trade)
        if (const auto list = data::RewardConfigureData().GetRewardItemListById(trade->reward_id))
            for (const data::RewardDisplay& r : *list) rewards.push_back(r);
    // Called even with an empty list, so the rewards of an earlier trade do not stay on screen.
    reward_.show(rewards);
    auto* button = find<QKButton>("btn_trade");
    button->setTouchEnabled(trade != nullptr);
    button->setGrayEnabled(trade == nullptr);
}

void YiWenLuMainLayer::fillRow(QKWidget& row, int index) {
    // The index must still fall inside the present copy of the bag, otherwise the row is left
    // untouched.
    if (index < 0 || index >= int(bag_.size())) return;
    const auto [place, treasure] = bag_[std::size_t(index)];
    row.setName("bag" + std::to_string(index + 1));
    showTreasure(*kit::part(row, "panel_icon"), treasure);
    kit::part<QKLabel>(row, "txt_name")->setText(treasureName(treasure));
    // The lambda keeps the place itself rather than the row's index, since a redraw can put
    // another treasure at the same index.
    onClick(*kit::part(row, "btn_drop"), [place] { the<AdventureManager>().requestUnload(place); });
}

}  // namespace nf::travel

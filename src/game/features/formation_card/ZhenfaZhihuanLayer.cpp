/*
 * Exchanges a strategy card for another of the same quality, paid in sycee. The layer keeps the
 * instance id of the card given away and the item id of the wanted one, where 0 means nothing
 * chosen. refreshUI rebuilds the list of possible targets from the card table, and the rows read
 * that list by index. The exchange button checks choice and price before it asks the manager,
 * whose reply clears the choice and redraws.
 */
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/CloseArea.h"
#include "game/common/kit/NamedChild.h"
#include "game/data/BattleArrayTables.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/formation_card/StrategyCardScreens.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::formation_card {

namespace {

ScreenRegistration<ZhenfaZhihuanLayer> zhenfaZhihuanLayerRegistration{std::string(ZhenfaZhihuanLayer::kPath)};

}  // namespace

ZhenfaZhihuanLayer::ZhenfaZhihuanLayer() : BaseLayer(std::string(kLayout)) { setClassName("ZhenfaZhihuanLayer"); }

void ZhenfaZhihuanLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The callback indexes targets_, so the row count set later has to match that list.
    list_ = kit::RowList(*find("panel_list"), *find("row_card"), [this](QKWidget& row, int i) { fillRow(row, i); });
}

void ZhenfaZhihuanLayer::registerEvents() {
    auto* close = find<QKButton>("btn_close");
    close->setClickAreaLength(kit::kCloseArea);
    ADD_ALERT_CLOSE_LISTENER(*this, *close);
    onClick("btn_exchange", [this] {
        // The choice is checked before the money, so a player who has picked nothing is asked to
        // choose first.
        if (target_ == 0) return void(toastMessage(data::text("zhenfa_exchange_choose")));
        if (the<model::MainPlayer>().getSycee() < price()) return void(toastMessage(data::text("common_no_yuanbao")));
        the<StrategyCardManager>().requestZhihuan(selected_, target_, price());
    });
    // Result 0 means success. The choice is dropped on failure as well, so another attempt starts
    // with picking a target again.
    listen(StrategyCardManager::BATTLE_ARRAY_EXCHANGE_REPONSE, [this](int result, const std::vector<ExchangeReward>&) {
        toastMessage(data::text(result == 0 ? "zhenfa_exchange_done" : "zhenfa_exchange_failed"));
        target_ = 0;
        refreshUI();
    });
    listen(StrategyCardManager::UpdateStrategyCardMessage, [this](int, int) { refreshUI(); });
}

void ZhenfaZhihuanLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

// A new source card may have another quality and thus other targets, so the old choice is cleared
// before the redraw.
void ZhenfaZhihuanLayer::setSelectId(std::int64_t instanceId) {
    selected_ = instanceId;
    target_ = 0;
    refreshUI();
}

void ZhenfaZhihuanLayer::chooseTarget(int itemId) {
    target_ = itemId;
    refreshUI();
}

// Grows in step with quality: a card of quality 4 costs four times kPricePerQuality. It is 0 while
// the selected id finds no card.
int ZhenfaZhihuanLayer::price() const {
    const CardPtr card = the<StrategyCardManager>().getStrategyCardByGmid(selected_);
    return card ? card->getQuality() * kPricePerQuality : 0;
}

void ZhenfaZhihuanLayer::refreshUI() {
    auto& manager = the<StrategyCardManager>();
    CardPtr card = manager.getStrategyCardByGmid(selected_);
    // When the selected id finds no card, for instance before a selection, the first card is taken
    // instead; the manager's index starts at 1. Its id is stored so that price() and the exchange
    // request refer to the card on screen.
    if (!card && manager.getCardMaxNumber() > 0) {
        card = manager.getCardByIndex(1);
        selected_ = card->getGmId();
    }
    // Targets are the table rows of the card's quality except the card's own id. For card 10 of
    // quality 4 and rows 10 and 11 of quality 4 and 12 of quality 5, only 11 is listed. Without a
    // card the list stays empty.
    targets_.clear();
    if (card)
        for (const data::BattleArrayRow& row : data::BattleArrayData())
            if (row.id != card->id && row.quality == card->getQuality()) targets_.push_back(row.id);
    find("panel_card")->setVisible(card != nullptr);
    if (card) drawCard(*find("panel_card"), *card);
    // Has to follow the fallback above, because price() looks the card up through selected_.
    find<QKLabel>("txt_price")->setText(std::to_string(price()));
    find("txt_empty")->setVisible(targets_.empty());
    // Set last, once targets_ is complete, since fillRow reads from it.
    list_.setCount(int(targets_.size()));
}

void ZhenfaZhihuanLayer::fillRow(QKWidget& row, int index) {
    if (std::size_t(index) >= targets_.size()) return;
    const int id = targets_[std::size_t(index)];
    const data::ItemRow* item = data::ItemData().objectByID(id);
    if (!item) return;
    kit::namedChild<QKImage>(&row, "img_quality")->setTexture(data::GetColorIconByQuality(item->quality));
    kit::namedChild<QKImage>(&row, "img_icon")->setTexture(item->GetPath());
    kit::namedChild<QKLabel>(&row, "txt_name")->setText(item->name);
    kit::namedChild<QKLabel>(&row, "txt_level")->setText(data::text("zhenfa_exchange_keep"));
    // The mark follows target_, so chooseTarget redraws the list to move it from the old row to
    // the new one.
    kit::namedChild(&row, "img_selected")->setVisible(id == target_);
    // The handler keeps the item id and not the row index, because refreshUI may rebuild targets_
    // before the click.
    onClick(*kit::namedChild(&row, "btn_row"), [this, id] { chooseTarget(id); });
}

}  // namespace nf::formation_card

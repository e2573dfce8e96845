/*
 * Draws a formation card or a card piece in the bag's pane, and works out what selling a card
 * returns. setEntry sets isPiece_ and id_ together, because id_ holds an item id for a piece but
 * the card's own gm id for a card; code that reads id_ has to check isPiece_ first. Selling runs
 * from sell through formationCardRefund to a HermitSure layer, which receives the actual sending
 * as a callback.
 */
#include "game/features/bag/ZhenFaDetailsLayer.h"

#include <cmath>
#include <map>

#include "game/common/kit/IconMarks.h"
#include "game/data/BattleArrayTables.h"
#include "game/data/ConstantTable.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/RewardDisplay.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/features/bag/BagShared.h"
#include "game/features/formation_card/StrategyCardManager.h"
#include "game/features/retirement/HermitSure.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::bag {
namespace {

/// A constant, or its default when the table gives it no value.
double constantOr(std::string_view key, double fallback) {
    // The fallback covers a missing row and an empty value; a written zero counts as given and is
    // returned.
    const auto* row = data::ConstantData().objectByID(std::string(key));
    return row && !row->value.empty() ? row->number : fallback;
}

formation_card::StrategyCardManager* cards() { return Game::current().find<formation_card::StrategyCardManager>(); }

}  // namespace

std::vector<data::DropRecord> formationCardRefund(const model::CardStrategy& card) {
    using Pane = ZhenFaDetailsLayer;
    std::vector<data::DropRecord> refund;
    // All the experience in the card: what the table gives for its level and quality, plus the
    // progress it holds towards more.
    const double total = static_cast<double>(data::BattleArrayLevelData().getTotalExpByLevelAndQuality(
                             card.getLevel(), card.getQuality())) +
                         card.getCurrExp();
    const int goods = static_cast<int>(constantOr("BattleArrayPayBackGooderID", Pane::kPayBackGoods));
    // By default 6000 / 10000 = 0.6 of the experience comes back. With goods worth 50 each, a
    // total of 1030 gives 618 / 50 = 12.36, so 12 goods; a total of 70 gives 0.84, rounds down to
    // 0 and adds no record.
    const double scale = constantOr("BattleArrayPayBackGooderScale", Pane::kPayBackScale) / Pane::kScaleBase;
    const auto* row = data::ItemData().objectByID(goods);
    // Goods that give no experience refund nothing for it.
    if (row && row->provide_exp > 0)
        if (const auto count = static_cast<long long>(std::floor(total * scale / row->provide_exp)); count != 0)
            refund.push_back({kGoods, goods, count});
    const double share = constantOr("BattleArrayPayBackBreakScale", Pane::kPayBackBreakScale) / Pane::kScaleBase;
    // Keyed by goods id, so the composing cost below joins a star cost of the same goods before
    // the share is taken. At 0.6, costs of 33 and 14 make 47 and return 28; rounded down apart
    // they would return 19 + 8 = 27. The map also gives the records their ascending order.
    std::map<int, long long> spent = data::BattleArrayStarData().getTotalConsume(card.id, card.getStarLevel());
    if (const auto* config = data::BattleArrayData().objectByID(card.id)) {
        const auto parts = data::stringToNumberTable(config->compose, "_");
        // The second part is the goods id and the third its count, so "1_30_20" adds 20 of goods
        // 30. With fewer parts, or either of these not a number, no composing cost is added.
        if (parts.size() >= 3 && parts[1] && parts[2])
            spent[static_cast<int>(*parts[1])] += static_cast<long long>(*parts[2]);
    }
    // Unlike the experience goods, a record is added even when its count rounds down to 0, as a
    // single item at 0.6 does.
    for (const auto& [id, count] : spent)
        refund.push_back({kGoods, id, static_cast<long long>(std::floor(static_cast<double>(count) * share))});
    return refund;
}

ZhenFaDetailsLayer::ZhenFaDetailsLayer() : BagPane(std::string(kLayout)) { setClassName("ZhenFaDetailsLayer"); }

void ZhenFaDetailsLayer::initUI(const WidgetPtr& ui) {
    BagPane::initUI(ui);
    for (const char* hidden : {"txt_number", "lbl_tips", "txt_own_word", "img_baoshicao1"})
        find(hidden)->setVisible(false);
}

void ZhenFaDetailsLayer::registerEvents() {
    onClick("btn_yanxi", [this] {
        // The piece check keeps an item id from being passed as a card's id; the compose button
        // has the opposite check.
        if (id_ && !isPiece_ && cards()) cards()->openZhenFaMainLayer(*id_);
    });
    onClick("btn_sale", [this] { sell(); });
    onClick("btn_hecheng", [this] {
        if (id_ && isPiece_ && cards()) cards()->sendRemixingMsg(static_cast<int>(*id_));
    });
}

void ZhenFaDetailsLayer::setEntry(const model::BagEntry& entry) {
    if (const auto* item = entry.item()) {
        isPiece_ = true;
        id_ = (*item)->id;
    } else if (const auto* card = entry.card()) {
        isPiece_ = false;
        id_ = (*card)->getGmId();
    } else {
        // Any other entry leaves the previous one in place, both its id and its drawing.
        return;
    }
    refreshUI();
}

void ZhenFaDetailsLayer::refreshUI() {
    if (!id_) return;
    if (isPiece_) return drawPiece();
    drawCard();
}

void ZhenFaDetailsLayer::drawPiece() {
    // id_ is 64 bits wide for the sake of card ids; for a piece it holds an item id, narrowed here
    // for the table lookups.
    const int id = static_cast<int>(*id_);
    const auto* row = data::ItemData().objectByID(id);
    if (!row) return;
    find<QKLabel>("txt_name")->setText(row->name);
    auto* icon = find<QKImage>("img_icon");
    icon->setTexture(row->GetPath());
    find<QKButton>("btn_node")->setTextureNormal(data::GetColorIconByQuality(row->quality));
    // The icon is shared with drawCard, so both methods set the piece mark and the stars each
    // time; otherwise marks from the last entry would remain.
    kit::addPieceImg(*icon, kit::MarkedGoods(kGoods, id), true);
    kit::addStarImg(*icon, 0);
    find<QKLabel>("txt_description")->setText(row->details);
    find("txt_qianghualv")->setVisible(false);
    find("btn_yanxi")->setVisible(false);
    find("btn_sale")->setVisible(false);
    auto* merge = find<QKButton>("btn_hecheng");
    merge->setVisible(true);
    // A piece that makes no card needs none, so its button stays usable.
    const double needed = data::BattleArrayData().getComposeNumByPieceId(id);
    // With 20 needed, 19 held leaves the button unusable and 20 makes it usable.
    setUsable(*merge, needed <= the<model::BagManager>().getItemNumById(id));
}

void ZhenFaDetailsLayer::drawCard() {
    const auto card = cards() ? cards()->getStrategyCardByGmid(*id_) : nullptr;
    if (!card) return;
    find<QKLabel>("txt_name")->setText(card->getName());
    auto* icon = find<QKImage>("img_icon");
    icon->setTexture(card->getPath());
    find<QKButton>("btn_node")->setTextureNormal(data::GetColorIconByQuality(card->getQuality()));
    find<QKLabel>("txt_description")->setText(card->getConfigDetails());
    kit::addPieceImg(*icon, std::nullopt, false);
    auto* level = find<QKLabel>("txt_qianghualv");
    // Shown from level 1 on, so level 3 reads "+3" and level 0 shows nothing.
    level->setVisible(card->getLevel() > 0);
    level->setText("+" + std::to_string(card->getLevel()));
    kit::addStarImg(*icon, card->getStarLevel());
    find("btn_yanxi")->setVisible(true);
    find("btn_sale")->setVisible(true);
    find("btn_hecheng")->setVisible(false);
}

void ZhenFaDetailsLayer::sell() {
    const auto card = id_ && !isPiece_ && cards() ? cards()->getStrategyCardByGmid(*id_) : nullptr;
    if (!card) return;
    QKArray<data::RewardDisplay> list;
    // Records that resolve to no reward are left out of the displayed list. The list is for
    // display: the sale message carries only the card's id.
    for (const auto& record : formationCardRefund(*card))
        if (auto reward = data::getReward(record)) list.push(*reward);
    // The callback holds a copy of the id and finds the manager when it runs, so it depends on
    // neither this pane nor the card object still being there.
    retirement::HermitSure::open(std::move(list), data::text("smithy_EquipSell_sell"), std::nullopt,
                                 [gmId = card->getGmId()] {
                                     if (auto* manager = cards()) manager->sendSaleBattleArrayMsg(gmId);
                                 });
}

}  // namespace nf::bag

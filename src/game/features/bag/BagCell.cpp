#include "game/features/bag/BagCell.h"

#include "game/common/kit/IconMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/BattleArrayTables.h"
#include "game/data/EquipTables.h"
#include "game/data/EventTables.h"
#include "game/data/ItemTable.h"
#include "game/data/MartialTables.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/TimeUtil.h"
#include "game/features/bag/BagManager.h"
#include "game/features/bag/BagRules.h"
#include "game/features/bag/BagTableView.h"
#include "game/features/heroes/CardRoleManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::bag {
namespace {

using T = data::EnumGameItemType;
constexpr int kExpSoulKind = 3;
constexpr int kBookPieceKind = 10;
constexpr int kKeyPieceKind = 25;
constexpr int kEquipPieceKinds = 6;
constexpr int kSweepTicket = 50;
constexpr float kCountGap = 2;

bool is(int type, T t) { return type == static_cast<int>(t); }

/// What a piece or soul needs for its merge or recruitment; absent for goods shown with their count alone.
std::optional<int> neededFor(const GameItem& item) {
    const int id = item.id;
    if (is(item.type, T::StrategyPiece)) return static_cast<int>(data::BattleArrayData().getComposeNumByPieceId(id));
    if (is(item.type, T::Piece)) {
        if (item.kind < kEquipPieceKinds) {
            const auto* equipment = data::EquipmentTemplateData().findByPieceId(id);
            return equipment ? equipment->fragment_num : 0;
        }
        if (item.kind == kBookPieceKind) {
            const auto found = data::MartialData().findByMaterial(id);
            return found ? static_cast<int>(found->second) : 0;
        }
        if (item.kind == kKeyPieceKind) {
            const auto* merge = data::ItemPieceMergeData().getObjectByPieceId(id);
            return merge ? merge->fragment_num : 0;
        }
        return 0;
    }
    if (is(item.type, T::Soul) && item.kind != kExpSoulKind) {
        const auto* role = item.itemdata ? data::RoleData().objectByID(item.itemdata->usable) : nullptr;
        return role ? role->merge_card_num : 0;
    }
    return std::nullopt;
}

bool redPointOf(const BagManager& bag, const ItemPtr& item) {
    const int type = item->type;
    if (is(type, T::Item) || is(type, T::Box) || is(type, T::RandomPack)) return bag.isCanPropQuick(item);
    if (is(type, T::Soul)) return bag.isRecruitEnabled(*item).recruitable;
    if (is(type, T::Piece)) return item->kind < kEquipPieceKinds && bag.isCanMerge(*item);
    if (is(type, T::HeadPicFrame)) return item->itemdata && bag.CanMergeFrame(item->itemdata->usable);
    if (is(type, T::ItemPiece)) return bag.CanMergeItem(item->id).possible;
    return type == kSweepTicket;
}

}  // namespace

BagCell::BagCell() : BaseLayer(std::string(kLayout)) { setClassName("BagCell"); }

void BagCell::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    node_ = find<QKButton>("btn_node");
    icon_ = find<QKImage>("img_icon");
    showEmpty();
}

void BagCell::registerEvents() {
    onClick(*node_, [this] {
        if (logic_) logic_->tableCellClick(*this);
    });
    listen(BagManager::ItemChange, [this](const ItemChangeInfo& change) {
        if (change.item && id_ && change.item->id == *id_) refreshUI();
    });
}

void BagCell::setData(std::optional<int> goodsType, std::optional<int> key) {
    itemType_ = goodsType.value_or(0);
    id_ = key;
    refreshUI();
}

void BagCell::showEmpty() {
    find("panel_empty")->setVisible(true);
    find("panel_info")->setVisible(false);
    the<connection::CommonManager>().removeRedPoint(node_);
}

void BagCell::setChoice(bool on) { find("img_selected_fg")->setVisible(on); }

void BagCell::refreshUI() {
    if (!id_) return showEmpty();
    for (const char* name : {"img_baoshicao1", "img_baoshicao2", "txt_qianghualv", "txt_qianghualv2", "txt_qianghualv3",
                             "txt_starlv", "img_star", "panel_star"})
        find(name)->setVisible(false);
    // Sky books, heart methods, formation cards and keys are growth objects; the bag lists only its own goods.
    drawItem();
}

void BagCell::drawItem() {
    auto& bag = the<BagManager>();
    const ItemPtr item = bag.getItemById(*id_);
    if (!item) return showEmpty();
    find("panel_empty")->setVisible(false);
    find("panel_info")->setVisible(true);
    setChoice(logic_ && logic_->selectId() == id_);

    node_->setTextureNormal(data::GetColorIconByQuality_82(item->quality));
    bool owned = false;
    if (is(item->type, T::Soul) && item->kind != kExpSoulKind && item->itemdata) {
        const auto* role = data::RoleData().objectByID(item->itemdata->usable);
        icon_->setTexture(role ? role->getIconPath() : item->GetTextrue());
        owned = the<heroes::CardRoleManager>().getRoleById(item->itemdata->usable) != nullptr;
    } else {
        icon_->setTexture(item->GetTextrue());
    }
    find("img_already_had")->setVisible(owned);
    kit::addPieceImg(*icon_, kit::MarkedGoods(1, item->id));
    kit::addStarImg(*icon_, 0);
    drawCount(item->num, neededFor(*item));
    drawRedPoint(redPointOf(bag, item), expiresWithinADay(*item, data::GetServerTime()));
}

void BagCell::drawCount(int held, std::optional<int> needed) {
    auto* number = find<QKLabel>("txt_number");
    auto* delim = find<QKLabel>("lbl_num_delim");
    auto* max = find<QKLabel>("txt_num_max");
    number->setVisible(needed.has_value());
    delim->setVisible(needed.has_value());
    if (!needed) {
        max->setText(std::to_string(held));
        return;
    }
    // The three labels end at the cell's corner: held, "/", needed, right to left.
    max->setText(std::to_string(*needed));
    delim->setText("/");
    number->setText(std::to_string(held));
    delim->setPositionX(max->getPositionX() - max->getContentSize().width - kCountGap);
    number->setPositionX(delim->getPositionX() - delim->getContentSize().width - kCountGap);
}

void BagCell::drawRedPoint(bool shown, bool expiring) {
    auto& common = the<connection::CommonManager>();
    common.updateRedPoint(node_, shown || expiring);
    common.setRedPointMode(node_, expiring ? 2 : 1);
}

}  // namespace nf::bag

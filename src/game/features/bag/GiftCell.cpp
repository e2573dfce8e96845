/*
 * Draws one drop record as a small framed icon with its amount. setData() stores the record and
 * refreshUI() resolves it twice: as a generic reward, which decides between the empty and the
 * filled panel, and, for goods, as an item row, which supplies the frame, piece mark and hero
 * face. Records without an item row fall back on the reward's own picture and quality.
 */
#include "game/features/bag/GiftCell.h"

#include "game/common/ItemTipLayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/RewardDisplay.h"
#include "game/data/RoleTable.h"
#include "game/features/bag/BagShared.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::bag {
namespace {
using T = data::EnumGameItemType;
constexpr int kMainHeroSoulKind = 2;
}  // namespace

GiftCell::GiftCell() : BaseLayer(std::string(kLayout)) { setClassName("GiftCell"); }

void GiftCell::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find("img_already_had")->setVisible(false);
}

void GiftCell::registerEvents() {
    // The handler reads the record at the moment of the tap, so one binding keeps working when the
    // cell is given another record.
    onClick("btn_node", [this] {
        if (data_) ShowItemTipLayer(data_->itemId, data_->type.value_or(0));
    });
}

void GiftCell::setData(std::optional<data::DropRecord> record) {
    data_ = std::move(record);
    refreshUI();
}

void GiftCell::refreshUI() {
    const auto reward = data_ ? data::getReward(*data_) : std::nullopt;
    find("panel_empty")->setVisible(!reward);
    find("panel_info")->setVisible(reward.has_value());
    if (!reward) return;
    auto* frame = find<QKButton>("btn_node");
    auto* icon = find<QKImage>("img_icon");
    auto* number = find<QKLabel>("txt_number");
    auto* owned = find("img_already_had");
    // Cleared before each drawing, since the cell may last have shown an owned hero's soul and the
    // other branches never touch the mark.
    owned->setVisible(false);
    float scale = kAmountScale;
    const auto* row = data_->type == kGoods ? data::ItemData().objectByID(data_->itemId.value_or(0)) : nullptr;
    if (row) {
        frame->setTextureNormal(data::GetColorIconByQuality_58(row->quality));
        kit::addPieceImg(*icon, kit::MarkedGoods(kGoods, row->id));
        if (row->type == static_cast<int>(T::Soul) && row->kind != kExpSoulKind) {
            // A soul shows its hero: the player's own face for the main hero's.
            const auto* role = data::RoleData().objectByID(row->usable);
            // The main hero's soul takes the player's face; another soul takes its hero's, or the
            // item's own picture when the role table has no such hero.
            icon->setTexture(row->kind == kMainHeroSoulKind ? the<model::MainPlayer>().getIconPath()
                             : role                         ? role->getIconPath()
                                                            : row->GetPath());
            owned->setVisible(the<model::CardRoleManager>().getRoleById(row->usable) != nullptr);
        } else {
            icon->setTexture(row->GetPath());
        }
    } else {
        kit::addPieceImg(*icon, std::nullopt);
        icon->setTexture(reward->path.value_or(""));
        frame->setTextureNormal(data::GetColorIconByQuality_58(reward->quality.value_or(1)));
        // Long amounts are shrunk to fit: 99999 keeps scale 1.2, 100000 drops to 0.8. Records
        // drawn from an item row keep 1.2 whatever their amount.
        if (reward->number.value_or(0) >= kLargeAmount) scale = kLargeAmountScale;
    }
    number->setScale(scale);
    number->setText(std::to_string(data_->number.value_or(0)));
}

}  // namespace nf::bag

#include "game/features/mall/ShopGoodsView.h"

#include "game/common/NotBuilt.h"
#include "game/data/EquipTables.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/MartialTables.h"
#include "game/data/QualityUtil.h"
#include "game/data/ResourceUtil.h"
#include "game/data/RoleTable.h"
#include "game/features/bag/BagManager.h"
#include "game/features/smithy/EquipmentManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::mall {
namespace {

constexpr int kPieceKindBelow = 6, kMartialMaterialKind = 10;
constexpr Color3 kRed{255, 0, 0}, kWhite{255, 255, 255};

template <class T = QKWidget>
T* part(QKWidget& root, std::string_view name) {
    return name.empty() ? nullptr : dynamic_cast<T*>(root.findDescendant(name));
}

int bagCount(int itemId) {
    return askFeature<bag::BagManager>(0, [itemId](auto& bag) { return bag.getItemNumById(itemId); });
}

}  // namespace

void drawItem(QKWidget& root, const data::ItemRow& item, std::string_view frame, std::string_view icon,
              std::string_view name) {
    if (auto* f = part<QKImage>(root, frame)) f->setTexture(data::GetBackgroundForGoods(item));
    if (auto* i = part<QKImage>(root, icon)) i->setTexture(item.GetPath());
    if (auto* n = part<QKLabel>(root, name)) n->setText(item.name);
}

void drawPrice(QKWidget& box, std::int64_t price, int currency, std::int64_t held) {
    if (auto* icon = part<QKImage>(box, "img_res_icon")) icon->setTexture(data::GetResourceIcon(currency));
    if (auto* text = part<QKLabel>(box, "txt_price")) {
        text->setText(std::to_string(price));
        text->setColor(held < price ? kRed : kWhite);
    }
}

std::int64_t heldOf(int currency) { return the<model::MainPlayer>().getResValueByType(data::EnumDropType(currency)); }

std::string ownedText(const data::ItemRow& item) {
    const int held = bagCount(item.id);
    const auto against = [held](int need) { return std::to_string(held) + "/" + std::to_string(need); };
    switch (data::EnumGameItemType(item.type)) {
        case data::EnumGameItemType::Soul:
            if (const auto* hero = data::RoleData().objectByID(item.usable)) return against(hero->merge_card_num);
            return std::to_string(held);
        case data::EnumGameItemType::Piece:
            if (item.kind < kPieceKindBelow) {
                if (const auto* equip = data::EquipmentTemplateData().findByPieceId(item.id))
                    return against(equip->fragment_num);
            } else if (item.kind == kMartialMaterialKind) {
                if (const auto found = data::MartialData().findByMaterial(item.id))
                    return against(static_cast<int>(found->second));
            }
            return std::to_string(held);
        case data::EnumGameItemType::Equipment:
            return std::to_string(
                askFeature<smithy::EquipmentManager>(0, [&](auto& m) { return m.getEquipNumberByID(item.id); }));
        default:
            return std::to_string(held);
    }
}

}  // namespace nf::mall

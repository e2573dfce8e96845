/*
 * Gives the shop dialogs and goods tiles their common drawing, the text for what the player holds,
 * and the veil of a running purchase. The drawing functions look widgets up by name under the root
 * they are given and skip those that are missing, so one function serves differing layouts.
 * Amounts are asked afresh of the player, bag, equipment and heart-method managers at each call.
 * The only state kept is PurchaseVeil's flag, which pairs a raise with one lowering.
 */
#include "game/features/mall/ShopGoodsView.h"

#include <utility>

#include "game/common/AlertManager.h"
#include "game/common/FeatureCalls.h"
#include "game/common/LoadingView.h"
#include "game/common/RedPoint.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/EquipTables.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/MartialTables.h"
#include "game/data/QualityUtil.h"
#include "game/data/ResourceUtil.h"
#include "game/data/RoleTable.h"
#include "game/features/growth/MartialManager.h"
#include "game/features/growth/XinFaManager.h"
#include "game/model/BagManager.h"
#include "game/model/EquipmentManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::mall {
namespace {

// Kinds of a Piece item: below 6 the merge count comes from the equipment table, at 10 from the
// martial table.
constexpr int kPieceKindBelow = 6, kMartialMaterialKind = 10;
constexpr Vec2 kDropRedPointOffset{10, 10};
constexpr Color3 kShortRed{255, 0, 0}, kPlentyWhite{255, 255, 255};
constexpr std::uint8_t kSoldOutOpacity = 110;

// Null for an empty name, a missing widget or one of another type, so callers must test the result
// before use.
template <class T = QKWidget>
T* goodsPart(QKWidget& root, std::string_view name) {
    return name.empty() ? nullptr : dynamic_cast<T*>(root.findDescendant(name));
}

int bagCount(int itemId) {
    return askFeature<model::BagManager>(0, [itemId](auto& bag) { return bag.getItemNumById(itemId); });
}

}  // namespace

void drawItem(QKWidget& root, const data::ItemRow& item, std::string_view frame, std::string_view icon,
              std::string_view name) {
    if (auto* f = goodsPart<QKImage>(root, frame)) f->setTexture(data::GetBackgroundForGoods(item));
    if (auto* i = goodsPart<QKImage>(root, icon)) i->setTexture(item.GetPath());
    if (auto* n = goodsPart<QKLabel>(root, name)) n->setText(item.name);
}

void drawPrice(QKWidget& box, std::int64_t price, int currency, std::int64_t held) {
    if (auto* icon = goodsPart<QKImage>(box, "img_res_icon")) icon->setTexture(data::GetResourceIcon(currency));
    if (auto* text = goodsPart<QKLabel>(box, "txt_price")) {
        text->setText(std::to_string(price));
        // Strictly below: at a price of 100, holding 99 is red and holding 100 is white. Callers
        // pass -1 as held to get red even at a price of 0.
        text->setColor(held < price ? kShortRed : kPlentyWhite);
    }
}

// Grey and opacity are set for both states, which is how a reused tile recovers. The colour is
// touched only when sold out, so for goods on sale the one drawPrice chose stays; run before
// drawPrice, the white could be painted red again.
void drawSoldOut(QKWidget& tile, bool soldOut) {
    if (auto* stamp = goodsPart<QKWidget>(tile, "img_sold_out")) stamp->setVisible(soldOut);
    for (const char* greyed : {"btn_icon", "img_res_icon"})
        if (auto* part = goodsPart<QKWidget>(tile, greyed)) part->setGrayEnabled(soldOut);
    // The price fades, its stroke with it (a grey figure in its dark stroke read heavier than one on sale), and is
    // never red: nothing is short for goods that cannot be bought.
    for (const char* faded : {"img_res_icon", "txt_price"})
        if (auto* part = goodsPart<QKWidget>(tile, faded)) part->setOpacity(soldOut ? kSoldOutOpacity : 255);
    if (auto* price = goodsPart<QKLabel>(tile, "txt_price"); price && soldOut) price->setColor(kPlentyWhite);
}

void PurchaseVeil::raise() {
    if (auto* view = loadingView()) view->showLoading();
    // Set even when there is no loading view; lower then clears the flag and has nothing to hide.
    up_ = true;
}

void PurchaseVeil::lower() {
    // The exchange clears the flag as it reads it, so a second call, such as removeEvents after
    // closeAfterPurchase, cannot hide a loading view that someone else is showing.
    if (std::exchange(up_, false))
        if (auto* view = loadingView()) view->hideLoading();
}

void closeAfterPurchase(BaseLayer& dialog, PurchaseVeil& veil) {
    // Lowered first, while the dialog surely exists: both callers pass a veil that is a member of
    // the dialog about to close.
    veil.lower();
    the<AlertManager>().closeGivenOrTop(&dialog);
}

std::int64_t heldOf(int currency) { return the<model::MainPlayer>().getResValueByType(data::EnumDropType(currency)); }

// Souls, pieces and equipment are settled inside the switch for both dialogs. Other types fall
// through to the random store's extra counts, then to the plain bag count. Callers write the label
// only when a value comes back.
std::optional<std::string> ownedText(const data::ItemRow& item, OwnedRows rows) {
    using T = data::EnumGameItemType;
    const bool random = rows == OwnedRows::RandomStore;
    const int held = bagCount(item.id);
    // Holding 12 of a piece that merges at 30 gives "12/30"; holding more than enough is not
    // capped, so 45 gives "45/30".
    const auto against = [held](int need) { return std::to_string(held) + "/" + std::to_string(need); };
    switch (T(item.type)) {
        case T::Soul:
            if (const auto* hero = data::RoleData().objectByID(item.usable)) return against(hero->merge_card_num);
            // A soul of no hero (the experience souls) is counted as any goods, where the text was left empty.
            return std::to_string(held);
        case T::Piece:
            if (item.kind < kPieceKindBelow) {
                if (const auto* equip = data::EquipmentTemplateData().findByPieceId(item.id))
                    return against(equip->merge_num);
                return std::nullopt;
            }
            if (item.kind == kMartialMaterialKind) {
                if (const auto found = data::MartialData().findByMaterial(item.id))
                    return against(static_cast<int>(found->second));
                return std::nullopt;
            }
            // Pieces of the remaining kinds have no merge count to set against: the fixed store
            // writes the bag count, the random store leaves its label alone.
            return random ? std::nullopt : std::optional(std::to_string(held));
        case T::Equipment:
            return std::to_string(
                askFeature<model::EquipmentManager>(0, [&](auto& m) { return m.getEquipNumberByID(item.id); }));
        default:
            break;
    }
    if (random) {
        if (item.id == kHeartItem) {
            // The value is either ready-made text, returned as it stands, or a number that still
            // needs formatting.
            const data::TopBarValue value = data::getResValueExpressionByTypeForGH(data::HeadResType::HUIXIN);
            if (const auto* text = std::get_if<std::string>(&value)) return *text;
            return formatNumber(std::get<double>(value));
        }
        if (item.type == int(T::XinFaPiece))
            return std::to_string(
                askFeature<growth::XinFaManager>(0, [&](auto& m) { return m.getXinFaPieceNumById(item.id); }));
        if (item.type == int(T::XinFa))
            return std::to_string(
                askFeature<growth::XinFaManager>(0, [&](auto& m) { return m.getIdenticalXinFaMaxNumById(item.id); }));
    }
    return std::to_string(held);
}

void markPiece(QKWidget& icon, int itemId) {
    kit::addPieceImg(icon, kit::MarkedGoods{int(data::EnumDropType::GOODS), itemId});
}

void markWorthHaving(QKWidget& icon, int itemId, bool shown) {
    // When shown is false the martial manager is not asked at all, but setRedPoint below still
    // runs with false, so a reused icon loses the point of its former goods.
    const bool on = shown && askFeature<growth::MartialManager>(false, [itemId](auto& m) {
                        return m.dropRewardRedPoint(int(data::EnumDropType::GOODS), itemId);
                    });
    setRedPoint(icon, on, "dropRewardRedPoint", kDropRedPointOffset);
}

}  // namespace nf::mall

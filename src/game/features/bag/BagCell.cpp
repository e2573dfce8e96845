/*
 * Draws one bag entry from a goods type and a key, looking the object up anew at each draw instead
 * of holding it. setData stores the key and calls refreshUI, which clears the optional badges and
 * picks one draw method by type and by whether the key is an instance id. If the object can't be
 * found, the cell falls back to its empty face. Taps go to the list set through setLogic, and the
 * list's selected key decides the highlight.
 */
#include "game/features/bag/BagCell.h"

#include "game/common/kit/IconMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/BattleArrayTables.h"
#include "game/data/EquipTables.h"
#include "game/data/EventTables.h"
#include "game/data/GameLabels.h"
#include "game/data/ItemTable.h"
#include "game/data/MartialTables.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/bag/BagRules.h"
#include "game/features/bag/BagShared.h"
#include "game/features/bag/BagTableView.h"
#include "game/features/formation_card/StrategyCardManager.h"
#include "game/features/growth/SkyBookManager.h"
#include "game/features/growth/XinFaManager.h"
#include "game/model/BagManager.h"
#include "game/model/CardRoleManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::bag {
namespace {

using T = data::EnumGameItemType;
// Piece kinds below this number are equipment pieces: kind 5 is one, kind 6 is not.
constexpr int kEquipPieceKinds = 6;
constexpr float kCountGap = 2;
constexpr float kGemSlotScale = 0.8f;

/// What a piece or soul needs for its merge or recruitment; absent for goods shown with their count alone.
std::optional<int> neededFor(const model::GameItem& item) {
    const int id = item.id;
    if (isItemType(item.type, T::StrategyPiece))
        return static_cast<int>(data::BattleArrayData().getComposeNumByPieceId(id));
    if (isItemType(item.type, T::Piece)) {
        if (item.kind < kEquipPieceKinds) {
            const auto* equipment = data::EquipmentTemplateData().findByPieceId(id);
            return equipment ? equipment->merge_num : 0;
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
    if (isItemType(item.type, T::Soul) && item.kind != kExpSoulKind) {
        // For a soul, the item row's usable field is the id of the hero it recruits; drawItem uses
        // the same field for the icon and the owned mark.
        const auto* role = item.itemdata ? data::RoleData().objectByID(item.itemdata->usable) : nullptr;
        return role ? role->merge_card_num : 0;
    }
    return std::nullopt;
}

bool redPointOf(const model::BagManager& bag, const model::ItemPtr& item) {
    const int type = item->type;
    if (isItemType(type, T::Item) || isItemType(type, T::Box) || isItemType(type, T::RandomPack))
        return bag.isCanPropQuick(item);
    if (isItemType(type, T::Soul)) return bag.isRecruitEnabled(*item).recruitable;
    // Book and key pieces get no red point even when enough are held, because the kind test fails
    // before isCanMerge is asked.
    if (isItemType(type, T::Piece)) return item->kind < kEquipPieceKinds && bag.isCanMerge(*item);
    if (isItemType(type, T::HeadPicFrame)) return item->itemdata && bag.CanMergeFrame(item->itemdata->usable);
    if (isItemType(type, T::ItemPiece)) return bag.CanMergeItem(item->id).possible;
    // Among the types not handled above, just the sweep ticket shows a point, and it does so
    // whatever its count.
    return type == kSweepTicket;
}

}  // namespace

namespace {
constexpr float kRedPointOut = 6;  // from the frame's corner outwards
}  // namespace

BagCell::BagCell() : BaseLayer(std::string(kLayout)) { setClassName("BagCell"); }

void BagCell::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    node_ = find<QKButton>("btn_node");
    icon_ = find<QKImage>("img_icon");
    markHost_ = find("panel_info");
    // Comes after markHost_ is found, since showEmpty hands that pointer to the red point manager.
    showEmpty();
}

void BagCell::registerEvents() {
    onClick(*node_, [this] {
        if (logic_) logic_->tableCellClick(*this);
    });
    listen(model::BagManager::ItemChange, [this](const model::ItemChangeInfo& change) {
        // Instance ids and goods ids are separate number ranges that may overlap, so a cell
        // holding an instance id ignores goods changes; otherwise a book whose instance id
        // equalled a changed goods id would redraw for nothing.
        if (change.item && id_ && !byInstance_ && change.item->id == *id_) refreshUI();
    });
}

// A missing type becomes 0 and a missing key leads refreshUI to the empty face. byInstance must
// match the kind of key: it decides whether the key is looked up as an instance id or as a goods
// id.
void BagCell::setData(std::optional<int> goodsType, std::optional<std::int64_t> key, bool byInstance) {
    itemType_ = goodsType.value_or(0);
    id_ = key;
    byInstance_ = byInstance;
    refreshUI();
}

void BagCell::showEmpty() {
    find("panel_empty")->setVisible(true);
    find("panel_info")->setVisible(false);
    the<connection::CommonManager>().removeRedPoint(markHost_);
}

void BagCell::setChoice(bool on) { find("img_selected_fg")->setVisible(on); }

void BagCell::refreshUI() {
    if (!id_) return showEmpty();
    // Each draw method touches just the badges it needs, so these are hidden first; without this,
    // a cell that changes from a book to a plain item would keep the book's level and gems.
    for (const char* name : {"img_baoshicao1", "img_baoshicao2", "txt_qianghualv", "txt_qianghualv2", "txt_qianghualv3",
                             "txt_starlv", "img_star", "panel_star"})
        find(name)->setVisible(false);
    // A goods item of the key type among the props draws as the goods it is.
    if (byInstance_ && isItemType(itemType_, T::SkyBook)) return drawBook();
    if (byInstance_ && isItemType(itemType_, T::MiYao)) return drawKey();
    if (byInstance_ && isItemType(itemType_, T::StrategyCard)) return drawCard();
    if (byInstance_ && (isItemType(itemType_, T::XinFa) || isItemType(itemType_, T::XinFaPiece))) return drawXinFa();
    // Takes what is left, including goods of the types above whose key is a goods id.
    drawItem();
}

// Common start of the instance draws: clears the marks, red point and counts a former entry may
// have left. Call it after the object is found and before adding marks, because it removes the
// piece mark and blanks the count that drawXinFa may set afterwards.
void BagCell::showFilled() {
    find("panel_empty")->setVisible(false);
    find("panel_info")->setVisible(true);
    setChoice(logic_ && logic_->selectId() == id_);
    find("img_already_had")->setVisible(false);
    kit::addPieceImg(*icon_, std::nullopt, false);
    the<connection::CommonManager>().removeRedPoint(markHost_);
    find<QKLabel>("txt_number")->setVisible(false);
    find<QKLabel>("lbl_num_delim")->setVisible(false);
    find<QKLabel>("txt_num_max")->setText("");
}

void BagCell::drawBook() {
    auto* books = Game::current().find<growth::SkyBookManager>();
    const auto book = books ? books->getItemByInstanceId(*id_) : nullptr;
    if (!book) return showEmpty();
    showFilled();
    node_->setTextureNormal(data::GetColorIconByQuality_82(book->quality));
    icon_->setTexture(book->GetTextrue());
    kit::addStarImg(*icon_, book->tupoLevel);
    // A level-1 book shows its level once an essential is in one of its holes.
    bool anyEssential = false;
    // Holes count from 1, and an empty one reads as 0, so a single filled hole is enough to set
    // the flag.
    for (int hole = 1; hole <= book->maxStoneNum; ++hole) anyEssential |= book->getStonePos(hole).value_or(0) > 0;
    auto* level = find<QKLabel>("txt_qianghualv");
    const bool shown = book->level > 0 && (book->level > 1 || anyEssential);
    level->setVisible(shown);
    if (shown)
        level->setText(data::stringUtils::format(data::text("common_chong"), data::EnumSkyBookLevelType(book->level))
                           .value_or(""));
    for (int slot = 1; slot <= 2; ++slot) {
        auto* holder = find("img_baoshicao" + std::to_string(slot));
        const auto gem = book->getGemPos(slot);
        // A gem position may be absent or hold 0; both mean no gem, and so does an id without an
        // item row. The holder is then hidden.
        const auto* row = gem && *gem ? data::ItemData().objectByID(*gem) : nullptr;
        holder->setVisible(row != nullptr);
        holder->setScale(kGemSlotScale);
        if (row)
            if (auto* image = dynamic_cast<QKImage*>(holder->findDescendant("img_gem")))
                image->setTexture(row->GetPath());
    }
}

void BagCell::drawKey() {
    const auto key = the<model::BagManager>().getMiYaoByType(0, *id_);
    // A key without its item row is treated like a missing key, since quality and icon come from
    // the row.
    const data::ItemRow* row = key ? key->itemdata : nullptr;
    if (!row) return showEmpty();
    showFilled();
    node_->setTextureNormal(data::GetColorIconByQuality_82(row->quality));
    icon_->setTexture(row->GetPath());
    kit::addStarImg(*icon_, 0);
    auto* level = find<QKLabel>("txt_qianghualv");
    level->setVisible(key->level > 0);
    if (key->level > 0)
        level->setText(data::stringUtils::format(data::text("Tianshu_MiYai_Tips1"), data::numberToChinese(key->level))
                           .value_or(""));
}

void BagCell::drawCard() {
    auto* cards = Game::current().find<formation_card::StrategyCardManager>();
    const auto card = cards ? cards->getStrategyCardByGmid(*id_) : nullptr;
    if (!card) return showEmpty();
    showFilled();
    node_->setTextureNormal(data::GetColorIconByQuality_82(card->getQuality()));
    icon_->setTexture(card->getPath());
    kit::addStarImg(*icon_, card->getStarLevel());
    auto* level = find<QKLabel>("txt_qianghualv2");
    level->setVisible(card->getLevel() > 0);
    level->setText("+" + std::to_string(card->getLevel()));
}

void BagCell::drawXinFa() {
    auto* methods = Game::current().find<growth::XinFaManager>();
    const auto method = methods ? methods->getXinFaByGmId(*id_) : nullptr;
    const data::ItemRow* row = method ? method->config : nullptr;
    if (!row) return showEmpty();
    showFilled();
    node_->setTextureNormal(data::GetColorIconByQuality_82(row->quality));
    icon_->setTexture(row->GetPath());
    kit::addPieceImg(*icon_, kit::MarkedGoods(1, row->id));
    kit::addStarImg(*icon_, 0);
    // Fragments show how many are held; for a whole method the count stays blank, as showFilled
    // left it.
    if (method->isFragment()) drawCount(method->number, std::nullopt);
    auto* level = find<QKLabel>("txt_qianghualv3");
    // Level 1 is left unmarked, so the first label a player sees is "+2". The text is set even
    // while hidden, which does no harm because refreshUI hides the label before each draw.
    level->setVisible(method->isMethod() && method->getLevel() > 1);
    level->setText("+" + std::to_string(method->getLevel()));
    const bool stars = method->isMethod() && method->getStar() > 0;
    find("txt_starlv")->setVisible(stars);
    find("img_star")->setVisible(stars);
    find<QKLabel>("txt_starlv")->setText(std::to_string(method->getStar()));
}

void BagCell::drawItem() {
    auto& bag = the<model::BagManager>();
    // The stored key is 64 bits wide to fit instance ids; here it is a goods id, so it is narrowed
    // to int for the lookup.
    const model::ItemPtr item = bag.getItemById(static_cast<int>(*id_));
    if (!item) return showEmpty();
    find("panel_empty")->setVisible(false);
    find("panel_info")->setVisible(true);
    setChoice(logic_ && logic_->selectId() == id_);

    node_->setTextureNormal(data::GetColorIconByQuality_82(item->quality));
    bool owned = false;
    // A hero's soul shows the hero's own icon, or the item's picture if the hero has no row.
    // Experience souls name no hero to own and take the plain branch.
    if (isItemType(item->type, T::Soul) && item->kind != kExpSoulKind && item->itemdata) {
        const auto* role = data::RoleData().objectByID(item->itemdata->usable);
        icon_->setTexture(role ? role->getIconPath() : item->GetTextrue());
        owned = the<model::CardRoleManager>().getRoleById(item->itemdata->usable) != nullptr;
    } else {
        icon_->setTexture(item->GetTextrue());
    }
    find("img_already_had")->setVisible(owned);
    // showFilled isn't used here, so this method must itself set the panels, highlight, owned
    // mark, piece mark, counts and red point.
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
        // Without a needed number, the corner label carries the held count, so it stays at the
        // right edge.
        max->setText(std::to_string(held));
        return;
    }
    // The three labels end at the cell's corner: held, "/", needed, right to left.
    max->setText(std::to_string(*needed));
    delim->setText("/");
    number->setText(std::to_string(held));
    // The texts are set before measuring, because each label is placed from the width of its right
    // neighbour. With the last label at x 90 and 20 wide, the slash goes to 68; if that is 6 wide,
    // the held count goes to 60.
    delim->setPositionX(max->getPositionX() - max->getContentSize().width - kCountGap);
    number->setPositionX(delim->getPositionX() - delim->getContentSize().width - kCountGap);
}

void BagCell::drawRedPoint(bool shown, bool expiring) {
    auto& common = the<connection::CommonManager>();
    // Centred on the frame's top-right corner, clear of the kind's mark inside the corner.
    const Vec2 corner{node_->getRightInParent() - markHost_->getSize().width + kRedPointOut,
                      node_->getBoundingBox().maxY() - markHost_->getSize().height + kRedPointOut};
    common.updateRedPoint(markHost_, shown || expiring, corner);
    // Expiry shows the point even when nothing can be done with the item, and its mode 2 wins over
    // the ordinary mode 1.
    common.setRedPointMode(markHost_, expiring ? 2 : 1, corner);
}

}  // namespace nf::bag

/*
 * Shows one bag item in full and offers the button that uses or merges it. setData() keeps just
 * the item's id; refreshUI() looks the item up in the bag again, so counts and button state follow
 * the bag and not an old copy. From there the head, the strip of box contents, the button and the
 * book bonuses are redrawn in turn. The button hands the id to BagManager::useItem(), which covers
 * both using and merging.
 */
#include "game/features/bag/ItemDetails.h"

#include <cstdio>

#include "game/common/kit/IconMarks.h"
#include "game/data/GameLabels.h"
#include "game/data/ItemTable.h"
#include "game/data/MartialTables.h"
#include "game/data/QualityUtil.h"
#include "game/data/RewardTables.h"
#include "game/features/bag/BagShared.h"
#include "game/features/bag/GiftCell.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::bag {
namespace {

using T = data::EnumGameItemType;
constexpr int kNoUseKindA = 4, kNoUseKindB = 47;
constexpr float kContentGap = 8;

std::string bonusText(double value) {
    // "%.14g" drops trailing zeros, so 12.0 reads "12" and 0.5 reads "0.5".
    char text[32];
    std::snprintf(text, sizeof text, "%.14g", value);
    return text;
}

}  // namespace

ItemDetails::ItemDetails() : BagPane(std::string(kLayout)) { setClassName("ItemDetails"); }

void ItemDetails::initUI(const WidgetPtr& ui) {
    BagPane::initUI(ui);
    auto make = []() -> WidgetPtr { return makeLayer<GiftCell>(); };
    // The strip's fill callback indexes contents_ directly, so its count must match that vector
    // whenever cells are drawn.
    strip_ = kit::RowList(*find("panel_elements"), make, {GiftCell::kWidth, GiftCell::kHeight},
                          [this](QKWidget& cell, int i) { static_cast<GiftCell&>(cell).setData(contents_[i]); },
                          {.direction = ScrollDirection::Horizontal, .rowGap = kContentGap});
    for (int i = 1; i <= kBonusRows; ++i) find("panel_book.panel_att" + std::to_string(i))->setVisible(false);
    find("panel_elements")->setVisible(false);
    find("panel_book")->setVisible(false);
}

void ItemDetails::registerEvents() {
    onClick("btn_use", [this] {
        if (id_) the<model::BagManager>().useItem(*id_);
    });
}

void ItemDetails::removeUI() {
    // Released before the base takes the widgets down, because the strip lives inside
    // panel_elements.
    strip_ = {};
    BagPane::removeUI();
}

void ItemDetails::setData(const model::ItemPtr& item) {
    // A null item leaves the pane and the remembered id as they were.
    if (!item) return;
    id_ = item->id;
    find("panel_details")->setVisible(true);
    refreshUI();
}

void ItemDetails::refreshUI() {
    if (!id_) return;
    const model::ItemPtr item = the<model::BagManager>().getItemById(*id_);
    if (!item) return;
    showItemHead(*item);

    // Emptied first so that an item that is no box, or a box without a gift pack row, shows no
    // strip. The vector is complete before setCount() below makes the strip read it.
    contents_.clear();
    if (isItemType(item->type, T::Box))
        if (const auto* pack = data::GiftPackData().objectByID(item->id)) contents_ = pack->getGiftList();
    find("panel_elements")->setVisible(!contents_.empty());
    strip_.setCount(static_cast<int>(contents_.size()));
    drawButton(*item);
    drawBook(*item);
}

void ItemDetails::drawButton(const model::GameItem& item) {
    auto* use = find<QKButton>("btn_use");
    // The face is reset on each drawing, because the item shown before may have switched it to the
    // merge face.
    use->setTextureNormal(std::string(kUseFace));
    find("lbl_tips")->setVisible(false);
    const int type = item.type;
    // Boxes, random packs, the sweep ticket and plain items can be used at once, except plain
    // items of the two excluded kinds, which fall through to the last branch and get no button.
    if (isItemType(type, T::Box) ||
        (isItemType(type, T::Item) && item.kind != kNoUseKindA && item.kind != kNoUseKindB) ||
        isItemType(type, T::RandomPack) || type == kSweepTicket) {
        use->setVisible(true);
        setUsable(*use, true);
    } else if (isItemType(type, T::HeadPicFrame) || isItemType(type, T::ItemPiece)) {
        use->setVisible(true);
        use->setTextureNormal(std::string(kMergeFace));
        const auto& bag = the<model::BagManager>();
        // A frame's button follows its goods alone: for a frame owned already the use says so.
        setUsable(*use, isItemType(type, T::HeadPicFrame) ? item.itemdata && bag.frameGoodsEnough(item.itemdata->usable)
                                                          : bag.CanMergeItem(item.id).possible);
    } else {
        use->setVisible(false);
    }
}

void ItemDetails::drawBook(const model::GameItem& item) {
    auto* block = find("panel_book");
    const auto* book = isItemType(item.type, T::Book) ? data::MartialData().objectByID(item.id) : nullptr;
    // The block follows the item's type, while its lines need a martial row too: a book without
    // one shows the block with no bonus lines.
    block->setVisible(isItemType(item.type, T::Book));
    // All lines are hidden first, or a book with two bonuses would keep lines three to five of the
    // book before it.
    for (int i = 1; i <= kBonusRows; ++i) find("panel_book.panel_att" + std::to_string(i))->setVisible(false);
    if (!book) return;
    int row = 0;
    for (const auto& [type, value] : book->getAttributeTable()) {
        // Skips attribute types outside 1 to Max and whatever comes after the fifth line is taken;
        // with seven valid bonuses the first five in table order are shown.
        if (type < 1 || type > static_cast<int>(data::EnumAttributeType::Max) || row == kBonusRows) continue;
        auto* line = find("panel_book.panel_att" + std::to_string(++row));
        static_cast<QKLabel*>(line->getChildByName("name"))
            ->setText(data::AttributeTypeStr(type) + "  +" + bonusText(value));
        // Name and amount are written together into the "name" label, so the separate value label
        // stays hidden.
        line->getChildByName("value")->setVisible(false);
        line->setVisible(true);
    }
}

}  // namespace nf::bag

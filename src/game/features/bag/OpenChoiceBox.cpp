/*
 * Runs the box from which the player picks some of the goods offered. open() puts the layer in the
 * alert queue and setData() splits the box's goods text into entries, chooses a row height and
 * fills the grid. Each cell shows its reward and, for gems, essentials, their pieces and hero
 * souls, how much the player has against what is needed. Taps change choiceList_, which holds
 * entry numbers counted from 1, and claim() passes that list to the bag, directly for a single box
 * or through the count chooser.
 */
#include "game/features/bag/OpenChoiceBox.h"

#include <algorithm>
#include <cmath>

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/DropRecord.h"
#include "game/data/EquipmentRowTables.h"
#include "game/data/GameLabels.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/RewardDisplay.h"
#include "game/data/RewardTables.h"
#include "game/data/RoleTable.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/bag/BagShared.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/model/BagManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"
#include "widgets/QKTableView.h"

namespace nf::bag {
namespace {

ScreenRegistration<OpenChoiceBox> openChoiceBoxRegistration{std::string(OpenChoiceBox::kPath)};

using T = data::EnumGameItemType;
constexpr engine::Color3 kWarn{193, 56, 11}, kPlain{0, 0, 0};
constexpr float kSoulRow = 255, kStoneRow = 225, kPlainRow = 175;
constexpr float kCellGap = 12;
constexpr int kRole = 2;

/// An entry's three numbers, "type_id_number".
data::DropRecord entryOf(const std::string& text) {
    // "1_305_20" gives type 1, id 305, number 20. A part that is missing or is no number becomes
    // 0, so "1_305" has number 0.
    const auto n = data::stringToNumberTable(text, "_");
    const auto at = [&](std::size_t i) { return i < n.size() && n[i] ? static_cast<int>(*n[i]) : 0; };
    return {at(0), at(1), at(2)};
}

/// The goods row an entry stands for: the item, or a hero's soul item.
const data::ItemRow* goodsRowOf(const data::DropRecord& entry) {
    // A hero entry is traced through its role row to the soul item, so it gets the same status
    // panel and row height as the soul itself.
    if (entry.type == kRole) {
        const auto* role = data::RoleData().objectByID(entry.itemId.value_or(0));
        return role ? data::ItemData().objectByID(role->soul_card_id) : nullptr;
    }
    if (entry.type == kGoods) return data::ItemData().objectByID(entry.itemId.value_or(0));
    return nullptr;
}

/// An essential's piece goods and how many pieces make one.
std::pair<int, int> piecesOf(int essentialId) {
    const auto* row = data::EssentialData().objectByID(essentialId);
    if (!row) return {0, 0};
    const auto n = data::stringToNumberTable(row->comsume, "_");
    // Both numbers must be readable; otherwise the pair is {0, 0}, and callers take a second value
    // of 0 as "no piece recipe".
    if (n.size() < 2 || !n[0] || !n[1]) return {0, 0};
    return {static_cast<int>(*n[0]), static_cast<int>(*n[1])};
}

int stoneNeed(const data::ItemRow* stone) {
    // The lineup manager is looked up without being required; when it is absent the need is 0, and
    // a need of 0 never warns.
    auto* lineups = Game::current().find<lineup::ZhengbaManager>();
    return lineups && stone ? lineups->getStoneNeedNum(stone) : 0;
}

void setText(engine::Node& panel, std::string_view name, const std::string& text, bool shown = true) {
    // A label the layout lacks, or a widget of another type under that name, is passed over
    // silently.
    if (auto* label = dynamic_cast<QKLabel*>(panel.findDescendant(name))) {
        label->setText(text);
        label->setVisible(shown);
    }
}

void setShown(engine::Node& panel, std::string_view name, bool shown) {
    if (auto* widget = panel.findDescendant(name)) widget->setVisible(shown);
}

void setWarn(engine::Node& panel, std::string_view name, bool warn) {
    if (auto* label = dynamic_cast<QKLabel*>(panel.findDescendant(name)))
        label->setFontFillColor(warn ? kWarn : kPlain);
}

}  // namespace

void toggleChoice(std::vector<int>& chosen, int index, int max) {
    // An entry already chosen is taken out again, whatever the limit is.
    if (const auto at = std::find(chosen.begin(), chosen.end(), index); at != chosen.end()) {
        chosen.erase(at);
        return;
    }
    // This guard also protects the loop below: with a limit of 0 its condition would hold for an
    // empty list and erase from nothing.
    if (max <= 0) return;
    while (static_cast<int>(chosen.size()) >= max) chosen.erase(chosen.begin());
    // The newest choice goes last, so the oldest gives way when the list is full. With a limit of
    // 2, [1, 3] and a tap on 4 gives [3, 4]; a further tap on 3 gives [4]. With a limit of 1 a tap
    // simply moves the choice.
    chosen.push_back(index);
}

float choiceRowHeight(const data::ItemRow* first) {
    if (!first) return kPlainRow;
    // Rows with a status panel need extra height, and souls the most; an unknown first entry gets
    // the plain height.
    if (isItemType(first->type, T::Soul)) return kSoulRow;
    if (isItemType(first->type, T::Gem) || isItemType(first->type, T::SBStone) ||
        isItemType(first->type, T::SBStonePiece))
        return kStoneRow;
    return kPlainRow;
}

// Works out what the status area says about one goods row, without touching widgets. Goods of
// other types return the default status, which drawStatus() draws as nothing.
ChoiceStatus choiceStatusOf(const data::ItemRow& row) {
    auto& bag = the<model::BagManager>();
    ChoiceStatus status;
    if (isItemType(row.type, T::Gem)) {
        status.panel = ChoiceStatus::Panel::Gem;
        auto* lineups = Game::current().find<lineup::ZhengbaManager>();
        status.level = lineups ? lineups->getGemMinLevel(&row) : 0;
        // Level 0 means no level was found and does not warn. Otherwise the warning marks a set
        // gem weaker than the offered one: level 3 against an offered 5 warns, 5 against 5 does
        // not.
        status.warn = status.level > 0 && status.level < row.level;
    } else if (isItemType(row.type, T::SBStone)) {
        status.panel = ChoiceStatus::Panel::Stone;
        status.need = stoneNeed(&row);
        const auto [piece, per] = piecesOf(row.id);
        status.have = bag.getItemNumById(row.id);
        // Pieces count as fractions of a stone: 2 stones and 5 pieces at 10 a stone make 2.5,
        // which warns against a need of 3. The test on per avoids dividing by zero when the recipe
        // is unreadable.
        if (per > 0) status.have += static_cast<double>(bag.getItemNumById(piece)) / per;
        status.warn = status.have < status.need;
    } else if (isItemType(row.type, T::SBStonePiece)) {
        // A piece counts towards its essential, which its display names.
        const auto stoneId = data::toNumber(row.display);
        const auto* stone = stoneId ? data::ItemData().objectByID(static_cast<int>(*stoneId)) : nullptr;
        // Without a readable stone id or a row for it there is nothing to compare, so the cell
        // gets no status panel.
        if (!stone) return status;
        status.panel = ChoiceStatus::Panel::Stone;
        const int per = piecesOf(stone->id).second;
        // Here the sums are in pieces, not stones: a need of 3 stones at 10 pieces becomes 30, and
        // 5 pieces with 2 whole stones count as 25, which warns.
        status.need = stoneNeed(stone) * per;
        status.have = bag.getItemNumById(row.id) + static_cast<double>(bag.getItemNumById(stone->id)) * per;
        status.warn = status.have < status.need;
    } else if (isItemType(row.type, T::Soul)) {
        status.panel = ChoiceStatus::Panel::Soul;
        status.have = bag.getItemNumById(row.id);
        const auto hero = the<model::CardRoleManager>().getModleRoleById(row.usable);
        // A soul's usable field is the hero's id. An owned hero below the star limit needs souls
        // for the next star, one at the limit needs none, and a hero not owned needs the number
        // that merges the card.
        if (hero && hero->starlevel < hero->maxStar) {
            status.soul = ChoiceStatus::Soul::Growing;
            status.need = hero->getUpstarNeedSoulNum();
            status.star = hero->starlevel;
        } else if (hero) {
            status.soul = ChoiceStatus::Soul::Full;
        } else {
            status.soul = ChoiceStatus::Soul::NotOwned;
            const auto* role = data::RoleData().objectByID(row.usable);
            status.need = role ? role->merge_card_num : 0;
        }
        // A hero at full stars never warns, however few souls are owned.
        status.warn = status.soul != ChoiceStatus::Soul::Full && status.have < status.need;
    }
    return status;
}

OpenChoiceBox::OpenChoiceBox() : BaseLayer(std::string(kLayout)) {
    setClassName("OpenChoiceBox");
    setName("OpenChoiceBox");
}

void OpenChoiceBox::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The cell is loaded once as a template and cloned for each place in the grid. setData() reads
    // its size, so the interface must be set up before a box is given.
    cellNode_ = the<ScreenLayouts>().load(kCellLayout);
}

void OpenChoiceBox::removeUI() {
    // The list goes before the template, because its cell maker clones cellNode_.
    rows_ = {};
    cellNode_.reset();
    BaseLayer::removeUI();
}

void OpenChoiceBox::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeGivenOrTop(this); });
    onClick("btn_get", [this] { claim(); });
    if (rows_) rows_.refresh();  // the entries bind their taps again
}

void OpenChoiceBox::open(int boxId) {
    auto& alerts = the<AlertManager>();
    auto& box = alerts.addLayerToQueueAndCacheByFile<OpenChoiceBox>(kPath, LayerMode::BlockAndGray);
    // The data is set before show(), so the dialog appears with its entries already laid out.
    box.setData(boxId);
    alerts.show();
}

void OpenChoiceBox::setData(int boxId) {
    id_ = boxId;
    // Choices are entry numbers of one box and mean nothing for the next, so they are dropped
    // before the new entries are read.
    choiceList_.clear();
    const auto* pack = data::GiftPackData().objectByID(boxId);
    // A box without a pack row gets a limit of 0 and no entries, so nothing can be chosen.
    choiceNum_ = pack ? pack->select_count : 0;
    giftGoodsList_ = pack && !pack->goods.empty() ? data::splitAll(pack->goods, "|") : std::vector<std::string>{};
    // The first entry alone sets the height for the whole grid. It is always one of three
    // constants, which is why the exact comparison of floats below works.
    const float height =
        choiceRowHeight(giftGoodsList_.empty() ? nullptr : goodsRowOf(entryOf(giftGoodsList_.front())));
    // The list is made once; a box whose rows are another height gets its rows laid out afresh. Each entry's cell
    // hangs from the top of a holder as tall as the row, so a short row cuts off only the empty status area.
    if (!rows_ || height != rowHeight_) {
        auto* area = find("Panel_Gift");
        // Removes the grid of the former height, so that two grids do not lie over each other.
        area->removeAllChildrenWithCleanup(true);
        const Size cell = cellNode_->getSize();
        const auto make = [this, height, cell]() -> WidgetPtr {
            auto holder = QKPanel::create();
            holder->setSize({cell.width, height});
            WidgetPtr entry = cellNode_->clone();
            entry->setName("cell");
            entry->setAnchorPoint({0, 0});
            entry->setPosition({0, height - cell.height});
            holder->addChild(entry);
            return holder;
        };
        // The list counts from 0 and the entries from 1, hence the + 1 here and the - 1 in
        // cellOf(). The maker captures size and height by value because it is called after
        // setData() has returned.
        rows_ = kit::RowList(*area, make, {cell.width, height}, [this](QKWidget& w, int i) { fillCell(w, i + 1); },
                             {.perRow = kPerRow, .itemGap = kCellGap});
    }
    rowHeight_ = height;
    // Filling reads giftGoodsList_ and choiceList_, so both are set before this. The scroll that
    // follows keeps a new box from opening at the place where the last one was left.
    rows_.setCount(entryCount());
    rows_.scrollToIndex(0);
    // One row shows whole and stays put.
    if (auto* view = rows_.view()) view->setBounceEnabled(entryCount() > kPerRow);
}

// Null before the first box is set.
QKWidget* OpenChoiceBox::cellOf(int index) const { return rows_ ? rows_.itemAt(index - 1) : nullptr; }

QKWidget* OpenChoiceBox::entryButton(int index) const {
    auto* cell = cellOf(index);
    return cell ? dynamic_cast<QKWidget*>(cell->findDescendant("btn_node")) : nullptr;
}

void OpenChoiceBox::fillCell(QKWidget& cell, int index) {
    // A cell is filled again for other entries, so the three status panels are hidden first and
    // drawStatus() shows at most one.
    for (const char* panel : {"panel_bs", "panel_jingyao", "panel_xiahun"}) setShown(cell, panel, false);
    // Places past the last entry are hidden, and must return here because the entry is read by
    // index below.
    if (index > entryCount()) return cell.setVisible(false);
    cell.setVisible(true);
    setShown(cell, "img_xuanzhong", std::find(choiceList_.begin(), choiceList_.end(), index) != choiceList_.end());
    const auto entry = entryOf(giftGoodsList_[std::size_t(index - 1)]);
    const auto reward = data::getReward(entry);
    setText(cell, "txt_number", reward ? std::to_string(reward->number.value_or(0)) : std::string());
    setText(cell, "txt_name", reward ? reward->name.value_or("") : std::string());
    if (auto* icon = dynamic_cast<QKImage*>(cell.findDescendant("img_icon"))) {
        icon->setTexture(reward ? reward->path.value_or("") : std::string());
        // The piece mark is drawn just for a known reward; an unknown one gets empty texts, no
        // picture and the frame of quality 1.
        if (reward) kit::addPieceImg(*icon, kit::MarkedGoods(*reward));
    }
    if (auto* frame = dynamic_cast<QKImage*>(cell.findDescendant("btn_icon")))
        frame->setTexture(data::GetColorIconByQuality(reward ? reward->quality.value_or(1) : 1));
    // An entry that is neither goods nor a hero, or has no row, keeps its status area empty.
    if (const auto* row = goodsRowOf(entry)) drawStatus(cell, *row);
    // The tap is bound on each filling, so a reused cell chooses the entry it shows now.
    if (auto* node = dynamic_cast<QKButton*>(cell.findDescendant("btn_node")))
        onClick(*node, [this, index] { choose(index); });
}

void OpenChoiceBox::drawStatus(QKWidget& cell, const data::ItemRow& row) {
    const auto status = choiceStatusOf(row);
    using P = ChoiceStatus::Panel;
    if (status.panel == P::Gem) {
        auto* panel = cell.findDescendant("panel_bs");
        panel->setVisible(true);
        // With no level found, one text replaces the level and its caption, and both of those
        // labels are hidden.
        const bool set = status.level > 0;
        setText(*panel, "txt_yxq", data::text(set ? "Open_Choice_Box_txt_yxq" : "Open_Choice_Box_txt_weixiangqian"));
        setText(*panel, "txt_level",
                set ? data::stringUtils::format(data::text("Open_Choice_Box_txt_level"),
                                                data::EnumGemLevelType(status.level))
                          .value_or("")
                    : std::string(),
                set);
        setText(*panel, "txt_level1", data::text("Open_Choice_Box_txt_level1"), set);
        setWarn(*panel, "txt_level", status.warn);
    } else if (status.panel == P::Stone) {
        auto* panel = cell.findDescendant("panel_jingyao");
        panel->setVisible(true);
        setText(*panel, "txt_dq", data::text("BagManager_now_need"));
        // Rounded down so that the number agrees with the warning: 2.5 stones against 3 reads
        // "2/3" in the warning colour, where rounding up would read "3/3".
        setText(*panel, "txt_level1", std::to_string(static_cast<long long>(std::floor(status.have))));
        setText(*panel, "txt_level", "/" + std::to_string(status.need));
        setWarn(*panel, "txt_level1", status.warn);
    } else if (status.panel == P::Soul) {
        auto* panel = cell.findDescendant("panel_xiahun");
        panel->setVisible(true);
        using S = ChoiceStatus::Soul;
        setText(*panel, "txt_level1", std::to_string(static_cast<long long>(status.have)));
        setWarn(*panel, "txt_level1", status.warn);
        // Three labels belong to a hero who can still gain stars. The other two states share
        // txt_yyy and each adds a label of its own, so all of them are set on each drawing to
        // clear what another entry left.
        setShown(*panel, "txt_dq", status.soul == S::Growing);
        setShown(*panel, "txt_jl", status.soul == S::Growing);
        setShown(*panel, "txt_num", status.soul == S::Growing);
        setShown(*panel, "txt_ymx", status.soul == S::Full);
        setShown(*panel, "txt_yyy", status.soul != S::Growing);
        setShown(*panel, "txt_swyy", status.soul == S::NotOwned);
        // The need is hidden at full stars, where it has no meaning.
        setText(*panel, "txt_level", "/" + std::to_string(status.need), status.soul != S::Full);
        if (status.soul == S::Growing)
            setText(*panel, "txt_num",
                    data::stringUtils::format(data::text("Open_Choice_Box_txt_dqstar"), status.star).value_or(""));
    }
}

void OpenChoiceBox::choose(int index) {
    toggleChoice(choiceList_, index, choiceNum_);
    // The whole list is redrawn, not just the tapped cell, since the choice may have pushed out
    // another entry whose mark must go.
    rows_.refresh();
}

void OpenChoiceBox::claim() {
    // At least one choice is required, but fewer than the limit is accepted.
    if (choiceList_.empty()) {
        toastMessage(data::text("common_please_check_one"));
        return;
    }
    auto& bag = the<model::BagManager>();
    // With a single box there is no count to ask for, so it is claimed at once and the dialog
    // closes.
    if (bag.getItemNumById(id_) == 1) {
        bag.goChoice(id_, choiceList_, 1);
        the<AlertManager>().closeGivenOrTop(this);
        return;
    }
    // The count chooser opens over the box, which closes with it once the count is confirmed.
    bag.openUseMore(id_, choiceList_);
}

}  // namespace nf::bag

/*
 * Fills four pages that each show how far one thing has grown and what its next step costs: the
 * tacit levels, the formation card, the pet and the sky books. Small functions turn levels,
 * attribute codes and cost lists into pictures, texts and sums, and the pages place the results on
 * their widgets. Costs go through a CostSlotLook, made by itemLook, dropLook or the page itself,
 * which fillCostSlot draws and remembers in tips_ so that registerEvents can attach the tips
 * again. Pages hide their cost slots or fixed parts first and then show what applies, so an early
 * return leaves a consistent page.
 */
#include "game/features/events/CulturePages.h"

#include <algorithm>
#include <string>

#include "framework/core/Game.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/data/AssistTables.h"
#include "game/data/BattleArrayTables.h"
#include "game/data/BattlePetTables.h"
#include "game/data/GameEnums.h"
#include "game/data/GameLabels.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/ResourceUtil.h"
#include "game/data/RewardDisplay.h"
#include "game/data/SkyBookTables.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/assist/AssistFightManager.h"
#include "game/features/formation_card/StrategyCardManager.h"
#include "game/features/growth/SkyBookManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/pets/EudemonManager.h"
#include "game/model/BagManager.h"
#include "game/model/CardRoleManager.h"
#include "game/model/CardSkyBook.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::events {
namespace {

using data::EnumDropType;
using kit::part;

constexpr int kStars = 5;
constexpr int kMarks = 5;
constexpr int kPve = data::StrategyType_PVE;
// Colours of a count: kShort when less is held than needed, kEnough otherwise.
constexpr Color3 kEnough{255, 255, 255}, kShort{255, 0, 0};
constexpr std::string_view kStar = "ui_new/equipment/tjp_xingxing_icon.png";
constexpr std::string_view kStar2 = "ui_new/equipment/tjp_xingxing2_icon.png";
constexpr std::string_view kCulture = "ui_new/operatingactivities/culture/";
// Indexed by tacit slot, in the same order as levels_. Each word is the middle of a picture name,
// so the first gives "bg_kw_shenfa2.png"; reordering them would put pictures beside the wrong
// levels.
constexpr const char* kSlotWords[CultureQiHe::kSlots] = {"shenfa", "fanyu", "wuli", "neili", "qixue", "quanshuxing"};

int goodsKind() { return static_cast<int>(EnumDropType::GOODS); }

// Each name has to exist in the page's layout, because the widget found is used directly.
void show(BaseLayer& page, std::initializer_list<const char*> names, bool on) {
    for (const char* name : names) page.find(name)->setVisible(on);
}

/// A goods cost slot of an item: its icon and quality frame, the bag's count against the need.
CostSlotLook itemLook(int id, long long needed, long long held) {
    CostSlotLook look;
    const auto* item = data::ItemData().objectByID(id);
    // An id without a table row still gets a picture path built from the id, and the frame of
    // quality 0.
    look.icon = item ? item->GetPath() : "icon/item/" + std::to_string(id) + ".png";
    look.frame = data::GetColorIconByQuality(item ? item->quality : 0);
    look.held = held;
    look.needed = needed;
    look.tipId = id;
    look.tipKind = goodsKind();
    return look;
}

/// A cost slot of a drop entry: goods as their item with the bag's count; a currency as its reward with the balance.
CostSlotLook dropLook(const data::DropRecord& cost) {
    // An entry without a type counts as goods, and a missing id or number as 0.
    const int kind = cost.type.value_or(goodsKind()), id = cost.itemId.value_or(0);
    const long long needed = cost.number.value_or(0);
    // Goods leave here, since their count comes from the bag; the rest of the function reads the
    // player's balance for the other kinds.
    if (kind == goodsKind()) return itemLook(id, needed, the<model::BagManager>().getItemNumById(id));
    CostSlotLook look;
    const auto shown = data::getReward(cost);
    look.icon = shown ? shown->path.value_or("icon/notfound.png") : "icon/notfound.png";
    look.frame = data::GetColorIconByQuality(shown ? shown->quality.value_or(1) : 1);
    model::CostRecord held;
    held.type = EnumDropType(kind);
    held.itemid = cost.itemId;
    look.held = the<model::MainPlayer>().getGoodsNum(held);
    look.needed = needed;
    look.tipId = id;
    look.tipKind = kind;
    return look;
}

}  // namespace

// --- the rules -----------------------------------------------------------------------------------------------------

std::array<std::optional<std::string>, 5> cultureStars(int level) {
    // Up to level 5 one star is set per level and the others stay empty; from 6 on all five are
    // set and the second picture replaces the first from the left. Level 3 gives three kStar and
    // two empty; level 7 gives two kStar2 and three kStar; level 0 gives five empty.
    std::array<std::optional<std::string>, 5> stars;
    for (int i = 1; i <= kStars; ++i) {
        if (level <= kStars) {
            if (i <= level) stars[std::size_t(i - 1)] = std::string(kStar);
        } else {
            stars[std::size_t(i - 1)] = std::string(i <= level - kStars ? kStar2 : kStar);
        }
    }
    return stars;
}

// Five marks for a tacit level, where each group of five levels repaints them in the next colour
// from the left. Level 3 is three plain marks and two empty, level 8 is three purple and two
// plain, level 12 is two red and three purple. From the third group on the colours stay red over
// purple.
std::array<std::optional<std::string>, 5> tacitMarks(int level) {
    static constexpr std::string_view kPlain = "ui_new/Zhuzhan/icon_qhlv.png";
    static constexpr std::string_view kPurple = "ui_new/Zhuzhan/icon_qhlv_zi.png";
    static constexpr std::string_view kRed = "ui_new/Zhuzhan/icon_qhlv_hong.png";
    std::array<std::optional<std::string>, 5> marks;
    if (level <= 0) return marks;
    // Taking 1 off first keeps a multiple of five in the group it completes: level 10 is group 9 /
    // 5 + 1 = 2 with 10 - 5 = 5 lit, so all purple, rather than group 3 with none lit.
    const int group = (level - 1) / kMarks + 1;
    const int lit = level - (group - 1) * kMarks;
    for (int i = 1; i <= kMarks; ++i) {
        // Only the first group can leave marks empty; from level 5 on this skips nothing.
        if (level < i) continue;
        std::string_view picture = kPlain;
        if (group >= 3) picture = i <= lit ? kRed : kPurple;
        if (group == 2) picture = i <= lit ? kPurple : kPlain;
        marks[std::size_t(i - 1)] = std::string(picture);
    }
    return marks;
}

// Names the attributes whose codes are written one after another in a single number with 0 between
// them: 12013 is read as 12 and 13. A code therefore can't contain the digit 0 itself. Pieces that
// aren't numbers are passed over and add no separator.
std::string bookAttributes(int usable) {
    std::string names;
    for (const auto& piece : data::splitAll(std::to_string(usable), "0")) {
        const auto type = data::toNumber(piece);
        if (!type) continue;
        if (!names.empty()) names += "、";
        names += data::textAt("AttributeTypeStr", int(*type));
    }
    return names;
}

// Lays the names out two to a line. Each even place starts a new line, the first included, so the
// text opens with a line break: A, B, C become "\nA,B,\nC". No names give an empty text.
std::string essentialsText(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (k > 0) text += ",";
        if (k % 2 == 0) text += "\n";
        text += names[k];
    }
    return text;
}

// Adds up the coins and the goods of one level's cost; entries of other kinds are ignored. Goods
// numbers are summed whatever their id while goodsId keeps the last one, so the list is expected
// to name a single item: 1000 coins with 2 and 3 of one item give coins 1000, goods 5.
LevelCost bookLevelCost(const std::vector<data::DropRecord>& consume) {
    LevelCost cost;
    for (const auto& entry : consume) {
        const int kind = entry.type.value_or(0);
        if (kind == static_cast<int>(EnumDropType::COIN)) cost.coins += entry.number.value_or(0);
        if (kind == goodsKind()) {
            cost.goods += entry.number.value_or(0);
            cost.goodsId = entry.itemId;
        }
    }
    return cost;
}

// --- the shared parts ----------------------------------------------------------------------------------------------

void CulturePage::fillCostSlot(QKButton& slot, const CostSlotLook& look) {
    // Pages hide their slots before filling them, so a filled slot has to be shown again here.
    slot.setVisible(true);
    slot.setTextureNormal(look.frame);
    auto* icon = part<QKImage>(slot, "img_tool");
    icon->setTexture(look.icon);
    kit::addPieceImg(*icon, kit::MarkedGoods(look.tipKind, look.tipId), look.piece);
    auto* held = part<QKLabel>(slot, "txt_num1");
    auto* needed = part<QKLabel>(slot, "txt_num2");
    // With a held count the slot reads as two labels, for example a red "3" and a white "/10".
    // Without one only the bare need is written and its colour is left alone, so a caller can set
    // it afterwards.
    held->setVisible(look.held.has_value());
    if (look.held) {
        held->setText(std::to_string(*look.held));
        held->setFontFillColor(*look.held < look.needed ? kShort : kEnough);
        needed->setText("/" + std::to_string(look.needed));
        needed->setFontFillColor(kEnough);
    } else {
        needed->setText(std::to_string(look.needed));
    }
    // Copied out because the click handler outlives look, which is often a temporary of the
    // caller.
    const int id = look.tipId, kind = look.tipKind;
    onClick(slot, [id, kind] { ShowItemTipLayer(id, kind); });
    // tips_ keeps one entry per slot widget: filling the same slot again, as a change of hero
    // does, updates its entry instead of adding a second.
    auto kept = std::ranges::find_if(tips_, [&](const Tip& t) { return t.slot.lock().get() == &slot; });
    if (kept == tips_.end()) kept = tips_.insert(tips_.end(), Tip{slot.shared(), id, kind});
    kept->id = id;
    kept->kind = kind;
}

// Attaches the tip clicks again from what fillCostSlot recorded, which covers slots filled before
// this runs. A slot that fillCostSlot hasn't filled has no entry and gets no tip here.
void CulturePage::registerEvents() {
    BaseLayer::registerEvents();
    // The entries hold their slots weakly, so those whose widget is gone are dropped before the
    // loop.
    std::erase_if(tips_, [](const Tip& t) { return t.slot.expired(); });
    for (const Tip& tip : tips_) {
        auto* slot = dynamic_cast<QKWidget*>(tip.slot.lock().get());
        if (!slot) continue;
        const int id = tip.id, kind = tip.kind;
        onClick(*slot, [id, kind] { ShowItemTipLayer(id, kind); });
    }
}

// Slots count from 1, matching the widget names btn_tool1, btn_tool2 and so on.
QKButton* CulturePage::costSlot(int k) const { return find<QKButton>("btn_tool" + std::to_string(k)); }

// Hides slots 1 to count; fillCostSlot shows again those that have a cost.
void CulturePage::hideCostSlots(int count) {
    for (int k = 1; k <= count; ++k) costSlot(k)->setVisible(false);
}

// The widgets count from 1 and the array from 0. A place without a picture is hidden, not just
// left untouched, so drawing a lower level after a higher one leaves no old stars.
void CulturePage::drawStars(int level) {
    const auto stars = cultureStars(level);
    for (int i = 1; i <= kStars; ++i) {
        auto* star = find<QKImage>("img_star_" + std::to_string(i));
        const auto& picture = stars[std::size_t(i - 1)];
        star->setVisible(picture.has_value());
        if (picture) star->setTexture(*picture);
    }
}

// --- tacit levels --------------------------------------------------------------------------------------------------

CultureQiHe::CultureQiHe() : CulturePage(std::string(kLayout)) { setClassName("CultureQiHe"); }

void CultureQiHe::initUI(const WidgetPtr& ui) {
    CulturePage::initUI(ui);
    const auto* assists = Game::current().find<assist::AssistFightManager>();
    // All slots start at level 0, so the rows can be drawn even when the assist manager isn't
    // there.
    levels_.assign(kSlots, 0);
    if (assists) {
        const auto& levels = assists->getQiheLevelInfo();
        // Bounded by both sizes: a shorter list leaves the remaining slots at 0, and a longer one
        // is cut. The clamp keeps each level within what the marks and the cost lookup expect.
        for (int s = 0; s < kSlots && s < int(levels.size()); ++s)
            levels_[std::size_t(s)] = std::clamp(levels[std::size_t(s)], 0, kMaxLevel);
    }
    // fillRow reads levels_, so the levels are in place before the list gets its rows.
    rows_ = kit::RowList(*find("panel_list"), *find("panel_row"), [this](QKWidget& row, int i) { fillRow(row, i); });
    if (auto* view = rows_.view()) view->setBounceEnabled(false);
    rows_.setCount(kSlots);
}

// Draws one tacit slot: its picture, its marks and the cost of the next level. index counts from
// 0, and one outside the slots is ignored because it is used to read both levels_ and kSlotWords.
void CultureQiHe::fillRow(QKWidget& row, int index) {
    if (index < 0 || index >= kSlots) return;
    const int level = levels_[std::size_t(index)];
    part(row, "img_xian2")->setVisible(index > 0);
    part<QKImage>(row, "Image_Qihe_1")->setTexture("ui_new/Zhuzhan/bg_kw_" + std::string(kSlotWords[index]) + "2.png");
    const auto marks = tacitMarks(level);
    for (int i = 1; i <= kMarks; ++i) {
        auto* mark = part<QKImage>(*part(row, "bg_lv"), "icon_lv" + std::to_string(i));
        const auto& picture = marks[std::size_t(i - 1)];
        mark->setVisible(picture.has_value());
        if (picture) mark->setTexture(*picture);
    }
    part(row, "img_manji")->setVisible(level >= kMaxLevel);
    // The cost is stored with the level it leads to, so level 0 reads the row of level 1. At the
    // top level, or without a row, the costs are empty and the loop below hides every slot.
    const data::AgreeRuleRow* next = level < kMaxLevel ? data::AgreeRuleData().GetDataInfo(level + 1) : nullptr;
    const auto costs = next ? next->GetItemInfo() : std::vector<data::DropRecord>{};
    for (int k = 1; k <= kCosts; ++k) {
        auto* slot = part<QKButton>(row, "btn_tool" + std::to_string(k));
        if (k > int(costs.size())) {
            slot->setVisible(false);
            continue;
        }
        const auto& cost = costs[std::size_t(k - 1)];
        const int id = cost.itemId.value_or(0);
        // No such item in the bag counts as 0 held, which shows red against any need above 0.
        const auto item = the<model::BagManager>().getItemById(id);
        fillCostSlot(*slot, itemLook(id, cost.number.value_or(0), item ? item->getNum() : 0));
    }
}

// --- the formation card ------------------------------------------------------------------------------------------

CultureZhenFa::CultureZhenFa() : CulturePage(std::string(kLayout)) { setClassName("CultureZhenFa"); }

// Builds the page of the card set for PvE. The order matters: optional parts are hidden first,
// then the page stops at the first thing that doesn't apply, which is no card, top star level or
// no next star row, with its cost slots still hidden.
void CultureZhenFa::initUI(const WidgetPtr& ui) {
    CulturePage::initUI(ui);
    show(*this, {"txt_attr_base", "img_background", "img_xian2", "img_manji"}, false);
    hideCostSlots(kCosts);
    const auto card = the<formation_card::StrategyCardManager>().getStrategyCardByStrategyType(kPve);
    if (!card) {
        show(*this, {"txt_name", "btn_node", "img_pj", "img_cl"}, false);
        for (int i = 1; i <= kStars; ++i) find("img_star_" + std::to_string(i))->setVisible(false);
        find("img_wzp")->setVisible(true);
        return;
    }
    const bool top = card->getStarLevel() >= formation_card::StrategyCardManager::kMaxStarLevel;
    find("img_wzp")->setVisible(false);
    find("img_manji")->setVisible(top);
    find<QKButton>("btn_equip")->setTextureNormal(data::GetColorIconByQuality_118(card->getQuality()));
    find<QKImage>("img_skill_icon")->setTexture(card->getPath());
    find<QKLabel>("txt_intensify_lv")->setText("+" + std::to_string(card->getLevel()));
    find<QKLabel>("txt_name")->setText(card->getName());
    // A card without a table row gets an empty description.
    const auto* row = data::BattleArrayData().objectByID(card->id);
    find<QKLabel>("txt_attr_base")->setText(row ? row->describ : "");
    show(*this, {"txt_attr_base", "img_background", "img_xian2"}, true);
    drawStars(card->getStarLevel());
    if (top) return;
    const auto* step = data::BattleArrayStarData().getItemInfo(card->id, card->getStarLevel() + 1);
    if (!step) return;
    // k counts only entries that resolve to a reward, so a skipped entry leaves no gap: if the
    // first of three is skipped, the other two take slots 1 and 2. Entries beyond kCosts aren't
    // shown.
    int k = 0;
    for (const auto& entry : step->consumeList()) {
        const auto reward = data::getReward(entry);
        if (!reward) continue;
        if (++k > kCosts) break;
        CostSlotLook look;
        look.icon = reward->path.value_or("icon/notfound.png");
        look.frame = data::GetColorIconByQuality_118(reward->quality.value_or(0));
        look.piece = kit::isPiece(*reward);
        look.tipId = reward->itemid.value_or(0);
        look.tipKind = reward->type.value_or(goodsKind());
        look.needed = reward->number.value_or(0);
        // The balance is asked for by the reward's own kind and id, so currencies and goods are
        // counted the same way.
        model::CostRecord held;
        held.type = EnumDropType(look.tipKind);
        held.itemid = reward->itemid;
        look.held = the<model::MainPlayer>().getGoodsNum(held);
        fillCostSlot(*costSlot(k), look);
    }
}

// --- the pet -------------------------------------------------------------------------------------------------------

CulturePet::CulturePet() : CulturePage(std::string(kLayout)) { setClassName("CulturePet"); }

// Builds the page of the pet that fights in PvE. Like the formation card's page it starts with
// stars, slots and the top mark hidden, and without a pet it shows only the empty state.
void CulturePet::initUI(const WidgetPtr& ui) {
    CulturePage::initUI(ui);
    using pets::EudemonManager;
    for (int i = 1; i <= kStars; ++i) find("img_star_" + std::to_string(i))->setVisible(false);
    hideCostSlots(kCosts);
    find("img_manji")->setVisible(false);
    auto& petsOf = the<EudemonManager>();
    const auto pet = petsOf.getEudemonById(petsOf.getEudemonByFightId(kPve));
    if (!pet) {
        show(*this, {"btn_node", "img_xian2", "txt_attr_base", "txt_name", "img_background", "img_pj", "img_cl"},
             false);
        find("img_wzp")->setVisible(true);
        return;
    }
    const int star = pet->getStarLevel(), quality = pet->getQuality();
    // Both limits must be reached: a pet at the star limit can still rise in quality.
    const bool top = star >= EudemonManager::MAX_STAR_LEVEL && quality >= EudemonManager::MAX_QUALITY;
    find("img_wzp")->setVisible(false);
    find("img_manji")->setVisible(top);
    find<QKImage>("img_skill_icon")->setTexture(pet->getIconPath());
    find<QKButton>("btn_equip")->setTextureNormal(data::GetColorIconByQuality_118(quality));
    find<QKLabel>("txt_name")->setText(pet->getName());
    find<QKLabel>("txt_attr_base")
        ->setText(data::text("Tianshu_Main_Attr") + data::textAt("AttributeTypeStr", pet->getFightTypeId()));
    for (int i = 1; i <= kStars; ++i) find("img_star_" + std::to_string(i))->setVisible(i <= star);
    if (top) return;
    // Stars come before quality. Below the star limit the next step is a star, read from the row
    // of the present quality and star; at the limit it is a quality step, read from the row of
    // quality + 1 at star 0. The same flag picks the matching cost column below.
    const bool starStep = star < EudemonManager::MAX_STAR_LEVEL;
    // Changed only for a star step; for a quality step the picture from the layout stays.
    if (starStep) find<QKImage>("img_pj")->setTexture(std::string(kCulture) + "img_xj.png");
    const auto* row = starStep ? EudemonManager::getBattlePetQualityData(quality, pet->getEudemonTypeId(), star)
                               : EudemonManager::getBattlePetQualityData(quality + 1, pet->getEudemonTypeId(), 0);
    if (!row) return;
    // The costs are separated by "|", and only the first record of each piece is used.
    const auto entries = data::splitAll(starStep ? row->star_consumes : row->quality_consumes, "|");
    for (int k = 1; k <= kCosts && k <= int(entries.size()); ++k) {
        const auto cost = data::parseDropRecords(entries[std::size_t(k - 1)]);
        // Here the slot follows the entry's place, so an entry that can't be read leaves its own
        // slot hidden and the later ones don't move up.
        if (cost.empty() || !cost.front().type) continue;
        fillCostSlot(*costSlot(k), dropLook(cost.front()));
    }
}

// --- the sky books -------------------------------------------------------------------------------------------------

CultureTianShu::CultureTianShu(int) : CulturePage(std::string(kLayout)) { setClassName("CultureTianShu"); }

void CultureTianShu::initUI(const WidgetPtr& ui) {
    CulturePage::initUI(ui);
    auto& heroes = the<model::CardRoleManager>();
    // Keeps the heroes of the PvE line-up that carry a sky book, in line-up order. An id of 0 is
    // an empty place. Button k stands for heroes_[k - 1], which drawBook relies on.
    for (const auto id : the<lineup::ZhengbaManager>().getFightList(kPve).ids) {
        if (id == 0) continue;
        const auto hero = heroes.getRoleByGmid(id);
        if (hero && hero->getSkyBook()) heroes_.push_back(id);
    }
    for (int k = 1; k <= kHeroes; ++k) {
        auto* button = find<QKButton>("panel_2.btn_" + std::to_string(k));
        button->setVisible(k <= int(heroes_.size()));
        if (k > int(heroes_.size())) continue;
        if (const auto hero = heroes.getRoleByGmid(heroes_[std::size_t(k - 1)]))
            part<QKImage>(*button, "img_role")->setTexture(hero->getIconPath());
    }
    // Also called when no hero qualifies: drawBook then finds no hero and shows the empty state.
    clickRole(1);
}

void CultureTianShu::registerEvents() {
    CulturePage::registerEvents();
    // The hero buttons are silent.
    for (int k = 1; k <= kHeroes; ++k)
        onClick(
            "panel_2.btn_" + std::to_string(k), [this, k] { clickRole(k); }, nullptr);
}

// Moves the highlight to a hero button, counted from 1, and redraws the book. The old button is
// reset before the new one is lit, so pressing the same button twice leaves it lit; a selected_
// below 1 means there is nothing to reset yet.
void CultureTianShu::clickRole(int button) {
    if (selected_ >= 1)
        find<QKButton>("panel_2.btn_" + std::to_string(selected_))
            ->setTextureNormal(std::string(kCulture) + "tab5.png");
    selected_ = button;
    find<QKButton>("panel_2.btn_" + std::to_string(button))->setTextureNormal(std::string(kCulture) + "tab5b.png");
    drawBook();
}

// Draws the selected hero's book. It runs again on each change of hero over the same widgets, so
// both branches set the visibility of the shared parts, and anything hidden for one hero has to be
// shown again for the next.
void CultureTianShu::drawBook() {
    const auto hero = selected_ >= 1 && selected_ <= int(heroes_.size())
                          ? the<model::CardRoleManager>().getRoleByGmid(heroes_[std::size_t(selected_ - 1)])
                          : nullptr;
    const auto book = hero ? hero->getSkyBook() : nullptr;
    show(*this, {"img_manji", "img_manji2", "img_manji3"}, false);
    if (!book) {
        show(*this,
             {"img_pj", "img_cl", "img_c", "img_cl2", "btn_node", "txt_name", "txt_attr_base", "img_background",
              "txt_jy", "img_jy", "img_fenge", "img_xian2"},
             false);
        hideCostSlots(kCosts);
        find("img_wzp")->setVisible(true);
        return;
    }
    find("img_wzp")->setVisible(false);
    show(*this, {"btn_node", "txt_name", "txt_attr_base", "img_background", "img_xian2", "img_fenge"}, true);
    hideCostSlots(kCosts);
    const auto* item = book->config;
    // Without an item row the book's own id is used for the level limit, and the picture and name
    // fall back to a placeholder and an empty text.
    const int bookId = item ? item->id : book->id;
    find<QKImage>("img_skill_icon")->setTexture(item ? item->GetHeadPath() : "icon/notfound.png");
    find<QKButton>("btn_equip")->setTextureNormal(data::GetColorIconByQuality_118(book->quality));
    find<QKLabel>("txt_name")->setText(item ? item->name : "");
    find<QKLabel>("txt_attr_base")->setText(data::text("Tianshu_Main_Attr") + bookAttributes(item ? item->usable : 0));
    find<QKLabel>("txt_chong")
        ->setText(data::stringUtils::format(data::text("Tianshu_chong_text"), data::EnumSkyBookLevelType(book->level))
                      .value_or(""));
    drawStars(book->getTupoLevel());

    auto& books = the<growth::SkyBookManager>();
    auto& bag = the<model::BagManager>();
    // Breach and level have separate limits and separate costs: breach uses slots 1 and 2, level
    // uses slots 4 and 5. Either half can be finished while the other still shows its cost.
    const bool breachTop = book->getTupoLevel() >= data::BibleBreachData().getMaxTupoLevel(book->quality);
    show(*this, {"img_pj", "img_cl"}, !breachTop);
    if (!breachTop) {
        const auto pieces = books.getBiblePieceNumByQuality(book->quality);
        const auto need = books.getTupoNeedPieceNumByInstance(*book);
        fillCostSlot(*costSlot(1), itemLook(pieces.itemId, need.pieces, pieces.held));
        // The second breach cost is optional; without it slot 2 stays hidden from the call above.
        if (need.extra && need.extra->num > 0)
            fillCostSlot(*costSlot(2), itemLook(need.extra->id, need.extra->num, bag.getItemNumById(need.extra->id)));
    }
    const bool levelTop = book->level >= data::BibleData().getMaxLevel(bookId);
    show(*this, {"img_c", "img_cl2"}, !levelTop);
    if (!levelTop) {
        // A book without a level row has an empty cost: slot 4 then shows 0 coins and slot 5 stays
        // hidden.
        const auto cost =
            bookLevelCost(book->bibleConfig ? book->bibleConfig->getConsume() : std::vector<data::DropRecord>{});
        CostSlotLook coins = dropLook({static_cast<int>(EnumDropType::COIN), 0, cost.coins});
        coins.icon = data::GetCoinIcon();
        // Dropping the balance makes the slot show just the price, without a held count.
        coins.held.reset();
        auto* slot = costSlot(4);
        fillCostSlot(*slot, coins);
        // Must follow fillCostSlot, which doesn't colour the need when there is no held count. The
        // price itself turns red when the player's coins are below it; an exact match is white.
        part<QKLabel>(*slot, "txt_num2")
            ->setFontFillColor(the<model::MainPlayer>().getCoin() < cost.coins ? kShort : kEnough);
        if (cost.goodsId && cost.goods > 0)
            fillCostSlot(*costSlot(5), itemLook(*cost.goodsId, cost.goods, bag.getItemNumById(*cost.goodsId)));
    }
    find("img_manji2")->setVisible(levelTop);
    find("img_manji3")->setVisible(breachTop);

    std::vector<std::string> names;
    // hero isn't null here, because a missing hero has no book and has already returned. Empty
    // stone places are skipped, and when no names remain the label and its picture are hidden.
    for (const auto* stone : the<lineup::ZhengbaManager>().getStoneByType(true, hero.get()))
        if (stone) names.push_back(stone->name);
    show(*this, {"txt_jy", "img_jy"}, !names.empty());
    if (!names.empty()) find<QKLabel>("txt_jy")->setText(essentialsText(names));
}

}  // namespace nf::events

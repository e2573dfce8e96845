// The examination screen's hero page: one hero of the line-up, the strips of its heroes, and the category's kinds
// for that hero, each row with advice, importance, progress and its improve, one-key and get buttons.
#include <algorithm>
#include <cmath>

#include "game/common/GameSounds.h"
#include "game/common/kit/Part.h"
#include "game/data/CodexTables.h"
#include "game/data/QualityUtil.h"
#include "game/data/Texts.h"
#include "game/features/examination/KaojiaoLayer.h"
#include "game/features/examination/KaojiaoShared.h"
#include "game/model/CardEquipment.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/CardSkyBook.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"
#include "widgets/QKTableView.h"

namespace nf::examination {
namespace {

// Tag put on the row cloned into a table cell. rowPanel and selectCell find the row again by it,
// so no other child of a cell may carry this value.
constexpr int kRowTag = 10086;
constexpr float kRowWidth = 724, kFirstRow = 128, kMiddleRow = 122, kLastRow = 132;
constexpr int kStrip = 5;
constexpr std::string_view kFullStar = "ui_new/BeStrong/hongxing.png", kHalfStar = "ui_new/BeStrong/banxing.png";
constexpr std::string_view kImproveNormal = "ui_new/BeStrong/tisheng.png",
                           kImproveBlue = "ui_new/BeStrong/btn_tishenglan.png";
// Indexed by category and then by kind, both counted from 1, which is why slot 0 is blank in both
// directions. Shorter rows are padded with empty views: category 5 names kinds 1 to 3, so its kind
// 4 yields an empty name.
constexpr std::string_view textureCellIcon[][12] = {
    {},
    {"", "icon_xkdengji", "icon_chengzhang", "icon_xkwuxue", "icon_xkwuxue", "icon_xkjineng", "icon_xkchongxue",
     "icon_xktupo", "icon_xklianti", "icon_xkqimendun", "icon_xkqihe", "icon_qianxiu"},
    {"", "icon_zbpinzhi", "icon_zbpinzhi", "icon_zbqianghua", "icon_zbshengxing", "icon_zbtupo", "icon_zbjinglian",
     "icon_zbchongzhu", "icon_zbxiangqian", "icon_shengjie"},
    {"", "icon_tspinzhi", "icon_tspinzhi", "icon_tsjingyao", "icon_tstupo", "icon_tsshengchong", "icon_tianshuyanxiu",
     "icon_tspinzhi"},
    {"", "icon_zhenfapinzhi", "icon_zhenfaqianghua", "icon_zhenfatupo", "icon_tuiyan"},
    {"", "icon_zhanchong", "icon_zhanchong", "icon_zhanchong"},
};
/// The smithy screen's tabs.
enum SmithyIndex { Qianghua = 1, Shengxing, Xilian, Jinglian, Chongzhu, Shengjie, Xiangqian, Hecheng };

/// Equipment kind to the smithy tab that raises it.
int MapIndex(int kind) {
    // TUPO and JINGLIAN share one tab. A kind without a tab of its own gives 0, which the enum
    // above leaves unused.
    switch (static_cast<EnumEquipType>(kind)) {
        case EnumEquipType::TYPE_EQUIP_QIANGHUA:
            return Qianghua;
        case EnumEquipType::TYPE_EQUIP_SHENGXING:
            return Shengxing;
        case EnumEquipType::TYPE_EQUIP_TUPO:
        case EnumEquipType::TYPE_EQUIP_JINGLIAN:
            return Jinglian;
        case EnumEquipType::TYPE_EQUIP_CHONGZHU:
            return Chongzhu;
        case EnumEquipType::TYPE_EQUIP_XIANGQIAN:
            return Xiangqian;
        case EnumEquipType::TYPE_EQUIP_SHENGJIE:
            return Shengjie;
        default:
            return 0;
    }
}

std::string txtGood() { return data::text("KaojiaoLayer_TxtGood"); }

using kit::part;

/// Progress figures in their shortest form.
std::string figure(double value) {
    if (!std::isfinite(value)) return "0";
    // Whole values skip the decimals: 12.0 becomes "12".
    if (value == std::floor(value)) return std::to_string(static_cast<long long>(value));
    // std::to_string writes six decimals, so 2.5 arrives as "2.500000" and is cut back to "2.5".
    std::string text = std::to_string(value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    // A value such as 0.0000001 is written "0.000000" and stripped to "0."; the dot goes as well,
    // leaving "0".
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

// Returns an empty string for a pair outside the table. The bound 12 on the kind is the table's
// row width and must follow it when a column is added.
std::string cellIconOf(int type, int kind) {
    if (type < 1 || type >= static_cast<int>(std::size(textureCellIcon)) || kind < 1 || kind >= 12) return {};
    const std::string_view name = textureCellIcon[type][kind];
    // Catches the padded slots of shorter rows, which would otherwise give a path with no file
    // name in it.
    return name.empty() ? std::string() : "ui_new/BeStrong/" + std::string(name) + ".png";
}

// Turns an importance into a number of stars and a flag that the last one is a half. 3.5 gives 4
// shown with the fourth halved, 3 gives 3 full ones, 0 gives none, and anything above 5 counts as
// 5.
StarLook starsOf(double importance) {
    const double s = std::clamp(importance, 0.0, 5.0);
    const bool whole = s == std::floor(s);
    return {static_cast<int>(std::ceil(s)), !whole};
}

// Sorts the rows into three groups through newType: 1 can be improved, 2 can be obtained, 3 has
// nothing left to do. refreshCell later picks the title and buttons by the same number, so the two
// must agree on its meaning.
std::vector<HeroPageEntry> orderHeroPage(std::vector<HeroPageEntry> entries, std::optional<int> touchedKind) {
    std::vector<HeroPageEntry> rows;
    for (HeroPageEntry& entry : entries) {
        // Improvable is tested first, so an entry that is both improvable and obtainable lands in
        // group 1.
        if (entry.bCanImprove) {
            entry.newType = 1;
        } else if (entry.type == 2 && entry.kind == static_cast<int>(EnumEquipType::TYPE_GENGHUAN_YUANFENZHUANGBEI)) {
            continue;  // a bond piece is shown only while it can be worn
        } else if (entry.bCanHuoqu) {
            entry.newType = 2;
        } else {
            // What is neither improvable nor obtainable counts as finished and carries the full
            // mark.
            entry.newType = 3;
            entry.bFull = true;
        }
        rows.push_back(entry);
    }
    // A pair without a table row weighs 0, so it sinks to the end of its group instead of failing.
    const auto importance = [](const HeroPageEntry& e) {
        const data::PowerCompareRow* row = data::PowerCompareData().getItemByTypeAndKind(e.type, e.kind);
        return row ? row->star2 : 0.0;
    };
    // Group first, then greater importance. The sort is stable, so rows of equal importance keep
    // the kind order in which they came: kinds 2, 5 and 7 of one group with stars 3, 4 and 3 come
    // out as 5, 2, 7.
    std::stable_sort(rows.begin(), rows.end(), [&](const HeroPageEntry& a, const HeroPageEntry& b) {
        if (a.newType != b.newType) return a.newType < b.newType;
        return importance(a) > importance(b);
    });
    if (touchedKind) {
        // Compares the kind alone. That is enough because refreshTab2 passes entries of one
        // category only.
        const auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& e) { return e.kind == *touchedKind; });
        // Lifts the touched row to the top whatever its group and shifts those before it down by
        // one: A, B, C with C touched becomes C, A, B.
        if (it != rows.end()) std::rotate(rows.begin(), it, it + 1);
    }
    return rows;
}

// Opens the page for one hero, or empty when there is none. selectedTab has to be set beforehand,
// as cellClickHandle does, because refreshTab2 lists nothing without it.
void KaojiaoLayer::showSecondPage(std::optional<HeroGmId> hero) {
    setPage(2);
    // Stored before any refresh, since refreshIcons and refreshTab2 read the hero from here and
    // not from the argument.
    gmId = hero;
    if (!hero) {
        // Nothing to examine: the page says so and lists nothing.
        tab2_new.clear();
        refreshIcons();
        refreshTabView();
        find<QKLabel>("txt_rolename")->setText(data::text("Kaojiao_empty"));
        find<QKLabel>("txt_zhanli")->setText("");
        return;
    }
    refreshTopBg(*hero);
    refreshIcons();
    // The rows must be rebuilt before refreshTabView, whose table callbacks read tab2_new while
    // reloading.
    refreshTab2();
    refreshTabView();
    if (table_) table_->setScrollToBegin();
    // refreshTabView selects before it reloads; this second call acts on the cells the reload has
    // just made.
    selectCell();
}

void KaojiaoLayer::refreshTopBg(HeroGmId hero) {
    const auto role = the<model::CardRoleManager>().getRoleByGmid(hero);
    // A hero the manager no longer knows leaves the previous name and power standing.
    if (!role) return;
    find<QKLabel>("txt_rolename")->setText(role->name);
    find<QKLabel>("txt_zhanli")
        ->setText(data::text("Kaojiao_power") + " " +
                  std::to_string(role->getPowerByFightType(getFightType(hero, zhenrong_type))));
}

// Redraws both strips from the current lists and then marks a single icon. The lists must be up to
// date, which refreshRoleList sees to.
void KaojiaoLayer::refreshIcons() {
    auto& heroes = the<model::CardRoleManager>();
    const auto draw = [&](std::string_view stripName, const std::vector<HeroGmId>& list, bool shown) {
        QKWidget* strip = find(stripName);
        strip->setVisible(shown && !list.empty());
        for (int i = 1; i <= kStrip; ++i) {
            auto* icon = part(*strip, "img_headiconbg" + std::to_string(i));
            if (!icon) continue;
            // Every mark is cleared first, so that the one set at the end is the only one showing.
            part(*icon, "img_xuanzhong")->setVisible(false);
            const auto hero =
                i <= static_cast<int>(list.size()) ? heroes.getRoleByGmid(list[std::size_t(i - 1)]) : nullptr;
            // Places beyond the end of the list, and heroes that cannot be found, have a null hero
            // and hide their icon. With three heroes, icons 4 and 5 disappear.
            icon->setVisible(hero != nullptr);
            if (!hero) continue;
            if (auto* frame = dynamic_cast<QKImage*>(icon))
                frame->setTexture(data::GetColorIconByQuality(hero->quality));
            if (auto* face = part<QKImage>(*icon, "img_headicon")) face->setTexture(hero->getIconPath());
        }
    };
    draw("Panel_roleheadbg", roleList1, true);
    draw("Panel_roleheadbg2", roleList2, zhenrong_type == DOUBLE);
    // The page's hero is marked where he stands; the first icon when he stands in neither strip.
    std::string_view stripName = "Panel_roleheadbg";
    int place = 1;
    if (gmId) {
        // The first strip is searched first, so a hero standing in both would be marked there.
        if (const auto it = std::find(roleList1.begin(), roleList1.end(), *gmId); it != roleList1.end())
            place = static_cast<int>(it - roleList1.begin()) + 1;
        else if (const auto it2 = std::find(roleList2.begin(), roleList2.end(), *gmId); it2 != roleList2.end())
            stripName = "Panel_roleheadbg2", place = static_cast<int>(it2 - roleList2.begin()) + 1;
    }
    // An icon hidden for want of a hero gets no mark, which covers an empty line-up.
    if (auto* icon = part(*find(stripName), "img_headiconbg" + std::to_string(place)); icon && icon->isVisible())
        part(*icon, "img_xuanzhong")->setVisible(true);
}

void KaojiaoLayer::onIcon1ClickHandle(int index) { chooseHero(roleList1, index); }

void KaojiaoLayer::onIcon2ClickHandle(int index) { chooseHero(roleList2, index); }

// Shared by both strips. The index counts from 1, as the icon names do.
void KaojiaoLayer::chooseHero(const std::vector<HeroGmId>& strip, int index) {
    if (index < 1 || index > static_cast<int>(strip.size())) return;
    const HeroGmId hero = strip[std::size_t(index - 1)];
    // Tapping the hero already shown changes nothing, so the list keeps its scroll position.
    if (gmId == hero) return;
    gmId = hero;
    refreshTopBg(hero);
    refreshIcons();
    refreshTab2();
    refreshTabView();
    if (table_) table_->setScrollToBegin();
    selectCell();
}

// Checks each kind of each category for the hero into tab2, then filters and orders the selected
// category into tab2_new, the list the table shows.
void KaojiaoLayer::refreshTab2() {
    tab2.clear();
    tab2_new.clear();
    // Both lists are already cleared here, so a missing hero or category leaves an empty page and
    // not the previous hero's rows.
    if (!gmId || !selectedTab) return;
    for (int type = 1; type <= kCategories; ++type)
        for (int kind = 1; kind <= kindCount(type); ++kind) {
            // A check without an answer is replaced by a default result, so the kind still gets an
            // entry.
            const auto check = exam().checkByTypeAndKind(type, kind, *gmId, zhenrong_type).value_or(CheckResult{});
            HeroPageEntry entry;
            entry.type = type;
            entry.kind = kind;
            entry.bCanImprove = check.bCanImprove;
            entry.data = check.record;
            entry.bCanHuoqu = check.bCanHuoqu;
            tab2[type].push_back(entry);
        }
    std::vector<HeroPageEntry> shown;
    for (const HeroPageEntry& entry : tab2[selectedTab->first]) {
        const data::PowerCompareRow* row = data::PowerCompareData().getItemByTypeAndKind(entry.type, entry.kind);
        // Drops kinds that have no table row or whose level condition is not met. refreshCell
        // needs the row for its texts.
        if (row && exam().checkLevel(*row)) shown.push_back(entry);
    }
    // The kind tapped in the overview is passed as the touched one, so it opens at the top of the
    // list.
    tab2_new = orderHeroPage(std::move(shown), selectedTab->second);
}

// Gives the cell its row, cloning the template only the first time. A recycled cell brings its old
// row back with the former entry's state, which is why refreshCell sets each part anew.
QKWidget& KaojiaoLayer::rowPanel(QKTableViewCell& cell) {
    auto* node = dynamic_cast<QKWidget*>(cell.getChildByTag(kRowTag));
    if (!node) {
        WidgetPtr made = rowTemplate_->clone();
        made->setTag(kRowTag);
        made->setAnchorPoint({0, 0});
        cell.addChild(made);
        node = made.get();
    }
    return *node;
}

void KaojiaoLayer::refreshTabView() {
    // Runs on the cells of the previous load, if there are any, and puts selIndex back to 1 so
    // that the reload draws the mark on the first row.
    selectCell();
    if (table_) {
        // The map holds raw pointers to cells of the last load. It is emptied before the reload,
        // whose callback fills it again.
        cells.clear();
        table_->reloadData();
        return;
    }
    auto* area = find("Panel_content");
    // Reached only on the first call; later calls reuse this table and its callbacks, which read
    // tab2_new afresh each time.
    table_ = QKTableView::create();
    table_->setName("table_kinds");
    table_->setDirection(QKTableView::QKSCROLLVERTICAL);
    table_->setVerticalFillOrder(QKTableView::QKTabViewFILLTOPDOWN);
    table_->setTableViewSize(area->getSize());
    table_->setAnchorPoint({0, 0});
    table_->setPosition(0, 0);
    table_->addZQListener(QKTABLEVIEW_NUMOFCELLSINTABLEVIEW,
                          [this](QKTableView&) { return static_cast<int>(tab2_new.size()); });
    table_->addZQListener(QKTABLEVIEW_SIZEFORINDEX, [this](QKTableView&, int index) {
        const int count = static_cast<int>(tab2_new.size());
        // The last row is tested before the first, so a single row takes the last row's height.
        // Four rows measure 128, 122, 122 and 132.
        const float height = count == 1 || index == count - 1 ? kLastRow : index == 0 ? kFirstRow : kMiddleRow;
        // The height comes first in this pair and the width second.
        return CellSize{height, kRowWidth};
    });
    table_->addZQListener(QKTABLEVIEW_SIZEATINDEX, [this](QKTableView& view, int index) {
        auto cell = view.dequeueCell();
        if (!cell) cell = QKTableViewCell::create();
        QKWidget& row = rowPanel(*cell);
        // selIndex counts from 1 while the table's index counts from 0.
        part(row, "img_xuanzhong")->setVisible(selIndex && *selIndex == index + 1);
        const bool last = index == static_cast<int>(tab2_new.size()) - 1;
        // The last row sits 6 higher in its taller cell than the other rows do in theirs.
        row.setPosition(0, last ? 10 : 4);
        refreshCell(row, index);
        row.setName("row_" + std::to_string(index + 1));
        cells[index + 1] = cell.get();
        cell->setIdx(index);
        return cell;
    });
    area->addChild(table_);
    // The first load comes after the callbacks are registered, since it is they that supply the
    // count, the sizes and the cells.
    table_->reloadData();
}

// Moves the selection back to the first row. With no cells drawn yet, it leaves selIndex
// untouched.
void KaojiaoLayer::selectCell() {
    if (cells.empty()) return;
    for (auto& [index, cell] : cells)
        if (auto* row = dynamic_cast<QKWidget*>(cell->getChildByTag(kRowTag)))
            part(*row, "img_xuanzhong")->setVisible(false);
    if (auto* row = dynamic_cast<QKWidget*>(cells.begin()->second->getChildByTag(kRowTag)))
        part(*row, "img_xuanzhong")->setVisible(cells.begin()->first == 1);
    selIndex = 1;
}

// Fills one row from its entry. An index past the list or a pair without a table row leaves the
// panel as it was.
void KaojiaoLayer::refreshCell(QKWidget& panel, int index) {
    if (index < 0 || index >= static_cast<int>(tab2_new.size())) return;
    const HeroPageEntry& entry = tab2_new[std::size_t(index)];
    const data::PowerCompareRow* row = data::PowerCompareData().getItemByTypeAndKind(entry.type, entry.kind);
    if (!row) return;
    auto* get = part<QKButton>(panel, "btn_huoqu");
    auto* stamp = part(panel, "img_yifengding");
    auto* improve = part<QKButton>(panel, "btn_tisheng");
    auto* oneKey = part<QKButton>(panel, "btn_yijiantisheng");
    // Buttons start hidden and are shown again by state below, because a recycled row may still
    // show those of another entry.
    get->setVisible(false);
    stamp->setVisible(false);
    improve->setVisible(false);
    oneKey->setVisible(false);
    oneKey->setTouchEnabled(true);
    oneKey->setGrayEnabled(false);
    // Plain copies for the click handlers: the entry reference goes stale once refreshTab2
    // rebuilds tab2_new.
    const int type = entry.type, kind = entry.kind, newType = entry.newType, rowNumber = index + 1;
    if (newType == 1 && row->onekey == 1) {
        oneKey->setVisible(true);
        onClick(*oneKey, [this, type, kind] { onOneKeyClick(type, kind); });
    }
    part(panel, "img_jindutiao")->setVisible(true);
    part(panel, "LoadingBar_BeStrong_1-Copy3")->setVisible(true);
    part(panel, "LoadingBar_BeStrong_1")->setVisible(false);
    if (auto* icon = part<QKImage>(panel, "img_icon")) icon->setTexture(cellIconOf(type, kind));
    const StarLook stars = starsOf(row->star2);
    // For 3.5 stars, slots 1 to 3 are full, slot 4 is half and slot 5 is hidden.
    for (int i = 1; i <= 5; ++i) {
        auto* slot = part(panel, "img_starbg" + std::to_string(i));
        auto* star = slot ? part<QKImage>(*slot, "img_star") : nullptr;
        if (!star) continue;
        star->setTexture(std::string(stars.half && i == stars.shown ? kHalfStar : kFullStar));
        star->setVisible(i <= stars.shown);
    }
    part<QKLabel>(panel, "txt_biaoti")
        ->setText(newType == 1   ? row->content1
                  : newType == 2 ? row->content2
                                 : txtGood());
    part<QKLabel>(panel, "txt_xiaobiaoti")->setText(row->name);
    auto* progress = part<QKLabel>(panel, "txt_shuoming");
    progress->setVisible(!row->txt_progress1.empty());
    if (entry.data) {
        // The percentage is capped at 100 while the text keeps the real figures: 50 of 40 fills
        // the bar and still reads 50/40.
        const double cur = entry.data->cur, max = entry.data->max;
        // A ceiling of 0 draws an empty bar.
        const double percent = max == 0 ? 0 : std::min(100.0, cur / max * 100);
        part<QKLoadingBar>(panel, "LoadingBar_BeStrong_1-Copy3")->setPercent(static_cast<float>(percent));
        progress->setText(row->txt_progress1 + ":" + figure(cur) + "/" + figure(max));
    } else {
        // Clears the bar and text that a recycled row may have kept from an entry with figures.
        part<QKLoadingBar>(panel, "LoadingBar_BeStrong_1-Copy3")->setPercent(0);
        progress->setText("");
    }
    if (row->progress_bar == 0) part(panel, "img_jindutiao")->setVisible(false);

    // Shown as for an improvable kind first; the branches below recolour or hide it for the other
    // two states.
    improve->setVisible(true);
    improve->setTextureNormal(std::string(kImproveNormal));
    improve->setTouchEnabled(true);
    improve->setGrayEnabled(false);
    onClick(*improve, [this, type, kind, rowNumber, newType] { onTishengClickHandle(type, kind, rowNumber, newType); });
    if (newType == 2) {
        oneKey->setVisible(false);
        improve->setTextureNormal(std::string(kImproveBlue));
        const auto hero = gmId ? the<model::CardRoleManager>().getRoleByGmid(*gmId) : nullptr;
        // Without a hero the quality counts as 0 and therefore falls under the quality limits
        // below.
        const int quality = hero ? hero->quality : 0;
        const auto book = hero ? hero->getSkyBook() : nullptr;
        // Obtainable kinds that this hero cannot use yet. Category 1 kinds 8 and 11 and category 2
        // kind 9 need quality 4 or more; category 3 needs a book from kind 3 on, and for kind 6
        // one of quality 4 or more. A hero of quality 3 sees kind 8 grayed out, one of quality 4
        // can press it.
        const bool closed = (type == 1 && (kind == 8 || kind == 11) && quality <= 3) ||
                            (type == 2 && kind == 9 && quality <= 3) || (type == 3 && kind >= 3 && !book) ||
                            (type == 3 && kind == 6 && book && book->quality < 4);
        if (closed) {
            improve->setGrayEnabled(true);
            improve->setTouchEnabled(false);
        }
    } else if (newType == 3) {
        stamp->setVisible(true);
        improve->setVisible(false);
        oneKey->setVisible(false);
    }
    // Decided by the table alone and after the state branches, so even a finished row can offer
    // its get button.
    if (row->whether_have == 1) {
        get->setVisible(true);
        get->setTouchEnabled(true);
        get->setGrayEnabled(false);
        onClick(*get, [this, type, kind, rowNumber] { onHuoquClickHandle(type, kind, rowNumber); });
    }
}

// Leads to the place where the kind is raised. The row's stored arguments are copied, adjusted for
// some equipment cases and handed to goFunc with the hero and fight type.
void KaojiaoLayer::onTishengClickHandle(int type, int kind, int row, int newType) {
    // The row number was taken when the row was drawn, so it is checked against the list as it is
    // now.
    if (!gmId || row < 1 || row > static_cast<int>(tab2_new.size())) return;
    const HeroPageEntry& entry = tab2_new[std::size_t(row - 1)];
    std::vector<std::int64_t> data = entry.data ? entry.data->funcData : std::vector<std::int64_t>{};
    if (newType == 2 && type == 2 && kind >= 3) {
        // Not improvable now: the hero's first worn piece, on the kind's tab.
        if (const auto hero = the<model::CardRoleManager>().getRoleByGmid(*gmId))
            for (int slot = 1; slot <= model::CardRole::kEquipSlots; ++slot)
                if (const auto piece = hero->getEquipmentByIndex(slot)) {
                    // Puts the piece and the tab in front of the stored arguments: piece 501 for
                    // SHENGXING with stored {7} gives {501, 2, 7}. The loop ends at the first worn
                    // piece; with none worn the arguments stay as they were.
                    std::vector<std::int64_t> jump{piece->gmId, MapIndex(kind)};
                    jump.insert(jump.end(), data.begin(), data.end());
                    data = std::move(jump);
                    break;
                }
    }
    if (newType == 1 && type == 2 && kind == static_cast<int>(EnumEquipType::TYPE_EQUIP_XIANGQIAN)) {
        // Ensures a second place for the tab number: {501} becomes {501, 7}, and an empty list
        // becomes {0, 7}.
        if (data.size() < 2) data.resize(2, 0);
        data[1] = Xiangqian;
    }
    exam().goFunc(type, kind, data, getFightType(*gmId, zhenrong_type), *gmId);
}

// Unlike the improve handler, a row outside the list does not stop the call; it goes ahead with
// empty arguments, and without a hero the fight type is 1.
void KaojiaoLayer::onHuoquClickHandle(int type, int kind, int row) {
    std::vector<std::int64_t> data;
    if (row >= 1 && row <= static_cast<int>(tab2_new.size()) && tab2_new[std::size_t(row - 1)].data)
        data = tab2_new[std::size_t(row - 1)].data->funcData;
    exam().huoquFunc(type, kind, data, gmId ? getFightType(*gmId, zhenrong_type) : 1);
}

// Takes the hero and line-up mode at the moment of the tap, not those in force when the row was
// drawn.
void KaojiaoLayer::onOneKeyClick(int type, int kind) {
    if (!gmId) return;
    OneKeyRequest request;
    request.type = type;
    request.kind = kind;
    request.gmId = *gmId;
    request.zhenrongType = zhenrong_type;
    request.fightType = getFightType(*gmId, zhenrong_type);
    exam().triggerOneKeyFunc(request);
}

}  // namespace nf::examination

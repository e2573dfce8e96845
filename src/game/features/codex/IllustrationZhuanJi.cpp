/*
 * Draws the four biography screens from the codex manager's data: the categories with their summed
 * bonuses, the sets of one category, the entries of one set, and the star milestones of a
 * category. Clicks lead from the first screen to the sets or the milestones, and from a set on to
 * its entries or to a hero's own screen. The sets and entries screens receive their data through
 * setInfo() before they are shown; they keep ids and types and look the records up again when
 * drawing. In the sets screen, events only raise flags that the next onShow() acts on, and
 * dispose() reports which red points were on display.
 */
#include "game/features/codex/IllustrationZhuanJi.h"

#include "framework/core/QKArray.h"
#include "framework/ui/QKUIBase.h"
#include "game/common/AlertManager.h"
#include "game/common/RedPoint.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/Part.h"
#include "game/connection/CommonManager.h"
#include "game/data/CodexTables.h"
#include "game/data/GameEnums.h"
#include "game/data/GameLabels.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/heroes/RoleInfoLayer.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::codex {
namespace {

ScreenRegistration<IllustrationZhuanJiLayer> illustrationZhuanJiLayerRegistration{
    std::string(IllustrationManager::kZhuanJiLayer)};
ScreenRegistration<IllustrationZhuanJiTabsLayer> tabsRegistration{std::string(IllustrationZhuanJiTabsLayer::kPath)};
ScreenRegistration<IllustrationZhuanJiTabsInfoLayer> infoRegistration{
    std::string(IllustrationZhuanJiTabsInfoLayer::kPath)};
ScreenRegistration<IllustrationUpStarLayer> starRegistration{std::string(IllustrationUpStarLayer::kPath)};

constexpr Color3 kGrey{128, 128, 128}, kPlain{255, 255, 255};
constexpr int kStarSlots = 5;
// Indexed by category - 1 in titleOf(), so each category up to categoryNum needs a name here.
constexpr const char* kSetTitles[] = {"jhxg", "xmyb", "wlmx", "ydzs", "shcs"};
constexpr const char* kStar = "ui_new/BeStrong/hongxing.png";
constexpr const char* kStarHigh = "ui_new/BeStrong/hongxing2.png";
constexpr const char* kPip = "ui_new/common/xl_dadian22_icon.png";
constexpr const char* kPipHigh = "ui_new/common/xl_dadian23_icon.png";
constexpr float kBonusCellWidth = 160, kBonusCellHeight = 34;
constexpr float kHeroCellWidth = 118;

IllustrationManager& codex() { return the<IllustrationManager>(); }

using kit::part;

// Category 2 with the suffix "xj" gives ui_new/handbook/img_xmybxj.png. A category out of range
// falls back to the first name instead of reading past the array.
std::string titleOf(int category, std::string_view suffix) {
    const int i = category >= 1 && category <= IllustrationManager::categoryNum ? category - 1 : 0;
    return "ui_new/handbook/img_" + std::string(kSetTitles[i]) + std::string(suffix) + ".png";
}

void open(const LayerPtr& layer, LayerMode mode) {
    the<AlertManager>().addLayer(layer, mode, LayerTween::Tween1);
    the<AlertManager>().show();
}

/// Draws a row of five stars named prefix1..prefix5, each image itself or its child "img_star".
void drawStars(QKWidget& row, std::string_view prefix, int stars, std::string_view low, std::string_view high,
               bool child) {
    const auto pictures = starPictures(stars, low, high);
    for (int k = 1; k <= kStarSlots; ++k) {
        auto* slot = part(row, std::string(prefix) + std::to_string(k));
        // A row that lacks a star widget is skipped rather than treated as an error, so layouts
        // with fewer stars work too.
        if (!slot) continue;
        auto* star = child ? part<QKImage>(*slot, "img_star") : dynamic_cast<QKImage*>(slot);
        if (!star) continue;
        const auto& picture = pictures[static_cast<std::size_t>(k - 1)];
        // A star beyond the count is hidden, not cleared; its old texture stays until it is shown
        // again with a new one.
        star->setVisible(picture.has_value());
        if (picture) star->setTexture(*picture);
    }
}

}  // namespace

// Names one attribute only: the first with a value above 0 in the order the row yields them. A
// missing row, or one with nothing positive, reads as attribute type 1 with a value of 0, so the
// caller gets a complete text either way.
std::string bonusText(int rowId) {
    const auto* row = data::ZhuanJiData().objectByID(rowId);
    int type = 1;
    double value = 0;
    if (row)
        for (const auto& [t, v] : row->getAttribute())
            if (v > 0) {
                type = t;
                value = v;
                break;
            }
    return data::text("ZhuanJi_txt1") + data::AttributeTypeStr(type) + "+" + data::shortNumber(value);
}

// Returns one picture for each of the five places, with an empty optional where no star belongs.
// Past five, stars replace from the left with the high picture: 3 gives three low and two empty, 7
// gives two high then three low, and 10 gives five high.
std::vector<std::optional<std::string>> starPictures(int stars, std::string_view low, std::string_view high) {
    std::vector<std::optional<std::string>> out;
    for (int k = 1; k <= kStarSlots; ++k) {
        if (k > stars)
            out.emplace_back();
        else
            out.emplace_back(std::string(k <= stars - kStarSlots ? high : low));
    }
    return out;
}

// ---- the biography screen ------------------------------------------------------------------------------------------

IllustrationZhuanJiLayer::IllustrationZhuanJiLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("IllustrationZhuanJiLayer");
}

void IllustrationZhuanJiLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* model = find("img_improvebg.img_cell1");
    // The layout's sample cell becomes the pattern for the bonus grid. The clone is kept and the
    // original taken out, so it never shows as an extra cell. This must happen before refresh(),
    // which copies the pattern and takes the grid's origin from its position.
    cellModel_ = model->clone();
    model->removeFromParent();
    for (int c = 1; c <= IllustrationManager::categoryNum; ++c) {
        const auto* cond = data::ZhuanJiCondData().getDataByCategory(c);
        find<QKLabel>("Panel_all.Panel_level" + std::to_string(c) + ".txt_name")->setText(cond ? cond->name : "");
    }
    refresh();
}

void IllustrationZhuanJiLayer::registerEvents() {
    onClick("btn_close", [] { the<AlertManager>().close(); });
    onClick("btn_help", [] { the<connection::CommonManager>().showRuleLyaer("qunxiazhuanji"); });
    // Each category has two buttons: one opens its sets, through a check for locked categories,
    // and the other opens its star milestones without one.
    for (int c = 1; c <= IllustrationManager::categoryNum; ++c) {
        const std::string level = "Panel_level" + std::to_string(c);
        onClick("Panel_all." + level + ".btn", [this, c] { onCategory(c); });
        onClick("Panel_star." + level + ".btn_xiang",
                [c] { open(makeLayer<IllustrationUpStarLayer>(c), LayerMode::BlockAndGray); });
    }
}

void IllustrationZhuanJiLayer::removeUI() {
    // refresh() reads the cell pattern without a test, so it must not run once this has dropped
    // it.
    cellModel_.reset();
    BaseLayer::removeUI();
}

void IllustrationZhuanJiLayer::onShow() {
    BaseLayer::onShow();
    // Repaints on each show, so the figures follow the manager's present data rather than what
    // initUI() drew.
    refresh();
}

void IllustrationZhuanJiLayer::refresh() {
    auto& manager = codex();
    const auto summary = manager.getZhuanJiInfoBycategory();
    for (int c = 1; c <= IllustrationManager::categoryNum; ++c) {
        const std::string level = "Panel_level" + std::to_string(c);
        // at() throws for an absent category, so the manager's summary has to hold an entry for
        // each one from 1 to categoryNum.
        const auto& category = summary.at(c);
        auto* panel = find("Panel_all." + level);
        auto* button = part<QKButton>(*panel, "btn");
        // A locked category is only tinted and still takes clicks, because onCategory() answers
        // them with the unlock condition.
        button->setColor(category.isUnlocked ? kPlain : kGrey);
        auto* num = part<QKLabel>(*panel, "txt_num");
        num->setVisible(category.isUnlocked);
        num->setText(std::to_string(category.unLockedNum) + "/" + std::to_string(category.dataList.size()));
        part(*panel, "img_lock")->setVisible(!category.isUnlocked);
        part(*panel, "txt_weijiesuo")->setVisible(!category.isUnlocked);
        // A locked category never shows a red point, whatever the manager reports for it.
        part(*panel, "img_hongdian")->setVisible(category.isUnlocked && manager.checkRedPointByCategory(c));

        const int stars = manager.getByCategoryZhuanJiStarNum(c);
        auto* star = find("Panel_star." + level);
        // A negative star number hides the panel. The label is still written, with the number
        // raised to 0.
        star->setVisible(stars >= 0);
        part<QKLabel>(*star, "txt_num")->setText(std::to_string(std::max(0, stars)));
    }
    auto* bonus = find("img_improvebg");
    // The old cells are collected first and removed afterwards, as removing a child while walking
    // the child list would disturb the walk. The name prefix spares the other children of the
    // panel, such as the "no bonus" text.
    std::vector<engine::NodePtr> old;
    for (const auto& child : bonus->getChildren())
        if (child->getName().starts_with("bonus_cell")) old.push_back(child);
    for (const auto& child : old) child->removeFromParent();
    const AttrMap all = manager.getZhuanJiAllAttri();
    int n = 0;
    const auto first = cellModel_->getPosition();
    // Walks the attribute types in enum order, which fixes the order of the cells. Types that are
    // absent or not positive are skipped before n advances, so they leave no gap in the grid.
    for (int type = static_cast<int>(data::EnumAttributeType::Blood);
         type <= static_cast<int>(data::EnumAttributeType::PrecisenessPercent); ++type) {
        const auto it = all.find(type);
        if (it == all.end() || it->second <= 0) continue;
        auto cell = cellModel_->clone();
        cell->setName("bonus_cell" + std::to_string(++n));
        part<QKLabel>(*cell, "txt_cell")->setText(data::AttributeTypeStr(type) + "+" + data::shortNumber(it->second));
        // n counts from 1, so n - 1 gives column and row: the first cell sits on the pattern's
        // position, the second 160 to its right, and cell kCellsPerRow + 1 starts a new row 34
        // lower.
        cell->setPosition(first.x + static_cast<float>((n - 1) % kCellsPerRow) * kBonusCellWidth,
                          first.y - static_cast<float>((n - 1) / kCellsPerRow) * kBonusCellHeight);
        bonus->addChild(cell);
    }
    find("img_improvebg.txt_nobonus")->setVisible(n == 0);
}

void IllustrationZhuanJiLayer::onCategory(int category) {
    // The summary is fetched again at the click, so the lock is judged on present data and not on
    // what was last drawn.
    const auto summary = codex().getZhuanJiInfoBycategory();
    const auto& c = summary.at(category);
    if (!c.isUnlocked) {
        const auto* cond = data::ZhuanJiCondData().getDataByCategory(category);
        // The condition row points to the category that has to progress first; the message names
        // that category and the number required. If either row is missing, the message falls back
        // to an empty name, and a missing condition row also gives the number 0.
        const auto* before = cond ? data::ZhuanJiCondData().getDataByCategory(cond->cond_category) : nullptr;
        toastMessage(
            data::stringUtils::format(data::text("ZhuanJi_txt2"), before ? before->name : "", cond ? cond->num : 0)
                .value_or(""));
        return;
    }
    auto layer = makeLayer<IllustrationZhuanJiTabsLayer>();
    // The sets have to be in place before the layer opens, because its first onShow() builds the
    // list from them.
    layer->setInfo(c, category);
    open(layer, LayerMode::BlockAndGray);
}

// ---- the sets of a category ----------------------------------------------------------------------------------------

IllustrationZhuanJiTabsLayer::IllustrationZhuanJiTabsLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("IllustrationZhuanJiTabsLayer");
}

void IllustrationZhuanJiTabsLayer::initUI(const WidgetPtr& ui) { BaseLayer::initUI(ui); }

void IllustrationZhuanJiTabsLayer::registerEvents() {
    onClick("btn_close", [] { the<AlertManager>().close(); });
    // Events only raise flags. The redraw waits for the next onShow(), so several events in a row
    // cost one repaint.
    const auto mark = [this] {
        isNeedBrush = true;
        isNeedReset = true;
    };
    listen(IllustrationManager::UpdateZhuanJiInfo, mark);
    // This event passes an argument that the marker has no use for, so a small wrapper drops it.
    listen(model::CardRoleManager::ROLE_PRACTICE_RESULT, [mark](const auto&) { mark(); });
}

void IllustrationZhuanJiTabsLayer::setInfo(const ZhuanJiCategory& summary, int category) {
    category_ = category;
    std::vector<int> inactive;
    dataList_.clear();
    // Active sets come first and inactive ones follow, each group in its given order: an inactive
    // A with active B and C becomes B, C, A. Only the types are kept, so later drawing looks up
    // the manager's current set.
    for (const ZhuanJiSet* set : summary.dataList) (set->active() ? dataList_ : inactive).push_back(set->type);
    dataList_.insert(dataList_.end(), inactive.begin(), inactive.end());
    // A position counted from 1, where 0 means nothing to scroll to. An active set with a red
    // point takes precedence, and a set with a hero who can gain a star counts only if no such set
    // exists.
    firstShowIndex_ = 0;
    for (std::size_t i = 0; i < dataList_.size(); ++i) {
        const ZhuanJiSet* set = codex().getZhuanJiListByType(dataList_[i]);
        if (set && set->active() && set->redPoint) {
            firstShowIndex_ = static_cast<int>(i) + 1;
            break;
        }
    }
    for (std::size_t i = 0; i < dataList_.size(); ++i) {
        const ZhuanJiSet* set = codex().getZhuanJiListByType(dataList_[i]);
        const ZhuanJiEntry* shown = set ? set->shown() : nullptr;
        const auto* row = shown ? data::ZhuanJiData().objectByID(shown->id) : nullptr;
        if (!row) continue;
        bool any = false;
        // canStarUp() stands on the left of the || so that it runs for every hero, even after one
        // has said yes. Each answer is thereby cached before the rows are drawn.
        for (int hero : row->getRoleIdList()) any = canStarUp(hero) || any;
        if (any && firstShowIndex_ == 0) firstShowIndex_ = static_cast<int>(i) + 1;
    }
    find<QKImage>("img_title")->setTexture(titleOf(category, ""));
}

void IllustrationZhuanJiTabsLayer::onShow() {
    BaseLayer::onShow();
    // The first show builds the list and returns; later ones only repaint what the flags ask for.
    if (!built_) return build();
    // Drops the cached yes answers so those heroes are asked again, while cached no answers are
    // kept. This has to come before the refresh, whose rows read the cache.
    if (isNeedReset)
        for (auto it = roleStarUpList.begin(); it != roleStarUpList.end();)
            it = it->second ? roleStarUpList.erase(it) : std::next(it);
    if (isNeedBrush) rows_.refresh();
    isNeedBrush = isNeedReset = false;
}

void IllustrationZhuanJiTabsLayer::build() {
    built_ = true;
    auto* area = find("Panel_cell1");
    // The row filler captures this layer, which is sound because the list is a member and goes
    // away with it.
    rows_ = kit::RowList(
        *area, [] { return createUIByLayoutNew("codex/QunXiaTabsCell1"); }, {kCellWidth, kCellHeight},
        [this](QKWidget& cell, int index) { fillSet(cell, index); }, {.lastRowExtra = kLastCellExtra});
    rows_.setCount(static_cast<int>(dataList_.size()));
    const float needed = static_cast<float>(dataList_.size()) * kCellHeight + kLastCellExtra;
    // Scrolls only when the rows are taller than the area; otherwise everything is visible
    // already. The position counts from 1 and the list from 0, so 3 scrolls to row 2.
    if (firstShowIndex_ > 0 && area->getSize().height < needed) rows_.scrollToIndex(firstShowIndex_ - 1);
}

// The game and its manager are looked up with tests, since a layer may be disposed of while the
// game is being torn down.
void IllustrationZhuanJiTabsLayer::dispose() {
    // The entries shown with a red point count as seen once the list is removed; a set never scrolled into view
    // keeps its red point.
    auto* manager = Game::exists() ? Game::current().find<IllustrationManager>() : nullptr;
    // sent_ keeps a repeated dispose() from sending the request twice, and nothing is sent when no
    // red point was drawn.
    if (!sent_ && !lookedList_.empty() && manager) {
        sent_ = true;
        std::vector<int> ids;
        for (const auto& [id, seen] : lookedList_)
            if (seen) ids.push_back(id);
        manager->RequestSetRedPoint(ids);
    }
    BaseLayer::dispose();
}

// Answers from the cache when it can, as the same hero may be asked about in setInfo() and again
// whenever a row is drawn. A hero the player does not own, or a missing hero manager, counts as
// no, and that answer is cached too.
bool IllustrationZhuanJiTabsLayer::canStarUp(int heroId) {
    if (const auto it = roleStarUpList.find(heroId); it != roleStarUpList.end()) return it->second;
    auto* heroes = Game::current().find<model::CardRoleManager>();
    const auto hero = heroes ? heroes->getRoleById(heroId) : nullptr;
    const bool can = hero && heroes->checkRoleCanStarUp(hero.get());
    roleStarUpList[heroId] = can;
    return can;
}

// Fills the row for a list index counted from 0. It may run again on the same cell after a
// refresh, so it sets both states of each mark instead of relying on the layout's defaults.
void IllustrationZhuanJiTabsLayer::fillSet(QKWidget& cell, int index) {
    if (index < 0 || index >= static_cast<int>(dataList_.size())) return;
    const ZhuanJiSet* set = codex().getZhuanJiListByType(dataList_[static_cast<std::size_t>(index)]);
    if (!set) return;
    cell.setName("zhuanji_set" + std::to_string(index + 1));
    const bool active = set->active();
    part(cell, "img_bg_jihuo")->setVisible(active);
    part(cell, "img_bg_weijihuo")->setVisible(!active);
    const ZhuanJiEntry* shown = set->shown();
    const auto* row = shown ? data::ZhuanJiData().objectByID(shown->id) : nullptr;
    part<QKLabel>(cell, "txt_cellname")->setText(row ? row->name : "");
    part<QKLabel>(cell, "txt_jiacheng")->setText(row ? bonusText(row->id) : "");
    // An inactive set is drawn with 0 stars, which hides the star images; the next line hides
    // their backgrounds as well.
    drawStars(cell, "img_starbg", active ? set->curStar : 0, kStar, kStarHigh, true);
    for (int k = 1; k <= kStarSlots; ++k) part(cell, "img_starbg" + std::to_string(k))->setVisible(active);
    const bool red = active && set->redPoint;
    part(cell, "img_hongdian")->setVisible(red);
    // Recorded only when the row is really drawn, under the id of the entry shown. dispose() sends
    // these ids.
    if (red && shown) lookedList_[shown->id] = true;
    // The click keeps the type rather than the set pointer, so the set is looked up again when the
    // detail screen opens.
    const int type = set->type;
    onClick(*part(cell, "btn_xiangqing"), [type] {
        auto layer = makeLayer<IllustrationZhuanJiTabsInfoLayer>();
        layer->setInfo(type);
        open(layer, LayerMode::BlockAndGrayClose);
    });
    auto* holder = part(cell, "Panel_cell2");
    // Clears the heroes of an earlier fill, which would otherwise pile up under the new ones. It
    // comes before the test for a row, so a set without one ends up with an empty holder.
    holder->removeAllChildren();
    if (!row) return;
    int k = 0;
    for (int hero : row->getRoleIdList()) {
        // Heroes beyond kHeroes are left out, as the holder has room for that many.
        if (k == kHeroes) break;
        auto node = createUIByLayoutNew("codex/QunXiaTabsCell2");
        node->setName("hero" + std::to_string(++k));
        node->setAnchorPoint({0, 0});
        // k has already advanced here, so the first hero stands at 0, the second at 118 and the
        // third at 236.
        node->setPosition(static_cast<float>(k - 1) * kHeroCellWidth, 0);
        holder->addChild(node);
        fillHero(*node, hero);
    }
}

// Without a table row the hero is still drawn, with the frame of quality 1, the type image 1 and
// no name. The frame is plain for a hero the player has and grey for the rest.
void IllustrationZhuanJiTabsLayer::fillHero(QKWidget& cell, int heroId) {
    auto& manager = codex();
    const data::RoleRow* row = data::RoleData().objectByID(heroId);
    auto* frame = part<QKButton>(cell, "btn_quality");
    frame->setTextureNormal(data::GetColorIconByQuality(row ? row->quality : 1));
    frame->setColor(manager.checkRoleIsPossess(heroId) ? kPlain : kGrey);
    part<QKImage>(cell, "img_icon")->setTexture(row ? row->getIconPath() : "");
    part<QKImage>(cell, "img_zhiye")->setTexture("ui_new/fight/zhiye_" + (row ? row->outline : "1") + ".png");
    part<QKLabel>(cell, "txt_name")->setText(row ? row->getName() : "");
    drawStars(cell, "img_starbg", manager.getRoleStarById(heroId), kPip, kPipHigh, true);
    setRedPoint(*part(cell, "img_icon"), canStarUp(heroId), "isRoleCanStarUp", {12, 10});
    // Ownership is checked at the click, not when the cell is drawn, so a hero gained in between
    // opens the player's own copy. A hero not owned opens as a codex copy with the star level the
    // codex manager gives.
    onClick(*frame, [heroId] {
        auto* heroes = Game::current().find<model::CardRoleManager>();
        if (!heroes) return;
        if (heroes->getRoleById(heroId)) {
            // The player's own hero, alone: the screen pages through nothing else.
            auto& alerts = the<AlertManager>();
            alerts
                .addLayerToQueueAndCacheByFile<heroes::RoleInfoLayer>(heroes::RoleInfoLayer::kPath,
                                                                      LayerMode::BlockAndGray, LayerTween::Tween1)
                .loadSelfData(1, static_cast<int>(data::EnumFightStrategyType::StrategyType_PVE), QKArray<int>{heroId});
            alerts.show();
        } else
            heroes->openCodexRole(heroId, codex().getStarLevelByRoelId(heroId));
    });
}

// ---- the entries of a set ------------------------------------------------------------------------------------------

IllustrationZhuanJiTabsInfoLayer::IllustrationZhuanJiTabsInfoLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("IllustrationZhuanJiTabsInfoLayer");
}

void IllustrationZhuanJiTabsInfoLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find("btn_close")->setVisible(false);
    // The filler indexes entries_ without a range test, so the row count must always equal its
    // size; setInfo() keeps the two in step.
    rows_ = kit::RowList(*find("panel_list"), *find("img_cellbg"), [this](QKWidget& row, int index) {
        const int id = entries_[static_cast<std::size_t>(index)];
        const auto* entry = data::ZhuanJiData().objectByID(id);
        row.setName("entry" + std::to_string(index + 1));
        // The last argument is false because here the star widgets are the images themselves,
        // without an "img_star" child.
        drawStars(row, "img_star", entry ? entry->star : 0, kStar, kStarHigh, false);
        part<QKLabel>(row, "txt_jiacheng")->setText(bonusText(id));
    });
}

void IllustrationZhuanJiTabsInfoLayer::setInfo(int type) {
    // Starts from an empty list, so an unknown type leaves no rows, and null entries of a set are
    // passed over. The count is set last, once the ids the rows will read are in place.
    entries_.clear();
    if (const ZhuanJiSet* set = the<IllustrationManager>().getZhuanJiListByType(type))
        for (const auto& entry : set->dataList)
            if (entry) entries_.push_back(entry->id);
    rows_.setCount(static_cast<int>(entries_.size()));
}

// ---- the star milestones of a category -----------------------------------------------------------------------------

IllustrationUpStarLayer::IllustrationUpStarLayer(int category) : BaseLayer(std::string(kLayout)), category_(category) {
    setClassName("IllustrationUpStarLayer");
}

void IllustrationUpStarLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find<QKImage>("img_title")->setTexture(titleOf(category_, "xj"));
    // The manager may return a negative star number; raising it to 0 keeps the progress text from
    // reading like "-1/10".
    total_ = std::max(0, codex().getByCategoryZhuanJiStarNum(category_));
    milestones_ = codex().getByCategoryStarList(category_);
    auto* ahead = find("Panel_1");
    auto* reached = find("Panel_2");
    // Both sample panels are copied before they are removed, and each milestone is then cloned
    // from the copy that matches its state.
    const WidgetPtr aheadModel = ahead->clone(), reachedModel = reached->clone();
    ahead->removeFromParent();
    reached->removeFromParent();
    auto* list = find("panel_list1");
    const Size row = aheadModel->getSize();
    // Rows are laid from the list's top edge downwards, so y begins at the full height and shrinks
    // with each row.
    float y = list->getSize().height;
    int n = 0;
    for (int id : milestones_) {
        const auto* milestone = data::ZhuanJiData().objectByID(id);
        // A milestone without a table row is skipped before y moves, so it leaves no gap.
        if (!milestone) continue;
        // Reaching the number exactly is enough: with 10 stars a milestone of 10 is done and one
        // of 11 is still ahead.
        const bool done = milestone->star <= total_;
        auto node = (done ? reachedModel : aheadModel)->clone();
        node->setName("milestone" + std::to_string(++n));
        // Each row advances by 20 less than its height, so neighbours overlap by 20: in a list 500
        // high, rows of 100 stand at 420, 340 and 260.
        y -= row.height - 20;
        node->setAnchorPoint({0, 0});
        node->setPosition(0, y);
        part<QKLabel>(*node, "txt_1")
            ->setText(data::stringUtils::format(data::text("IllustrationUpStar_tips1"), milestone->star).value_or(""));
        const auto attrs = data::GetAttrByString(milestone->attribute);
        // Only the first attribute in the map is named. An empty attribute text gives type 1 with
        // a value of 0.
        const int type = attrs.empty() ? 1 : attrs.begin()->first;
        const double value = attrs.empty() ? 0 : attrs.begin()->second;
        part<QKLabel>(*node, "txt_2")
            ->setText(data::stringUtils::format(data::text("IllustrationUpStar_tips2"), data::AttributeTypeStr(type),
                                                data::shortNumber(value))
                          .value_or(""));
        auto* count = part<QKLabel>(*node, "txt_numb");
        // The progress, such as 7/10, shows only on milestones still ahead.
        count->setVisible(!done);
        count->setText(std::to_string(total_) + "/" + std::to_string(milestone->star));
        list->addChild(node);
    }
}

void IllustrationUpStarLayer::registerEvents() {
    onClick("btn_close", [] { the<AlertManager>().close(); });
}

}  // namespace nf::codex

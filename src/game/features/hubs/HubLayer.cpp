/*
 * Runs both hub screens: a column of tiles beside the page of the chosen entry. The shared
 * HubLayer builds the column, swaps pages and keeps the chosen place, while ActivityLayer and
 * WulinLayer supply the entries from their managers and decide what a tap may do. An accepted tap
 * is dispatched as the hub's own event, which HubLayer listens to in order to replace the page;
 * only then does the tap store the new choice and redraw the tiles. Places count from 1, while
 * tile indexes in the column count from 0.
 */
#include "game/features/hubs/HubLayer.h"

#include <algorithm>
#include <cmath>

#include "framework/core/SceneManager.h"
#include "game/common/AlertManager.h"
#include "game/common/AutoTestManager.h"
#include "game/common/BaseScene.h"
#include "game/common/DialogHost.h"
#include "game/common/RedPoint.h"
#include "game/common/ToastMessage.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guide/PlayerGuideManager.h"
#include "game/features/hubs/HubManagers.h"
#include "game/features/hubs/HubPanes.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::hubs {

namespace {

ScreenRegistration<ActivityLayer> activityRegistration{std::string(ActivityManager::kPath)};
ScreenRegistration<WulinLayer> wulinRegistration{std::string(WulinManager::kPath)};

// The activity hub as a scene of its own: it loads no entry, so its page stays empty until a tile is touched.
const bool activitySceneRegistered = [] {
    SceneManager::registerScene(std::string(SceneType::ACTIVITY),
                                [](const SceneData&) { return engine::ScenePtr(BaseScene::sceneOf<ActivityLayer>()); });
    return true;
}();

constexpr Size kTile{134, 145};
constexpr float kSideWidth = 184, kPaneMargin = 8;
constexpr float kTileOverscroll = 0.1f;  // of the column's height
constexpr std::string_view kLock = "ui_new/guide/lock.png";
constexpr Vec2 kLockAt{100, 112}, kRedPointOffset{-22, -18};

int playerLevel() { return dialogHost().teamLevel(); }

// No value means that no level gates the entry, either because it has no function id or because
// the function has no open level. Callers read that as 0, which locks nobody out.
std::optional<int> openLevelOf(const HubEntry& entry) {
    const auto function = ActivityManager::functionOpenId(entry.id);
    return function ? data::FunctionOpenConfigure().getOpenLevel(*function) : std::nullopt;
}

template <class Row>
HubEntry entryOf(const Row& row) {
    return {row.id, row.name, row.layer, row.path};
}

// Looks the guide manager up with find(), so a game without one simply skips the step.
void nextGuideStep() {
    if (auto* guides = Game::current().find<guide::PlayerGuideManager>()) guides->showNextGuideStep();
}

}  // namespace

// ---- the shared hub -------------------------------------------------------------------------------------------

HubLayer::HubLayer(data::ModuleType module, const Event<int>& touched, float tileScale)
    : TopBarScreen(std::string(kLayout)), module_(module), touched_(touched), tileScale_(tileScale) {}

void HubLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    // The page area takes what the tile column leaves of the window.
    const Size window = the<SceneManager>().stack().getWinSize();
    auto* area = find("layer_activity");
    // A window 1136 wide leaves 1136 - 184 - 8 = 944 for the page; the height stays as the layout
    // set it.
    area->setSize({window.width - kSideWidth - kPaneMargin, area->getSize().height});
    addTopBar(module_, {data::HeadResType::COIN, data::HeadResType::SYCEE});
    panes_ = kit::HostedPanes(area, false);
    tiles_ = kit::RowList(
        *find("layer_list"),
        [] {
            auto cell = QKPanel::create();
            auto tile = QKButton::create();
            // fillTile() finds the two children of a cell by these names, "tile" and "img_lock",
            // so a rename has to be made in both places.
            tile->setName("tile");
            tile->setPosition(kTile.width / 2, kTile.height / 2);
            cell->addChild(tile);
            auto lock = QKImage::create(kLock);
            lock->setName("img_lock");
            lock->setPosition(kLockAt);
            cell->addChild(lock, 2);
            return WidgetPtr(cell);
        },
        kTile, [this](QKWidget& cell, int index) { fillTile(cell, index); });
    tiles_.view()->setName("btnTableView");
    // A flick past an end bounces a little: without a limit it carried the column half out of its frame.
    tiles_.view()->setBeyondPercent(kTileOverscroll);
}

void HubLayer::registerEvents() {
    TopBarScreen::registerEvents();
    listen(touched_, [this](int place) { AddLayerbyindex(place); });
    panes_.registerEvents();
    reloadTiles();
}

void HubLayer::removeEvents() {
    TopBarScreen::removeEvents();
    panes_.removeEvents();
}

// Levels, red points and the list may have changed while the hub was out of view, so the tiles are
// filled afresh.
void HubLayer::onShow() {
    TopBarScreen::onShow();
    reloadTiles();
}

void HubLayer::dispose() {
    panes_.dispose();
    // Cleared together with the panes, so paneEntryId() does not report a page that is gone.
    paneEntry_.reset();
    TopBarScreen::dispose();
}

// The order matters. prepareList() may reorder the entries, so it runs before the id is turned
// into a place. The tiles need their new count before the scroll position is worked out, and
// bringChoiceInSight() comes last because afterLoad() may itself scroll to the top. Without an id
// the choice stays as it was, which is 1 on a new layer.
void HubLayer::loadData(std::optional<int> entryId) {
    prepareList();
    if (entryId) choice_ = placeOf(*entryId).value_or(1);
    showEntry(choice_);
    reloadTiles();
    afterLoad();
    bringChoiceInSight();
}

// With 11 tiles of 145 in a column of 500, three show whole and the last whole start is
// floor((1595 - 500) / 145) = 7. Chosen tile 2 gives 0, tile 5 gives 3 so that it is the third one
// down, and tile 10 would want 8 but is held at 7, where only its upper part shows. A column lower
// than one tile counts as holding one, and an empty list or a tile without height gives 0.
int openingTopTile(int chosen, int count, float tileHeight, float columnHeight) {
    if (tileHeight <= 0 || count <= 0) return 0;
    const int whole = std::max(1, static_cast<int>(std::floor(columnHeight / tileHeight)));
    if (chosen < whole) return 0;
    // A start further down than this would stop at the list's end, with the top tile cut.
    const int lastWholeStart =
        std::max(0, static_cast<int>(std::floor((static_cast<float>(count) * tileHeight - columnHeight) / tileHeight)));
    return std::min(chosen - whole + 1, lastWholeStart);
}

void HubLayer::bringChoiceInSight() {
    QKTableView* view = tileView();
    if (!view) return;
    scrollTilesTo(openingTopTile(choice_ - 1, tileCount(), kTile.height, view->getViewSize().height));
}

// Replaces the page but leaves choice_ alone; touchTile() stores the new place afterwards. Called
// directly, it leaves the tiles marking the old choice.
bool HubLayer::AddLayerbyindex(int place) {
    if (place == choice_) return false;
    showEntry(place);
    return true;
}

void HubLayer::showEntry(int place) {
    const auto entry = entryAt(place);
    // A place outside the list, as in an empty hub, keeps the current page and paneEntry_
    // unchanged.
    if (!entry) return;
    const std::optional<int> level = entryOpenLevel(*entry);
    const HubEntry shown = *entry;
    // The builder holds copies of the entry and the level, so it does not depend on this call's
    // locals. When buildPane() has no page for the layer path, the entry gets a PreparingPane
    // instead.
    auto& page = panes_.show(shown.id, [shown, level] {
        if (LayerPtr page = buildPane(shown.layer)) return page;
        return LayerPtr(makeLayer<PreparingPane>(shown, level));
    });
    page.setTag(kPaneTag);
    // Pages are laid out from their own top-left corner; centre them in the area.
    const Size area = find("layer_activity")->getSize();
    const Size size = page.getSize();
    page.setAnchorPoint({0, 0});
    // In an area 944 wide, a page of 800 starts at 72. A larger page is held at 0, so it overflows
    // to the far side and keeps its own corner in view.
    page.setPosition(std::max(0.f, (area.width - size.width) / 2), std::max(0.f, (area.height - size.height) / 2));
    paneEntry_ = shown.id;
}

void HubLayer::reloadTiles() {
    // The tiles exist only after initUI(), so an earlier call does nothing.
    if (!tiles_) return;
    tiles_.setCount(entryCount());
    tiles_.refresh();  // the same count may show another choice
    tiles_.view()->setName("tableViewLen_" + std::to_string(entryCount()));
}

void HubLayer::fillTile(QKWidget& cell, int index) {
    const int place = index + 1;
    const auto entry = entryAt(place);
    // A cell whose place has no entry is hidden; showing it again here matters when a hidden cell
    // is filled with a real entry later.
    cell.setVisible(entry.has_value());
    if (!entry) return;
    cell.setName("ActivityLayer_" + std::to_string(place));
    // The chosen tile may carry the test driver's name from an earlier fill.
    auto* tile = dynamic_cast<QKButton*>(cell.getChildByName("tile"));
    if (!tile) tile = dynamic_cast<QKButton*>(cell.getChildByName(kChoiceMarkName));
    // Resetting the name first keeps the test driver's mark on the chosen tile alone, since
    // markChoice() runs only for that one.
    tile->setName("tile");
    if (place == choice_) markChoice(*tile);
    tile->setTextureNormal(entry->path + (place == choice_ ? "_h.png" : ".png"));
    tile->setScale(tileScale_);
    if (auto* lock = dynamic_cast<QKWidget*>(cell.getChildByName("img_lock"))) lock->setVisible(tileLocked(*entry));
    setRedPoint(*tile, tileRedPoint(*entry), redPointKey(), kRedPointOffset);
    // The handler holds the place, so it has to be set at each fill for the row the cell now
    // shows.
    onClick(
        *tile, [this, place] { touchTile(place); }, nullptr);
}

// ---- the activity hub -----------------------------------------------------------------------------------------

ActivityLayer::ActivityLayer() : HubLayer(data::ModuleType::PVP, ActivityLayer_touch, 0.9f) {
    setClassName("ActivityLayer");
    setLayerName(std::string(ActivityManager::kPath));
}

std::optional<int> ActivityLayer::placeOf(int entryId) const { return the<ActivityManager>().getIndexById(entryId); }

int ActivityLayer::entryCount() const { return static_cast<int>(the<ActivityManager>().getlist().size()); }

std::optional<HubEntry> ActivityLayer::entryAt(int place) const {
    const auto* row = the<ActivityManager>().at(place);
    return row ? std::optional(entryOf(*row)) : std::nullopt;
}

void ActivityLayer::prepareList() { the<ActivityManager>().initList(playerLevel()); }

std::optional<int> ActivityLayer::entryOpenLevel(const HubEntry& entry) const { return openLevelOf(entry); }

// Uses the same comparison as touchTile(), so the lock and the refusal agree: with an open level
// of 30, a player at 29 sees the lock and one at 30 does not.
bool ActivityLayer::tileLocked(const HubEntry& entry) const { return openLevelOf(entry).value_or(0) > playerLevel(); }

bool ActivityLayer::tileRedPoint(const HubEntry& entry) const { return the<ActivityManager>().redPoint(entry.id); }

void ActivityLayer::touchTile(int place) {
    play_press();
    if (place == choice()) return;
    const auto entry = entryAt(place);
    // A running guide refuses the tap silently, whereas a level that is too low is explained by a
    // toast below.
    if (!entry || !canSwitchToEntry(entry->id)) return;
    if (const int level = openLevelOf(*entry).value_or(0); playerLevel() < level) {
        toastMessage(data::stringUtils::format(data::text("common_function_openlevel"), level).value_or(""));
        return;
    }
    // Dispatch before setChoice(): AddLayerbyindex() refuses a place equal to choice_, so storing
    // the choice first would leave the old page up.
    the<Director>().dispatch(ActivityLayer_touch, place);
    setChoice(place);
    reloadTiles();
    nextGuideStep();
}

// The text list is matched by entry id, not by place in the column: the name at index i belongs to
// entry i + 1. For entry 3 the name at index 2 is skipped, and a running guide under any other
// name refuses the switch.
bool ActivityLayer::canSwitchToEntry(int entryId) const {
    auto* guides = Game::current().find<guide::PlayerGuideManager>();
    if (!guides) return true;
    const auto names = data::textList("activityLayer_text");
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (static_cast<int>(i) + 1 == entryId) continue;
        if (guides->isGuideNowByName(names[i])) return false;
    }
    return true;
}

void ActivityLayer::setTableViewJumpTop() { scrollTilesTo(0); }

// Inertia goes off whatever the mode, so each call needs a later setTableViewTopEnd() to bring it
// back. In an empty list mode 1 scrolls to index 0.
void ActivityLayer::setTableViewTop(int mode) {
    QKTableView* view = tileView();
    if (!view) return;
    if (mode == 1) scrollTilesTo(std::max(0, tileCount() - 1));  // the end of the list
    if (mode == 2) setTableViewJumpTop();
    view->setInertiaScrollEnabled(false);
}

void ActivityLayer::setTableViewTopEnd() {
    if (QKTableView* view = tileView()) view->setInertiaScrollEnabled(true);
}

// ---- the martial-world hub ------------------------------------------------------------------------------------

WulinLayer::WulinLayer() : HubLayer(data::ModuleType::Wulin, WulinLayer_touch, 0.85f) {
    setClassName("WulinLayer");
    setLayerName(std::string(WulinManager::kPath));
}

std::optional<int> WulinLayer::placeOf(int entryId) const { return the<WulinManager>().getIndexById(entryId); }

int WulinLayer::entryCount() const { return static_cast<int>(the<WulinManager>().getlist().size()); }

std::optional<HubEntry> WulinLayer::entryAt(int place) const {
    const auto* row = the<WulinManager>().at(place);
    return row ? std::optional(entryOf(*row)) : std::nullopt;
}

bool WulinLayer::tileRedPoint(const HubEntry& entry) const { return the<WulinManager>().redPoint(entry.id); }

// The tile is then known by kChoiceMarkName, which is why fillTile() looks for a tile under that
// name too.
void WulinLayer::markChoice(QKWidget& tile) {
    if (auto* tests = Game::current().find<AutoTestManager>()) tests->addAutoTestName(tile, kChoiceMarkName);
}

void WulinLayer::touchTile(int place) {
    play_press();
    if (place == choice() || !entryAt(place)) return;
    // As in the activity hub, the event goes out while choice_ still holds the old place, or the
    // page would not change.
    the<Director>().dispatch(WulinLayer_touch, place);
    setChoice(place);
    reloadTiles();  // the chosen tile takes its selected picture, the one before its normal one
    nextGuideStep();
}

// ---- the page of an entry still to come -----------------------------------------------------------------------

PreparingPane::PreparingPane(HubEntry entry, std::optional<int> openLevel)
    : BaseLayer(std::string(kLayout)), entry_(std::move(entry)), openLevel_(openLevel) {
    setClassName("PreparingPane");
}

void PreparingPane::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find<QKLabel>("txt_title")->setText(entry_.name);
    find<QKImage>("img_entry")->setTexture(entry_.path + "_h.png");
    auto* level = find<QKLabel>("txt_level");
    // The level shows only while it is still ahead of the player; an entry without an open level
    // hides the label and leaves its text alone.
    level->setVisible(openLevel_ && *openLevel_ > playerLevel());
    if (openLevel_) level->setText(data::stringUtils::format(data::text("hub_pane_level"), *openLevel_).value_or(""));
}

}  // namespace nf::hubs

// The grid trial's fight screens: the guard screen (the trial's line-up beside a guard's formation) and the line-up
// screen above it.
#include <algorithm>
#include <cmath>
#include <string>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/CloseArea.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/LayoutActions.h"
#include "game/common/kit/NamedChild.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TrialTables.h"
#include "game/features/assist/AssistFightManager.h"
#include "game/features/lineup/BossVersusSides.h"
#include "game/features/lineup/LineupRules.h"
#include "game/features/lineup/TrialLineupEditing.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/pets/EudemonManager.h"
#include "game/features/trials/ChuangzhenManager.h"
#include "game/features/trials/CrossArrayScreens.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"

namespace nf::trials {
namespace {

// Registered under the same path that the constructor sets as the layer name; challenge() on the
// line-up screen finds the guard screen by that name.
ScreenRegistration<CrossArrayArmyVSLayer> guard{std::string(ChuangzhenManager::kGuardPath)};
ScreenRegistration<CrossArrayArmyLayer> crossArrayArmyLayerRegistration{std::string(ChuangzhenManager::kArmyPath)};

// Every read and change of the line-up in these two screens passes this one type, as do the assist
// checks, the skill order and the formation icon. One call with another type would show or edit a
// different line-up beside this one.
constexpr int kType = ChuangzhenManager::kLineupType;
constexpr Size kEntry{140, 185};

lineup::ZhengbaManager& arrayStore() { return the<lineup::ZhengbaManager>(); }

}  // namespace

// --- the guard screen ----------------------------------------------------------------------------------------------

CrossArrayArmyVSLayer::CrossArrayArmyVSLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("CrossArrayArmyVSLayer");
    setLayerName(std::string(ChuangzhenManager::kGuardPath));
}

void CrossArrayArmyVSLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The first callback reads the hero at a place, the second moves a hero between two places.
    // There is no callback for adding or taking off a hero, so on this screen the player can only
    // rearrange those already standing.
    editor_ = lineup::versusSideEditor(
        *this, "panel_buzhen", [](int p) { return arrayStore().getRoleByIndex(kType, p); },
        [](int from, int to) { arrayStore().ChangePos(kType, from, to); });
}

void CrossArrayArmyVSLayer::registerEvents() {
    auto* close = find<QKButton>("btn_close");
    close->setClickAreaLength(kit::kCloseArea);
    ADD_ALERT_CLOSE_LISTENER(*this, *close);
    // The role list needs a cell even when none was set: gridIndex_ 12 is passed on as 12, while 0
    // or less becomes cell 1.
    onClick("btn_buzhen", [this] { trial().openRoleList(gridIndex_ > 0 ? gridIndex_ : 1); });
    onClick("btn_challenge", [this] { challenge(); });
    // A move made in the editor is not drawn by the callback that makes it; the store's event
    // brings the redraw. Only the left side follows, as the guard's formation does not depend on
    // the player's line-up.
    listen(lineup::ZhengbaManager::UPDATEFORMATIONSUCESS, [this] { drawLeftArea(); });
    listen(pets::EudemonManager::EquipTeamEudemon, [this](const int&) { drawLeftArea(); });
}

void CrossArrayArmyVSLayer::removeEvents() {
    // The editor is reset while the widgets still stand; removeUI then replaces it with an empty
    // one before the base class takes the widgets down. Keep both ahead of their base calls.
    editor_.reset();
    BaseLayer::removeEvents();
}

void CrossArrayArmyVSLayer::removeUI() {
    editor_ = {};
    BaseLayer::removeUI();
}

void CrossArrayArmyVSLayer::onShow() {
    BaseLayer::onShow();
    // Both sides are drawn from what is stored at this moment. setBossData only stores and draws
    // nothing, so it has to be called before the screen is shown.
    drawLeftArea();
    drawRightArea();
    if (auto* side = findOptional("panel_buzhen")) kit::addZhenFaIconForArmy(*side, kType);
}

// The row is kept as a plain pointer and not copied, so it must outlive this screen. Null is
// allowed: drawRightArea then draws an empty formation with no name and no power.
void CrossArrayArmyVSLayer::setBossData(const data::RushNpcRow* guard, int cell) {
    bossData_ = guard;
    gridIndex_ = cell;
}

// Redraws the player's side from the store: the editor's cells first, then each hero with the
// blood share the trial holds for it, then name and power. It keeps no state of its own, so the
// events and onShow can call it as often as they like.
void CrossArrayArmyVSLayer::drawLeftArea() {
    const std::string side = "panel_buzhen";
    editor_.refreshCells();
    lineup::drawLineupAtShares(
        *this, side, [](int p) { return arrayStore().getRoleByIndex(kType, p); },
        [](const model::CardRole& hero) { return trial().getRoleStateById(hero.gmId); });
    kit::setLabelText(find(side + ".txt_name"), the<model::MainPlayer>().getPlayerName());
    kit::setLabelText(find(side + ".txt_zhanli"), std::to_string(arrayStore().getPower(kType)));
}

void CrossArrayArmyVSLayer::drawRightArea() {
    const std::string side = "panel_buzhen1";
    const std::vector<int> npcs = bossData_ ? lineup::formationNpcs(bossData_->formation) : std::vector<int>{};
    // Each NPC gets the default NpcBlood, whatever happened in an earlier fight; unlike the
    // player's heroes, no share is asked from the trial for them.
    lineup::drawNpcFormation(*this, side, npcs, [](int) { return lineup::NpcBlood{}; });
    kit::setLabelText(find(side + ".txt_name"), bossData_ ? bossData_->name : "");
    kit::setLabelText(find(side + ".txt_zhanli"), bossData_ ? std::to_string(bossData_->power) : "");
    find(side + ".txt_weizhizhandouli")->setVisible(false);
}

// The cell is copied first because closing the layer may end this object; after closeLayer no
// member is read. OpenPoint comes last, once the screen has been told to close.
void CrossArrayArmyVSLayer::challenge() {
    const int cell = gridIndex_;
    the<AlertManager>().closeLayer(*this);
    trial().OpenPoint(cell);
}

// --- the line-up screen --------------------------------------------------------------------------------------------

CrossArrayArmyLayer::CrossArrayArmyLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("CrossArrayArmyLayer");
    setLayerName(std::string(ChuangzhenManager::kArmyPath));
}

void CrossArrayArmyLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* heroes = Game::current().find<model::CardRoleManager>();
    // The sort order the player already uses is taken over; without a hero manager or a stored
    // order the list starts sorted by quality.
    const int sort = heroes && heroes->getSortType() ? *heroes->getSortType() : lineup::ZhengbaManager::sortByQuality;
    // The editor works through these callbacks: places are read from the store, a finished drag
    // goes to drop(), and table entries get their trial marks in decorate(). No drag rule is given
    // here, so a dead hero is turned away later, in OnBattle.
    editor_ = kit::LineupEditor(
        *this,
        {.roleAt = [](int p) { return arrayStore().getRoleByIndex(kType, p); },
         .roleList =
             [](int sortType) {
                 // The shared hero list itself is sorted, so that every reader sees the trial's order.
                 auto& list = the<model::CardRoleManager>().cardRoleList;
                 arrayStore().reSortStrategy(kType, list, sortType);
                 return list;
             },
         .drop = [this](const kit::LineupDrop& d) { drop(d); },
         .canDrag = {},
         .tap = {},
         .decorate = [this](QKWidget& entry, const model::CardRole& hero) { decorate(entry, hero); },
         .redPoint = {},
         .fighter = {}},
        {.entryLayout = "lineup/BloodybattleArmyRoleItem", .entrySize = kEntry, .sortType = sort, .skillOrder = kType},
        {.dragAtFirstMove = true});
    kit::setLabelText(findOptional("txt_title"), data::text("crossArrayArmy_title"));
    find("btn_yijianshangzhen")->setVisible(false);
    find("btn_xiake")->setVisible(false);
    // The tab is optional in the layout. Where it exists it only shows its picture, since its
    // touch is switched off.
    if (auto* tab = findOptional<QKButton>("btn_yongbing")) {
        tab->setTextureNormal("ui_new/yongbing/tab_8h.png");
        tab->setTouchEnabled(false);
    }
    find("btn_xiake")->setTouchEnabled(false);
    kit::addBtnWaterEffect(*find("btn_challenge"), true, 1);
    the<connection::CommonManager>().addAssistFightView(*this, kType);
}

void CrossArrayArmyLayer::registerEvents() {
    // Pairs with removeEditorFrame in removeEvents; both get the same editor, so editor_ must be
    // built in initUI before this runs.
    lineup::registerEditorFrame(*this, kType, editor_);
    onClick("btn_challenge", [this] { challenge(); });
    listen(lineup::ZhengbaManager::UPDATEFORMATIONSUCESS, [this] { refreshUI(); });
    listen(pets::EudemonManager::EquipTeamEudemon, [this](const int&) { refreshUI(); });
}

void CrossArrayArmyLayer::removeEvents() {
    lineup::removeEditorFrame(*this, editor_);
    BaseLayer::removeEvents();
}

void CrossArrayArmyLayer::removeUI() {
    editor_ = {};
    BaseLayer::removeUI();
}

void CrossArrayArmyLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
    // An empty hero list only brings a hint; the screen stays open with its empty table.
    if (the<model::CardRoleManager>().cardRoleList.empty()) toastMessage(data::text("CrossArrayArmyLayer_join"));
    if (auto* grid = findOptional("panel_buzhen")) kit::addZhenFaIconForArmy(*grid, kType);
}

void CrossArrayArmyLayer::refreshUI() {
    // Line-up and pet events can arrive while the screen is not shown. They are dropped here
    // without loss, because onShow draws everything afresh.
    if (!isShow) return;
    drawStations();
    // Heroes standing against the trial's own limit: four of five reads "4/5".
    kit::setLabelText(find("txt_shangzhenrenshu"),
                      std::to_string(arrayStore().getFightRoleNum(kType)) + "/" + std::to_string(trial().getMaxNum()));
    kit::setLabelText(find("txt_zhanlizhi_word"), std::to_string(arrayStore().getPower(kType)));
    editor_.refreshTable();
}

void CrossArrayArmyLayer::drawStations() {
    // The editor redraws the cells first and the trial's marks are laid over them afterwards; the
    // other way round its drawing could undo them.
    editor_.refreshCells();
    for (int p = 1; p <= lineup::kGridCells; ++p) {
        auto* cell = find("panel_item" + std::to_string(p));
        const auto hero = arrayStore().getRoleByIndex(kType, p);
        // Dead means a hero stands here and its share is 0 or less. An empty place gives false,
        // and since the mark and the grey are set in both cases, a place whose dead hero has left
        // is cleared as well.
        const bool dead = hero && trial().getRoleStateById(hero->gmId) <= 0;
        if (auto* mark = kit::namedChild(*cell, "img_yong")) mark->setVisible(false);
        if (auto* mark = kit::namedChild(*cell, "img_death" + std::to_string(p))) mark->setVisible(dead);
        if (auto* face = kit::namedChild(*cell, "img_touxiang")) face->setGrayEnabled(dead);
    }
}

// Sets the trial's marks on one table entry. The line-up mark, the assist mark and the grey face
// are set both on and off, so an entry drawn again for another hero keeps none of the earlier
// hero's.
void CrossArrayArmyLayer::decorate(QKWidget& entry, const model::CardRole& hero) {
    const double share = trial().getRoleStateById(hero.gmId);
    if (auto* mark = kit::namedChild(entry, "img_zhan"))
        mark->setVisible(arrayStore().getIndexByRole(kType, hero.gmId) != 0);
    if (auto* mark = kit::namedChild(entry, "img_zhu"))
        mark->setVisible(the<assist::AssistFightManager>().isInAssist(kType, hero.gmId));
    if (auto* track = kit::namedChild(entry, "img_xuetiao")) track->setVisible(true);
    if (auto* bar = dynamic_cast<QKLoadingBar*>(kit::namedChild(entry, "bar_xuetiao"))) {
        bar->setVisible(true);
        // The share is a fraction and the bar wants percent: 0.35 becomes 35. The clamp holds
        // values outside 0 to 1 at an empty or a full bar.
        bar->setPercent(float(std::clamp(share * 100, 0.0, 100.0)));
    }
    if (auto* face = kit::namedChild(entry, "img_touxiang")) face->setGrayEnabled(share <= 0);
}

// applyTrialDrop decides what a drag means and acts only through these callbacks. Moves and
// removals go straight to the store; placing a hero goes through OnBattle, the one path that
// checks whether the hero is still alive.
void CrossArrayArmyLayer::drop(const kit::LineupDrop& d) {
    lineup::applyTrialDrop(
        d, {.positionOf = [](model::HeroGmId id) { return arrayStore().getIndexByRole(kType, id); },
            .standing = [](int p) { return arrayStore().getFightList(kType).at(p); },
            .canAdd = [] { return arrayStore().canAddFightRole(kType); },
            .full = [] { lineup::toastFullLineup(arrayStore().getMaxNum(), arrayStore().getMaxNum() + 1); },
            .move = [](int from, int to) { arrayStore().ChangePos(kType, from, to); },
            .takeOff = [](model::HeroGmId id) { arrayStore().OutBattle(kType, id); },
            .place = [this](model::HeroGmId id, int p) { OnBattle(id, p); },
            .assistType = kType});
}

// A hero whose share has fallen to 0 gets a toast and the line-up stays as it is. For a living one
// the store is changed and play_buzhenyidong runs; the redraw follows from the store's update
// event.
void CrossArrayArmyLayer::OnBattle(model::HeroGmId id, int position) {
    if (trial().getRoleStateById(id) <= 0) return void(toastMessage(data::text("common_dead")));
    arrayStore().OnBattle(kType, id, position);
    play_buzhenyidong();
}

void CrossArrayArmyLayer::challenge() {
    auto& alerts = the<AlertManager>();
    // Copied before any layer closes, as this screen may be gone by the time OpenPoint needs the
    // cell.
    const int cell = gridIndex;
    // This screen and, when it is still open, the guard screen beneath: never whatever else is on top.
    if (auto* guardScreen = alerts.getLayerByName(ChuangzhenManager::kGuardPath)) alerts.closeLayer(*guardScreen);
    alerts.closeLayer(*this);
    trial().OpenPoint(cell);
}

}  // namespace nf::trials

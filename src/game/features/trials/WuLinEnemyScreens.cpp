/*
 * Draws the event's screens from the state WuLinEnemyManager holds and sends the player's clicks
 * back to it. The way in runs from the hub page through the main screen to the line-up, whose
 * challenge sends the battle request. The screens change no event data themselves: a click leads
 * to a request, the reply updates the manager, and its event makes the open screen redraw. Drawing
 * is skipped while a screen is not shown, so onShow always draws afresh.
 */
#include "game/features/trials/WuLinEnemyScreens.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/CloseArea.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/LayoutActions.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/hubs/HubPanes.h"
#include "game/features/lineup/BossVersusSides.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/model/CardRole.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::trials {
namespace {

// These objects register the screens under their paths while static objects are initialised. The
// manager opens its three by the same constants, so a path must match on both sides.
hubs::PaneRegistration<WuLinEnemyHomeLayer> wuLinEnemyHomeLayerRegistration{std::string(WuLinEnemyHomeLayer::kPath)};
ScreenRegistration<WuLinEnemyMainLayer> wuLinEnemyMainLayerRegistration{std::string(WuLinEnemyManager::kMainPath)};
ScreenRegistration<WuLinEnemyRewardLayer> wuLinEnemyRewardLayerRegistration{
    std::string(WuLinEnemyManager::kRewardPath)};
ScreenRegistration<WuLinEnemyVSLayer> wuLinEnemyVSLayerRegistration{std::string(WuLinEnemyManager::kVsPath)};

constexpr Size kRankRow{440, 64};
/// What clearing the cool-down costs, as the stand-in asks it.
constexpr int kClearPrice = 20;

WuLinEnemyManager& enemy() { return the<WuLinEnemyManager>(); }

// If the text cannot be formatted the result is an empty string, so a label goes blank instead of
// the caller having to handle a missing value.
std::string enemyFormatted(std::string_view key, long long value) {
    return data::stringUtils::format(data::text(key), value).value_or("");
}

/// The event's entry: the open level of its function, then its opening hours.
bool mayEnter() {
    // A function without an open level counts as 0, so the level check then lets everyone through
    // and the event's state alone decides.
    const int open = data::FunctionOpenConfigure().getOpenLevel(WuLinEnemyManager::kFunction).value_or(0);
    if (the<model::MainPlayer>().getLevel() < open) {
        toastMessage(enemyFormatted("common_function_openlevel", open));
        return false;
    }
    if (enemy().getActivityState() != WuLinEnemyManager::ActivityState_1) {
        toastMessage(data::text("wulinEnemy_closed_tip"));
        return false;
    }
    return true;
}

}  // namespace

// --- the hub page --------------------------------------------------------------------------------------------------

WuLinEnemyHomeLayer::WuLinEnemyHomeLayer() : BaseLayer(std::string(kLayout)) { setClassName("WuLinEnemyHomeLayer"); }

void WuLinEnemyHomeLayer::registerEvents() {
    onClick("btn_go", [] {
        if (mayEnter()) enemy().openMainLayer();
    });
}

// --- the main screen -----------------------------------------------------------------------------------------------

WuLinEnemyMainLayer::WuLinEnemyMainLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("WuLinEnemyMainLayer");
    setLayerName(std::string(WuLinEnemyManager::kMainPath));
}

void WuLinEnemyMainLayer::registerEvents() {
    auto* close = find<QKButton>("btn_close");
    close->setClickAreaLength(kit::kCloseArea);
    ADD_ALERT_CLOSE_LISTENER(*this, *close);
    onClick("btn_challenge", [] {
        // The cast to void gives this early return the same type as the lambda's normal end, which
        // returns nothing.
        if (enemy().getColdTime() > 0) return void(toastMessage(data::text("wulinEnemy_cooling")));
        enemy().openVSLayer();
    });
    onClick("btn_clear", [] {
        the<connection::CommonManager>().showOperateSureLayer(
            [](const std::any&) {
                // The balance is checked when the player confirms, not when the question opens, so
                // money spent in between is taken into account.
                if (the<model::MainPlayer>().isEnoughSycee(kClearPrice, true)) enemy().requestClearCD();
            },
            nullptr, {.msg = enemyFormatted("wulinEnemy_clear_sure", kClearPrice)});
    });
    onClick("btn_reward", [] { enemy().openRewardLayer(); });
    onClick("panel_boss.btn_rule", [] { the<connection::CommonManager>().showRuleLyaer("wulingongdi"); });
    listen(WuLinEnemyManager::RECEIVE_MAIN_INFO, [this] { refreshUI(); });
    listen(WuLinEnemyManager::RECEIVE_ACTIVITY_STATE, [this] { refreshUI(); });
    // A challenge fought: the boss, the ranking and the cool-down as the server now has them.
    listen(WuLinEnemyManager::RECEIVE_CHALLENGE_INFO, [this](const WuLinEnemyHurt&) {
        refreshUI();
        // The first redraw shows the damage already taken off locally. Passing false keeps the
        // reply from opening a second main screen; it arrives as RECEIVE_MAIN_INFO and redraws
        // this one.
        enemy().requestBossInfo(false);
    });
    listen(WuLinEnemyManager::RECEIVE_CLEAR_COLD_TIME, [this] { refreshUI(); });
    listen(WuLinEnemyManager::RECEIVE_REWARD_BOCX, [this] { refreshUI(); });
    // The remaining time is worked out from the clock on each call and no event marks its passing,
    // so a one-second timer redraws it.
    coolTimer_ = addTimer(1000, -1, nullptr, [this](double) { drawColdTime(); });
}

void WuLinEnemyMainLayer::removeEvents() {
    coolTimer_ = 0;
    BaseLayer::removeEvents();
}

void WuLinEnemyMainLayer::removeUI() {
    // The row list is tied to widgets of this UI, so it is dropped before they go. The next
    // refreshUI finds it empty and builds a new one.
    ranks_ = {};
    BaseLayer::removeUI();
}

void WuLinEnemyMainLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void WuLinEnemyMainLayer::refreshUI() {
    // Events can arrive while the screen is hidden. Nothing is lost by returning, as onShow
    // refreshes.
    if (!isShow) return;
    auto& manager = enemy();
    const WuLinEnemyBoss boss = manager.getBossFormation();
    kit::setLabelText(find("panel_boss.txt_name"), boss.bossName);
    kit::setLabelText(find("panel_boss.txt_level"), enemyFormatted("wulinEnemy_level", manager.getBossLevel()));
    kit::setLabelText(find("panel_boss.txt_hp"), std::to_string(manager.getBossHp()));
    drawColdTime();
    const WuLinEnemyRank& mine = manager.getMyRankInfo();
    // Rank 0 stands for no place: the label then shows the unranked text, and the damage line
    // below stays blank.
    kit::setLabelText(find("txt_myrank"), mine.rank > 0 ? std::to_string(mine.rank) : data::text("wulinEnemy_norank"));
    kit::setLabelText(find("txt_myhurt"),
                      mine.rank > 0 ? data::text("wulinEnemy_hurt") + " " + std::to_string(mine.hurt) : "");
    // Built once on the first refresh and reused afterwards. Later refreshes only set the count,
    // and fillRank reads each row's entry from the manager.
    if (!ranks_) {
        ranks_ = kit::RowList(*find("panel_rank"), *find("row_rank"),
                              [this](QKWidget& row, int index) { fillRank(row, index); });
    }
    ranks_.setCount(manager.getRankSize());
    // The button is gray unless a box can be claimed now.
    find("btn_reward")->setGrayEnabled(!manager.IsActivityBoxState(), false);
}

// Switches between two states: with time left, the title, the clock and the clear button show; at
// 0 only the ready text does. It is called by the timer as well as by refreshUI, so it needs its
// own check that the screen is shown.
void WuLinEnemyMainLayer::drawColdTime() {
    if (!isShow) return;
    const int left = enemy().getColdTime();
    find("panel_boss.txt_coldtitle")->setVisible(left > 0);
    find("panel_boss.txt_cold")->setVisible(left > 0);
    find("panel_boss.txt_ready")->setVisible(left <= 0);
    if (left > 0) kit::setLabelText(find("panel_boss.txt_cold"), data::clockText(left));
    find("btn_clear")->setVisible(left > 0);
}

void WuLinEnemyMainLayer::fillRank(QKWidget& row, int index) {
    // Rows count from 0 and places from 1, so row 0 asks for position 1.
    const WuLinEnemyRank entry = enemy().getRankInfoByIndex(index + 1);
    row.setVisible(true);
    kit::setLabelText(
        row.getChildByName("txt_rank") ? dynamic_cast<QKWidget*>(row.getChildByName("txt_rank")) : nullptr,
        std::to_string(entry.rank));
    kit::setLabelText(dynamic_cast<QKWidget*>(row.getChildByName("txt_name")), entry.name);
    kit::setLabelText(dynamic_cast<QKWidget*>(row.getChildByName("txt_hurt")),
                      data::text("wulinEnemy_hurt") + " " + std::to_string(entry.hurt));
    if (auto* replay = dynamic_cast<QKWidget*>(row.getChildByName("btn_replay"))) {
        // The handler keeps its own copy of the id, so a click does not depend on the ranking
        // list, which onInfo clears and refills. An id of 0 means no replay and hides the button.
        const std::int64_t id = entry.replayId;
        replay->setVisible(id > 0);
        onClick(*replay, [id] { enemy().requestPlayVideo(id); });
    }
}

// --- the box -------------------------------------------------------------------------------------------------------

WuLinEnemyRewardLayer::WuLinEnemyRewardLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("WuLinEnemyRewardLayer");
    setLayerName(std::string(WuLinEnemyManager::kRewardPath));
}

void WuLinEnemyRewardLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    onClick("btn_get", [] { enemy().requestRewardBox(); });
    // The reply to a claim changes the box status, and this redraw then swaps the button for the
    // state text.
    listen(WuLinEnemyManager::RECEIVE_REWARD_BOCX, [this] { refreshUI(); });
}

void WuLinEnemyRewardLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void WuLinEnemyRewardLayer::refreshUI() {
    if (!isShow) return;
    const bool open = enemy().IsActivityBoxState();
    // Button and state text take turns: exactly one of them is visible.
    find("btn_get")->setVisible(open);
    auto* state = find<QKLabel>("txt_state");
    state->setVisible(!open);
    state->setText(data::text(enemy().getMyRankInfo().hurt > 0 || enemy().getRankSize() > 0 ? "wulinEnemy_box_taken"
                                                                                            : "wulinEnemy_box_none"));
}

// --- the line-up against the boss ----------------------------------------------------------------------------------

WuLinEnemyVSLayer::WuLinEnemyVSLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("WuLinEnemyVSLayer");
    setLayerName(std::string(WuLinEnemyManager::kVsPath));
}

void WuLinEnemyVSLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The editor works on the left panel and holds no line-up itself. It reads the role at a
    // position from StrategyManager and passes a move on as a request; UPDATE_STARTEGY_POS then
    // redraws the side. It must exist before onShow, because drawLeftArea refreshes its cells.
    editor_ = lineup::versusSideEditor(
        *this, "panel_buzhen", [](int p) { return the<lineup::StrategyManager>().getRoleByIndex(p); },
        [](int from, int to) { the<lineup::StrategyManager>().requestChangeIndex(from, to); });
}

void WuLinEnemyVSLayer::registerEvents() {
    auto* close = find<QKButton>("btn_close");
    close->setClickAreaLength(kit::kCloseArea);
    ADD_ALERT_CLOSE_LISTENER(*this, *close);
    onClick("btn_challenge", [this] { challenge(); });
    listen(lineup::StrategyManager::UPDATE_STARTEGY_POS, [this](const int&) { drawLeftArea(); });
}

void WuLinEnemyVSLayer::removeEvents() {
    editor_.reset();
    BaseLayer::removeEvents();
}

void WuLinEnemyVSLayer::removeUI() {
    // Replaced by an empty editor before the base class takes the UI down, so none of its links to
    // the panel outlive the widgets.
    editor_ = {};
    BaseLayer::removeUI();
}

void WuLinEnemyVSLayer::onShow() {
    BaseLayer::onShow();
    drawLeftArea();
    drawRightArea();
    // The icon is an extra: a layout without this panel is simply left without it.
    if (auto* side = findOptional("panel_buzhen")) kit::addZhenFaIconForArmy(*side, lineup::LineUp_Main);
}

void WuLinEnemyVSLayer::setBossData(const WuLinEnemyBoss& boss) { boss_ = boss; }

void WuLinEnemyVSLayer::drawLeftArea() {
    const std::string side = "panel_buzhen";
    editor_.refreshCells();
    auto& main = the<lineup::StrategyManager>();
    lineup::drawMainLineupAtFull(*this, side);
    kit::setLabelText(find(side + ".txt_name"), the<model::MainPlayer>().getPlayerName());
    kit::setLabelText(find(side + ".txt_zhanli"), std::to_string(main.getPower()));
}

void WuLinEnemyVSLayer::drawRightArea() {
    const std::string side = "panel_buzhen1";
    // The boss's line-up comes from the ids in posInfo, and each position gets a default NpcBlood,
    // so no hit points per NPC are passed on.
    lineup::drawNpcFormation(*this, side, lineup::formationNpcs(boss_.posInfo), [](int) { return lineup::NpcBlood{}; });
    kit::setLabelText(find(side + ".txt_name"), boss_.bossName);
    // The boss data carries no power figure, so the number is hidden and the label made for that
    // case takes its place.
    find(side + ".txt_zhanli")->setVisible(false);
    find(side + ".txt_weizhizhandouli")->setVisible(true);
    kit::setLabelText(find("txt_level"), enemyFormatted("wulinEnemy_level", boss_.bossLevel));
}

// Reached both from the button and from one-key auto play through onClickHandleForTrustLayer. The
// layer closes first; the request uses none of its members, so it can safely follow the close.
void WuLinEnemyVSLayer::challenge() {
    the<AlertManager>().closeLayer(*this);
    enemy().requestBattleStart();
}

}  // namespace nf::trials

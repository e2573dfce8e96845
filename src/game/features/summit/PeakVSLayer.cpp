/*
 * Shows one summit position before a fight and turns the button press into a battle request.
 * loadData has to run before the first draw: it stores the holder's data, floor and position that
 * the right side and the request read. refreshUI draws both sides, on show and when the data is
 * replaced. A held position goes through two steps: challenge sends a check, and the
 * RECEIVE_IS_IN_BATTLE event leads to onCheck, which sends the real start or asks the player
 * first. An empty position skips the check and starts directly.
 */
#include "game/features/summit/PeakVSLayer.h"
#include "game/common/kit/PlayerMarks.h"

#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/LayoutActions.h"
#include "game/connection/CommonManager.h"
#include "game/data/FightModeTables.h"
#include "game/data/GameEnums.h"
#include "game/features/assist/AssistFightManager.h"
#include "game/features/lineup/OtherArmyLayer.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/lineup/VersusOwnSide.h"
#include "game/features/summit/PeakManager.h"
#include "game/features/summit/PeakViews.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"

namespace nf::summit {
namespace {

ScreenRegistration<PeakVSLayer> peakVSLayerRegistration{std::string(kVSPath)};

constexpr float kCursorScale = 1;
constexpr const char* kChallengePicture = "ui_new/climb/mhy_tiaozhan.png";
constexpr const char* kOccupyPicture = "ui_new/lunjian/btn_zhanling.png";

}  // namespace

PeakVSLayer::PeakVSLayer() : TopBarScreen(std::string(kLayout)) {
    setClassName("PeakVSLayer");
    // closeSelf and closeWhenSummitShuts look the screen up in AlertManager by this name and close
    // nothing when the lookup gives another object.
    setLayerName(std::string(kVSPath));
}

void PeakVSLayer::loadData(const s2c::OCCUPIED_PEAK_REPONSE& data, int layer, int pos) {
    userData = data;
    // drawRightArea dereferences the formation without a test, so an absent one becomes an empty
    // list here and draws as cells without heroes.
    if (!userData.formation) userData.formation.emplace();
    floorId_ = layer;
    pos_ = pos;
}

void PeakVSLayer::refreshAgain() {
    // Must be set before refreshUI, which plays the opening animation only while the flag is true
    // and then clears it.
    firstShow = true;
    refreshUI();
}

void PeakVSLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::Peak, {data::HeadResType::COIN, data::HeadResType::SYCEE});
    find("Panel_1.img_guwu")->setVisible(false);
    editor_ = lineup::mainLineupVersusEditor(*this, {.root = "Panel_1", .cursorScale = kCursorScale},
                                             [](const model::CardRole&) { play_press(); });
}

void PeakVSLayer::registerEvents() {
    TopBarScreen::registerEvents();
    auto* close = find<QKButton>("btn_close");
    close->setClickAreaLength(kCloseArea);
    ADD_ALERT_CLOSE_LISTENER(*this, *close);
    onClick("btn_challenge", [this] { challenge(); });
    onClick("btn_buzhen", [] { the<model::CardRoleManager>().openRoleList(); });
    onClick("btn_inspire1", [] { the<PeakManager>().openBuffLayer(); });
    listen(lineup::StrategyManager::UPDATE_STARTEGY_POS, [this](int) { drawLeftArea(); });
    // The connection this screen was opened on is gone: so is the screen, with whatever asks above it.
    listen(connection::CommonManager::TRY_RECONNECT_NET, [this] { closeSelf(); });
    listen(PeakManager::RECEIVE_IS_IN_BATTLE, [this](int isInBattle) { onCheck(isInBattle); });
    closeWhenSummitShuts(*this);
}

void PeakVSLayer::removeEvents() {
    if (editor_) editor_.reset();
    TopBarScreen::removeEvents();
    // The next show of this screen counts as a first one again and replays the opening animation.
    firstShow = true;
}

void PeakVSLayer::removeUI() {
    editor_ = {};
    TopBarScreen::removeUI();
}

void PeakVSLayer::onShow() {
    TopBarScreen::onShow();
    refreshUI();
}

void PeakVSLayer::refreshUI() {
    drawLeftArea();
    drawRightArea();
    if (firstShow) {
        kit::playLayoutAnimation(*this, "Action0");
        firstShow = false;
    }
}

void PeakVSLayer::drawLeftArea() {
    // The editor is gone after removeEvents or removeUI, and a strategy update has nothing to draw
    // without it.
    if (!editor_) return;
    lineup::drawOwnVersusSide(
        *this, editor_, "Panel_1",
        the<assist::AssistFightManager>().getStrategyPower(int(data::EnumFightStrategyType::StrategyType_PVE)));
}

void PeakVSLayer::drawRightArea() {
    // The holder's heroes as view records: his level goes to the tip, the rows stay as they came.
    const auto& heroes = *userData.formation;
    // Cells count from 1 in the widget names but from 0 in the data: a hero at position 0 lands in
    // btn_icon1. A hero without a position reads as -1, becomes 0 and matches no cell. If two
    // heroes claim one cell, the later one in the list is drawn.
    for (int p = 1; p <= lineup::kGridCells; ++p) {
        const std::string n = std::to_string(p);
        std::optional<lineup::OtherLineup::Member> member;
        int heroLevel = 0;
        for (const auto& h : heroes)
            if (h.position.value_or(-1) + 1 == p) {
                member = lineup::OtherLineup::Member{h.templateId.value_or(0), p - 1, h.quality.value_or(1), 0};
                heroLevel = h.level.value_or(0);
            }
        // Empty cells are passed on too, with a null member, so that each cell is drawn for the
        // current holder. The level is captured by value because the tip opens long after this
        // loop has ended.
        lineup::drawOtherMember(
            *this, *find<QKButton>("Panel_2.btn_icon" + n), find("Panel_2.panel_item" + n), member ? &*member : nullptr,
            [heroLevel](int templateId) { ShowItemTipLayer(templateId, int(data::EnumDropType::ROLE), 1, heroLevel); });
    }
    const auto* row = data::PeakData().objectByID(floorId_);
    auto* perHour = find("Panel_2.txt_num");
    // The floor's integral is a rate per minute. With an integral of 10 and a window multiplier of
    // 1.5 the label reads 10 × 60 × 1.5 = 900. A floor without a table row counts as 0.
    kit::setLabelText(perHour,
                      numberText(hourlyRate(floorId_, row ? row->integral : 0, the<model::MainPlayer>().getNowtime())));
    kit::setLabelText(find("Panel_2.txt_jifen"), data::text("LunJianFeng_txt_info_tip"));
    // Comes after the rate is written, because the position depends on the width of that text.
    placeAfter(*find("Panel_2.txt_jifen"), *perHour);
    auto* head = find<QKImage>("Panel_2.img_role");
    auto* button = find<QKButton>("btn_challenge");
    if (const auto& holder = userData.info) {
        kit::setLabelText(find("Panel_2.txt_name"), holder->name.value_or(""));
        kit::setLabelText(find("Panel_2.txt_zhanli"), std::to_string(holder->power.value_or(0)));
        find("Panel_2.txt_zhandouli")->setVisible(true);
        find("Panel_2.img_zhanlidi")->setVisible(true);
        kit::setLabelText(find("Panel_2.txt_fwq"), serverLabel(holder->serverId.value_or(0)));
        kit::setLabelText(find("Panel_2.txt_bp"), holder->guildName.value_or(""));
        kit::setLabelText(find("Panel_2.txt_num2"), std::to_string(row ? row->plunder_integral : 0));
        head->setVisible(true);
        head->setTexture(headOf(holder->useIcon.value_or(0)));
        kit::addFrameImg(*head, holder->headPicFrame);
        button->setTextureNormal(kChallengePicture);
        button->setTexturePressed(kChallengePicture);
    } else {
        // Everything the held branch fills is emptied or hidden here, since refreshAgain can draw
        // an empty position over the widgets of a held one.
        for (const char* name : {"Panel_2.txt_name", "Panel_2.txt_zhanli", "Panel_2.txt_fwq", "Panel_2.txt_bp"})
            kit::setLabelText(find(name), "");
        find("Panel_2.txt_zhandouli")->setVisible(false);
        find("Panel_2.img_zhanlidi")->setVisible(false);
        head->setVisible(false);
        kit::setLabelText(find("Panel_2.txt_num2"), "0");
        button->setTextureNormal(kOccupyPicture);
        button->setTexturePressed(kOccupyPicture);
    }
    // Both branches change txt_num2, so its follower is placed only once the final text is in.
    placeAfter(*find("Panel_2.txt_jifen2"), *find("Panel_2.txt_num2"));
}

void PeakVSLayer::challenge() {
    // Tested before any prompt or request. A counter that has not arrived counts as 0 and ends
    // here as well.
    if (summitChallengesLeft() <= 0) {
        toastMessage(data::text("LunJianFeng_peak_error"));
        return;
    }
    const bool holding = the<PeakManager>().getIsInPoint();
    std::function<void()> action;
    std::string_view tip;
    if (held()) {
        tip = "LunJianFeng_txt_vs_tip1";
        // Only the check is sent, and the screen stays open because onCheck still needs its
        // holder, floor and position.
        action = [this] { start(kCheck); };
    } else {
        tip = "LunJianFeng_txt_vs_tip2";
        action = [this] {
            start(kStart);
            if (the<PeakManager>().getActivityStatus() != kPeakClosed) closeSelf();
        };
    }
    // Without a point already held there is nothing to confirm, so the action runs at once.
    // Otherwise the same action waits behind a prompt whose text depends on whether the target is
    // held.
    if (!holding) {
        action();
        return;
    }
    // The action is copied into the callback, as the local variable is gone by the time the player
    // confirms.
    the<connection::CommonManager>().showOperateSureLayer([action](const std::any&) { action(); }, nullptr,
                                                          {.msg = data::text(tip)});
}

void PeakVSLayer::onCheck(int isInBattle) {
    if (!held()) {
        start(kStart);
        closeSelf();
        return;
    }
    // kHolderFree starts the fight without a question. Any other value goes to the prompt below,
    // and declining it sends nothing and leaves this screen open.
    if (isInBattle == kHolderFree) {
        start(kStart);
        closeSelf();
        return;
    }
    the<connection::CommonManager>().showOperateSureLayer(
        [this](const std::any&) {
            start(kStart);
            if (the<PeakManager>().getActivityStatus() != kPeakClosed) closeSelf();
        },
        nullptr, {.msg = data::text("LunJianFeng_txt_vs_tip")});
}

void PeakVSLayer::start(int check) {
    // An empty position is requested with player 0 and server 0, so floor and position alone name
    // the target.
    const auto& holder = userData.info;
    the<PeakManager>().requestStartBattle(holder ? holder->playerId.value_or(0) : 0,
                                          holder ? holder->serverId.value_or(0) : 0, check, pos_, floorId_);
}

void PeakVSLayer::closeSelf() {
    // A reconnect, a check result and a confirmed prompt can each lead here. The flag is set
    // before closing, so a second call, even one made during the closing, does nothing.
    if (closed_) return;
    closed_ = true;
    if (the<AlertManager>().getLayerByName(layerName()) == this) the<AlertManager>().closeAllToLayer(*this);
}

}  // namespace nf::summit

/*
 * Shows the own main line-up beside a friend's and starts the duel on request. The friend's side
 * is drawn from the line-up stored by open, while the own side is read from the managers on each
 * draw. Showing the screen draws both sides; a change of positions redraws just the own one. The
 * grid editor is created with the UI and let go before the base class takes events and UI down.
 */
#include "game/features/friends/FriendFightVSLayer.h"

#include <cmath>

#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/CloseArea.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/GameEnums.h"
#include "game/features/arena/OtherPlayerManager.h"
#include "game/features/friends/FriendManager.h"
#include "game/features/friends/FriendsShared.h"
#include "game/features/lineup/LineupRules.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/lineup/VersusOwnSide.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"

namespace nf::friends {

namespace {

ScreenRegistration<FriendFightVSLayer> friendFightVSLayerRegistration{std::string(FriendFightVSLayer::kPath)};

constexpr int kAttackEffectZ = 20;
constexpr Vec2 kAttackEffectShift{-15, -40};

}  // namespace

FriendFightVSLayer::FriendFightVSLayer() : BaseLayer(std::string(kLayout)) {
    // The class name the versus screens of this family share.
    setClassName("BossFightArmyVSLayer");
}

FriendFightVSLayer& FriendFightVSLayer::open(const lineup::OtherLineup& details) {
    auto& alerts = the<AlertManager>();
    auto& screen = alerts.addLayerByFile<FriendFightVSLayer>(kPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    // Must come before show, as the right side and the challenge both read the stored line-up.
    screen.setUserData(details);
    alerts.show();
    return screen;
}

void FriendFightVSLayer::initUI(const WidgetPtr& ui) {
    // The base call comes first, since the editor and the effect below work on the built layout.
    BaseLayer::initUI(ui);
    // A tap on an own hero only sounds here.
    editor_ = lineup::mainLineupVersusEditor(
        *this, {.root = "panel_buzhen", .cursorScale = kCursorScale, .cursorOffset = kCursorOffset},
        [](const model::CardRole&) {});
    // The layer's centre moved by the shift: a layer of 960 by 640 gives 480 - 15 = 465 and 320 -
    // 40 = 280.
    const Vec2 centre{getSize().width / 2 + kAttackEffectShift.x, getSize().height / 2 + kAttackEffectShift.y};
    kit::EffectPlayer::play(*this, "effect/arena_attack.xml", {.at = centre, .z = kAttackEffectZ, .loop = false});
}

void FriendFightVSLayer::registerEvents() {
    auto* close = find<QKButton>("btn_close");
    close->setClickAreaLength(kit::kCloseArea);
    ADD_ALERT_CLOSE_LISTENER(*this, *close);
    onClick("btn_buzhen", [] { the<model::CardRoleManager>().openRoleList(); });
    onClick("btn_challenge", [this] { the<FriendManager>().friendChallenge(userData.playerId); });
    // Also the changes made in the line-up editor opened above.
    listen(lineup::StrategyManager::UPDATE_STARTEGY_POS, [this](int) { drawLeftArea(); });
}

void FriendFightVSLayer::removeEvents() {
    editor_.reset();
    BaseLayer::removeEvents();
}

void FriendFightVSLayer::removeUI() {
    editor_ = {};
    BaseLayer::removeUI();
}

void FriendFightVSLayer::onShow() {
    BaseLayer::onShow();
    drawLeftArea();
    drawRightArea();
    kit::addZhenFaIconForArmy(*find("panel_buzhen"), data::StrategyType_PVE);
}

void FriendFightVSLayer::drawLeftArea() {
    // A position change can be reported while the screen isn't showing. It is skipped then, and
    // onShow draws the current state later.
    if (!isShow) return;
    kit::setLabelText(find("panel_buzhen.txt_mingcheng_word"), the<model::MainPlayer>().getPlayerName());
    kit::setLabelText(find("panel_buzhen.txt_zhandouli_word"),
                      std::to_string(the<lineup::StrategyManager>().getPower()));
    editor_.refreshCells();
    // Own heads face the opponent.
    for (int p = 1; p <= kCells; ++p)
        if (auto* head = findOptional<QKImage>("panel_buzhen.btn_icon" + std::to_string(p) + ".img_touxiang"))
            head->setScaleX(-std::abs(head->getScaleX()));
}

void FriendFightVSLayer::drawRightArea() {
    kit::setLabelText(find("panel_buzhen1.txt_mingcheng_word"), userData.name);
    kit::setLabelText(find("panel_buzhen1.txt_zhandouli_word"), std::to_string(userData.power));
    // Cells count from 1, in the widget names as in the line-up: position 3 fills btn_icon3 and
    // panel_item3 from userData.at(3).
    for (int p = 1; p <= kCells; ++p) {
        const std::string n = std::to_string(p);
        lineup::drawOtherMember(
            *this, *find<QKButton>("panel_buzhen1.btn_icon" + n), find("panel_buzhen1.panel_item" + n), userData.at(p),
            [this](int templateId) { the<arena::OtherPlayerManager>().openRoleInfo(userData, templateId); });
    }
}

}  // namespace nf::friends

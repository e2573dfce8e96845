/*
 * Shows the screen between picking a world boss fight and starting it: the player's line-up on one
 * side, the boss's formation on the other. The opener hands the boss over through setBossData
 * before the screen is shown, because onShow draws straight from that copy. While the screen is
 * up, line-up position events redraw the own side. Both challenge buttons end in challenge, the
 * all-out one after a VIP gate and a confirmation, and that method closes the screen once the
 * manager has sent the request.
 */
#include "game/features/trials/BossFightArmyVSLayer.h"

#include <any>
#include <string>

#include "game/common/AlertManager.h"
#include "game/common/DialogHost.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/CloseArea.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/lineup/BossVersusSides.h"
#include "game/features/lineup/LineupRules.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/lineup/VersusOwnSide.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::trials {
namespace {

ScreenRegistration<BossFightArmyVSLayer> bossFightArmyVSLayerRegistration{std::string(BossFightArmyVSLayer::kPath)};

constexpr int kVsEffectZ = 20;
constexpr Vec2 kEffectShift{-15, -40};
// These values go unchanged into the CHALLENGE_WORLD_BOSS message, so they are part of the
// protocol and not just local flags.
constexpr int kNormal = 0, kAllOut = 1;

}  // namespace

BossFightArmyVSLayer::BossFightArmyVSLayer() : BaseLayer(std::string(kLayout)) {
    // The class name the versus screens of this family share.
    setClassName("BossFightArmyVSLayer");
    setLayerName(std::string(kPath));
}

void BossFightArmyVSLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // A tap on an own hero only sounds here.
    editor_ =
        lineup::mainLineupVersusEditor(*this, {.root = "panel_buzhen", .cursorScale = 1, .cursorOffset = kCursorOffset},
                                       [](const model::CardRole&) {});
    // On a 960 by 640 screen this gives (465, 280): half of each side, less 15 and 40.
    const Vec2 centre{getSize().width / 2 + kEffectShift.x, getSize().height / 2 + kEffectShift.y};
    kit::EffectPlayer::play(*this, "effect/arena_attack.xml",
                            {.at = centre, .z = kVsEffectZ, .loop = false, .name = "arena_attack_anim"});
}

void BossFightArmyVSLayer::registerEvents() {
    auto* close = find<QKButton>("btn_close");
    close->setClickAreaLength(kit::kCloseArea);
    ADD_ALERT_CLOSE_LISTENER(*this, *close);
    onClick("btn_buzhen", [] { the<model::CardRoleManager>().openRoleList(false); });
    onClick("btn_challenge", [this] { challenge(kNormal); });
    onClick("btn_quanli", [this] { allOut(); });
    // Also the changes made in the line-up editor opened above.
    listen(lineup::StrategyManager::UPDATE_STARTEGY_POS, [this](int) { drawOwnSide(); });
}

void BossFightArmyVSLayer::removeEvents() {
    editor_.reset();
    BaseLayer::removeEvents();
}

void BossFightArmyVSLayer::removeUI() {
    // The editor was built on this screen's panel, so it is let go before the base class removes
    // the UI.
    editor_ = {};
    BaseLayer::removeUI();
}

void BossFightArmyVSLayer::onShow() {
    BaseLayer::onShow();
    drawOwnSide();
    drawBossSide();
    kit::addZhenFaIconForArmy(*find("panel_buzhen"), data::StrategyType_PVE);
}

void BossFightArmyVSLayer::drawOwnSide() {
    // A line-up event can arrive while the screen is hidden; nothing is lost by skipping it, since
    // onShow draws this side anyway.
    if (!isShow) return;
    editor_.refreshCells();
    lineup::drawMainLineupAtFull(*this, "panel_buzhen");
    kit::setLabelText(find("panel_buzhen.txt_name"), the<model::MainPlayer>().getPlayerName());
    kit::setLabelText(find("panel_buzhen.txt_zhanli"), std::to_string(the<lineup::StrategyManager>().getPower()));
}

void BossFightArmyVSLayer::drawBossSide() {
    // Every position gets the same default NpcBlood, whatever its index, so nothing from earlier
    // fights is carried into this picture.
    lineup::drawNpcFormation(*this, "panel_buzhen1", boss_.posInfo, [](int) { return lineup::NpcBlood{}; });
    kit::setLabelText(find("panel_buzhen1.txt_name"), boss_.bossName);
    kit::setLabelText(find("panel_buzhen1.txt_zhanli"), std::to_string(boss_.power));
}

void BossFightArmyVSLayer::allOut() {
    const int need = int(data::ConstantData().getValue("BossFight.Quanli.NeedVIP"));
    auto& common = the<connection::CommonManager>();
    // With a constant of 8, level 7 gets the top-up offer and returns without a challenge, while
    // level 8 goes on to the confirmation.
    if (the<model::MainPlayer>().getVipLevel() < need) {
        common.showOperateSureLayer(
            [](const std::any&) { dialogHost().openTopUp(); }, nullptr,
            {.uiconfig = "common/NeedTpPayLayer",
             .title = data::text("bloodBattleMainLayer_up_vip"),
             .msg = data::stringUtils::format(data::text("bossFightMainLayer_Quanli"), need).value_or("")});
        return;
    }
    // The confirmation may outlive this screen (a dropped connection closes it).
    common.showOperateSureLayer(
        [self = engine::NodeRef(shared())](const std::any&) {
            if (auto screen = self.lock<BossFightArmyVSLayer>()) screen->challenge(kAllOut);
        },
        nullptr, {.msg = data::text("bossFightMainLayer_QuanLiText"), .showtype = LayerMode::BlockAndGrayClose});
}

void BossFightArmyVSLayer::challenge(int allOut) {
    // False means the day's challenges are used up: the manager has already shown a toast, and the
    // screen stays open.
    if (!the<BossFightManager>().requestAttackBoss(std::nullopt, allOut)) return;
    the<AlertManager>().closeLayer(*this);
}

}  // namespace nf::trials

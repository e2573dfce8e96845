/*
 * Puts the player's own main line-up, run by a LineupEditor, beside a read-only drawing of the
 * opponent's record. Both halves use the same widget names, so the prefix decides the side:
 * panel_buzhen is the player's, panel_buzhen1 the opponent's. initUI builds the editor before the
 * record has arrived; onShow and later position events from StrategyManager go through refreshUI,
 * which redraws both halves. On closing, the editor is reset with the events and replaced by an
 * empty one with the UI.
 */
#include "game/features/lineup/OtherArmyVSLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/CloseArea.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/features/arena/OtherPlayerManager.h"
#include "game/features/lineup/LineupRules.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/lineup/VersusOwnSide.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::lineup {
namespace {

ScreenRegistration<OtherArmyVSLayer> otherArmyVSLayerRegistration{std::string(OtherArmyVSLayer::kPath)};
constexpr int kAttackEffectZ = 20;
constexpr Vec2 kAttackEffectShift{-15, -40};

}  // namespace

OtherArmyVSLayer::OtherArmyVSLayer() : BaseLayer(std::string(kLayout)) { setClassName("OtherArmyVSLayer"); }

OtherArmyVSLayer& OtherArmyVSLayer::open(OtherLineup record) {
    return openOtherLineupView<OtherArmyVSLayer>(kPath, std::move(record), LayerMode::BlockAndGray, LayerTween::Tween1);
}

void OtherArmyVSLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // A tap on an own hero opens his detail by instance id. The opponent's members carry just a
    // template id, so their taps take the other route, through openOtherRoleInfo.
    editor_ = mainLineupVersusEditor(*this, {.root = "panel_buzhen", .cursorScale = kCursorScale},
                                     [](const model::CardRole& hero) { openHeroDetail(hero.gmId); });
    txt_rank_self = find("panel_buzhen.txt_paiming_word");
    txt_winRate_self = find("panel_buzhen.txt_shenglv_word");
    txt_rank_other = find("panel_buzhen1.txt_paiming_word");
    txt_winRate_other = find("panel_buzhen1.txt_shenglv_word");
    // The effect sits slightly off the middle: on a 960 by 640 layer the point is 480 - 15 = 465
    // and 320 - 40 = 280. It plays once per initUI and is not repeated by refreshUI.
    const Vec2 centre{getSize().width / 2 + kAttackEffectShift.x, getSize().height / 2 + kAttackEffectShift.y};
    kit::EffectPlayer::play(*this, "effect/arena_attack.xml", {.at = centre, .z = kAttackEffectZ, .loop = false});
}

QKButton* OtherArmyVSLayer::getChangeBtn() const { return find<QKButton>("btn_challenge"); }

void OtherArmyVSLayer::registerEvents() {
    auto* close = find<QKButton>("btn_close");
    close->setClickAreaLength(kit::kCloseArea);
    ADD_ALERT_CLOSE_LISTENER(*this, *close);
    onClick("btn_buzhen", [] { the<model::CardRoleManager>().openRoleList(); });
    // One move can raise this event more than once: a hero going from 2 to 5 reports 2 when he
    // leaves and 5 when he arrives, and the later redraw shows him in his new cell.
    listen(StrategyManager::UPDATE_STARTEGY_POS, [this](int) { refreshUI(); });
}

void OtherArmyVSLayer::removeEvents() {
    editor_.reset();
    BaseLayer::removeEvents();
}

void OtherArmyVSLayer::removeUI() {
    editor_ = {};
    BaseLayer::removeUI();
}

void OtherArmyVSLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void OtherArmyVSLayer::refreshUI() {
    // Position events can arrive while the screen is not shown; they are dropped here, and onShow
    // draws the current state later.
    if (!isShow) return;
    auto& main = the<StrategyManager>();
    kit::setLabelText(find("panel_buzhen.txt_mingcheng_word"), the<model::MainPlayer>().getPlayerName());
    kit::setLabelText(find("panel_buzhen.txt_zhandouli_word"), std::to_string(main.getPower()));
    // The cells are refreshed before the heads are mirrored, so the flip applies to what the
    // editor has just drawn. Taking the negative of the absolute scale makes it repeatable: 0.8
    // becomes -0.8 and stays -0.8 on the next refresh, where a plain sign change would turn the
    // head back.
    editor_.refreshCells();
    // Own heads face the opponent.
    for (int p = 1; p <= kGridCells; ++p)
        if (auto* head = findOptional<QKImage>("panel_buzhen.btn_icon" + std::to_string(p) + ".img_touxiang"))
            head->setScaleX(-std::abs(head->getScaleX()));
    drawOther();
}

const OtherLineup::Member* OtherArmyVSLayer::getRoleBtPos(int position) const { return userData.at(position); }

void OtherArmyVSLayer::drawOther() {
    kit::setLabelText(find("panel_buzhen1.txt_mingcheng_word"), userData.name);
    kit::setLabelText(find("panel_buzhen1.txt_zhandouli_word"), std::to_string(userData.power));
    for (int p = 1; p <= kGridCells; ++p) {
        const std::string n = std::to_string(p);
        drawOtherMember(*this, *find<QKButton>("panel_buzhen1.btn_icon" + n), find("panel_buzhen1.panel_item" + n),
                        getRoleBtPos(p), [this](int templateId) { openOtherRoleInfo(templateId); });
    }
}

void OtherArmyVSLayer::openOtherRoleInfo(int templateId) {
    openFeature<arena::OtherPlayerManager>("arena", [&](auto& others) { others.openRoleInfo(userData, templateId); });
}

}  // namespace nf::lineup

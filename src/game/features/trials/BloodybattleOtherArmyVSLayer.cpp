/*
 * Shows a stage's opponent beside the player's line-up and starts the fight. loadData stores the
 * enemy and asks the manager for the role list; the answer and later position changes redraw the
 * left side, while the right side is drawn in onShow from the stored enemy, so loadData has to
 * come first. The line-up is not kept here: cells are read from the manager through roleAt, and
 * drags go back to it as position changes.
 */
#include "game/features/trials/BloodybattleOtherArmyVSLayer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>

#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/CloseArea.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/LayoutActions.h"
#include "game/common/kit/PlayerHead.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/RoleTable.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/features/assist/AssistFightManager.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/mercenaries/EmployCards.h"
#include "game/features/mercenaries/EmployManager.h"
#include "game/features/trials/BloodEnemySide.h"
#include "game/features/trials/BloodInspire.h"
#include "game/model/CardRole.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::trials {
namespace {

ScreenRegistration<BloodybattleOtherArmyVSLayer> bloodybattleOtherArmyVSLayerRegistration{
    std::string(BloodybattleOtherArmyVSLayer::kPath)};

constexpr int kVsCells = 9;
constexpr int kDefaultIcon = 77;

}  // namespace

// Rounds up, so a fraction counts as a full point: 1001 with 15 percent is 1001 × 115 / 100 =
// 1151.15 and gives 1152. With 0 percent the power stays as it is.
long long inspiredPower(long long power, double totalPercent) {
    return static_cast<long long>(std::ceil(double(power) * (100 + totalPercent) / 100));
}

BloodybattleOtherArmyVSLayer::BloodybattleOtherArmyVSLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("BloodybattleOtherArmyVSLayer");
    setLayerName(std::string(kPath));
}

void BloodybattleOtherArmyVSLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The editor has no hero list here and works on the stations alone. Its callbacks capture this
    // layer, so removeUI swaps it for an empty editor before the widgets go.
    editor_ = kit::LineupEditor(*this,
                                {.roleAt = [this](int p) { return roleAt(p); },
                                 .roleList = {},
                                 .drop =
                                     [](const kit::LineupDrop& d) {
                                         // Only a station dropped on a station counts: nothing leaves the grid here.
                                         if (d.from < 1 || d.to < 1) return;
                                         bloody().ChangePos(d.from, d.to);
                                         play_buzhenyidong();
                                     },
                                 .canDrag = {},
                                 .tap = [](const model::CardRole&) {},
                                 .decorate = {},
                                 .redPoint = {},
                                 .fighter = [this](std::int64_t id) { return roleAt(bloody().getPosByGmId(id)); }},
                                {}, {.root = "panel_buzhen", .hasList = false, .cursorScale = 1});
}

void BloodybattleOtherArmyVSLayer::registerEvents() {
    auto* close = find<QKButton>("btn_close");
    close->setClickAreaLength(kit::kCloseArea);
    ADD_ALERT_CLOSE_LISTENER(*this, *close);
    onClick("btn_buzhen", [this] { bloody().openRoleList(section_); });
    onClick("btn_challenge", [this] { challenge(); });
    onClick("panel_inspire.btn_inspire1", [] { askInspire(kInspireCoin); });
    onClick("panel_inspire.btn_inspire2", [] { askInspire(kInspireSycee); });
    listen(BloodFightManager::MSG_INSPIRE_RESULT, [this] {
        toastMessage(data::text("bloodBattleMainLayer_up_success"));
        if (auto* side = findOptional("panel_buzhen"))
            kit::EffectPlayer::play(*side, "effect/effect_ymg_inspire", {.at = {292, 310}, .z = 2, .loop = false});
        // A bonus does not move heroes, so the panel and the power are drawn again and the
        // stations are left alone.
        drawInspire();
    });
    // The answer to loadData's request arrives here. Power is drawn along with the stations
    // because it depends on who stands in them.
    listen(BloodFightManager::MSG_REQUEST_ROLELIST_RESULT, [this] {
        drawLeftArea();
        drawInspire();
    });
    listen(BloodFightManager::UPDATE_STARTEGY_POS, [this](const int&) {
        drawLeftArea();
        drawInspire();
    });
    // A dropped connection closes this screen itself, whatever stands above it.
    listen(connection::CommonManager::TRY_RECONNECT_NET, [this] { the<AlertManager>().closeLayer(*this); });
}

void BloodybattleOtherArmyVSLayer::removeEvents() {
    editor_.reset();
    // Setting the flag back lets the next onShow play the opening animation and check auto play
    // again.
    firstShow_ = true;
    BaseLayer::removeEvents();
}

void BloodybattleOtherArmyVSLayer::removeUI() {
    editor_ = {};
    hiredCards_.clear();
    BaseLayer::removeUI();
}

void BloodybattleOtherArmyVSLayer::onShow() {
    BaseLayer::onShow();
    drawLeftArea();
    drawRightArea();
    drawInspire();
    // The animation and the auto-play check run once until removeEvents; a later onShow only draws
    // the data again.
    if (firstShow_) {
        firstShow_ = false;
        kit::playLayoutAnimation(*this, "Action0");
        the<campaign::MissionManager>().checkTrustOnekeyLayer(this, true);
    }
    if (auto* side = findOptional("panel_buzhen")) kit::addZhenFaIconForArmy(*side, lineup::StrategyType_BLOOY);
}

// The enemy is copied, so the message need not outlive this call. A missing section becomes stage
// 0.
void BloodybattleOtherArmyVSLayer::loadData(const s2c::BloodyEnemyDetail& enemy) {
    userData_ = enemy;
    section_ = enemy.section.value_or(0);
    bloody().requestRoleList();
}

void BloodybattleOtherArmyVSLayer::hideChallenge() { find("btn_challenge")->setVisible(false); }

// Gives the editor one card type for both kinds of fighter: an own hero is passed on as it is, a
// hired one is wrapped in a card. An empty station gives null.
std::shared_ptr<model::CardRole> BloodybattleOtherArmyVSLayer::roleAt(int position) {
    const auto fighter = bloody().getRoleByIndex(position);
    if (!fighter) return nullptr;
    if (const auto* own = std::get_if<HeroPtr>(&*fighter)) return *own;
    const auto* hired = std::get<mercenaries::HiredRole*>(*fighter);
    // The first visit creates an empty entry and the reference fills it, so later calls return the
    // same card for that hired role. It is made anew only when the role id under the instance has
    // changed.
    auto& card = hiredCards_[hired->instanceId];
    if (!card || card->GetId() != hired->roleId) card = mercenaries::hiredCard(*hired);
    return card;
}

void BloodybattleOtherArmyVSLayer::drawLeftArea() {
    const std::string side = "panel_buzhen";
    // The editor sets up the cells first; the loop then hides the empty stations and puts hit
    // points on the rest.
    editor_.refreshCells();
    for (int p = 1; p <= kVsCells; ++p) {
        const auto fighter = bloody().getRoleByIndex(p);
        if (!fighter || !roleAt(p)) {
            hideStation(*this, side, p);
            continue;
        }
        // The face is mirrored through its absolute scale, so each redraw ends at the same value:
        // 0.8 becomes -0.8 and stays there. Plain negation would turn it back on every second
        // draw.
        if (auto* face = findOptional<QKImage>(stationPart(side, "btn_icon", p) + ".img_touxiang"))
            face->setScaleX(-std::abs(face->getScaleX()));
        double current = 0, maximum = 0;
        if (const auto* own = std::get_if<HeroPtr>(&*fighter)) {
            current = double((*own)->blood_curHp);
            maximum = double((*own)->blood_maxHp);
        } else {
            auto* hired = std::get<mercenaries::HiredRole*>(*fighter);
            // The hired role's hit points are filled in before the next two lines dereference
            // them.
            BloodFightManager::fillHiredBlood(*hired);
            current = double(*hired->blood_curHp);
            maximum = double(*hired->blood_maxHp);
        }
        showStationBlood(*this, side, p, current, maximum);
    }
    kit::setLabelText(find(side + ".txt_name"), the<model::MainPlayer>().getPlayerName());
    kit::PlayerHead::putInto(find(side + ".img_role"), kit::PlayerHead::ownFace(), true);
}

// Draws nothing until loadData has stored an enemy. Fields the message leaves out fall back to no
// roles, an empty name and a power of 0.
void BloodybattleOtherArmyVSLayer::drawRightArea() {
    if (!userData_) return;
    const std::string side = "panel_buzhen1";
    drawEnemyStations(*this, side, userData_->roles.value_or(std::vector<s2c::BloodyEnemyRole>{}));
    kit::setLabelText(find(side + ".txt_name"), userData_->name.value_or(""));
    kit::setLabelText(find(side + ".txt_zhanli"), std::to_string(userData_->power.value_or(0)));
    const int icon = userData_->icon.value_or(0);
    // An icon id without a role row gives way to kDefaultIcon, so the head is always asked for
    // with an id that is either known or the default.
    const int shown = data::RoleData().objectByID(icon) ? icon : kDefaultIcon;
    kit::PlayerHead::putInto(find(side + ".img_role"),
                             {.icon = kit::PlayerHead::heroHead(shown), .frameId = userData_->headPicFrame});
    kit::addInfoListen(*find(side + ".img_role"), true, 2, userData_->playerId.value_or(0));
}

// Only the player's power is raised by the inspiration total; the enemy's is shown as it was sent.
void BloodybattleOtherArmyVSLayer::drawInspire() {
    drawInspirePanel(*this, "panel_inspire");
    const long long power = the<assist::AssistFightManager>().getStrategyPower(lineup::StrategyType_BLOOY);
    kit::setLabelText(find("panel_buzhen.txt_zhanli"), std::to_string(inspiredPower(power, inspireTotal())));
}

void BloodybattleOtherArmyVSLayer::challenge() {
    // When the check fails the screen stays open and auto play is stopped, which keeps it from
    // pressing the challenge again.
    if (!bloody().CheckAllRuleReachBeforeAttack()) {
        the<campaign::MissionManager>().stopTrustOnekey();
        return;
    }
    // The stage is copied before the layer closes, because closing may end this object's life and
    // section_ could no longer be read for the attack.
    const int stage = section_;
    the<AlertManager>().closeLayer(*this);
    bloody().Attack(stage);
}

}  // namespace nf::trials

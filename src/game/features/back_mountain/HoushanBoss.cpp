/*
 * Draws one checkpoint on the zone map and answers taps on it. setData stores the zone, checkpoint
 * and map, fills in the head, hit points and number, then hands the state to showBossState, which
 * picks the marks. A node under challenge also runs a one-second countdown to the end of the lock,
 * and when that runs out the node turns itself challengeable without new data. Taps read the same
 * stored state, which starts as Unreachable, so a node leads nowhere until setData has run.
 */
#include "game/features/back_mountain/HoushanBoss.h"

#include <cmath>
#include <string>

#include "framework/core/Director.h"
#include "framework/core/Timers.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/data/GuildTables.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TimeUtil.h"
#include "game/features/back_mountain/HoushanLayer.h"
#include "game/features/back_mountain/HoushanManager.h"
#include "game/features/back_mountain/HoushanShared.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKArmature.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"

namespace nf::back_mountain {
namespace {

constexpr std::string_view kFighting = "effect/mission_attacking.xml", kChallenging = "effect/ischallenging.xml";
constexpr std::string_view kFightingName = "mission_attacking_anim", kChallengingName = "ischallenging_anim";
/// The challenging mark pulses over the banner's right end, clear of the name, under its caption.
constexpr float kMarkInset = 30, kMarkScale = 0.45f;
constexpr int kCaptionOverMarkZ = 1;
/// The fighting mark glows from behind the boss's tile: over it the glow washed the face pale.
constexpr bool kFightingBehind = true;

/// Shows a looping effect on a node, made on its first need; one behind the node's pictures rings them.
void showEffect(QKWidget& parent, std::string_view file, std::string_view name, Vec2 at, bool shown, float scale = 1,
                bool behind = false) {
    // The effect is looked up by name under its parent, so repeated calls reuse one node instead
    // of stacking new ones. Hiding an effect that was never made creates nothing.
    auto* existing = dynamic_cast<QKWidget*>(parent.getChildByName(std::string(name)));
    if (!existing && !shown) return;
    if (!existing)
        existing = kit::EffectPlayer::play(
            parent, file, {.at = at, .behindPicture = behind, .loop = true, .scale = scale, .name = std::string(name)});
    if (existing) existing->setVisible(shown);
}

}  // namespace

HoushanBoss::HoushanBoss() : BaseLayer(std::string(kLayout)) { setClassName("HoushanBoss"); }

void HoushanBoss::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find("icon_yijisha")->setVisible(false);
    find("bg_zhengzaitiaozhan")->setVisible(false);
    find("bg_zhengzaitiaozhan.txt_challenging")->setLocalZOrder(kCaptionOverMarkZ);
}

void HoushanBoss::registerEvents() {
    onClick("btn_base", [this] { tap(); });
}

void HoushanBoss::removeEvents() {
    stopLockCountdown();
    BaseLayer::removeEvents();
}

void HoushanBoss::setData(int zone, int checkpoint, NodeState state, const guild::GuildZoneRecord* record,
                          HoushanLayer& map) {
    chapter_ = zone, bossIndex_ = checkpoint, map_ = &map;
    if (const auto* row = the<HoushanManager>().checkpointRow(zone, checkpoint)) {
        find<QKImage>("btn_base.img_boss")->setTexture("icon/head/" + row->icon + ".png");
        // Without a guild record for the zone the bar shows the full 100 percent.
        const int hp = record ? the<guild::FactionManager>().getCheckPointPercentHp(zone, row->checkpoint_id) : 100;
        find<QKLoadingBar>("bar_xuetiao1")->setPercent(hp);
    }
    find<QKImage>("img_num")->setTexture("ui_new/faction/houshan/icon_guan" + std::to_string(checkpoint) + ".png");
    showBossState(state, record);
}

void HoushanBoss::showBossState(NodeState state, const guild::GuildZoneRecord* record) {
    bossState_ = state;
    auto* button = find("btn_base");
    auto* banner = find("bg_zhengzaitiaozhan");
    auto* killed = find("icon_yijisha");
    const Vec2 centre = button->getPosition();
    // Hidden first and shown again below only for the two states that want it, so a node going
    // from Challengeable to Killed loses the effect.
    showEffect(*ui(), kFighting, kFightingName, centre, false, 1, kFightingBehind);
    killed->setVisible(state == NodeState::Killed);
    banner->setVisible(state == NodeState::BeingChallenged);
    button->setGrayEnabled(state == NodeState::Unreachable || state == NodeState::Killed);
    // A countdown left over from an earlier state would otherwise turn a killed node challengeable
    // when it ran out.
    if (state != NodeState::BeingChallenged) stopLockCountdown();
    if (state == NodeState::Challengeable || state == NodeState::BeingChallenged)
        showEffect(*ui(), kFighting, kFightingName, centre, true, 1, kFightingBehind);
    if (state == NodeState::BeingChallenged && record) {
        const auto* role = data::RoleData().objectByID(record->profession);
        if (!role) role = data::RoleData().objectByID(kDefaultHead);
        if (role) find<QKImage>("bg_zhengzaitiaozhan.img_touxiang")->setTexture(role->getHeadPath());
        find<QKLabel>("bg_zhengzaitiaozhan.txt_name")->setText(record->lockPlayerName);
        // The mark is a child of the banner, so hiding the banner hides it too and no other state
        // has to switch it off. Its x counts back from the right end: a banner 200 wide puts it at
        // 170.
        showEffect(*banner, kChallenging, kChallengingName,
                   {banner->getSize().width - kMarkInset, banner->getSize().height / 2}, true, kMarkScale);
        startLockCountdown(*record);
    }
}

void HoushanBoss::startLockCountdown(const guild::GuildZoneRecord& record) {
    stopLockCountdown();
    // lockTime is in milliseconds while now() counts seconds: a lockTime of 90500 with now() at 60
    // leaves 90 - 60 = 30. A lock that is already over starts no timer.
    lockLeft_ = static_cast<long long>(std::floor(static_cast<double>(record.lockTime) / 1000) - now());
    if (lockLeft_ <= 0) return;
    lockTimer_ = addTimer(data::kMsPerSecond, Timers::kForever, nullptr, [this](double) {
        // The tick that finds zero does the ending, so 30 seconds take 30 ticks down and the 31st
        // frees the node.
        if (lockLeft_ > 0) {
            --lockLeft_;
            return;
        }
        stopLockCountdown();
        // Only the banner has to go: the fighting effect belongs to Challengeable as well and
        // stays on.
        find("bg_zhengzaitiaozhan")->setVisible(false);
        bossState_ = NodeState::Challengeable;
    });
}

void HoushanBoss::stopLockCountdown() {
    // Clearing the id lets this be called when no countdown runs, as startLockCountdown, tap and
    // removeEvents do.
    if (lockTimer_) the<Director>().removeTimer(*lockTimer_);
    lockTimer_.reset();
}

void HoushanBoss::tap() {
    if (bossState_ == NodeState::Unreachable || bossState_ == NodeState::Killed) {
        find("btn_base")->setGrayEnabled(true);
        return;
    }
    auto& houshan = the<HoushanManager>();
    // The limit applies only to a challengeable node whose zone has a personal record; without
    // that record the tap goes on to the requests.
    if (bossState_ == NodeState::Challengeable && houshan.getZonePersonalInfoByZoneId(chapter_) &&
        houshan.challengesLeft(chapter_) == 0) {
        toastMessage(data::text("common_no_fight_times"));
        return;
    }
    stopLockCountdown();
    if (map_) map_->nodeTapped(bossIndex_);
    the<guild::FactionManager>().requestGuildZone(chapter_);
    houshan.setHoushanUnlockBossInfo(chapter_, bossIndex_);
}

}  // namespace nf::back_mountain

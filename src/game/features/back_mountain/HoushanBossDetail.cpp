/*
 * Shows one checkpoint while its zone is locked for the player and runs the two time limits.
 * setData fills the screen and starts the looking countdown; attack swaps that for the fight
 * limit, and a refused challenge swaps it back. When the fight limit runs out it only sets
 * istenMinute_, which showAgain acts on once the home scene is back. closeLayer unlocks the zone
 * on its way out, while the end of the looking countdown closes the screen without unlocking.
 */
#include "game/features/back_mountain/HoushanBossDetail.h"

#include <string>
#include <vector>

#include "framework/core/Director.h"
#include "framework/core/Timers.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/data/BaseDataManager.h"
#include "game/data/GuildTables.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/back_mountain/HoushanManager.h"
#include "game/features/back_mountain/HoushanRules.h"
#include "game/features/back_mountain/HoushanShared.h"
#include "game/fight/FightManager.h"
#include "game/model/CardRoleManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::back_mountain {
namespace {

// Built during static initialisation, under the same path that the constructor sets as the layer
// name.
ScreenRegistration<HoushanBossDetail> houshanBossDetailRegistration{std::string(kBossDetailPath)};

constexpr int kGuildZoneFight = 17, kCells = 9;
constexpr float kBarY = 8, kMarkSize = 0.8f;

bool inHomeScene() {
    auto* scene = currentScene();
    return scene && scene->className() == "HomeScene";
}

/// Whether a fight of the back mountain runs now: the limit stops nothing else.
bool guildZoneFightRuns() {
    // Each link may be absent: no fight manager or no begin info counts as no fight.
    auto* fights = Game::current().find<fight::FightManager>();
    return fights && fights->fightBeginInfo && fights->fightBeginInfo->fighttype == kGuildZoneFight;
}

}  // namespace

HoushanBossDetail::HoushanBossDetail() : BaseLayer(std::string(kLayout)) {
    setClassName("HoushanBossDetail");
    setLayerName(std::string(kBossDetailPath));
}

void HoushanBossDetail::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    enemies_ = kit::EnemyGrid(*this);
    rewards_ = kit::RewardGrid(find("panel_reward"), {.columns = 3, .scale = 0.7f, .step = {78, 90}});
    // The hit point bar and the dead mark of each enemy, on its head.
    for (int i = 1; i <= kCells; ++i) {
        // The heads are btn_icon1 to btn_icon9. The bar and the dead mark get fixed names because
        // fillEnemies finds them again by name, and the child orders 1, 2 and 3 stack track, bar
        // and mark.
        auto* head = find("btn_icon" + std::to_string(i));
        const float w = head->getSize().width;
        auto track = QKImage::create();
        track->setTexture("ui_new/bloodybattle/xz_xueliangdirendi.png");
        track->setName("hp_track");
        track->setPosition(w / 2, kBarY);
        head->addChild(track, 1);
        auto bar = QKImage::create();
        bar->setTexture("ui_new/bloodybattle/xz_xueliangdiren.png");
        bar->setName("hp_bar");
        // Anchored at its left edge, so scaling it in x empties it from the right. On a head 100
        // wide with a track 80 wide that edge sits at 50 - 40 = 10.
        bar->setAnchorPoint({0, 0.5});
        bar->setPosition(w / 2 - track->getSize().width / 2, kBarY);
        head->addChild(bar, 2);
        auto dead = QKImage::create();
        dead->setTexture("ui_new/bloodybattle/xz_wang.png");
        dead->setName("dead");
        dead->setScale(kMarkSize);
        dead->setPosition(w / 2, head->getSize().height / 2);
        dead->setVisible(false);
        head->addChild(dead, 3);
    }
}

void HoushanBossDetail::registerEvents() {
    onClick("Btn_close", [this] { closeLayer(); });
    onClick("btn_army", [] { the<model::CardRoleManager>().openRoleList(false); });
    onClick("btn_attack", [this] { attack(); });
    listen(HoushanManager::EVENT_UPDATE_HOUSHANDETAIL, [this] {
        // setData starts the countdown only when none runs, so stopping it first gives the updated
        // checkpoint a full 120 seconds.
        stopCountdown();
        setData(chapter_, bossIndex_);
    });
    // Once the result is in, the limit must not run out while the player is still in the fight and
    // mark the screen for closing.
    listen(fight::FightManager::FactionBossFightResult, [this](const std::vector<int>&) { stopFightLimit(); });
    listen(fight::FightManager::FactionBossFightLeave, [this] {
        stopFightLimit();
        model().setTenSecondBackBossLayer();
    });
    // A refused challenge leaves no limit behind: the lock's countdown runs again.
    listen(HoushanManager::CHALLENGE_REFUSED, [this] {
        // With no fight limit running, no challenge from this screen is pending, and the looking
        // countdown is left as it is.
        if (!fighting()) return;
        stopFightLimit();
        startCountdown();
    });
}

void HoushanBossDetail::removeEvents() {
    stopCountdown();
    stopFightLimit();
    BaseLayer::removeEvents();
}

void HoushanBossDetail::resetOpening() {
    // Isclose_ blocks the first two closing checks in showAgain, so a reused screen that skipped
    // this would not close itself after its next win. Call it before setData, since it also stops
    // the countdown that setData starts.
    Isclose_ = false;
    istenMinute_ = false;
    stopCountdown();
    stopFightLimit();
}

void HoushanBossDetail::onShow() {
    BaseLayer::onShow();
    showAgain();
}

void HoushanBossDetail::onSceneEnter() {
    BaseLayer::onSceneEnter();
    if (isShow) showAgain();
}

void HoushanBossDetail::showAgain() {
    // Outside the home scene the checks wait for the return, and zone 0 means that setData has not
    // run yet.
    if (!inHomeScene() || chapter_ == 0) return;
    const auto* own = model().getZonePersonalInfoByZoneId(chapter_);
    if (own && own->challengeCount >= HoushanManager::kChallenges && !Isclose_) {
        // Set before closing, so that being shown again does not run this close a second time.
        Isclose_ = true;
        return closeLayer();
    }
    if (const auto* record = model().getGuildZoneInfoByZoneId(chapter_); record && !Isclose_) {
        // Checkpoint ids join zone and number: zone 3, checkpoint 5 gives 305.
        const int id = chapter_ * 100 + bossIndex_;
        for (const auto& point : record->checkpoints)
            if (point.checkpointId == id && point.pass) {
                Isclose_ = true;
                return closeLayer();
            }
    }
    if (istenMinute_) {
        // Cleared first, so one expired fight limit closes the screen once. This is reached only
        // when neither check above has closed it.
        istenMinute_ = false;
        closeLayer();
        model().setTenMinuteBackBossLayer(*this);
    }
}

void HoushanBossDetail::setData(int zone, int checkpoint) {
    chapter_ = zone, bossIndex_ = checkpoint;
    const auto* row = model().checkpointRow(zone, checkpoint);
    if (!row) return;
    find<QKImage>("img_boss")->setTexture("icon/rolebig/" + row->icon + ".png");
    find<QKLabel>("txt_zhanli")->setText(row->power);
    find<QKLabel>("txt_windetail")
        ->setText(data::stringUtils::format(data::text("houshanBoss_kill_tips"), row->exp, row->boom).value_or(""));
    find<QKLabel>("txt_title")->setText(row->name);
    find<QKLabel>("txt_duihua")->setText(row->description);
    find<QKLabel>("txt_point")->setText(data::text("houshanBoss_lefttimes"));
    find<QKLabel>("txt_number")->setText(model().challengesLeft(zone));
    fillEnemies();
    fillRewards();
    // A refill while the countdown runs must not lengthen the time, so a running one is kept.
    if (!countdownTimer_) startCountdown();
}

void HoushanBossDetail::fillEnemies() {
    // The row is not tested here or in fillRewards: both are called only from setData, which
    // returns early when it is missing.
    const auto* row = model().checkpointRow(chapter_, bossIndex_);
    enemies_.show(row->formations);
    std::vector<guild::GuildEnemyState> states;
    if (const auto* record = model().getGuildZoneInfoByZoneId(chapter_)) {
        // Works on a sorted copy, so that the position follows the checkpoint number: checkpoint 2
        // is read from index 1. A number beyond the list leaves the states empty and the heads
        // untouched.
        auto sorted = record->checkpoints;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto& a, const auto& b) { return a.checkpointId < b.checkpointId; });
        if (bossIndex_ >= 1 && bossIndex_ <= static_cast<int>(sorted.size()))
            states = sorted[std::size_t(bossIndex_ - 1)].states;
    }
    for (const auto& s : states) {
        // The states count from 0 and the heads from 1: index 8 is btn_icon9, while index 9 gives
        // slot 10 and is skipped.
        const int slot = s.index + 1;
        if (slot < 1 || slot > kCells) continue;
        auto* head = find<QKButton>("btn_icon" + std::to_string(slot));
        const bool dead = s.hp <= 0;
        head->setGrayEnabled(dead);
        head->setTouchEnabled(!dead);
        // 250 of 1000 hit points scale the bar to 0.25. The casts avoid an integer division, which
        // would give 0, and a maximum of 0 yields an empty bar instead of a division by zero.
        const double share = dead || s.maxHp <= 0 ? 0 : static_cast<double>(s.hp) / static_cast<double>(s.maxHp);
        if (auto* bar = dynamic_cast<QKImage*>(head->getChildByName("hp_bar"))) bar->setScaleX(float(share));
        if (auto* mark = head->getChildByName("dead")) mark->setVisible(dead);
    }
}

void HoushanBossDetail::fillRewards() {
    const auto* row = model().checkpointRow(chapter_, bossIndex_);
    std::vector<data::RewardDisplay> shown;
    for (const auto& reward : model().getDropItemListByBossInfo(*row)) shown.push_back(reward);
    rewards_.show(shown);
}

void HoushanBossDetail::startCountdown() {
    stopCountdown();
    countdown_ = kWaitSeconds;
    find<QKLabel>("Label_BossDetail_1")->setText(minutesSeconds(countdown_));
    countdownTimer_ = addTimer(data::kMsPerSecond, Timers::kForever, nullptr, [this](double) {
        if (countdown_ > 0) {
            --countdown_;
            find<QKLabel>("Label_BossDetail_1")->setText(minutesSeconds(countdown_));
            return;
        }
        // One second after 00:00 the lock has lapsed: the screen goes without giving it back.
        stopCountdown();
        if (isShow) the<AlertManager>().closeAllToLayer(*this);
        model().setTwoMinuteBackBossLayer(*this);
    });
}

void HoushanBossDetail::stopCountdown() {
    if (countdownTimer_) the<Director>().removeTimer(*countdownTimer_);
    countdownTimer_.reset();
}

void HoushanBossDetail::startFightLimit() {
    // A second attack while the limit runs keeps the time already used; it does not start 600
    // seconds afresh.
    if (fightTimer_) return;
    fightLeft_ = kFightSeconds;
    fightTimer_ = addTimer(data::kMsPerSecond, Timers::kForever, nullptr, [this](double) {
        if (fightLeft_ > 0) {
            --fightLeft_;
            return;
        }
        stopFightLimit();
        // The flag is set before the leave command, so showAgain finds it on the way back. If no
        // back mountain fight runs, nothing is left and the flag waits for the next showing.
        istenMinute_ = true;
        if (guildZoneFightRuns()) the<Director>().dispatch(fight::FightManager::LeaveFightCommand);
    });
}

void HoushanBossDetail::stopFightLimit() {
    if (fightTimer_) the<Director>().removeTimer(*fightTimer_);
    fightTimer_.reset();
}

void HoushanBossDetail::attack() {
    const auto* row = model().checkpointRow(chapter_, bossIndex_);
    if (!row) return;
    // The looking countdown has to stop, or it would close the screen during the fight. The limit
    // starts before the request so that a refusal finds fighting() true and can undo it.
    stopCountdown();
    startFightLimit();
    model().requestTiaozhan(chapter_, row->checkpoint_id, 0);
}

void HoushanBossDetail::closeLayer() {
    stopCountdown();
    stopFightLimit();
    // The unlock does not depend on isShow, so a screen that is no longer shown still gives its
    // zone back.
    model().unlockZone(chapter_);
    if (isShow) the<AlertManager>().closeAllToLayer(*this);
}

}  // namespace nf::back_mountain

/*
 * Runs the guild boss main screen, drawing one of four views by the activity state held in
 * GuildBossManager. Requests go out through the manager and come back as events: main info leads
 * to redraw, rank answers fill two lists on a sliding panel, and hurt pushes float damage over a
 * boss. A one second timer moves the countdowns and asks for fresh data, periodically or when a
 * countdown runs out. Each view starts with showPhase, which resets the shared widgets, and then
 * turns on what it needs. drawnState_ remembers the view on screen, and isRequestBrush_ keeps
 * repeated main requests back.
 */
#include "game/features/guild_boss/GuildBossMainLayer.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/ActionComposite.h"
#include "engine/ActionProperty.h"
#include "engine/Ease.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild_boss/GuildBossManager.h"
#include "game/features/guild_boss/GuildBossRules.h"
#include "game/features/guild_boss/GuildBossScreens.h"
#include "game/features/guild_boss/GuildBossShared.h"
#include "game/features/guild_boss/GuildBossTables.h"
#include "game/features/town/HomeScene.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"
#include "widgets/QKPanel.h"
#include "widgets/QKTableView.h"

namespace nf::guild_boss {
namespace {

ScreenRegistration<GuildBossMainLayer> guildBossMainLayerRegistration{std::string(kMainPath)};

using M = GuildBossManager;

constexpr int kGuildNormal = 0, kGuildAbdicating = 1, kGuildDissolving = 2, kGuildImpeaching = 3;
constexpr int kHurtZ = 2;
constexpr int kTabFront = 101, kTabBack = 100;
constexpr double kSlideSeconds = 0.3, kSlideRate = 3;
constexpr float kRowWidth = 210, kRowHeight = 59;
constexpr double kFlashSeconds = 0.1;
constexpr int kFlashes = 3;
/// Where a hit floats, by boss type: each boss's anchor moved 140 left and 100 down.
constexpr std::array<Vec2, 5> kHitAt = {Vec2{0, 0}, Vec2{315, 272}, Vec2{41, 163}, Vec2{615, 164}, Vec2{327, 104}};

M& model() { return the<M>(); }
// Rounded up and cut at 0: with 0.2 seconds left this gives 1, so a countdown reads 0 only once
// the moment has really come.
long long secondsLeft(double until) { return std::max(0LL, (long long)std::ceil(until - now())); }

// Gives null when the path leads nowhere or to something that is not a widget.
QKWidget* childOf(QKWidget& row, std::string_view name) {
    return dynamic_cast<QKWidget*>(Director::getChildByPath(&row, name));
}

bool isLeader() { return the<guild::FactionManager>().getPostInFaction() == kLeader; }

}  // namespace

GuildBossMainLayer::GuildBossMainLayer() : TopBarScreen(std::string(kLayout)) {
    setClassName("GuildBossMainLayer");
    setLayerName(std::string(kMainPath));
}

void GuildBossMainLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::GuildBoss, {data::HeadResType::COIN, data::HeadResType::SYCEE}, 10);
    find("img_di")->setPositionX(0);
    auto* model = find("Panel_Paihang.panel_rank_2");
    model->setVisible(false);
    // Kept as the template for both rank lists, and taken before the sample row is removed from
    // the panel.
    rowModel_ = model->clone();
    model->removeFromParent();
    kit::EffectPlayer::play(*find("img_bg"), "effect/guild_boss_effect.xml",
                            {.at = {568, 320}, .loop = true, .name = "guild_boss_effect_anim"});
    countTime_ = 0;
    currTabType_ = TABTYPE_NONE;
}

void GuildBossMainLayer::registerEvents() {
    TopBarScreen::registerEvents();
    onClick("btn_kqyw", [this] { openStage(); });
    onClick("btn_paihang", [] { model().requestRank(M::RankType_1); });
    onClick("btn_jiangli", [] { model().openRewardLayer(); });
    onClick("btn_guizhe", [] { the<connection::CommonManager>().showRuleLyaer("guildboss"); });
    onClick("btn_zzzj", [] {
        // The button does nothing outside state 3, even if it is tapped just as the state changes.
        if (model().getActivityState() == M::ActivityState_3) model().openYanWuZhaoJiLayer();
    });
    onClick("btn_zzjg", [this] { helpAttack(); });
    for (int type = M::BossType_1; type <= M::BossType_4; ++type) {
        auto* panel = bossPanel(type);
        panel->setTouchEnabled(true);
        panel->setTag(type);
        onClick(*panel, [this, type] { tapBoss(type); });
    }
    onClick("btn_jifen", [this] { tapTab(TABTYPE_SHANGHAI); });
    onClick("btn_cishu", [this] { tapTab(TABTYPE_CISHU); });
    onClick("btn_shuaxin", [this] { refreshRanking(); });
    listen(M::RECEIVE_MAIN_INFO, [this] {
        // Cleared before redraw, because redraw updates the countdowns and may ask for main info
        // again. Clearing it afterwards would forget that new request and let a second one out
        // beside it.
        isRequestBrush_ = false;
        redraw();
    });
    // A refused or lost main request must not stop every later refresh.
    listen(M::MAIN_INFO_REFUSED, [this] { isRequestBrush_ = false; });
    // A state the view does not show (the window opened by a stage choice, the clock ending a phase) is drawn from
    // the main info asked for at once: the countdowns of the view drawn would otherwise stand still until the
    // periodic refresh.
    listen(M::RECEIVE_ACTIVITY_STATE, [this] {
        // Compares with the view on screen rather than the last event, so a repeated report of the
        // same state asks for nothing.
        if (model().getActivityState() != drawnState_) askMainInfo();
    });
    listen(M::RECEIVE_HURT_PUSH, [this](const s2c::GUILD_BOSS_PUSH_RESPONSE& push) { onHurtPush(push); });
    listen(M::RECEIVE_BOSS_HURT_RANK, [this] { showRankList(TABTYPE_SHANGHAI); });
    listen(M::RECEIVE_BOSS_ATTNUM_RANK, [this] { showRankList(TABTYPE_CISHU); });
    listen(town::HomeScene::onEnterHomeScene, [this] {
        // Draws the player's own hit that arrived while another scene was running; onHurtPush
        // stored it.
        if (!challengeInfo_) return;
        const auto hit = *challengeInfo_;
        // Emptied before drawing, so the same hit is not shown again on the next entry into the
        // home scene.
        challengeInfo_.reset();
        drawHit(hit);
    });
}

void GuildBossMainLayer::removeEvents() {
    TopBarScreen::removeEvents();
    updateTimerID_.reset();
}

void GuildBossMainLayer::removeUI() {
    // redraw starts a timer only when no id is held, so the id is dropped together with the timer.
    if (updateTimerID_) the<Director>().removeTimer(*updateTimerID_);
    updateTimerID_.reset();
    rowModel_.reset();
    TopBarScreen::removeUI();
}

void GuildBossMainLayer::onShow() {
    TopBarScreen::onShow();
    redraw();
}

void GuildBossMainLayer::reShow() {
    TopBarScreen::reShow();
    // After a re-login the answer to a request in flight is lost: ask again.
    isRequestBrush_ = false;
    askMainInfo();
}

// --- drawing --------------------------------------------------------------------------------------------------------

void GuildBossMainLayer::redraw() {
    // Recorded before drawing, as the activity state listener compares new states against it.
    drawnState_ = model().getActivityState();
    switch (drawnState_) {
        case M::ActivityState_0:
            showActivityState_0();
            break;
        case M::ActivityState_1:
            showActivityState_1();
            break;
        case M::ActivityState_2:
            showActivityState_2();
            break;
        case M::ActivityState_3:
            showActivityState_3();
            break;
        // An unknown state leaves the previous view standing.
        default:
            break;
    }
    // redraw runs many times, but the held id makes sure that it adds a single repeating timer of
    // 1000 milliseconds.
    if (!updateTimerID_) updateTimerID_ = addTimer(1000, Timers::kForever, nullptr, [this](double) { tick(); });
}

void GuildBossMainLayer::showProgress() {
    const auto& info = model().getMianInfo();
    const double target = constant("GuildBoss.Secondly");
    // A target of 0 would divide by zero, so the bar stays empty then. With progress 150 and
    // target 200 the bar stands at 75 and the label reads 150/200.
    find<QKLoadingBar>("bar_exp1")->setPercent(target > 0 ? float(100 * info.secondlyProgress / target) : 0);
    kit::setLabelText(find("txt_jindu"),
                      std::to_string(info.secondlyProgress) + "/" + std::to_string((long long)target));
}

// Common ground of the four views: true for the fight and its result, false for the time before.
// It has to run first in each view, because it hides the bonus mark and the two leader buttons
// that a view may turn on afterwards.
void GuildBossMainLayer::showPhase(bool window) {
    find("panel_wkq")->setVisible(!window);
    find("panel_kaiqi")->setVisible(window);
    find("img_levelbg")->setVisible(window);
    if (window)
        kit::setLabelText(
            find("txt_level"),
            data::stringUtils::format(data::text("EquipGradeUpCount"), model().getMianInfo().stage).value_or(""));
    find("img_qtsx")->setVisible(false);
    find("btn_zzzj")->setVisible(false);
    find("btn_zzjg")->setVisible(false);
    find("btn_kqyw")->setVisible(!window);
    find("Panel_Paihang")->setVisible(window);
}

void GuildBossMainLayer::showActivityState_0() {
    showPhase(false);
    auto* open = find<QKButton>("btn_kqyw");
    // Grey is only the look; touch is switched off separately, and showActivityState_2 has to undo
    // both.
    open->setGrayEnabled(true);
    open->setTouchEnabled(false);
    find("tipcanopentime")->setVisible(false);
    showProgress();
}

void GuildBossMainLayer::showActivityState_2() {
    showPhase(false);
    auto* open = find<QKButton>("btn_kqyw");
    open->setGrayEnabled(false);
    open->setTouchEnabled(true);
    find("tipcanopentime")->setVisible(true);
    find("bg_sysj")->setVisible(false);
    find("bg_time")->setVisible(true);
    showProgress();
    updateCountdowns();
}

void GuildBossMainLayer::showActivityState_3() {
    showPhase(true);
    const bool leader = isLeader();
    // Both buttons are for the leader alone; a deputy may open a stage but does not see these.
    find("btn_zzzj")->setVisible(leader);
    find("btn_zzjg")->setVisible(leader);
    find("bg_sysj")->setVisible(false);
    find("bg_time")->setVisible(true);
    find("txt_tz")->setVisible(true);
    find("txt_jipo")->setVisible(false);
    find("img_lengque")->setVisible(false);
    // showBosses hides each revival line and updateCountdowns turns the needed ones on again, so
    // this order matters: reversed, the lines would vanish until the next tick.
    showBosses(M::ActivityState_3);
    updateCountdowns();
}

void GuildBossMainLayer::showActivityState_1() {
    showPhase(true);
    find("bg_sysj")->setVisible(true);
    // In this view the field holds the time the guild took, which exists only for a won fight;
    // after a loss it is hidden.
    find("bg_time")->setVisible(model().getMianInfo().result != 0);
    find("txt_jipo")->setVisible(true);
    find("txt_tz")->setVisible(false);
    find("img_lengque")->setVisible(false);
    showBosses(M::ActivityState_1);
    updateCountdowns();
}

// The boss type is the index itself, with an empty entry at 0. The index is not checked, so
// callers have to pass a type from 1 to 4.
QKWidget* GuildBossMainLayer::bossPanel(int bossType) const {
    static constexpr std::array<std::string_view, 5> kPanels = {
        "", "panel_kaiqi.panel_boss", "panel_kaiqi.panel_roleleft", "panel_kaiqi.panel_roleright",
        "panel_kaiqi.panel_rolez"};
    return find(kPanels[std::size_t(bossType)]);
}

void GuildBossMainLayer::showBosses(int state) {
    // All panels are hidden first, so a boss that is missing from the current data does not keep
    // its old picture.
    for (int type = M::BossType_1; type <= M::BossType_4; ++type) bossPanel(type)->setVisible(false);
    const auto& info = model().getMianInfo();
    // Taken by reference on purpose: the hit point correction below is stored in the manager's
    // data, where later readers see it too.
    for (auto& boss : model().getBossInfo()) {
        const auto* row = M::getBossDataByNpcid(boss.npcId);
        // A boss without a table row, or of a type outside the four, has no panel to draw in and
        // is skipped.
        if (!row || row->type < M::BossType_1 || row->type > M::BossType_4) continue;
        auto* panel = bossPanel(row->type);
        panel->setVisible(true);
        find<QKImage>(std::string(panel->getName()) + ".img_role")->setTexture(row->picturePath());
        // A boss without usable hit points is drawn, and from then on treated, as full.
        if (boss.maxHp <= 0) boss.maxHp = boss.curHp = 1;
        const std::string name(panel->getName());
        if (row->type == M::BossType_1) {
            auto* bar = find<QKLoadingBar>(name + ".bar_jindu");
            // A won fight shows an empty bar whatever hit points were reported last. In the fight
            // view neither the success nor the failure picture appears.
            const bool success = state == M::ActivityState_1 && info.result != 0;
            find(name + ".img_ywcg")->setVisible(success);
            find(name + ".img_ywsb")->setVisible(state == M::ActivityState_1 && info.result == 0);
            if (success) {
                bar->setPercent(0);
                kit::setLabelText(find(name + ".txt_jindunumber"), "0%");
                // Time taken, not time left: with openTime 1000 and endTime 1754 it is 754
                // seconds. A missing or earlier end gives 0. The countdown of this state writes to
                // another label, so this text stays.
                kit::setLabelText(find("bg_time.txt_time"),
                                  data::clockText(std::max<std::int64_t>(0, info.endTime - info.openTime)));
            } else {
                bar->setPercent(float(boss.curHp * 100 / boss.maxHp));
                kit::setLabelText(find(name + ".txt_jindunumber"), percentText(boss.curHp, boss.maxHp));
            }
            continue;
        }
        // The check above has made maxHp positive, so this cannot divide by zero. With 250 of 1000
        // hit points left the bar stands at 25.
        find<QKLoadingBar>(name + ".bar_xuetiao1")->setPercent(float(boss.curHp * 100 / boss.maxHp));
        find(name + ".img_jp")->setVisible(boss.curHp <= 0);
        const auto* buff = M::getBuffDataByid(boss.bossBuff);
        find(name + ".txt_zt")->setVisible(buff != nullptr);
        if (buff) kit::setLabelText(find(name + ".txt_zt"), buff->desc);
        // Hidden at each redraw; updateCountdowns decides in the fight whether the boss is waiting
        // to revive.
        find(name + ".txt_yj")->setVisible(false);
        // The bonus appears only during the fight, for a boss that carries the bonus buff, has a
        // buff row and has died at least once. Its size is worked out from the buff and the number
        // of deaths.
        if (state == M::ActivityState_3 && boss.bossBuff == kBonusBuff && buff && boss.dieCount > 0) {
            find("img_qtsx")->setVisible(true);
            kit::setLabelText(find("txt_bfb"), "+" + bonusText(buffBonus(*buff, boss.dieCount)) + "%");
        }
    }
}

// --- the tick -------------------------------------------------------------------------------------------------------

void GuildBossMainLayer::askMainInfo() {
    // A countdown standing at 0 asks again each second, so this lets the first request through and
    // drops the rest until an answer, a refusal or reShow clears the flag.
    if (isRequestBrush_) return;
    isRequestBrush_ = true;
    model().requestMainInfo(false);
}

void GuildBossMainLayer::tick() {
    updateCountdowns();
    // Countdowns move on every tick, while the requests below go out only on each kRefreshTicks-th
    // one, after which counting starts over.
    if (++countTime_ < kRefreshTicks) return;
    countTime_ = 0;
    askMainInfo();
    const int state = model().getActivityState();
    // Rankings are asked for only in the fight and its result view, even when the ranking panel is
    // closed; its lists then fill unseen.
    if (state == M::ActivityState_1 || state == M::ActivityState_3) {
        model().requestHurtRank();
        model().requestAttNumRank();
    }
}

void GuildBossMainLayer::updateCountdowns() {
    const auto& info = model().getMianInfo();
    switch (model().getActivityState()) {
        case M::ActivityState_1: {
            // The result stays on screen for the configured show time after the fight ended, and
            // this counts that time down.
            const auto left = secondsLeft(double(info.endTime) + constant("GuildBoss.End.ShowTime"));
            kit::setLabelText(find("bg_sysj.txt_time"), data::clockText(left));
            if (left <= 0) askMainInfo();
            break;
        }
        case M::ActivityState_2: {
            // Time left to open a stage, counted from the trigger. With a trigger at 1000, a ready
            // time of 600 and the clock at 1540, 60 seconds remain.
            const auto left = secondsLeft(double(info.triggerTime) + constant("GuildBoss.Start.ReadyTime"));
            kit::setLabelText(find("btn_kqyw.txt_time"), durationText(left, kShortUnits));
            if (left <= 0) askMainInfo();
            break;
        }
        case M::ActivityState_3: {
            // Reaching 0 here asks for nothing by itself; a change of state is picked up by the
            // activity state listener.
            kit::setLabelText(
                find("bg_time.txt_time"),
                data::clockText(secondsLeft(double(info.openTime) + constant("GuildBoss.Challange.Time"))));
            // showActivityState_3 shows this button to the leader only, so its cooldown text is
            // kept up for no one else. The text is emptied once the wait is over.
            if (isLeader()) {
                const double help = helpAttackCoolDown(info, now());
                kit::setLabelText(find("btn_zzjg.txt_time"), help <= 0 ? "" : data::clockText(std::ceil(help)));
            }
            const double cold = challengeCoolDown(info, now());
            find("img_lengque")->setVisible(cold > 0);
            if (cold > 0) kit::setLabelText(find("img_lengque.txt_num1"), data::clockText(std::ceil(cold)));
            // Collected over the loop and acted on after it, so that the labels of all bosses are
            // written before new data is asked for.
            bool revivalDue = false;
            for (const auto& boss : model().getBossInfo()) {
                const auto* row = M::getBossDataByNpcid(boss.npcId);
                // The first boss type has no revival line and is passed over.
                if (!row || row->type == M::BossType_1 || row->type > M::BossType_4) continue;
                const std::string name(bossPanel(row->type)->getName());
                auto* label = find(name + ".txt_yj");
                // A boss with no usable maximum or no revive time in its table does not count as
                // reviving, even at 0 hit points.
                const bool reviving = boss.maxHp > 0 && boss.curHp <= 0 && row->revive_time > 0;
                label->setVisible(reviving);
                if (!reviving) continue;
                // With dieTime 1000, a revive time of 300 and the clock at 1250.4, 49.6 seconds
                // remain and 50 is shown. At 0 the boss should be back, so its new hit points have
                // to come from the server.
                const auto left = secondsLeft(double(boss.dieTime + row->revive_time));
                kit::setLabelText(find(name + ".txt_yj.txt_time"), data::clockText(left));
                revivalDue = revivalDue || left <= 0;
            }
            if (revivalDue) askMainInfo();
            break;
        }
        default:
            break;
    }
}

// --- controls -------------------------------------------------------------------------------------------------------

void GuildBossMainLayer::openStage() {
    // Checked again at the tap, since the state may have moved on after the button was drawn.
    if (model().getActivityState() != M::ActivityState_2) return;
    auto& faction = the<guild::FactionManager>();
    // The guild's own state is tested before the member's post, so during an abdication,
    // dissolution or impeachment even the leader gets the matching message instead of the stage
    // list.
    switch (faction.getFactionInfo().state) {
        case kGuildNormal: {
            const int post = faction.getPostInFaction();
            if (post == kLeader || post == kDeputy)
                model().openChooseStageLayer();
            else
                toastMessage(data::text("GuildBoss_open_position_tip"));
            break;
        }
        case kGuildAbdicating:
            toastMessage(data::text("GuildBoss_open_cannt_tip3"));
            break;
        case kGuildDissolving:
            toastMessage(data::text("GuildBoss_open_cannt_tip1"));
            break;
        case kGuildImpeaching:
            toastMessage(data::text("GuildBoss_open_cannt_tip2"));
            break;
        default:
            break;
    }
}

void GuildBossMainLayer::helpAttack() {
    if (model().getActivityState() != M::ActivityState_3) return;
    // The rule itself lives in helpAttackCheck; here each refusal only gets its text, and the
    // request is sent when nothing stands against it.
    switch (helpAttackCheck(model().getMianInfo(), now())) {
        case HelpAttackRefusal::TooEarly:
            toastMessage(data::text("GuildBoss_main_helpAttackLimit"));
            break;
        case HelpAttackRefusal::CoolDown:
            toastMessage(data::text("GuildBoss_main_helpattackcold"));
            break;
        case HelpAttackRefusal::None:
            model().requireHelpAttack();
            break;
    }
}

void GuildBossMainLayer::tapBoss(int bossType) {
    switch (challengeCheck(model(), bossType, now())) {
        case ChallengeRefusal::None:
            model().openVSLayer(bossType);
            break;
        case ChallengeRefusal::CoolDown:
            toastMessage(data::text("GuildBoss_main_tzcold"));
            break;
        case ChallengeRefusal::Defeated:
            toastMessage(data::text("GuildBoss_main_bosshpzero"));
            break;
        // A refusal of this kind is dropped without a message.
        case ChallengeRefusal::Silent:
            break;
    }
}

// --- rankings -------------------------------------------------------------------------------------------------------

void GuildBossMainLayer::tapTab(int tab) {
    auto* slider = find("img_di");
    // A slide still running is stopped first, otherwise the old and the new one would both pull
    // the panel.
    if (attrTween_) slider->stopAction(attrTween_);
    attrTween_ = nullptr;
    using namespace engine;
    const Ease ease{EaseType::InOut, kSlideRate};
    // A second tap on the open tab closes the panel: it slides back to x 0, where initUI placed
    // it, and no tab counts as open. A tap on the other tab falls through and switches the content
    // with the panel still out.
    if (attrLayerShow_ && currTabType_ == tab) {
        attrTween_ = slider->runAction(std::make_shared<EaseAction>(
            std::make_shared<MoveTo>(kSlideSeconds, Vec2{0, slider->getPositionY()}), ease));
        attrLayerShow_ = false;
        currTabType_ = TABTYPE_NONE;
        return;
    }
    attrTween_ = slider->runAction(std::make_shared<EaseAction>(
        std::make_shared<MoveTo>(kSlideSeconds, Vec2{kPanelOut, slider->getPositionY()}), ease));
    attrLayerShow_ = true;
    if (tab == TABTYPE_SHANGHAI)
        model().requestHurtRank();
    else
        model().requestAttNumRank();
    // Before the first rank answer the list does not exist yet; showRankList then creates it and
    // sets its visibility from currTabType_.
    if (auto* view = hurtList_ ? static_cast<QKWidget*>(hurtList_.view()) : nullptr)
        view->setVisible(tab == TABTYPE_SHANGHAI);
    if (auto* view = attNumList_ ? static_cast<QKWidget*>(attNumList_.view()) : nullptr)
        view->setVisible(tab == TABTYPE_CISHU);
    currTabType_ = tab;
    // The chosen tab button is raised above the other one.
    find("btn_jifen")->setLocalZOrder(tab == TABTYPE_SHANGHAI ? kTabFront : kTabBack);
    find("btn_cishu")->setLocalZOrder(tab == TABTYPE_CISHU ? kTabFront : kTabBack);
}

void GuildBossMainLayer::refreshRanking() {
    // With the panel closed there is no ranking to refresh.
    if (currTabType_ == TABTYPE_NONE) return;
    model().setHurtRankType(std::string(M::kManualRefresh));
    if (currTabType_ == TABTYPE_SHANGHAI)
        model().requestHurtRank();
    else
        model().requestAttNumRank();
}

void GuildBossMainLayer::fillRankRow(QKWidget& row, int index, int tab) {
    // An earlier fill may have hidden this row for lack of data, so it is shown again before the
    // checks.
    row.setVisible(true);
    const auto i = std::size_t(index);
    if (tab == TABTYPE_SHANGHAI) {
        const auto& rows = model().getHurtRank().guildBossDamageRankData;
        // The list calls back later with just an index, and the data may have shrunk or gone since
        // the count was set; the row is then hidden.
        if (!rows || i >= rows->size()) return row.setVisible(false);
        const auto& r = (*rows)[i];
        // Without a rank from the server the position stands in, so index 0 reads 1.
        kit::setLabelText(childOf(row, "txt_xuhao"), std::to_string(r.rank.value_or(index + 1)));
        kit::setLabelText(childOf(row, "txt_name"), r.playerName.value_or(""));
        kit::setLabelText(childOf(row, "txt_num"), std::to_string(r.damage.value_or(0)));
        kit::setLabelText(childOf(row, "txt_shanghai"), data::text("GuildBoss_rank_tip1"));
        return;
    }
    const auto& rank = model().getAttNumRank();
    if (!rank || !rank->guildBossAttackRankData || i >= rank->guildBossAttackRankData->size())
        return row.setVisible(false);
    const auto& r = (*rank->guildBossAttackRankData)[i];
    kit::setLabelText(childOf(row, "txt_xuhao"), std::to_string(r.rank.value_or(index + 1)));
    kit::setLabelText(childOf(row, "txt_name"), r.playerName.value_or(""));
    kit::setLabelText(childOf(row, "txt_num"), std::to_string(r.attackCount.value_or(0)));
    kit::setLabelText(childOf(row, "txt_shanghai"), data::text("GuildBoss_rank_tip2"));
}

// Runs for each rank answer, whether or not its tab is open. The list is created on the first one,
// and its fill callback keeps the tab, so each list goes on reading its own ranking.
void GuildBossMainLayer::showRankList(int tab) {
    auto& list = tab == TABTYPE_SHANGHAI ? hurtList_ : attNumList_;
    if (!list) {
        auto* area = find("panel_gun");
        list = kit::RowList(
            *area, [this] { return rowModel_->clone(); }, Size{kRowWidth, kRowHeight},
            [this, tab](QKWidget& row, int index) { fillRankRow(row, index, tab); });
    }
    int count = 0;
    if (tab == TABTYPE_SHANGHAI) {
        const auto& rows = model().getHurtRank().guildBossDamageRankData;
        count = rows ? int(rows->size()) : 0;
    } else if (const auto& rank = model().getAttNumRank(); rank && rank->guildBossAttackRankData) {
        count = int(rank->guildBossAttackRankData->size());
    }
    // Set even when the count is 0, so a ranking that became empty clears its old rows.
    list.setCount(count);
    // Both lists lie in the same area, so only the one of the open tab may be visible.
    static_cast<QKWidget*>(list.view())->setVisible(currTabType_ == tab);
    // The line with the player's own values is shared by both tabs; an answer for the other tab
    // must not overwrite it.
    if (currTabType_ == tab) writeOwnLine(tab);
}

void GuildBossMainLayer::writeOwnLine(int tab) {
    const bool damage = tab == TABTYPE_SHANGHAI;
    std::int64_t me = 0, value = 0;
    int ranking = 0;
    if (damage) {
        const auto& r = model().getHurtRank();
        me = r.myPlayerId.value_or(0), ranking = r.myRanking.value_or(0), value = r.myDamage.value_or(0);
    } else if (const auto& r = model().getAttNumRank()) {
        me = r->myPlayerId.value_or(0), ranking = r->myRanking.value_or(0), value = r->myAttackCount.value_or(0);
    }
    // Without a player id in the answer there is no own rank to show, and a fixed text takes its
    // place. The value below it is then still written, as 0 if it is missing.
    kit::setLabelText(find("txt_paiming.txt_num"), me > 0 ? std::to_string(ranking) : data::text("shalu_info_txt1"));
    kit::setLabelText(find("txt_shanghai.txt_num"), std::to_string(value));
    // The label of the own value sits in the own value's line.
    kit::setLabelText(find("txt_shanghai.txt_title"),
                      data::text(damage ? "WuLinEnemy_my_hurt" : "GuildBoss_rank_gongji_cishu_tip"));
}

// --- hits -----------------------------------------------------------------------------------------------------------

void GuildBossMainLayer::onHurtPush(const s2c::GUILD_BOSS_PUSH_RESPONSE& push) {
    for (const auto& hit : hitsOf(push)) {
        challengeInfo_.reset();
        auto* scene = currentScene();
        // In the home scene a hit is drawn at once, whoever dealt it. In another scene just the
        // player's own hit is kept, to be drawn when the home scene is entered again.
        if (scene && scene->className() == "HomeScene")
            drawHit(hit);
        else if (hit.playerId == the<model::MainPlayer>().getPlayerId())
            challengeInfo_ = hit;
    }
}

void GuildBossMainLayer::drawHit(const trials::WuLinEnemyHit& hit) {
    const auto* row = M::getBossDataByNpcid(hit.npcId);
    // Also protects kHitAt and bossPanel, which are both indexed by this type without a check of
    // their own.
    if (!row || row->type < M::BossType_1 || row->type > M::BossType_4) return;
    auto display = makeLayer<trials::WuLinEnemyHurtLayer>();
    find("panel_hurt")->addChild(display, kHurtZ);
    display->setPosition(kHitAt[std::size_t(row->type)]);
    display->setInfo(hit, false);
    auto* role = find(std::string(bossPanel(row->type)->getName()) + ".img_role");
    using namespace engine;
    // Ends a flash that is still running, so quick hits do not stack up. The new one finishes on
    // white, which restores the normal colour even when the old one was cut off while red.
    role->stopAllActions();
    // Each round takes 0.1 seconds to red and 0.1 back, so the three rounds last 0.6 seconds.
    role->runAction(
        std::make_shared<Repeat>(Sequence::create(std::make_shared<TintTo>(kFlashSeconds, Color3{255, 102, 105}),
                                                  std::make_shared<TintTo>(kFlashSeconds, Color3{255, 255, 255})),
                                 kFlashes));
}

}  // namespace nf::guild_boss

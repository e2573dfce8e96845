/*
 * Shows one campaign stage as a popup and carries out what the player asks of it: a fight, a reset
 * of the day's challenges, or one or many sweeps. loadData() sets the stage id, then onShow()
 * draws it through refreshUI(), which game events call again while the popup is up. The fight,
 * reset and sweep buttons go through act(), whose checks run in a fixed order before sweep(),
 * resetOffer() or MissionManager takes over. The redraw fills the reward list and the sweep cap
 * that the list's filler and act() read later, so it must come first.
 */
#include "game/features/campaign/MissionDetailLayer.h"

#include <algorithm>
#include <cmath>

#include "framework/core/LocalStore.h"
#include "game/common/AlertManager.h"
#include "game/common/DialogHost.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/CloseArea.h"
#include "game/common/kit/ConfirmDialog.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/LayoutActions.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/common/kit/RewardSlot.h"
#include "game/common/kit/SweepPayment.h"
#include "game/connection/CommonManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/GameEnums.h"
#include "game/data/StageTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/VipTable.h"
#include "game/features/campaign/CampaignShared.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/mercenaries/EmployManager.h"
#include "game/features/top_up/VipRuleManager.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::campaign {
namespace {

ScreenRegistration<MissionDetailLayer> missionDetailLayerRegistration{std::string(MissionDetailLayer::kPath)};

using data::stringUtils::format;
using Stamina = data::EnumRecoverableResType;

// Three drops a row, at 68 of the slot's 100, three rows in sight: a stage's drops and its own coins, up to nine.
constexpr float kDropScale = 0.68f;
// Follows kDropScale: a slot of 100 at 0.68 takes 68, so the two change together.
constexpr Size kDropSlot{68, 68};
constexpr float kDropGap = 8;
constexpr std::string_view kNeedPayLayout = "common/NeedTpPayLayer";

// Looks the benefit up by the player's VIP level at the moment of the call, so a level gained
// while the popup is up counts at the next redraw or tap. A level without a row for the code gives
// 0, which the callers read as no allowance.
int vipBenefit(int code) {
    const auto* row = data::VipData().getVipItemByTypeAndVip(code, the<model::MainPlayer>().getVipLevel());
    return row ? static_cast<int>(row->benefit_value) : 0;
}

/// The VIP offer: OK opens the top-up list.
void offerVip(std::string_view titleKey, std::optional<std::string> message) {
    the<connection::CommonManager>().showOperateSureLayer(
        [](const std::any&) { dialogHost().openTopUp(); }, nullptr,
        {.uiconfig = std::string(kNeedPayLayout), .title = data::text(titleKey), .msg = std::move(message)});
}

}  // namespace

MissionDetailLayer::MissionDetailLayer() : BaseLayer(std::string(kLayout)) { setClassName("MissionDetailLayer"); }

// The type is tested first, so a common stage gets 9 in every difficulty and only bosses differ by
// it. The sweep settings count with caps of their own in planAutoReset(); a change here does not
// reach them.
int MissionDetailLayer::sweepCapOf(int type, int difficulty) {
    constexpr int kCommonCap = 9, kNormalBossCap = 5, kMasterBossCap = 3;
    if (type == MissionManager::TYPE_COMMON) return kCommonCap;
    return difficulty == MissionManager::DIFFICULTY0 ? kNormalBossCap : kMasterBossCap;
}

void MissionDetailLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    enemies_ = kit::EnemyGrid(*this);
    // The list asks for nodes through the first function and fills node i through the second,
    // which reads rewards_ by index. refreshUI() therefore fills rewards_ before it calls
    // setCount().
    drops_ = kit::RowList(
        *find("panel_reward"),
        [] {
            auto node = kit::RewardSlot::create(std::nullopt, kit::RewardSlot::Look::IconNum);
            node->setScale(kDropScale);
            return node;
        },
        kDropSlot,
        [this](QKWidget& node, int i) {
            // An index past the end of rewards_ empties the node instead of reading out of range.
            const bool has = std::size_t(i) < rewards_.size();
            kit::loadIconNode(node, has ? std::optional(rewards_[std::size_t(i)]) : std::nullopt);
            if (has) kit::markDropReward(node, rewards_[std::size_t(i)]);
        },
        {.perRow = 3, .rowGap = kDropGap, .itemGap = kDropGap});
}

void MissionDetailLayer::registerEvents() {
    onClick("btn_attack", [this] { act(Action::Attack); });
    onClick("btn_reset", [this] { act(Action::Reset); });
    onClick("btn_quick1", [this] { act(Action::SweepOnce); });
    onClick("btn_quick3", [this] { act(Action::SweepMany); });
    onClick("btn_army", [] { the<model::CardRoleManager>().openRoleList(false); });
    onClick("btn_autoreset", [this] { the<MissionManager>().showAutoResetLayer(missionId_); });
    // The callback carries the stage id and not this popup: it closes two layers before the fight
    // starts, and the popup may be one of them.
    onClick("btn_yongbing", [this] {
        const int id = missionId_;
        the<mercenaries::EmployManager>().openRoleList([id] {
            auto& alerts = the<AlertManager>();
            alerts.close();
            alerts.close();
            the<MissionManager>().attackMission(id, MissionManager::kHireTeam);
        });
    });
    auto* closeButton = find("Btn_close");
    closeButton->setClickAreaLength(kit::kCloseArea);
    onClick(*closeButton, [this] { close(); });
    // A tap on the popup's ground closes it as well.
    ui()->setTouchEnabled(true);
    onClick(*ui(), [this] { close(); });
    // Each of these events redraws the whole popup, which also scrolls the drops back to the first
    // row.
    listen(model::MainPlayer::CoinChange, [this](int) { refreshUI(); });
    listen(MissionManager::RESET_CHALLENGE_COUNT_RESULT, [this](int) { refreshUI(); });
    listen(MissionManager::QUICK_PASS_RESULT, [this] { refreshUI(); });
    listen(model::MainPlayer::VipLevelChange, [this](int) { refreshUI(); });
}

// Arms firstShow_ again, so that the next opening plays its animation and takes the one-key step
// once more.
void MissionDetailLayer::removeEvents() {
    BaseLayer::removeEvents();
    firstShow_ = true;
}

void MissionDetailLayer::close() {
    // The closing animation plays first; the screen closes when it ends.
    // The popup itself closes then: another screen may have come on top meanwhile.
    kit::playLayoutAnimation(*this, "Action1", [this] { the<AlertManager>().closeLayer(*this); });
}

// Can run more than once while the popup is up: each run redraws, but the animation and the
// one-key step belong to the first alone. firstShow_ is cleared before that step, so an onShow()
// set off by it does not start the step again.
void MissionDetailLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
    if (!firstShow_) return;
    firstShow_ = false;
    kit::playLayoutAnimation(*this, "Action0");
    // A running one-key play takes its next step here: the attack.
    the<MissionManager>().checkTrustOnekeyLayer(this, true);
}

// Does nothing while the popup is not shown or when the stage id has no row; the widgets then keep
// what they had.
void MissionDetailLayer::refreshUI() {
    if (!isShow) return;
    auto& missions = the<MissionManager>();
    const data::StageRow* row = missions.getMissionById(missionId_);
    if (!row) return;
    const StageState* state = missions.stageState(missionId_);
    // A stage without a state counts as having no stars and no challenges used.
    const int stars = state ? state->starLevel : 0, used = state ? state->challengeCount : 0;
    const int left = row->maxChallengeCount - used;
    const auto* map = missions.getMapById(row->mapid);

    kit::setLabelText(find("txt_title"), format(data::text("missionDetail_title"), map ? map->name : std::string(),
                                                row->stagename, MissionManager::difficultyName(row->difficulty))
                                             .value_or(""));
    kit::setLabelText(find("txt_storydetail"), row->description);

    // Redraws repeat, so the list is emptied first; otherwise each one would append the same drops
    // again.
    rewards_.clear();
    for (const auto& reward : missions.getDropItemListByMissionId(missionId_)) rewards_.push_back(reward);
    // The stage's coins join the drops as one more reward, after the others; a stage that pays
    // none adds nothing.
    if (row->money > 0)
        if (auto coin = data::getReward({int(data::EnumDropType::COIN), 0, row->money})) rewards_.push_back(*coin);
    drops_.setCount(int(rewards_.size()));
    drops_.scrollToIndex(0);

    // The first line-up is for a stage not yet passed. The table may leave it empty or hold the
    // word "NULL", and both mean that the usual line-up is shown.
    const bool firstClear = stars < 1 && !row->npc_first.empty() && row->npc_first != "NULL";
    enemies_.show(firstClear ? row->npc_first : row->npc);

    // Challenge and reset exclude each other. With 5 challenges a day, 2 used shows "3/5" and the
    // challenge button; 5 used shows "0/5" and the reset button.
    find("btn_attack")->setVisible(used < row->maxChallengeCount);
    find("btn_reset")->setVisible(used >= row->maxChallengeCount);
    kit::setLabelText(find("txt_number"), std::to_string(left) + "/" + std::to_string(row->maxChallengeCount));
    refreshQuickPass(*row, stars, left);
    kit::setLabelText(find("txt_zhanli"), std::to_string(row->recommend_power));
}

// Hides all that depends on the stars or on the way of paying, then shows what applies, so nothing
// from the redraw before stays behind. Under three stars the team and hire buttons take the place
// of the sweeps.
void MissionDetailLayer::refreshQuickPass(const data::StageRow& row, int starLevel, int left) {
    for (std::string_view name :
         {"btn_quick1", "btn_quick3", "txt_freequick", "img_qucikneed", "btn_army", "btn_yongbing", "btn_autoreset"})
        find(name)->setVisible(false);
    if (starLevel < MissionManager::STARLEVEL3) {
        find("btn_army")->setVisible(true);
        find("btn_yongbing")->setVisible(true);
        return;
    }
    find("btn_quick1")->setVisible(true);
    find("btn_autoreset")->setVisible(true);
    // Kept for act(), which reads it when the many-sweeps button is tapped. That button is shown
    // only past this point, so the cap is set before a tap can need it.
    cap_ = sweepCapOf(row.type, row.difficulty);
    // Below its VIP level the multiple sweep stands grey and uncounted: a tap only offers that level.
    auto* many = find("btn_quick3");
    const bool manyOpen = multipleSweepOpen();
    many->setVisible(true);
    many->setGrayEnabled(!manyOpen);
    // The badge counts what one tap would sweep: with a cap of 9 and 4 challenges left it shows 4.
    kit::setCountBadge(*many, *find("LabelBMFont_MissionDetail_1"), std::min(cap_, left), manyOpen);
    const int free = vipBenefit(kFreeSweepsBenefit);
    const int usedSweeps = the<MissionManager>().useQuickPassTimes;
    const int cards = the<model::MainPlayer>().bagCount(kSweepCard);
    auto* note = find("txt_freequick");
    // The note names what pays for the next sweep, in the order free sweeps, cards, ingots. With 3
    // free sweeps a day and 1 used it shows 2; once they are used up it shows the cards held, and
    // without cards the ingot price.
    if (free > usedSweeps) {
        note->setVisible(true);
        kit::setLabelText(note, format(data::text("missionDetail_today_free"), free - usedSweeps).value_or(""));
    } else if (cards > 0) {
        note->setVisible(true);
        kit::setLabelText(note, format(data::text("carbonDetailLayer_sweep_pro"), cards).value_or(""));
    } else {
        find("img_qucikneed")->setVisible(true);
        kit::setLabelText(
            find("txt_qucikneed"),
            format(data::text("missionDetail_xiaohao"), constant("Mission.FreeQuick.price")).value_or(""));
    }
}

bool MissionDetailLayer::multipleSweepOpen() {
    return the<MissionManager>().isSystemUnlocked(kMultipleSweep) ||
           the<model::MainPlayer>().getVipLevel() >= constant("Mission.ManyQuick.NeedVIP");
}

bool MissionDetailLayer::multipleSweepOpenOrOffer() {
    if (multipleSweepOpen()) return true;
    const int needVip = constant("Mission.ManyQuick.NeedVIP");
    offerVip("bloodBattleMainLayer_up_vip", format(data::text("missionDetail_sweep"), needVip));
    return false;
}

// The order of the checks matters: the many-sweeps gate and its stamina, stamina for one
// challenge, the day's challenges, then the action. Each failed check ends the call with its own
// offer, so the player meets one popup at a time.
void MissionDetailLayer::act(Action action) {
    auto& missions = the<MissionManager>();
    missions.attackDes.reset();
    const data::StageRow* row = missions.getMissionById(missionId_);
    if (!row) return;
    // Stands for a stage without a state, so the code below can read the counts without a null
    // test.
    static const StageState kNone{};
    const StageState* found = missions.stageState(missionId_);
    const StageState& state = found ? *found : kNone;
    const int left = row->maxChallengeCount - state.challengeCount;
    auto& player = the<model::MainPlayer>();
    if (action == Action::SweepMany) {
        if (!multipleSweepOpenOrOffer()) return;
        // Asks for the stamina of the whole batch: 6 a sweep with 4 left under a cap of 9 makes
        // 24. With no challenge left the need is 0, so the call passes on to the reset offer
        // below.
        if (!player.isEnoughTimes(Stamina::PUSH_MAP, row->consume * std::max(0, std::min(left, cap_)), false)) {
            // The VIP rules' road: the stamina goods held first, then the VIP gate, then the purchase.
            the<top_up::VipRuleManager>().showReplyLayer(Stamina::PUSH_MAP);
            return;
        }
    }
    if (!player.isEnoughTimes(Stamina::PUSH_MAP, row->consume, true)) {
        missions.stopTrustOnekey();
        return;
    }
    if (state.challengeCount >= row->maxChallengeCount) {
        // The reset offer waits for the player: one-key play stops rather than attack from the next popup.
        missions.stopTrustOnekey();
        return resetOffer(*row, state);
    }
    // Copied before the popup closes, so that nothing of this object is read after that.
    const int id = missionId_;
    switch (action) {
        // A reset with the day's challenges used up has already left through the offer above. One
        // that gets here still has challenges, so it starts the fight like the challenge button.
        case Action::Attack:
        case Action::Reset:
            the<AlertManager>().close(LayerTween::None);
            missions.attackMission(id);
            return;
        case Action::SweepOnce:
            return sweep(*row, 1);
        case Action::SweepMany:
            // At least one challenge is left here, because none left has returned above.
            return sweep(*row, std::min(left, cap_));
    }
}

// Whole sweeps only: 7 cards at 2 a sweep pay for 3. A card row with no positive price counts as 1
// a sweep, which also keeps the division from a zero divisor; without the row, cards pay for
// nothing.
int MissionDetailLayer::cardSweeps() {
    const data::SweepRow* card = data::SweepData().objectByID(1);
    const int perSweep = card && card->token_num > 0 ? card->token_num : 1;
    return card ? the<model::MainPlayer>().bagCount(card->token_id) / perSweep : 0;
}

// Splits the price between free sweeps, cards and ingots, then leaves the payment to kit::paySweep
// with the request as its callback. The callback holds the id and count by value and does not
// touch this popup.
void MissionDetailLayer::sweep(const data::StageRow& row, int count) {
    auto& missions = the<MissionManager>();
    const auto payment =
        kit::sweepPayment(count, vipBenefit(kFreeSweepsBenefit), missions.useQuickPassTimes, cardSweeps());
    const int id = row.id;
    kit::paySweep(count, payment, constant("Mission.FreeQuick.price"), kit::Remind::stored(std::string(kRemindKey)),
                  "missionDetail_sweep_times", [id, count] {
                      auto& m = the<MissionManager>();
                      if (count > 1)
                          m.manyQuickPassMission(id, count);
                      else
                          m.singleQuickPassMission(id);
                  });
}

// Tries three ways in turn: with no reset left, a VIP offer or a toast; then tokens, if the bag
// holds enough; then ingots.
void MissionDetailLayer::resetOffer(const data::StageRow& row, const StageState& state) {
    const int allowance = vipBenefit(kResetsBenefit);
    const int used = state.resetCount;
    const int vip = the<model::MainPlayer>().getVipLevel();
    if (allowance - used < 1) {
        // Looks for a higher VIP level that adds resets. The text differs between a player whose
        // level gives no resets at all and one who has used them up; with no such level only the
        // toast is left.
        if (const auto* next = data::VipData().getVipNextAddValueVip(kResetsBenefit, vip)) {
            const bool none = allowance <= 0;
            offerVip(none ? "bloodBattleMainLayer_up_vip" : "common_fight_times",
                     format(data::text(none ? "missionDetail_upvip" : "missionDetail_upvip_over"), next->vip_level,
                            int(next->benefit_value)));
        } else {
            toastMessage(data::text("missionDetail_all_over"));
        }
        return;
    }
    const int id = row.id;
    auto& common = the<connection::CommonManager>();
    if (const data::ResetConsumeRow* tokens = data::ResetConsumeData().objectByID(1)) {
        // Priced for the next reset, hence used + 1. A cost of 0, or too few tokens in the bag,
        // falls through to the ingot offer.
        const int cost = tokens->costOf(used + 1);
        const int held = the<model::MainPlayer>().bagCount(tokens->token_id);
        if (cost > 0 && held >= cost) {
            common.showOperateSureLayer(
                [id](const std::any&) { the<MissionManager>().resetChallengeCount(id); }, nullptr,
                {.msg = format(data::text("missionDetail_reset"), cost).value_or("") +
                        format(data::text("missionDetail_reset_text"), held, allowance - used).value_or("")});
            return;
        }
    }
    // The price rises with each reset of the day: at a unit of 50, the third reset, with two used,
    // costs 150. MissionAutoResetLayer works its own price out the same way, so the two must
    // change together.
    const int price = (used + 1) * constant("Mission.Reset.Times.price");
    common.showOperateSureLayer(
        [id, price](const std::any&) {
            // The ingots are checked when the player confirms and not when the offer opens, since
            // the balance can change in between.
            if (dialogHost().isEnoughSycee(price)) the<MissionManager>().resetChallengeCount(id);
        },
        nullptr,
        {.msg = format(data::text("missionAuto_reset"), price).value_or("") +
                format(data::text("missionAuto_reset_times"), allowance - used).value_or("")});
}

}  // namespace nf::campaign

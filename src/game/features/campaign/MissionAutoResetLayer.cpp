#include "game/features/campaign/MissionAutoResetLayer.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "framework/core/LocalStore.h"
#include "game/common/AlertManager.h"
#include "game/common/DialogHost.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/common/kit/SweepPayment.h"
#include "game/connection/CommonManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/GameEnums.h"
#include "game/data/PlayerResTable.h"
#include "game/data/StageTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/VipTable.h"
#include "game/features/campaign/CampaignShared.h"
#include "game/features/campaign/MissionDetailLayer.h"
#include "game/features/campaign/MissionManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKLabel.h"

namespace nf::campaign {
namespace {

ScreenRegistration<MissionAutoResetLayer> missionAutoResetLayerRegistration{std::string(MissionAutoResetLayer::kPath)};

using Stamina = data::EnumRecoverableResType;
using data::stringUtils::format;

/// Sweeps a difficulty allows at most with the switches off.
constexpr int kNormalCap = 9, kMasterCap = 3;
/// A stamina limit that never binds (a stage that costs none).
constexpr int kUnbound = INT_MAX / 4;

/// ceil(a / b) of a real quotient, negatives included; 0 for a zero divisor.
int ceilDiv(int a, int b) { return b == 0 ? 0 : int(std::ceil(double(a) / double(b))); }
int floorDiv(int a, int b) { return b <= 0 ? kUnbound : int(std::floor(double(a) / double(b))); }

/// Each further reset of the day costs one unit more: the k-th of count after done costs (done + k) units.
int risingCost(int done, int count, int unit) {
    int total = 0;
    for (int k = 1; k <= count; ++k) total += (done + k) * unit;
    return total;
}

/// The prices of count purchases after done, from a list whose last price repeats.
int listedCost(const std::vector<int>& prices, int done, int count) {
    int total = 0;
    for (int k = 1; k <= count && !prices.empty(); ++k)
        total += prices[std::size_t(std::min<int>(done + k, int(prices.size())) - 1)];
    return total;
}

LocalStore* store() { return Game::current().find<LocalStore>(); }

}  // namespace

AutoResetPlan planAutoReset(const AutoResetInput& in, const AutoResetSwitches& on) {
    AutoResetPlan plan;
    const int left = in.maxChallengeCount - in.challengeCount;
    plan.resetsLeft = in.resetAllowance - in.resetCount;
    plan.buysLeft = in.maxBuyTime - in.todayBuyTime;
    // A sweep cannot pass a reset: the day's challenges used up, one reset is made before the sweeps.
    const bool resetFirst = on.automatic && on.resetCount && left <= 0 && plan.resetsLeft > 0;
    const int challenges = resetFirst ? in.maxChallengeCount : left;
    const bool buying = on.automatic && on.buyStamina && plan.buysLeft > 0;
    const int byStamina = floorDiv(buying ? in.stamina + in.staminaPerBuy * plan.buysLeft : in.stamina, in.consume);
    // The sweeps of one request stop where the stand-in stops them, the switches on or off.
    // Below the multiple sweep's VIP level the popup counts the one sweep the player may make.
    const int cap = !in.manySweeps ? 1 : in.difficulty == MissionManager::DIFFICULTY0 ? kNormalCap : kMasterCap;
    // Challenges already beyond the day's make no sweeps, and no negative cost.
    plan.count = std::max(0, std::min({challenges, byStamina, cap}));
    // Sweeps are paid as the stand-in takes them: the day's free ones, then cards, then ingots.
    plan.cost =
        kit::sweepPayment(plan.count, in.freeSweeps, in.useQuickPassTimes, in.cardSweeps).shortfall * in.sweepPrice;
    if (plan.count == 0) return plan;
    if (resetFirst) {
        plan.resets = 1;
        plan.cost += risingCost(in.resetCount, 1, in.resetPrice);
    }
    if (buying) {
        plan.buys = std::max(0, ceilDiv(plan.count * in.consume - in.stamina, in.staminaPerBuy));
        plan.cost += listedCost(in.buyPrices, in.todayBuyTime, plan.buys);
    }
    return plan;
}

MissionAutoResetLayer::MissionAutoResetLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("MissionAutoResetLayer");
}

void MissionAutoResetLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* kept = store();
    const auto stored = [kept](std::string_view key) { return kept && kept->getBool(key, false); };
    find("img_selectAtuo")->setVisible(stored(kAutoKey));
    find("img_selectTili")->setVisible(stored(kTiliKey));
    find("img_selectTimes")->setVisible(stored(kTimesKey));
    find("img_auto_bg")->setVisible(!stored(kAutoKey));
}

void MissionAutoResetLayer::registerEvents() {
    onClick("btn_selectAuto", [this] { toggle("img_selectAtuo", kAutoKey); });
    onClick("btn_selectTili", [this] { toggle("img_selectTili", kTiliKey); });
    onClick("btn_selectTimes", [this] { toggle("img_selectTimes", kTimesKey); });
    onClick("btn_quick", [this] { onQuickClickHandle(); });
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
    listen(model::MainPlayer::ChallengeTimesChange, [this](int) { refreshCost(); });
}

void MissionAutoResetLayer::onShow() {
    BaseLayer::onShow();
    refreshCost();
}

AutoResetSwitches MissionAutoResetLayer::switches() const {
    return {find("img_selectAtuo")->isVisible(), find("img_selectTili")->isVisible(),
            find("img_selectTimes")->isVisible()};
}

void MissionAutoResetLayer::toggle(std::string_view tick, std::string_view key) {
    auto* image = find(tick);
    image->setVisible(!image->isVisible());
    if (key == kAutoKey) find("img_auto_bg")->setVisible(!image->isVisible());
    refreshCost();
    if (auto* kept = store()) {
        kept->setBool(key, image->isVisible());
        kept->flush();
    }
}

AutoResetInput MissionAutoResetLayer::input() const {
    auto& missions = the<MissionManager>();
    auto& player = the<model::MainPlayer>();
    AutoResetInput in;
    if (const data::StageRow* row = missions.getMissionById(stageId_)) {
        in.maxChallengeCount = row->maxChallengeCount;
        in.consume = row->consume;
        in.difficulty = row->difficulty;
    }
    if (const StageState* state = missions.stageState(stageId_)) {
        in.challengeCount = state->challengeCount;
        in.resetCount = state->resetCount;
    }
    in.useQuickPassTimes = missions.useQuickPassTimes;
    if (const auto* record = player.GetChallengeTimesInfo(Stamina::PUSH_MAP)) {
        in.stamina = record->getLeftChallengeTimes();
        in.todayBuyTime = record->dailyBuyTimes;
    }
    // A purchase gives the counter's amount at its listed price, as the buy-back dialog sells it.
    if (const auto* res = data::PlayerResConfigure().objectByID(int(Stamina::PUSH_MAP))) {
        in.maxBuyTime = res->getMaxBuyTime(player.getVipLevel());
        in.staminaPerBuy = res->amount;
        for (const auto& price : res->getPriceTable()) in.buyPrices.push_back(int(price.value_or(0)));
    }
    // The resets a stage allows a day, by the VIP benefit that the stage's popup and the stand-in go by.
    const auto* benefit =
        data::VipData().getVipItemByTypeAndVip(MissionDetailLayer::kResetsBenefit, player.getVipLevel());
    in.resetAllowance = benefit ? int(benefit->benefit_value) : 0;
    const auto* free =
        data::VipData().getVipItemByTypeAndVip(MissionDetailLayer::kFreeSweepsBenefit, player.getVipLevel());
    in.freeSweeps = free ? int(free->benefit_value) : 0;
    in.cardSweeps = MissionDetailLayer::cardSweeps();
    in.sweepPrice = constant("Mission.FreeQuick.price");
    in.resetPrice = constant("Mission.Reset.Times.price");
    in.manySweeps = MissionDetailLayer::multipleSweepOpen();
    return in;
}

void MissionAutoResetLayer::refreshCost() {
    if (!isShow) return;
    plan_ = planAutoReset(input(), switches());
    kit::setLabelText(find("txt_cost"), format(data::text("missionAuto_cost"), plan_.cost).value_or(""));
    kit::setLabelText(find("txt_times"), format(data::text("missionAuto_times"), plan_.count).value_or(""));
    kit::setLabelText(find("txt_autoResetTili"), format(data::text("common_buy_times"), plan_.buysLeft).value_or(""));
    kit::setLabelText(find("txt_autoResetTimes"),
                      format(data::text("common_reset_times"), plan_.resetsLeft).value_or(""));
}

void MissionAutoResetLayer::onQuickClickHandle() {
    const AutoResetSwitches on = switches();
    const AutoResetInput in = input();
    auto& player = the<model::MainPlayer>();
    if (on.resetCount && plan_.count < 1) {
        toastMessage(data::text("missionAuto_tomorrow"));
        return;
    }
    if (in.challengeCount >= in.maxChallengeCount && (!on.resetCount || plan_.resetsLeft < 1)) {
        auto& common = the<connection::CommonManager>();
        const int needVip = constant("Mission.Reset.Times.NeedVIP");
        if (player.getVipLevel() < needVip) {
            common.showOperateSureLayer([](const std::any&) { dialogHost().openTopUp(); }, nullptr,
                                        {.uiconfig = "common/NeedTpPayLayer",
                                         .title = data::text("missionAuto_vip"),
                                         .msg = format(data::text("missionAuto_vip_reset"), needVip)});
            return;
        }
        const int price = (in.resetCount + 1) * in.resetPrice;
        const int resetsLeft = in.resetAllowance - in.resetCount;
        const std::string tail = resetsLeft < 1
                                     ? data::text("missionAuto_reset_over")
                                     : format(data::text("missionAuto_reset_times"), resetsLeft).value_or("");
        const int id = stageId_;
        common.showOperateSureLayer(
            [id, price](const std::any&) {
                if (dialogHost().isEnoughSycee(price)) the<MissionManager>().resetChallengeCount(id);
            },
            nullptr, {.msg = format(data::text("missionAuto_reset"), price).value_or("") + tail});
        return;
    }
    if (in.stamina < in.consume && (!on.buyStamina || plan_.buysLeft < 1)) {
        player.isEnoughTimes(Stamina::PUSH_MAP, in.consume, true);
        return;
    }
    // More than one sweep at a time waits for the multiple sweep's VIP level, as on the stage's popup.
    if (plan_.count > 1 && !MissionDetailLayer::multipleSweepOpenOrOffer()) return;
    if (!dialogHost().isEnoughSycee(plan_.cost)) return;
    // This popup and the stage's popup beneath it close; the sweep's result opens over the map. The reset and the
    // stamina purchases go first: the stand-in takes the requests in order, so the sweeps find them made.
    const int id = stageId_, count = plan_.count;
    const AutoResetPlan plan = plan_;
    auto& alerts = the<AlertManager>();
    alerts.close();
    alerts.close();
    auto& missions = the<MissionManager>();
    if (plan.resets > 0) missions.resetChallengeCount(id);
    for (int k = 0; k < plan.buys; ++k) the<connection::CommonManager>().reply(Stamina::PUSH_MAP);
    missions.manyQuickPassMission(id, count);
}

}  // namespace nf::campaign

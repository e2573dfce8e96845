/*
 * Fills in the hooks of the shared betting screen for gambling and adds the one-key batch. Prices
 * come from data tables, and bets, picks and pick-ups go out through GambleManager, whose two
 * events this screen listens to. GambleChoose picks a batch size and starts the batch; from then
 * on batchBetAuto in the manager blocks the screen while RewardManager holds the reward list back.
 * The batch ends on the first arrival or when the screen's events are removed, and both ways
 * release the held list.
 */
#include "game/features/encounters/GambleMainLayer.h"

#include <variant>

#include "game/common/AlertManager.h"
#include "game/common/RewardListMessage.h"
#include "game/common/RewardManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/connection/CommonManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/EncounterTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/VipTable.h"
#include "game/features/encounters/GambleManager.h"
#include "game/features/top_up/PayManager.h"
#include "game/features/top_up/VipRuleManager.h"
#include "game/model/MainPlayer.h"
#include "messages/common.h"
#include "widgets/QKLabel.h"

namespace nf::encounters {
namespace {

ScreenRegistration<GambleMainLayer> gambleMainLayerRegistration{std::string(GambleManager::kMainLayer)};
ScreenRegistration<GambleChoose> chooser{std::string(GambleChoose::kPath)};

// Levels 4 and up have consecutive privilege codes: level 4 gives kFirstUsesBenefit itself and
// level 5 the one after it. Lower levels have no code of their own, so passesGate returns before
// asking for one.
int usesCode(int level) { return GambleMainLayer::kFirstUsesBenefit + level - 4; }

}  // namespace

GambleMainLayer::GambleMainLayer()
    : BettingScreen(std::string(kLayout), the<GambleManager>(),
                    {.slotLayout = std::string(kSlotLayout),
                     .module = data::ModuleType::Gamble,
                     .heads = {data::HeadResType::COIN, data::HeadResType::SYCEE},
                     .rule = "dushi",
                     .pickMessage = "GambleMainLayer_text3",
                     .pickMissing = "甄选数据有错误",
                     .maxRows = GambleManager::bagMaxNum / kPerRow,
                     .bagCaption = "Gamble_bag"}) {
    setClassName("GambleMainLayer");
}

void GambleMainLayer::registerEvents() {
    BettingScreen::registerEvents();
    listenToManager(GambleManager::ItemChange, GambleManager::StateChangeMessage);
    onClick("btn_yjds", [this] { oneKey(); });
}

// Closing during a batch must still lift the hold, since RewardManager outlives this screen and
// would go on holding lists back. The bag view is not refreshed here, unlike in
// setBatchBetAutoFalse, because the screen is going away.
void GambleMainLayer::removeEvents() {
    auto& gamble = the<GambleManager>();
    if (gamble.batchBetAuto) {
        releaseHeldRewards();
        gamble.batchBetAuto = false;
    }
    BettingScreen::removeEvents();
}

std::optional<LevelPrice> GambleMainLayer::priceOf(int level) const {
    return priceOfRow(data::GambleTypeData().objectByID(data::drawKindId(level)));
}

std::optional<LevelPrice> GambleMainLayer::pickPrice() const { return priceOfRow(data::GambleZxData().objectByID(1)); }

double GambleMainLayer::held(int type) const {
    return double(the<model::MainPlayer>().getResValueByType(data::EnumDropType(type)));
}

void GambleMainLayer::sendBet(int level) { the<GambleManager>().requestBetByType(level); }
void GambleMainLayer::sendPick() { the<GambleManager>().requestPick(); }
void GambleMainLayer::sendPickup() { the<GambleManager>().requestPickup(0); }
bool GambleMainLayer::blocked() const { return the<GambleManager>().batchBetAuto; }

// Levels 1 to 3 pass at once. From level 4 the VIP rule manager decides from the uses counted
// under the level's code; a level without a price row is asked about with an empty title.
bool GambleMainLayer::passesGate(int level) {
    if (level < 4) return true;
    const auto price = priceOf(level);
    const int code = usesCode(level);
    return the<top_up::VipRuleManager>().showUsedGoldTimeLayer(the<model::MainPlayer>().getVipRuleTimesByCode(code),
                                                               code, price ? price->title : std::string());
}

std::optional<std::string> GambleMainLayer::usesLine(int level, bool) const { return vipUsesLine(level); }

// The first arrival during a batch ends it. Further arrivals may still come in with batchRunning
// set, and the flag check in setBatchBetAutoFalse turns those calls into no-ops.
void GambleMainLayer::onArrivalEffect(BetSlot&, bool batchRunning) {
    if (batchRunning) setBatchBetAutoFalse();
}

void GambleMainLayer::oneKey() {
    auto& gamble = the<GambleManager>();
    // A full bag (40 records) or a batch already under way ends the click silently, before the VIP
    // question can come up.
    if (gamble.getBagNum() == GambleManager::bagMaxNum || gamble.batchBetAuto) return;
    // The level needed is looked up in the VIP table by privilege, so the gate and the number in
    // the message follow the data. Below it the player is offered the payment screen instead of
    // the chooser.
    const int needed = data::VipData().getMinLevelDeclear(kOneKeyBenefit);
    if (the<model::MainPlayer>().getVipLevel() < needed) {
        the<connection::CommonManager>().showOperateSureLayer(
            [](const std::any&) { the<top_up::PayManager>().showPayLayer(); }, nullptr,
            {.uiconfig = "common/NeedTpPayLayer",
             .title = data::text("common_vip_up"),
             .msg = data::stringUtils::format(data::text("vip_gamble_not_enough"), needed)});
        return;
    }
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(GambleChoose::kPath, LayerMode::BlockAndGray, LayerTween::Tween0);
    alerts.show();
}

void GambleMainLayer::setBatchBetAutoFalse() {
    auto& gamble = the<GambleManager>();
    if (!gamble.batchBetAuto) return;
    // The flag falls before the refresh, so that whatever the redraw asks through blocked()
    // already sees the batch as over.
    gamble.batchBetAuto = false;
    refreshBagView();
    releaseHeldRewards();
}

void GambleMainLayer::releaseHeldRewards() {
    auto& rewards = the<RewardManager>();
    // The list size is read before the hold is lifted, while the held data is still in place. One
    // entry is left out of the count: 12 entries give 11, and an empty list gives -1, which the
    // text below raises to 0.
    const auto& held = rewards.data();
    const int count = held && held->items ? int(held->items->size()) - 1 : 0;
    const int bets = the<GambleManager>().batchBetAutoCount;
    // When setStopShow returns false no count line is written. The cast below also skips the line
    // if the reward list is not among the open layers.
    if (!rewards.setStopShow(false)) return;
    if (auto* list = dynamic_cast<RewardListMessage*>(the<AlertManager>().getLayerByName(RewardManager::kListPath)))
        list->setTextSHow(
            data::stringUtils::format(data::text("GambleMainLayer_OneKeyTxt"), std::max(0, count), bets).value_or(""));
}

GambleChoose::GambleChoose() : BaseLayer(std::string(kLayout)) { setClassName("GambleChoose"); }

// Button 2 reads the constant "GambleOneKeyTime2". The captions and the clicks both go through
// here, so the size shown is the size requested.
int GambleChoose::sizeOf(int button) {
    return int(data::ConstantData().getValue("GambleOneKeyTime" + std::to_string(button)));
}

void GambleChoose::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    for (int i = 1; i <= kSizes; ++i)
        find<QKLabel>("btn_cishu" + std::to_string(i) + ".txt_lv")
            ->setText(data::stringUtils::format(data::text("Gamble_choose_times"), sizeOf(i)).value_or(""));
}

void GambleChoose::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    for (int i = 1; i <= kSizes; ++i)
        onClick("btn_cishu" + std::to_string(i), [i] {
            // The chooser closes before the batch is requested, leaving the gambling screen to
            // receive the arrivals. The button number is captured by value because the loop
            // variable is gone by the time of a click.
            the<AlertManager>().close();
            the<GambleManager>().requestBatchBetAuto(sizeOf(i));
        });
}

}  // namespace nf::encounters

/*
 * Holds what the server has told of the encounters and answers the screens' questions from it.
 * Messages arrive at the handlers registered in the constructor, which rewrite a record and mostly
 * dispatch an event; screens redraw on the event, read the record and call the request methods.
 * The sign-in, meal, convoy and escort records are empty until their first message, and the red
 * points treat that as nothing to show. Requests that put up the loading veil count on the
 * answer's handler to take it down. Two clocks units are in use: seconds from the player's time
 * and milliseconds in most server records.
 */
#include "game/features/encounters/QiyuManager.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Director.h"
#include "framework/core/LocalStore.h"
#include "framework/platform/QKDeviceInfo.h"
#include "framework/platform/SorvelSdk.h"
#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/ConstantTable.h"
#include "game/data/EncounterTables.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/GameEnums.h"
#include "game/data/SignTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/data/TravelTables.h"
#include "game/features/encounters/EncountersShared.h"
#include "game/features/encounters/InviteText.h"
#include "game/features/encounters/QiyuHomeLayer.h"
#include "game/features/guide/PlayerGuideManager.h"
#include "game/features/login/SaveManager.h"
#include "game/features/top_up/MonthCardManager.h"
#include "game/model/MainPlayer.h"
#include "messages/encounters.h"

namespace nf::encounters {
namespace {

// Both ends belong to the range that ActivityFuctionIsOpen scans.
constexpr int kFirstActivitySwitch = 11, kLastActivitySwitch = 20;
// This index lies outside the encounter kinds 1 to 9, so the month card can share
// QiyuFuctionIsOpenByIndex without being taken for a tab.
constexpr int kMonthCardIndex = 12;
// When the asked kind is closed, OpenHomeLayer looks for a replacement among kinds 1 to this one
// only.
constexpr int kLastFallbackKind = 5;
constexpr int kMealTypes = 3;

/// A moment inside the day that a daily reset opens: the one beginning at the midnight nearest to now, whichever
/// side of it the device's clock reads when the server's notice comes.
double dayOpenedByReset(double now) {
    // In the server's local seconds, a notice at 86390 (23:59:50) and one at 86410 (00:00:10) both
    // round to midnight 86400. Half a day is added, giving noon at 129600, so the date read from
    // the result is the new day's in both cases. The zone is added before rounding and taken off
    // again after it.
    const auto day = double(data::kSecondsPerDay), zone = double(data::kServerZoneOffset);
    return std::round((now + zone) / day) * day - zone + day / 2;
}
/// The meals' countdown ends this long after a window's edge, so that the server has moved on.
constexpr int kMealMarginSec = 70;

/// The server switch of each encounter kind (1 to 9); stone gambling has none and is always offered.
std::optional<data::ServerSwitchType> switchOf(int kind) {
    using S = data::ServerSwitchType;
    // An empty answer means that no switch governs the kind, which QiyuFuctionIsOpenByIndex takes
    // as open.
    switch (static_cast<data::QiYuType>(kind)) {
        case data::QiYuType::EatPig:
            return S::EatPig;
        case data::QiYuType::JiaYuan:
            return S::JiaYuan;
        case data::QiYuType::EscortTran:
            return S::EscortTran;
        case data::QiYuType::Escorting:
            return S::Escorting;
        case data::QiYuType::NewSign:
            return S::NewSign;
        case data::QiYuType::Fete:
            return S::JiSi;
        case data::QiYuType::RoleIdentify:
            return S::RoleIdentify;
        case data::QiYuType::Tmall:
            return S::Tmall;
        default:
            return std::nullopt;
    }
}

// The check on Game comes first because Game::current() is used only once a game exists. Callers
// must handle null, which also covers a game without a player yet.
const model::MainPlayer* player() { return Game::exists() ? Game::current().find<model::MainPlayer>() : nullptr; }

/// The server's time now in milliseconds, 0 before the player exists.
std::int64_t nowMs() {
    auto* me = Game::exists() ? Game::current().find<model::MainPlayer>() : nullptr;
    // The time is floored to whole seconds before scaling, so 12.7 seconds gives 12000 and not
    // 12700. Where fractions matter, as in YABIAOIsHaveRedPoint, the player's clock is read
    // directly.
    return me ? std::int64_t(std::floor(me->getNowtime())) * 1000 : 0;
}

// A function without a row opens at level 0, the same rule the hub applies to its tabs.
int openLevelOf(int function) { return data::FunctionOpenConfigure().getOpenLevel(function).value_or(0); }

/// Seconds of the day of a "h:m:s" text.
int secondsOfDay(const std::vector<int>& hms) {
    // Missing parts count as 0, so {12, 30} gives (12 * 60 + 30) * 60 + 0 = 45000.
    const auto at = [&](std::size_t i) { return i < hms.size() ? hms[i] : 0; };
    return (at(0) * 60 + at(1)) * 60 + at(2);
}

}  // namespace

QiyuManager::QiyuManager() {
    addProto(&QiyuManager::FunctionSwitchMsgHandle);
    addProto(&QiyuManager::EatPigStateMsgHandle);
    addProto(&QiyuManager::EatPigMsgHandle);
    addProto(&QiyuManager::onReceiveSignStatus);
    addProto(&QiyuManager::onReceiveSignResult);
    addProto(&QiyuManager::InviteCodeInfoMsgHandle);
    addProto(&QiyuManager::GetCodeMsgHandle);
    addProto(&QiyuManager::CheckInviteCodeMsgHandle);
    addProto(&QiyuManager::onReceiveInviteCodeEvent);
    addProto(&QiyuManager::onReceiveEscortingInfo);
    addProto(&QiyuManager::onReceiveEscortingFinish);
    addProto(&QiyuManager::onReceiveYaBiaoInfo);
    addProto(&QiyuManager::onReceiveRefreshYaBiao);
    addProto(&QiyuManager::onReceiveBeginYaBiao);
    addProto(&QiyuManager::onReceiveRewardYaBiao);
    addProto(&QiyuManager::onReceiveClearCDYaBiao);
    addProto(&QiyuManager::onReceiveOpenJiayuan);
    addProto(&QiyuManager::onReceiveJiayuanLunpan);
    addProto(&QiyuManager::onReceiveJiayuanLevel);
    // The contract card is the month-card service's first card: its record follows that service's, and its
    // purchase and daily reward are told on.
    using top_up::MonthCardManager;
    auto& director = the<Director>();
    director.listen(scope(), MonthCardManager::MONTH_CARD_INFO_UPDATE, [this] { readContract(); });
    director.listen(scope(), MonthCardManager::BUY_CONTRACT_SUCCESS, [this](int card) {
        if (card != MonthCardManager::CARD_TYPE_1) return;
        // The record is read first and ownership set after it, because readContract would
        // overwrite the flag with the service's button status, which may still ask for payment at
        // this moment.
        readContract();
        contract_.OwnMonthCard = true;
        dispatch(BuyMonthCardPrize);
    });
    director.listen(scope(), MonthCardManager::MONTH_CARD_LINGQU_COMPELTE, [this](int card) {
        if (card != MonthCardManager::CARD_TYPE_1) return;
        // The service's next record says so too; the claim popup redraws at once.
        contract_.lastGotRewardTime = nowMs();
        dispatch(GetMonthCardPrize);
    });
}

void QiyuManager::restart() {
    // The records stay until the server sends them again, but for the escort's finished mark; the contract card is
    // the new account's to tell.
    contract_ = ContractRecord{};
    // A mark left from the previous account would let requestGetEscortingReward send a claim for
    // an escort the new one has not finished.
    escortingFinishMark_ = false;
}

// --- switches and the hub --------------------------------------------------------------------------------------

void QiyuManager::FunctionSwitchMsgHandle(const s2c::FACTION_SWITH_LIST& message) {
    // Entries are merged into the held switches: an id the message does not name keeps its last
    // state, and a message without a list changes nothing.
    if (!message.swithList) return;
    for (const auto& entry : *message.swithList) {
        const int id = entry.factionId.value_or(0);
        switches_[id] = {id, entry.isOpen.value_or(false)};
    }
}

bool QiyuManager::ActivityFuctionIsOpen() const {
    // An id the server has not mentioned counts as closed.
    for (int id = kFirstActivitySwitch; id <= kLastActivitySwitch; ++id)
        if (const auto it = switches_.find(id); it != switches_.end() && it->second.isOpen) return true;
    return false;
}

// Before the player exists, the month card and the kinds with a switch count as closed. Kinds
// without a switch, and indexes that are neither a kind nor the month card, count as open.
bool QiyuManager::QiyuFuctionIsOpenByIndex(int index) const {
    const auto* me = player();
    if (index == kMonthCardIndex) return me && me->getServerSwitchStatue(data::ServerSwitchType::MonthCard);
    if (index < 1 || index > kKinds) return true;
    const auto type = switchOf(index);
    return !type || (me && me->getServerSwitchStatue(*type));
}

bool QiyuManager::QiyuFuctionIsOpen() const {
    for (int kind = 1; kind <= static_cast<int>(data::QiYuType::Gamble); ++kind)
        if (QiyuFuctionIsOpenByIndex(kind)) return true;
    return false;
}

bool QiyuManager::SignIsOpen() const { return QiyuFuctionIsOpenByIndex(static_cast<int>(data::QiYuType::NewSign)); }

bool QiyuManager::MonthCardIsOpen() const { return QiyuFuctionIsOpenByIndex(kMonthCardIndex); }

// True while the shop is offered and its tab has not yet been opened on this device;
// QiyuHomeLayer::OnQiyuBtnClick sets the stored key. Without a store it stays true.
bool QiyuManager::isTouchTmall() const {
    if (!QiyuFuctionIsOpenByIndex(static_cast<int>(data::QiYuType::Tmall))) return false;
    const auto* store = Game::current().find<LocalStore>();
    return !(store && store->getBool(kTouchTmallKey, false));
}

void QiyuManager::OpenHomeLayer(int kind) {
    int tab = kind;
    if (!QiyuFuctionIsOpenByIndex(kind)) {
        int offered = 0;
        // The loop runs to its end, so the highest open kind wins: with 2 and 4 open, a closed
        // kind 7 leads to tab 4. The count serves only to tell that nothing was open.
        for (int k = 1; k <= kLastFallbackKind; ++k)
            if (QiyuFuctionIsOpenByIndex(k)) {
                tab = k;
                ++offered;
            }
        if (offered == 0) {
            toastMessage(data::text("QiyuManager_wuhuodong"));
            return;
        }
    }
    const auto* me = player();
    // The level asked for is that of the tab finally chosen, not of the kind requested. A player
    // below it gets no message here, unlike a tap inside the hub.
    if (!me || me->getLevel() < openLevelOf(kFunctionBase + tab)) return;
    auto& alerts = the<AlertManager>();
    auto& hub = alerts.addLayerToQueueAndCacheByFile<QiyuHomeLayer>(kHomeLayer, LayerMode::BlockAndGray);
    // The tab is chosen and the red points are drawn before the queue is shown. Selecting a tab
    // that is already selected changes nothing, so redraw is called separately to bring the marks
    // up to date.
    hub.select(tab);
    hub.redraw();
    alerts.show();
}

void QiyuManager::OpenSignLayer() {
    // While the tutorial's panel is visible the sign-in tab is not opened, so that it does not
    // cover the guide.
    if (const auto* guide = Game::current().find<guide::PlayerGuideManager>(); guide && guide->IsGuidePanelVisible())
        return;
    OpenHomeLayer(static_cast<int>(data::QiYuType::NewSign));
}

bool QiyuManager::isHaveRedPointWithIndex(int kind) const {
    const auto* me = player();
    // Only the level is tested here, not the switch. A kind that must stay quiet while switched
    // off has to test that itself, as checkJiayuanRedPoint does.
    if (!me || me->getLevel() < openLevelOf(kFunctionBase + kind)) return false;
    switch (static_cast<data::QiYuType>(kind)) {
        case data::QiYuType::EatPig:
            return CanEatPig();
        case data::QiYuType::JiaYuan:
            return checkJiayuanRedPoint();
        case data::QiYuType::EscortTran:
            return YABIAOIsHaveRedPoint();
        case data::QiYuType::Escorting:
            return EscortingHaveRedPoint();
        case data::QiYuType::NewSign:
            return IsSignToday();
        default:
            // The betting kinds, the certificate and the shop never have one.
            return false;
    }
}

bool QiyuManager::isHaveRedPoint() const {
    // Counted whether the kind's switch is on or not, as the server's red points are.
    for (int kind = 1; kind < static_cast<int>(data::QiYuType::Max); ++kind)
        if (isHaveRedPointWithIndex(kind)) return true;
    return false;
}

// --- the sign-in -----------------------------------------------------------------------------------------------

void QiyuManager::onReceiveSignStatus(const s2c::GET_SIGN& message) {
    hideLoading();
    // The signed flag is passed on as an optional. When the server leaves it out, it stays unknown
    // and IsSignToday shows no red point, whereas a default of false would have shown one.
    sign_ = SignRecord{message.monthDay.value_or(0), message.month.value_or(1), message.isSign,
                       message.monthDaySum.value_or(0)};
    dispatch(getSignRequest);
}

void QiyuManager::onReceiveSignResult(const s2c::SIGN_RESULT& message) {
    hideLoading();
    // The rewards of the previous sign-in are dropped first, so the list holds this answer's items
    // alone and is empty when none came.
    signResult_.clear();
    for (const auto& item : message.itemlist.value_or(std::vector<s2c::DropItem>{}))
        signResult_.push_back({item.type.value_or(0), item.itemId.value_or(0), item.number.value_or(0)});
    // Today's slot is signed now, as the server counts it in its next status.
    if (sign_ && !sign_->isSign.value_or(false)) {
        ++sign_->monthDay;
        sign_->isSign = true;
    }
    dispatch(signResult);
}

// True when today's sign-in is still to be made: the flag must be known and false. No record, or a
// record without the flag, gives false.
bool QiyuManager::IsSignToday() const { return sign_ && sign_->isSign && !*sign_->isSign; }

void QiyuManager::GetSignStatus() {
    showLoading();
    send(c2s::GET_SIGN_REQUEST{});
}

void QiyuManager::SignRequest() {
    showLoading();
    send(c2s::SIGN_REQUEST{});
}

void QiyuManager::resetQiyuData() {
    if (sign_) {
        // The slots are the month's sign-ins, counted as each one lands: a day left unsigned stamps nothing, and
        // the next day offers the same slot. A new month has no sign-in yet, and its days are its own rows.
        const int month = data::GetCorrectDateRecord(dayOpenedByReset(data::GetServerTime())).month;
        if (month != sign_->month) {
            sign_->monthDay = 0;
            sign_->month = month;
            sign_->monthDaySum = data::SignData().daysOfMonth(month);
        }
        // This happens in an old month as in a new one: the count carries on, but the new day is
        // unsigned, which brings back the red point.
        sign_->isSign = false;
    }
    // Both events go out even without a sign-in record, since the contract card's display does not
    // depend on it.
    dispatch(monthCardUpdate);
    dispatch(getSignRequest);
}

// --- the contract card -----------------------------------------------------------------------------------------

void QiyuManager::readContract() {
    using top_up::MonthCardManager;
    const auto* cards = Game::current().find<MonthCardManager>();
    // Without the service the record stays as it was, so a missing service does not read as a card
    // not owned.
    if (!cards) return;
    const top_up::CardStatus& card = cards->getBtnStatus(MonthCardManager::CARD_TYPE_1);
    // Every button status other than the one asking for payment means that the card is owned,
    // whether or not today's reward has been taken.
    contract_.OwnMonthCard = card.btnStatus != MonthCardManager::BTN_STATUS_PAY;
    contract_.id = card.id;
    contract_.startTime = card.startTime;
    contract_.endTime = card.endTime;
    contract_.lastGotRewardTime = card.lastGotRewardTime;
}

void QiyuManager::EntryMonthCard() {
    // Expiry is noticed when the popup is opened: an end equal to the present millisecond count is
    // already over, and the player gets the purchase popup in place of the claim one.
    if (contract_.OwnMonthCard && contract_.endTime <= nowMs()) contract_.OwnMonthCard = false;
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(contract_.OwnMonthCard ? kMonthCardGetLayer : kMonthCardBuyLayer, LayerMode::BlockAndGray,
                          LayerTween::Tween1);
    alerts.show();
}

void QiyuManager::GetContractPrize() { the<top_up::MonthCardManager>().lingqu(top_up::MonthCardManager::CARD_TYPE_1); }

// --- the meals -------------------------------------------------------------------------------------------------

void QiyuManager::EatPigStateMsgHandle(const s2c::GET_DINING& message) {
    lastDietTime_ = message.lastTime.value_or("");
    // The list is made afresh, so meals missing from the message do not linger. An empty list
    // still differs from none at all: it says that the server has answered.
    meals_.emplace();
    for (const auto& meal : message.info.value_or(std::vector<s2c::MealRecord>{}))
        meals_->push_back({meal.type.value_or(0), meal.status.value_or(0)});
    dispatch(eatPigInfo);
}

void QiyuManager::EatPigMsgHandle(const s2c::DINING& message) {
    // Only the amount gained is read from this answer. The held meal statuses change with the next
    // GET_DINING message.
    toastMessage(
        data::stringUtils::format(data::text("QiyuManager_tilizengjia"), message.power.value_or(0)).value_or(""));
    dispatch(eatPigInfo);
}

// A meal the server has not described counts as over, so CanEatPig gives no red point before the
// first record arrives.
int QiyuManager::getEatPigState(int type) const {
    if (meals_)
        for (const MealState& meal : *meals_)
            if (meal.type == type) return meal.status;
    return data::DietRow::Over;
}

bool QiyuManager::CanEatPig() const {
    for (int type = 1; type <= kMealTypes; ++type)
        if (getEatPigState(type) == data::DietRow::Open) return true;
    return false;
}

// Seconds until the next change at the meals, taken from the first meal in the server's order that
// is open or still to come. Nothing is returned when there is no record, no such meal or no table
// row for it.
std::optional<int> QiyuManager::getEatPigCutDown() const {
    if (!meals_) return std::nullopt;
    const auto next = std::ranges::find_if(*meals_, [](const MealState& m) {
        return m.status == data::DietRow::NotStarted || m.status == data::DietRow::Open;
    });
    if (next == meals_->end()) return std::nullopt;
    const auto* row = data::DietData().objectByID(next->type);
    if (!row) return std::nullopt;
    // A meal not yet started counts down to its start and an open one to its end, each with the
    // margin. For a start at 12:00:00 the target is 43200 + 70 = 43270, so at 11:59:00, which is
    // 43140, 130 seconds remain.
    const int target =
        secondsOfDay(next->status == data::DietRow::NotStarted ? row->start_table : row->end_table) + kMealMarginSec;
    const auto date = data::GetCorrectDateRecord(data::GetServerTime());
    const int now = (date.hour.value_or(0) * 60 + date.min.value_or(0)) * 60 + date.sec.value_or(0);
    // A target already passed gives 1 and not a negative number, so a countdown built on it runs
    // out shortly.
    return target < now ? 1 : target - now;
}

// No loading veil goes up for the two meal requests, because their handlers do not take one down.
void QiyuManager::SengQueryEatPigMsg() { send(c2s::GET_DINING_REQUEST{}); }

void QiyuManager::requestDining() { send(c2s::DINING_REQUEST{}); }

// --- the homestead and invitations -----------------------------------------------------------------------------

void QiyuManager::onReceiveJiayuanLevel(const s2c::HOME_LEVEL_REPONSE& message) {
    jiayuan_.level = message.level.value_or(0);
}

void QiyuManager::requestOpenJiayuan(bool lunpan) {
    // The switch is tested before the veil goes up; a refused request gets no answer that could
    // hide it.
    if (!QiyuFuctionIsOpenByIndex(static_cast<int>(data::QiYuType::JiaYuan))) {
        toastMessage(data::text("Jiayuan_server_close"));
        return;
    }
    isOpenLunpan_ = lunpan;
    showLoading();
    send(c2s::OPEN_HOME_REQUEST{});
}

void QiyuManager::onReceiveOpenJiayuan(const s2c::OPEN_HOME_REPONSE& message) {
    hideLoading();
    const int level = message.level.value_or(0);
    // The held level counts from 0, so a first answer above it counts as a rise.
    const bool levelRose = jiayuan_.level < level;
    // The rise has to be worked out before this line, which overwrites the old level it is
    // compared with.
    jiayuan_ = {level, message.exp.value_or(0)};
    auto& alerts = the<AlertManager>();
    // A homestead already on screen is refreshed in place, which avoids stacking a second one and
    // opening the turntable again.
    if (auto* open = dynamic_cast<JiayuanScreen*>(alerts.getLayerByName(kJiayuanLayer))) {
        open->refreshUI(levelRose);
        return;
    }
    if (!hasScreen(kJiayuanLayer)) return;
    auto& screen = alerts.addLayerByFile(kJiayuanLayer);
    alerts.show();
    // The turntable opens over every fresh homestead.
    if (auto* fresh = dynamic_cast<JiayuanScreen*>(&screen)) fresh->onZhuanpanClickHandle();
}

void QiyuManager::requestJiayuanLunpan() {
    showLoading();
    send(c2s::HOME_TURNTABLE_REQUEST{});
}

void QiyuManager::onReceiveJiayuanLunpan(const s2c::HOME_TURNTABLE_REPONSE& message) {
    hideLoading();
    dispatch(HOME_TURNTABLE_REPONSE, message.id.value_or(0));
}

void QiyuManager::requestJiayuanLevelUp(const std::vector<std::pair<int, int>>& items) {
    // The list is created empty rather than left absent, since the loop pushes through the
    // optional and needs a value there.
    c2s::HOME_LEVEL_UP_REQUEST request{std::vector<c2s::HomeFeedItem>{}};
    for (const auto& [goods, count] : items) request.items->push_back({goods, count});
    send(request);
}

std::map<int, double> QiyuManager::getJiayuanAttr() const { return data::FamilyData().getTotalAttr(jiayuan_.level); }

std::map<int, double> QiyuManager::getJiayuanNextAttr() const {
    // At the top level the next level is the level itself: with 50 rows, 49 looks up 50 and 50
    // looks up 50 again, so the lookup stays within the table.
    return data::FamilyData().getTotalAttr(std::min(jiayuan_.level + 1, int(data::FamilyData().length())));
}

bool QiyuManager::canBeInvited() const {
    const auto* me = player();
    // The limit itself still qualifies: with a limit of 30, a level 30 player can be invited and a
    // level 31 player cannot.
    return me && me->getLevel() <= data::ConstantData().getValue("Invite.Validate.Level") && !invite_.invited;
}

bool QiyuManager::checkJiayuanRedPoint() const {
    // isHaveRedPointWithIndex tests the level alone, so the switch is tested here to keep a closed
    // homestead without a mark.
    if (!QiyuFuctionIsOpenByIndex(static_cast<int>(data::QiYuType::JiaYuan))) return false;
    const auto* me = player();
    const auto* spins = me ? me->GetChallengeTimesInfo(data::EnumRecoverableResType::JIAYUAN_ZHUANPAN) : nullptr;
    // Either reason is enough: a turntable spin left, or an invitation still open to this player.
    // A missing spin record counts as no spins.
    return (spins && spins->getLeftChallengeTimes() > 0) || canBeInvited();
}

bool QiyuManager::checkBeInviteRedPoint() const {
    return QiyuFuctionIsOpenByIndex(static_cast<int>(data::QiYuType::JiaYuan)) && canBeInvited();
}

void QiyuManager::onReceiveInviteCodeEvent(const s2c::MY_NEW_INVITE_CODE_INFO& message) {
    // The whole record is replaced: a code of the older message goes with it.
    invite_ = InviteCodeRecord{.myCode = message.myCode.value_or(0),
                               .invited = message.invited.value_or(false),
                               .invitedAward = message.invitedAward.value_or(""),
                               .inviteCount = message.inviteCount.value_or(0),
                               .getRewardRecord = message.getRewardRecord.value_or("")};
    dispatch(UpdateInviteCodeInfo);
}

void QiyuManager::InviteCodeInfoMsgHandle(const s2c::MY_INVITE_CODE_INFO& message) {
    hideLoading();
    // Only these three fields are replaced; the codes and the award text of the held record stay,
    // unlike in onReceiveInviteCodeEvent.
    invite_.invited = message.invited.value_or(false);
    invite_.inviteCount = message.inviteCount.value_or(0);
    invite_.getRewardRecord = message.getRewardRecord.value_or("");
    dispatch(UpdateInviteCodeInfo);
}

void QiyuManager::GetCodeMsgHandle(const s2c::MY_INVITE_CODE& message) {
    hideLoading();
    invite_.code = message.myCode.value_or(0);
}

void QiyuManager::CheckInviteCodeMsgHandle(const s2c::VERIFY_INVITE_CODE_RESULT&) {
    hideLoading();
    // The arrival of the answer is what counts, as nothing is read from it. From here canBeInvited
    // is false and the invitation no longer raises a red point.
    invite_.invited = true;
    dispatch(CheckInviteCodeEvent);
}

void QiyuManager::VerifyInviteCode(std::int64_t code) {
    showLoading();
    const auto* device = Game::current().find<QKDeviceInfo>();
    const auto id = device ? device->getMachineOnlyID() : std::nullopt;
    // A device id that is absent or empty is sent as the text NULL, so the field is filled in
    // either case.
    send(c2s::VERIFY_NEW_INVITE_CODE{code, id && !id->empty() ? *id : std::string("NULL")});
}

void QiyuManager::CheckInviteCode(std::int64_t code) {
    showLoading();
    send(c2s::VERIFY_INVITE_CODE{code});
}

void QiyuManager::requestInviteCodeGift(int id) {
    showLoading();
    send(c2s::GET_SEND_REWARD{id});
}

void QiyuManager::requestHomeShare() {
    showLoading();
    send(c2s::HOME_SHARE_REQUEST{});
}

void QiyuManager::setLoginAcceptCode(std::optional<std::string> code) {
    // An absent or empty code leaves an earlier one in place, so a later call without a code does
    // not erase it.
    if (!code || code->empty()) return;
    loginAcceptCode_ = std::move(code);
}

void QiyuManager::openLoginAcceptLayer() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerToQueueAndCacheByFile(kLoginCodeLayer, LayerMode::BlockAndGray);
    alerts.show();
}

void QiyuManager::openInviteSuccessLayer() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerToQueueAndCacheByFile(kInviteSuccessLayer, LayerMode::BlockAndGray);
    alerts.show();
}

void QiyuManager::goShare(int type) {
    shareType_ = type;
    auto& alerts = the<AlertManager>();
    // The popups' usual mode: over the invitation it stands on the stacked veil and goes out of sight under the
    // share, where the invitation showed through undimmed and two titles stood together; alone, it dims the town.
    alerts.addLayerByFile(kInviteSendLayer, LayerMode::BlockAndGray);
    alerts.show();
}

void QiyuManager::goShare2() {
    // When no share type has been set by goShare, the share counts as an invitation; a type
    // already set is kept.
    if (!shareType_) shareType_ = kInviteShare;
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(kShareLayer);
    alerts.show();
}

void QiyuManager::sendShare() {
    // The type decides which message the server gets. It must therefore be set before the share
    // starts, because share calls this only once the SDK has reported success.
    if (shareType() == kLevelUpShare)
        send(c2s::HOME_LEVEL_SHARE_REQUEST{});
    else
        send(c2s::HOME_SHARE_REQUEST{});
}

std::string QiyuManager::bracketedServerName() {
    std::string server;
    if (const auto* saves = Game::current().find<login::SaveManager>())
        if (const auto* selected = saves->getCurrentSelectedServer()) server = saves->getServerName(*selected);
    // With no save service or no selected server the name is empty and the result is a bare pair
    // of brackets.
    return "[" + server + "]";
}

std::string QiyuManager::shareText() const {
    const auto* me = player();
    return plainText(homesteadInvitation(bracketedServerName(), me ? me->getPlayerName() : std::string(),
                                         std::to_string(invite_.myCode)));
}

void QiyuManager::share(int channel) {
    auto* sdk = Game::current().find<SorvelSdkAndroid>();
    if (!sdk) {
        // A build without the publisher's SDK (the desktop's) counts the share as made.
        sendShare();
        return;
    }
    // The SDK keeps the callback and may call it after this manager is gone. The weak handle tells
    // whether the scope still lives, and it must be checked before any member is touched.
    const auto alive = scope().weak();
    sdk->shareCallback = [this, alive](int code) {
        if (alive.expired()) return;
        if (code == SorvelSdkAndroid::LOGIN_SHARE_SUCESS)
            sendShare();
        else
            toastMessage(data::text("Jiayuan_share_fail"));
    };
    // The callback is in place before the call, so an answer given during the call is not lost. A
    // false return means that the share did not start, and the player is told so here.
    if (!sdk->shareGameInfo(channel, shareText())) toastMessage(data::text("Jiayuan_share_fail"));
}

// --- the escort convoy -----------------------------------------------------------------------------------------

void QiyuManager::onReceiveYaBiaoInfo(const s2c::YABIAO& message) {
    // Only the first convoy of the list is used. A message without one keeps the held record, yet
    // the event still goes out so that screens redraw.
    if (message.info && !message.info->empty()) {
        const auto& info = message.info->front();
        yabiao_ = YabiaoRecord{.id = info.id.value_or(1),
                               .startTime = info.startTime.value_or(0),
                               .endTime = info.endTime.value_or(0),
                               .status = info.status.value_or(0),
                               .leftFreeRefreshTime = info.leftFreeRefreshTime.value_or(0),
                               .leftYabiaoTime = info.leftYabiaoTime,
                               .nextRefreshCostSysee = info.nextRefreshCostSysee.value_or(0)};
    }
    dispatch(rewardYaBiao);
}

void QiyuManager::onReceiveRefreshYaBiao(const s2c::REFRESH_YABIAO_RESULT&) {
    hideLoading();
    dispatch(refreshYaBiao);
}

void QiyuManager::onReceiveBeginYaBiao(const s2c::YABIAO_RESULT&) {
    hideLoading();
    dispatch(beginYaBiao);
}

void QiyuManager::onReceiveRewardYaBiao(const s2c::GET_YABIAO_REWARD_RESULT&) {
    hideLoading();
    dispatch(rewardYaBiao);
}

// The new end comes with the next convoy record.
void QiyuManager::onReceiveClearCDYaBiao(const s2c::CLEAR_YABIAO_CDNOTIFY&) { hideLoading(); }

// This request raises no loading veil, because onReceiveYaBiaoInfo hides none. The four convoy
// actions below raise one, and each has a handler that takes it down.
void QiyuManager::RequestYaBiaoInfo() { send(c2s::QUERY_YABIAO{}); }

void QiyuManager::RequestRefreshYaBiao() {
    showLoading();
    send(c2s::REFRESH_YABIAO{});
}

void QiyuManager::RequestBeginYaBiao() {
    showLoading();
    send(c2s::YABIAO{});
}

void QiyuManager::RequestClearYaBiaoCD() {
    showLoading();
    send(c2s::REQUEST_CLEAR_YABIAO_CD{});
}

void QiyuManager::RequestGetYaBiaoReward() {
    showLoading();
    send(c2s::GET_YABIAO_REWARD{});
}

bool QiyuManager::YABIAOIsHaveRedPoint() const {
    // The server may leave the number of runs out; until it is known there is no red point in any
    // status.
    if (!yabiao_ || !yabiao_->leftYabiaoTime) return false;
    switch (yabiao_->status) {
        case 0:
            // In status 0 the mark depends on the runs left. The other statuses ignore that
            // number, so a convoy under way can raise the mark even when it was the last run.
            return *yabiao_->leftYabiaoTime > 0;
        case 1: {
            // Against the server's time as it stands, fractions of a second included.
            auto* me = Game::exists() ? Game::current().find<model::MainPlayer>() : nullptr;
            // The end is in milliseconds: with 10500, a clock at 10.4 seconds gives no mark and
            // one at 10.5 does. The floored nowMs() would hold it back until second 11.
            return me && double(yabiao_->endTime) <= me->getNowtime() * 1000;
        }
        default:
            return true;
    }
}

// --- the escort challenge --------------------------------------------------------------------------------------

void QiyuManager::onReceiveEscortingInfo(const s2c::ESCORTING_INFO& message) {
    auto* me = Game::current().find<model::MainPlayer>();
    // The present is taken in whole seconds, the unit of enableTime, and is 0 when no player
    // exists.
    const auto now = me ? std::int64_t(std::floor(me->getNowtime())) : 0;
    const std::int64_t wait = message.remainWaitTime.value_or(0);
    // The wait is rounded up to whole seconds so that the challenge does not open early: at second
    // 100 a wait of 1500 ms gives 100 + 2499 / 1000 = 102, and one of 1000 ms gives 101.
    escorting_ = EscortingRecord{.type = message.type.value_or(0),
                                 .times = message.times.value_or(0),
                                 .days = message.days.value_or(0),
                                 .remainWaitTime = wait,
                                 .enableTime = now + (wait + 999) / 1000};
    // The finished mark is dropped once the record shows fewer days than the escort needs, as
    // after a new one has begun. Without a table row the mark stays as it is.
    if (const auto* row = data::EscortingSetting().objectByID(escorting_->type);
        row && row->total_day > escorting_->days)
        escortingFinishMark_ = false;
    dispatch(EscortingInfoUpdate);
}

void QiyuManager::onReceiveEscortingFinish(const s2c::ESCORTING_FINISH&) {
    escortingFinishMark_ = true;
    dispatch(EscortingFinish);
}

int QiyuManager::getEscortingWaitTime() const {
    // remainWaitTime is the wait as it was on arrival and is not counted down, so here it only
    // tells whether there was one. What is left comes from enableTime: 102 at second 100 gives 2,
    // and at second 105 it is held at 0.
    if (!escorting_ || escorting_->remainWaitTime == 0) return 0;
    return int(std::max<std::int64_t>(0, escorting_->enableTime - nowMs() / 1000));
}

std::optional<std::pair<int, int>> QiyuManager::getEscortingStatus() const {
    if (!escorting_) return std::nullopt;
    const auto* row = data::EscortingSetting().objectByID(escorting_->type);
    if (!row) return std::nullopt;
    // Used-up tries are tested before the wait, so with 3 of 3 made the status says so even while
    // a wait is running. The second value of the pair is the seconds to wait, and 0 in the other
    // two statuses.
    if (row->max_times <= escorting_->times) return std::pair{Escorting_Status_TodayTimes_Is_Zero, 0};
    const int wait = getEscortingWaitTime();
    if (wait == 0) return std::pair{Escorting_Status_Can_Challenge, 0};
    return std::pair{Escorting_Status_Coming, wait};
}

bool QiyuManager::EscortingHaveRedPoint() const {
    const auto status = getEscortingStatus();
    // No record or no table row gives no status, and so no red point.
    return status && status->first == Escorting_Status_Can_Challenge;
}

void QiyuManager::requestChallengeEscorting(int value) {
    // Nothing is sent before the escort's first record.
    if (!escorting_) return;
    const auto* row = data::EscortingSetting().objectByID(escorting_->type);
    if (!row) return;
    // The tests follow the order of getEscortingStatus, tries first and then the wait, so the
    // reason told to the player agrees with the status on screen.
    if (escorting_->times >= row->max_times) {
        toastMessage(data::text("QiyuManager_hujia_tips2"));
        return;
    }
    if (getEscortingWaitTime() > 0) {
        toastMessage(data::text("QiyuManager_hujia_tips3"));
        return;
    }
    send(c2s::CHALLENGE_ESCORTING{value});
}

void QiyuManager::requestGetEscortingReward() {
    // The mark is set by the server's finish message and cleared by restart or by a record with
    // days still to go. Asking for the reward does not clear it.
    if (!escortingFinishMark_) {
        toastMessage(data::text("QiyuManager_hujia_tips"));
        return;
    }
    send(c2s::GET_ESCORTING_REWARD{});
}

}  // namespace nf::encounters

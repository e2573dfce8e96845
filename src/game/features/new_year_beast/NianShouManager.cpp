/*
 * Keeps the event's beasts and coins as the server last reported them and stands between its
 * messages and the layers. A request shows the loading sign, and the handler of an answer hides
 * it, updates the lists and then opens a layer or dispatches an event. That order matters, because
 * the layer reads the lists back from here while it builds itself. refreshBeastData sorts the
 * reported beasts into those on the player's field and those away, and remembers one that was
 * driven on or escaped for its notice.
 */
#include "game/features/new_year_beast/NianShouManager.h"

#include "framework/core/QKArray.h"
#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/ConstantTable.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/features/new_year_beast/NianShouMainLayer.h"
#include "game/features/new_year_beast/NianShouTanChuLayer.h"
#include "game/model/MainPlayer.h"

namespace nf::new_year_beast {
namespace {

using Events = events::OperationActivitiesManager;

// The same constant that the main layer reads as others_, so both work out the same time left for
// a beast.
double otherRoundSeconds() { return data::ConstantData().getValue("MonsterNian.Others.TimeLimitation"); }

// None is for beasts that belong in neither list, such as an escaped one that only needs a notice.
enum class Sorted { Field, Away, None };

/// The game's list sort, whose steps decide the order of beasts that compare equal.
std::vector<BeastPtr> sortedBy(const std::vector<BeastPtr>& beasts, const QKArray<BeastPtr>::Comparator& before) {
    QKArray<BeastPtr> sorted;
    for (const BeastPtr& beast : beasts) sorted.pushBack(beast);
    sorted.sort(before);
    return {sorted.begin(), sorted.end()};
}

}  // namespace

NianShouManager::NianShouManager() {
    addProto(&NianShouManager::onOpen);
    addProto(&NianShouManager::onPush);
    addProto(&NianShouManager::onDrive);
    addProto(&NianShouManager::onDraw);
    addProto(&NianShouManager::onRedPoint);
}

// --- requests ---------------------------------------------------------------------------------------------------

void NianShouManager::requestOpenNianShouMainLayer() {
    // Outside the event only a toast appears: no message is sent and no loading sign is left
    // waiting for an answer.
    if (!activityOpenBool()) {
        toastMessage(data::text("Nainshou_NotOpen"));
        return;
    }
    showLoading();
    send(c2s::OPEN_DRIVE_BEAST_INFO{});
}

void NianShouManager::requestDaNianShou(int beastId) {
    showLoading();
    send(c2s::DRIVE_BEAST{beastId});
}

void NianShouManager::requestRefreshBeast() {
    showLoading();
    send(c2s::REFRESH_NEXT_BEAST{});
}

void NianShouManager::requestMoney(int index) {
    showLoading();
    send(c2s::DRAW_BEAST_MONEY{index});
}

// --- the event's hours ------------------------------------------------------------------------------------------

void NianShouManager::refreshTime() {
    // Without a record the window keeps its earlier hours, so hasActivity_ has to be checked along
    // with it.
    const events::ActivityRecord* record = the<Events>().getActivityInfoByType(Events::Type_NianShou);
    hasActivity_ = record != nullptr;
    if (!record) return;
    window_.begin = record->beginTime;
    window_.end = record->endTime;
}

bool NianShouManager::activityOpenBool(bool ignoreHours) {
    refreshTime();
    return hasActivity_ && window_.open(the<model::MainPlayer>().getNowtime(), ignoreHours);
}

// --- the lists --------------------------------------------------------------------------------------------------

double NianShouManager::leftTimeOf(const BeastInfo& beast, double now) {
    // Zero or less means the time is up. A beast refreshed at 7200000 ms with a limit of 3600
    // seconds, at 9000 on the clock, has 7200 + 3600 - 9000 = 1800 seconds left.
    return double(beast.refreshTime()) / 1000 + otherRoundSeconds() - now;
}

// Starts from empty lists and no remembered beast, so a notice can come only from the message just
// received.
void NianShouManager::refreshBeastData(const DriveBeastInfo& info) {
    playBeastList_.clear();
    waitBeastList_.clear();
    dropMoneyList_.clear();
    drivingBeastData_.reset();
    escapeBeastData_.reset();
    const std::int64_t own = the<model::MainPlayer>().getPlayerId();
    std::vector<BeastPtr> away, field;
    for (const BeastPtr& beast : info.infos) {
        const s2c::BeastInfo& r = beast->record;
        const int escape = r.isEscape.value_or(0), round = r.round.value_or(0);
        const bool mine = r.player.value_or(0) == own, toMe = r.toPlayer.value_or(0) == own;
        const bool toNobody = r.toPlayer.value_or(0) == 0;
        // What no branch below claims stays on the field, such as a beast in round 1 or one that
        // came to this player in round 2 and has not escaped.
        Sorted where = Sorted::Field;
        // The order of the tests matters. The player's own beast just driven on in round 2 would
        // also pass the later "!toMe && round == 2" test, but would then not be remembered for the
        // notice.
        if (escape == 1 && mine && round == 2) {
            drivingBeastData_ = beast;
            where = Sorted::Away;
        } else if (escape == 1 && toMe && round == 2) {
            where = Sorted::Field;
        } else if (escape == 1 && mine && round == 3) {
            where = Sorted::Field;
        } else if (escape == 1 && toMe && round == 3) {
            drivingBeastData_ = beast;
            where = Sorted::Away;
        } else if (escape == 2 && mine && round == 3) {
            escapeBeastData_ = beast;
            where = Sorted::None;
        } else if (escape == 2 && toMe && round == 3) {
            where = Sorted::None;
        } else if (escape == 2 && toNobody && round == 2) {
            escapeBeastData_ = beast;
            where = Sorted::None;
        } else if (!toMe && round == 2) {
            where = Sorted::Away;
        } else if (toMe && round == 3) {
            where = Sorted::Away;
        }
        if (where == Sorted::Away) away.push_back(beast);
        if (where == Sorted::Field) field.push_back(beast);
    }
    // These calls also drop the beasts whose time is up, so a beast sorted as away or on the field
    // may still not be listed.
    refreshWaitBeastData(std::move(away));
    refreshPlayBeastData(std::move(field));
    dropMoneyList_ = info.dropMoney;
}

// Without an argument the present list is checked again, which is how the main layer renews its
// slots when a clock runs out.
void NianShouManager::refreshWaitBeastData(std::optional<std::vector<BeastPtr>> beasts) {
    const std::vector<BeastPtr> from = beasts ? std::move(*beasts) : waitBeastList_;
    const double now = the<model::MainPlayer>().getNowtime();
    std::vector<BeastPtr> kept;
    for (const BeastPtr& beast : from) {
        beast->leftTime = leftTimeOf(*beast, now);
        if (*beast->leftTime <= 0) continue;
        // In round 2 the beast is with its receiver and shows that player's icon; otherwise it
        // shows the owner's.
        beast->showIcon = beast->round() == 2 ? beast->record.toIcon.value_or(0) : beast->record.icon.value_or(0);
        const data::RoleRow* role = data::RoleData().objectByID(*beast->showIcon);
        beast->path = role ? std::optional(role->getIconPath()) : std::nullopt;
        kept.push_back(beast);
    }
    // The beast with the least time left comes first. The numbers are given after sorting and
    // count from 1, because noticeOf takes them as places in this list.
    waitBeastList_ = sortedBy(kept, [](const BeastPtr& a, const BeastPtr& b) { return *a->leftTime < *b->leftTime; });
    for (std::size_t i = 0; i < waitBeastList_.size(); ++i) waitBeastList_[i]->index = int(i) + 1;
}

void NianShouManager::refreshPlayBeastData(std::optional<std::vector<BeastPtr>> beasts) {
    const std::vector<BeastPtr> from = beasts ? std::move(*beasts) : playBeastList_;
    const double now = the<model::MainPlayer>().getNowtime();
    std::vector<BeastPtr> kept;
    for (const BeastPtr& beast : from) {
        // A beast in round 1 has no time limit and is kept however old it is.
        if (beast->round() != 1) {
            beast->leftTime = leftTimeOf(*beast, now);
            if (*beast->leftTime <= 0) continue;
        }
        kept.push_back(beast);
    }
    // The beast refreshed earliest comes first.
    playBeastList_ =
        sortedBy(kept, [](const BeastPtr& a, const BeastPtr& b) { return a->refreshTime() < b->refreshTime(); });
}

// --- messages ---------------------------------------------------------------------------------------------------

void NianShouManager::onOpen(const s2c::OPEN_DRIVE_BEAST_INFO& message) {
    hideLoading();
    const DriveBeastInfo info = DriveBeastInfo::of(message);
    refreshBeastData(info);
    openNianShouMainLayer(info);
}

void NianShouManager::onPush(const s2c::RERESH_DRIVE_BEAST_INFO& message) {
    hideLoading();
    DriveBeastInfo info = DriveBeastInfo::of(message);
    refreshBeastData(info);
    // A beast driven on takes precedence if both were found in one message, so the event carries a
    // single type.
    if (drivingBeastData_)
        info.remveType = kDrivenOn;
    else if (escapeBeastData_)
        info.remveType = kEscaped;
    // Kept so that refreshNianShouMainLayer can send the same data again later and have the field
    // drawn anew.
    refreshData_ = info;
    // With a type set, only the leaving beast is played out on the field; without one the whole
    // field is rebuilt.
    if (info.remveType)
        dispatch(RemovBeastData, info);
    else
        dispatch(refreshBeastListData, info);
}

void NianShouManager::onDrive(const s2c::DRIVE_BEAST& message) {
    hideLoading();
    const s2c::BeastMoney money{message.index, message.money};
    // Stored before the event goes out, so the coin is in the list if the layer is built again.
    dropMoneyList_.push_back(money);
    dispatch(AddMoneyData, money);
}

void NianShouManager::onDraw(const s2c::DRAW_BEAST_MONEY& message) {
    hideLoading();
    // An answer without an index hides the loading sign but leaves the coin where it is.
    if (message.index) dispatch(RemoveMoneyData);
}

void NianShouManager::onRedPoint(const s2c::SEND_BEAST_RED_POINT& message) {
    hideLoading();
    beastRedPoint_ = message.have.value_or(0) == 1;
    dispatch(UpdateRedPoint);
}

// --- openers ----------------------------------------------------------------------------------------------------

void NianShouManager::openNianShouMainLayer(const DriveBeastInfo& info) {
    auto& alerts = the<AlertManager>();
    auto& layer = alerts.addLayerByFile<NianShouMainLayer>(kMainLayer);
    // The layer must exist before it is filled, as setInfo writes into its widgets.
    layer.setInfo(info);
    alerts.show();
}

// Picks the beast for a notice by stage and gives null when there is none or when the index is
// outside 1 to the list's size. Only stage 2 uses the index.
BeastPtr NianShouManager::noticeOf(int stage, int index) {
    BeastPtr beast;
    if (stage == BeastStage_1) beast = drivingBeastData_;
    if (stage == BeastStage_2 && index >= 1 && index <= int(waitBeastList_.size()))
        beast = waitBeastList_[std::size_t(index) - 1];
    if (stage == BeastStage_3) beast = escapeBeastData_;
    if (!beast) return nullptr;
    if (stage != BeastStage_3) {
        // The player in whose field the beast is now: the receiver in round 2, the owner in round 3.
        const bool second = beast->round() == 2;
        beast->showName = second ? beast->record.toName.value_or("") : beast->record.name.value_or("");
        beast->showIcon = second ? beast->record.toIcon.value_or(0) : beast->record.icon.value_or(0);
    }
    beast->flag = stage;
    return beast;
}

void NianShouManager::openNianShouTanChuLayer(int stage, int index) {
    const BeastPtr beast = noticeOf(stage, index);
    // No beast means no notice, so callers may ask without checking first.
    if (!beast) return;
    auto& alerts = the<AlertManager>();
    auto layer = makeLayer<NianShouTanChuLayer>();
    alerts.addLayer(layer, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
    layer->setInfo(beast);
    alerts.show();
}

void NianShouManager::refreshNianShouMainLayer() { dispatch(refreshBeastListData, refreshData_); }

void NianShouManager::clossAllLayer() {
    auto& alerts = the<AlertManager>();
    // Layers that are not open are skipped.
    for (std::string_view path : layerBuffer)
        if (BaseLayer* layer = alerts.getLayerByName(path)) alerts.closeAllToLayer(*layer);
}

}  // namespace nf::new_year_beast

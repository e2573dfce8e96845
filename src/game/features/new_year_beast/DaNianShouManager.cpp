/*
 * Sends the event's requests and keeps the replies for the screens to read. Each request shows the
 * loading sign and the matching handler hides it, stores the reply and only then dispatches an
 * event or opens a screen, because those at the other end read the new state through the getters.
 * Whether the event is open is worked out anew at each question from the activity record and the
 * player's current time.
 */
#include "game/features/new_year_beast/DaNianShouManager.h"

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/Texts.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"

namespace nf::new_year_beast {
namespace {

using Events = events::OperationActivitiesManager;

// The main screen is opened without a mode of its own, while the history passes one.
void openScreen(std::string_view path, std::optional<LayerMode> mode = std::nullopt) {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(path, mode);
    alerts.show();
}

}  // namespace

// Every reply needs its handler registered here. The handler's parameter type tells which message
// it takes, so a new reply means a new method and a new line.
DaNianShouManager::DaNianShouManager() {
    addProto(&DaNianShouManager::onOpen);
    addProto(&DaNianShouManager::onDrive);
    addProto(&DaNianShouManager::onRefresh);
    addProto(&DaNianShouManager::onPick);
    addProto(&DaNianShouManager::onRank);
    addProto(&DaNianShouManager::onHistory);
}

// --- requests ---------------------------------------------------------------------------------------------------

void DaNianShouManager::requestOpenDaNianShouMainLayer() {
    // Checked before the loading sign is shown: no request goes out on this path, so no reply
    // would come to hide the sign.
    if (!activityOpenBool()) {
        toastMessage(data::text("Nainshou_NotOpen"));
        return;
    }
    showLoading();
    send(c2s::OPEN_WORLD_BEAST{});
}

void DaNianShouManager::requestRefreshDaNianShouMainLayer() {
    showLoading();
    send(c2s::REFRESH_WORLD_BEAST{});
}

void DaNianShouManager::requestPick(int index) {
    showLoading();
    // The index is the one the server gave with the chest; the screen keeps its chests under the
    // same number.
    send(c2s::DRAW_DROP_GOODS{index});
}

void DaNianShouManager::requireRankRefresh() {
    showLoading();
    send(c2s::SEND_WORLD_BEAST_RANK{});
}

void DaNianShouManager::checkHistory() {
    showLoading();
    send(c2s::SEND_HISTORY{});
}

void DaNianShouManager::requestDrive(int kind) {
    showLoading();
    send(c2s::DRIVE_WORLD_BEAST{kind});
}

// --- the event's hours ------------------------------------------------------------------------------------------

void DaNianShouManager::refreshTime() {
    const events::ActivityRecord* record = the<Events>().getActivityInfoByType(Events::Type_DaNianShou);
    hasActivity_ = record != nullptr;
    if (!record) return;  // the times keep their last values
    window_.begin = record->beginTime;
    window_.end = record->endTime;
}

bool DaNianShouManager::activityOpenBool() {
    refreshTime();
    // hasActivity_ is tested first because the window keeps its old times when the record is gone,
    // and those alone could still look open.
    return hasActivity_ && window_.open(the<model::MainPlayer>().getNowtime());
}

bool DaNianShouManager::getBeastRedPoint() {
    const auto& bag = the<model::BagManager>();
    const int held = bag.getItemNumById(kFirecracker) + bag.getItemNumById(kFirework);
    // An empty bag settles the answer before the activity is looked up. One kind is enough: 0
    // firecrackers and 3 fireworks make 3.
    return held > 0 && activityOpenBool();
}

// --- replies ----------------------------------------------------------------------------------------------------

void DaNianShouManager::onOpen(const s2c::OPEN_WORLD_BEAST& reply) {
    hideLoading();
    WorldBeastInfo_ = reply;
    alldropGoods_ = reply.dropGoods.value_or(std::vector<s2c::BeastChest>{});
    dropGoods_ = alldropGoods_;
    openNianShouMainLayer();
}

void DaNianShouManager::onDrive(const s2c::DRIVE_WORLD_BEAST& reply) {
    hideLoading();
    // Stays optional as sent: a reply without hit points reads as 0 through getblood, which the
    // main screen shows as a beaten beast.
    WorldBeastInfo_.blood = reply.blood;
    // A throw without chests leaves an empty list, so the chests of the throw before are not
    // dropped a second time.
    dropGoods_ = reply.dropGoods.value_or(std::vector<s2c::BeastChest>{});
    WorldBeastInfo_.dropGoods = dropGoods_;
    WorldBeastInfo_.lastRefreshTime = reply.lastRefreshTime.value_or(0);
    dispatch(AttackReceive, reply);
}

// Updates the hit points and the time only; both chest lists stay as they were.
void DaNianShouManager::onRefresh(const s2c::REFRESH_WORLD_BEAST& reply) {
    hideLoading();
    WorldBeastInfo_.blood = reply.blood;
    WorldBeastInfo_.lastRefreshTime = reply.lastRefreshTime;
    dispatch(receiveLayer);
}

// The reply's content is not used: the main screen remembers by itself which chest it asked for.
void DaNianShouManager::onPick(const s2c::DRAW_DROP_GOODS& /*reply*/) {
    hideLoading();
    dispatch(receivePick);
}

void DaNianShouManager::onRank(const s2c::SEND_WORLD_BEAST_RANK& reply) {
    hideLoading();
    // A missing rank becomes 0, which the main screen takes as no rank to show.
    myRank_ = reply.myRank.value_or(0);
    myScore_ = reply.myScore.value_or(0);
    PaiMingInfo_ = reply.infos.value_or(std::vector<s2c::WorldBeastRank>{});
    dispatch(receiverefresh, reply);
}

void DaNianShouManager::onHistory(const s2c::SEND_HISTORY& reply) {
    hideLoading();
    // Replaced as a whole before the popup opens, so an answer without records empties the list
    // instead of leaving the old one.
    hsitoryList_ = reply.records.value_or(std::vector<s2c::BeastHistory>{});
    openHistoryLayer();
}

// --- openers ----------------------------------------------------------------------------------------------------

void DaNianShouManager::openNianShouMainLayer() { openScreen(kMainLayer); }

// The history is a popup: in the popups' usual mode it dims what it stands over and takes the taps beside it.
void DaNianShouManager::openHistoryLayer() { openScreen(kHistoryLayer, LayerMode::BlockAndGray); }

}  // namespace nf::new_year_beast

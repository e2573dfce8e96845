/*
 * Holds the cave run and turns server messages into the one state that the screens and requests
 * obey. Handlers store the reported progress in floorMax, chestGotMark and the two maps, and
 * mathFloorState() derives from these whether a fight, a chest or a buff is due, setting floor to
 * match. Much of the code reads floor afterwards, so the state has to be derived again after
 * progress changes and before floor is used. Requests mostly check that state and put up the
 * loading sign, which the reply handlers take down. A loss is kept apart in isFail, which
 * mathFloorState() does not look at.
 */
#include "game/features/cave/NorthClimbManager.h"

#include <cmath>

#include "framework/core/Log.h"
#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/DropTables.h"
#include "game/data/FightModeTables.h"
#include "game/data/Texts.h"
#include "game/data/TowerTables.h"
#include "game/features/campaign/StarBoxPanel.h"
#include "game/features/cave/ClimbChooseLayer.h"
#include "game/features/tower/TowerSweep.h"
#include "game/model/MainPlayer.h"
#include "messages/cave.h"
#include "messages/login.h"

namespace nf::cave {
namespace {

// Absent message fields become 0 or an empty list. The initialisers follow the member order of
// CaveFloor; most are plain ints, so a swapped pair would still compile.
template <class Record>
CaveFloorPtr floorOf(const Record& r) {
    return std::make_shared<CaveFloor>(CaveFloor{r.sectionId.value_or(0), r.formationId.value_or(0),
                                                 r.score.value_or(0), r.options.value_or(std::vector<int>{}),
                                                 r.choice.value_or(0)});
}

// A template because list entries, the single offer message and the choice reply all carry these
// fields.
template <class Record>
CaveAttribute attributeOf(const Record& r) {
    return {r.index.value_or(0), r.option.value_or(std::vector<int>{}), r.choice.value_or(0), r.skip.value_or(false)};
}

void toast(std::string_view key) { toastMessage(data::text(key)); }

int floorCount() { return int(data::NorthCaveData().size()); }

}  // namespace

// maxLength is const and read from the floor table here, so the table must be loaded before the
// manager is made; restart() leaves it as it is.
NorthClimbManager::NorthClimbManager() : maxLength(floorCount()) {
    addProto(&NorthClimbManager::onReceiveNorthCaveDetails);
    addProto(&NorthClimbManager::onReceiveChallengeNorthCaveResult);
    addProto(&NorthClimbManager::onReceiveNorthCaveGameLevelListMsg);
    addProto(&NorthClimbManager::onReceivNorthCaveChangeOptionSuccess);
    addProto(&NorthClimbManager::onReceiveNorthCaveAttributeInfo);
    addProto(&NorthClimbManager::onReceiveNorthCaveAttributeList);
    addProto(&NorthClimbManager::onReceiveNorthCaveAttributeChoiceSuccess);
    addProto(&NorthClimbManager::onReceivNorthCaveChestGotMarkUpdate);
    addProto(&NorthClimbManager::onReceiveResetNorthCaveResult);
    addProto(&NorthClimbManager::onReceiveNorthCaveSweepResult);
}

void NorthClimbManager::restart() {
    northDiamod = floor = floorMax = maxPassCount = maxSweepCount = chestGotMark = remainResetCount = 0;
    // Makes the next showNorthMountainLayer() fetch the details before it opens the map.
    needGetInfo = true;
    isFail = false;
    sectionId.reset();
    northCaveFloorInfo_.clear();
    northCaveAttributeInfo_.clear();
}

// Derives the state from floorMax, the next floor to fight. The order of the tests is the order of
// play: chest, end of the run, buff, next fight. With floorMax 4 and chestGotMark 0, three floors
// are passed and round 1's chest is due on floor 3; with the mark at 1, an open offer for round 1
// gives Buff, still on floor 3; once that is settled the result is Fight on floor 4. It writes
// floor, so even a mere query changes what later calls read.
CaveState NorthClimbManager::mathFloorState() {
    const int passed = floorMax - 1;
    // Chests and buffs come only after a full round, so with 0, 1, 2 or 4 floors passed the next
    // fight is due at once.
    if (passed <= 0 || passed % kFloorsPerRound != 0) {
        floor = floorMax;
        return CaveState::Fight;
    }
    const int rounds = passed / kFloorsPerRound;
    // chestGotMark counts in rounds: a mark of 1 covers round 1, and 6 passed floors (2 rounds)
    // then still owe a chest.
    if (rounds > chestGotMark) {
        floor = passed;
        return CaveState::Chest;
    }
    // Comes after the chest test, so the last round's chest can still be collected. floor is held
    // at maxLength because floorMax may be maxLength + 1, which has no floor row.
    if (floorMax >= maxLength) {
        floor = maxLength;
        return CaveState::AllPassed;
    }
    // A round with no offer on record counts as settled and does not hold up the run.
    if (const auto it = northCaveAttributeInfo_.find(rounds);
        it != northCaveAttributeInfo_.end() && it->second.choice == 0 && !it->second.skip) {
        floor = passed;
        return CaveState::Buff;
    }
    floor = floorMax;
    return CaveState::Fight;
}

// ---- screens ----------------------------------------------------------------------------------------------------

void NorthClimbManager::showNorthMountainLayer(std::optional<bool> keepTop) {
    // The first call only asks for the data; onReceiveNorthCaveDetails() clears the flag and calls
    // again with keepTop set.
    if (needGetInfo) {
        showLoading();
        send(c2s::GET_NORTH_CAVE_DETAILS{});
        return;
    }
    auto& alerts = the<AlertManager>();
    if (!keepTop.value_or(false)) alerts.close();
    mathFloorState();
    alerts.addLayerByFile(kMapLayer, LayerMode::BlockAndGray);
    alerts.show();
}

void NorthClimbManager::showClimbChooseLayer(const CaveFloorPtr& floorRecord) {
    // Tested on its own because mathFloorState() would still report Fight after a loss.
    if (isFail) return toast("BEIKU_HAS_NOT_PASS");
    switch (mathFloorState()) {
        case CaveState::Chest:
            return toast("BEIKU_GET_AND_PASS");
        case CaveState::Buff:
            return toast("NorthClimbManager_choose_att_next_level");
        case CaveState::AllPassed:
            return toast("BEIKU_ALL_PASS");
        case CaveState::Fight:
            break;
    }
    auto& alerts = the<AlertManager>();
    // The popup receives the shared record itself, so a choice made there is seen by every other
    // holder of it.
    alerts.addLayerByFile<ClimbChooseLayer>(kChooseLayer, LayerMode::BlockAndGray).loadMissionInfo(floorRecord);
    alerts.show();
}

bool NorthClimbManager::isInspireOpen() const {
    if (!Game::current().find<AlertManager>()) return false;
    for (BaseLayer* layer : the<AlertManager>().openLayers())
        if (layer && layer->layerName() == kInspireLayer) return true;
    return false;
}

void NorthClimbManager::showClimbInspireLayer() {
    // A reconnect shows every screen again: the one popup that waits for the choice stays the only one.
    if (isInspireOpen()) return;
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(kInspireLayer, LayerMode::BlockAndGray);
    alerts.show();
}

void NorthClimbManager::showOpenBoxLayer() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(kOpenBoxLayer, LayerMode::BlockAndGray);
    alerts.show();
}

std::optional<QKArray<data::RewardDisplay>> NorthClimbManager::roundChest() const {
    // The chest stands in the row of the round's last floor, so floor is rounded up: floor 4 gives
    // 2 * 3 = 6, and floor 3 stays 3.
    const int chestFloor = int(std::ceil(double(floor) / kFloorsPerRound)) * kFloorsPerRound;
    const auto* row = data::NorthCaveData().objectByID(chestFloor);
    if (!row) {
        logWarning("north cave: no floor row " + std::to_string(chestFloor));
        return std::nullopt;
    }
    auto rewards = data::RewardConfigureData().GetRewardItemListById(row->chest);
    if (!rewards) logWarning("north cave: no chest reward " + std::to_string(row->chest));
    return rewards;
}

// Only Fight leads to the preview; a chest that is due is requested at once. The state call also
// sets floor, on which both roundChest() and the request depend.
void NorthClimbManager::showBox() {
    switch (mathFloorState()) {
        case CaveState::Buff:
            return toast("BEIKU_CHEST_ALREAY_OPEN");
        case CaveState::Chest:
            return requestGetCaveChestReward();
        case CaveState::AllPassed:
            return toast("BEIKU_ALL_PASS");
        case CaveState::Fight:
            break;
    }
    const auto rewards = roundChest();
    if (!rewards) return;
    auto& alerts = the<AlertManager>();
    alerts
        .addLayerToQueueAndCacheByFile<campaign::StarBoxPanel>(kBoxShowLayer, LayerMode::BlockAndGrayClose,
                                                               LayerTween::Tween1)
        .loadData(*rewards, data::text("NorthClimbManager_reward_title"));
    alerts.show();
}

void NorthClimbManager::showQuickPassReslutListLayer(const s2c::NORTH_CAVE_SWEEP_RESULT& m) {
    // Without an AlertManager just the list is left out; the sweep's progress has already been
    // stored by the caller.
    if (!Game::current().find<AlertManager>()) return;
    campaign::QuickPassReslutListLayer::open(campaign::QuickPassReslutListLayer::kNorthCavePath,
                                             tower::sweepRecordOf(m.result));
}

// ---- requests ---------------------------------------------------------------------------------------------------

void NorthClimbManager::ChallengeNorthCave(int floorId, int choice, int extra) {
    the<AlertManager>().close();
    showLoading();
    // Remembered for getNowFloorOption(), since floor moves on once the fight is won.
    sectionId = floorId;
    send(c2s::CHALLENGE_NORTH_CAVE{floorId, choice, extra});
}

void NorthClimbManager::RequestChangeCaveOption(int floorId) {
    showLoading();
    send(c2s::REQUEST_CHANGE_CAVE_OPTION{floorId});
}

void NorthClimbManager::RequestChoiceCaveAttribute(int buffId) {
    // 0 declines the offer and needs neither a row nor tokens. For a purchase the price is only
    // compared here; it is taken off when the server confirms.
    if (buffId != 0) {
        const auto* buff = data::NorthCaveExterAttrData().objectByID(buffId);
        if (!buff) {
            logWarning("north cave: no buff row " + std::to_string(buffId));
            return;
        }
        if (northDiamod < buff->consume) return toast("BEIKU_NOT_ENOUGH_TOKENS");
    }
    // round() divides floor by 3, so floors 1 and 2 give 0, meaning no round is finished. While a
    // buff is pending floor is the round's last one: 3 gives round 1, 6 gives round 2.
    if (round() == 0) return;
    showLoading();
    send(c2s::REQUEST_CHOICE_CAVE_ATTRIBUTE{buffId, round()});
}

// Names the round through floor, which mathFloorState() must have set to the finished round's last
// floor. The answer is a new chestGotMark.
void NorthClimbManager::requestGetCaveChestReward() {
    if (round() == 0) return;
    showLoading();
    send(c2s::REQUEST_GET_CAVE_CHEST_REWARD{round()});
}

void NorthClimbManager::RequestResetNorthCave() {
    // The count is not lowered here; the server's details set it, and the daily reset puts it back
    // to 1.
    if (remainResetCount <= 0) return toast("BEIKU_CAN_NOT_RESET");
    showLoading();
    send(c2s::REQUEST_RESET_NORTH_CAVE{});
}

// The shared gate of both sweep requests; it shows the reason itself when it refuses, so callers
// just return.
bool NorthClimbManager::sweepAllowed() {
    if (isFail) {
        toast("BEIKU_HAS_NOT_PASS");
        return false;
    }
    switch (mathFloorState()) {
        case CaveState::Chest:
            toast("BEIKU_GET_AND_SWEEP");
            return false;
        case CaveState::Buff:
            toast("BEIKU_CHOICE_ATTRIBUTE_AND_SWEEP");
            return false;
        case CaveState::AllPassed:
            toast("BEIKU_ALL_PASS");
            return false;
        case CaveState::Fight:
            break;
    }
    // maxSweepCount is compared as a floor number: with 5, floor 5 may be swept and floor 6 may
    // not. floor is current because the state was derived just above.
    if (floor > maxSweepCount) {
        toast("BEIKU_CAN_NOT_SWEEP");
        return false;
    }
    return true;
}

void NorthClimbManager::NorthCaveSweepRequest() {
    if (!sweepAllowed()) return;
    showLoading();
    send(c2s::NORTH_CAVE_SWEEP_REQUEST{0});
}

void NorthClimbManager::OneKeySweepRequest() {
    if (!sweepAllowed()) return;
    showLoading();
    send(c2s::ONE_KEY_SWEEP_REQUEST{});
}

// ---- server messages --------------------------------------------------------------------------------------------

void NorthClimbManager::tokensChanged(int tokens) {
    northDiamod = tokens;
    // The batch is empty, so the event only says that something changed; the new count has to be
    // read from northDiamod.
    the<Director>().dispatch(model::MainPlayer::ResourceUpdateNotifyBatch, std::vector<s2c::ResourceAmount>{});
}

// Replaces the whole run. It serves both the first load, which then opens the map, and later
// updates, which send the reset event to a map already in use.
void NorthClimbManager::onReceiveNorthCaveDetails(const s2c::NORTH_CAVE_DETAILS& m) {
    hideLoading();
    // An id of 0 means that all floors are cleared and becomes maxLength + 1, so that
    // mathFloorState() counts maxLength floors as passed.
    floorMax = nextFloorOf(m.currentId.value_or(0));
    floor = floorMax;
    maxPassCount = m.maxPassCount.value_or(0);
    maxSweepCount = m.maxSweepCount.value_or(0);
    chestGotMark = m.chestGotMark.value_or(0);
    remainResetCount = m.remainResetCount.value_or(0);
    tokensChanged(m.tokens.value_or(0));
    isFail = m.hasNotPass.value_or(false);
    // Entry i is floor i; the records are shared with the screens, which edit a floor's choice on them.
    northCaveFloorInfo_.clear();
    int i = 0;
    for (const auto& record : m.gameLevel.value_or(std::vector<s2c::CaveFloorRecord>{})) {
        auto floorRecord = floorOf(record);
        // i is still the previous position here, hence i + 1; the key on the next line is the same
        // number.
        floorRecord->sectionId = floorRecord->sectionId > 0 ? floorRecord->sectionId : i + 1;
        northCaveFloorInfo_[++i] = std::move(floorRecord);
    }
    northCaveAttributeInfo_.clear();
    // Offers are keyed by their position too, so the first entry belongs to round 1, the number
    // mathFloorState() looks up.
    i = 0;
    for (const auto& record : m.attribute.value_or(std::vector<s2c::CaveAttributeRecord>{}))
        northCaveAttributeInfo_[++i] = attributeOf(record);
    if (needGetInfo) {
        // Has to be cleared before the call below, which would otherwise request the details again
        // instead of opening the map.
        needGetInfo = false;
        showNorthMountainLayer(true);
        return;
    }
    mathFloorState();
    dispatch(RESET_NORTH_CAVE_RESULT);
}

void NorthClimbManager::onReceiveChallengeNorthCaveResult(const s2c::CHALLENGE_NORTH_CAVE_RESULT& m) {
    hideLoading();
    // A score of 0 is a loss: floorMax, the stars and the tokens stay as they were.
    if (m.score.value_or(0) == 0) {
        isFail = true;
        return;
    }
    floorMax = nextFloorOf(m.nextId.value_or(0));
    // floor still names the floor just fought, so the stars must be stored before mathFloorState()
    // moves it: after a win on floor 2 they go to record 2, and only then does floor become 3.
    if (const auto it = northCaveFloorInfo_.find(floor); it != northCaveFloorInfo_.end())
        it->second->score = m.score.value_or(0);
    tokensChanged(m.tokens.value_or(northDiamod));
    mathFloorState();
}

void NorthClimbManager::onReceiveNorthCaveGameLevelListMsg(const s2c::NORTH_CAVE_GAME_LEVEL_LIST& m) {
    for (const auto& record : m.gameLevel.value_or(std::vector<s2c::CaveFloorRecord>{})) {
        auto fresh = floorOf(record);
        // Puts a new record in place of the old one, so a screen that still holds the earlier
        // pointer does not see the change. Entries without a floor number are dropped.
        if (fresh->sectionId > 0) northCaveFloorInfo_[fresh->sectionId] = std::move(fresh);
    }
}

void NorthClimbManager::onReceivNorthCaveChangeOptionSuccess(const s2c::NORTH_CAVE_CHANGE_OPTION_SUCCESS& m) {
    hideLoading();
    const auto it = northCaveFloorInfo_.find(m.sectionId.value_or(0));
    if (it == northCaveFloorInfo_.end()) return;
    // Changed in place, so screens holding this record see the new options. The choice bits refer
    // to positions in the old list and are therefore cleared.
    it->second->options = m.options.value_or(std::vector<int>{});
    it->second->choice = 0;
    dispatch(NORTH_CAVE_CHANGE_OPTION_SUCCESS);
}

void NorthClimbManager::onReceiveNorthCaveAttributeInfo(const s2c::NORTH_CAVE_ATTRIBUTE_INFO& m) {
    const CaveAttribute attribute = attributeOf(m);
    // Keyed by the message's own index, which has to be the round number for mathFloorState() to
    // find the offer.
    northCaveAttributeInfo_[attribute.index] = attribute;
}

void NorthClimbManager::onReceiveNorthCaveAttributeList(const s2c::NORTH_CAVE_ATTRIBUTE_LIST&) {}

void NorthClimbManager::onReceiveNorthCaveAttributeChoiceSuccess(const s2c::NORTH_CAVE_ATTRIBUTE_CHOICE_SUCCESS& m) {
    hideLoading();
    if (m.info) {
        const CaveAttribute info = attributeOf(*m.info);
        northCaveAttributeInfo_[info.index] = info;
        // The price comes from the table, as no token count is read from this reply: 10 tokens and
        // a price of 3 leave 7. A declined offer costs nothing.
        if (!info.skip && info.choice != 0)
            if (const auto* buff = data::NorthCaveExterAttrData().objectByID(info.choice))
                tokensChanged(northDiamod - buff->consume);
    }
    if (auto* alerts = Game::current().find<AlertManager>()) alerts->close();  // the inspiration popup
    // Must precede the event: the map works out the new round from floor, and with floor still at
    // 3 instead of 4 it would draw round 1 again.
    floor = floorMax;
    dispatch(NORTH_CAVE_ATTRIBUTE_CHOICE_SUCCESS);
}

void NorthClimbManager::onReceivNorthCaveChestGotMarkUpdate(const s2c::NORTH_CAVE_CHEST_GOT_MARK_UPDATE& m) {
    hideLoading();
    chestGotMark = m.chestGotMark.value_or(chestGotMark);
    // In this state floor is the finished round's last floor, so roundChest() returns the chest
    // just opened.
    if (mathFloorState() == CaveState::Buff) {
        const auto rewards = roundChest();
        if (!rewards) return;
        // A chest of one entry shows no reward list: the offer comes at once. Otherwise the list comes first and
        // the map's next refresh brings the offer.
        if (rewards->size() == 1) showClimbInspireLayer();
    }
    dispatch(NORTH_CAVE_CHEST_GOT_MARK_UPDATE);
}

// Only puts the run back to floor 1 and empties the records. The loading sign and the redraw are
// left to onReceiveNorthCaveDetails(), which also brings the new reset count.
void NorthClimbManager::onReceiveResetNorthCaveResult(const s2c::RESET_NORTH_CAVE_RESULT&) {
    northDiamod = 0;
    chestGotMark = 0;
    isFail = false;
    floor = floorMax = 1;
    northCaveFloorInfo_.clear();
    northCaveAttributeInfo_.clear();
}

void NorthClimbManager::onReceiveNorthCaveSweepResult(const s2c::NORTH_CAVE_SWEEP_RESULT& m) {
    hideLoading();
    floorMax = nextFloorOf(m.nextId.value_or(0));
    tokensChanged(m.tokens.value_or(northDiamod));
    mathFloorState();
    // Swept floors count as cleared with all three stars; entries for unknown floors are skipped.
    for (const auto& entry : m.result.value_or(std::vector<s2c::CaveSweepRecord>{}))
        if (const auto it = northCaveFloorInfo_.find(entry.id.value_or(0)); it != northCaveFloorInfo_.end())
            it->second->score = 3;
    showQuickPassReslutListLayer(m);
}

// ---- queries ----------------------------------------------------------------------------------------------------

std::vector<int> NorthClimbManager::getNowFloorOption() const {
    std::vector<int> accepted;
    if (!sectionId) return accepted;
    const auto it = northCaveFloorInfo_.find(*sectionId);
    if (it == northCaveFloorInfo_.end()) return accepted;
    const CaveFloor& record = *it->second;
    for (std::size_t i = 0; i < record.options.size() && i < 2; ++i)
        if (record.choice & (1 << i)) accepted.push_back(record.options[i]);
    return accepted;
}

const CaveAttribute* NorthClimbManager::getNorthCaveAttributeInfoByFloor() const {
    if (round() == 0) return nullptr;
    const auto it = northCaveAttributeInfo_.find(round());
    // Points into the map, so it must not be kept across a restart, a reset or a new details
    // message, which clear the entries.
    return it == northCaveAttributeInfo_.end() ? nullptr : &it->second;
}

std::pair<std::map<int, int>, int> NorthClimbManager::getAttributeInfo() const {
    constexpr int kHundredths = 100;
    std::map<int, int> sums;
    int bought = 0;
    for (const auto& [round, record] : northCaveAttributeInfo_) {
        if (record.choice == 0 || record.skip) continue;
        const auto* buff = data::NorthCaveExterAttrData().objectByID(record.choice);
        if (!buff) break;
        // The fraction is dropped at each step, not at the end: two buffs of 150 on one attribute
        // give 1 + 1 = 2, not 3.
        sums[buff->attribute_key] += buff->attribute_value / kHundredths;
        ++bought;
    }
    return {sums, bought};
}

QKArray<data::RewardDisplay> NorthClimbManager::getRewardItemListByIndex(int floorId, int n) const {
    const auto* row = data::NorthCaveData().objectByID(floorId);
    if (!row) return {};
    // Any n other than 2 or 3 falls back to the first group, which getRewardItemList() asks for
    // with 1.
    const std::string& groups = n == 2 ? row->drop_2 : (n == 3 ? row->drop_3 : row->drop_1);
    return data::DropGroupData().GetDropItemListByIdsStr(groups);
}

CaveFloorPtr NorthClimbManager::floorRecord(int floorId) const {
    const auto it = northCaveFloorInfo_.find(floorId);
    return it == northCaveFloorInfo_.end() ? nullptr : it->second;
}

double NorthClimbManager::powerRatio() const {
    const auto* row = data::NorthCaveData().objectByID(floor);
    // 1 counts as evenly matched and also keeps a power of 0 out of the division. Otherwise 1500
    // against a floor of 1000 gives 1.5.
    if (!row || row->power <= 0) return 1;
    return the<model::MainPlayer>().getPower() / double(row->power);
}

double NorthClimbManager::getAtkSuppress(bool actorIsEnemy, bool targetIsEnemy) const {
    // Suppression applies only between opposing sides; 1 leaves the attack unchanged.
    if (actorIsEnemy == targetIsEnemy) return 1;
    return data::ClimbRuleConfigure()
        .suppress(data::ClimbRuleTable::kNorthCave, floor, powerRatio(), actorIsEnemy, targetIsEnemy)
        .atk;
}

double NorthClimbManager::getBufRateSuppress(bool actorIsEnemy, bool targetIsEnemy) const {
    // The neutral value is 0 here, not 1 as for the attack.
    if (actorIsEnemy == targetIsEnemy) return 0;
    return data::ClimbRuleConfigure()
        .suppress(data::ClimbRuleTable::kNorthCave, floor, powerRatio(), actorIsEnemy, targetIsEnemy)
        .bufRate;
}

int NorthClimbManager::getMapId() const {
    const auto* row = data::NorthCaveData().objectByID(floor);
    return row ? row->scene_id : kDefaultMap;
}

}  // namespace nf::cave

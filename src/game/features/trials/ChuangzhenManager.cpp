/*
 * Keeps the client's picture of a grid trial run and turns server messages into state, events and
 * screens. A request shows the loading sign and the handler of a reply hides it; the handler then
 * writes the state before it opens a screen or dispatches, because the screens read the public
 * fields directly. onCheckPoint rebuilds a whole floor, while onGridElement changes one cell of
 * it. Cells are numbered from 1, row by row, and the size of the floor comes from mapData, so
 * mapData must be set before a cell is checked or placed.
 */
#include "game/features/trials/ChuangzhenManager.h"

#include <algorithm>
#include <cmath>

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/EncounterTables.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/GameEnums.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TrialTables.h"
#include "game/features/campaign/QuickPassReslutListLayer.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/trials/CrossArrayScreens.h"
#include "game/model/MainPlayer.h"
#include "game/model/RecoverableResRecord.h"
#include "messages/trials.h"

namespace nf::trials {
namespace {

// The grid trial's sweep: a row per floor swept.
const bool arraySweepRegistered = [] {
    // Registered under the path that onSweepItems later opens, so the look is known before the
    // first sweep reply.
    campaign::QuickPassReslutListLayer::registerLook(
        ChuangzhenManager::kQuickPassPath, "CrossArrayQuickPassLayer",
        campaign::SweepLook::rewardsOnly("common_index_ceng", "trials/CAQuickPassReslutListLayer"));
    return true;
}();

// Text that is no number gives an empty value, so callers can skip the entry instead of taking it
// for 0.
std::optional<int> number(const std::string& text) {
    const auto value = data::toNumber(text);
    if (!value) return std::nullopt;
    return int(*value);
}

/// "a_b|c_d" as pairs, skipping pieces without both fields.
std::vector<std::pair<std::string, std::string>> pairsOf(const std::optional<std::string>& text) {
    std::vector<std::pair<std::string, std::string>> out;
    if (!text || text->empty()) return out;
    for (const auto& piece : data::stringToTable(*text, "|")) {
        const auto parts = data::splitAll(piece, "_");
        // Fields after the second are ignored: "7_1_9" gives the pair 7 and 1, while "7_" is
        // skipped.
        if (parts.size() < 2 || parts[0].empty() || parts[1].empty()) continue;
        out.emplace_back(parts[0], parts[1]);
    }
    return out;
}

}  // namespace

// Only the kind and the id are required; a record without a count is passed on as it is.
std::vector<data::DropRecord> rushRewards(const std::string& text) {
    std::vector<data::DropRecord> out;
    for (const auto& record : data::parseDropRecords(text))
        if (record.type && record.itemId) out.push_back(record);
    return out;
}

ChuangzhenManager::ChuangzhenManager() {
    for (const auto& row : data::RushZoneData())
        crossArrayRushZoneData.push_back(
            {row.zone_id, row.name, row.open_level, row.power, row.box_reward, row.pass_reward});
    // The index holds pointers to the table's own rows, by zone and then floor, so the table must
    // stay in place as long as the manager uses them. Of two rows with the same zone and floor the
    // later one wins.
    for (const auto& row : data::RushCheckpointData()) allMapGridInfo_[row.zone_id][row.checkpoint_id] = &row;
    addProto(&ChuangzhenManager::onZoneInfos);
    addProto(&ChuangzhenManager::onCheckPoint);
    addProto(&ChuangzhenManager::onGridElement);
    addProto(&ChuangzhenManager::onPassBoss);
    addProto(&ChuangzhenManager::onGiveUp);
    addProto(&ChuangzhenManager::onSweepItems);
}

void ChuangzhenManager::restart() {
    // With type and maxType both 0, the next openCrossArrayChooseLayer(true) asks the server for
    // the zones before it shows anything.
    type = maxType = level = 0;
    mapData = nullptr;
    mapState.clear();
    mapItemId.clear();
    choiceState.clear();
    roleList.clear();
    startZoneid.reset();
}

// Ends the run but keeps maxType, since the zones already passed outlast a run that is finished or
// given up.
void ChuangzhenManager::clearRun() {
    type = level = 0;
    mapData = nullptr;
    mapState.clear();
    mapItemId.clear();
    choiceState.clear();
    roleList.clear();
    buffList.clear();
}

// --- screens -------------------------------------------------------------------------------------------------------

void ChuangzhenManager::openMainLayer(bool toastWhenLocked) {
    // A function without an open level in the table counts as level 0, so it is open to everyone.
    const int open = data::FunctionOpenConfigure().getOpenLevel(kTrialFunction).value_or(0);
    if (the<model::MainPlayer>().getLevel() < open) {
        if (toastWhenLocked)
            toastMessage(data::stringUtils::format(data::text("common_function_openlevel"), open).value_or(""));
        return;
    }
    openCrossArrayChooseLayer(true);
}

void ChuangzhenManager::openCrossArrayChooseLayer(bool ask) {
    // Both at 0 means that no zone is known as passed or in use, so the server is asked first. Its
    // reply comes back through onZoneInfos with ask false; a player who has passed nothing would
    // otherwise set off request after request.
    if (type == 0 && maxType == 0 && ask) {
        GainRushZoneInfo();
        return;
    }
    // The zone choice of this visit, also while a fight's scenes stand above it.
    if (const auto open = choice_.lock()) return open->refreshUI();
    auto& alerts = the<AlertManager>();
    // Second look, by name among the open layers, for a choice screen that choice_ does not hold;
    // without it a second one could be stacked on top.
    if (auto* open = dynamic_cast<CrossArrayChooseLayer*>(alerts.getLayerByName(kChoosePath))) {
        open->refreshUI();
        return;
    }
    alerts.addLayerByFile(kChoosePath);
    alerts.show();
}

void ChuangzhenManager::forget(const BaseLayer* screen) {
    // Compared by address, so a screen that closes late does not clear the pointer to a newer one
    // that has taken its place.
    if (const auto map = map_.lock(); map && static_cast<const BaseLayer*>(map.get()) == screen) map_.reset();
    if (const auto choice = choice_.lock(); choice && static_cast<const BaseLayer*>(choice.get()) == screen)
        choice_.reset();
}

void ChuangzhenManager::openCrossArrayMainLayer() {
    // The map of this visit, also while a fight's scene stands above it.
    if (const auto open = map_.lock()) return open->initMap();
    auto& alerts = the<AlertManager>();
    auto& map = alerts.addLayerByFile<CrossArrayMainLayer>(kMainPath);
    alerts.show();
    map.initMap();
}

void ChuangzhenManager::openCrossArrayChooseDetailLayer(int zoneId) {
    auto& alerts = the<AlertManager>();
    auto& detail = alerts.addLayerByFile<CrossArrayChooseDetailLayer>(kDetailPath, LayerMode::BlockAndGray);
    detail.setType(zoneId);
    alerts.show();
}

void ChuangzhenManager::openCrossArrayOrganLayer(int organId) {
    const auto* organ = data::RushOrganData().objectByID(organId);
    // An id without an organ row opens nothing.
    if (!organ) return;
    auto& alerts = the<AlertManager>();
    auto& panel =
        alerts.addLayerByFile<CrossArrayOrganLayer>(kOrganPath, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
    panel.setInfo(organ->num, organ->describe);
    alerts.show();
}

void ChuangzhenManager::openCrossArrayArmyVsLayer(int npcId, int cell) {
    auto& alerts = the<AlertManager>();
    auto& guard = alerts.addLayerByFile<CrossArrayArmyVSLayer>(kGuardPath, LayerMode::BlockAndGray);
    guard.setBossData(getNpcInfoById(npcId), cell);
    alerts.show();
}

void ChuangzhenManager::openRoleList(int cell) {
    auto& alerts = the<AlertManager>();
    auto& army = alerts.addLayerByFile<CrossArrayArmyLayer>(kArmyPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    army.gridIndex = cell;
    alerts.show();
}

void ChuangzhenManager::openCrossArraySuccessLayer(const std::vector<data::DropRecord>& rewards, int lastBoss) {
    auto& alerts = the<AlertManager>();
    auto& list = alerts.addLayerByFile<CrossArraySuccessLayer>(kSuccessPath, LayerMode::BlockAndGrayClose);
    list.loadData(rewards, lastBoss);
    alerts.show();
}

// --- requests ------------------------------------------------------------------------------------------------------

void ChuangzhenManager::GainRushZoneInfo() {
    showLoading();
    send(c2s::GAIN_RUSH_ZONE_INFO{});
}

void ChuangzhenManager::GainRushCheckPoint() {
    showLoading();
    send(c2s::GAIN_RUSH_CHECK_POINT{});
}

void ChuangzhenManager::StartRush(int zoneId) {
    // Remembered because onCheckPoint takes the zone of the new floor from here, ahead of the zone
    // in type.
    startZoneid = zoneId;
    showLoading();
    send(c2s::START_RUSH{zoneId});
}

void ChuangzhenManager::GiveUpRush() {
    showLoading();
    send(c2s::GIVE_UP_RUSH{});
}

void ChuangzhenManager::RushSweeping(int zoneId) {
    showLoading();
    send(c2s::RUSH_SWEEPING{zoneId});
}

// The checks here concern open cells: an empty one sends nothing, and a guard or boss needs a
// living hero. Whether a closed cell may be touched is answered by canTouchOpen and touchOf, not
// here.
void ChuangzhenManager::OpenPoint(int cell) {
    const int state = stateOf(cell);
    const GridElement* element = elementOf(cell);
    if (state == GridStateOpen) {
        // A cell with no element and one whose element row was missing both count as ElementNone.
        const int kind = element && element->type ? *element->type : ElementNone;
        if (kind == ElementNone) return;
        if (kind == ElementBoss || kind == ElementGuard) {
            const auto& lineup = the<lineup::ZhengbaManager>().getFightList(kLineupType);
            // One hero with a share above 0 is enough. Line-up positions run from 1 and hold 0
            // when empty; a hero whom roleList does not name counts as 1.0, so shares of 0, 0 and
            // unnamed still allow the fight.
            bool living = false;
            for (int p = 1; p <= lineup::kGridCells; ++p)
                if (const auto id = lineup.at(p); id != 0 && getRoleStateById(id) > 0) living = true;
            if (!living) {
                toastMessage(data::text("CrossArray_tip_gofight"));
                return;
            }
        }
    }
    showLoading();
    send(c2s::OPEN_POINT{cell});
}

// --- queries -------------------------------------------------------------------------------------------------------

const RushZone* ChuangzhenManager::getZoneInfo(int zoneId) const {
    // The result points into crossArrayRushZoneData, so it holds only while that vector is left
    // unchanged.
    for (const auto& zone : crossArrayRushZoneData)
        if (zone.id == zoneId) return &zone;
    return nullptr;
}

const data::RushCheckpointRow* ChuangzhenManager::getMapGridInfo(int zoneId, int floor) const {
    const auto zone = allMapGridInfo_.find(zoneId);
    if (zone == allMapGridInfo_.end()) return nullptr;
    const auto row = zone->second.find(floor);
    return row == zone->second.end() ? nullptr : row->second;
}

const data::RushNpcRow* ChuangzhenManager::getNpcInfoById(int npcId) const {
    return data::RushNpcData().objectByID(npcId);
}

double ChuangzhenManager::getRoleStateById(model::HeroGmId id) const {
    const auto it = roleList.find(id);
    return it == roleList.end() ? 1.0 : it->second;
}

OrganBuff ChuangzhenManager::getOrganBuffByType(int organType) const {
    const auto it = buffList.find(organType);
    return it == buffList.end() ? OrganBuff{} : it->second;
}

// Without a floor both sizes are 0, so inside refuses every cell and the loops over the floor do
// not run.
int ChuangzhenManager::width() const { return mapData ? mapData->width : 0; }
int ChuangzhenManager::high() const { return mapData ? mapData->high : 0; }

bool ChuangzhenManager::inside(int cell) const { return cell >= 1 && cell <= width() * high(); }

std::pair<float, float> ChuangzhenManager::getPositionByIndex(int cell) const {
    // At least 1, so that the division below also works without a floor.
    const int w = std::max(width(), 1);
    // The row is rounded up: on a floor 5 wide, cell 7 is in row (7 + 4) / 5 = 2 and column 7 - 5
    // = 2. It lands at x 120 + 178 = 298 and y 532 - 110 = 422; y falls as rows go down.
    const int row = (cell + w - 1) / w, column = cell - (row - 1) * w;
    return {float((column - 1) * 120 + 178), float(532 - (row - 1) * 110)};
}

int ChuangzhenManager::stateOf(int cell) const {
    const auto it = mapState.find(cell);
    return it == mapState.end() ? GridStateClosed : it->second;
}

const GridElement* ChuangzhenManager::elementOf(int cell) const {
    // The pointer leads into mapItemId and dies when the next floor message or the end of the run
    // clears the map.
    const auto it = mapItemId.find(cell);
    return it == mapItemId.end() ? nullptr : &it->second;
}

int ChuangzhenManager::touchOf(int cell) const {
    const auto it = choiceState.find(cell);
    // A cell without an entry counts as touchable, so this answer does not tell whether the cell
    // lies on the floor.
    return it == choiceState.end() ? CanTouch : it->second;
}

bool ChuangzhenManager::canTouchOpen(int cell) const {
    const int w = width();
    if (w <= 0 || !inside(cell)) return false;
    const int row = (cell + w - 1) / w, column = cell - (row - 1) * w;
    const auto open = [&](int r, int c) {
        // Row and column are checked apart, not just the cell number: on a floor 5 wide, cells 5
        // and 6 follow each other but lie at opposite ends of two rows and are no neighbours.
        if (r < 1 || r > high() || c < 1 || c > w) return false;
        return stateOf((r - 1) * w + c) != GridStateClosed;
    };
    // Diagonal cells do not count, and a neighbour that was already taken counts like an open one.
    // The cell's own state is not looked at.
    return open(row - 1, column) || open(row, column - 1) || open(row + 1, column) || open(row, column + 1);
}

std::vector<int> ChuangzhenManager::getRoundGrid(int cell) const {
    std::vector<int> out;
    const int w = width();
    if (w <= 0 || !inside(cell)) return out;
    const int row = (cell + w - 1) / w, column = cell - (row - 1) * w;
    // The cell itself is part of the result. On a floor 5 wide and at least 2 high, cell 1 gives
    // 1, 2, 6 and 7.
    for (int r = row - 1; r <= row + 1; ++r)
        for (int c = column - 1; c <= column + 1; ++c)
            if (r >= 1 && r <= high() && c >= 1 && c <= w) out.push_back((r - 1) * w + c);
    return out;
}

int ChuangzhenManager::challengesLeft() const {
    const auto* record = the<model::MainPlayer>().GetChallengeTimesInfo(data::EnumRecoverableResType::CHUANGZHEN);
    // A missing counter record counts as no challenges left.
    return record ? record->getLeftChallengeTimes() : 0;
}

void ChuangzhenManager::setTouchState() {
    choiceState.clear();
    // Reset in a pass of its own: if a single loop did both, a guard on cell 1 would block cell 2
    // and the next step would free it again.
    for (int cell = 1; cell <= width() * high(); ++cell) choiceState[cell] = CanTouch;
    for (int cell = 1; cell <= width() * high(); ++cell) {
        const GridElement* element = elementOf(cell);
        if (!element || element->type != ElementGuard) continue;
        // Only closed cells are blocked, so what is already uncovered beside a guard stays
        // touchable. An element without a type compares unequal to ElementGuard and blocks
        // nothing.
        for (const int near : getRoundGrid(cell))
            if (stateOf(near) == GridStateClosed) choiceState[near] = DisTouch;
    }
}

// --- messages ------------------------------------------------------------------------------------------------------

void ChuangzhenManager::onZoneInfos(const s2c::RUSH_ZONE_INFOS& message) {
    hideLoading();
    // Rebuilt from the message alone: with zones 1 and 2 passed and zone 3 in use, maxType becomes
    // 2 and type 3.
    type = maxType = 0;
    for (const auto& zone : message.infos.value_or(std::vector<s2c::RushZoneState>{})) {
        const int id = zone.zoneId.value_or(0);
        if (zone.pass.value_or(false)) maxType = std::max(maxType, id);
        if (zone.use.value_or(false)) type = id;
    }
    openCrossArrayChooseLayer(false);
}

void ChuangzhenManager::onCheckPoint(const s2c::RUSH_CHECK_POINT_INFO& message) {
    hideLoading();
    mapItemId.clear();
    const int checkpoint = message.checkpointId.value_or(0);
    // A missing or zero floor number means that no run is on; the state is emptied and no map
    // opens.
    if (checkpoint == 0) {
        clearRun();
        return;
    }
    // A zone started in this session wins; without one, type keeps the zone that the zone list
    // marked as in use.
    if (startZoneid) type = *startZoneid;
    level = checkpoint;
    // Must come before the loops below, since width, high and inside read it. With no row for the
    // floor, the size is 0 and all cells are refused.
    mapData = getMapGridInfo(type, level);
    mapState.clear();
    // The cells that openPoints does not name stay closed.
    for (int cell = 1; cell <= width() * high(); ++cell) mapState[cell] = GridStateClosed;
    // Cells outside the floor are the server's mistake: they are kept out of the floor.
    for (const auto& [cell, state] : pairsOf(message.openPoints)) {
        // "7_1|8_2" leaves cell 7 open and cell 8 taken; an entry that is not numeric is skipped.
        const auto index = number(cell), value = number(state);
        if (index && value && inside(*index)) mapState[*index] = *value;
    }
    for (const auto& e : message.elements.value_or(std::vector<s2c::RushElement>{})) {
        const int cell = e.point.value_or(0);
        if (!inside(cell)) continue;
        // Stored even when the element row is missing; its type then stays empty and the cell is
        // treated as having no element.
        GridElement element;
        if (const auto* row = data::RushCheckpointElementData().objectByID(e.elementId.value_or(0))) {
            element.type = row->type;
            element.assId = row->ass_id;
        }
        mapItemId[cell] = element;
    }
    // Reads both the states and the elements, so it runs after both are filled.
    setTouchState();
    // Emptied first because the sums start afresh from the message; asking for the same floor
    // twice would otherwise count its organs twice.
    buffList.clear();
    if (message.organ && !message.organ->empty())
        for (const auto& id : data::stringToTable(*message.organ, ","))
            if (const auto organId = number(id))
                if (const auto* organ = data::RushOrganData().objectByID(*organId)) {
                    // Organs of one type add up with their signs: 10 and -4 leave 6. An id listed
                    // twice counts twice.
                    auto& buff = buffList[organ->type];
                    buff.value = buff.value.value_or(0) + organ->num;
                }
    // Heroes missing from the new message fall back to a full share, while a share of 0 is kept
    // and marks a hero who can no longer fight.
    roleList.clear();
    for (const auto& [id, share] : pairsOf(message.roleState)) {
        const auto hero = data::toNumber(id), value = data::toNumber(share);
        if (hero && value) roleList[model::HeroGmId(*hero)] = *value;
    }
    // Comes last, because the map draws itself from the state set above.
    openCrossArrayMainLayer();
}

void ChuangzhenManager::onGridElement(const s2c::GRID_ELEMENT& message) {
    hideLoading();
    const int cell = message.point.value_or(0);
    if (!inside(cell)) return;
    const int state = message.state.value_or(GridStateClosed);
    // Compared before the new state is written; afterwards the two would be equal at all times.
    const bool changed = stateOf(cell) != state;
    mapState[cell] = state;
    int buffKind = 0;
    // Without both fields the element known so far stays on the cell.
    if (message.type && message.assId) {
        const int kind = *message.type, assId = *message.assId;
        mapItemId[cell] = GridElement{kind, assId};
        // An organ counts when it is taken, not when it is merely uncovered.
        if (state == GridStateGet && kind == ElementBuff) {
            if (const auto* organ = data::RushOrganData().objectByID(assId)) {
                auto& buff = buffList[organ->type];
                buff.value = buff.value.value_or(0) + organ->num;
                // 1 stands for a positive percent and 2 for any other; 0 remains when no organ was
                // taken.
                buffKind = organ->num > 0 ? 1 : 2;
                dispatch(ReceiveBuffElement, assId);
            }
        } else if (state == GridStateOpen && kind == ElementGuard) {
            // A guard that comes to light blocks the closed cells around it, as setTouchState does
            // for a whole floor.
            for (const int near : getRoundGrid(cell))
                if (stateOf(near) == GridStateClosed) {
                    choiceState[near] = DisTouch;
                    // The empty second value tells this notice, where only the touch state of a
                    // neighbour changed, from the one at the end, which carries a number even when
                    // it is 0.
                    dispatch(ReceiveGridElement, near, std::optional<int>{}, true);
                }
        }
    }
    if (state == GridStateOpen || state == GridStateGet) {
        const int w = width();
        const int row = (cell + w - 1) / w, column = cell - (row - 1) * w;
        const std::pair<int, int> sides[] = {
            {row - 1, column}, {row, column - 1}, {row + 1, column}, {row, column + 1}};
        // Announces the edge neighbours that are still closed: on a floor 5 wide, uncovering cell
        // 1 names cells 6 and 2 if both are closed.
        for (const auto& [r, c] : sides)
            if (r >= 1 && r <= high() && c >= 1 && c <= w && stateOf((r - 1) * w + c) == GridStateClosed)
                dispatch(ReceiveCloudBrush, (r - 1) * w + c);
    }
    // Sent after the cell, its element, the buffs and the blocked neighbours are written, so a
    // listener reads the finished state.
    dispatch(ReceiveGridElement, cell, std::optional<int>{buffKind}, changed);
}

void ChuangzhenManager::onPassBoss(const s2c::PASS_BOSS& message) {
    hideLoading();
    const int last = message.lastBoss.value_or(0);
    std::vector<data::DropRecord> rewards;
    for (const auto& item : message.items.value_or(std::vector<s2c::DropItem>{}))
        rewards.push_back({item.type, item.itemId, item.number});
    // After the last boss the passed zones have changed, so they are asked for again. This follows
    // hideLoading, which would otherwise remove the loading sign of the new request; the reply
    // also opens or redraws the zone choice.
    if (last == 1) GainRushZoneInfo();
    dispatch(ReceiveSuccess, rewards, last);
}

void ChuangzhenManager::onGiveUp(const s2c::GIVE_UP_RUSH_SUCESS&) {
    hideLoading();
    // Cleared before the event, so listeners already find no floor and no run.
    clearRun();
    dispatch(ReceiveGiveUpSuccess);
}

void ChuangzhenManager::onSweepItems(const s2c::RUSH_SWEEP_ITEMS& message) {
    hideLoading();
    // A reply without a floor list opens no result screen.
    if (!message.checkpointItems) return;
    campaign::SweepRecord record;
    for (const auto& floor : *message.checkpointItems) {
        campaign::SweepFight fight;
        for (const auto& item : floor.items.value_or(std::vector<s2c::DropItem>{}))
            fight.itemlist.push_back({item.type, item.itemId, item.number});
        // A floor without items still adds its empty row, so the rows keep step with the floors
        // swept.
        record.rows.push_back(std::move(fight));
    }
    campaign::QuickPassReslutListLayer::open(kQuickPassPath, record);
}

}  // namespace nf::trials

/*
 * Keeps the ordered entry lists of the two hubs, opens their screens and answers which tiles carry
 * a red point. The lists hold pointers to rows of the configuration tables and grow through
 * AddNormalActivity(), which adds what the level allows and sorts by id. For the activity hub,
 * initList() then moves pressing entries to the front before the screen turns an id into a place.
 */
#include "game/features/hubs/HubManagers.h"

#include <algorithm>
#include <array>

#include "game/common/AlertManager.h"
#include "game/common/FeatureCalls.h"
#include "game/data/FunctionOpenTable.h"
#include "game/features/hero_duel/HeroMeetingManager.h"
#include "game/features/hubs/HubLayer.h"
#include "game/features/mines/MiningManager.h"
#include "game/features/summit/PeakManager.h"
#include "game/features/tournaments/CrossZhengBaManager.h"
#include "game/features/tower/WestClimbManager.h"
#include "game/features/trials/ShiXinTaiManager.h"
#include "game/features/trials/WuLinEnemyManager.h"

namespace nf::hubs {

namespace {

// Indexed by entry id minus 1, so entry 8 gives 2214 and entry 9 gives 2219, the same ids as the
// two function constants below. A new entry must be added at its own position.
constexpr std::array<int, 11> kFunctionOpenIds{301, 401, 501, 601, 1101, 2101, 2212, 2214, 2219, 2221, 2225};
constexpr int kChuangzhenRow = 8, kWulinEnemyRow = 9, kCrossZhengBaRow = 10, kWestClimbRow = 7;
constexpr int kChuangzhenFunction = 2214, kWulinEnemyFunction = 2219;

// A function without an open level counts as 0, so a check against it passes at any ordinary
// level.
int openLevel(int functionId) { return data::FunctionOpenConfigure().getOpenLevel(functionId).value_or(0); }

template <class Layer>
void openHub(std::string_view path, std::optional<int> entryId) {
    auto& alerts = the<AlertManager>();
    auto& hub = alerts.addLayerToQueueAndCacheByFile<Layer>(path, LayerMode::Block);
    // The entry is loaded between queueing the layer and show(), so the choice is made before the
    // queue is shown.
    hub.loadData(entryId);
    alerts.show();
}

}  // namespace

template <class Row>
bool HubList<Row>::contains(int id) const {
    return std::any_of(list_.begin(), list_.end(), [id](const Row* row) { return row->id == id; });
}

template <class Row>
std::optional<int> HubList<Row>::getIndexById(int id) const {
    const Row* wanted = nullptr;
    if constexpr (std::is_same_v<Row, ActivityConfigRow>)
        wanted = ActivityConfig().objectByID(id);
    else
        wanted = WulinConfig().objectByID(id);
    if (!wanted) return std::nullopt;
    for (std::size_t i = 0; i < list_.size(); ++i)
        if (list_[i] == wanted) return static_cast<int>(i) + 1;
    return 1;
}

template <class Row>
const Row* HubList<Row>::at(int place) const {
    if (place < 1 || place > static_cast<int>(list_.size())) return nullptr;
    return list_[static_cast<std::size_t>(place - 1)];
}

// The member templates are defined in this source file, so other sources link against these two
// instantiations. Another row type needs a line here and its own branch in getIndexById(), which
// otherwise looks in WulinConfig.
template class HubList<ActivityConfigRow>;
template class HubList<WulinConfigRow>;

// ---- the activity hub -----------------------------------------------------------------------------------------

std::optional<int> ActivityManager::functionOpenId(int entryId) {
    if (entryId < 1 || entryId > static_cast<int>(kFunctionOpenIds.size())) return std::nullopt;
    return kFunctionOpenIds[static_cast<std::size_t>(entryId - 1)];
}

// Can run again as the level rises: it only adds, and contains() keeps out duplicates. The sort
// puts the highest id first and covers the whole list, so it undoes the order made by initList()
// until that runs again.
void ActivityManager::AddNormalActivity(int level) {
    for (const ActivityConfigRow* row : ActivityConfig().filter([](const auto&) { return true; }))
        if (row->level <= level && !contains(row->id)) list_.push_back(row);
    std::sort(list_.begin(), list_.end(), [](const auto* a, const auto* b) { return a->id > b->id; });
}

// Each promotion goes to the very front, so the last one ends up first. From 11, 10, 9, 8, 7, 6
// with all conditions true, the list becomes 8, 7, 9, 10, 11, 6. An id that is not listed is
// ignored, so promotion does not bring in an entry the level kept out.
void ActivityManager::initList(int level) {
    const auto promote = [this](int id, bool condition) {
        if (!condition) return;
        const auto it = std::find_if(list_.begin(), list_.end(), [id](const auto* row) { return row->id == id; });
        if (it == list_.end()) return;
        // The row pointer is copied first because erase() invalidates the iterator.
        const ActivityConfigRow* row = *it;
        list_.erase(it);
        list_.insert(list_.begin(), row);
    };
    promote(kCrossZhengBaRow,
            askFeature<tournaments::CrossZhengBaManager>(false, [](auto& ladder) { return ladder.IsOpenActivity(); }));
    promote(kWulinEnemyRow,
            level >= openLevel(kWulinEnemyFunction) && askFeature<trials::WuLinEnemyManager>(false, [](auto& enemy) {
                return enemy.getActivityState() == trials::WuLinEnemyManager::ActivityState_1;
            }));
    promote(kWestClimbRow, askFeature<tower::WestClimbManager>(false, [](auto& west) { return west.getIsOpen(); }));
    promote(kChuangzhenRow, level >= openLevel(kChuangzhenFunction));
}

void ActivityManager::showLayer(std::optional<int> entryId) { openHub<ActivityLayer>(kPath, entryId); }

bool ActivityManager::redPoint(int entryId) const {
    if (entryId == TAP_ShengNongKuang)
        return askFeature<mines::MiningManager>(false, [](auto& mining) { return mining.redPoint(); });
    // The dungeon's point: challenges left while it is open.
    if (entryId == TAP_ShiXinTai)
        return askFeature<trials::ShiXinTaiManager>(
            false, [](auto& revenge) { return revenge.getTimes() > 0 && revenge.getActivityStatus() == 1; });
    return false;
}

// ---- the martial-world hub ------------------------------------------------------------------------------------

void WulinManager::AddNormalActivity(int level, const std::function<bool(int)>& switchOn) {
    for (const WulinConfigRow* row : WulinConfig().filter([](const auto&) { return true; })) {
        if (row->level > level || contains(row->id)) continue;
        // A row with serverSwitch 0 needs no switch. Any other value needs switchOn to confirm it,
        // and an empty switchOn leaves the row out.
        if (row->serverSwitch != 0 && !(switchOn && switchOn(row->serverSwitch))) continue;
        list_.push_back(row);
    }
    std::sort(list_.begin(), list_.end(), [](const auto* a, const auto* b) { return a->id < b->id; });
}

void WulinManager::rebuild(int level, const std::function<bool(int)>& switchOn) {
    // AddNormalActivity() does not remove anything, so clearing first is what drops entries whose
    // switch has since gone off.
    clear();
    AddNormalActivity(level, switchOn);
}

void WulinManager::showLayer(std::optional<int> entryId) { openHub<WulinLayer>(kPath, entryId); }

bool WulinManager::redPoint(int entryId) const {
    if (entryId == TAP_Peak)
        return askFeature<summit::PeakManager>(false, [](auto& peak) { return peak.checkRedPoint(); });
    if (entryId == TAP_Hero)
        return askFeature<hero_duel::HeroMeetingManager>(false, [](auto& duel) { return duel.getRedPointState(); });
    return false;
}

void addHubEntries(int level, const std::function<bool(int)>& switchOn) {
    // Checked before Game::current() is used, so the call does nothing while no game exists. A hub
    // whose manager is not found is passed over, and the switches apply to the martial-world list
    // alone.
    if (!Game::exists()) return;
    if (auto* activities = Game::current().find<ActivityManager>()) activities->AddNormalActivity(level);
    if (auto* wulin = Game::current().find<WulinManager>()) wulin->AddNormalActivity(level, switchOn);
}

}  // namespace nf::hubs

/*
 * Keeps the player's campaign progress on top of the fixed stage tables and ties it to the server,
 * the screens and the fights. Requests that wait for an answer put up the loading overlay; the
 * handlers take it down and store the new state before they dispatch any event, so listeners read
 * fresh data. Star totals, the current stage and the pass status are worked out from the stored
 * stage states on demand, while the lists of outstanding special drops are cached and must be
 * rebuilt whenever those states change. One-key play is a flag plus a weakly held overlay, which
 * lives in the alert queue on the home scene and in the scene itself during a fight.
 */
#include "game/features/campaign/MissionManager.h"

#include <algorithm>
#include <charconv>

#include "engine/AudioPlayer.h"
#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/DialogHost.h"
#include "game/common/FeatureCalls.h"
#include "game/common/RewardManager.h"
#include "game/common/ToastMessage.h"
#include "game/connection/CommonManager.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/DropTables.h"
#include "game/data/GameEnums.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TownTables.h"
#include "game/data/VipTable.h"
#include "game/features/campaign/MissionAutoResetLayer.h"
#include "game/features/campaign/MissionDetailLayer.h"
#include "game/features/campaign/MissionLayer.h"
#include "game/features/campaign/MissionTipLayer.h"
#include "game/features/campaign/QuickPassReslutListLayer.h"
#include "game/features/campaign/TrusteeshipLayer.h"
#include "game/features/travel/AdventureMissionManager.h"
#include "game/fight/FightManager.h"
#include "game/fight/view/FightSceneEvents.h"
#include "game/model/MainPlayer.h"
#include "messages/campaign.h"
#include "messages/common.h"

namespace nf::campaign {
namespace {

/// The "_"-separated parts of a cell.
std::vector<std::string> parts(std::string_view text) {
    // The result always has at least one part, which is what lets firstPart call front() without a
    // check. "12_3_50" gives "12", "3" and "50"; an empty text gives one empty part, and a
    // trailing "_" adds an empty part at the end.
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find('_', start);
        out.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return out;
        start = end + 1;
    }
}

std::optional<int> number(std::string_view text) {
    int value = 0;
    // The whole text has to be a number: "2" gives 2, while an empty text, "2x", " 2" or a value
    // too large for int gives nothing.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string firstPart(std::string_view text) { return parts(text).front(); }

template <class T>
T* findIn(T* found) {
    return found;
}

void toast(std::string_view key) {
    // Without a running game or a text table the message is dropped silently, so a server handler
    // still finishes its work when nothing can be shown.
    if (Game::exists() && Game::current().find<data::Texts>()) toastMessage(data::text(key));
}

// Undoes the setStopGodDropShow(true) that both sweep requests make before sending.
void releaseGodDrops() {
    if (auto* rewards = Game::exists() ? Game::current().find<RewardManager>() : nullptr)
        rewards->setStopGodDropShow(false);
}

const std::vector<const StageRow*> kNoStages;

/// What the overlay holds of the screen whose step it calls: a weak handle, since the screen may close first.
std::weak_ptr<BaseLayer> handleOf(BaseLayer* screen) {
    // A null screen becomes an empty handle. The fight listener passes null, since it has no
    // screen whose step should be called.
    if (!screen) return {};
    return std::static_pointer_cast<BaseLayer>(screen->shared());
}

}  // namespace

// The drop lists filled here hold pointers to rows of the stage table and are not filled again, so
// the table must be loaded before this object is built and its rows must stay where they are.
MissionManager::MissionManager() {
    addProto(&MissionManager::onMissionList);
    addProto(&MissionManager::onUpdateMission);
    addProto(&MissionManager::onBoxOpened);
    addProto(&MissionManager::onResetResult);
    addProto(&MissionManager::onQuickPassResult);
    addProto(&MissionManager::onUnlockFunction);
    addProto(&MissionManager::onUnlockAllFunction);
    for (const StageRow& row : data::StageData()) {
        // A cell that begins with "_" has an empty first part and counts as no special drop, just
        // like an empty cell.
        if (row.special_drop.empty() || firstPart(row.special_drop).empty()) continue;
        const int g = group(row.difficulty);
        all_[g].push_back(&row);
        // Star lists are subsets of all_: a cell starting with "3" puts the stage in all_ and
        // threeStar_, while "1", an empty cell or an unreadable one leaves it in all_ alone.
        const auto stars = row.special_drop_star.empty() ? std::nullopt : number(firstPart(row.special_drop_star));
        if (stars == 2) twoStar_[g].push_back(&row);
        if (stars == 3) threeStar_[g].push_back(&row);
    }
    // No server list has arrived yet, so each special stage starts out as pending.
    rebuildPendingDrops();
    // One-key play covers a fight with an overlay that only blocks; the fight plays with auto fight on. Its seal
    // stands at the top left, beside the fight's speed and pause buttons, clear of the fighters and the skill bar.
    if (auto* director = Game::exists() ? Game::current().find<Director>() : nullptr)
        director->listen(scope(), fight::FightLayersReady, [this] {
            // Does nothing while one-key play is off. Otherwise it replaces the overlay with a new
            // one, which is why trustLayer() is asked only after this call.
            checkTrustOnekeyLayer(nullptr, false);
            if (auto* overlay = trustLayer()) overlay->placeSeal(TrustSealPlace::TopLeft);
        });
    // A refused sweep shows no result screen, which is what releases the held bonus drops: release them here.
    if (auto* errors = Game::exists() ? Game::current().find<connection::ErrorCodeManager>() : nullptr) {
        for (const auto code : {c2s::SINGLE_SWEEP_SECTION::code, c2s::SWEEP_SECTION::code})
            errors->addProtocolListener(code, scope(), [](std::uint16_t, int) {
                releaseGodDrops();
                return false;
            });
        // A refused challenge leaves no fight to play: auto play stops rather than wait behind no overlay.
        errors->addProtocolListener(c2s::CHALLENGE_MISSION::code, scope(), [this](std::uint16_t, int) {
            // Clears the flag as well as the overlay, so the next fight does not bring the overlay
            // back.
            stopTrustOnekey();
            return false;
        });
    }
}

MissionManager::~MissionManager() = default;

std::string MissionManager::difficultyName(int difficulty) {
    if (difficulty == DIFFICULTY0) return data::text("MissionManager_mission_typy1");
    // Two difficulties share one name; a value outside the three gives an empty string.
    if (difficulty == DIFFICULTY1 || difficulty == DIFFICULTY2) return data::text("MissionManager_mission_typy2");
    return {};
}

// Lookups.

const StageRow* MissionManager::getMissionById(int id) const { return data::StageData().objectByID(id); }
const StageMapRow* MissionManager::getMapById(int id) const { return data::StageMapData().objectByID(id); }

std::vector<const StageMapRow*> MissionManager::getMapList() const {
    std::vector<const StageMapRow*> out;
    // Keeps table order. showHomeToIndexLayer counts its index by this order, not by map id.
    for (const StageMapRow& row : data::StageMapData()) out.push_back(&row);
    return out;
}

const StageMapRow* MissionManager::getFirstMap() const { return data::StageMapData().front(); }
const StageMapRow* MissionManager::getLastMap() const { return data::StageMapData().back(); }

// Returns the first row with a greater id, so the table has to run in ascending id for this to be
// the nearest map. Gaps are fine: with maps 3 and 5, the map after 3 is 5. The last map gives
// null.
const StageMapRow* MissionManager::getNextMapInfoByID(int id) const {
    for (const StageMapRow& row : data::StageMapData())
        if (row.id > id) return &row;
    return nullptr;
}

QKArray<const StageRow*> MissionManager::getMissionListByMapIdAndDifficulty(int mapid, int difficulty) const {
    QKArray<const StageRow*> out;
    for (const StageRow& row : data::StageData())
        if (row.mapid == mapid && row.difficulty == difficulty) out.push(&row);
    return out;
}

std::map<int, QKArray<const StageRow*>> MissionManager::getMissionListByMapId(int mapid) const {
    std::map<int, QKArray<const StageRow*>> out;
    // An entry is stored for each of the three difficulties even when its list is empty.
    for (int d : {DIFFICULTY0, DIFFICULTY1, DIFFICULTY2}) out[d] = getMissionListByMapIdAndDifficulty(mapid, d);
    return out;
}

bool MissionManager::isHaveMission(int mapid, int difficulty) const {
    return getFirstMissionByMapIdAndDifficulty(mapid, difficulty) != nullptr;
}

const StageRow* MissionManager::getFirstMissionByMapIdAndDifficulty(int mapid, int difficulty) const {
    for (const StageRow& row : data::StageData())
        if (row.mapid == mapid && row.difficulty == difficulty) return &row;
    return nullptr;
}

const StageRow* MissionManager::getLastMissionByMapIdAndDifficulty(int mapid, int difficulty) const {
    const StageRow* last = nullptr;
    // Each match overwrites the one before, so the last row in table order wins, whatever its id.
    for (const StageRow& row : data::StageData())
        if (row.mapid == mapid && row.difficulty == difficulty) last = &row;
    return last;
}

const StageRow* MissionManager::getFirstMissionByDifficulty(int difficulty) const {
    const auto* map = getFirstMap();
    return map ? getFirstMissionByMapIdAndDifficulty(map->id, difficulty) : nullptr;
}

const StageRow* MissionManager::getLastMissionByDifficulty(int difficulty) const {
    const auto* map = getLastMap();
    return map ? getLastMissionByMapIdAndDifficulty(map->id, difficulty) : nullptr;
}

const StageRow* MissionManager::getNextMissionById(int mapid, int difficulty, int id) const {
    // Like getNextMapInfoByID, this depends on ascending ids. It does not cross into the next map:
    // the last stage of a map gives null.
    for (const StageRow& row : data::StageData())
        if (row.mapid == mapid && row.difficulty == difficulty && row.id > id) return &row;
    return nullptr;
}

std::vector<const StageRow*> MissionManager::stagesOf(int difficulty) const {
    std::vector<const StageRow*> out;
    for (const StageRow& row : data::StageData())
        if (row.difficulty == difficulty) out.push_back(&row);
    return out;
}

// Returns the first stage in table order without stars, or the last stage once all have some, so
// null means the difficulty has no stages at all. With stars 3, 1, 0, 0 the third stage is the
// current one.
const StageRow* MissionManager::getCurrentMission(int difficulty) const {
    // Travel difficulties (4, 5) belong to the travel missions, which keep their own current mission.
    const StageRow* last = nullptr;
    for (const StageRow* row : stagesOf(difficulty)) {
        if (starLevelOf(row->id) == 0) return row;
        last = row;
    }
    return last;
}

const StageMapRow* MissionManager::getCurrentMap(int difficulty) const {
    const StageRow* cur = getCurrentMission(difficulty);
    return cur ? getMapById(cur->mapid) : nullptr;
}

// Unlike getCurrentMission, this has no fallback: a map whose stages all have stars gives null.
const StageRow* MissionManager::getCurrentMissionInMapByDifficulty(int mapid, int difficulty) const {
    for (const StageRow& row : data::StageData())
        if (row.mapid == mapid && row.difficulty == difficulty && starLevelOf(row.id) == 0) return &row;
    return nullptr;
}

// The status is not stored; it comes from comparing the id with that of the difficulty's current
// stage, so stage ids must rise in playing order. An unknown id has no status.
std::optional<int> MissionManager::getMissionPassStatus(int id) const {
    const StageRow* row = getMissionById(id);
    if (!row) return std::nullopt;
    if (row->difficulty == DIFFICULTY0) {
        const StageRow* cur = getCurrentMission(DIFFICULTY0);
        // With stage 105 as the current one, 104 is passed, 105 is current and 106 is closed.
        if (!cur || id < cur->id) return STATUS_PASS;
        return id == cur->id ? STATUS_CUR : STATUS_CLOSE;
    }
    if (row->difficulty == DIFFICULTY1) {
        const StageRow* cur = getCurrentMission(DIFFICULTY1);
        // Stages on maps beyond the current map are closed before any ids are compared.
        if (!cur || !getCurrentMission(DIFFICULTY0) || row->mapid > cur->mapid) return STATUS_CLOSE;
        if (id < cur->id) return STATUS_PASS;
        // When all stages have stars, getCurrentMission falls back to the last one. Its stars tell
        // that case, where it is passed, from a stage still to be played.
        if (id == cur->id) return starLevelOf(id) > 0 ? STATUS_PASS : STATUS_CUR;
        return STATUS_CLOSE;
    }
    // Stages of the remaining difficulties are not held back by the order of play.
    return STATUS_PASS;
}

// An unknown id has no status, and an empty optional differs from STATUS_CLOSE, so it counts as
// open here.
bool MissionManager::getMissionIsOpen(int id) const { return getMissionPassStatus(id) != STATUS_CLOSE; }

bool MissionManager::isOpenFirstZongshiMap() const {
    const StageRow* first = getFirstMissionByDifficulty(DIFFICULTY1);
    return first && getMissionPassStatus(first->id) != STATUS_CLOSE;
}

std::vector<const data::StagePosRow*> MissionManager::gePosListByMapId(int mapid) const {
    std::vector<const data::StagePosRow*> out;
    for (const data::StagePosRow& row : data::StagePosData())
        if (row.mapid == mapid) out.push_back(&row);
    return out;
}

std::optional<data::RewardDisplay> MissionManager::getDropItemByMissionId(int id) const {
    const StageRow* row = getMissionById(id);
    if (!row) return std::nullopt;
    return data::DropGroupData().GetShowDropItemByIdsStr(row->drop);
}

QKArray<data::RewardDisplay> MissionManager::getDropItemListByMissionId(int id) const {
    const StageRow* row = getMissionById(id);
    if (!row) return {};
    return data::DropGroupData().GetDropItemListByIdsStr(row->drop);
}

// True only when the id of each DIFFICULTY0 stage on maps 1 to 3 lies below that of the current
// stage; being the current stage is not enough. Each status scans the table again for the current
// stage, so this is costly to call often.
bool MissionManager::checkIsPassGuideMission() const {
    for (const StageRow& row : data::StageData())
        if (row.difficulty == DIFFICULTY0 && row.mapid >= 1 && row.mapid <= 3 &&
            getMissionPassStatus(row.id) != STATUS_PASS)
            return false;
    return true;
}

bool MissionManager::checkIsFirstTimeInMission(int /*id*/) const {
    // Travel missions are kept by the encounters; a campaign stage never counts as a first time.
    return false;
}

// The pointer leads into stages_, which onMissionList replaces as a whole, so it must not be kept
// across server messages. Null means no state has been stored for the id, as before the first
// list.
const StageState* MissionManager::stageState(int id) const {
    const auto it = stages_.find(id);
    return it == stages_.end() ? nullptr : &it->second;
}

int MissionManager::starLevelOf(int id) const {
    const StageState* s = stageState(id);
    // A stage without a stored state reads as 0 stars, the same as one never passed.
    return s ? s->starLevel : 0;
}

// Stars and boxes.

int MissionManager::getStarlevelCount(int mapid, int difficulty) const {
    int total = 0;
    // The cap on each stage keeps a surplus on one from making up for missing stars on another.
    for (const StageRow* row : getMissionListByMapIdAndDifficulty(mapid, difficulty))
        total += std::min(starLevelOf(row->id), STARLEVEL3);
    return total;
}

int MissionManager::getMaxStarlevelCount(int mapid, int difficulty) const {
    return 3 * int(getMissionListByMapIdAndDifficulty(mapid, difficulty).size());
}

bool MissionManager::isCanUseBox(int mapid, int difficulty) const {
    // All stars of the map are required: ten stages need 30, and 29 is not enough. A map without
    // stages compares 0 with 0 and so counts as complete.
    return getStarlevelCount(mapid, difficulty) == getMaxStarlevelCount(mapid, difficulty);
}

// Looks only at the last stage of the map; the ones before it are taken as passed, since stages
// open in order.
bool MissionManager::isHasPassAllMissionForDifficulty(int mapid, int difficulty) const {
    const StageRow* last = getLastMissionByMapIdAndDifficulty(mapid, difficulty);
    return last && starLevelOf(last->id) >= 1;
}

// Gives the first box in table order. A map may have several, which getBoxListByMapId returns
// together.
const StageBoxRow* MissionManager::getBoxByMapIdAndDifficulty(int mapid, int difficulty) const {
    for (const StageBoxRow& box : data::StageBoxData())
        if (box.mapid == mapid && box.difficulty == difficulty) return &box;
    return nullptr;
}

std::vector<const StageBoxRow*> MissionManager::getBoxListByMapId(int mapid, int difficulty) const {
    std::vector<const StageBoxRow*> out;
    for (const StageBoxRow& box : data::StageBoxData())
        if (box.mapid == mapid && box.difficulty == difficulty) out.push_back(&box);
    return out;
}

const StageBoxRow* MissionManager::getBoxByBoxIdAndDifficulty(int boxId, int difficulty) const {
    const StageBoxRow* box = getBoxById(boxId);
    return box && box->difficulty == difficulty ? box : nullptr;
}

const StageBoxRow* MissionManager::getBoxById(int id) const { return data::StageBoxData().objectByID(id); }

// Answers for the first box of the map only. Where a map has more, ask isAlreadyOpenByBoxId for
// each of them.
bool MissionManager::isAlreadyOpenBox(int mapid, int difficulty) const {
    const StageBoxRow* box = getBoxByMapIdAndDifficulty(mapid, difficulty);
    return box && openBoxes_.count(box->id) != 0;
}

bool MissionManager::isAlreadyOpenByBoxId(int boxId, int difficulty) const {
    // The difficulty has to match the box's own row; a mismatch reads as not opened.
    const StageBoxRow* box = getBoxByBoxIdAndDifficulty(boxId, difficulty);
    return box && openBoxes_.count(box->id) != 0;
}

// Special drops.

std::optional<SpecialDrop> MissionManager::getSpecialDropItemByMissionId(int id) const {
    const StageRow* row = getMissionById(id);
    if (!row || row->special_drop.empty()) return std::nullopt;
    auto* player = Game::exists() ? Game::current().find<model::MainPlayer>() : nullptr;
    // The server can switch special drops off, and then a stage reports none although its table
    // cell is filled. The lists returned by getSpecialDropList and its siblings do not look at
    // this switch.
    if (!player || !player->getServerSwitchStatue(data::ServerSwitchType::SPECIAL_DROP)) return std::nullopt;
    auto p = parts(row->special_drop);
    // Brings the cell to exactly three parts so that the indexing below stays in range: "7_12"
    // becomes "7", "12" and an empty string, and parts beyond the third are dropped.
    p.resize(3);
    return SpecialDrop{p[0], p[1], p[2]};
}

std::optional<std::string> MissionManager::getSpecialDropStarByMissionId(int id) const {
    const StageRow* row = getMissionById(id);
    if (!row || row->special_drop_star.empty()) return std::nullopt;
    return firstPart(row->special_drop_star);
}

// The returned reference stays valid, but its contents are cleared and refilled with each mission
// list and campaign stage update, so callers must not hold iterators across messages.
const std::vector<const StageRow*>& MissionManager::getSpecialDropList(int difficulty) const {
    return pending_[group(difficulty)];
}

bool MissionManager::getSpecialDropListBool(int difficulty, int id) const {
    const auto& list = getSpecialDropList(difficulty);
    return std::any_of(list.begin(), list.end(), [id](const StageRow* r) { return r->id == id; });
}

const std::vector<const StageRow*>& MissionManager::getSpecialDropMissionList(int difficulty) const {
    return all_[group(difficulty)];
}

const std::vector<const StageRow*>& MissionManager::getSpecialDropStarMissionList(int difficulty, int stars) const {
    if (stars == 2) return twoStar_[group(difficulty)];
    if (stars == 3) return threeStar_[group(difficulty)];
    // Any count other than 2 or 3 gives the full list, which also contains the two and three star
    // stages.
    return all_[group(difficulty)];
}

std::optional<int> MissionManager::getSpecialDropMissionListMaxId(int difficulty) const {
    const auto& list = all_[group(difficulty)];
    if (list.empty()) return std::nullopt;
    // The last entry in table order, which is the greatest id as long as the table is sorted by
    // id.
    return list.back()->id;
}

int MissionManager::getSpecialDropMissionListBool(int difficulty, int id) const {
    const int g = group(difficulty);
    const auto has = [id](const std::vector<const StageRow*>& list) {
        return std::any_of(list.begin(), list.end(), [id](const StageRow* r) { return r->id == id; });
    };
    // The narrowest list is asked first. all_ also holds the stages of both star lists, so testing
    // it earlier would answer 1 for them too.
    if (has(threeStar_[g])) return 3;
    if (has(twoStar_[g])) return 2;
    if (has(all_[g])) return 1;
    return 0;
}

// Finds the nearest later stage that still has something to give. Each pass takes one star
// requirement, and the smallest id among the three candidates wins. From stage 10, with 12 a two
// star stage at 1 star whose drop is no longer pending and 14 without stars, pass 1 skips 12 and
// finds 14, pass 2 finds 12, and the answer is 12.
std::optional<int> MissionManager::getSpecialDropStarNextMissionId(int difficulty, int fromId) const {
    const StageRow* from = getMissionById(fromId);
    // An unknown start, such as 0, sets no lower limit on the map.
    const int fromMap = from ? from->mapid : 0;
    std::optional<int> best;
    for (int k = 1; k <= 3; ++k) {
        for (const StageRow* s : getSpecialDropStarMissionList(difficulty, k)) {
            // A stage counts while its drop is pending or while its stars are still below what
            // this pass asks for.
            const bool open = getSpecialDropListBool(difficulty, s->id) || starLevelOf(s->id) < k;
            if (open && s->id > fromId && s->mapid >= fromMap) {
                if (!best || s->id < *best) best = s->id;
                // Ends only the current list. The lists keep table order, so with ascending ids
                // the first hit is already the smallest.
                break;
            }
        }
    }
    return best;
}

// Must run after any change to the state field in stages_, or getSpecialDropList and
// getSpecialDropStarNextMissionId answer from old data. A drop is pending while its stage has no
// stored state or a state of 0.
void MissionManager::rebuildPendingDrops() {
    for (int g = 0; g < 2; ++g) {
        pending_[g].clear();
        for (const StageRow* row : all_[g]) {
            const StageState* s = stageState(row->id);
            if (!s || s->state == 0) pending_[g].push_back(row);
        }
    }
}

// Requests.

void MissionManager::attackMission(int id, int strategyType) {
    showLoading();
    attackMissionId = id;
    // Taken before the fight, because onUpdateMission overwrites the stars afterwards. The story
    // dialogue and opening movie checks read this flag together with attackMissionId.
    isFirstTimesPass = starLevelOf(id) < 1;
    send(c2s::CHALLENGE_MISSION{id, strategyType});
}

void MissionManager::singleQuickPassMission(int id) {
    showLoading();
    // The hold has to be in place before the request goes out, so that bonus drops arriving with
    // the answer are not shown ahead of the result list.
    if (auto* rewards = Game::current().find<RewardManager>()) rewards->setStopGodDropShow(true);
    send(c2s::SINGLE_SWEEP_SECTION{id});
}

void MissionManager::manyQuickPassMission(int id, std::optional<int> count) {
    // Returns before the loading overlay appears: with nothing sent, no answer would come to take
    // it down.
    if (!count || *count <= 0) return;
    showLoading();
    if (auto* rewards = Game::current().find<RewardManager>()) rewards->setStopGodDropShow(true);
    send(c2s::SWEEP_SECTION{id, *count});
}

void MissionManager::resetChallengeCount(int id) {
    showLoading();
    send(c2s::RESET_CHALLENGE_COUNT_REQUEST{id});
}

void MissionManager::openBox(int boxId) {
    const StageBoxRow* box = getBoxById(boxId);
    // An unknown box sends nothing and so must not show the loading overlay either.
    if (!box) return;
    showLoading();
    // Map and difficulty come from the box's own row, so they cannot disagree with the id.
    send(c2s::OPEN_CHAPTER_BOX_REQUEST{box->mapid, box->difficulty, boxId});
}

// Sent without a loading overlay, since no handler here answers it.
void MissionManager::collectStep(int step) { send(c2s::DATA_COLLECT_REQUEST{step}); }

// Passing empty optionals clears the target.
void MissionManager::quickPassToGetFGoods(std::optional<int> itemId, std::optional<int> count) {
    quickPassGoodId = itemId;
    quickPassGoodNum = count;
}

// Server messages.

void MissionManager::onMissionList(const s2c::MISSION_LIST& m) {
    hideLoading();
    // Travel missions come in the same list; travel takes its own first.
    if (auto* travel = Game::current().find<travel::AdventureMissionManager>()) travel->onReceiveMissionList(m);
    useQuickPassTimes = m.useQuickPassTimes.value_or(0);
    useResetTimes = m.useResetTimes.value_or(0);
    openBoxes_.clear();
    // The list replaces what was known of opened boxes; ids missing from the box table are left
    // out.
    if (m.openBoxIdList)
        for (int id : *m.openBoxIdList)
            if (getBoxById(id)) openBoxes_.insert(id);
    std::map<int, StageState> fresh;
    // Starts from a blank state for each stage in the table, so a stage the server leaves out goes
    // back to unplayed instead of keeping old values.
    for (const StageRow& row : data::StageData()) fresh[row.id] = StageState{};
    if (m.missionlist)
        for (const auto& r : *m.missionlist) {
            // Only stages from the campaign table are taken. Other ids in the shared list, such as
            // travel missions, find no entry and are skipped.
            const auto it = fresh.find(r.missionId.value_or(0));
            if (it == fresh.end()) continue;
            it->second = {r.challengeCount.value_or(0), r.starLevel.value_or(0), r.resetCount.value_or(0),
                          r.state.value_or(0)};
        }
    stages_ = std::move(fresh);
    // Reads stages_, so it has to come after the new states are moved in.
    rebuildPendingDrops();
}

void MissionManager::onUpdateMission(const s2c::UPDATE_MISSION& m) {
    hideLoading();
    const int id = m.missionId.value_or(0);
    // Travel is asked first. A mission it knows is updated in place, and the handler ends there
    // without touching campaign state or dispatching the campaign event.
    if (auto* travel = Game::current().find<travel::AdventureMissionManager>())
        if (travel::AdventureMission* mission = travel->getMissionById(id)) {
            mission->challengeCount = m.challengeCount.value_or(0);
            mission->starLevel = m.starLevel.value_or(0);
            mission->resetCount = m.resetCount.value_or(0);
            mission->state = m.state.value_or(0);
            return;
        }
    if (!getMissionById(id)) return;
    // Points at the entry that the assignment to stages_ below overwrites, so both first-time
    // flags must be worked out before it.
    const StageState* before = stageState(id);
    const int newStars = m.starLevel.value_or(0);
    MissionUpdate update;
    update.missionId = id;
    update.isFirstTimesPass = !before || before->starLevel < 1;
    // Going from 2 to 3 stars sets only this flag, from 0 to 3 sets both, and from 3 to 3 sets
    // neither. isFirstTimesPass looks at the old stars alone, whatever the new result is.
    update.isFirstTimesToStarLevel3 = (!before || before->starLevel < 3) && newStars == 3;
    stages_[id] = {m.challengeCount.value_or(0), newStars, m.resetCount.value_or(0), m.state.value_or(0)};
    // Comes before the event so that listeners asking for pending drops get the new lists.
    rebuildPendingDrops();
    dispatch(EVENT_UPDATE_MISSION, update);
}

void MissionManager::onBoxOpened(const s2c::CHAPTER_BOX_OPEN& m) {
    hideLoading();
    const int id = m.boxId.value_or(0);
    if (!getBoxById(id)) return;
    if (auto* audio = engine::AudioPlayer::current()) audio->playEffect("sound/effect/openbox.mp3");
    // Recorded before the event, so a listener calling isAlreadyOpenByBoxId already sees the box
    // as opened.
    openBoxes_.insert(id);
    dispatch(EVENT_UPDATE_BOX, id);
}

void MissionManager::onResetResult(const s2c::RESET_CHALLENGE_COUNT_RESULT& m) {
    hideLoading();
    const int id = m.missionId.value_or(0);
    if (!getMissionById(id)) return;
    // Creates a blank state if the stage has none yet.
    StageState& s = stages_[id];
    s.challengeCount = 0;
    // The reset counts, for the stage here and in total below, are raised locally; only the stage
    // id is taken from the message.
    ++s.resetCount;
    ++useResetTimes;
    dispatch(RESET_CHALLENGE_COUNT_RESULT, id);
    toast("MissionManager_reset_time");
}

void MissionManager::onQuickPassResult(const s2c::QUICK_PASS_RESULT& m) {
    hideLoading();
    useQuickPassTimes = m.useQuickPassTimes.value_or(0);
    useResetTimes = m.useResetTimes.value_or(0);
    const int id = m.missionId.value_or(0);
    // A sweep changes only the challenge count here. Stars and state stay as they were, so the
    // pending drops need no rebuild.
    if (getMissionById(id)) stages_[id].challengeCount = m.challengeCount.value_or(0);
    showQuickPassReslutListLayer(m);
    dispatch(QUICK_PASS_RESULT);
}

void MissionManager::onUnlockFunction(const s2c::UNLOCK_FUNCTION& m) {
    hideLoading();
    if (!m.info) return;
    openSystemList.insert(*m.info);
    // Info 12 looks up "OpenFaction_Tips_12". A function without such a text is still added to
    // openSystemList, just without a message.
    const std::string key = "OpenFaction_Tips_" + std::to_string(*m.info);
    if (Game::exists() && Game::current().find<data::Texts>() && data::hasText(key)) toastMessage(data::text(key));
}

void MissionManager::onUnlockAllFunction(const s2c::UNLOCK_ALL_FUNCTION& m) {
    hideLoading();
    // The message carries the full set, so the old one is dropped first; a missing list leaves the
    // set empty. Unlike a single unlock, this shows no messages.
    openSystemList.clear();
    if (m.infolist) openSystemList.insert(m.infolist->begin(), m.infolist->end());
}

// Screens.

void MissionManager::showHomeLayer(int difficulty) {
    auto& alerts = the<AlertManager>();
    alerts.addLayerToQueueAndCacheByFile<MissionLayer>(kMapLayer, LayerMode::Block).loadData(std::nullopt, difficulty);
    alerts.show();
}

void MissionManager::showHomeToIndexLayer(int index, int difficulty) {
    const auto maps = getMapList();
    // The index counts from 1 in table order, so 1 means maps[0]. Anything outside the list opens
    // no screen.
    if (index < 1 || index > int(maps.size())) return;
    const StageRow* first = getFirstMissionByMapIdAndDifficulty(maps[std::size_t(index - 1)]->id, difficulty);
    auto& alerts = the<AlertManager>();
    // A map with no stage at this difficulty opens the screen without a chosen stage.
    alerts.addLayerToQueueAndCacheByFile<MissionLayer>(kMapLayer, LayerMode::Block)
        .loadData(first ? std::optional(first->id) : std::nullopt, difficulty);
    alerts.show();
}

void MissionManager::showHomeLayerAt(int id) {
    auto& alerts = the<AlertManager>();
    alerts.addLayerToQueueAndCacheByFile<MissionLayer>(kMapLayer, LayerMode::Block).loadData(id, DIFFICULTY0);
    alerts.show();
}

void MissionManager::showHomeToMissionLayer(int id) {
    auto& alerts = the<AlertManager>();
    // A map screen already in the queue is left on the stage it shows; the player only gets a
    // message.
    if (alerts.isInQueueByKey(kMapLayer)) {
        toast("MissionManager_layer_is_open");
        return;
    }
    auto& map = alerts.addLayerToQueueAndCacheByFile<MissionLayer>(kMapLayer, LayerMode::Block);
    map.showAttackTip(id);
    map.loadData(id);
    alerts.show();
}

void MissionManager::changeDifficulty(int difficulty) {
    // Does nothing when the map screen is not open.
    if (auto* map = dynamic_cast<MissionLayer*>(the<AlertManager>().getLayerByName(kMapLayer)))
        map->changeDifficulty(difficulty);
}

void MissionManager::showDetailLayer(int id) {
    auto& alerts = the<AlertManager>();
    alerts.addLayerToQueueAndCacheByFile<MissionDetailLayer>(kDetailLayer, LayerMode::BlockAndGray).loadData(id);
    alerts.show();
}

// Turns the server message into the plain record the result screen takes. Missing numbers become 0
// and a missing list becomes an empty one, so a sweep without rows still opens the screen.
void MissionManager::showQuickPassReslutListLayer(const s2c::QUICK_PASS_RESULT& m) {
    SweepRecord record;
    record.missionId = m.missionId.value_or(0);
    for (const auto& row : m.itemlist.value_or(std::vector<s2c::QuickPassItemRecord>{})) {
        SweepFight fight{
            row.oldLev.value_or(0), row.currLev.value_or(0), row.addExp.value_or(0), row.addCoin.value_or(0), {}};
        for (const auto& drop : row.itemlist.value_or(std::vector<s2c::DropItem>{}))
            fight.itemlist.push_back({drop.type, drop.itemId, drop.number});
        record.rows.push_back(std::move(fight));
    }
    // Its closing lets the bonus drops held during the sweep through.
    if (Game::current().find<AlertManager>()) QuickPassReslutListLayer::open(QuickPassReslutListLayer::kPath, record);
}

void MissionManager::showAutoResetLayer(int id) {
    auto& alerts = the<AlertManager>();
    alerts
        .addLayerToQueueAndCacheByFile<MissionAutoResetLayer>(MissionAutoResetLayer::kPath, LayerMode::BlockAndGray,
                                                              LayerTween::Tween1)
        .loadData(id);
    alerts.show();
}

// Story dialogue.

QKArray<const data::StageDialRow*> MissionManager::getTipListByMissionId(int key, int type) const {
    // Rows keep table order, and showTipForMission hands them to the dialogue in that order.
    QKArray<const data::StageDialRow*> out;
    for (const data::StageDialRow& row : data::StageDialData())
        if (row.stageid == key && row.type == type) out.push(&row);
    return out;
}

bool MissionManager::isHaveTipInMissionForYouli(int key, int type) const {
    return getTipListByMissionId(key, type).size() > 0;
}

bool MissionManager::isHaveTipInMission(int key, int type) const {
    // Story lines count only for a stage that had no stars when attackMission was called.
    // isHaveTipInMissionForYouli leaves out that condition.
    return isFirstTimesPass && isHaveTipInMissionForYouli(key, type);
}

void MissionManager::showTip(int type) {
    if (isHaveTipInMission(attackMissionId, type)) showTipForMission(attackMissionId, type);
}

void MissionManager::showTipForMission(int key, int type, std::optional<std::string> endEvent) {
    TipRecord record;
    for (const data::StageDialRow* row : getTipListByMissionId(key, type)) record.tiplist.push_back(row);
    record.stageType = type;
    // With no lines to show and no name given here, the end event of the type is dispatched, the
    // one playTip waits for.
    record.dispatchGlobalMessage = std::move(endEvent);
    if (record.tiplist.empty()) {
        // Nothing to say: the caller still hears the end.
        the<Director>().dispatch(
            Event<>{record.dispatchGlobalMessage.value_or(std::string(MissionTipLayer::endEventOf(type)))});
        return;
    }
    MissionTipLayer::open(std::move(record));
}

void MissionManager::playTip(int key, int type, std::function<void()> done) {
    const Event<> end{MissionTipLayer::endEventOf(type)};
    // Listening has to start before the dialogue is asked for: a stage without lines dispatches
    // its end event from within showTipForMission, and a later listener would miss it.
    the<Director>().listenOnce(tipScope_, end, [done = std::move(done)] {
        if (done) done();
    });
    showTipForMission(key, type);
}

bool MissionManager::isHaveBeginMoive() const {
    return isFirstTimesPass && data::MoiveScriptData().objectByID(attackMissionId) != nullptr;
}

// The script is found by the id of the attacked stage, and only on a first pass; replays give
// null.
const data::MoiveScriptRow* MissionManager::getMoiveInfo() const {
    return isFirstTimesPass ? data::MoiveScriptData().objectByID(attackMissionId) : nullptr;
}

// One-key auto play.

void MissionManager::startTrustOnekey(BaseLayer& screen, bool autoStep) {
    auto& player = the<model::MainPlayer>();
    player.setLevelUpForTrustOneKey(false);
    const int minVip = data::VipData().getMinLevelDeclear(kTrustBenefit);
    // Either condition is enough: a player at kTrustLevel may start without the VIP level, and one
    // with the VIP level may start earlier. Only when both fall short does the top-up prompt
    // appear, and the play state is then left as it was.
    if (player.getVipLevel() < minVip && player.getLevel() < kTrustLevel) {
        the<connection::CommonManager>().showOperateSureLayer(
            [](const std::any&) { dialogHost().openTopUp(); }, nullptr,
            {.uiconfig = "common/NeedTpPayLayer",
             .title = data::text("common_vip_up"),
             .msg = data::stringUtils::format(data::text("vip_trustOnekey_not_enough"), kTrustLevel, minVip)});
        return;
    }
    // checkTrustOnekeyLayer reads this flag to decide whether to put the overlay up again after a
    // change of scene.
    trustOneKeyState = true;
    openTrustOnekeyLayer(&screen, autoStep);
}

void MissionManager::stopTrustOnekey() {
    trustOneKeyState = false;
    closeTrustOnekeyLayer();
}

// The alert queue or the scene owns the overlay, so the raw pointer is for immediate use only and
// is null once the overlay is gone.
TrusteeshipLayer* MissionManager::trustLayer() const { return trustOneKeyLayer_.lock().get(); }

void MissionManager::openTrustOnekeyLayer(BaseLayer* screen, bool autoStep) {
    // Removes the previous overlay first, so that at most one is tracked at a time.
    closeTrustOnekeyLayer();
    auto& alerts = the<AlertManager>();
    auto& layer = alerts.addLayerByFile<TrusteeshipLayer>(TrusteeshipLayer::kPath, LayerMode::Block);
    // closeTrustOnekeyLayer finds the overlay in the alert queue by this name.
    layer.setLayerName(trustOnkeyLayerName);
    layer.setType(handleOf(screen), autoStep);
    trustOneKeyLayer_ = std::static_pointer_cast<TrusteeshipLayer>(layer.shared());
    alerts.show();
}

void MissionManager::checkTrustOnekeyLayer(BaseLayer* screen, bool autoStep) {
    if (!trustOneKeyState) return;
    BaseScene* scene = currentScene();
    // Outside a fight the overlay goes through the alert queue; in any other scene it is added to
    // the scene directly.
    if (!scene || scene->className() == "HomeScene") {
        openTrustOnekeyLayer(screen, autoStep);
        return;
    }
    closeTrustOnekeyLayer();
    auto layer = makeLayer<TrusteeshipLayer>();
    layer->setLayerName(trustOnkeyLayerName);
    layer->setType(handleOf(screen), autoStep);
    scene->addLayer(layer);
    trustOneKeyLayer_ = layer;
    // The overlay blocks the player's input, so the fight has to play itself.
    if (auto* fights = Game::current().find<fight::FightManager>()) fights->setAutoFight(true);
}

void MissionManager::closeTrustOnekeyLayer() {
    auto layer = trustOneKeyLayer_.lock();
    // The handle is emptied before the layer is taken down, so code that runs during the closing
    // finds no overlay through trustLayer().
    trustOneKeyLayer_.reset();
    if (!layer) return;
    BaseScene* scene = currentScene();
    auto& alerts = the<AlertManager>();
    // The overlay may sit in the queue or in the scene. The name finds a candidate, and comparing
    // pointers confirms that it is this very layer before the queue is asked to close it.
    if (alerts.getLayerByName(trustOnkeyLayerName) == layer.get()) {
        alerts.closeLayer(*layer);
    } else if (scene) {
        scene->removeLayer(*layer);
    }
}

// Life cycle.

void MissionManager::restart() {
    // Stage states are kept here; they change only when the server sends new ones or the counts
    // are reset.
    isFirstTimesPass = false;
    stopTrustOnekey();
}

void MissionManager::resetMissionData() {
    if (auto* travel = Game::current().find<travel::AdventureMissionManager>()) travel->resetMissionData();
    // Clears the counts only. Stars and drop states stay, so the current stage and the pending
    // drops are unaffected and need no rebuild. No event is dispatched, so open screens are not
    // told.
    for (auto& [id, s] : stages_) {
        s.challengeCount = 0;
        s.resetCount = 0;
    }
    useResetTimes = 0;
}

}  // namespace nf::campaign

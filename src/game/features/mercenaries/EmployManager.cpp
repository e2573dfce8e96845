/*
 * Keeps the client's picture of the mercenary market: requests go out to the server, the message
 * handlers turn the answers into plain records, and for many of them an event tells the screens to
 * redraw. What is hired sits in maps by use type, and how often something was hired in separate
 * count lists. The own team's line-up and assist slots live in ZhengbaManager and
 * AssistFightManager instead, under kTeamType, so editing, sending and clearing the team all pass
 * through those stores. The flag isClear links recall and dispatch: while it is set, incoming team
 * details are ignored.
 */
#include "game/features/mercenaries/EmployManager.h"

#include <algorithm>
#include <cmath>

#include "game/common/ToastMessage.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/AssistTables.h"
#include "game/data/ConstantTable.h"
#include "game/data/Texts.h"
#include "game/features/assist/AssistFightManager.h"
#include "game/features/lineup/LineupTypes.h"
#include "game/features/lineup/TrialLineupEditing.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "messages/mercenaries.h"

namespace nf::mercenaries {
namespace {

using lineup::LineupRecord;

// The line-up type that initHireRoleList copies from.
constexpr int kMainType = 1;

// This look-up and the ones like it below can yield null, so their callers test the result before
// use.
model::CardRoleManager* heroes() { return Game::current().find<model::CardRoleManager>(); }

using lineup::ownHero;

// Goes from a hero instance to its template id; empty when the id names no own hero.
std::optional<int> ownTemplate(HeroGmId id) {
    const auto hero = ownHero(id);
    return hero ? std::optional(hero->GetId()) : std::nullopt;
}

lineup::ZhengbaManager* lineups() { return Game::current().find<lineup::ZhengbaManager>(); }
assist::AssistFightManager* assists() { return Game::current().find<assist::AssistFightManager>(); }

double serverNow() {
    auto* player = Game::current().find<model::MainPlayer>();
    return player ? player->getNowtime() : 0;
}

// The values are matched to the fields of MyEmployRole by order alone, so a change to that
// struct's field order must be repeated here. Absent message fields become 0.
MyEmployRole fromMessage(const s2c::MyEmployRole& m) {
    return {m.roleId.value_or(0), m.indexId.value_or(0), m.coin.value_or(0), m.startTime.value_or(0),
            m.count.value_or(0)};
}

// An absent list and an empty one both come out empty; a caller that must tell them apart has to
// test the optional first, as onMyTeam does.
std::vector<EmployPlace> placesOf(const std::optional<std::vector<s2c::EmployPlace>>& list) {
    std::vector<EmployPlace> places;
    for (const auto& p : list.value_or(std::vector<s2c::EmployPlace>{}))
        places.push_back({p.instanceId.value_or(0), p.position.value_or(0)});
    return places;
}

EmployRoleOffer fromMessage(const s2c::EmployRoleOffer& m) {
    EmployRoleOffer offer;
    offer.instanceId = m.instanceId.value_or(0);
    // An offer is identified by its instance id under both names, so the two fields must stay
    // equal.
    offer.gmId = offer.instanceId;
    offer.playerId = m.playerId.value_or(0);
    offer.name = m.name.value_or("");
    offer.roleId = m.roleId.value_or(0);
    offer.quality = m.quality.value_or(0);
    offer.level = m.level.value_or(0);
    offer.power = m.power.value_or(0);
    offer.start = m.start.value_or(0);
    offer.martial = m.martial.value_or(0);
    offer.forgingQuality = m.forgingQuality.value_or(0);
    offer.relation = m.relation.value_or(0);
    return offer;
}

/// A message's own field "name" is generated as name_ (the struct's name is its own).
template <class M>
const std::optional<std::string>& nameOf(const M& m) {
    // Decided at compile time for each message type: the branch not taken is discarded, so a
    // message needs just one of the two fields.
    if constexpr (requires { m.name_; })
        return m.name_;
    else
        return m.name;
}

// Shared by the different messages that describe a hired hero; each must offer all these field
// names to compile. gmId is not among the fields filled here.
template <class M>
HiredRole hiredOf(const M& m) {
    HiredRole role;
    role.useType = m.useType.value_or(0);
    role.instanceId = m.instanceId.value_or(0);
    role.roleId = m.roleId.value_or(0);
    role.name = nameOf(m).value_or("");
    role.quality = m.quality.value_or(0);
    role.level = m.level.value_or(0);
    role.power = m.power.value_or(0);
    role.forgingQuality = m.forgingQuality.value_or(0);
    role.starlevel = m.starlevel.value_or(0);
    role.martialLevel = m.martialLevel.value_or(0);
    role.hp = m.hp.value_or(0);
    role.state = m.state.value_or(0);
    role.attributes = m.attributes.value_or("");
    return role;
}

TeamOutline fromMessage(const s2c::TeamOutline& m) {
    TeamOutline team;
    team.playerId = m.playerId.value_or(0);
    team.playerName = m.playerName.value_or("");
    team.power = m.power.value_or(0);
    team.relation = m.relation.value_or(0);
    for (const auto& f : m.battleRole.value_or(std::vector<s2c::OutlineFighter>{}))
        team.battleRole.push_back({f.instanceId.value_or(0), f.roleId.value_or(0), f.quality.value_or(0),
                                   f.level.value_or(0), f.martialLevel.value_or(0), f.forgingQuality.value_or(0),
                                   f.position.value_or(0)});
    // The assistant list stays optional in the record, so "not sent" remains distinct from "sent
    // but empty".
    if (m.assistant) {
        team.assistant.emplace();
        for (const auto& a : *m.assistant)
            team.assistant->push_back({a.roleId.value_or(0), a.quality.value_or(0), a.position.value_or(0)});
    }
    return team;
}

// Filled by order, like the other brace lists here: the two counts and the two times are easy to
// swap unnoticed if the struct changes.
template <class M>
RoleHireCount roleCountOf(const M& m) {
    return {m.playerId.value_or(0),   m.instanceId.value_or(0), m.todayCount.value_or(0),
            m.totalCount.value_or(0), m.createTime.value_or(0), m.lastUpdate.value_or(0)};
}

template <class M>
TeamHireCount teamCountOf(const M& m) {
    return {m.playerId.value_or(0), m.todayCount.value_or(0)};
}

/// Nine ids by grid position from records that count positions from 0; out-of-range positions are dropped.
LineupRecord gridOf(const std::vector<EmployPlace>& places) {
    LineupRecord record;
    // The record counts its cells from 1, so position 0 goes to cell 1 and position 4 to cell 5.
    // If two places name one position, the later one stays.
    for (const EmployPlace& p : places) record.set(p.position + 1, p.instanceId);
    return record;
}

// Always returns exactly the given number of slots, 0 marking an empty one. With 3 slots and id 70
// at position 2 the result is 0, 0, 70; position 3 would be dropped. Positions index the list
// directly, without the shift gridOf makes.
std::vector<HeroGmId> slotsOf(const std::vector<EmployPlace>& places, int slots) {
    std::vector<HeroGmId> list(std::size_t(slots), 0);
    for (const EmployPlace& p : places)
        if (p.position >= 0 && p.position < slots) list[std::size_t(p.position)] = p.instanceId;
    return list;
}

std::vector<c2s::EmployPlace> requestPlaces(const std::vector<std::pair<HeroGmId, int>>& list) {
    std::vector<c2s::EmployPlace> places;
    for (const auto& [id, position] : list) places.push_back({id, position});
    return places;
}

// Lists the filled cells with their numbers counted from 1: heroes in cells 2 and 5 give two
// pairs, with positions 2 and 5. Empty cells are not sent.
std::vector<std::pair<HeroGmId, int>> fightersOf(const LineupRecord& record) {
    std::vector<std::pair<HeroGmId, int>> list;
    for (int p = 1; p <= lineup::kGridCells; ++p)
        if (record.at(p) != 0) list.emplace_back(record.at(p), p);
    return list;
}

// Slot index 0 is listed as position 1, and empty slots are skipped without renumbering the rest.
// No manager or no list for the type gives an empty result.
std::vector<std::pair<HeroGmId, int>> assistsOf(int type) {
    std::vector<std::pair<HeroGmId, int>> list;
    auto* slots = assists() ? assists()->getAssistRoleList(type) : nullptr;
    if (!slots) return list;
    for (std::size_t s = 0; s < slots->size(); ++s)
        if ((*slots)[s] != 0) list.emplace_back((*slots)[s], int(s) + 1);
    return list;
}

// Overwrites the first matching entry in place, so the list keeps its order; the record is
// appended when nothing matches.
template <class T, class P>
void replaceOrAppend(QKArray<T>& list, const T& record, P same) {
    for (T& entry : list)
        if (same(entry)) {
            entry = record;
            return;
        }
    list.pushBack(record);
}

}  // namespace

EmployManager& employ() { return the<EmployManager>(); }

// The server may send fewer amounts than a reader expects, so an index past the end reads 0.
long long earningAt(const EarningsPair& pair, std::size_t index) { return index < pair.size() ? pair[index] : 0; }

// A tenth of the power plus 1000, rounded down: power 12345 gives 1234.5 + 1000 = 2234.5, so 2234.
// Power 0 still costs 1000.
long long hireFee(long long power) { return static_cast<long long>(std::floor(double(power) * 0.1 + 1000)); }

// The limit is inclusive: a dispatch exactly kRecallWait old can be recalled. Both times must come
// from the same clock.
bool canRecall(std::int64_t startTime, double now) { return now - double(startTime) >= double(kRecallWait); }

// Connects the message handlers; a new handler must be added here too, as no other method of the
// class does so.
EmployManager::EmployManager() {
    addProto(&EmployManager::onMyEmployInfo);
    addProto(&EmployManager::onRoleOperation);
    addProto(&EmployManager::onOtherInfo);
    addProto(&EmployManager::onAllEmployInfo);
    addProto(&EmployManager::onTeamOutlines);
    addProto(&EmployManager::onDispatched);
    addProto(&EmployManager::onMyTeam);
    addProto(&EmployManager::onTeamOperation);
    addProto(&EmployManager::onTeamHired);
    addProto(&EmployManager::onHiredTeam);
    addProto(&EmployManager::onTeamFormation);
    addProto(&EmployManager::onHiredTeams);
    addProto(&EmployManager::onTeamCount);
    addProto(&EmployManager::onTeamCounts);
    addProto(&EmployManager::onHiredRole);
    addProto(&EmployManager::onRoleCounts);
    addProto(&EmployManager::onHiredRoles);
    addProto(&EmployManager::onHiredRoleOfType);
    addProto(&EmployManager::onRoleCount);
    addProto(&EmployManager::onRoleHired);
    addProto(&EmployManager::onRoleReleased);
    addProto(&EmployManager::onFormation);
    // A refused hire is told to the hire screens; the error's own toast still shows.
    if (auto* errors = Game::current().find<connection::ErrorCodeManager>())
        errors->addProtocolListener(s2c::EMPLOY_SINGLE_ROLE_SUCCESS::code, scope(), [this](std::uint16_t, int) {
            dispatch(EmploySingleRoleErrorNotice);
            return false;
        });
}

EmployManager::~EmployManager() = default;

void EmployManager::restart() {
    myEmployRoleList.clear();
    employRoleList.clear();
    employTeamList.clear();
    allHireRoleDetalis.clear();
    allHireTeamDetalis.clear();
    employedPlayerList.clear();
    // Reaches further than this object: it also empties the team's line-up and assist slots in the
    // two shared stores.
    clearMyEmployTeamDetalis();
    myHireRoleDetalis.clear();
    myHireTeamDetalis.clear();
    hasGetTeamInfo = false;
    isClear = false;
}

// Drops the hire counts and nothing else, so hired heroes and teams stay available while
// isFirstHire becomes true again.
void EmployManager::resetByDay() {
    allHireRoleDetalis.clear();
    allHireTeamDetalis.clear();
}

// Fetches hire counts and current hires for teams and heroes. The offers of other players are not
// requested here; they have requests of their own.
void EmployManager::requestAtLogin() {
    queryEmployTeamCount();
    queryEmployTeamList();
    QueryEmployRoleCount();
    QueryEmployRoleList();
}

// --- requests ------------------------------------------------------------------------------------------------

void EmployManager::getMyEmployInfo() {
    showLoading();
    send(c2s::REQUEST_MY_EMPLOY_INFO{});
    // The flag is set once team details have been accepted, so the first call asks for the heroes
    // alone and later calls refresh the team as well.
    if (hasGetTeamInfo) queryMyMercenaryTeam();
}

// Adding a hero takes the lowest free slot; any other operation works on the slot the hero already
// holds. A hero not among the dispatched ones then sends nothing.
void EmployManager::EmployRoleOperation(HeroGmId instanceId, int operation) {
    int slot = 0;
    if (operation == AddEmployRole) {
        slot = getIndexMin();
        if (slot == -1) return void(toastMessage(data::text("EmployManager_role_is_full")));
    } else {
        const MyEmployRole* role = getEmployRoleByGmid(instanceId);
        if (!role) return;
        slot = role->indexId;
    }
    // Shown after the checks, since an early return sends no request and no answer would come to
    // hide it.
    showLoading();
    send(c2s::EMPLOY_ROLE_OPERATION{instanceId, operation, slot});
}

// Runs without the loading indicator, and its handler onOtherInfo accordingly does not hide one.
void EmployManager::getEmployOtherInfo() { send(c2s::EMPLOY_OTHER_INFO{}); }

void EmployManager::requestAllEmployInfo() {
    showLoading();
    send(c2s::REQUEST_ALL_EMPLOY_INFO{});
}

void EmployManager::requestMercenaryTeamListOutline(int first, int second) {
    showLoading();
    send(c2s::REQUEST_MERCENARY_TEAM_LIST_OUTLINE{first, second});
}

void EmployManager::dispatchMercenaryTeam(std::vector<std::pair<HeroGmId, int>> fighters,
                                          std::vector<std::pair<HeroGmId, int>> assists) {
    showLoading();
    // Lifts the block set by a recall; otherwise onMyTeam would throw away the details of the team
    // sent out here.
    isClear = false;
    send(c2s::DISPATCH_MERCENARY_TEAM{requestPlaces(fighters), requestPlaces(assists)});
}

void EmployManager::queryMyMercenaryTeam() {
    showLoading();
    send(c2s::QUERY_MY_MERCENARY_TEAM{});
}

void EmployManager::merceanryTeamOperation(int operation) {
    showLoading();
    send(c2s::MERCEANRY_TEAM_OPERATION{operation});
}

void EmployManager::queryEmployTeamList() {
    showLoading();
    send(c2s::QUERY_EMPLOY_TEAM_LIST{});
}

void EmployManager::modifyEmployTeamFormation(std::int64_t playerId, int useType,
                                              const std::vector<EmployPlace>& list) {
    std::vector<c2s::EmployPlace> places;
    // Positions pass through unchanged, so the caller must supply them in the numbering the
    // request uses.
    for (const EmployPlace& p : list) places.push_back({p.instanceId, p.position});
    showLoading();
    send(c2s::MODIFY_EMPLOY_TEAM_FORMATION{playerId, useType, std::move(places)});
}

void EmployManager::employTeamDetailsQuery(int useType) {
    showLoading();
    send(c2s::EMPLOY_TEAM_DETAILS_QUERY{0, useType});
}

void EmployManager::employTeamRequest(std::int64_t first, int second) {
    showLoading();
    send(c2s::EMPLOY_TEAM_REQUEST{first, second});
}

void EmployManager::queryEmployTeamCount() { send(c2s::QUERY_EMPLOY_TEAM_COUNT{}); }

void EmployManager::QueryEmployRoleCount() {
    showLoading();
    send(c2s::QUERY_EMPLOY_ROLE_COUNT{});
}

void EmployManager::QueryEmployRoleList() {
    showLoading();
    send(c2s::QUERY_EMPLOY_ROLE_LIST{});
}

void EmployManager::QueryEmployRoleByUse(int useType) {
    showLoading();
    send(c2s::QUERY_EMPLOY_ROLE_BY_USE{useType});
}

void EmployManager::employSingleRoleRequest(std::int64_t playerId, HeroGmId instanceId, int fightType) {
    showLoading();
    send(c2s::EMPLOY_SINGLE_ROLE_REQUEST{playerId, instanceId, fightType});
}

// Sends what the stores hold for this type, so an edit must be stored before the call. Without a
// line-up store nothing is sent.
void EmployManager::updateEmployFormation(int fightType) {
    auto* store = lineups();
    if (!store) return;
    updateEmployFormationSend(fightType, fightersOf(store->getFightList(fightType)), assistsOf(fightType));
}

void EmployManager::updateEmployFormationSend(int fightType, std::vector<std::pair<HeroGmId, int>> fighters,
                                              std::vector<std::pair<HeroGmId, int>> assists) {
    send(c2s::UPDATE_EMPLOY_FORMATION{fightType, requestPlaces(fighters), requestPlaces(assists)});
}

// --- the own team's line-up ------------------------------------------------------------------------------------

void EmployManager::storeLineup(int type, const LineupRecord& record) {
    // Without a line-up manager the record is silently dropped.
    if (auto* store = lineups()) store->qunHaoDefFormationSet(type, record);
}

// Stores first and notifies second, so a listener that reads the line-up back sees the edit.
void EmployManager::storeTeamEdit(const LineupRecord& record) {
    storeLineup(kTeamType, record);
    dispatch(UPDATEFORMATIONSUCESS);
}

// Puts an own hero into a cell of the team. A hero moved from cell 2 to cell 5 leaves 2 empty, and
// whoever stood in 5 is replaced, not swapped; ChangePos does the swapping.
void EmployManager::OnBattle(HeroGmId instanceId, int position) {
    if (!ownHero(instanceId)) return void(toastMessage(data::text("EmRoleArmyLayer_nothis_hero")));
    if (!LineupRecord::valid(position) || !lineups()) return;
    // Works on a copy, so the store changes once, with the finished line-up.
    LineupRecord record = lineups()->getFightList(kTeamType);
    // Clears the hero's former cell before setting the new one, so the hero stands in the grid
    // once. In the opposite order the loop would wipe the cell just filled.
    for (int p = 1; p <= lineup::kGridCells; ++p)
        if (record.at(p) == instanceId) record.set(p, 0);
    record.set(position, instanceId);
    storeTeamEdit(record);
}

// Stores and notifies even when the hero was not in the line-up.
void EmployManager::OutBattle(HeroGmId instanceId) {
    if (!lineups()) return;
    LineupRecord record = lineups()->getFightList(kTeamType);
    for (int p = 1; p <= lineup::kGridCells; ++p)
        if (record.at(p) == instanceId) record.set(p, 0);
    storeTeamEdit(record);
}

// Exchanges two cells, and as an empty cell is 0, swapping with one simply moves the hero. A
// number outside the grid cancels the call without an event.
void EmployManager::ChangePos(int a, int b) {
    if (!lineups() || !LineupRecord::valid(a) || !LineupRecord::valid(b)) return;
    LineupRecord record = lineups()->getFightList(kTeamType);
    const HeroGmId first = record.at(a);
    record.set(a, record.at(b));
    record.set(b, first);
    storeTeamEdit(record);
}

// The edits above stay on the client until this sends the line-up and assist slots together.
// Without a line-up store the list of fighters goes out empty.
void EmployManager::sendTeamInfo() {
    auto* store = lineups();
    dispatchMercenaryTeam(store ? fightersOf(store->getFightList(kTeamType)) : std::vector<std::pair<HeroGmId, int>>{},
                          assistsOf(kTeamType));
}

void EmployManager::clearTeamInfo() {
    storeLineup(kTeamType, LineupRecord{});
    // Writes a full row of zeros, so the list keeps its length of kTeamAssistSlots with each slot
    // empty.
    if (auto* slots = assists()) slots->setAssistRoleList(kTeamType, std::vector<HeroGmId>(kTeamAssistSlots, 0));
}

// Forgets the team in all three places: the details here, the line-up and the assist slots.
// Clearing isClear means the next details from the server are accepted.
void EmployManager::clearMyEmployTeamDetalis() {
    myEmployTeamDetalis = MyEmployTeam{};
    isClear = false;
    clearTeamInfo();
}

// --- look-ups ----------------------------------------------------------------------------------------------------

int EmployManager::getRoleHoleNum() const {
    auto* player = Game::current().find<model::MainPlayer>();
    const int vip = player ? player->getVipLevel() : 0;
    int open = 0;
    // Each single-hero row whose VIP level has been reached opens one slot: rows at levels 0, 0
    // and 5 give two slots at VIP 3 and three at VIP 5. Without a player the level counts as 0.
    for (const data::MercenaryRow& row : data::MercenaryConfig())
        if (row.type == data::MercenaryRow::kSingleHero && row.vip_level <= vip) ++open;
    return open;
}

// Finds the n-th free slot, counted from 1. With four open slots and 1 and 3 taken, n = 1 gives 2,
// n = 2 gives 4, and n = 3 gives -1 because no further slot is free.
int EmployManager::getIndexMin(int n) const {
    const int open = getRoleHoleNum();
    int found = 0;
    for (int slot = 1; slot <= open; ++slot)
        if (!getEmployRoleByIndex(slot) && ++found == n) return slot;
    return -1;
}

// Points into myEmployRoleList, so the result must not be kept across a message that rebuilds or
// changes the list.
const MyEmployRole* EmployManager::getEmployRoleByIndex(int slot) const {
    for (const MyEmployRole& role : myEmployRoleList)
        if (role.indexId == slot) return &role;
    return nullptr;
}

// In these records roleId holds the hero's instance id, not a template id, which is why it is
// compared with a HeroGmId.
const MyEmployRole* EmployManager::getEmployRoleByGmid(HeroGmId instanceId) const {
    for (const MyEmployRole& role : myEmployRoleList)
        if (role.roleId == instanceId) return &role;
    return nullptr;
}

// Kind 1 lists the heroes dispatched singly, 2 the team with its assistants, 0 both; another kind
// gives an empty list. The result holds template ids, not instance ids, and skips heroes the
// player no longer owns.
QKArray<int> EmployManager::getFilterList(int kind) const {
    QKArray<int> list;
    const auto add = [&list](HeroGmId id) {
        if (const auto templateId = ownTemplate(id)) list.pushBack(*templateId);
    };
    if (kind == 0 || kind == 1)
        for (const MyEmployRole& role : myEmployRoleList) add(role.roleId);
    if (kind == 0 || kind == 2) {
        for (const EmployPlace& p : myEmployTeamDetalis.battleRole.value_or(std::vector<EmployPlace>{}))
            add(p.instanceId);
        for (const EmployPlace& p : myEmployTeamDetalis.assistant.value_or(std::vector<EmployPlace>{}))
            add(p.instanceId);
    }
    return list;
}

// Leaves out heroes dispatched singly but keeps those already in the team, as kind 1 does not
// cover them. Both sides of the comparison are template ids.
QKArray<int> EmployManager::getTeamRoleList() const {
    QKArray<int> list;
    auto* all = heroes();
    if (!all) return list;
    const QKArray<int> dispatched = getFilterList(1);
    for (const int templateId : all->cardRoleList)
        if (dispatched.indexOf(templateId) == -1) list.pushBack(templateId);
    return list;
}

const EmployRoleOffer* EmployManager::getMercenaryInAllEmployRole(HeroGmId id) const {
    // 0 marks an empty cell, and an offer sent without an instance id also reads 0; the test keeps
    // the two from matching.
    if (id == 0) return nullptr;
    for (const EmployRoleOffer& offer : employRoleList)
        if (offer.instanceId == id) return &offer;
    return nullptr;
}

bool EmployManager::isExistInAllEmployRole(HeroGmId id) const {
    return std::any_of(employRoleList.begin(), employRoleList.end(),
                       [id](const EmployRoleOffer& offer) { return offer.instanceId == id; });
}

// Gives write access to the stored hire itself. The pointer ends when onRoleReleased erases the
// entry.
HiredRole* EmployManager::getMyHireRoleDetailsByType(int useType) {
    const auto found = myHireRoleDetalis.find(useType);
    return found == myHireRoleDetalis.end() ? nullptr : &found->second;
}

const HiredRole* EmployManager::getMyHireRoleDetailsByType(int useType) const {
    const auto found = myHireRoleDetalis.find(useType);
    return found == myHireRoleDetalis.end() ? nullptr : &found->second;
}

// A use type holds at most one hired hero, so it is enough to compare that one entry.
const HiredRole* EmployManager::getEmploySingleRoleByGmId(HeroGmId id, int useType) const {
    const HiredRole* role = getMyHireRoleDetailsByType(useType);
    return role && role->instanceId == id ? role : nullptr;
}

// For callers that do not know the use type: searches them all and returns the type along with the
// hero.
std::optional<std::pair<const HiredRole*, int>> EmployManager::_getEmploySingleRoleByGmId(HeroGmId id) const {
    for (const auto& [useType, role] : myHireRoleDetalis)
        if (role.instanceId == id) return std::pair{&role, useType};
    return std::nullopt;
}

const HiredTeam* EmployManager::getMyHireTeamDetailsByType(int useType) const {
    const auto found = myHireTeamDetalis.find(useType);
    return found == myHireTeamDetalis.end() ? nullptr : &found->second;
}

HiredTeam* EmployManager::getMyHireTeamDetailsByType(int useType) {
    const auto found = myHireTeamDetalis.find(useType);
    return found == myHireTeamDetalis.end() ? nullptr : &found->second;
}

// Records that hold just older hires, with a todayCount of 0, do not count; an empty list gives
// true.
bool EmployManager::isFirstHire() const {
    return std::none_of(allHireRoleDetalis.begin(), allHireRoleDetalis.end(),
                        [](const RoleHireCount& c) { return c.todayCount >= 1; });
}

// Any record of the player is enough, whatever its counts, unlike isFirstHire, which looks at
// today's.
bool EmployManager::isEmployRoleByPlayerId(std::int64_t playerId) const {
    return std::any_of(allHireRoleDetalis.begin(), allHireRoleDetalis.end(),
                       [playerId](const RoleHireCount& c) { return c.playerId == playerId; });
}

bool EmployManager::isTeamHasFired(std::int64_t playerId) const {
    return std::any_of(allHireTeamDetalis.begin(), allHireTeamDetalis.end(),
                       [playerId](const TeamHireCount& c) { return c.playerId == playerId; });
}

// Needs both player and hero to match; getEmployRoleByInstanceId below takes the first record of
// the hero from any player.
const RoleHireCount* EmployManager::findRoleHireInfo(std::int64_t playerId, HeroGmId instanceId) const {
    for (const RoleHireCount& c : allHireRoleDetalis)
        if (c.playerId == playerId && c.instanceId == instanceId) return &c;
    return nullptr;
}

const RoleHireCount* EmployManager::getEmployRoleByInstanceId(HeroGmId instanceId) const {
    for (const RoleHireCount& c : allHireRoleDetalis)
        if (c.instanceId == instanceId) return &c;
    return nullptr;
}

// The gap comes from the constants table and is inclusive: at own level 40 with a gap of 10, a
// level 50 hero passes and a level 51 hero does not.
bool EmployManager::isPlayerCanFiredByLevel(int level) const {
    auto* player = Game::current().find<model::MainPlayer>();
    const double gap = data::ConstantData().getValue("Employ.gap.Level");
    return double(level) <= double(player ? player->getLevel() : 0) + gap;
}

// A hero missing from the current offers cannot be hired, so the answer depends on the offer list
// having been received.
bool EmployManager::isRoleCanHire(HeroGmId instanceId) const {
    const EmployRoleOffer* offer = getMercenaryInAllEmployRole(instanceId);
    return offer && isPlayerCanFiredByLevel(offer->level);
}

// Starts from the main line-up the first time and afterwards keeps whatever is stored, so the
// player's edits survive. The reference is the stored record itself: changing it changes the store
// at once, without an event.
LineupRecord& EmployManager::getHireRoleList() {
    auto& store = the<lineup::ZhengbaManager>();
    if (!store.isStored(kHireType)) initHireRoleList();
    return store.getFightList(kHireType);
}

void EmployManager::initHireRoleList() {
    auto& store = the<lineup::ZhengbaManager>();
    // The main line-up as the assist code reads it: ids that name neither an own hero nor a mercenary read 0.
    const LineupRecord* main = assists() ? assists()->getStrategyList(kMainType) : nullptr;
    // With no main line-up an empty record is stored. Fighters and assist slots are copies, so
    // later edits for hiring leave the main line-up alone.
    store.qunHaoDefFormationSet(kHireType, main ? *main : LineupRecord{});
    if (auto* slots = assists()) {
        const auto* mainSlots = slots->getAssistRoleList(kMainType);
        slots->setAssistRoleList(kHireType, mainSlots ? *mainSlots : std::vector<HeroGmId>{});
    }
}

// Looks among the current offers first, then at the hero already hired for this fight type, which
// may no longer be on offer.
std::optional<int> EmployManager::hiredRoleId(HeroGmId id, int fightType) const {
    if (const EmployRoleOffer* offer = getMercenaryInAllEmployRole(id)) return offer->roleId;
    if (const HiredRole* role = getEmploySingleRoleByGmId(id, fightType)) return role->roleId;
    return std::nullopt;
}

// --- server messages ---------------------------------------------------------------------------------------------

void EmployManager::onMyEmployInfo(const s2c::MY_EMPLOY_INFO& message) {
    hideLoading();
    // The message replaces the whole list, and one without a list empties it.
    myEmployRoleList.clear();
    for (const auto& role : message.roleList.value_or(std::vector<s2c::MyEmployRole>{}))
        myEmployRoleList.pushBack(fromMessage(role));
    dispatch(MyEmployInfoMessage);
}

void EmployManager::onRoleOperation(const s2c::EMPLOY_ROLE_OPERATION_RESULT& message) {
    hideLoading();
    const int operation = message.operation.value_or(0);
    const MyEmployRole role = message.role ? fromMessage(*message.role) : MyEmployRole{};
    if (operation == AddEmployRole) {
        myEmployRoleList.pushBack(role);
    } else if (operation == RemoveEmployRole) {
        int at = 0;
        // objectAt counts from 1, which leaves 0 free to mean "not found".
        for (int i = 1; i <= myEmployRoleList.size() && at == 0; ++i)
            if (myEmployRoleList.objectAt(i)->roleId == role.roleId) at = i;
        // A hero not in the list ends the handling here, with neither a reward nor an event.
        if (at == 0) return;
        myEmployRoleList.removeObjectAt(at);
        const auto coin = message.coin.value_or(std::vector<std::int64_t>{});
        // The hero is already off the list when the reward opens, and the event follows it.
        openEmployReward(EarningsPair(coin.begin(), coin.end()));
    }
    dispatch(MyEmployInfoMessage);
}

void EmployManager::onOtherInfo(const s2c::EMPLOY_OTHER_INFO_RESULT& message) {
    employedPlayerList.clear();
    for (const auto& e : message.info.value_or(std::vector<s2c::EmployedPlayer>{}))
        employedPlayerList.pushBack(
            {e.playerId.value_or(0), e.playerName.value_or(""), e.instanceId.value_or(0), e.time.value_or(0)});
}

void EmployManager::onAllEmployInfo(const s2c::ALL_EMPLOY_INFO& message) {
    hideLoading();
    // Rebuilds the list from nothing, so pointers handed out by getMercenaryInAllEmployRole end
    // here.
    employRoleList.clear();
    for (const auto& offer : message.info.value_or(std::vector<s2c::EmployRoleOffer>{}))
        employRoleList.pushBack(fromMessage(offer));
    dispatch(AllEmployInfoMessage);
}

void EmployManager::onTeamOutlines(const s2c::MERCENARY_TEAM_OUTLINE_LIST& message) {
    hideLoading();
    employTeamList.clear();
    for (const auto& team : message.outline.value_or(std::vector<s2c::TeamOutline>{}))
        employTeamList.pushBack(fromMessage(team));
    dispatch(AllEmployTeamMessage);
}

void EmployManager::onDispatched(const s2c::DISPATCH_MERCENARY_TEAM_SUCCESS&) { hideLoading(); }

void EmployManager::onMyTeam(const s2c::MY_MERCENARY_TEAM_DETAILS& message) {
    hideLoading();
    // After a recall the details are dropped, so a late answer cannot bring the recalled team
    // back. The test comes after hideLoading, because the request's indicator must still go.
    if (isClear) return;
    MyEmployTeam team;
    team.startTime = message.startTime.value_or(0);
    team.coin = message.coin.value_or(0);
    team.employCount = message.employCount.value_or(0);
    // Kept as optionals: a list the server did not send stays unset in the stored details.
    if (message.battleRole) team.battleRole = placesOf(message.battleRole);
    if (message.assistant) team.assistant = placesOf(message.assistant);
    myEmployTeamDetalis = team;
    hasGetTeamInfo = true;
    // A start time of 0 means no team is out, so the details just stored are wiped again along
    // with the line-up. hasGetTeamInfo stays true, because the server has answered.
    if (team.startTime == 0) {
        clearMyEmployTeamDetalis();
        return dispatch(MyEmployTeamMessage);
    }
    // Overwrites the stored line-up with the server's, including edits that were never sent; the
    // event goes out after both stores are up to date.
    storeLineup(kTeamType, gridOf(team.battleRole.value_or(std::vector<EmployPlace>{})));
    if (auto* slots = assists())
        slots->setAssistRoleList(kTeamType,
                                 slotsOf(team.assistant.value_or(std::vector<EmployPlace>{}), kTeamAssistSlots));
    dispatch(MyEmployTeamMessage);
}

void EmployManager::onTeamOperation(const s2c::MERCEANRY_TEAM_OPERATION_NOTIFY& message) {
    hideLoading();
    // Set before the reward opens, so team details arriving from now on are ignored until a new
    // dispatch or a clearing.
    isClear = true;
    const auto coin = message.coin.value_or(std::vector<std::int64_t>{});
    openEmployTeamReward(EarningsPair(coin.begin(), coin.end()));
}

void EmployManager::onTeamHired(const s2c::EMPLOY_TEAM_SUCCESS& message) {
    hideLoading();
    const std::int64_t from = message.fromId.value_or(0);
    // Adds a record with one hire today, so isTeamHasFired is true for this player at once,
    // without a new count list.
    allHireTeamDetalis.pushBack({from, 1});
    dispatch(EmployTeamSuccessNotice, from);
}

void EmployManager::onHiredTeam(const s2c::EMPLOY_TEAM_DETAILS& message) {
    hideLoading();
    const int useType = message.useType.value_or(0);
    myHireTeamDetalis[useType] = HiredTeam{useType, placesOf(message.roleDetails)};
}

void EmployManager::onTeamFormation(const s2c::MODIFY_EMPLOY_TEAM_FORMATION_SUCCESS&) {
    hideLoading();
    dispatch(EmployTeamFormationSuccessNotice);
}

void EmployManager::onHiredTeams(const s2c::EMPLOY_TEAM_LIST& message) {
    hideLoading();
    // Merges by use type: types the message does not name keep their entry, unlike the count
    // lists, which are cleared first.
    for (const auto& team : message.team.value_or(std::vector<s2c::HiredTeam>{})) {
        const int useType = team.useType.value_or(0);
        myHireTeamDetalis[useType] = HiredTeam{useType, placesOf(team.roleDetails)};
    }
}

void EmployManager::onTeamCount(const s2c::EMPLOY_TEAM_COUNT& message) {
    hideLoading();
    const TeamHireCount count = teamCountOf(message);
    // Keeps the list at one entry per player by replacing that player's record instead of adding
    // another.
    replaceOrAppend(allHireTeamDetalis, count, [&](const TeamHireCount& c) { return c.playerId == count.playerId; });
}

void EmployManager::onTeamCounts(const s2c::EMPLOY_TEAM_COUNT_LIST& message) {
    hideLoading();
    allHireTeamDetalis.clear();
    for (const auto& c : message.count.value_or(std::vector<s2c::TeamHireCount>{}))
        allHireTeamDetalis.pushBack(teamCountOf(c));
}

void EmployManager::onHiredRole(const s2c::EMPLOY_SINGLE_ROLE_DETAILS& message) {
    hideLoading();
    HiredRole role = hiredOf(message);
    // hiredOf leaves gmId alone, so it is copied from the instance id before the record is stored.
    role.gmId = role.instanceId;
    myHireRoleDetalis[role.useType] = role;
}

void EmployManager::onRoleCounts(const s2c::EMPLOY_ROLE_COUNT_LIST& message) {
    hideLoading();
    allHireRoleDetalis.clear();
    for (const auto& c : message.count.value_or(std::vector<s2c::RoleHireCount>{}))
        allHireRoleDetalis.pushBack(roleCountOf(c));
}

void EmployManager::onHiredRoles(const s2c::EMPLOY_SINGLE_ROLE_LIST& message) {
    hideLoading();
    for (const auto& entry : message.role.value_or(std::vector<s2c::HiredRole>{})) {
        const HiredRole role = hiredOf(entry);
        myHireRoleDetalis[role.useType] = role;
    }
}

void EmployManager::onHiredRoleOfType(const s2c::EMPLOY_SINGLE_ROLE_LIST_BY_USE_TYPE& message) {
    hideLoading();
    // An answer without a hero changes nothing; an entry already stored for the type stays.
    if (!message.role) return;
    HiredRole role = hiredOf(*message.role);
    // The use type of the message goes before the hero's own, because it becomes the key in the
    // map; the hero's value serves when the message has none.
    role.useType = message.useType.value_or(role.useType);
    role.gmId = role.instanceId;
    myHireRoleDetalis[role.useType] = role;
}

void EmployManager::onRoleCount(const s2c::EMPLOY_ROLE_COUNT& message) {
    hideLoading();
    const RoleHireCount count = roleCountOf(message);
    replaceOrAppend(allHireRoleDetalis, count, [&](const RoleHireCount& c) { return c.playerId == count.playerId; });
}

void EmployManager::onRoleHired(const s2c::EMPLOY_SINGLE_ROLE_SUCCESS& message) {
    hideLoading();
    const std::int64_t playerId = message.playerId.value_or(0);
    const HeroGmId instanceId = message.instanceId.value_or(0);
    bool counted = false;
    // Counts the hire locally: a record at 2 today and 5 in all becomes 3 and 6. The flag stops at
    // the first match, so one hire is never counted twice.
    for (RoleHireCount& c : allHireRoleDetalis)
        if (!counted && c.playerId == playerId && c.instanceId == instanceId) {
            ++c.todayCount;
            ++c.totalCount;
            counted = true;
        }
    if (!counted) {
        // Uses the server's clock, like the times that come with the count messages; without a
        // player both times are 0.
        const auto now = std::int64_t(serverNow());
        allHireRoleDetalis.pushBack({playerId, instanceId, 1, 1, now, now});
    }
    dispatch(EmploySingleRoleSuccessNotice);
}

void EmployManager::onRoleReleased(const s2c::EMPLOY_SINGLE_ROLE_RELEASE& message) {
    hideLoading();
    const int useType = message.useType.value_or(0);
    const HeroGmId id = message.instanceId.value_or(0);
    // Done before the checks below, so the hire ends even when there is no line-up to tidy.
    myHireRoleDetalis.erase(useType);
    auto* store = lineups();
    // The use type doubles as the line-up type, so it must lie within the known types before it is
    // used to fetch one.
    if (!store || useType < 1 || useType > int(lineup::LineUp_MAX)) return;
    LineupRecord record = store->getFightList(useType);
    // Takes the released hero out of the grid and leaves the other cells as they are; the assist
    // slots are not touched.
    for (int p = 1; p <= lineup::kGridCells; ++p)
        if (record.at(p) == id) record.set(p, 0);
    storeLineup(useType, record);
}

void EmployManager::onFormation(const s2c::UPDATE_EMPLOY_FORMATION_NOTIFY& message) {
    hideLoading();
    const int type = message.type.value_or(0);
    // Just these three types are overwritten from the server; for others the stored line-up stays,
    // yet the event goes out in either case.
    if (type == kHireType || type == kTeamType || type == kBloodyType) {
        storeLineup(type, gridOf(placesOf(message.role)));
        if (auto* slots = assists())
            slots->setAssistRoleList(type, slotsOf(placesOf(message.assistant), kTeamAssistSlots));
    }
    dispatch(UpdateEmployFormationMessage);
}

}  // namespace nf::mercenaries

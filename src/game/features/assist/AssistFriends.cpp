// The friends' half of the assists: the friend-assist lists as the server last sent them, the lists two screens
// build from them, and the borrow, lend, offer, wish and claim requests.
#include <algorithm>

#include "game/common/ToastMessage.h"
#include "game/data/RoleTable.h"
#include "game/features/assist/AssistFightManager.h"
#include "game/features/assist/AssistShared.h"
#include "game/features/friends/FriendManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/FateManager.h"
#include "game/model/MainPlayer.h"
#include "messages/assist.h"

namespace nf::assist {

namespace {

bool contains(const std::vector<std::int64_t>& ids, std::int64_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Zeros are dropped by parseIdList, so places are lost: "0,12" gives just 12. Use it only where
// the order of places doesn't matter.
std::vector<int> templateIds(std::string_view text) {
    std::vector<int> ids;
    for (const auto id : parseIdList(text)) ids.push_back(int(id));
    return ids;
}

}  // namespace

// One callback is held at a time: a second request before the answer replaces the first one's
// callback.
void AssistFightManager::requestFriendAssistList(std::function<void()> callback) {
    listCallback_ = std::move(callback);
    showLoading();
    send(c2s::GAIN_FRIEND_ASSISTANT_INFO_LIST{});
}

// Each answer replaces the whole friend state rather than merging into it; absent fields become
// empty lists or 0.
void AssistFightManager::onFriendList(const s2c::FRIEND_ASSISTANT_INFO_LIST& message) {
    hideLoading();
    // Tells "no answer yet" from "an answer without friends"; both list builders below check it
    // first.
    listReceived_ = true;
    friendAssistList_.clear();
    for (const auto& info : message.infos.value_or(std::vector<s2c::FriendAssistantInfo>{}))
        friendAssistList_.push_back({info.friendId.value_or(0), info.demandRole.value_or(0),
                                     templateIds(info.provideRoles.value_or("")),
                                     parseRoleUseCount(info.roleUseCount.value_or(""))});
    usePlayersList_ = parseIdList(message.usePlayers.value_or(""));
    assistPlayerList_ = parseIdList(message.assistantPlayers.value_or(""));
    myRoleUseCountList_ = parseRoleUseCount(message.roleUseCount.value_or(""));
    // Places keep their order: "0,12" offers nothing first and hero 12 second.
    myProvideRole_ = {};
    const auto offered = data::splitAll(message.provideRoles.value_or(""), ",");
    // Stops at whichever is shorter, the text or the places, so surplus parts are ignored and a
    // part that is no number counts as 0.
    for (std::size_t i = 0; i < offered.size() && i < myProvideRole_.size(); ++i)
        myProvideRole_[i] = int(data::toNumber(offered[i]).value_or(0));
    myRequestRole_ = message.demandRole.value_or(0);
    // The member is emptied before the call, so a callback that requests the list again keeps its
    // new callback. It runs ahead of the event, when all the lists above are already filled.
    if (auto callback = std::exchange(listCallback_, nullptr)) callback();
    dispatch(FRIENDASSISTLIST);
}

bool AssistFightManager::checkInUsePlayerList(std::int64_t playerId) const {
    return contains(usePlayersList_, playerId);
}

bool AssistFightManager::checkInassistPlayerList(std::int64_t playerId) const {
    return contains(assistPlayerList_, playerId);
}

// Gives an empty name when the friend manager or the friend is not found.
std::string AssistFightManager::getFriendNameByPlayerId(std::int64_t playerId) const {
    auto* friends = Game::current().find<friends::FriendManager>();
    const auto* info = friends ? friends->getFriendInfoByID(playerId) : nullptr;
    return info ? info->name : std::string();
}

// Translates the line-up and the assist slots of a type from hero ids to the template ids that
// checkRoleFate is given. Empty places stay 0 and keep their position; without a hero list both
// results are all zeros.
std::pair<std::vector<int>, std::vector<int>> AssistFightManager::ownTemplateIds(int type) {
    std::vector<int> lineup(lineup::kGridCells, 0), slots(kSlots, 0);
    auto* heroes = heroList();
    if (!heroes) return {lineup, slots};
    // Line-up positions count from 1 and the result from 0, so position 1 lands at index 0.
    if (const LineupRecord* list = getStrategyList(type))
        for (int p = 1; p <= lineup::kGridCells; ++p)
            if (const auto hero = heroes->getRoleByGmid(list->at(p))) lineup[std::size_t(p - 1)] = hero->id;
    if (const auto* assists = getAssistRoleList(type))
        for (std::size_t k = 0; k < assists->size() && k < slots.size(); ++k)
            if (const auto hero = heroes->getRoleByGmid((*assists)[k])) slots[k] = hero->id;
    return {lineup, slots};
}

// Flattens the friends' offers into one entry per friend and hero. Friends in usePlayersList_ are
// left out, as are heroes without a table row and those borrowable refuses: a quality 5 hero used
// twice is listed, one used three times is not.
std::vector<BorrowableHero> AssistFightManager::getFriendAssistListForSelect(int type) {
    if (!listReceived_) return {};
    const auto [lineupIds, slotIds] = ownTemplateIds(type);
    auto* fates = Game::current().find<model::FateManager>();
    QKArray<BorrowableHero> listed;
    for (const FriendAssist& entry : friendAssistList_) {
        if (checkInUsePlayerList(entry.friendId)) continue;
        for (const int id : entry.provideRoles) {
            const data::RoleRow* row = data::RoleData().objectByID(id);
            if (!row) continue;
            const auto use = entry.roleUseCount.find(id);
            // A hero missing from the use counts has not been counted yet and stands at 0 uses.
            const int uses = use == entry.roleUseCount.end() ? 0 : use->second.times;
            if (!borrowable(row->quality, uses)) continue;
            const bool fate = fates && fates->checkRoleFate(lineupIds, slotIds, id);
            listed.push({entry.friendId, row, getFriendNameByPlayerId(entry.friendId), fate ? 1 : 0});
        }
    }
    // Bond heroes come first, then higher quality, then the lower template id. The same hero
    // offered by two friends compares equal, as no key looks at the friend.
    listed.sort([](const BorrowableHero& a, const BorrowableHero& b) {
        if (a.fate != b.fate) return a.fate > b.fate;
        if (a.role->quality != b.role->quality) return a.role->quality > b.role->quality;
        return a.role->id < b.role->id;
    });
    return {listed.begin(), listed.end()};
}

// Nothing is returned before the first answer, while a player without friends gets an empty list,
// so a caller can tell the two apart.
std::optional<std::vector<FriendAssistRow>> AssistFightManager::getFriendAssistListForView() const {
    if (!listReceived_) return std::nullopt;
    auto* friends = Game::current().find<friends::FriendManager>();
    QKArray<FriendAssistRow> rows;
    // Rows follow the friend manager's list, not the assist entries: a friend without an entry
    // still gets a row, with no offers and no wish.
    for (const friends::FriendEntry& f : friends ? friends->getFriendInfoList() : std::vector<friends::FriendEntry>{}) {
        FriendAssistRow row;
        row.playerId = f.info.playerId;
        row.name = f.info.name;
        row.power = f.info.power;
        row.isGet = checkInUsePlayerList(row.playerId);
        row.isGive = checkInassistPlayerList(row.playerId);
        const auto entry = std::find_if(friendAssistList_.begin(), friendAssistList_.end(),
                                        [&](const FriendAssist& e) { return e.friendId == row.playerId; });
        if (entry != friendAssistList_.end()) {
            for (const int id : entry->provideRoles)
                if (const data::RoleRow* role = data::RoleData().objectByID(id)) {
                    const auto use = entry->roleUseCount.find(id);
                    const RoleUse counted = use == entry->roleUseCount.end() ? RoleUse{} : use->second;
                    // Unlike the select list, this one keeps heroes that have reached their cap
                    // and passes count and cap side by side.
                    row.provideRole.push_back(
                        {role, counted.times, counted.playerName, maxTimesForQuality(role->quality)});
                }
            if (entry->demandRole != 0)
                if (const data::RoleRow* role = data::RoleData().objectByID(entry->demandRole)) {
                    row.requestRole = role;
                    const auto use = entry->roleUseCount.find(entry->demandRole);
                    row.requestRoleUse = use == entry->roleUseCount.end() ? RoleUse{} : use->second;
                }
        }
        rows.push(std::move(row));
    }
    rows.sort([](const FriendAssistRow& a, const FriendAssistRow& b) { return a.power > b.power; });
    return std::vector<FriendAssistRow>(rows.begin(), rows.end());
}

// Builds the wishes from the hero table alone, so it needs no friend list and includes heroes the
// player already owns. Only rows with on_show at 1 take part; the order matches that of the select
// list.
QKArray<WishCandidate> AssistFightManager::getRequestRoleList(int type) {
    const auto [lineupIds, slotIds] = ownTemplateIds(type);
    auto* fates = Game::current().find<model::FateManager>();
    QKArray<WishCandidate> list;
    for (const data::RoleRow& row : data::RoleData())
        if (row.on_show == 1) list.push({&row, fates && fates->checkRoleFate(lineupIds, slotIds, row.id) ? 1 : 0});
    list.sort([](const WishCandidate& a, const WishCandidate& b) {
        if (a.fate != b.fate) return a.fate > b.fate;
        if (a.role->quality != b.role->quality) return a.role->quality > b.role->quality;
        return a.role->id < b.role->id;
    });
    return list;
}

void AssistFightManager::requestUpdateDemand(int templateId) {
    // onDemand reads nothing from the success message, so the wanted id is kept here until it
    // arrives. A further request before then overwrites it.
    pendingDemand_ = templateId;
    showLoading();
    send(c2s::UPDATE_DEMAND{templateId});
}

// Takes the ids of the player's own heroes, not template ids; 0 leaves a place empty.
void AssistFightManager::requestUpdateProvide(HeroGmId first, HeroGmId second) {
    pendingProvide_ = std::array<HeroGmId, 2>{first, second};
    showLoading();
    send(c2s::UPDATE_PROVIDE{std::vector<HeroGmId>{first, second}});
}

void AssistFightManager::onDemand(const s2c::UPDATE_DEMAND_SUCESS&) {
    hideLoading();
    // Without a remembered request there is nothing to apply, so neither the wish nor its
    // listeners are touched.
    if (!pendingDemand_) return;
    myRequestRole_ = *std::exchange(pendingDemand_, std::nullopt);
    dispatch(UPDATEDEMANDROLE);
}

void AssistFightManager::onProvide(const s2c::UPDATE_PROVIDE_SUCESS&) {
    hideLoading();
    if (!pendingProvide_) return;
    auto* heroes = heroList();
    const auto pair = *std::exchange(pendingProvide_, std::nullopt);
    for (std::size_t i = 0; i < pair.size(); ++i) {
        // myProvideRole_ holds template ids while the request held hero ids, hence the lookup.
        // Each place is written, so 0 first and hero 12 second gives 0 and 12.
        const auto hero = heroes && pair[i] != 0 ? heroes->getRoleByGmid(pair[i]) : nullptr;
        myProvideRole_[i] = hero ? hero->id : 0;
    }
    dispatch(UPDATEPROVIDE);
}

void AssistFightManager::requestGetAssitRole(std::int64_t friendId, int templateId,
                                             const Event<BorrowResult>& onSuccess) {
    const data::RoleRow* row = templateId != 0 ? data::RoleData().objectByID(templateId) : nullptr;
    // Keeps what onGain needs, with both names looked up now. Only the address of the event is
    // stored, so the event must still exist when the answer comes.
    pendingBorrow_ =
        PendingBorrow{friendId, templateId, &onSuccess, friendId != 0 ? getFriendNameByPlayerId(friendId) : "",
                      row ? std::optional<std::string>(row->getName()) : std::nullopt};
    showLoading();
    send(c2s::GAIN_ASSISTANT_ROLE{friendId, templateId});
}

void AssistFightManager::onGain(const s2c::GAIN_ASSISTANT_ROLE_SUCESS&) {
    hideLoading();
    if (!pendingBorrow_) return;
    const PendingBorrow borrow = *std::exchange(pendingBorrow_, std::nullopt);
    auto* player = Game::current().find<model::MainPlayer>();
    // Both ids at 0 stand for borrowing nobody: the borrowed hero is cleared and no use is
    // counted.
    if (borrow.friendId == 0 && borrow.heroId == 0) {
        friendRoleInfo = {};
    } else {
        friendRoleInfo = {borrow.heroId, player ? std::int64_t(player->getNowtime() * 1000) : 0};
        // Mirrors the loan locally without waiting for a new list. The check avoids a duplicate,
        // and from here on getFriendAssistListForSelect leaves this friend out.
        if (!checkInUsePlayerList(borrow.friendId)) usePlayersList_.push_back(borrow.friendId);
        for (FriendAssist& entry : friendAssistList_)
            if (entry.friendId == borrow.friendId) {
                // A hero not yet in the map is added with 0 uses, so its first loan makes 1; one
                // at 2 goes to 3. The player becomes the name stored with the count.
                RoleUse& use = entry.roleUseCount[borrow.heroId];
                ++use.times;
                use.playerName = player ? player->getPlayerName() : "";
            }
    }
    dispatch(*borrow.event, BorrowResult{borrow.friendName, borrow.heroName});
}

void AssistFightManager::requestGiveAssisRole(const std::vector<std::int64_t>& friendIds) {
    showLoading();
    send(c2s::PROVIDE_FRIEND_ASSISTANT{friendIds});
}

// Changes no list itself: isGive in the friend rows comes from assistPlayerList_, which
// onFriendList fills.
void AssistFightManager::onGive(const s2c::PROVIDE_FRIEND_ASSISTANT_SUCESS&) {
    hideLoading();
    dispatch(GETASSISTROLESUCCESSFORFRIEND, BorrowResult{});
}

void AssistFightManager::requestDrawAssitAward(int kind) {
    showLoading();
    send(c2s::DRAW_ASSISTANT_AWARD{kind});
}

// Kind 1 gives the offered heroes place by place, zeros included; any other kind gives one entry,
// the wish, which is 0 when there is none.
std::vector<int> AssistFightManager::getRoleInfoByType(int kind) const {
    if (kind == 1) return {myProvideRole_.begin(), myProvideRole_.end()};
    return {myRequestRole_};
}

// A hero absent from the counts gives no value rather than a count of 0.
std::optional<RoleUse> AssistFightManager::getMyRoleUseInfo(int templateId) const {
    const auto it = myRoleUseCountList_.find(templateId);
    if (it == myRoleUseCountList_.end()) return std::nullopt;
    return it->second;
}

// Adds up the uses of all the player's heroes: counts of 3 and 2 give 5.
int AssistFightManager::getAssistOtherCount() const {
    int sum = 0;
    for (const auto& [id, use] : myRoleUseCountList_) sum += use.times;
    return sum;
}

// Asks by template id, so any owned hero of that template counts.
bool AssistFightManager::checkRoleIsPossess(int templateId) const {
    auto* heroes = heroList();
    return heroes && heroes->getRoleById(templateId) != nullptr;
}

void AssistFightManager::gotoFriendAssistForTask() {
    // The screen opens from the callback, so its lists are in place by then; without an answer it
    // does not open.
    requestFriendAssistList([] {
        if (auto* friends = Game::current().find<friends::FriendManager>()) friends->openFriendZhuzhanLayer();
    });
}

}  // namespace nf::assist

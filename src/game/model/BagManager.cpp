/*
 * Holds the player's goods and keeps them in step with the server. Messages arrive through the
 * handlers registered in the constructor; single and multiple changes both run through
 * applyChange, which sends equipment to EquipmentManager and goods to itemArray, then announces
 * the result with events. Finders filter itemArray and return lists that share its items. Two of
 * the list getters also delete goods that have expired, so reading can change the bag. The expiry
 * warning is a small state shared by adding, deleting and asking, and restart sets it anew from
 * the local store.
 */
#include "game/model/BagManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/core/LocalStore.h"
#include "framework/core/Log.h"
#include "game/common/FeatureCalls.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "game/data/TimeUtil.h"
#include "game/features/growth/SkyBookManager.h"
#include "game/model/BagEntry.h"
#include "game/model/BagKinds.h"
#include "game/model/CardEquipment.h"
#include "game/model/EquipmentManager.h"
#include "game/model/ServerNumbers.h"
#include "messages/bag.h"
#include "messages/common.h"
#include "messages/smithy.h"

namespace nf::model {

using data::EnumGameItemType;
using T = EnumGameItemType;

namespace {
// The change types of applyChange; handlers pass -1 for a missing type, which matches none of
// them, so such a change is ignored.
constexpr int kAdd = 0, kChange = 1, kDelete = 2;
constexpr int kBookPieceKind = 10;
// Souls are split by kind: 3 counts as a prop, while 1 and 4 belong to getBagDisplaySoul, so no
// soul appears in both lists.
constexpr int kExpSoulKind = 3;
constexpr int kAllPurposeSoulKind = 4;
constexpr int kNormalSoulKind = 1;
constexpr int kSaoDang = 50;
// The whole text must be a number: "25" gives 25, while "25a" leaves a character unread and gives
// nullopt. Empty or out-of-range text makes stod throw, which ends in nullopt too.
std::optional<double> numberOf(const std::string& text) {
    try {
        std::size_t used = 0;
        const double v = std::stod(text, &used);
        if (used == text.size()) return v;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

/// The calendar day of a server time in the server's zone.
std::pair<int, int> dayOf(double seconds) {
    // The year goes with the day of the year, so the same day number in two different years does
    // not compare equal.
    const auto date = data::GetCorrectDateRecord(seconds);
    return {date.year, date.yday};
}

// Null when no game runs or no equipment manager is there, so callers must test the result.
EquipmentManager* equipment() { return Game::exists() ? Game::current().find<EquipmentManager>() : nullptr; }

// Souls are decided by kind before the switch, and kSaoDang is compared as a plain number in the
// default branch. A new prop type must be added here, or getDaojuItemList and the expiry warning
// will pass it over.
bool isProps(const GameItem& item) {
    if (item.type == typeOf(T::Soul)) return item.kind == kExpSoulKind;
    switch (EnumGameItemType(item.type)) {
        case T::Item:
        case T::Box:
        case T::Stuff:
        case T::Token:
        case T::RandomPack:
        case T::HeadPicFrame:
        case T::ZheKouQuan:
        case T::StrategyExp:
        case T::MiYao:
        case T::ItemPiece:
        case T::PetItem:
            return true;
        default:
            return item.type == kSaoDang;
    }
}

/// The props that the expiry warning watches: all but keys, pet goods and sweep tokens.
bool isExpiryWatched(const GameItem& item) {
    const auto type = EnumGameItemType(item.type);
    return isProps(item) && type != T::MiYao && type != T::PetItem && item.type != kSaoDang;
}
}  // namespace

// Needs a current game, and the ErrorCodeManager must already be in it: the lookup happens once,
// and without it the refusal listeners are not set.
BagManager::BagManager() {
    addProto(&BagManager::onGetBag);
    addProto(&BagManager::onChangedStruct);
    addProto(&BagManager::onMultipleUpdate);
    addProto(&BagManager::onBatchUsed);
    addProto(&BagManager::onSummoned);
    addProto(&BagManager::onMerged);
    addProto(&BagManager::onGemBuilt);
    addProto(&BagManager::onGemsAutoBuilt);
    addProto(&BagManager::onReward);
    itemUseFunc = {{18, &BagManager::openSmithy},    {30, &BagManager::openMall},     {31, &BagManager::openChat},
                   {32, &BagManager::openKeyBox},    {47, &BagManager::openHeroInfo}, {49, &BagManager::openChatGroup},
                   {52, &BagManager::openTravelShop}};
    // A refused use leaves nothing in flight: without this the bag screen would ignore every later change.
    if (auto* errors = Game::current().find<connection::ErrorCodeManager>())
        for (const std::uint16_t code : {c2s::ITEM_USED::code, c2s::ITEMBATCH_USED::code})
            errors->addProtocolListener(code, scope(), [this](std::uint16_t, int error) {
                onRefused(error);
                return false;
            });
}

BagManager::~BagManager() = default;

// The goods are dropped before the warning state is read again, so nothing of the old bag
// influences the new state.
void BagManager::restart() {
    dispose();
    isUseItem = false;
    homeLayerBagRedPoint = true;
    summonSoulId = 0;
    initTimeLimitItemTipState();
}

void BagManager::dispose() {
    // The list is copied and the member cleared first, so code that looks into the bag while an
    // item is being disposed finds it empty, and the walk is not disturbed.
    const ItemList items = itemArray;
    itemArray.clear();
    for (const auto& item : items) item->dispose();
}

double BagManager::now() const { return data::GetServerTime(); }

void BagManager::onRefused(int /*code*/) { endUse(); }

// A use whose server answers only with the reward notice ends there too; a batch use's result follows it anyway.
void BagManager::onReward(const s2c::REWARD_INFO& /*message*/) { endUse(); }

// Several answers may end the same use, such as a reward followed by a batch result; the flag lets
// the first one through and drops the rest. It is cleared before the event, so a listener sees the
// use as over and can begin another.
void BagManager::endUse() {
    if (!isUseItem) return;
    isUseItem = false;
    dispatch(USE_ENDED, usingItem_);
}

// ---- finders -------------------------------------------------------------------------------------------------------

ItemPtr BagManager::getItemById(int templateId) const {
    for (const auto& item : itemArray)
        if (item->id == templateId) return item;
    return nullptr;
}

// Goods that are not held count as 0, so callers need no null test.
int BagManager::getItemNumById(int templateId) const {
    const auto item = getItemById(templateId);
    return item ? item->num : 0;
}

ItemPtr BagManager::getItemByIndex(int position) const {
    const auto* item = itemArray.objectAt(position);
    return item ? *item : nullptr;
}

// No type means the whole bag. Asking for books also returns book pieces, which are of type Piece
// and kind 10, and marks them with sortMake. The mark stays on the shared item after the call,
// even though the method is const.
ItemList BagManager::getItemByType(std::optional<int> type) const {
    if (!type) return itemArray;
    ItemList out;
    for (const auto& item : itemArray) {
        if (item->type == *type) {
            out.push(item);
        } else if (*type == typeOf(T::Book) && item->type == typeOf(T::Piece) && item->kind == kBookPieceKind) {
            item->sortMake = true;
            out.push(item);
        }
    }
    return out;
}

// Types match exactly here: book pieces are not added for Book as in the overload above. A type
// given twice lists its goods twice.
ItemList BagManager::getItemByType(const std::vector<int>& types) const {
    ItemList out;
    for (const auto& item : itemArray)
        for (const int t : types)
            if (item->type == t) out.push(item);
    return out;
}

ItemList BagManager::getItemByKind(std::optional<int> type, std::optional<std::string> kind) const {
    if (!type) return itemArray;
    if (!kind) return getItemByType(type);
    return getItemByKind(type, std::vector<std::string>{*kind});
}

// Kinds come as text and are compared as numbers: "25" and "25.0" both match kind 25, while text
// that is no number matches nothing. An item is pushed once per matching entry, so kinds should
// not repeat. An empty kind list gives an empty result, unlike a missing type, which gives the
// whole bag.
ItemList BagManager::getItemByKind(std::optional<int> type, const std::vector<std::string>& kinds) const {
    if (!type) return itemArray;
    ItemList out;
    for (const auto& item : itemArray) {
        if (item->type != *type) continue;
        for (const auto& k : kinds)
            if (const auto n = numberOf(k); n && *n == item->kind) out.push(item);
    }
    return out;
}

ItemList BagManager::getItemByTypeWithKind(std::optional<int> type, const std::vector<int>& kinds) const {
    if (!type) return itemArray;
    ItemList out;
    for (const auto& item : itemArray) {
        if (item->type != *type) continue;
        for (const int k : kinds)
            if (k == item->kind) out.push(item);
    }
    return out;
}

ItemList BagManager::getBagDisplaySoul() const {
    ItemList out;
    for (const auto& item : itemArray)
        if (item->type == typeOf(T::Soul) && (item->kind == kNormalSoulKind || item->kind == kAllPurposeSoulKind))
            out.push(item);
    return out;
}

// Returns the props and removes the expired ones on the way. With the time at 1000, a limit of
// 1000 has expired, 1001 is still listed, and 0 means no limit.
ItemList BagManager::getDaojuItemList() {
    ItemList out;
    std::vector<int> expired;
    const double t = now();
    for (const auto& item : itemArray) {
        if (!isProps(*item)) continue;
        if (item->limitTimestamp > 0 && item->limitTimestamp <= t)
            expired.push_back(item->id);
        else
            out.push(item);
    }
    // Deletion waits until the walk is over, because DelItemByid takes elements out of itemArray
    // and would upset a loop still running over it.
    removeExpired(expired);
    return out;
}

// Takes ids, not items; each deletion sends its own ItemDel, so listeners run while the list
// getter is still working.
void BagManager::removeExpired(const std::vector<int>& templateIds) {
    for (const int id : templateIds) DelItemByid(id);
}

// Walks the table's all-purpose souls of this quality and adds up what is held. Three rows with 3,
// 0 and 5 held give a total of 8 and the ids of the first and third.
std::pair<int, std::vector<int>> BagManager::getOmnipotentSoulNumByQuality(int quality) const {
    int total = 0;
    std::vector<int> held;
    for (const auto* row : data::ItemData().GetItemByTypeAndQuality(typeOf(T::Soul), kAllPurposeSoulKind, quality)) {
        const int n = getItemNumById(row->id);
        if (n <= 0) continue;
        total += n;
        held.push_back(row->id);
    }
    return {total, held};
}

// Keys live in SkyBookManager, not in itemArray; without that manager the list is empty.
growth::KeyList BagManager::getMiYaoList() const {
    auto* books = Game::current().find<growth::SkyBookManager>();
    return books ? books->getMiYaoList(false) : growth::KeyList{};
}

// One match is enough: the first key whose template id or instance id fits is returned, so a
// template id alone finds whichever of several equal keys comes first.
growth::KeyPtr BagManager::getMiYaoByType(std::optional<int> templateId, std::optional<std::int64_t> instanceId) const {
    for (const auto& key : getMiYaoList())
        if (key->id == templateId.value_or(0) || key->instanceId == instanceId.value_or(0)) return key;
    return nullptr;
}

// Whole keys come first, then their fragments, which are ordinary goods in itemArray; both are
// wrapped as BagEntry so that one list can hold them.
QKArray<BagEntry> BagManager::getShowMiYaoList() const {
    QKArray<BagEntry> list;
    for (const auto& key : getMiYaoList()) list.push(BagEntry(key));
    for (const auto& piece : getItemByKind(typeOf(T::Piece), std::vector<std::string>{std::to_string(kKeyPieceKind)}))
        list.push(BagEntry(piece));
    return list;
}

// ---- changes -------------------------------------------------------------------------------------------------------

void BagManager::AddItem(const ItemPtr& item) {
    if (!item) return;
    // Keeps one entry per template id by adding to the stack already held. The sum is made in 64
    // bits and capped at kMaxCount, so it cannot overflow an int. On a merge the held object stays
    // and the new one is not stored.
    for (const auto& held : itemArray)
        if (held->id == item->id) {
            held->num = static_cast<int>(std::min<std::int64_t>(kMaxCount, std::int64_t(held->num) + item->num));
            return;
        }
    itemArray.push(item);
}

// A count that inRange refuses drops the record whole. After a merge the event still carries the
// newly made item, so its num is the amount that arrived: 3 added to 5 held reports 3, while the
// stack has 8.
void BagManager::AddItemByNet(const s2c::BagItemRecord& record, bool notify) {
    const auto count = inRange(record.num.value_or(0), 0, kMaxCount, "a goods count");
    if (!count) return;
    auto item = std::make_shared<GameItem>(record.id.value_or(0));
    item->num = *count;
    // The expiry must be set before AddItem, since the list getters judge stored goods by
    // limitTimestamp. A limit text without a usable time leaves it at 0, which they treat as
    // unlimited.
    const auto [limited, expiry] = isTimeLimit(*item);
    item->limitTimestamp = limited ? expiry : 0;
    AddItem(item);
    // Watched goods or not, an arrival that expires within a day raises a lower state to
    // Limit_Time_State_2; the comparison leaves a higher state alone.
    if (isTipTimeLimitState < Limit_Time_State_2 && limited && expiry > 0 && expiry - now() <= data::kSecondsPerDay)
        isTipTimeLimitState = Limit_Time_State_2;
    if (notify) dispatch(ItemAdd, item);
}

// The record holds the new total, not a difference. A stack going from 7 to 4 is sent with oldNum
// 7 and num 4, from which listeners can work out the change. Unknown goods and refused counts
// change nothing.
void BagManager::ChangeItemNum(const s2c::BagItemRecord& record) {
    const auto item = getItemById(record.id.value_or(0));
    const auto count = inRange(record.num.value_or(0), 0, kMaxCount, "a goods count");
    if (!item || !count) return;
    const int oldNum = item->num;
    item->num = *count;
    dispatch(ItemChange, ItemChangeInfo{item, oldNum});
}

void BagManager::DelItemByid(int templateId) {
    // This is a shared pointer of its own, so the item stays alive for the ItemDel event after it
    // has left the list.
    const auto item = getItemById(templateId);
    if (!item) return;
    // The goods going away may be the ones the warning was about, so the state falls back to
    // Limit_Time_State_0 and the next getTimeLimitItem searches again.
    if (isTipTimeLimitState == Limit_Time_State_2 && item->limitTimestamp > 0 &&
        item->limitTimestamp - now() <= data::kSecondsPerDay)
        isTipTimeLimitState = Limit_Time_State_0;
    itemArray.removeObject(item);
    dispatch(ItemDel, item);
}

// Applies a signed difference without sending an event: 5 with -2 leaves 3, while 5 with -5
// reaches 0 and removes the entry.
void BagManager::changeItemById(int templateId, int difference) {
    for (const auto& item : itemArray) {
        if (item->id != templateId) continue;
        if (item->num + difference > 0) {
            item->num += difference;
        } else {
            const ItemPtr keep = item;  // the walk ends here: removing it ends the iteration
            itemArray.removeObject(keep);
            return;
        }
    }
}

void BagManager::AddEquipByNet(const s2c::HeroEquipRecord& record) {
    auto piece = EquipmentManager::buildPiece(record);
    if (auto* manager = equipment()) manager->AddEquipment(piece);
}

// Updates the held piece in place, so whoever shares its pointer sees the new values. The record
// is taken as the full state: missing numbers become 0 and missing attribute texts become empty. A
// piece that is not held is skipped, not added.
void BagManager::ChangeEquip(const s2c::HeroEquipRecord& record) {
    auto* manager = equipment();
    const auto piece = manager ? manager->getEquipByGmid(record.userid.value_or(0)) : nullptr;
    if (!piece) return;
    piece->setLevel(record.level.value_or(0));
    piece->setGrow(record.grow ? std::optional<double>(*record.grow) : std::nullopt);
    piece->setStar(record.star.value_or(0));
    piece->refineLevel = record.refineLevel.value_or(0);
    piece->failPercent = record.starFailFix.value_or(0) / EquipmentManager::kFailUnit;
    piece->setBaseAttribute(record.base_attr.value_or(""));
    piece->setExtraAttribute(record.extra_attr.value_or(""));
    piece->setHoleCount(record.holeNum);
    // The record's gem list is the whole state of the holes: every hole it does not list is empty.
    piece->gemId.clear();
    if (record.gem)
        for (const auto& g : *record.gem) piece->setGemPos(g.pos.value_or(0), g.id);
    piece->setOrderLevel(record.stepLevel.value_or(0), record.throughLevel.value_or(0), record.stepExp.value_or(0));
    // Comes after level, stars, attributes, gems and step have been set, so the recalculation does
    // not start from a half-updated piece.
    piece->UpdateAttr();
    piece->setRecastInfo(EquipmentManager::recastOf(record.recast));
    if (manager) manager->onPieceRecord(piece->gmId);
}

void BagManager::AddSkyBookByNet(const s2c::HeroSkyBookRecord& record) {
    if (auto* books = Game::current().find<growth::SkyBookManager>()) books->addBookByRecord(record);
}

void BagManager::applyChange(int type, const s2c::HeroEquipRecord* equip, const s2c::BagItemRecord* item) {
    auto* manager = equipment();
    // Equipment takes precedence: when a change carries both, the goods part is not applied.
    if (equip) {
        switch (type) {
            case kAdd:
                AddEquipByNet(*equip);
                // Sent after the piece has been added, so listeners can already find it. The
                // record is copied into shared ownership because the message is only borrowed
                // here, and a listener may keep it longer.
                dispatch(EquipmentManager::EQUIP_OPERATION,
                         EquipOperation{0, 0, nullptr, std::make_shared<const s2c::HeroEquipRecord>(*equip)});
                return;
            case kChange:
                ChangeEquip(*equip);
                dispatch(EQUIP_UPDATE);
                return;
            case kDelete:
                if (manager) manager->DelEquipmentByGmid(equip->userid.value_or(0));
                // The piece has already left the manager, so the copied record is what tells
                // listeners which one it was.
                dispatch(EquipmentManager::EQUIP_OPERATION,
                         EquipOperation{0, 0, nullptr, std::make_shared<const s2c::HeroEquipRecord>(*equip)});
                return;
            default:
                return;
        }
    }
    if (!item) return;
    switch (type) {
        case kAdd:
            return AddItemByNet(*item, true);
        case kChange:
            return ChangeItemNum(*item);
        case kDelete:
            return DelItemByid(item->id.value_or(0));
        default:
            return;
    }
}

// Adds to whatever is held instead of replacing it, so a full bag belongs after restart; otherwise
// stacks of the same id would add up. Goods are added without ItemAdd events.
void BagManager::onGetBag(const s2c::GET_BAG& message) {
    if (message.equipmentlist)
        for (const auto& r : *message.equipmentlist) AddEquipByNet(r);
    if (message.ItemInfo)
        for (const auto& r : *message.ItemInfo) AddItemByNet(r, false);
    if (message.bibleInfo)
        for (const auto& r : *message.bibleInfo) AddSkyBookByNet(r);
    // The bag's keys arrive free; the key list says which book each is set into.
    if (message.keyinfo)
        if (auto* books = Game::current().find<growth::SkyBookManager>())
            for (auto key : *message.keyinfo) {
                // The loop works on a copy of each key, so clearing the book id leaves the message
                // untouched.
                key.bibleId = 0;
                books->addMiYaoById(key);
            }
}

void BagManager::onChangedStruct(const s2c::CHANGED_STRUCT& message) {
    applyChange(message.type.value_or(-1), message.equipment ? &*message.equipment : nullptr,
                message.item ? &*message.item : nullptr);
}

// Changes are applied in list order, each with its own events, so a later entry sees the effect of
// the earlier ones.
void BagManager::onMultipleUpdate(const s2c::MULTIPLE_UPDATE& message) {
    if (!message.changedList) return;
    for (const auto& change : *message.changedList)
        applyChange(change.type.value_or(-1), change.equipment ? &*change.equipment : nullptr,
                    change.item ? &*change.item : nullptr);
}

// ---- expiry --------------------------------------------------------------------------------------------------------

std::pair<bool, double> BagManager::isTimeLimit(const GameItem& item) const {
    // The limit is read from the item table, not from the server record. Goods without a row or
    // with an empty time_out are unlimited.
    const data::ItemRow* row = data::ItemData().objectByID(item.id);
    if (!row || row->time_out.empty()) return {false, 0};
    // A text that names no time still marks the goods as limited, with no expiry to count down.
    return {true, static_cast<double>(data::timestampTodata(row->time_out).value_or(0))};
}

ItemList BagManager::getTimeLimitDaojuItemList() {
    ItemList out;
    std::vector<int> expired;
    const double t = now();
    for (const auto& item : itemArray) {
        // Keeps watched goods with at most a day left. An expiry exactly one day ahead is listed,
        // one second more is skipped, and one equal to the present time goes to the expired ids.
        if (!isExpiryWatched(*item) || item->limitTimestamp <= 0 || item->limitTimestamp - t > data::kSecondsPerDay)
            continue;
        if (item->limitTimestamp <= t)
            expired.push_back(item->id);
        else
            out.push(item);
    }
    removeExpired(expired);
    return out;
}

// Searches in states 0 and 2 and otherwise returns null at once. Finding nothing moves to
// Limit_Time_State_1, which stops further searches until an arrival or a restart changes the
// state.
ItemPtr BagManager::getTimeLimitItem() {
    if (isTipTimeLimitState != Limit_Time_State_0 && isTipTimeLimitState != Limit_Time_State_2) return nullptr;
    ItemList list = getTimeLimitDaojuItemList();
    if (list.empty()) {
        isTipTimeLimitState = Limit_Time_State_1;
        return nullptr;
    }
    // The earliest expiry comes first, so the warning names the goods that run out soonest.
    list.sort([](const ItemPtr& a, const ItemPtr& b) { return a->limitTimestamp < b->limitTimestamp; });
    isTipTimeLimitState = Limit_Time_State_2;
    return *list.front();
}

// State 2 answers without a search. Otherwise the list is built, which also deletes expired goods,
// but the state is not advanced as getTimeLimitItem does.
bool BagManager::isHaveTimeLimitItem() {
    if (isTipTimeLimitState == Limit_Time_State_2) return true;
    return !getTimeLimitDaojuItemList().empty();
}

// Stores the present time in whole seconds along with the state, so that a restart on the same day
// can restore it.
void BagManager::timeLimitState3() {
    isTipTimeLimitState = Limit_Time_State_3;
    if (auto* store = Game::current().find<LocalStore>())
        store->setString(kTipKey, std::to_string(static_cast<long long>(now())));
}

void BagManager::initTimeLimitItemTipState() {
    isTipTimeLimitState = Limit_Time_State_0;
    auto* store = Game::exists() ? Game::current().find<LocalStore>() : nullptr;
    if (!store) return;
    // A missing entry reads as empty text, which numberOf turns into nullopt, so the state stays
    // at 0. A stored time brings back state 3 on its own calendar day; once the server's day
    // changes, the warning may come again.
    const auto stored = numberOf(store->getString(kTipKey, ""));
    if (stored && dayOf(*stored) == dayOf(now())) isTipTimeLimitState = Limit_Time_State_3;
}

}  // namespace nf::model

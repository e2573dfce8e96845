// What the player does with goods: use, open with a key, choose from a box, recruit from souls, merge, build gems,
// sell; the replies; and the bag's red-point predicates.
#include <algorithm>
#include <cmath>

#include "framework/core/Log.h"
#include "game/common/AlertManager.h"
#include "game/common/FeatureCalls.h"
#include "game/common/GameSounds.h"
#include "game/common/ToastMessage.h"
#include "game/data/BattleArrayTables.h"
#include "game/data/EquipTables.h"
#include "game/data/EquipmentRowTables.h"
#include "game/data/EventTables.h"
#include "game/data/ItemTable.h"
#include "game/data/MartialTables.h"
#include "game/data/PlayerResTable.h"
#include "game/data/RewardTables.h"
#include "game/data/RoleTable.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TownTables.h"
#include "game/features/chat/ChatManager.h"
#include "game/features/mall/MallManager.h"
#include "game/features/profile/HeadPicFrameManager.h"
#include "game/features/travel/AdventureManager.h"
#include "game/model/BagKinds.h"
#include "game/model/BagManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/EquipmentManager.h"
#include "game/model/MainPlayer.h"
#include "game/model/RedPointManager.h"
#include "game/model/RunningGame.h"
#include "messages/bag.h"

namespace nf::model {

using data::EnumGameItemType;
using T = EnumGameItemType;

namespace {
// Goods of this kind count as usable only while isBoxHaveKeyToOpen answers 0, that is while both
// halves of the pair are held.
constexpr int kKeyBoxKind = 32;
// Consulted by isCanProp alone, and there only for goods of type Item; useItem does not look at
// it.
constexpr int kNeverUsableKind = 47;
// For type Item this kind skips both the itemUseFunc lookup and the count chooser, so one is used
// even when a stack is held.
constexpr int kDirectUseKind = 55;
constexpr int kPropUseKind = 23;
constexpr int kNormalSoul = 1;
constexpr int kEquipPieceKinds = 6;  // piece kinds below this are equipment pieces
// The first number of an other_condition part. With this value the second number is a goods
// template counted in the bag; with another value the first number itself names a player resource
// and the second is not read.
constexpr int kGoodsResource = 1;
constexpr int kDefaultGemLevel = 6;
constexpr int kChatGroup = 3;

void closeTop() {
    if (auto* alerts = Game::current().find<AlertManager>()) alerts->close();
}

// When formatting yields nothing the raw text is returned, so the player still gets a toast, with
// its placeholder unfilled.
std::string formatted(std::string_view key, const std::string& value) {
    return data::stringUtils::format(data::text(key), value).value_or(data::text(key));
}
}  // namespace

// ---- using ---------------------------------------------------------------------------------------------------------

bool BagManager::tellShort(int templateId, std::int64_t needed) const {
    // Goods not held count as 0, so a need of 0 or less always passes. The need is 64-bit so that
    // a caller can pass a product, as GemBulid does, without it wrapping.
    if (getItemNumById(templateId) >= needed) return false;
    toastShortOf(templateId);
    return true;
}

void BagManager::toastShortOf(int templateId) {
    // A template without a table row still toasts, with an empty name.
    const data::ItemRow* goods = data::ItemData().objectByID(templateId);
    toastMessage(formatted("Common_good_buzu", goods ? goods->name : std::string()));
}

// The checks run in a fixed order and the first match decides: held, known, level, counter, then
// type, then kind, and at the end plain use. A new branch must go after the level and counter
// checks, or its goods would bypass them.
void BagManager::useItem(int templateId, bool single) {
    const auto item = getItemById(templateId);
    if (!item) return logInfo("玩家没有该物品 id == " + std::to_string(templateId));
    const data::ItemRow* row = data::ItemData().objectByID(templateId);
    if (!row) return logInfo("道具表无此数据 id == " + std::to_string(templateId));
    // Without a player object the level check is skipped rather than failed.
    if (auto* p = player(); p && p->getLevel() < row->use_level) {
        toastMessage(data::stringUtils::format(data::text("BagManager_goods_use_level"), row->use_level).value_or(""));
        return;
    }
    // Asked for a single unit: if not even one fits under the counter's ceiling, the use stops
    // here for goods of every type, before any request or chooser.
    if (const auto counter = data::counterRefilledBy(*row); counter && usableNow(templateId, 1) < 1) {
        toastMessage(data::counterFullText(*counter));
        return;
    }
    const auto type = EnumGameItemType(row->type);
    if (type == T::Box) {
        const auto* pack = data::GiftPackData().objectByID(templateId);
        if (!pack) return logInfo("没有该宝箱内物品信息 宝箱id == " + std::to_string(templateId));
        // A box with select_count 0 gives fixed contents and falls through to the checks by kind
        // below, where an action from itemUseFunc may still take it.
        if (pack->select_count != 0) return item_Action_OpenChoiceBox(templateId);
    }
    // The stack size alone decides here; the single argument is ignored for this type.
    if (type == T::RandomPack) return item->num > 1 ? openUseMore(templateId) : item_Server_Use(templateId);
    if (type == T::HeadPicFrame) {
        // Enough goods for a frame already owned says so, rather than that the goods are short.
        if (!frameGoodsEnough(row->usable)) {
            toastMessage(data::text("BagManager_buzu_no_compound"));
            return;
        }
        // The goods are known to suffice here, so CanMergeFrame can only refuse because the frame
        // is already owned. usable holds the frame id, while the request carries the id of the
        // goods.
        if (CanMergeFrame(row->usable)) return requestEquipMerge(row->id);
        toastMessage(data::text("BagManager_unlock_no_compound"));
        return;
    }
    if (type == T::ItemPiece) {
        const auto chance = CanMergeItem(templateId);
        if (chance.possible && chance.times > 0) {
            const auto* merge = data::ItemPieceMergeData().getObjectByPieceId(templateId);
            // The request names the merge row, not the piece, hence the lookup. Exactly one
            // possible merge is sent at once; with more, the player picks how many, up to
            // chance.times.
            if (chance.times == 1 && merge) return requestItemMerge(merge->id, 1);
            return openItemMergeMore(templateId, chance.times);
        }
        toastMessage(data::text("youli_shop_txt1"));
        return;
    }
    if (type == T::Item && row->kind == kDirectUseKind) return item_Server_Use(templateId);
    // The map is keyed by kind only, so its actions apply to any type that was not settled above.
    if (const auto action = itemUseFunc.find(row->kind); action != itemUseFunc.end())
        return (this->*(action->second))(templateId);
    // With single left true, one held unit is used directly; passing false brings up the chooser
    // even for one unit.
    if (item->num > 1 || !single) return openUseMore(templateId);
    item_Server_Use(templateId);
}

// Both fields are set before the send, so they are already in place when an answer is handled. No
// count is checked here; callers have looked at the bag first.
void BagManager::item_Server_Use(int templateId) {
    isUseItem = true;
    usingItem_ = templateId;
    send(c2s::ITEM_USED{templateId});
}

void BagManager::useBatchItem(int templateId, int count) {
    // Checked before any state changes, so a shortage leaves neither a use marked as in flight nor
    // a loading cover on screen.
    if (tellShort(templateId, count)) return;
    isUseItem = true;
    usingItem_ = templateId;
    showLoading();
    send(c2s::ITEMBATCH_USED{templateId, count});
}

// The limit applies only when the whole chain resolves: table row, refilled counter, player and
// that counter's record. If a link is absent, count comes back unchanged, so goods that refill
// nothing are never held back.
int BagManager::usableNow(int templateId, int count) const {
    const data::ItemRow* row = data::ItemData().objectByID(templateId);
    const auto counter = row ? data::counterRefilledBy(*row) : std::nullopt;
    const MainPlayer* p = counter ? player() : nullptr;
    const RecoverableResRecord* record = p ? p->GetChallengeTimesInfo(*counter) : nullptr;
    return record ? data::goodsThatFit(*row, count, record->getLeftChallengeTimes()) : count;
}

// An absent count means 1, both in the shortage check and in the message. isUseItem is not touched
// on this path.
void BagManager::goChoice(int boxId, const std::vector<int>& choice, std::optional<int> count) {
    if (tellShort(boxId, count.value_or(1))) return;
    showLoading();
    send(c2s::CHECK_BOX_USED{boxId, choice, count.value_or(1)});
}

// The id may be either half of a pair, and the first table row naming it decides. The box is
// tested before the key, so with both missing the answer is code 1.
BoxKeyState BagManager::isBoxHaveKeyToOpen(int id) const {
    for (const auto& pair : data::BoxKeyCouple()) {
        if (pair.goods_box_id != id && pair.goods_box_key_id != id) continue;
        const int box = pair.goods_box_id, key = pair.goods_box_key_id;
        if (!getItemById(box)) return {1, box, key};
        if (!getItemById(key)) return {2, box, key};
        return {0, box, key};
    }
    // No row names the id: the defaults stand, code 3 with both ids 0.
    return {};
}

// The id may be the box or its key. State ids are used for names and counts, but the chooser or
// the request receives the id that was passed in.
void BagManager::item_Action_OpenBox(int id) {
    const auto state = isBoxHaveKeyToOpen(id);
    switch (state.code) {
        case 1: {
            hideLoading();
            const auto* box = data::ItemData().objectByID(state.boxId);
            toastMessage(formatted("BagManager_no_enough_box", box ? box->name : std::string()));
            return;
        }
        case 2: {
            hideLoading();
            // The shop offers the key; where none sells it the player is told what is missing.
            auto* mall = Game::current().find<mall::MallManager>();
            if (mall && mall->checkShopOneKey(state.keyId)) return;
            const auto* key = data::ItemData().objectByID(state.keyId);
            toastMessage(formatted("BagManager_no_enough_box", key ? key->name : std::string()));
            return;
        }
        case 0:
            // Each opening spends one box and one key, so the smaller count is the limit: 5 boxes
            // with 3 keys give 3 and open the chooser, 5 boxes with 1 key send a single use.
            if (std::min(getItemNumById(state.boxId), getItemNumById(state.keyId)) > 1) return openUseMore(id);
            return item_Server_Use(id);
        default:
            toastMessage(data::stringUtils::format(data::text("BagManager_toast_text1"), id).value_or(""));
            return;
    }
}

// Applies the same select_count test as useItem, so callers can learn beforehand whether a use
// would lead to the choice screen. Goods that are unknown, not a box, or without a gift pack row
// give false.
bool BagManager::isNChooseMBox(int templateId) const {
    const auto* row = data::ItemData().objectByID(templateId);
    if (!row || row->type != typeOf(T::Box)) return false;
    const auto* pack = data::GiftPackData().objectByID(templateId);
    if (!pack) {
        logInfo("没有该宝箱内物品信息 宝箱id == " + std::to_string(templateId));
        return false;
    }
    return pack->select_count != 0;
}

// ---- the actions by kind -------------------------------------------------------------------------------------------

void BagManager::openSmithy(int /*templateId*/) {
    // The parameter goes unused but keeps the signature that UseAction demands. Closing comes
    // before opening, so the close cannot hit the screen opened here.
    closeTop();
    if (auto* manager = Game::current().find<EquipmentManager>()) manager->OpenSmithyMainLaye();
}

void BagManager::openMall(int /*templateId*/) {
    closeTop();
    openFeature<mall::MallManager>("mall", [](mall::MallManager& m) { m.openMallLayer(); });
}

void BagManager::openChat(int /*templateId*/) {
    closeTop();
    openFeature<chat::ChatManager>("chat", [](chat::ChatManager& c) { c.showChatLayer(); });
}

void BagManager::openHeroInfo(int /*templateId*/) {
    // Unlike the smithy, mall and chat actions, this one does not call closeTop.
    if (auto* heroes = heroList()) heroes->openRoleInfoByIndex(1);
}

void BagManager::openChatGroup(int /*templateId*/) {
    closeTop();
    openFeature<chat::ChatManager>("chat", [](chat::ChatManager& c) { c.openMainLayer(kChatGroup); });
}

void BagManager::openTravelShop(int /*templateId*/) {
    openFeature<travel::AdventureManager>("travel", [](travel::AdventureManager& a) { a.openAdventureMallLayer(); });
}

// ---- recruiting and merging ----------------------------------------------------------------------------------------

bool BagManager::isAlreadyHasRole(const GameItem& item) const {
    auto* heroes = heroList();
    // For a soul, usable holds the id of the hero it recruits. Without table data or a hero list
    // the answer is false, meaning not owned.
    return item.itemdata && heroes && heroes->getRoleById(item.itemdata->usable) != nullptr;
}

bool BagManager::isEnoughToRecruit(const GameItem& item) const {
    if (!item.itemdata) return false;
    // The price is read from the hero's row, not the soul's; a soul whose usable names no hero is
    // never enough.
    const auto* role = data::RoleData().objectByID(item.itemdata->usable);
    return role && role->merge_card_num <= item.num;
}

// A soul of another kind returns with owned absent, which callers can tell apart from false.
// Otherwise, with a price of 30 and 30 held, a new hero gives {true, false} and an owned one
// {false, true}.
RecruitState BagManager::isRecruitEnabled(const GameItem& item) const {
    if (item.type == typeOf(T::Soul) && item.kind != kNormalSoul) return {};
    const bool owned = isAlreadyHasRole(item);
    return {!owned && isEnoughToRecruit(item), owned};
}

RecruitState BagManager::isCanZhaomu(int templateId) const {
    const auto item = getItemById(templateId);
    // Goods not in the bag answer like a soul that recruits nobody: not recruitable, owned absent.
    return item ? isRecruitEnabled(*item) : RecruitState{};
}

void BagManager::requestSummonPaladin(int soulId) {
    const data::ItemRow* soul = data::ItemData().objectByID(soulId);
    const auto* role = soul ? data::RoleData().objectByID(soul->usable) : nullptr;
    // The shortage is weighed only when both rows are found; with either absent the request goes
    // out and the server decides.
    if (role && tellShort(soulId, role->merge_card_num)) return;
    // Stays set until onSummoned finds the new hero and resets it to 0.
    summonSoulId = soulId;
    showLoading();
    send(c2s::SUMMON_PALADIN{soulId});
}

// The number of merges is the smallest one allowed by the pieces and by each extra condition. With
// fragment_num 10 and 35 pieces the pieces allow 3; a condition "1_200_5" with 12 of goods 200
// allows floor(12 / 5) = 2, so the result is {true, 2}.
MergeChance BagManager::CanMergeItem(int pieceId) const {
    const auto* row = data::ItemPieceMergeData().getObjectByPieceId(pieceId);
    // Refusing a fragment_num of 0 or less also keeps the division below from dividing by zero.
    if (!row || row->fragment_num <= 0) return {};
    const int held = getItemNumById(pieceId);
    if (held < row->fragment_num) return {};
    int times = held / row->fragment_num;
    if (!row->other_condition.empty()) {
        for (const auto& part : data::splitAll(row->other_condition, "|")) {
            const auto n = data::stringToNumberTable(part, "_");
            // A part that is too short, not numeric or asks for 0 or less is skipped as if absent;
            // the last test also guards the division by need.
            if (n.size() < 3 || !n[0] || !n[1] || !n[2] || *n[2] <= 0) continue;
            const int kind = static_cast<int>(*n[0]);
            const double need = *n[2];
            // Stays 0 when there is no player, so a resource condition then fails and the merge is
            // not possible.
            double have = 0;
            if (kind == kGoodsResource)
                have = getItemNumById(static_cast<int>(*n[1]));
            else if (auto* p = player())
                have = static_cast<double>(p->getResValueByType(data::EnumDropType(kind)));
            // One unmet condition rules out the merge altogether. Past this line have / need is at
            // least 1, so times cannot drop to 0 and possible implies at least one merge.
            if (have < need) return {};
            times = std::min(times, static_cast<int>(std::floor(have / need)));
        }
    }
    return {true, times};
}

bool BagManager::frameGoodsEnough(int frameId) const {
    const auto* row = data::HeadPicFrameData().objectByID(frameId);
    // A row with no goods or no amount never counts as enough; without these tests an amount of 0
    // would be met by an empty bag.
    return row && row->gain_way_id > 0 && row->gain_way_num > 0 &&
           getItemNumById(row->gain_way_id) >= row->gain_way_num;
}

bool BagManager::CanMergeFrame(int frameId) const {
    // A frame not owned yet is made from its goods once the bag holds as many as its row asks.
    auto* frames = Game::current().find<profile::HeadPicFrameManager>();
    // If the frame manager is not there, ownership cannot be tested and the goods alone decide.
    if (frames && frames->isUnlocked(frameId)) return false;
    return frameGoodsEnough(frameId);
}

bool BagManager::isCanMerge(const GameItem& item) const {
    if (!item.itemdata) return false;
    // The kind chooses the table that holds the price: equipment templates for the low kinds, the
    // item merge rows for key pieces, and the martial table for the rest. The type is not checked
    // here, so callers walking the bag filter by type first.
    if (item.kind < kEquipPieceKinds) {
        const auto* equipment = data::EquipmentTemplateData().findByPieceId(item.id);
        // A merge_num of 0 would be met by any count, so it is treated as not mergeable.
        return equipment && equipment->merge_num > 0 && item.num >= equipment->merge_num;
    }
    if (item.kind == kKeyPieceKind) return CanMergeItem(item.id).possible;
    const auto found = data::MartialData().findByMaterial(item.id);
    // The second half of the found pair is the amount of this material needed.
    return found && item.num >= found->second;
}

bool BagManager::isCanPiece(int templateId) const {
    const auto item = getItemById(templateId);
    return item && isCanMerge(*item);
}

// Used for frames too, and makes no check of its own: useItem asks CanMergeFrame before it comes
// here. onMerged takes the loading cover down.
void BagManager::requestEquipMerge(int templateId) {
    showLoading();
    send(c2s::MERGE_EQUIPMENT{templateId});
}

// Takes the id of the merge row, not of the piece; useItem looks the row up by piece before
// calling.
void BagManager::requestItemMerge(int mergeRowId, int count) { send(c2s::COMPOSITE_ITEM_REQUEST{mergeRowId, count}); }

void BagManager::GemBulid(int gemId, int count) {
    // gemId is the gem being spent, and each build takes kGemMergeSrcNum of them. The factor is
    // widened before multiplying, so a large count cannot overflow int.
    if (tellShort(gemId, std::int64_t{EquipmentManager::kGemMergeSrcNum} * count)) return;
    send(c2s::GEM_BULID{gemId, count});
}

void BagManager::autoMergeGemRequest(std::optional<int> level) {
    showLoading();
    // Without a level the request carries kDefaultGemLevel.
    send(c2s::AUTO_MERGE_GEM_REQUEST{level.value_or(kDefaultGemLevel)});
}

void BagManager::ItemSell(int templateId, int count) {
    if (tellShort(templateId, count)) return;
    send(c2s::ITEM_SELL{templateId, count});
}

// ---- replies -------------------------------------------------------------------------------------------------------

void BagManager::onBatchUsed(const s2c::ITEMBATCH_USED_RESULT& reply) {
    hideLoading();
    // A reply without an id becomes 0; the flag is still cleared and the event still sent, so
    // screens waiting for the result are released.
    const int id = reply.itemId.value_or(0);
    if (const auto* row = data::ItemData().objectByID(id)) {
        // The goods' outline names what one gives; "#num#" becomes what the whole count gave.
        std::string outline = row->outline;
        // Count times the value of one: 5 used with usable 100 gives "500". The product is
        // computed in long long because two ints could overflow.
        const std::string given = std::to_string(static_cast<long long>(reply.num.value_or(0)) * row->usable);
        bool replaced = false;
        // Every occurrence is replaced. The search resumes at the inserted number, which contains
        // no "#", so the loop ends; 5 is the length of "#num#".
        for (std::size_t at = outline.find("#num#"); at != std::string::npos; at = outline.find("#num#", at)) {
            outline.replace(at, 5, given);
            replaced = true;
        }
        // An outline without the placeholder says nothing about the amount gained, so no toast is
        // shown for it.
        if (replaced) toastMessage(outline);
    }
    // Cleared before the event, so that listeners already see the use as finished.
    isUseItem = false;
    dispatch(ITEMBATCH_USED_RESULT, id);
    play_lingqu();
}

void BagManager::onSummoned(const s2c::SUMMON_PALADIN_RESULT& reply) {
    hideLoading();
    auto* heroes = heroList();
    const auto hero = heroes ? heroes->getRoleByGmid(reply.instanceId.value_or(0)) : nullptr;
    // The hero must already be in the hero list when this reply is handled. If not, no event is
    // sent and summonSoulId keeps its value.
    if (!hero) return logInfo("SUMMON_PALADIN_RESULT: no hero " + std::to_string(reply.instanceId.value_or(0)));
    // Reset before the event, so listeners read 0 here and must take what they need from the hero
    // passed to them.
    summonSoulId = 0;
    dispatch(SUMMON_PALADIN, hero);
}

void BagManager::onMerged(const s2c::MERGE_EQUIPMENT_RESULT& reply) {
    // The cover comes down before the reply is examined, so a reply without a template id does not
    // leave the screen blocked.
    hideLoading();
    if (!reply.templateId) return logInfo("MERGE_EQUIPMENT_RESULT without a template id");
    // Screens hear of the merge first, whichever way it is then shown: a toast for SBStone, the
    // result view for the rest.
    dispatch(EQUIP_PIECE_MERGE, *reply.templateId);
    const auto* row = data::ItemData().objectByID(*reply.templateId);
    if (row && row->type == typeOf(T::SBStone)) {
        toastMessage(formatted("BagManager_compound_success", row->name));
        return;
    }
    openPieceMergeResult(*reply.templateId);
}

void BagManager::onGemBuilt(const s2c::GEM_BULID_RESULT& reply) {
    // An absent result is read as -1 and so as not successful; only result 0 reaches the
    // listeners, with the number of builds that succeeded.
    if (reply.result.value_or(-1) == 0) dispatch(GEM_BULID_RESULT, reply.success.value_or(0));
}

void BagManager::onGemsAutoBuilt(const s2c::AUTO_MERGE_GEM_SUCCESS& reply) {
    hideLoading();
    std::vector<std::pair<int, int>> change;
    if (reply.change)
        for (const auto& c : *reply.change) change.emplace_back(c.id.value_or(0), c.num.value_or(0));
    // The event carries a list of lists, so the changes are wrapped as its single inner list. With
    // no changes that inner list is empty, but the event still goes out.
    dispatch(GEM_ONEKEY_BULID_RESULT, std::vector<std::vector<std::pair<int, int>>>{change});
}

// ---- red points ----------------------------------------------------------------------------------------------------

bool BagManager::isCanProp(int templateId) const {
    // Only held goods can be usable; the rest of the answer comes from the table row.
    if (!getItemById(templateId)) return false;
    const auto* row = data::ItemData().objectByID(templateId);
    if (!row) return false;
    const auto type = EnumGameItemType(row->type);
    if (type != T::Item && type != T::Box && type != T::RandomPack) return false;
    if (type == T::Item && row->kind == kNeverUsableKind) return false;
    // For this kind the held pair decides and usable is not read.
    if (row->kind == kKeyBoxKind) return isBoxHaveKeyToOpen(templateId).code == 0;
    return row->usable != 0;
}

bool BagManager::isCanPropQuick(const ItemPtr& item) const {
    if (!item) return false;
    // Frames and item pieces are settled before the last line because isCanProp refuses both
    // types.
    if (item->type == typeOf(T::HeadPicFrame)) return item->itemdata && CanMergeFrame(item->itemdata->usable);
    if (item->type == typeOf(T::ItemPiece)) return CanMergeItem(item->id).possible;
    return isCanProp(item->id);
}

bool BagManager::isHaveCanProp() const {
    for (const auto& item : itemArray) {
        // One entry of this kind is enough, whatever its type and without asking isCanProp; key
        // boxes need their other half in the bag.
        if (item->kind == kPropUseKind) return true;
        if (item->kind == kKeyBoxKind && isBoxHaveKeyToOpen(item->id).code == 0) return true;
    }
    return false;
}

bool BagManager::isHaveCanGift() const {
    return std::any_of(itemArray.begin(), itemArray.end(), [](const ItemPtr& item) {
        // Holding such goods is enough; neither the level nor the contents are weighed.
        return item->type == typeOf(T::Box) || item->type == typeOf(T::RandomPack);
    });
}

bool BagManager::isHaveCanZhaomu() const {
    // A red point already switched on answers without walking the bag; without the manager, or
    // with the point off, the souls decide.
    if (auto* points = Game::current().find<RedPointManager>(); points && points->isRedPointEnabled(canRecruitRPM))
        return true;
    return std::any_of(itemArray.begin(), itemArray.end(), [this](const ItemPtr& item) {
        return item->type == typeOf(T::Soul) && isRecruitEnabled(*item).recruitable;
    });
}

bool BagManager::isHaveCanPiece(std::optional<int> kind) const {
    return std::any_of(itemArray.begin(), itemArray.end(), [&](const ItemPtr& item) {
        // A kind of 0 means the same as no kind: every piece is considered.
        return item->type == typeOf(T::Piece) && (!kind || *kind == 0 || item->kind == *kind) && isCanPiece(item->id);
    });
}

bool BagManager::isHaveCanEquipPiece() const {
    return std::any_of(itemArray.begin(), itemArray.end(), [this](const ItemPtr& item) {
        return item->type == typeOf(T::Piece) && item->kind < kEquipPieceKinds && isCanPiece(item->id);
    });
}

bool BagManager::isHaveCanMiYaoPiece() const {
    return std::any_of(itemArray.begin(), itemArray.end(), [this](const ItemPtr& item) {
        // For key pieces isCanPiece ends in CanMergeItem, so the extra conditions of the merge row
        // count here too.
        return item->type == typeOf(T::Piece) && item->kind == kKeyPieceKind && isCanPiece(item->id);
    });
}

bool BagManager::isHaveCanItemPiece() const {
    return std::any_of(itemArray.begin(), itemArray.end(), [this](const ItemPtr& item) {
        return item->type == typeOf(T::ItemPiece) && CanMergeItem(item->id).possible;
    });
}

bool BagManager::isHaveCanStrategyCardPiece() const {
    return std::any_of(itemArray.begin(), itemArray.end(), [](const ItemPtr& item) {
        if (item->type != typeOf(T::StrategyPiece)) return false;
        // The amount comes from the card table by piece id, and the comparison is made in double.
        const double need = data::BattleArrayData().getComposeNumByPieceId(item->id);
        return need > 0 && item->num >= need;  // a piece that no card uses makes nothing
    });
}

bool BagManager::isHaveCanFrame() const {
    for (const auto& item : itemArray)
        if (item->type == typeOf(T::HeadPicFrame)) return item->itemdata && CanMergeFrame(item->itemdata->usable);
    return false;
}

bool BagManager::isHaveBox() const {
    for (const auto& pair : data::BoxKeyCouple())
        if (getItemById(pair.goods_box_id)) return true;
    return false;
}

ItemPtr BagManager::getBox() const {
    // Stays null when no box of the pair table is held. The strict comparison keeps the earlier
    // row on a tie: qualities 3, 5, 5 give the second box.
    ItemPtr best;
    for (const auto& pair : data::BoxKeyCouple())
        if (const auto box = getItemById(pair.goods_box_id); box && (!best || box->quality > best->quality)) best = box;
    return best;
}

bool BagManager::checkBagRedPoint() const {
    // Evaluation stops at the first true answer. Key pieces and strategy pieces have predicates of
    // their own that are not asked here, so they do not light this point by being mergeable.
    return isHaveCanZhaomu() || isHaveCanEquipPiece() || isHaveCanItemPiece() || isHaveCanProp() || isHaveCanGift() ||
           isHaveCanFrame();
}

}  // namespace nf::model

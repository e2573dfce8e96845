#pragma once
// The bag: one GameItem per goods template the player holds, built from the entry's bag message and kept current by
// the server's add, change and delete records, which also bring loose equipment (handed to the equipment manager)
// and sky books. Answers the counts and finders that screens ask for, watches goods that expire, and sends what the
// player does with goods: use, open with a key, choose from a box, recruit from souls, merge pieces, build gems, sell.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/Event.h"
#include "framework/core/QKArray.h"
#include "game/common/Manager.h"
#include "game/model/GameItem.h"

namespace s2c {
struct GET_BAG;
struct CHANGED_STRUCT;
struct MULTIPLE_UPDATE;
struct BagChangeRecord;
struct BagItemRecord;
struct HeroEquipRecord;
struct HeroSkyBookRecord;
struct ITEMBATCH_USED_RESULT;
struct SUMMON_PALADIN_RESULT;
struct MERGE_EQUIPMENT_RESULT;
struct GEM_BULID_RESULT;
struct AUTO_MERGE_GEM_SUCCESS;
struct REWARD_INFO;
}  // namespace s2c

namespace nf::model {
class CardRole;
}
namespace nf::growth {
struct MiYaoRecord;
using KeyPtr = std::shared_ptr<MiYaoRecord>;
using KeyList = QKArray<KeyPtr>;
}  // namespace nf::growth

namespace nf::model {

using ItemPtr = std::shared_ptr<GameItem>;
using ItemList = QKArray<ItemPtr>;
struct BagEntry;

/// The payload of ItemChange: the bag entry (already holding its new count) and its count before.
struct ItemChangeInfo {
    ItemPtr item;
    int oldNum = 0;
};

/// What a box or its key needs before it opens: 0 both held, 1 the box missing, 2 the key missing, 3 no such pair.
struct BoxKeyState {
    int code = 3;
    int boxId = 0;
    int keyId = 0;
};

/// (possible, times) of merging an item piece.
struct MergeChance {
    bool possible = false;
    int times = 0;
};

/// Recruiting from a soul: whether it can recruit now and whether the hero is already owned.
struct RecruitState {
    bool recruitable = false;
    std::optional<bool> owned;  // absent for souls that recruit nobody
};

class BagManager final : public Manager {
public:
    static constexpr Event<ItemPtr> ItemAdd{"BagManager.ItemAdd"};
    static constexpr Event<ItemChangeInfo> ItemChange{"BagManager.ItemChange"};
    static constexpr Event<ItemPtr> ItemDel{"BagManager.ItemDel"};
    static constexpr Event<> EQUIP_UPDATE{"BagManager.EQUIP_UPDATE"};
    static constexpr Event<int> ITEMBATCH_USED_RESULT{"BagManager.ITEMBATCH_USED_RESULT"};
    /// A use ended without its use result (refused, or answered only by the reward notice): the goods id.
    static constexpr Event<int> USE_ENDED{"BagManager.USE_ENDED"};
    static constexpr Event<std::shared_ptr<CardRole>> SUMMON_PALADIN{"BagManager.SUMMON_PALADIN"};
    static constexpr Event<int> EQUIP_PIECE_MERGE{"BagManager.EQUIP_PIECE_MERGE"};
    static constexpr Event<int> GEM_BULID_RESULT{"GemBulidResult"};
    static constexpr Event<std::vector<std::vector<std::pair<int, int>>>> GEM_ONEKEY_BULID_RESULT{
        "GemOneKeyBulidResult"};

    /// The expiry warning: not looked for, nothing expires within a day, something does, today's shown.
    static constexpr int Limit_Time_State_0 = 0, Limit_Time_State_1 = 1, Limit_Time_State_2 = 2, Limit_Time_State_3 = 3;
    /// Function-state ids of the bag's red points.
    static constexpr int canRecruitRPM = 4097, canMergePieceRPM = 4098, haveCanUsePropRPM = 4099, haveGiftRPM = 4100;
    static constexpr const char* kTipKey = "todayTipTimeLimitItem";

    BagManager();
    ~BagManager() override;

    void restart() override;
    void dailyReset() override { reset_24(); }
    void dispose();

    // --- finders (every search walks the bag from the front) --------------------------------------------------------
    ItemPtr getItemById(int templateId) const;
    /// 0, never absent, for goods not held.
    int getItemNumById(int templateId) const;
    /// True when the bag holds fewer than `needed` of the goods, and then the player is told which are short
    /// ("您没有足够的精钢"): a request that would spend them checks this instead of meeting the server's bare refusal.
    bool tellShort(int templateId, std::int64_t needed) const;
    /// The toast of that check alone, for a shortage the caller weighed itself.
    static void toastShortOf(int templateId);
    /// The entry at a 1-based place.
    ItemPtr getItemByIndex(int position) const;
    int getBagNum() const { return itemArray.length(); }
    const ItemList& bag() const { return itemArray; }
    /// The entries of a type (Book also takes the book pieces, marking them); no type: the bag itself.
    ItemList getItemByType(std::optional<int> type) const;
    /// An entry once for every element of the list equal to its type.
    ItemList getItemByType(const std::vector<int>& types) const;
    /// Kinds compare as numbers: a numeric text and a number find the same entries.
    ItemList getItemByKind(std::optional<int> type, std::optional<std::string> kind) const;
    ItemList getItemByKind(std::optional<int> type, const std::vector<std::string>& kinds) const;
    /// Kinds compare as written, without conversion: only numbers match numbers.
    ItemList getItemByTypeWithKind(std::optional<int> type, const std::vector<int>& kinds) const;
    ItemList getBagDisplaySoul() const;
    /// The props tab; expired goods are removed on the way, each with ItemDel.
    ItemList getDaojuItemList();
    /// (total held, goods rows held) over the all-purpose souls of a quality.
    std::pair<int, std::vector<int>> getOmnipotentSoulNumByQuality(int quality) const;
    int getFushebaoxueNum() const { return getItemNumById(kFushebaoxue); }
    /// The sky-book keys set into no book.
    growth::KeyList getMiYaoList() const;
    /// The first free key whose template id or instance id matches (an absent one counts as 0).
    growth::KeyPtr getMiYaoByType(std::optional<int> templateId, std::optional<std::int64_t> instanceId) const;
    /// The key tab: the free keys, then the key pieces.
    QKArray<BagEntry> getShowMiYaoList() const;

    // --- changes
    // ------------------------------------------------------------------------------------------------------
    /// A held template takes the item's count; a new one is appended. No event.
    void AddItem(const ItemPtr& item);
    void AddItemByNet(const s2c::BagItemRecord& record, bool notify);
    void ChangeItemNum(const s2c::BagItemRecord& record);
    void DelItemByid(int templateId);
    /// Adds the difference; an entry that would fall to 0 or below leaves the bag. No event.
    void changeItemById(int templateId, int difference);
    void AddEquipByNet(const s2c::HeroEquipRecord& record);
    /// Applies a record to the piece it names; holes the record lists take their gems, the others are emptied.
    void ChangeEquip(const s2c::HeroEquipRecord& record);
    void AddSkyBookByNet(const s2c::HeroSkyBookRecord& record);
    /// Applies one add, change or delete record.
    void applyChange(int type, const s2c::HeroEquipRecord* equipment, const s2c::BagItemRecord* item);

    // --- expiry
    // -------------------------------------------------------------------------------------------------------
    /// (limited, expiry in server seconds).
    std::pair<bool, double> isTimeLimit(const GameItem& item) const;
    ItemList getTimeLimitDaojuItemList();
    ItemPtr getTimeLimitItem();
    bool isHaveTimeLimitItem();
    void timeLimitState3();
    void initTimeLimitItemTipState();
    void reset_24() { isTipTimeLimitState = Limit_Time_State_0; }
    bool isBagRedPoint() const { return homeLayerBagRedPoint; }
    void setBagRedPoint(bool flag) { homeLayerBagRedPoint = flag; }

    // --- using goods
    // --------------------------------------------------------------------------------------------------
    void useItem(int templateId, bool single = true);
    void item_Server_Use(int templateId);
    void useBatchItem(int templateId, int count);
    /// How many of count goods of the template can be used now: goods that refill a counter stop short of its
    /// ceiling (0 when even one would pass it), other goods all.
    int usableNow(int templateId, int count) const;
    void goChoice(int boxId, const std::vector<int>& choice, std::optional<int> count = std::nullopt);
    BoxKeyState isBoxHaveKeyToOpen(int id) const;
    void item_Action_OpenBox(int id);
    void item_Action_OpenChoiceBox(int id);
    bool isNChooseMBox(int templateId) const;
    /// The count chooser; choice: a choice box's chosen entries.
    void openUseMore(int templateId, std::optional<std::vector<int>> choice = std::nullopt);
    void openItemMergeMore(int templateId, int maxNum);
    /// Opens the bag screen (a kept one keeps its tab and selection); type and kind filter nothing.
    void ShowBagLayer(std::optional<int> type = std::nullopt, std::optional<int> kind = std::nullopt);
    /// Opens the bag screen on a class, also one whose tab is hidden.
    void ShowBagLayerByButtonIndex(int index);

    // --- recruiting and merging
    // ---------------------------------------------------------------------------------------
    bool isAlreadyHasRole(const GameItem& item) const;
    bool isEnoughToRecruit(const GameItem& item) const;
    RecruitState isRecruitEnabled(const GameItem& item) const;
    RecruitState isCanZhaomu(int templateId) const;
    void requestSummonPaladin(int soulId);
    MergeChance CanMergeItem(int pieceId) const;
    bool CanMergeFrame(int frameId) const;
    /// The bag holds as many of the frame's goods as its row asks (owned or not).
    bool frameGoodsEnough(int frameId) const;
    bool isCanMerge(const GameItem& item) const;
    bool isCanPiece(int templateId) const;
    void requestEquipMerge(int templateId);
    void requestItemMerge(int mergeRowId, int count);
    void GemBulid(int gemId, int count);
    void autoMergeGemRequest(std::optional<int> level = std::nullopt);
    void ItemSell(int templateId, int count);

    // --- red points
    // ---------------------------------------------------------------------------------------------------
    bool isCanProp(int templateId) const;
    bool isCanPropQuick(const ItemPtr& item) const;
    bool isCanGift(int templateId) const { return getItemById(templateId) != nullptr; }
    bool isHaveCanProp() const;
    bool isHaveCanGift() const;
    bool isHaveCanZhaomu() const;
    bool isHaveCanPiece(std::optional<int> kind = std::nullopt) const;
    bool isHaveCanEquipPiece() const;
    bool isHaveCanMiYaoPiece() const;
    bool isHaveCanItemPiece() const;
    bool isHaveCanStrategyCardPiece() const;
    bool isHaveCanFrame() const;
    bool isHaveBox() const;
    ItemPtr getBox() const;
    bool checkBagRedPoint() const;

    // --- state others read
    // --------------------------------------------------------------------------------------------
    ItemList itemArray;
    bool isUseItem = false;
    bool homeLayerBagRedPoint = true;
    int isTipTimeLimitState = Limit_Time_State_0;
    int summonSoulId = 0;

private:
    static constexpr int kFushebaoxue = 30156;
    using UseAction = void (BagManager::*)(int templateId);

    void onGetBag(const s2c::GET_BAG& message);
    void onChangedStruct(const s2c::CHANGED_STRUCT& message);
    void onMultipleUpdate(const s2c::MULTIPLE_UPDATE& message);
    void onBatchUsed(const s2c::ITEMBATCH_USED_RESULT& reply);
    void onSummoned(const s2c::SUMMON_PALADIN_RESULT& reply);
    void onMerged(const s2c::MERGE_EQUIPMENT_RESULT& reply);
    void openPieceMergeResult(int templateId);
    void onGemBuilt(const s2c::GEM_BULID_RESULT& reply);
    void onGemsAutoBuilt(const s2c::AUTO_MERGE_GEM_SUCCESS& reply);
    void onRefused(int code);
    void onReward(const s2c::REWARD_INFO& message);
    /// Ends a use in flight and tells the screens.
    void endUse();

    void openSmithy(int templateId);
    void openMall(int templateId);
    void openChat(int templateId);
    void openKeyBox(int templateId) { item_Action_OpenBox(templateId); }
    void openHeroInfo(int templateId);
    void openChatGroup(int templateId);
    void openTravelShop(int templateId);

    /// Removes expired entries that a walk set aside, each with ItemDel.
    void removeExpired(const std::vector<int>& templateIds);
    double now() const;

    std::map<int, UseAction> itemUseFunc;
    int usingItem_ = 0;
};

}  // namespace nf::model

#pragma once
// One copy of a sky book: the server's state of the copy (template, level, breakthrough, the essentials in its holes,
// gems, practice slots, notes and the comprehension bonuses it reached) and what the book tables make of it: the
// attribute vectors, the special-effect maps and the power that its wearer copies into its sky-book layer. Every
// change recomputes the whole book from the tables; a worn book then refreshes its wearer.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/model/EffectExtraData.h"
#include "game/model/GameAttributeData.h"
#include "game/model/GameObject.h"
#include "game/model/HeroIds.h"

namespace s2c {
struct BibleComprehendRecord;
struct BibleGemInfo;
struct BibleNoteConfig;
struct BiblePracticeInfo;
struct HeroSkyBookRecord;
}  // namespace s2c

namespace nf::data {
struct ItemRow;
struct BibleRow;
struct BibleBreachRow;
}  // namespace nf::data

namespace nf::model {

class CardSkyBook final : public GameObject {
public:
    static constexpr int kPracticeSlots = 6;
    /// Only the first five practice slots take levels; the sixth stays at level 0.
    static constexpr int kSettablePracticeSlots = 5;
    static constexpr int kDefaultGems = 2;
    /// Books of this quality and above have a practice bonus.
    static constexpr int kPracticeBonusQuality = 4;
    /// Item kinds from this on are special books.
    static constexpr int kSpecialKind = 100;

    struct PracticeSlot {
        int level = 0;
        int pos = 0;
        int quality = 0;
    };
    /// The practice bonus: the reached rows' best attribute text and best base text, as maps.
    struct PracticeBonus {
        GameAttributeData::Map attr1, attr2;
        bool isDouble = false;
    };

    explicit CardSkyBook(int templateId);
    CardSkyBook(const CardSkyBook&) = default;
    CardSkyBook& operator=(const CardSkyBook&) = default;
    /// A value snapshot of the book as it is now (the reset's refund is read from one); it is never recomputed.
    std::shared_ptr<CardSkyBook> clone() const { return std::make_shared<CardSkyBook>(*this); }

    // --- reading --------------------------------------------------------------------------------------------------
    const GameAttributeData::Map& getTotalAttr() const { return totalAttribute.attribute; }
    const GameAttributeData& getTotalAttrArray() const { return totalAttribute; }
    const GameAttributeData& getAttrWithOutGem() const { return totalAttrWithOutGem; }
    const GameAttributeData& getGemAttr() const { return gemAttribute; }
    /// Base plus comprehension attributes, summed per attribute.
    GameAttributeData::Map getBaseAttribute() const;
    const GameAttributeData::Map& getCanWuAttr() const { return canWuAttribute.attribute; }
    const EffectExtraData::Map& getImmuneAttr() const { return immuneGemAttribute.attribute; }
    const EffectExtraData::Map& getEffectExtraAttr() const { return effectExtraGemAttribute.attribute; }
    /// The gems' passive effects plus the comprehension extra effects.
    EffectExtraData::Map getBeEffectExtraAttr() const;
    const EffectExtraData::Map& getCanWuBeEffectExtraAttr() const { return canWuExtraAttribute.attribute; }
    long long getpower() const { return power; }
    int getTupoLevel() const { return tupoLevel; }
    /// The essential in hole n; absent for an empty hole and past the book's holes.
    std::optional<int> getStonePos(int hole) const;
    int getTotalGemNum() const { return maxStoneNum; }
    /// The essential each hole of this level takes, hole 1 first, as the level row writes it.
    std::vector<std::string> getJingyaoIdTable() const;
    int getMaxGem() const { return maxGem; }
    std::optional<int> getGemPos(int slot) const;
    bool isGemEquipped(int slot) const { return getGemPos(slot).value_or(0) != 0; }
    bool isGemOpen(int slot = 1) const;
    bool getSecondGemOpen() const;
    const std::array<PracticeSlot, kPracticeSlots>& getChongzhuData() const { return chongzhuData; }
    const PracticeSlot* getChongzhuDataByIdx(int slot = 1) const;
    int getChongzhuPercent() const { return chongzhuPercent; }
    int getHoleNumByQuality(int quality) const;
    PracticeBonus getChongzhuExtraAttr() const;
    /// The highest practice quality among the slots.
    int getMaxPracticeQuality() const;
    std::optional<int> getConfigType() const;
    int getConfigKind() const;
    std::string getConfigName() const;
    std::string getConfigOutline() const;
    std::string getConfigDetails() const;
    std::string GetTextrue() const;
    bool isSpecialBook() const { return getConfigKind() >= kSpecialKind; }
    bool isWorn() const { return static_cast<bool>(equip); }

    // --- changing -------------------------------------------------------------------------------------------------
    /// What a book record says: the instance, level, breakthrough and the essentials in its holes (every hole it
    /// does not list is empty); recomputes. The wearer the record names is the hero list's to find.
    void setData(const s2c::HeroSkyBookRecord& record);
    /// What a notes record says: the chapter and entry (each kept where the record names none) and the key set in.
    void setNotes(const s2c::BibleNoteConfig& config);
    /// What a gems record says: the gem in each hole it names (none empties the hole).
    void setGems(const s2c::BibleGemInfo& info);
    /// What a practice record says: each slot's level, and the percentage once the slots reach it; short of that,
    /// one slot's change clears the percentage and a list of every book's slots leaves it as it was.
    void setPractice(const s2c::BiblePracticeInfo& info, bool single);
    /// What the comprehension that counts says: the attribute and value of every roll, the special bonus reached (0
    /// for none) and the use-count bonuses reached; rebuilds the comprehension layers and recomputes.
    void setComprehension(const std::vector<std::pair<int, double>>& rolls, int reach, std::vector<int> useCounts);
    /// The same from a comprehension record: the rolls of every stage it lists count.
    void setComprehension(const s2c::BibleComprehendRecord& record);
    /// The percentage the five practice slots give (levels by slot, only the settable slots count) once all reach
    /// the high grade; absent while they do not.
    std::optional<int> practicePercent(const std::map<int, int>& levels) const;
    void setLevel(int level);
    void setTupoLevel(int n);
    void setQuality(int q);
    /// Puts an essential into a hole (0 or less empties it); a hole outside the book's holes is ignored.
    void setStonePos(int hole, std::optional<int> essentialId);
    void resetStone() { sbStoneId.clear(); }
    void setGemPos(int slot, std::optional<int> gemId);
    void setMaxGem(int n) { maxGem = n; }
    /// A level for practice slot 1 to 5, with the practice quality of its row (0 without one); recomputes.
    void setChongzhuInfo(std::optional<int> pos, std::optional<int> level);
    void setChongzhuPercent(int percent);
    void clearCanWuAttr() { canWuAttribute.clear(); }
    void addSkyBookAttr(int attrId, double value) { canWuAttribute.addAttr(attrId, value); }
    void clearCanWuExtraAttr() { canWuExtraAttribute.clear(); }
    void addSkyBookExtraAttr(int effectId, double value) { canWuExtraAttribute.addAttr(effectId, value); }
    void setReachId(int id) { reachId = id; }
    void setUseCountReachIdList(std::vector<int> list) { useCountReachIds = std::move(list); }
    /// Adds the use-count bonuses reached to the comprehension layers.
    void updateCanWuUseCountInfo();
    void updatePower() { updateAttr(); }
    void updateAttr();
    void dispose() override;

    // --- state ----------------------------------------------------------------------------------------------------
    const data::ItemRow* config = nullptr;
    const data::BibleRow* bibleConfig = nullptr;
    const data::BibleBreachRow* breachConfig = nullptr;
    std::int64_t instanceId = 0;
    int level = 1;
    int maxStoneNum = 0;
    std::map<int, int> sbStoneId;
    int tupoLevel = 0;
    /// The wearer's template id (records name the wearer's instance id: their reader converts it).
    WearerId equip;
    int equipType = 0;
    int maxGem = kDefaultGems;
    std::map<int, int> gemId;
    std::array<PracticeSlot, kPracticeSlots> chongzhuData{};
    int chongzhuPercent = 0;
    int chapterId = 1;
    int entryId = 0;
    std::int64_t bibleKeyId = 0;
    int reachId = 0;
    std::vector<int> useCountReachIds;
    int canWuMaxLevel = 1;
    GameAttributeData baseAttribute, canWuAttribute, zhuJieExtraAttribute, chongzhuBaseAttribute,
        chongzhuExtraAttribute, gemAttribute, totalAttribute, totalAttrWithOutGem;
    EffectExtraData immuneGemAttribute, effectExtraGemAttribute, beEffectExtraGemAttribute, canWuExtraAttribute;
    long long gemPower = 0, canWuBeExtraPower = 0, power = 0;
    bool isDouble = false;

private:
    /// Adds a value to an attribute of both totals.
    void addToTotals(int type, double value);
    void addToTotals(const GameAttributeData::Map& map);
    void computeGems();
    void computeCanWuPower();
    /// The reach id and use-count list that count: the book's own, else the manager's current record's.
    int effectiveReachId() const;
    std::vector<int> effectiveUseCountIds() const;
    void refreshWearer() const;
};

}  // namespace nf::model

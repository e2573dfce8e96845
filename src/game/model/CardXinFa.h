#pragma once
// A heart method (or a stack of its fragments): the server's record of its five growth lines (practice levels,
// breakthrough stars, the refine levels of its five holes, the gems in them and its five recast slots) and what the
// heart-method tables make of it: one attribute set per layer, the total that its wearer copies into its
// heart-method layer, and its power. Every change recomputes the whole object; a worn method then refreshes its
// wearer.
#include <array>
#include <cstdint>
#include <optional>

#include "game/model/GameAttributeData.h"
#include "game/model/GameObject.h"
#include "game/model/HeroIds.h"

namespace nf::data {
struct ItemRow;
}
namespace s2c {
struct HeroHeartMethodRecord;
}

namespace nf::model {

class CardXinFa final : public GameObject {
public:
    static constexpr int kHoles = 5;
    static constexpr int kRecastSlots = 5;
    static constexpr int kMethodType = 35;
    static constexpr int kFragmentType = 36;
    /// Breakthrough attributes count from this practice level on.
    static constexpr int kTupoFromLevel = 20;
    /// Every recast slot must reach this level before the grade value counts.
    static constexpr int kGradeLevel = 60;
    /// Methods below this quality have no recast extras.
    static constexpr int kExtrasQuality = 4;
    /// Preview kinds of getDiffTotalAttribute.
    static constexpr int kPreviewTupo = 1;
    static constexpr int kPreviewXiuLian = 2;

    struct RecastSlot {
        int pos = 0;
        int level = 0;
        int quality = 0;
    };
    /// What the recast extras give: the main bonus (one attribute), the base and special bonuses and the gem boost.
    struct Extras {
        GameAttributeData::Map main, base, special;
        double gemAddPercent = 0;
        std::optional<bool> isDouble;
    };

    explicit CardXinFa(std::int64_t instance);

    /// Applies the fields present in a server record, in their order; recomputes when a growth field is present.
    /// `roleId` names the wearer's instance id: it is turned into the wearer's template id here.
    void setData(const s2c::HeroHeartMethodRecord& record);

    // --- setters (each recomputes, but setdifferLevel) ------------------------------------------------------------
    void setItemId(int templateId);
    void setlevelid(int rowId);
    void setstarid(int rowId);
    void setLevel(int lv);
    void setdifferLevel(int rowId);
    void setGemPosLevel(int hole, int lv);
    void setGemPos(int hole, std::optional<int> gem);
    void setChongzhuInfo(std::optional<int> pos, std::optional<int> lv);

    // --- holes and slots ------------------------------------------------------------------------------------------
    /// Whether a hole is open; when closed, the hole to raise (0 when there is none).
    std::pair<bool, int> IsGemPosOpen(int hole) const;
    std::optional<int> getGemPos(int hole) const;
    std::optional<int> getGemPosLevel(int hole) const;
    int getGemPosMaxLevel(int hole) const;
    int getGemPosMaxGemLevel(int hole) const;
    /// {gem_same, gem_diff}, each {gem kind, bonus}.
    std::array<std::array<int, 2>, 2> getExtraGemRule(int hole) const;
    /// 1 and bonus when the hole's gem is of the hole's same kind, 2 and bonus for its other kind, else 0 and 0.
    std::pair<int, double> getGemPosIsExtra(int hole) const;
    double getMulExtra(int hole) const;
    int getHoleNumByQuality(int q) const;
    const std::array<RecastSlot, kRecastSlots>& getChongzhuData() const { return chongzhuData; }
    const RecastSlot* getChongzhuDataByIdx(int pos = 1) const;
    /// The highest quality among the recast slots.
    int getMaxRecastQuality() const;

    // --- layers ---------------------------------------------------------------------------------------------------
    const GameAttributeData& getXiuLianAttribute() const { return xiulianAttribute; }
    const GameAttributeData& getTupoAttribute() const { return tupoAttribute; }
    const GameAttributeData* getNingLianAttribute(int hole) const;
    const GameAttributeData& getExtraAttribute() const { return extraGemAttr; }
    const GameAttributeData& getTotalAttribute() const { return totalAttribute; }
    GameAttributeData getTotalNingLianAttribute() const;
    /// The recast extras as they are now; writes nothing.
    Extras getMingXinExtraAttr() const;
    /// The total with one line changed (kind 1 a breakthrough level, 2 a practice level); absent when an argument
    /// is missing or the practice level gives no attribute. The object stays as it is.
    std::optional<GameAttributeData> getDiffTotalAttribute(std::optional<int> kind, std::optional<int> lv) const;

    int getLevel() const { return level; }
    int getStar() const { return star; }
    int getDifferlevel() const { return differlevel; }
    int getConfigType() const;
    int getConfigKind() const;
    std::string getConfigName() const;
    int getConfigQuality() const;
    /// The growth type (`usable` of the goods row) that selects the practice and breakthrough rows.
    int getGrowthType() const;
    std::string getPath() const;
    bool isMethod() const { return getConfigType() == kMethodType; }
    bool isFragment() const { return getConfigType() == kFragmentType; }
    /// Worn by a hero (a wearer of 0 is free).
    bool isWorn() const { return static_cast<bool>(equip); }

    long long getpower() const { return totalAttribute.getPower(); }
    void updatePower() { updateAttr(); }
    void updateAttr();
    void dispose() override;

    // --- state ----------------------------------------------------------------------------------------------------
    std::int64_t instanceId = 0;
    int itemId = 0;
    const data::ItemRow* config = nullptr;
    int levelid = 0, level = 0, differlevel = 0;
    int starid = 0, star = 0, Maxstar = 0;
    double mulAttr = 1;
    WearerId equip;
    int number = 0;
    std::array<int, kHoles> gemHole{};
    std::array<double, kHoles> MulExtra{};
    std::array<std::optional<int>, kHoles> gemId{};
    std::array<RecastSlot, kRecastSlots> chongzhuData{};
    double GemAddPercent = 0;
    double MingXinPercent = 0;
    double MingXinExtraPercent = 0;
    GameAttributeData::Map MingXinSpecialandMain;
    std::optional<bool> isDouble;

    GameAttributeData xiulianAttribute, tupoAttribute, extraGemAttr, GemAttribute, MingXinAttribute,
        MingXinExtraAttribute, totalAttribute;
    std::array<GameAttributeData, kHoles> NingLianHoleAttribute;

private:
    GameAttributeData tupoLayerAt(int atStar) const;
    GameAttributeData xiulianLayerAt(int atLevel) const;
    void computeHoles(double gemBoost);
    /// Adds the floored refine total, gems and recast base to a total (step 10's common part).
    void addGrowthParts(GameAttributeData& total) const;
    void refreshWearer() const;
};

}  // namespace nf::model

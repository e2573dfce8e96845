#pragma once
// One battle pet: template, quality, star, trainer hero, the line-up types it serves and its five taming holes, with
// the display data its tables give and three attribute vectors. The team vector is what the pet adds to every hero
// of each line-up it serves; the pet vector its own bonuses won by its holes; the fight vector, computed on request,
// what it fights with in one line-up. Every change recomputes the vectors from the tables.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/model/GameAttributeData.h"
#include "game/model/GameObject.h"
#include "game/model/HeroIds.h"

namespace nf::model {

/// One taming hole; quality 0 is none.
struct EudemonHole {
    int acupoint = 0;
    int quality = 0;
    int level = 0;
};

/// A pet as the server describes it; each field applies only when present.
struct EudemonRecord {
    struct Hole {
        std::optional<int> type, quality, level;
    };
    std::optional<std::int64_t> instanceId;
    std::optional<int> templateId, quality, star;
    std::optional<HeroGmId> trainerId;
    /// Replaces the whole assignment list.
    std::optional<std::vector<int>> formationType;
    /// Applied in order; a list starting with hole 1 is the full set.
    std::optional<std::vector<Hole>> holeAttResponse;
};

/// The record of a pet message (any of the kinds that carry one).
template <class R>
EudemonRecord eudemonRecordOf(const R& r) {
    EudemonRecord out;
    out.instanceId = r.instanceId;
    out.templateId = r.templateId;
    out.quality = r.quality;
    out.star = r.star;
    out.trainerId = r.trainerId;
    out.formationType = r.formationType;
    if (r.holeAttResponse) {
        out.holeAttResponse.emplace();
        for (const auto& hole : *r.holeAttResponse)
            out.holeAttResponse->push_back({hole.type, hole.quality, hole.level});
    }
    return out;
}

class CardEudemon final : public GameObject {
public:
    static constexpr int kMinQuality = 1, kMaxQuality = 5, kMaxStarLevel = 5;
    static constexpr int kHoles = 5;
    /// Training bonus rows fall into groups by id modulo this.
    static constexpr int kBonusGroups = 3;

    explicit CardEudemon(std::int64_t instance);

    // ---- construction and update ----
    void setData(const EudemonRecord& record);
    void setQuality(int q, bool recompute = true);
    /// Ignored outside 0..5.
    void setStarLevel(int star, bool recompute = true);
    /// A numeric text, as the star setter takes it; anything else is ignored.
    void setStarLevel(const std::string& star, bool recompute = true);
    /// Stored only while the trainer slot is open.
    void setTrainingRoleId(HeroGmId gmId, bool recompute = true);
    void setName(const std::string& text) { name = text; }
    /// Sets one hole and recomputes; hole 1 starts a full set, forgetting every hole and bonus row before. An index
    /// outside 1..5 is ignored.
    void setHoleLevelValue(int index, int holeQuality, int level);
    /// Adds the line-up type to the assignment list, or removes its first occurrence.
    void addHelpFight(int lineupType, bool add, bool recompute = true);
    /// Removes the type from the assignment list with no recomputation.
    void dropHelpFight(int lineupType);
    void updateAttr(bool recompute = true);
    void updateTupoAttr();

    // ---- queries ----
    std::int64_t getId() const { return instanceId; }
    int getEudemonTypeId() const { return eudemonTypeId; }
    int getFightTypeId() const { return fightType; }
    const std::string& getName() const { return name; }
    int getQuality() const { return quality; }
    int getStarLevel() const { return starLevel; }
    const std::vector<std::string>& getSkillList() const { return skillList; }
    const std::vector<int>& getHelpFightList() const { return formationType; }
    const std::string& getBigImagePath() const { return bigImage; }
    const std::string& getIconPath() const { return iconImage; }
    int getItemTypeId() const { return itemTypeId; }
    /// Without a type: whether the pet serves any line-up.
    bool isHelpFight(std::optional<int> lineupType = std::nullopt) const;
    bool isOpenTraining() const;
    /// The trainer, or 0; a trainer the player no longer has is forgotten here.
    HeroGmId getTrainingRoleId();
    std::optional<EudemonHole> getHoleLevelValue(int index) const;
    /// The attributes of one hole (empty for a hole never set).
    GameAttributeData getXunYanSingleAttributeByIndex(int index) const;
    /// The holes' attributes with the training bonuses to the team, percent-folded.
    GameAttributeData getXunYanAttribute() const;
    /// The cost entries ("kind_id_count") of taming a hole to exactly that level; absent without a row.
    std::optional<std::vector<std::string>> getXunhuaConsume(int index, int level) const;
    const GameAttributeData& getTupoAttribute() const { return tupoAttribute; }
    const GameAttributeData& getTeamAttribute() const { return teamAttribute; }
    const GameAttributeData& getPetAttribute() const { return petAttribute; }
    /// What the pet fights with in a line-up type: shares of its heroes' and its trainer's attributes, with its own.
    GameAttributeData getFightAttribute(int lineupType);
    /// The training bonus rows in force, by group.
    const std::map<int, int>& getExtIds() const { return extId; }

    std::int64_t instanceId = 0;
    int eudemonTypeId = 0;
    int fightType = 1;
    int starLevel = 0;
    std::vector<int> formationType;
    HeroGmId trainerId = 0;
    std::vector<std::string> skillList;
    int itemTypeId = 0;
    std::string bigImage, iconImage;
    std::map<int, EudemonHole> xunYanInfo;
    std::map<int, GameAttributeData> xunYanAttribute;
    std::map<int, int> extId;
    GameAttributeData tupoAttribute, petExtAttribute, petAttribute, teamAttribute;

private:
    void deriveDisplay();
    void refreshLineups(const std::vector<int>& types) const;
};

}  // namespace nf::model

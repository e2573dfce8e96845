#pragma once
// Hero rows that the hero model and the fight read: the leading roles, star training, the leading roles' spells,
// bonds and voices.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/StaticTable.h"
#include "game/data/StringUtil.h"
#include "tables/LeadingRoleSpellDataColumns.h"
#include "tables/ProtagonistDataColumns.h"
#include "tables/RoleFateDataColumns.h"
#include "tables/RoleSoundDataColumns.h"
#include "tables/RoleTrainDataColumns.h"

namespace nf {
class Random;
}

namespace nf::data {

struct SkillRow;

struct ProtagonistRow : ProtagonistDataColumns {
    void finish() { skillList = GetAttrByString(skill); }
    const AttrMap& getProtagonistSKill() const { return skillList; }
    AttrMap skillList;
};

class ProtagonistTable final : public StaticTable<ProtagonistRow> {
public:
    const ProtagonistRow* getProtagonistById(int heroId) const {
        return findFirst([&](const ProtagonistRow& row) { return row.role_id == heroId; });
    }
    bool IsMainPlayer(int heroId) const { return getProtagonistById(heroId) != nullptr; }
};

struct RoleTrainRow : RoleTrainDataColumns {
    std::string getPath() const { return "icon/skill/" + icon_id + ".png"; }
};

class RoleTrainTable final : public StaticTable<RoleTrainRow> {
public:
    using StarMap = std::map<int, const RoleTrainRow*>;
    static constexpr int kOrdinaryLine = 1;

    void bind(BaseDataManager&) override;
    /// The row of a quality and star level on a line (1 the ordinary star line, otherwise the red one).
    const RoleTrainRow* getRoleTrainByQuality(int quality, int starLevel, int line = kOrdinaryLine) const;
    /// Every star level of a quality on a line; absent when the quality has no rows there.
    const StarMap* starsOfQuality(int quality, int line = kOrdinaryLine) const;
    /// The last ordinary-line row of the quality, by rising star level, with that level and type; else star 1.
    const RoleTrainRow* getRoleTrainByType(int quality, int level, int type) const;

private:
    std::map<int, StarMap> RoleQualityMap;
    std::map<int, StarMap> RoleRedMap;
};

struct LeadingRoleSpellRow : LeadingRoleSpellDataColumns {
    static constexpr int kSpellConfig = 4;
    bool GetQualityIsOpen(int quality) const { return enable_quality <= quality; }
    bool GetLevelIsOpen(int level) const { return enable_level <= level; }
    /// The skill row of the spell.
    const SkillRow* GetSpellInfo() const;
};

class LeadingRoleSpellTable final : public StaticTable<LeadingRoleSpellRow> {
public:
    /// A leading role's spell rows in table order.
    std::vector<const LeadingRoleSpellRow*> spellsOf(int heroId) const {
        return filter([&](const LeadingRoleSpellRow& row) { return row.role_id == heroId; });
    }
};

/// One condition of a bond: a hero in the line-up (1), worn equipment (2), a book (3); kind 4 is never met.
struct FateTarget {
    int fateType = 0;
    int fateId = 0;
    bool operator==(const FateTarget&) const = default;
};

struct RoleFateRow : RoleFateDataColumns {
    void finish();
    /// The attribute id and value that the bond grants.
    std::pair<std::optional<int>, std::optional<double>> getAttr() const;
    const std::vector<FateTarget>& gettarget() const { return targetList; }
    const std::vector<FateTarget>& getCommondTarget() const { return commondTargetList; }

    std::vector<FateTarget> targetList;
    std::vector<FateTarget> commondTargetList;
};

class RoleFateTable final : public StaticTable<RoleFateRow> {
public:
    void bind(BaseDataManager&) override;
    /// The hero's bonds in table order; empty when it has none.
    std::vector<const RoleFateRow*> getRoleFateById(int heroId) const;

private:
    std::map<int, std::vector<const RoleFateRow*>> RoleFateMap;
};

struct RoleSoundRow : RoleSoundDataColumns {
    /// The file of voice n, "" when the row names none.
    const std::string& soundFile(int n) const;
};

class RoleSoundTable final : public StaticTable<RoleSoundRow> {
public:
    /// The voice file ("sound/role/...") to play for a hero: voice n, or one drawn from 1 to sound_num without n;
    /// absent (and logged) when the hero, the voice or its file is missing, and always for n = 0.
    std::optional<std::string> voiceFile(int heroId, std::optional<int> n, Random& looks) const;
    /// The hero's attack voice, absent when it has none.
    std::optional<std::string> fightVoiceFile(int heroId, Random& looks) const;

    /// Plays a hero's voice n, or one drawn at random, once as a sound effect, stopping the hero voice playing
    /// before: at most one sounds at a time. The handle, or absent when nothing plays (nor while the tutorial speaks).
    std::optional<int> playSoundByIndex(int heroId, std::optional<int> n = std::nullopt) const;
    /// Plays the hero's attack voice.
    void playFightSoundByIndex(int heroId) const;
    /// Stops the hero voice playing, if any.
    void stopEffect() const;

private:
    mutable std::optional<int> handle_;
};

const ProtagonistTable& ProtagonistData();
const RoleTrainTable& RoleTrainData();
const LeadingRoleSpellTable& LeadingRoleSpellData();
const RoleFateTable& RoleFateData();
const RoleSoundTable& RoleSoundData();

}  // namespace nf::data

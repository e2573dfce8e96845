#pragma once
// Tutorial guides, filed by the screen whose appearance starts them. A guide with a name introduces a function that
// has just unlocked; its conditions say when the player's state lets it start.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/StaticTable.h"
#include "tables/PlayerGuideDataColumns.h"

namespace nf::data {

/// The trigger conditions of a guide, written "key=value;key=value" in the table. A key that is absent passes.
struct GuideConditions {
    std::optional<int> level, minLevel, maxLevel;
    /// A guide that must be done (step) or not yet done (maxStep).
    std::optional<int> step, maxStep;
    std::optional<int> maxArmyRole, minArmyRole;
    std::optional<bool> martial;
    std::optional<int> curMission, closeMission, passMission;
    std::optional<int> maxRoleNum, minRoleNum, roleNum;
    std::optional<bool> cycle;
    std::optional<int> armyIndexHas, armyIndexNo;
    std::optional<int> tiliMax, tiliMin;
    std::optional<bool> special;
    /// Equipment types 1 to 6; 0 (and any type out of that range) means every type.
    std::optional<int> notUseEquip, useEquip, hasEquip;
    std::optional<bool> sevenDay;
    /// A worn piece can still be strengthened.
    std::optional<bool> intensify;

    /// Reads the table's text; an unknown key or a value that does not read is returned in `fault`.
    static GuideConditions parse(std::string_view text, std::string* fault = nullptr);
};

struct PlayerGuideRow : PlayerGuideDataColumns {
    GuideConditions cond;
    void finish();
    /// A guide with a name introduces a function: it counts as done from its first step on.
    bool isFunctionGuide() const { return !name.empty(); }
};

class PlayerGuideTable final : public StaticTable<PlayerGuideRow> {
public:
    void bind(BaseDataManager&) override;
    /// The guides that a screen class triggers, in table order; absent when it triggers none.
    const std::vector<const PlayerGuideRow*>* getByLayerName(std::string_view layer) const;

private:
    std::map<std::string, std::vector<const PlayerGuideRow*>, std::less<>> layers_;
};

const PlayerGuideTable& PlayerGuideData();

}  // namespace nf::data

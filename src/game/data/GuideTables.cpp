// The finders of the guide, menu-button and fight-tip tables.
#include "game/data/BaseDataManager.h"
#include "game/data/FightGuideTables.h"
#include "game/data/MenuBtnOpenTable.h"
#include "game/data/PlayerGuideStepTable.h"
#include "game/data/PlayerGuideTable.h"

namespace nf::data {

void PlayerGuideTable::bind(BaseDataManager&) {
    layers_.clear();
    for (const PlayerGuideRow& row : *this)
        if (!row.trigger_layer.empty()) layers_[row.trigger_layer].push_back(&row);
}

const std::vector<const PlayerGuideRow*>* PlayerGuideTable::getByLayerName(std::string_view layer) const {
    const auto it = layers_.find(layer);
    return it == layers_.end() ? nullptr : &it->second;
}

const std::string& FightLoadingGuideRow::tip(int n) const {
    static const std::string kNone;  // immutable
    if (n < 1 || n > tip_num) return kNone;
    switch (n) {
        case 1:
            return tip1;
        case 2:
            return tip2;
        case 3:
            return tip3;
        case 4:
            return tip4;
        default:
            return kNone;
    }
}

std::vector<const FightFailGuideRow*> FightFailGuideTable::getGuildeListByLevel(int level) const {
    return filter([&](const FightFailGuideRow& row) { return row.minLevel <= level && level <= row.maxLevel; });
}

std::map<int, std::vector<const FightLoadingGuideRow*>> FightLoadingGuideTable::getGuildeListByLevel(int level) const {
    std::map<int, std::vector<const FightLoadingGuideRow*>> byKind;
    for (const FightLoadingGuideRow& row : *this)
        if (row.minLevel <= level && level <= row.maxLevel) byKind[row.tip_type].push_back(&row);
    return byKind;
}

const MenuBtnOpenTable& MenuBtnOpenData() { return db().table<MenuBtnOpenTable>(); }
const PlayerGuideTable& PlayerGuideData() { return db().table<PlayerGuideTable>(); }
const PlayerGuideStepTable& PlayerGuideStepData() { return db().table<PlayerGuideStepTable>(); }
const FightFailGuideTable& FightFailGuide() { return db().table<FightFailGuideTable>(); }
const FightLoadingGuideTable& FightLoadingGuide() { return db().table<FightLoadingGuideTable>(); }

}  // namespace nf::data

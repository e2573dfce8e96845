#include "game/data/LoginTables.h"

#include "game/data/BaseDataManager.h"
#include "game/data/StringUtil.h"

namespace nf::data {

void SkillDisplayRow::finish() {
    for (std::string& piece : splitAll(attackEff, "|"))
        if (!piece.empty()) attackEffects.push_back(std::move(piece));
}

const NameTable& NameData() { return db().table<NameTable>(); }
const EventsTable& EventsData() { return db().table<EventsTable>(); }
const HelpTable& HelpData() { return db().table<HelpTable>(); }
const TextTable& TextData() { return db().table<TextTable>(); }
const ActivitiesTipsTable& ActivitiesTipsData() { return db().table<ActivitiesTipsTable>(); }
const SkillDisplayTable& SkillDisplayData() { return db().table<SkillDisplayTable>(); }

}  // namespace nf::data

/*
 * Keeps two maps, the studied level per practice type and the occupant per house position, and
 * passes pushed practice levels on to the hero objects. The constructor hooks up the message
 * handler, which updates the houses first and then the heroes; the heroes' levels are not kept
 * here. A restart empties both maps.
 */
#include "game/features/guild/FactionPracticeManager.h"

#include <string>
#include <vector>

#include "framework/core/Log.h"
#include "game/data/GuildRuleTables.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "messages/guild.h"

namespace nf::guild {

// The first row in table order wins, so the answer is the lowest level only while the rows ascend
// by id.
int FactionPracticeManager::getPracticeOpenLevel() {
    for (const auto& row : data::FactionLevelUpData())
        if (row.science_level != 0) return row.id;
    return 0;
}

FactionPracticeManager::FactionPracticeManager() { addProto(&FactionPracticeManager::onPlayerPracticeInfo); }

void FactionPracticeManager::restart() {
    guildPracticeInfo.clear();
    practiceHouseCard.clear();
}

int FactionPracticeManager::studiedLevel(int type) {
    // Being static, this may be asked when no game runs; a missing game or manager answers 0, like
    // a type not in the map.
    auto* self = Game::exists() ? Game::current().find<FactionPracticeManager>() : nullptr;
    if (!self) return 0;
    const auto it = self->guildPracticeInfo.find(type);
    return it == self->guildPracticeInfo.end() ? 0 : it->second;
}

bool FactionPracticeManager::checkRoleInHouseByGmId(std::int64_t instanceId) const {
    // A house record without a hero id is stored with 0, so asking for 0 must not match such a
    // house.
    for (const auto& [pos, house] : practiceHouseCard)
        if (house.instanceId == instanceId && instanceId != 0) return true;
    return false;
}

void FactionPracticeManager::onPlayerPracticeInfo(const s2c::PLAYER_PRACTICE_INFOS& message) {
    // Houses the message names are replaced; the others keep what they had.
    for (const auto& house : message.playerPracticeInfos.value_or(std::vector<s2c::PracticeHouseRecord>{}))
        practiceHouseCard[house.pos.value_or(0)] = {house.instanceId.value_or(0), house.attributeType.value_or(0),
                                                    house.practiceTime.value_or(0)};
    // Every hero named gets its whole practice anew, in the order the server listed it.
    std::map<std::int64_t, std::vector<model::PracticeLevel>> byHero;
    // The map sorts by id, so this list keeps the order of first mention: entries for heroes 7, 3,
    // 7 give 7, 3, and hero 7 receives both levels in one call.
    std::vector<std::int64_t> order;
    for (const auto& entry : message.partnerPracticeInfos.value_or(std::vector<s2c::PartnerPracticeRecord>{})) {
        const std::int64_t id = entry.instanceId.value_or(0);
        if (!byHero.contains(id)) order.push_back(id);
        byHero[id].push_back({entry.attributeType.value_or(0), entry.level.value_or(0)});
    }
    auto* heroes = Game::current().find<model::CardRoleManager>();
    for (const std::int64_t id : order) {
        const auto hero = heroes ? heroes->getRoleByGmid(id) : nullptr;
        // An unknown hero, or no hero manager at all, is logged and skipped so that the rest still
        // get their levels.
        if (!hero) {
            logInfo("cardRole not find,gmId = " + std::to_string(id));
            continue;
        }
        hero->setFactionPractice(byHero[id]);
    }
}

}  // namespace nf::guild

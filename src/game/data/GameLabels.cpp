/*
 * Resolves a numbered label through the text catalogue of the running game, trying a keyed table
 * first and a positional list second. A missing game, catalogue, name or number ends in the same
 * shared empty string.
 */
#include "game/data/GameLabels.h"

#include "framework/core/Game.h"
#include "game/data/Texts.h"

namespace nf::data {

namespace {
// Lookups return references, so the empty result needs static storage rather than a local string.
const std::string kNone;
}  // namespace

const std::string& label(std::string_view list, int id) {
    const Texts* texts = Game::exists() ? Game::current().find<Texts>() : nullptr;
    if (!texts) return kNone;
    if (const auto* table = texts->findTable(list)) {
        const auto it = table->find(id);
        return it == table->end() ? kNone : it->second;
    }
    if (const auto* entries = texts->findList(list)) {
        // In a list of three, ids 1 to 3 are valid and id 3 reads index 2.
        if (id < 1 || id > static_cast<int>(entries->size())) return kNone;
        return (*entries)[std::size_t(id - 1)];
    }
    return kNone;
}

const std::string& EnumWuxueLevelType(int level) {
    const std::string& name = label("EnumWuxueLevelType", level);
    return name.empty() ? label("EnumWuxueLevelType", 1) : name;
}

const std::string& LianTiQualityNameStr(int quality) {
    constexpr std::string_view kPrefix = "LianTi_Quality_Name_";  // LianTi_Quality_Name_1 to _8
    if (quality < 1 || quality > 8) return kNone;
    return text(std::string(kPrefix) + std::to_string(quality));
}

}  // namespace nf::data

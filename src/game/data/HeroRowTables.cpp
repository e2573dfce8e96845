/*
 * Finds hero rows for training, bonds and voices, and plays one hero voice at a time. The bind
 * steps file pointers to a table's own rows in maps, so lookups by quality, star or hero need no
 * scan, and they hold only while those rows stay in place. Bond texts are parsed once in finish
 * and read from the lists afterwards. Voice requests pass through voiceFile, which checks the
 * index and picks the file, before playSoundByIndex stops the old voice and keeps the new handle
 * for stopEffect.
 */
#include "game/data/HeroRowTables.h"

#include "engine/AudioPlayer.h"
#include "framework/core/Log.h"
#include "framework/core/Random.h"
#include "game/data/BaseDataManager.h"
#include "game/data/SkillBaseTable.h"

namespace nf::data {
namespace {
// Loaded with every start table before the player model exists.
const StartTables<LeadingRoleSpellTable, ProtagonistTable, RoleTrainTable, RoleFateTable, RoleSoundTable>
    heroRowStartTables;

// Splits on "|" into conditions and on "," into kind and id, so "1,1001|2|3,7" gives {1, 1001} and
// {3, 7}. A piece with fewer than two parts or a part that is not a number is dropped without a
// log, and parts after the second are ignored.
std::vector<FateTarget> parseTargets(std::string_view text) {
    std::vector<FateTarget> targets;
    for (const auto& piece : stringToTable(text, "|")) {
        const auto parts = splitAll(piece, ",");
        if (parts.size() < 2) continue;
        const auto kind = toNumber(parts[0]);
        const auto id = toNumber(parts[1]);
        if (!kind || !id) continue;
        targets.push_back({static_cast<int>(*kind), static_cast<int>(*id)});
    }
    return targets;
}

}  // namespace

const SkillRow* LeadingRoleSpellRow::GetSpellInfo() const { return SkillBaseData().objectByID(spell_id); }

void RoleTrainTable::bind(BaseDataManager&) {
    RoleQualityMap.clear();
    RoleRedMap.clear();
    // Type 1 rows go to the ordinary map and every other type to the red one. If two rows on a
    // line share quality and star level, the later one replaces the earlier.
    for (const RoleTrainRow& row : *this)
        (row.type == kOrdinaryLine ? RoleQualityMap : RoleRedMap)[row.quality][row.star_level] = &row;
}

const RoleTrainTable::StarMap* RoleTrainTable::starsOfQuality(int quality, int line) const {
    const auto& lines = line == kOrdinaryLine ? RoleQualityMap : RoleRedMap;
    const auto it = lines.find(quality);
    return it == lines.end() ? nullptr : &it->second;
}

const RoleTrainRow* RoleTrainTable::getRoleTrainByQuality(int quality, int starLevel, int line) const {
    const StarMap* stars = starsOfQuality(quality, line);
    if (!stars) return nullptr;
    const auto it = stars->find(starLevel);
    return it == stars->end() ? nullptr : it->second;
}

const RoleTrainRow* RoleTrainTable::getRoleTrainByType(int quality, int level, int type) const {
    const StarMap* stars = starsOfQuality(quality);
    if (!stars) return nullptr;
    const RoleTrainRow* found = nullptr;
    // The map walks stars upwards and the loop does not stop at a match, so the highest star wins:
    // if stars 2 and 3 both match, star 3 is returned.
    for (const auto& [star, row] : *stars)
        if (row->level == level && row->type == type) found = row;
    if (found) return found;
    const auto first = stars->find(1);
    return first == stars->end() ? nullptr : first->second;
}

void RoleFateRow::finish() {
    targetList = parseTargets(target);
    commondTargetList = parseTargets(common_target);
}

// Reads "id_value", so "3_0.15" gives 3 and 0.15, while "3" gives the id with no value. Each half
// is absent on its own when it is not a number.
std::pair<std::optional<int>, std::optional<double>> RoleFateRow::getAttr() const {
    const auto parts = splitAll(attribute, "_");
    const auto id = toNumber(parts[0]);
    return {id ? std::optional<int>(static_cast<int>(*id)) : std::nullopt,
            parts.size() > 1 ? toNumber(parts[1]) : std::nullopt};
}

void RoleFateTable::bind(BaseDataManager&) {
    // Rows are appended below, so without this clear a second bind would list each bond twice.
    RoleFateMap.clear();
    for (const RoleFateRow& row : *this) RoleFateMap[row.role_id].push_back(&row);
}

std::vector<const RoleFateRow*> RoleFateTable::getRoleFateById(int heroId) const {
    const auto it = RoleFateMap.find(heroId);
    return it == RoleFateMap.end() ? std::vector<const RoleFateRow*>{} : it->second;
}

const std::string& RoleSoundRow::soundFile(int n) const {
    // The function returns a reference, so the empty answer needs a string that outlives the call.
    static const std::string kNone;  // immutable
    switch (n) {
        case 1:
            return sound_1;
        case 2:
            return sound_2;
        case 3:
            return sound_3;
        case 4:
            return sound_4;
        default:
            return kNone;
    }
}

std::optional<std::string> RoleSoundTable::voiceFile(int heroId, std::optional<int> n, Random& looks) const {
    const RoleSoundRow* row = objectByID(heroId);
    if (!row) {
        logDebug("该角色没有声音文件  roleId == " + std::to_string(heroId));
        return std::nullopt;
    }
    // The attack voice may lie beyond sound_num. With sound_num 2 and fight_index 4, voice 4
    // passes and 3 is refused, while the random draw, bounded by sound_num, leaves 4 out.
    if (n && (*n == 0 || (*n != row->fight_index && *n > row->sound_num))) {
        logInfo("该角色没有该声音文件  roleId == index = " + std::to_string(heroId) + " " + std::to_string(*n));
        return std::nullopt;
    }
    const int voice = n ? *n : looks.range(1, row->sound_num);
    // A number other than 1 to 4 yields the empty name and ends in the log below.
    const std::string& file = row->soundFile(voice);
    if (file.empty()) {
        logInfo("没有配置该声音 roleId == index = " + std::to_string(heroId) + " " + std::to_string(voice));
        return std::nullopt;
    }
    return "sound/role/" + file;
}

std::optional<std::string> RoleSoundTable::fightVoiceFile(int heroId, Random& looks) const {
    const RoleSoundRow* row = objectByID(heroId);
    if (!row) {
        logDebug("该角色没有声音文件  roleId == " + std::to_string(heroId));
        return std::nullopt;
    }
    if (row->fight_index == 0) {
        logDebug("该角色没有战斗声音文件  soundInfo.fight_index == nil ");
        return std::nullopt;
    }
    return voiceFile(heroId, row->fight_index, looks);
}

std::optional<int> RoleSoundTable::playSoundByIndex(int heroId, std::optional<int> n) const {
    BaseDataManager& data = db();
    if (data.guideVoicePlaying && data.guideVoicePlaying()) return std::nullopt;
    const std::optional<std::string> file = voiceFile(heroId, n, the<LooksRandom>());
    if (!file) return std::nullopt;
    // Stopping comes after the file is found, so a refused request leaves the current voice
    // playing. It also empties handle_, so a failed play returns absent rather than the old
    // handle.
    stopEffect();
    auto* audio = engine::AudioPlayer::current();
    if (!audio) return std::nullopt;
    if (const int id = audio->playEffect(*file); id != 0) handle_ = id;
    return handle_;
}

void RoleSoundTable::playFightSoundByIndex(int heroId) const {
    const RoleSoundRow* row = objectByID(heroId);
    if (!row) {
        logDebug("该角色没有声音文件  roleId == " + std::to_string(heroId));
        return;
    }
    if (row->fight_index == 0) {
        logDebug("该角色没有战斗声音文件  soundInfo.fight_index == nil ");
        return;
    }
    playSoundByIndex(heroId, row->fight_index);
}

void RoleSoundTable::stopEffect() const {
    if (!handle_) return;
    if (auto* audio = engine::AudioPlayer::current()) audio->stopEffect(*handle_);
    // The handle is forgotten even when there is no audio player to stop it on.
    handle_.reset();
}

const ProtagonistTable& ProtagonistData() { return db().table<ProtagonistTable>(); }
const RoleTrainTable& RoleTrainData() { return db().table<RoleTrainTable>(); }
const LeadingRoleSpellTable& LeadingRoleSpellData() { return db().table<LeadingRoleSpellTable>(); }
const RoleFateTable& RoleFateData() { return db().table<RoleFateTable>(); }
const RoleSoundTable& RoleSoundData() { return db().table<RoleSoundTable>(); }

}  // namespace nf::data

/*
 * Answers fixed questions about fight types, skill types and buffs from constant lists and maps.
 * The lookups take plain ints, so an unlisted number is no error: it gets no quick button, may
 * pause, and has no fixed hurt effect or image. buffNameImage alone builds a path for every type.
 */
#include "game/data/FightEnums.h"

#include <algorithm>

namespace nf::data {

namespace {
constexpr std::array<int, 12> kNeedQuick = {1, 3, 8, 18, 20, 23, 26, 30, 32, 33, 34, 37};
// A list of exceptions: a fight type missing here can be paused. Types 18 and 34 stand in both
// lists.
constexpr std::array<int, 4> kNoPause = {12, 17, 18, 34};
}  // namespace

bool fightNeedsQuickButton(int fightType) {
    return std::find(kNeedQuick.begin(), kNeedQuick.end(), fightType) != kNeedQuick.end();
}

bool fightAllowsPause(int fightType) {
    return std::find(kNoPause.begin(), kNoPause.end(), fightType) == kNoPause.end();
}

std::optional<int> skillHurtEffect(int skillType) {
    static const std::map<int, int> kEffects = {{2, 4}, {3, 5}, {8, 7}, {10, 11}, {12, 12}, {13, 13}, {15, 16}};
    const auto it = kEffects.find(skillType);
    return it == kEffects.end() ? std::nullopt : std::optional<int>(it->second);
}

std::optional<std::string> deepHurtImage(int buffType) {
    static const std::map<int, std::string_view> kImages = {
        {1, "zhongdubaoji"},    {2, "zhuoshaobaoji"}, {3, "pozhanbaoji"},   {4, "xuruobaoji"},
        {5, "zhongshangbaoji"}, {6, "chihuanbaoji"},  {7, "shimingbaoji"},  {10, "hunluanbaoji"},
        {11, "sangongbaoji"},   {12, "dianxunbaoji"}, {13, "xuanyunbaoji"}, {15, "hunshuibaoji"},
        {16, "diluobaoji"},     {34, "suodingbaoji"}, {37, "danqiebaoji"},  {50, "liuxuebaoji"}};
    const auto it = kImages.find(buffType);
    if (it == kImages.end()) return std::nullopt;
    return "icon/effect/" + std::string(it->second) + ".png";
}

std::string buffNameImage(int buffId, int buffType) {
    std::string key = std::to_string(buffType);
    // These ids override the type: buff 33102 gives "icon/buffer/name_64_1.png" whatever buffType
    // says.
    if (buffId == 33102 || buffId == 33902) key = "64_1";
    if (buffId == 34104 || buffId == 34114 || buffId == 34124) key = "59_1";
    return "icon/buffer/name_" + key + ".png";
}

}  // namespace nf::data

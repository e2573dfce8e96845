#pragma once
// The label lists of the game's kinds, taken from the text catalogue: attribute names by attribute id, skill and
// target type names, grade names and so on. A number without a label reads as "".
#include <string>
#include <string_view>

namespace nf::data {

/// The label of a catalogue list (by position from 1) or table (by key) under that name.
const std::string& label(std::string_view list, int id);

inline const std::string& AttributeTypeStr(int id) { return label("AttributeTypeStr", id); }
inline const std::string& SkillTargetTypeStr(int id) { return label("SkillTargetTypeStr", id); }
inline const std::string& SkillTypeStr(int id) { return label("SkillTypeStr", id); }
inline const std::string& SkillSexStr(int id) { return label("SkillSexStr", id); }
inline const std::string& SkillEffectStr(int id) { return label("SkillEffectStr", id); }
inline const std::string& SkillBuffHurtStr(int id) { return label("SkillBuffHurtStr", id); }
inline const std::string& BeEffectExtraStr(int id) { return label("BeEffectExtraStr", id); }
inline const std::string& EnumItemOutPutType(int id) { return label("EnumItemOutPutType", id); }
inline const std::string& EnumSkyBookLevelType(int level) { return label("EnumSkyBookLevelType", level); }
inline const std::string& EnumGemLevelType(int level) { return label("EnumGemLevelType", level); }
inline const std::string& EnumWuxueDescType(int level) { return label("EnumWuxueDescType", level); }
inline const std::string& EnumBookDescType(int level) { return label("EnumBookDescType", level); }
/// Martial-art level names; a level without one takes the first.
const std::string& EnumWuxueLevelType(int level);
/// Body-forging quality names 1 to 8.
const std::string& LianTiQualityNameStr(int quality);

}  // namespace nf::data

#pragma once
// Skill and buff descriptions: designers' templates with placeholders between "#" (shown red) or "&" (shown green),
// filled with a skill's figures at one level, as rich text for QKRichText.
#include <string>
#include <string_view>

#include "game/data/StringUtil.h"

namespace nf::data {

struct SkillLevelRecord;

namespace markup {
inline constexpr std::string_view kParagraphOpen = R"(<p style="text-align:left margin:5px">)";
inline constexpr std::string_view kBaseOpen = R"(<font face = "simhei" color="#3D3D3D" fontSize = "20">)";
inline constexpr std::string_view kRedOpen = R"(<font face = "simhei" color="#FF0000" fontSize = "20">)";
inline constexpr std::string_view kGreenOpen = R"(<font face = "simhei" color="#01941D" fontSize = "20">)";
inline constexpr std::string_view kClose = "</font>";
inline constexpr std::string_view kParagraphClose = "</p>";
inline constexpr std::string_view kBreak = R"(</font><br></br><img src="ui_new/role/jsxx_point2_img.png"></img>)";
}  // namespace markup

/// Replaces name between number signs (red) and between ampersands (green) by the value in its own span.
void fillPlaceholder(std::string& text, std::string_view name, std::string_view value);
/// Removes both forms of a placeholder without leaving spans.
void erasePlaceholder(std::string& text, std::string_view name);
/// The text of a rich-text description, without its markup, for a plain label.
std::string withoutMarkup(std::string_view rich);

/// The three effect maps as text: "label增加12%" entries; be-effect entries begin with "受到".
enum class EffectList { Immune, EffectExtra, BeEffectExtra };
std::string effectListText(const AttrMap& effects, EffectList kind, bool fractions);

/// The main buff's placeholders, when the skill gives that buff at a chance above 0.
std::string getbuffDes(const SkillLevelRecord& skill, std::string text);
/// The extra buff's placeholders, when the skill gives it at a chance above 0.
std::string getExtrabuffDes(const SkillLevelRecord& skill, std::string text);
/// The placeholders of a buff named by another buff's value.
std::string getbuffInBuffDes(int buffId, int level, std::string text);

}  // namespace nf::data

/*
 * Maps qualities, martial levels and attribute ids to the colours, image files and texts that
 * screens show, and computes power and growth figures. Most image lookups go through byQuality,
 * byQualityUpward or byLevel, which differ in what they do with a number out of range: a fallback
 * file, a cap at 6 or no file. Some other names are built straight from the number, without a
 * check. Both power totals start from baseSum, and percentage attributes are held in hundredths of
 * a percent, so 1250 means 12.5%.
 */
#include "game/data/QualityUtil.h"

#include <cmath>
#include <cstdio>

#include "framework/core/Log.h"
#include "game/data/ItemTable.h"
#include "game/data/Texts.h"

namespace nf::data {
namespace {

// Ordered by quality from 1, so an entry's index is the quality minus 1; the file lists below
// follow the same rule.
constexpr std::array<engine::Color3, 6> kQualityColours = {{
    {190, 189, 189},
    {27, 212, 53},
    {72, 88, 255},
    {189, 10, 228},
    {231, 138, 6},
    {255, 68, 68},
}};

void badQuality(double quality) { logWarning("quality 不正确 " + shortNumber(quality)); }
void badLevel(int level) { logWarning("level 不正确 " + std::to_string(level)); }

bool inQualities(int quality) { return quality >= 1 && quality <= 6; }

using Files = std::array<const char*, 6>;

// The file of a quality from its folder; outside 1 to 6 the fallback position (counted from 1) with a log line.
std::string byQuality(const char* folder, const Files& files, int quality, int fallback) {
    if (!inQualities(quality)) {
        badQuality(quality);
        // fallback is used as an index without a check, so callers must pass 1 to 6.
        quality = fallback;
    }
    return std::string(folder) + "/" + files[static_cast<std::size_t>(quality - 1)];
}

// As byQuality where qualities above 6 take the file of 6 and anything below 1 has no file.
std::optional<std::string> byQualityUpward(const char* folder, const Files& files, int quality, bool logAbove) {
    // The callers below pass false for logAbove, so quality 8 takes the file of 6 silently, while
    // 0 is logged and has no file.
    if (quality > 6) {
        if (logAbove) badQuality(quality);
        quality = 6;
    }
    if (quality < 1) {
        badQuality(quality);
        return std::nullopt;
    }
    return std::string(folder) + "/" + files[static_cast<std::size_t>(quality - 1)];
}

using LevelFiles = std::array<const char*, 9>;

std::string byLevel(const char* folder, const LevelFiles& files, int level) {
    // Both ends fall back to level 1, not to the nearest level: 12 is logged and shown as 1.
    if (level < 1 || level > 9) {
        badLevel(level);
        level = 1;
    }
    return std::string(folder) + "/" + files[static_cast<std::size_t>(level - 1)];
}

constexpr const char* kIconBg = "ui_new/common/icon_bg";

// Attribute ids and the bounds of id ranges for the sums and texts below. Ids 16 and 17 lie
// between the half-weight and the percent-bonus ranges, so they add to neither power total.
constexpr int kBlood = 1;
constexpr int kFirstHalfWeight = 2;
constexpr int kLastHalfWeight = 15;
constexpr int kFirstPercentBonus = 18;
constexpr int kLastPercentBonus = 28;
constexpr int kLastFightAttribute = 33;
constexpr int kHealingBonus = 45;
constexpr int kHealingBonusNum = 102;

// Attribute 1 counts a tenth and attributes 2 to 15 a half: {1: 1000, 2: 200, 16: 50} gives 100 +
// 100 = 200. The sum stays unrounded so that callers round once, at the end.
double baseSum(const AttrMap& a) {
    double sum = 0;
    if (const auto it = a.find(kBlood); it != a.end()) sum = it->second * 0.1;
    for (int i = kFirstHalfWeight; i <= kLastHalfWeight; ++i)
        if (const auto it = a.find(i); it != a.end()) sum = sum + it->second * 0.5;
    return sum;
}

}  // namespace

const std::string& qualityName(int quality) { return textListAt("QUALITY_STR", quality); }

engine::Color3 GetColorByQuality(int quality) {
    if (quality >= 1 && quality <= 5) return kQualityColours[static_cast<std::size_t>(quality - 1)];
    // A quality above 6 takes the sixth colour here, but the first one in GetColorTableByQuality.
    if (quality >= 6) return kQualityColours[5];
    badQuality(quality);
    return kQualityColours[0];
}

// Out of range, the first colour is used and nothing is logged, which also holds for
// GetColorStringByQuality.
std::array<int, 3> GetColorTableByQuality(int quality) {
    const auto& c = kQualityColours[static_cast<std::size_t>(inQualities(quality) ? quality - 1 : 0)];
    return {c.r, c.g, c.b};
}

std::string GetColorStringByQuality(int quality) {
    const auto c = GetColorTableByQuality(quality);
    // Eight bytes hold "#", six hex digits and the terminator; quality 2 gives "#1bd435".
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c[0], c[1], c[2]);
    return buffer;
}

engine::Color3 getColorByString(std::string_view text) {
    // Reads two hex digits at the given position. The positions 1, 3 and 5 skip the leading "#",
    // so "#1bd435" gives 27, 212, 53. A pair that is cut off or unreadable counts as 0: "#ff"
    // gives 255, 0, 0.
    const auto component = [&](std::size_t at) -> std::uint8_t {
        if (at + 2 > text.size()) return 0;
        const auto n = toNumber("0x" + std::string(text.substr(at, 2)));
        return n ? static_cast<std::uint8_t>(*n) : 0;
    };
    return {component(1), component(3), component(5)};
}

std::optional<engine::Color3> GetCoefficientColorByNum(double number) {
    if (number < 0) {
        badQuality(number);
        return std::nullopt;
    }
    // Each bound belongs to the band above it: 0.5 already gives the second colour, 1 the third,
    // and 1.5 the last, which has no upper limit.
    if (number < 0.5) return engine::Color3{255, 255, 255};
    if (number < 1) return engine::Color3{0, 255, 0};
    if (number < 1.5) return engine::Color3{0, 0, 255};
    return engine::Color3{153, 50, 205};
}

std::string GetColorIconByQuality(int quality) {
    return byQuality(kIconBg,
                     {"pz_bg_ding_124.png", "pz_bg_bing_124.png", "pz_bg_yi_124.png", "pz_bg_jia_124.png",
                      "cheng_124.png", "hong_124.png"},
                     quality, 1);
}

std::string GetColorIconByQuality_118(int quality) {
    return byQuality(kIconBg,
                     {"pz_bg_ding_118.png", "pz_bg_bing_118.png", "pz_bg_yi_118.png", "pz_bg_jia_118.png",
                      "cheng_118.png", "hong_118.png"},
                     quality, 1);
}

std::string GetColorIconByQuality_82(int quality) {
    return byQuality(kIconBg,
                     {"pz_bg_ding_82.png", "pz_bg_bing_82.png", "pz_bg_yi_82.png", "pz_bg_jia_82.png", "cheng_82.png",
                      "hong_82.png"},
                     quality, 1);
}

// Uses the same files as GetColorIconByQuality but treats other numbers differently: quality 7
// gets the file of 6 here and that of 1 there, and quality 0 gets none here.
std::optional<std::string> GetBackgroundForFragmentByQuality(int quality) {
    return byQualityUpward(kIconBg,
                           {"pz_bg_ding_124.png", "pz_bg_bing_124.png", "pz_bg_yi_124.png", "pz_bg_jia_124.png",
                            "cheng_124.png", "hong_124.png"},
                           quality, false);
}

std::string GetColorIconByQuality_58(int quality) {
    // Capping before the call keeps a quality above 6 from being logged and sent to the fallback;
    // one below 1 still is.
    if (quality > 6) quality = 6;
    return byQuality("ui_new/common",
                     {"58_baibiankuang_icon.png", "58_lvbiankuang_icon.png", "58_lanbiankuang_icon.png",
                      "58_zibiankuang_icon.png", "58_chengbiankuang_icon.png", "58_hongbiankuang_icon.png"},
                     quality, 1);
}

std::string GetColorRoadIconByQuality(int quality) {
    return byQuality("ui_new/array",
                     {"js_shangzhenweibai_icon.png", "js_shangzhenweilv_icon.png", "js_shangzhenweilan_icon.png",
                      "js_shangzhenweizi_icon.png", "js_shangzhenweich_icon.png", "js_shangzhenweihong_icon.png"},
                     quality, 1);
}

// The fallback is position 4, so a quality out of range shows "gk_head_jia_bg.png" and not the
// first file.
std::string GetColorRoadIconByQualitySmall(int quality) {
    return byQuality("ui_new/common",
                     {"gk_head_ding_bg.png", "gk_head_bing_bg.png", "gk_head_yi_bg.png", "gk_head_jia_bg.png",
                      "gk_head_ch_bg.png", "gk_head_h_bg.png"},
                     quality, 4);
}

// Qualities 4 and 5 share one frame.
std::optional<std::string> GetColorKuangByQuality(int quality) {
    return byQualityUpward("ui_new/array",
                           {"js_baikuang_icon.png", "js_lvkuang_icon.png", "js_lankuang_icon.png",
                            "js_zikuang_icon.png", "js_zikuang_icon.png", "js_hongkuang_icon.png"},
                           quality, false);
}

// Qualities 4, 5 and 6 share one file.
std::optional<std::string> GetFontSmallByQuality(int quality) {
    return byQualityUpward("ui_new/common",
                           {"dingxiao.png", "bingxiao.png", "yixiao.png", "jiaxiao.png", "jiaxiao.png", "jiaxiao.png"},
                           quality, false);
}

// Quality 6 and every number out of range give the same empty background, without a log line.
std::string getBookBackgroud(int quality) {
    static constexpr Files files = {"bg_book_ding.png", "bg_book_bing.png",  "bg_book_yi.png",
                                    "bg_book_jia.png",  "bg_book_cheng.png", "bg_book_empty.png"};
    return std::string("ui_new/role/") +
           (inQualities(quality) ? files[static_cast<std::size_t>(quality - 1)] : "bg_book_empty.png");
}

// This and the next two put the number into the name unchecked, so quality 0 gives "role_p0.png";
// the caller must pass a quality that has a picture.
std::string GetFontByQuality(int quality) { return "ui_new/common/role_p" + std::to_string(quality) + ".png"; }
std::string GetArmyPicByQuality(int quality) { return "ui_new/array/array_ps" + std::to_string(quality) + ".png"; }
std::string GetRoleNameBgByQuality(int quality) { return "ui_new/role/bg-n" + std::to_string(quality) + ".png"; }
std::string GetDefaultIconBackground() { return "ui_new/common/icon_bg/pz_bg_jia_124.png"; }
std::string GetDefaultIcon() { return "icon/notfound.png"; }

// Nine levels spread over four colour families: 1, then 2 and 3, then 4 to 6, then 7 to 9. Level
// 5, for example, gives "js_lankuang2_icon.png". The two circle variants below group their levels
// the same way.
std::string GetRoleBgByWuXueLevel(int level) {
    return byLevel("ui_new/array",
                   {"js_baikuang_icon.png", "js_lvkuang_icon.png", "js_lvkuang2_icon.png", "js_lankuang_icon.png",
                    "js_lankuang2_icon.png", "js_lankuang3_icon.png", "js_zikuang_icon.png", "js_zikuang2_icon.png",
                    "js_zikuang3_icon.png"},
                   level);
}

std::string GetRoleBgByWuXueLevel_circle(int level) {
    return byLevel("ui_new/array",
                   {"js_shangzhenweibai_icon.png", "js_shangzhenweilv_icon.png", "js_shangzhenweilv2_icon.png",
                    "js_shangzhenweilan_icon.png", "js_shangzhenweilan2_icon.png", "js_shangzhenweilan3_icon.png",
                    "js_shangzhenweizi_icon.png", "js_shangzhenweizi2_icon.png", "js_shangzhenweizi3_icon.png"},
                   level);
}

std::string GetRoleBgByWuXueLevel_circle_small(int level) {
    return byLevel("ui_new/common",
                   {"gk_head_ding_bg.png", "gk_head_bing_bg.png", "gk_head_bing2_bg.png", "gk_head_yi_bg.png",
                    "gk_head_yi2_bg.png", "gk_head_yi3_bg.png", "gk_head_jia_bg.png", "gk_head_jia2_bg.png",
                    "gk_head_jia3_bg.png"},
                   level);
}

std::string GetFightRoleBgByWuXueLevel(int level) {
    if (level < 1 || level > 9) {
        badLevel(level);
        // The fallback comes from another folder than the numbered backgrounds.
        return "ui_new/common/gk_head_ding_bg.png";
    }
    return "ui_new/fight/roleBg" + std::to_string(level) + ".png";
}

std::string GetFightRoleIconByWuXueLevel(int level) { return "ui_new/array/c" + std::to_string(level) + ".png"; }

// Not the same rule as isPercentId in PercentValue.h, which takes every id from 18 up: id 16 is a
// percentage only here, and id 30 only there.
bool isPercentAttr(int type) {
    return (type >= 16 && type <= 28) || type == 32 || type == 33 || (type >= 40 && type <= 45) || type == 105;
}

// For 1250 the absolute form divides to 12.5 and leaves the digits to shortNumber, while the other
// form always has two decimals, "12.50%", and keeps a minus sign.
std::string covertToPercentValue(int, double value, bool absolute) {
    if (absolute) return shortNumber(std::abs(value) / 100) + "%";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f%%", value / 100);
    return buffer;
}

// The variant holds finished text for a percentage and a bare number otherwise, so a caller must
// check which one it got.
std::variant<std::string, double> covertToDisplayValue(int type, double value, bool absolute) {
    if (isPercentAttr(type)) return covertToPercentValue(type, value, absolute);
    return absolute ? std::abs(value) : value;
}

// Here the value is in tenths of a percent, unlike in covertToPercentValue: 125 gives "12.5%".
std::string covertToPercentNotZero(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", value / 10);
    std::string text = buffer;
    // Drops a zero decimal, so 120 goes from "12.0" to "12%".
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
    return text + "%";
}

// Both kinds are divided by 100, but only a percentage keeps its sign: -1250 gives -12.5 for type
// 20 and 12.5 for type 3.
double covertToDisplayZeroValue(int type, double value) {
    return isPercentAttr(type) ? value / 100 : std::abs(value) / 100;
}

std::string displayAttributeString(const AttrMap& attributes) {
    std::string out;
    // Walks ids 1 to 33 in order and skips absent and zero ones, so higher ids never appear. Each
    // entry ends with a comma, the last one too.
    for (int type = 1; type <= kLastFightAttribute; ++type) {
        const auto it = attributes.find(type);
        if (it == attributes.end() || it->second == 0) continue;
        out += textAt("AttributeTypeStr", type) + "：" + shortNumber(it->second) + ",";
    }
    return out;
}

// Attributes are grouped by their label, so ids that share a text add up in one group. Magnitudes
// are summed, so opposite signs do not cancel: -300 and 200 give 500. An attribute of value 0
// still creates its group.
std::map<std::string, BeEffectSums> getBeEffectInfo(const AttrMap& attributes) {
    std::map<std::string, BeEffectSums> groups;
    for (const auto& [type, value] : attributes) {
        // Ids 45 and 102 take one fixed text and so meet in one group, where 45 adds to
        // percentAttr and 102 to constAttr.
        const std::string& name = type == kHealingBonus || type == kHealingBonusNum ? text("Sky_book_tips_2")
                                                                                    : textAt("BeEffectExtraStr", type);
        auto& group = groups[name];
        if (isPercentAttr(type))
            group.percentAttr += std::abs(covertToDisplayZeroValue(type, value));
        else
            group.constAttr += std::abs(value);
    }
    return groups;
}

const std::string& GetEquiptypeStrByType(int type) { return textAt("Equip_Des", type); }

// Rounds down once, after summing: {1: 15, 2: 1} gives 1.5 + 0.5 = 2, where rounding each part
// would give 1.
long long GetPowerByAttribute(const AttrMap& attributes) {
    return static_cast<long long>(std::floor(baseSum(attributes)));
}

long long CalculateEquipPower(const AttrMap& attributes) {
    // Ids 18 to 28 add up into one factor instead of multiplying each other: a base of 200 with
    // bonuses of 2500 and 5000 gives 200 * 1.75 = 350.
    double factor = 1;
    for (int i = kFirstPercentBonus; i <= kLastPercentBonus; ++i)
        if (const auto it = attributes.find(i); it != attributes.end()) factor = factor + it->second / 10000;
    return static_cast<long long>(std::floor(baseSum(attributes) * factor));
}

// Uses the weights of baseSum for one attribute. Each result is rounded down, so the powers of
// several gems can add up to less than the power of their combined attributes.
long long CalculateGemPower(int type, double value) {
    if (type == kBlood) return static_cast<long long>(std::floor(value * 0.1));
    if (type < 16) return static_cast<long long>(std::floor(value * 0.5));
    return 0;
}

// A value of 100 gives 100 / 20 + 1 = 6 for kinds 2 to 5, and 12 + 3 = 15 for kind 1, as 12.5 is
// rounded down before the 3 is added.
std::optional<double> GetGrowNumByKind(int kind, double value) {
    if (kind >= 2 && kind <= 5) return std::floor(value / 20) + 1;
    if (kind == kBlood) return std::floor(value / 8) + 3;
    return std::nullopt;
}

std::optional<double> GetTotalGrowNumByKind(int kind, double level) {
    if (kind >= 2 && kind <= 5) return level * 7;
    if (kind == kBlood) return level * 35;
    return std::nullopt;
}

// Kind 2 with base 100, level 10 and grow 1.5 gives (100 + 70) * 1.5 = 255. A kind outside 1 to 5
// gains nothing from its level, so just the base is multiplied.
double GetLevelledEquipValue(int kind, double base, int level, double grow) {
    return std::floor((base + GetTotalGrowNumByKind(kind, level).value_or(0)) * grow);
}

const std::vector<int>& GetPlayerRoleList() {
    static const std::vector<int> roles = {77, 78, 79, 80};  // immutable
    return roles;
}

// Repeats the ids of GetPlayerRoleList as a range, so a change to one has to be made in the other.
bool IsPlayerRole(int heroId) { return heroId >= 77 && heroId <= 80; }

// An absent result means an unknown id, which a caller can tell apart from a soul worth 0.
std::optional<double> GetXiaYiBySoulIdAndNum(int soulId, double count) {
    const ItemRow* soul = ItemData().objectByID(soulId);
    if (!soul) {
        logWarning("没有此侠魂 id== " + std::to_string(soulId));
        return std::nullopt;
    }
    return soul->xiayi * count;
}

const std::string& getFightStrategyNameByType(int type) {
    switch (type) {
        case 5:
            return text("FightStrategyName_Defense");
        case 10:
            return text("FightStrategyName_DOUBLE1");
        case 11:
            return text("FightStrategyName_DOUBLE2");
        // Any type without a case of its own, unknown ones included, gets the attack name.
        default:
            return text("FightStrategyName_Attack");
    }
}

}  // namespace nf::data

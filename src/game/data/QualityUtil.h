#pragma once
// Showing qualities (text colours, frames, labels) and attribute values, and computing power from attributes.
// Nothing here keeps state; the answers depend only on the arguments and the text catalogue.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Math.h"
#include "game/data/StringUtil.h"

namespace nf::data {

// Qualities run from 1 to 6; screens compare them with these.
constexpr int QUALITY_DING = 1;
constexpr int QUALITY_BING = 2;
constexpr int QUALITY_YI = 3;
constexpr int QUALITY_JIA = 4;
constexpr int QUALITY_CHUANSHUO = 5;
constexpr int QUALITY_SHENHUA = 6;

/// The quality's name from the catalogue list QUALITY_STR; "" outside 1 to 6.
const std::string& qualityName(int quality);

// Quality colours.
/// 1 to 5 their colour, 6 and above red; anything else logs and gives the colour of 1.
engine::Color3 GetColorByQuality(int quality);
/// 1 to 6 their colour, anything else the colour of 1.
std::array<int, 3> GetColorTableByQuality(int quality);
/// "#" and the colour's six lower-case hex digits (quality 3 gives "#4858ff").
std::string GetColorStringByQuality(int quality);
/// "#RRGGBB" read as a colour.
engine::Color3 getColorByString(std::string_view text);
/// White below 0.5, green below 1, blue below 1.5, purple from 1.5; absent (and logged) for a negative number.
std::optional<engine::Color3> GetCoefficientColorByNum(double number);

// Quality images: frames in four sizes, line-up slots, head frames, labels. Absent where no fallback exists.
std::string GetColorIconByQuality(int quality);  // 124 px item frame
std::string GetColorIconByQuality_118(int quality);
std::string GetColorIconByQuality_82(int quality);
std::optional<std::string> GetBackgroundForFragmentByQuality(int quality);
std::string GetColorIconByQuality_58(int quality);
std::string GetColorRoadIconByQuality(int quality);       // line-up slot
std::string GetColorRoadIconByQualitySmall(int quality);  // small round head frame
std::optional<std::string> GetColorKuangByQuality(int quality);
std::optional<std::string> GetFontSmallByQuality(int quality);
std::string getBookBackgroud(int quality);
std::string GetFontByQuality(int quality);
std::string GetArmyPicByQuality(int quality);
std::string GetRoleNameBgByQuality(int quality);
std::string GetDefaultIconBackground();
std::string GetDefaultIcon();
/// The item frame of a goods row's quality.
template <class Row>
std::string GetBackgroundForGoods(const Row& row) {
    return GetColorIconByQuality(row.quality);
}

// Frames by martial level 1 to 9.
std::string GetRoleBgByWuXueLevel(int level);
std::string GetRoleBgByWuXueLevel_circle(int level);
std::string GetRoleBgByWuXueLevel_circle_small(int level);
std::string GetFightRoleBgByWuXueLevel(int level);
std::string GetFightRoleIconByWuXueLevel(int level);

// Attribute display. Percent attributes are stored in hundredths of a percent (1550 is 15.5 %).
bool isPercentAttr(int type);
/// absolute: |value| / 100 in its shortest form ("15.5%"); otherwise value / 100 with two decimals ("-3.00%").
std::string covertToPercentValue(int type, double value, bool absolute);
/// A percent text for percent attributes, otherwise the number (its absolute value with the flag).
std::variant<std::string, double> covertToDisplayValue(int type, double value, bool absolute);
/// value / 10 with one decimal, dropped when it is 0, then "%" (125 gives "12.5%", 120 gives "12%").
std::string covertToPercentNotZero(double value);
double covertToDisplayZeroValue(int type, double value);
/// "name：value," for every present, non-zero attribute 1 to 33 in order; for debug lines.
std::string displayAttributeString(const AttrMap& attributes);

struct BeEffectSums {
    double percentAttr = 0;
    double constAttr = 0;
};
/// Received-effect attributes grouped by their effect name.
std::map<std::string, BeEffectSums> getBeEffectInfo(const AttrMap& attributes);
/// The catalogue name of an equipment slot type.
const std::string& GetEquiptypeStrByType(int type);

// Power and growth, in double arithmetic, rounded down at the end.
/// floor(attribute 1 * 0.1 + attributes 2 to 15 * 0.5), absent attributes skipped.
long long GetPowerByAttribute(const AttrMap& attributes);
/// The same sum times 1 + attributes 18 to 28 / 10000, rounded down.
long long CalculateEquipPower(const AttrMap& attributes);
long long CalculateGemPower(int type, double value);
std::optional<double> GetGrowNumByKind(int kind, double value);
std::optional<double> GetTotalGrowNumByKind(int kind, double level);
/// A piece's base attribute at a strengthening level: (base + the level's growth) times the piece's growth factor
/// (1.5 for 150 hundredths), rounded down; the product is taken before the rounding.
double GetLevelledEquipValue(int kind, double base, int level, double grow);

// Heroes.
/// The four leading-role heroes a new player chooses from, in order.
const std::vector<int>& GetPlayerRoleList();
bool IsPlayerRole(int heroId);
/// The errantry points that a count of a hero soul gives; absent (and logged) for an id without a goods row.
std::optional<double> GetXiaYiBySoulIdAndNum(int soulId, double count);
/// The catalogue name of a fight strategy type (1, 5, 10, 11; others as 1).
const std::string& getFightStrategyNameByType(int type);

}  // namespace nf::data

#pragma once
// Currencies and counters in two numberings: a reward's kind is a drop type, a top-bar slot a head resource type.
// The two overlap (COIN is 3 in both) but differ elsewhere (9 is the VIP score as a drop, the stamina on the bar).
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "game/data/GameEnums.h"

namespace nf::data {

/// The player's fields that the top bar shows.
enum class PlayerField {
    coin,
    sycee,
    genuine_qi,
    curExp,
    qunHaoScore,
    errantry,
    dedication,
    recruitIntegral,
    climbStar,
    yueli,
    lowHonor,
    seniorHonor,
    huixinCoin,
    zhuxinCoin,
    weiwang,
    JINGPO,
    tianxiangCoin,
    tianjiCoin,
};

/// A team of the team trials as the bar reads it.
struct TrialTeam {
    long long leader = 0;
    std::vector<long long> members;
    int stamina = 0;
};

/// What the top bar reads live. The player model answers for the player, its counters and its bag, and asks the
/// north-cave and team-trial managers for theirs; it registers itself as this service once logged in.
class TopBarSource {
public:
    virtual ~TopBarSource() = default;
    /// A field of the player; absent where the player has none.
    virtual std::optional<double> playerField(PlayerField field) const = 0;
    /// Uses left and the maximum of a recoverable counter.
    virtual std::pair<int, int> counter(EnumRecoverableResType type) const = 0;
    virtual int bagCount(int itemId) const = 0;
    virtual double northDiamond() const = 0;
    virtual long long playerId() const = 0;
    /// The player's teams in the team trials; absent before the list has come.
    virtual std::optional<std::vector<TrialTeam>> trialTeams() const = 0;
};

std::string GetCoinIcon();
std::string GetSyceeIcon();
std::string GetVitalityIcon();
std::string GetHuiXinCoinIcon();
std::string GetZhuXinCoinIcon();
std::string GetWeiWangCoinIcon();

/// The catalogue name of a drop kind, and of a top-bar kind.
const std::string& GetResourceName(EnumDropType type);
const std::string& GetResourceNameForGeneralHead(HeadResType type);

/// The icon of a currency by its number: the drop types are tried first, then the head types.
std::string GetResourceIcon(int type);
std::string GetResourceIcon(EnumDropType type);
std::string GetResourceIcon(HeadResType type);
/// The frame and quality of a currency drop.
std::string GetResourceQualityBG(EnumDropType type);
std::string GetResourceQualityBG82(EnumDropType type);
int GetResourceQuality(EnumDropType type);

/// A top-bar slot: its icon, its value (a number, or the stamina text "35/120"), and whether it offers a buy button.
std::string GetResourceIconForGeneralHead(HeadResType type);
using TopBarValue = std::variant<double, std::string>;
TopBarValue getResValueByTypeForGH(HeadResType type);
bool canBuyResource(HeadResType type);
/// The value as the bar writes it: above 1000000 in ten-thousands through fun_wan_desc, halves rounding to even.
TopBarValue getResValueExpressionByTypeForGH(HeadResType type);
/// The same rule for a value already read.
TopBarValue topBarExpression(const TopBarValue& value);

}  // namespace nf::data

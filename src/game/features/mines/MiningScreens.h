#pragma once
// The module paths of the mining screens, which the manager opens, and what it asks of the home screen.
#include <string_view>

namespace nf::mines {

inline constexpr std::string_view kMiningLayerPath = "logic.mining.MiningLayer";
inline constexpr std::string_view kChooseMineralPath = "logic.mining.ChooseMineralLayer";
inline constexpr std::string_view kAskForHelpPath = "logic.mining.MiningAskForHelpLayer";
inline constexpr std::string_view kFightReportPath = "logic.mining.MiningFightReportLayer";
inline constexpr std::string_view kFightReportMorePath = "logic.mining.MiningFightReportMoreLayer";
inline constexpr std::string_view kProtectRecordPath = "logic.mining.MiningProtectRecordLayer";
inline constexpr std::string_view kMiningArmyPath = "logic.mining.MiningArmyLayer";
inline constexpr std::string_view kMiningTeamPath = "logic.mining.MiningTeam";
inline constexpr std::string_view kLootEmbattlePath = "logic.mining.LootEmbattleLayer";

/// The mining home screen as its opener drives it: the page to show first (1 rob page, 2 my mines).
class MiningHome {
public:
    virtual ~MiningHome() = default;
    virtual void loadData(int page) = 0;
};

}  // namespace nf::mines

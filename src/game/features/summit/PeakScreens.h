#pragma once
// The module paths of the summit's screens, which the manager opens, and what it asks of the ones it drives.
#include <string_view>

namespace s2c {
struct OCCUPIED_PEAK_REPONSE;
}

namespace nf::summit {

struct PeakPage;

inline constexpr std::string_view kMainPath = "logic.peak.PeakMainLayer";
inline constexpr std::string_view kVSPath = "logic.peak.PeakVSLayer";
inline constexpr std::string_view kRewardPath = "logic.peak.LunJianJiangli";
inline constexpr std::string_view kRecordPath = "logic.peak.LunJianRecord";
inline constexpr std::string_view kRankPath = "logic.peak.LunJianRank";
inline constexpr std::string_view kFactionRankPath = "logic.peak.PeakFactionRankLayer";
inline constexpr std::string_view kBPBuffPath = "logic.peak.LunJianBPBuff";
inline constexpr std::string_view kBPBuffMorePath = "logic.peak.LunJianBPBuffMore";
inline constexpr std::string_view kBuffPath = "logic.peak.PeakBuffLayer";
inline constexpr std::string_view kMyInfoPath = "logic.peak.PeakInfoLayer";
inline constexpr std::string_view kZZCCBuffPath = "logic.peak.PeakZZCCBuffLayer";
inline constexpr std::string_view kSJBuffPath = "logic.peak.PeakSJBuffLayer";

/// A popup showing one bonus handed in, in hundredths of a percent.
class BonusPopup {
public:
    virtual ~BonusPopup() = default;
    virtual void setNum(long long num) = 0;
};

/// A popup about one floor.
class FloorPopup {
public:
    virtual ~FloorPopup() = default;
    virtual void setInfo(int layer) = 0;
};

/// A screen the manager redraws when its answer comes again.
class Refreshable {
public:
    virtual ~Refreshable() = default;
    virtual void refreshUI() = 0;
};

class MapScreen {
public:
    virtual ~MapScreen() = default;
    virtual void drawPage(const PeakPage& page) = 0;
};

class VersusScreen {
public:
    virtual ~VersusScreen() = default;
    virtual void loadData(const s2c::OCCUPIED_PEAK_REPONSE& data, int layer, int pos) = 0;
    /// Shown again with other data: it counts as a first show.
    virtual void refreshAgain() = 0;
};

}  // namespace nf::summit

#pragma once
// Tables of particular fight modes: a stage's winning conditions, the tower's power suppression, its side stages by
// weekday, and the summit floors' scoring windows.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/StaticTable.h"
#include "tables/BattleLimitedDataColumns.h"
#include "tables/ClimbRuleConfigureColumns.h"
#include "tables/MoHeYaConfigureColumns.h"
#include "tables/PeakDataColumns.h"

namespace nf::data {

struct BattleLimitedRow : BattleLimitedDataColumns {
    /// The sentence that tells the player the condition; absent for a type outside 1 to 6.
    std::optional<std::string> getDescribe() const;
};
class BattleLimitedTable final : public StaticTable<BattleLimitedRow> {};

struct ClimbRuleRow : ClimbRuleConfigureColumns {};

/// What power suppression does to one blow: the attack factor and the addition to a harmful buff's rate.
struct Suppression {
    double atk = 1;
    double bufRate = 0;
};

class ClimbRuleTable final : public StaticTable<ClimbRuleRow> {
public:
    static constexpr int kTower = 5;
    static constexpr int kNorthCave = 16;
    static constexpr int kBackMountain = 17;

    void bind(BaseDataManager&) override;
    /// The step of the stage with the greatest deviation not above the ratio (the later on ties); absent when none.
    const ClimbRuleRow* getRuleDataByType(int type, int mountId, double ratio) const;
    const ClimbRuleRow* getRuleData(int mountId, double ratio) const {
        return getRuleDataByType(kTower, mountId, ratio);
    }
    const ClimbRuleRow* getNorthRuleData(int floor, double ratio) const {
        return getRuleDataByType(kNorthCave, floor, ratio);
    }
    /// Suppression of a blow in a fight of a type on a stage, at the player's power over the stage's: none between
    /// fighters of one side, at a ratio of 1 or more, or without a row; else the player's side or the enemy's factors.
    Suppression suppress(int type, int mountId, double ratio, bool actorIsEnemy, bool targetIsEnemy) const;

private:
    std::map<int, std::map<int, std::vector<const ClimbRuleRow*>>> RuleMap;
};

struct MoHeYaRow : MoHeYaConfigureColumns {
    void finish();
    /// Open on the server's weekday at time t (1 Monday to 7 Sunday); a stage without open days is always open.
    bool isOpen(double t) const;
    /// Open now, by the server's clock.
    bool isOpen() const;

    std::vector<int> openTable;
};
class MoHeYaTable final : public StaticTable<MoHeYaRow> {};

/// A scoring window of a summit floor: minutes after midnight in the server's zone, begin included.
struct PeakWindow {
    double beginTime = 0;
    double endTime = 0;
    double percent = 0;
    int type = 0;  // 1 at the normal rate, 0 below it, 2 above it
};

/// A floor's windows from its text ("begin_end_rate,..." in minutes of the day and ten-thousandths).
std::vector<PeakWindow> parsePeakWindows(std::string_view text);
/// The first window holding a minute of the day; null when none does.
const PeakWindow* peakWindowAt(int minute, const std::vector<PeakWindow>& windows);
/// The score of holding a summit position from `from` to `to` (seconds) at `rate` a minute: window by window from
/// the start's minute of the day (UTC+8, seconds dropped), at most 20 windows, ending at a gap; under a minute is 0.
double peakScore(double rate, double from, double to, const std::vector<PeakWindow>& windows);

struct PeakRow : PeakDataColumns {
    void finish();
    const std::vector<PeakWindow>& getData() const { return data; }
    std::vector<PeakWindow> data;
};
class PeakTable final : public StaticTable<PeakRow> {};

const BattleLimitedTable& BattleLimitedData();
const ClimbRuleTable& ClimbRuleConfigure();
const MoHeYaTable& MoHeYaConfigure();
const PeakTable& PeakData();

}  // namespace nf::data

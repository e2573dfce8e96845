#pragma once
// The grid trial. Its zones are known from the static tables; the trial itself is not built yet, so below its open
// level its entry names the level, and above it does not open.
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::data {
struct RushZoneRow;
}

namespace nf::trials {

class ChuangzhenManager final : public Manager {
public:
    /// The function that opens the grid trial.
    static constexpr int kTrialFunction = 2214;

    /// The zone of that number, or none.
    const data::RushZoneRow* getZoneInfo(int zoneId) const;
    /// The trial's entry; below its open level, with the flag, a toast names the level.
    void openMainLayer(bool toastWhenLocked);
    /// Asks the server for the grid trial's state.
    void GainRushCheckPoint() { notBuilt("trials"); }
};

}  // namespace nf::trials

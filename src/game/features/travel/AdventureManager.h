#pragma once
// Travel: the map, its missions and events. What others ask of it is declared here; until travel is built it does
// not open.
#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace nf::travel {

class AdventureManager final : public Manager {
public:
    /// The travel home screen, once its data has come.
    void openHomeLayer() { notBuiltOpener("travel"); }
    /// Asks for the second fight of a double fight (its description replaces the result scene).
    void startSecondBattle() { notBuilt("travel"); }
    /// The report to open after the one being watched, 0 for none; clearing forgets it.
    long long getNextReportId() {
        notBuilt("travel");
        return 0;
    }
    void clearNextRecordId() { notBuilt("travel"); }
    void openSecondFightReport(long long /*reportId*/) { notBuilt("travel"); }
    /// How many of a curio the travel curio bag holds.
    int getYiWenLuBagNumById(int /*itemId*/) {
        notBuilt("travel");
        return 0;
    }
};

}  // namespace nf::travel

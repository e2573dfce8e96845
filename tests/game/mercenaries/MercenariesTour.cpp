// The mercenaries' screens in the tour: the hire fee's confirmation of a hero of 2015 power.
#include "game/common/AlertManager.h"
#include "game/features/mercenaries/EmployManager.h"
#include "game/features/mercenaries/EmploySureLayer.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

TOUR_ENTRY("logic.employ.EmploySureLayer") {
    mercenaries::EmploySureLayer::open().setLayerInfo("花间客", mercenaries::hireFee(2015), [](bool) {});
}

}  // namespace
}  // namespace nf::test

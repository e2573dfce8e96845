// The reward preview in the tour, as a treasure map's tip opens it: a drop group's items in rows of five.
#include "game/data/DropTables.h"
#include "game/features/gold_egg/GoldEggCheckRewardLayer.h"
#include "support/Tour.h"

namespace nf::test {
namespace {
constexpr int kMountainPathGroup = 2;
}  // namespace

TOUR_ENTRY("logic.gameactivity.GoldEgg.GoldEggCheckRewardLayer") {
    const auto items = data::DropGroupData().objectByID(kMountainPathGroup)->GetDropItemList();
    gold_egg::GoldEggCheckRewardLayer::open(std::vector<data::RewardDisplay>(items.begin(), items.end()));
}

}  // namespace nf::test

#include "game/features/mines/MiningArmyLayer.h"

#include "game/common/AlertManager.h"
#include "game/data/GameEnums.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/mines/MiningManager.h"
#include "game/features/mines/MiningScreens.h"

namespace nf::mines {
namespace {

ScreenRegistration<MiningArmyLayer> registration{std::string(kMiningArmyPath)};

int defenceType(int mineIndex) { return mineIndex - 1 + int(data::EnumFightStrategyType::StrategyType_MINE1_DEF); }

}  // namespace

MiningArmyLayer::MiningArmyLayer() : MiningArmyLayer(the<MiningManager>().getPendingMineIndex()) {}

MiningArmyLayer::MiningArmyLayer(int mineIndex)
    : ArmyNewLayer(FixedType{defenceType(mineIndex == 2 ? 2 : 1)}), mineIndex_(mineIndex == 2 ? 2 : 1) {
    setClassName("MiningArmyLayer");
    setLayerName(std::string(kMiningArmyPath));
    the<MiningManager>().updateRoleList(mineIndex_);
}

QKArray<int> MiningArmyLayer::listedHeroes(int sortType) {
    QKArray<int> otherMine = the<MiningManager>().getRoleList();
    return the<lineup::ZhengbaManager>().getSortStrategy(fightType(), sortType, &otherMine);
}

}  // namespace nf::mines

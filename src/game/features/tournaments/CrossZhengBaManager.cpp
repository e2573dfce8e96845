#include "game/features/tournaments/CrossZhengBaManager.h"

#include "game/data/BaseDataManager.h"
#include "game/data/GameEnums.h"
#include "game/data/StaticTable.h"
#include "game/model/MainPlayer.h"
#include "messages/tournaments.h"

namespace nf::tournaments {

namespace {
class LadderRaceTable final : public data::StaticTable<LadderRaceRow> {};
}  // namespace

CrossZhengBaManager::CrossZhengBaManager() { addProto(&CrossZhengBaManager::onMyLadderInfo); }

void CrossZhengBaManager::restart() { own_ = {}; }

const LadderRaceRow* CrossZhengBaManager::getData(int grade) {
    return data::db().table<LadderRaceTable>().objectByID(grade);
}

int CrossZhengBaManager::getMaxNum() const {
    const int grade = own_.grade.value_or(0) > 0 ? *own_.grade : kFirstGrade;
    const LadderRaceRow* row = getData(grade);
    return row ? row->formation_count : 0;
}

bool CrossZhengBaManager::getServerSwitchStatue() const {
    const auto* player = Game::current().find<model::MainPlayer>();
    return player && player->getServerSwitchStatue(data::ServerSwitchType::CrossZhengBa);
}

void CrossZhengBaManager::onMyLadderInfo(const s2c::MY_LADDER_INFO& message) {
    if (message.grade) own_.grade = message.grade;
    if (message.star) own_.star = message.star;
}

}  // namespace nf::tournaments

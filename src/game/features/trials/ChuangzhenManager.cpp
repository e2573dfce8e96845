#include "game/features/trials/ChuangzhenManager.h"

#include "game/common/ToastMessage.h"
#include "game/data/EncounterTables.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/model/MainPlayer.h"

namespace nf::trials {

const data::RushZoneRow* ChuangzhenManager::getZoneInfo(int zoneId) const {
    return data::RushZoneData().objectByID(zoneId);
}

void ChuangzhenManager::openMainLayer(bool toastWhenLocked) {
    const int level = data::FunctionOpenConfigure().getOpenLevel(kTrialFunction).value_or(0);
    if (the<model::MainPlayer>().getLevel() < level) {
        if (toastWhenLocked)
            toastMessage(data::stringUtils::format(data::text("common_function_openlevel"), level).value_or(""));
        return;
    }
    notBuiltOpener("trials");
}

}  // namespace nf::trials

/*
 * Fills the goals popup for one floor. The panel that opens it passes a floor id through loadFloor
 * before the popup shows, and onShow then reads the floor's star record from ClimbManager and its
 * conditions from the config tables. It only reads, so nothing here changes the record.
 */
#include "game/features/tower/ClimbGoalLayer.h"
#include "game/common/AlertManager.h"

#include <string>

#include "game/common/ScreenFunctions.h"
#include "game/data/StringUtil.h"
#include "game/data/TowerTables.h"
#include "game/features/tower/ClimbManager.h"
#include "widgets/QKLabel.h"

namespace nf::tower {
namespace {

ScreenRegistration<ClimbGoalLayer> climbGoalLayerRegistration{std::string(ClimbGoalLayer::kPath)};

}  // namespace

ClimbGoalLayer::ClimbGoalLayer() : BaseLayer(std::string(kLayout)) { setClassName("ClimbGoalLayer"); }

void ClimbGoalLayer::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close")); }

void ClimbGoalLayer::onShow() {
    BaseLayer::onShow();
    if (!floor_) return;
    const auto& stars = the<ClimbManager>().climbStarInfo();
    const auto record = stars.find(*floor_);
    const bool won = record != stars.end() && record->second.star != 0;
    // A floor without a record counts as not won, and so does a record with zero stars.
    find("img_shengli.img_shengli2")->setVisible(won);
    const auto* limits = data::ClimbPassLimitConfig().objectByID(*floor_);
    if (!limits) return;
    const auto ids = data::stringToNumberTable(limits->limit_id, "_");
    for (int i = 1; i <= 2; ++i) {
        auto* line = find("btn_tiaomu" + std::to_string(i));
        line->setTouchEnabled(false);
        if (std::size_t(i) > ids.size() || !ids[std::size_t(i - 1)]) continue;
        const auto* condition = data::ClimbLimitConfig().objectByID(int(*ids[std::size_t(i - 1)]));
        if (!condition) continue;
        requireChild<QKLabel>(*line, "txt_shuoming").setText(condition->show);
        const bool met = record != stars.end() && (record->second.passLimit & (1 << (i - 1))) != 0;
        requireChild(*line, "img_shengli2").setVisible(met);
    }
}

}  // namespace nf::tower

/*
 * Offers the difficulties of one stage and opens the detail of the one tapped. loadData indexes
 * the stage's rows by difficulty, onShow draws a button for each row found, and choose checks the
 * challenge counter before handing over to ClimbManager. loadData must run before onShow, as both
 * drawing and tapping read that index.
 */
#include "game/features/tower/CarbonMountainChoose.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/data/FightModeTables.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/tower/ClimbManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::tower {
namespace {

ScreenRegistration<CarbonMountainChoose> carbonMountainChooseRegistration{std::string(CarbonMountainChoose::kPath)};

using data::stringUtils::format;

const model::RecoverableResRecord* chooseCounter(const data::MoHeYaRow& row) {
    return the<model::MainPlayer>().GetChallengeTimesInfo(data::EnumRecoverableResType(row.res_type));
}

}  // namespace

CarbonMountainChoose::CarbonMountainChoose() : BaseLayer(std::string(kLayout)) { setClassName("CarbonMountainChoose"); }

void CarbonMountainChoose::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("Panel_Content"));
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    // Difficulties count from 1 and the arrays from 0, hence d - 1. MaxDifficulty must not exceed
    // the length of kButtons or kLockedImages.
    for (int d = 1; d <= ClimbManager::MaxDifficulty; ++d) onClick(kButtons[d - 1], [this, d] { choose(d); });
}

void CarbonMountainChoose::loadData(int stage) {
    stage_ = stage;
    rows_.clear();
    // The map points into the config table and owns nothing. If two rows share a difficulty,
    // emplace keeps the first.
    for (const auto& row : data::MoHeYaConfigure())
        if (row.stage == stage) rows_.emplace(row.difficulty, &row);
}

void CarbonMountainChoose::onShow() {
    BaseLayer::onShow();
    const auto first = rows_.find(1);
    // The number on top comes from difficulty 1's counter, and is 0 if that row or its counter is
    // missing.
    const auto* counter = first != rows_.end() ? chooseCounter(*first->second) : nullptr;
    find<QKLabel>("txt_num")->setText(
        format(data::text("carbon_choose_times"), counter ? counter->currentValue : 0).value_or(""));
    const int level = the<model::MainPlayer>().getLevel();
    auto& climb = the<ClimbManager>();
    for (int d = 1; d <= ClimbManager::MaxDifficulty; ++d) {
        auto* button = find<QKButton>(kButtons[d - 1]);
        const auto it = rows_.find(d);
        button->setVisible(it != rows_.end());
        if (it == rows_.end()) continue;
        const data::MoHeYaRow& row = *it->second;
        auto& open = requireChild<QKLabel>(*button, "txt_yikaiqi");
        // Reaching the level exactly is enough: with open_level 40, level 39 gets the locked
        // picture and level 40 the open text.
        if (level < row.open_level) {
            button->setTextureNormal(std::string(kLockedImages[d - 1]));
            open.setText(format(data::text("common_open_level"), row.open_level).value_or(""));
        } else {
            open.setText(data::text("commom_open"));
        }
        const int stars = climb.getCarbonStarByID(row.id);
        // Stars fill from the left: a result of 2 shows stars 1 and 2 and hides 3.
        for (int s = 1; s <= 3; ++s)
            requireChild(*button, "img_stardi" + std::to_string(s) + ".img_star").setVisible(s <= stars);
    }
}

void CarbonMountainChoose::choose(int difficulty) {
    // The rows from difficulty 1 up, to the first one missing: a tap beyond a gap finds nothing.
    const data::MoHeYaRow* row = nullptr;
    for (int d = 1; d <= difficulty; ++d) {
        const auto it = rows_.find(d);
        if (it == rows_.end()) return;
        row = it->second;
    }
    // Still null only for a difficulty below 1, when the loop never runs.
    if (!row) return;
    const auto* counter = chooseCounter(*row);
    // The count is checked before the wait, so a player with none left is told that even while a
    // wait runs.
    if (!counter || counter->currentValue < 1) {
        toastMessage(data::text("common_fight_times"));
        return;
    }
    if (const auto wait = counter->getWaitTimeExpression(":")) {
        toastMessage(format(data::text("carbonMountain_cd"), *wait).value_or(""));
        return;
    }
    // The id is copied out before this window closes; the detail needs nothing else from it.
    const int id = row->id;
    the<AlertManager>().close();
    the<ClimbManager>().showCarbonDetailLayer(id);
}

}  // namespace nf::tower

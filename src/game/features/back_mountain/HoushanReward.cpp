/*
 * Lists a zone's damage rewards with the progress towards each and lets the player claim those
 * reached. loadData takes the award rows, the zone's total damage and the claimed ids into
 * members, and fillRow draws a row from them whenever the list asks. A claim goes out through the
 * guild's manager, and its success event reads the claimed ids again and refreshes the rows, so a
 * button changes after the reply and not on the tap.
 */
#include "game/features/back_mountain/HoushanReward.h"

#include <algorithm>
#include <string>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/RewardSlot.h"
#include "game/data/BaseDataManager.h"
#include "game/data/GuildTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/back_mountain/HoushanManager.h"
#include "game/features/back_mountain/HoushanRules.h"
#include "game/features/back_mountain/HoushanShared.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"

namespace nf::back_mountain {
namespace {

ScreenRegistration<HoushanReward> houshanRewardRegistration{std::string(kRewardPath)};

}  // namespace

HoushanReward::HoushanReward() : BaseLayer(std::string(kLayout)) {
    setClassName("HoushanReward");
    setLayerName(std::string(kRewardPath));
}

void HoushanReward::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The layout's first row serves as the model: a clone of it is kept and the original taken
    // out, so the panel holds just the rows the list makes.
    auto* row = find("Panel_Reward.bg_1");
    row->setVisible(false);
    rowModel_ = row->clone();
    rowModel_->setVisible(true);
    row->removeFromParent();
}

void HoushanReward::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
    listen(guild::FactionManager::guildDpsAwardSucess, [this] {
        // Only the claimed ids are read again; the damage total stays as loadData found it. The
        // list does not exist until loadData has run, hence the check.
        claimed_ = core().getAwardGetList(zone_);
        if (list_) list_.refresh();
    });
}

void HoushanReward::removeUI() {
    rowModel_.reset();
    BaseLayer::removeUI();
}

void HoushanReward::loadData(int zone) {
    zone_ = zone;
    rows_ = the<HoushanManager>().getGuildZoneDpsAwardByZoneId(zone);
    totalHurt_ = core().getTotalHurtByZoneId(zone);
    claimed_ = core().getAwardGetList(zone);
    find<QKLabel>("img_dibg.txt3")
        ->setText(data::stringUtils::format(data::text("houshanReward_hurt"), totalHurt_, core().getMaxHurtOutPut(zone))
                      .value_or(""));
    // Created once; a later loadData reuses it. The callbacks read the members when a row is
    // filled, so rows_, totalHurt_ and claimed_ must be set before setCount.
    if (!list_)
        list_ = kit::RowList(
            *find("Panel_Reward"), [this] { return rowModel_->clone(); }, Size{kRowWidth, kRowHeight},
            [this](QKWidget& row, int index) { fillRow(row, index); });
    list_.setCount(static_cast<int>(rows_.size()));
}

void HoushanReward::fillRow(QKWidget& row, int index) {
    if (index < 0 || index >= static_cast<int>(rows_.size())) return;
    const auto& award = *rows_[std::size_t(index)];
    const int percent = rewardPercent(totalHurt_, award.hurt);
    dynamic_cast<QKLabel*>(childByPath<QKWidget>(row, "txt2"))->setText(award.hurt);
    dynamic_cast<QKLabel*>(childByPath<QKWidget>(row, "txt3"))->setText(rewardProgressText(totalHurt_, award.hurt));
    dynamic_cast<QKLoadingBar*>(childByPath<QKWidget>(row, "load_di"))->setPercent(percent);
    auto* icon = childByPath<QKWidget>(row, "panel_Icon");
    // A row can be filled more than once, and without this the icons would pile up.
    icon->removeAllChildren();
    if (const auto reward = the<data::BaseDataManager>().getReward(award.getRewardInfo())) {
        auto node = kit::createIconNumNode(*reward);
        kit::RewardSlot::centreIn(*node, *icon);
        icon->addChild(node);
    }
    const bool claimed = std::find(claimed_.begin(), claimed_.end(), award.id) != claimed_.end();
    // Three looks: not reached is grey, claimable takes touches, and claimed has its own picture.
    // With 900 damage an award at 1000 is not reached, whatever the list of claimed ids says in
    // claim below.
    const auto look = rewardButton(percent, claimed);
    auto* button = dynamic_cast<QKButton*>(childByPath<QKWidget>(row, "btn_get"));
    button->setVisible(true);
    button->setTouchEnabled(look == RewardButton::Claimable);
    button->setGrayEnabled(look == RewardButton::NotReached);
    button->setTextureNormal(look == RewardButton::Claimed ? "ui_new/operatingactivities/yy_anniu3.png"
                                                           : "ui_new/operatingactivities/yy_anniu1.png");
    // award refers to the table's row, not to an element of rows_, so the handler does not depend
    // on that vector staying unchanged.
    onClick(*button, [this, &award] { claim(award); });
}

// Checks again before sending, damage first and then the claimed ids; each failed check shows its
// own toast and sends nothing. Damage equal to the award's threshold is enough.
void HoushanReward::claim(const data::GuildZoneDpsAwardRow& award) {
    if (totalHurt_ < award.hurt) {
        toastMessage(data::text("common_not_contidion"));
        return;
    }
    if (std::find(claimed_.begin(), claimed_.end(), award.id) != claimed_.end()) {
        toastMessage(data::text("common_get_award"));
        return;
    }
    core().requestDrawDpsAwardSucess(zone_, award.id);
}

}  // namespace nf::back_mountain

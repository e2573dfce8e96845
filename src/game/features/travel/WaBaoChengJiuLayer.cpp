/*
 * Shows the achievements of one kind and marks them as seen. setInfo loads the kind's rows, copies
 * the reached and the seen id from the treasure manager, sets the row count and then tells the
 * manager that they were looked at. fillRow compares each row's id with the two copies, so the new
 * marks stay for as long as this data is shown.
 */
#include "game/features/travel/WaBaoChengJiuLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/Part.h"
#include "game/data/BonusTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "widgets/QKLabel.h"

namespace nf::travel {
namespace {
ScreenRegistration<WaBaoChengJiuLayer> waBaoChengJiuLayerRegistration{
    std::string(AdventureTreasureManager::kAchievementLayer)};
}  // namespace

WaBaoChengJiuLayer::WaBaoChengJiuLayer() : BaseLayer(std::string(kLayout)) { setClassName("WaBaoChengJiuLayer"); }

void WaBaoChengJiuLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    list_ = kit::RowList(*find("panel_list"), *find("img_cellbg"), [this](QKWidget& row, int i) { fillRow(row, i); });
}

void WaBaoChengJiuLayer::registerEvents() { ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close")); }

void WaBaoChengJiuLayer::setInfo(const TreasureAchievementInfo& info) {
    using T = AdventureTreasureManager;
    info_ = info;
    auto& treasures = the<T>();
    // Any type but digging takes the burying title and count text.
    const bool dig = info.type == T::openDigAchievement;
    rows_ = data::WabaoAchievementData().getAchievementList(info.type);
    // No reached row becomes 0, which fillRow takes as nothing reached.
    reached_ = treasures.giveAchievementId(info.type).value_or(0);
    // Has to be read before upDataAchievementId below. Read after it, the seen id would have
    // caught up with the reached one and no row could be marked new.
    seen_ = treasures.giveOldAchievementId(info.type).value_or(0);
    find<QKLabel>("txt_title")
        ->setText(data::text(dig ? "youli_dig_achievement_title" : "youli_bury_achievement_title"));
    find<QKLabel>("txt_count")
        ->setText(
            data::stringUtils::format(data::text(dig ? "youli_dig_total" : "youli_bury_total"), info.num).value_or(""));
    list_.setCount(int(rows_.size()));
    treasures.upDataAchievementId(info.type);  // what is shown now has been seen
}

void WaBaoChengJiuLayer::fillRow(QKWidget& row, int index) {
    if (index < 0 || index >= int(rows_.size())) return;
    const auto& a = *rows_[std::size_t(index)];
    // Each kind's ids form a run of their own: reached up to the reached row.
    const bool reached = reached_ != 0 && a.id <= reached_;
    row.setName("achievement" + std::to_string(index + 1));
    kit::part<QKLabel>(row, "txt_name")->setText(a.name);
    kit::part<QKLabel>(row, "txt_bonus")
        ->setText(data::stringUtils::format(data::text("youli_achievement_power"), a.power).value_or(""));
    kit::part<QKLabel>(row, "txt_state")
        ->setText(data::text(reached ? "youli_achievement_reached" : "youli_achievement_unreached"));
    // With reached_ 5 and seen_ 3, rows 4 and 5 are new, row 3 is merely reached and row 6 is
    // neither. With seen_ 0 every reached row is new.
    kit::part(row, "img_new")->setVisible(reached && a.id > seen_);
}

}  // namespace nf::travel

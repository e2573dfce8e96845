/*
 * Shows the player's own place and current reward above one list that joins two award tables.
 * refreshUI loads and sorts places_ and scores_ and sets the row count to their sum; fillRow maps
 * an index to the places first and to the scores after them. Both vectors hold pointers to table
 * rows and are replaced on every refresh.
 */
#include "game/features/summit/LunJianJiangli.h"
#include "game/common/kit/PlayerMarks.h"

#include <algorithm>

#include "framework/ui/QKUIBase.h"
#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/Part.h"
#include "game/features/summit/PeakManager.h"
#include "game/features/summit/PeakScreens.h"
#include "game/features/summit/PeakViews.h"
#include "widgets/QKTableView.h"

namespace nf::summit {
namespace {

ScreenRegistration<LunJianJiangli> lunJianJiangliRegistration{std::string(kRewardPath)};

constexpr int kMedalRows = 3;

}  // namespace

LunJianJiangli::LunJianJiangli() : BaseLayer(std::string(kLayout)) {
    setClassName("LunJianJiangli");
    setLayerName(std::string(kRewardPath));
}

void LunJianJiangli::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto& area = *find("panel_reward");
    // Rows are narrower than the panel by the inset on both sides: a panel 600 wide gives 600 - 2
    // * 23 = 554. Moving the view right by 23 below then leaves equal margins.
    list_ = kit::RowList(
        area, [] { return createUIByLayoutNew(kCellLayout); }, {area.getSize().width - 2 * kInset, kRowHeight},
        [this](QKWidget& row, int i) { fillRow(row, i); }, {.rowLength = area.getSize().width - 2 * kInset});
    if (auto* view = list_.view()) {
        view->setPositionX(view->getPositionX() + kInset);
        bindScrollHints(*view, *find("img_di2"), *find("img_line"));
    }
}

void LunJianJiangli::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    closeWhenSummitShuts(*this);
}

void LunJianJiangli::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void LunJianJiangli::refreshUI() {
    const auto& awards = data::ChampionsAwardData();
    places_ = awards.getAllRewardDataByType(kPlaceRows);
    scores_ = awards.getAllRewardDataByType(kScoreRows);
    // Places run from the best rank down the ranking, so the smallest min_rank leads. In score
    // rows min_rank holds the score needed, so there the largest leads. Equal values keep the
    // table's order.
    std::stable_sort(places_.begin(), places_.end(), [](auto* a, auto* b) { return a->min_rank < b->min_rank; });
    std::stable_sort(scores_.begin(), scores_.end(), [](auto* a, auto* b) { return a->min_rank > b->min_rank; });
    auto& peak = the<PeakManager>();
    kit::setLabelText(find("paiming"), std::to_string(peak.getMyRankInfo().myRanking));
    // Without a current reward the panel is given an empty list, so it is still refreshed.
    showRewards(*find("panel_jiangli"), peak.getCurReward().value_or(std::vector<data::DropRecord>{}));
    // Has to follow the loading and sorting, as fillRow splits its index by the size of places_.
    list_.setCount(int(places_.size() + scores_.size()));
}

void LunJianJiangli::fillRow(QKWidget& row, int index) {
    // With 5 places and 4 scores there are 9 rows: index 4 is the last place, and index 6 is
    // scores_[6 - 5], the second score.
    const bool isPlace = index < int(places_.size());
    const auto* award = isPlace ? places_[std::size_t(index)] : scores_[std::size_t(index) - places_.size()];
    auto* range = kit::part(row, "txt_num66");
    auto* threshold = kit::part(row, "txt_num1");
    // Both labels are shown first because the branches below hide what they do not use; a row
    // filled before may have had one hidden.
    range->setVisible(true);
    threshold->setVisible(true);
    auto* medal = kit::part(row, "img_shunxu");
    // The medal goes by position in the list, index 0 showing place 1, so it relies on places_
    // being sorted by rank.
    if (index < kMedalRows) {
        medal->setVisible(true);
        showPlace(row, index + 1);
        range->setVisible(true);
        kit::setLabelText(range, "");
        threshold->setVisible(false);
    } else if (isPlace) {
        medal->setVisible(false);
        // An award for ranks 4 to 10 reads "4-10".
        kit::setLabelText(range, std::to_string(award->min_rank) + "-" + std::to_string(award->max_rank));
        threshold->setVisible(false);
    } else {
        medal->setVisible(false);
        kit::setLabelText(range, "");
        // The number sits in a label inside the threshold part, so showing or hiding that part
        // takes the number with it.
        kit::setLabelText(kit::part(*threshold, "txt_num2"), std::to_string(award->min_rank));
    }
    showRewards(*kit::part(row, "panel_jiangli"), award->getReward());
}

}  // namespace nf::summit

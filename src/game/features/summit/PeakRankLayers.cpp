/*
 * Fills the two summit ranking screens, one of players and one of guilds, from the rankings that
 * PeakManager holds. Both draw a list with an extra row at its end that asks the manager for
 * further places, and a header with the own standing. The player screen reads the manager anew at
 * each draw, while the guild screen draws from its own copy, replaced when RECEIVE_FACTION_RANK
 * arrives. Each remembers in askedAt_ how many rows it had when it asked, so that it can scroll by
 * the number of rows added since.
 */
#include "game/features/summit/PeakRankLayers.h"
#include "game/common/kit/PlayerMarks.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/features/summit/PeakBuffLayers.h"
#include "game/features/summit/PeakManager.h"
#include "game/features/summit/PeakViews.h"
#include "widgets/QKButton.h"
#include "widgets/QKPanel.h"
#include "widgets/QKTableView.h"

namespace nf::summit {
namespace {

// Registered during static initialization under the same path that the constructor passes to
// setLayerName, so the two must change together.
ScreenRegistration<LunJianRank> personal{std::string(kRankPath)};
ScreenRegistration<PeakFactionRankLayer> guilds{std::string(kFactionRankPath)};

void emptyTexts(QKWidget& row, std::initializer_list<std::string_view> names) {
    for (const auto name : names) kit::setLabelText(kit::part(row, name), "");
}

}  // namespace

// --- the personal ranking -----------------------------------------------------------------------------------------

LunJianRank::LunJianRank() : BaseLayer(std::string(kLayout)) {
    setClassName("LunJianRank");
    setLayerName(std::string(kRankPath));
}

void LunJianRank::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    list_ = kit::RowList(*find("panel_paiming"), *find("bg_1"), [this](QKWidget& row, int i) { fillRow(row, i); },
                         {.lastRowExtra = kLastRowExtra});
    bindScrollHints(*list_.view(), *find("img_lineshang"), *find("img_linedi"));
    kit::bindScrollFun(*list_.view());
}

void LunJianRank::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    onClick("btn_pmjl", [] { the<PeakManager>().openRewardLayer(); });
    closeWhenSummitShuts(*this);
}

void LunJianRank::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

int LunJianRank::dataRows() const { return int(the<PeakManager>().getRankInfo().size()); }
// While the ranking is not full the list has one row more than the data, so an empty ranking still
// shows the row that loads.
bool LunJianRank::hasMoreRow() const { return !the<PeakManager>().getRankFull(); }

void LunJianRank::refreshUI() {
    list_.setCount(dataRows() + (hasMoreRow() ? 1 : 0));
    // The count must be set first, as the offset is meant for the longer list. Asked at 10 rows
    // and now holding 20, it moves by -10 steps; before the first request askedAt_ is empty and
    // the offset is left alone.
    if (askedAt_) list_.view()->setContentOffset({0, -kOffsetStep * float(dataRows() - *askedAt_)});
    drawHeader();
}

void LunJianRank::fillRow(QKWidget& row, int index) {
    const auto& ranks = the<PeakManager>().getRankInfo();
    auto* more = kit::part<QKButton>(row, "bg_more");
    // An index past the data is the loading row. Returning here also keeps the iterator below from
    // running past the end of the map.
    if (index >= int(ranks.size())) {
        more->setVisible(true);
        more->setTouchEnabled(true);
        emptyTexts(row, {"txt_shunxu", "txt_name", "txt_qufu", "txt_qufu-Copy1", "txt2"});
        kit::part(row, "img_shunxu")->setVisible(false);
        kit::part(row, "txt_shunxu")->setVisible(false);
        onClick(*more, [this] { loadMore(); });
        return;
    }
    // Both branches set bg_more, so a row widget filled again for another index doesn't keep the
    // old state.
    more->setVisible(false);
    auto it = ranks.begin();
    // A map has no access by index, so the row is reached by stepping in key order. The place
    // shown is this position plus one, not the key.
    std::advance(it, index);
    const auto& r = it->second;
    showPlace(row, index + 1);
    kit::setLabelText(kit::part(row, "txt_name"), r.name.value_or(""));
    kit::setLabelText(kit::part(row, "txt_qufu"), r.guildName.value_or(""));
    kit::setLabelText(kit::part(row, "txt_qufu-Copy1"), r.serverName.value_or(""));
    kit::setLabelText(kit::part(row, "txt2"), std::to_string(r.integral.value_or(0)));
}

// Places count from 1, so with 10 rows loaded the next request starts at 11. askedAt_ is taken
// before the request, while the old count still stands.
void LunJianRank::loadMore() {
    askedAt_ = dataRows();
    the<PeakManager>().requestRankingInfo(*askedAt_ + 1);
}

void LunJianRank::drawHeader() {
    const auto& mine = the<PeakManager>().getMyRankInfo();
    kit::setLabelText(find("txt_listnum"),
                      mine.myRanking > 0 ? std::to_string(mine.myRanking) : data::text("shalu_info_txt1"));
    kit::setLabelText(find("txt_jifennum"), std::to_string(mine.myIntegral));
    // With a best score of 500 and a current one of 320 the text gets 180; once the current score
    // reaches the best, the gap is 0 or less and the text is cleared.
    const long long gap = mine.bestIntegral - mine.myIntegral;
    kit::setLabelText(find("txt_jiangli"), gap > 0 ? fill("LunjianFeng_txt_rank1", gap) : "");
    // Without a current reward an empty list is passed, so the panel is still updated.
    showRewards(*find("panel_jiangli"), the<PeakManager>().getCurReward().value_or(std::vector<data::DropRecord>{}));
}

// --- the guild ranking --------------------------------------------------------------------------------------------

PeakFactionRankLayer::PeakFactionRankLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("PeakFactionRankLayer");
    setLayerName(std::string(kFactionRankPath));
}

// Integer division rounds rows + 1 down to a multiple of kPage, and the start is one past that. If
// kPage were 10, 10 rows would give 11 and 20 rows 21, while 15 would give 11 again.
int PeakFactionRankLayer::nextStart(int rows) { return (rows + 1) / kPage * kPage + 1; }

void PeakFactionRankLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // Row count and row contents both come from this copy, so they agree even if the manager's
    // list changes before the event is handled.
    guildRows_ = the<PeakManager>().getFactionRank();
    list_ = kit::RowList(*find("panel_paiming"), *find("bg_1"), [this](QKWidget& row, int i) { fillRow(row, i); });
    bindScrollHints(*list_.view(), *find("img_lineshang"), *find("img_linedi"));
}

void PeakFactionRankLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    listen(PeakManager::RECEIVE_FACTION_RANK, [this] {
        guildRows_ = the<PeakManager>().getFactionRank();
        refreshUI();
        // The size is cast to int before subtracting, so a list that became shorter gives a
        // negative difference instead of a huge unsigned one.
        if (askedAt_) list_.view()->setContentOffset({0, -kRowHeight * float(int(guildRows_.size()) - *askedAt_)});
    });
    closeWhenSummitShuts(*this);
}

void PeakFactionRankLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

void PeakFactionRankLayer::refreshUI() {
    // The last row always loads more, also when no guild follows.
    list_.setCount(int(guildRows_.size()) + 1);
    drawHeader();
}

void PeakFactionRankLayer::fillRow(QKWidget& row, int index) {
    auto* more = kit::part<QKButton>(row, "bg_more");
    if (index >= int(guildRows_.size())) {
        more->setVisible(true);
        more->setTouchEnabled(true);
        emptyTexts(row, {"txt_bp", "txt_qufu", "txt2"});
        kit::part(row, "img_shunxu")->setVisible(false);
        kit::part(row, "txt_shunxu")->setVisible(false);
        onClick(*more, [this] {
            // Stored before the request, so the listener can tell how many rows the reply added.
            askedAt_ = int(guildRows_.size());
            the<PeakManager>().requestFactionRank(nextStart(*askedAt_));
        });
        return;
    }
    more->setVisible(false);
    const auto& r = guildRows_[std::size_t(index)];
    showPlace(row, index + 1);
    kit::setLabelText(kit::part(row, "txt_bp"), r.guildName.value_or(""));
    kit::setLabelText(kit::part(row, "txt_qufu"), r.serverName.value_or(""));
    kit::setLabelText(kit::part(row, "txt2"), std::to_string(r.integra.value_or(0)));
}

void PeakFactionRankLayer::drawHeader() {
    auto& peak = the<PeakManager>();
    const int place = peak.getMyFactionRank();
    kit::setLabelText(find("txt_listnum"), place > 0 ? std::to_string(place) : data::text("shalu_info_txt1"));
    // The bonus is in hundredths of a percent, so 150 means 1.5%. A place without a bonus row
    // counts as 0, and an unranked guild skips the lookup.
    kit::setLabelText(find("txt_zengyinum"), place > 0 ? bonusText(peak.getGuildAttri(place).value_or(0)) : "0%");
    kit::setLabelText(find("txt_jifennum"), std::to_string(peak.getMyFactionIntegral()));
}

}  // namespace nf::summit

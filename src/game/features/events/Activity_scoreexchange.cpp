/*
 * Draws a score ranking from the activity record the events manager holds, and fills a small popup
 * with a band's extra reward. Showing the page, or a progress report, leads to refreshUI, which
 * takes the row count from the record; the row list then calls fillBand for a row, and fillBand
 * looks the record up again instead of holding a pointer to it. A flag fixed at construction picks
 * between two sets of texts. The popup is entered through its static open, which queues the layer,
 * loads it and then shows it.
 */
#include "game/features/events/Activity_scoreexchange.h"

#include <charconv>

#include "game/common/AlertManager.h"
#include "game/common/kit/Part.h"
#include "game/features/events/EventsShared.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::events {
namespace {

// Built during static initialisation; open() later asks the alert manager for the popup by this
// same path.
const ScreenRegistration<ExtraReward> extraRewardRegistration{std::string(ExtraReward::kPath)};

using M = OperationActivitiesManager;
using kit::part;

constexpr float kServerLineDrop = 13, kRewardScale = 0.9f;

}  // namespace

Activity_scoreexchange::Activity_scoreexchange(int activityId, bool wood)
    : ActivityPage(std::string(kLayout)), id_(activityId), wood_(wood) {
    // Both variants share one layout, so the class name is what tells the two pages apart.
    setClassName(wood ? "Activity_scoreexchange_wood" : "Activity_scoreexchange");
}

void Activity_scoreexchange::initUI(const WidgetPtr& ui) {
    ActivityPage::initUI(ui);
    if (wood_) part<QKLabel>(*find("bg_jifen"), "txt_title")->setText(data::text("activity_cur_dis"));
    const auto& band = *find("img_band");
    // Measured before refreshUI builds the list, because fillBand places its two labels from these
    // heights; left at 0, the labels would land at the row's origin.
    labelY_ = part(band, "txt_dq")->getPositionY();
    scoreY_ = part(band, "txt_score")->getPositionY();
    refreshUI();
}

void Activity_scoreexchange::registerEvents() {
    listen(M::MSG_ACTIVITY_PROGRESS_UPDATE, [this] { refreshUI(); });
}

void Activity_scoreexchange::onShow() {
    ActivityPage::onShow();
    refreshUI();
}

void Activity_scoreexchange::refreshUI() {
    const auto* record = events().getActivityInfo(id_);
    // Built on the first refresh and reused by later ones, which set a new count.
    if (!bands_)
        bands_ =
            kit::RowList(*find("panel_list"), *find("img_band"), [this](QKWidget& row, int i) { fillBand(row, i); });
    bands_.setCount(record ? int(record->activityReward.size()) : 0);
    showValueAndRank(*this, id_);
    showTimeAndDetails(*this, id_);
}

std::string Activity_scoreexchange::bandTitle(std::string_view minlevel, std::string_view maxlevel) const {
    const int first = rankOf(minlevel), last = rankOf(maxlevel);
    // The ranks are compared as text: "4" and "10" take the two-number text, "1" and "1" the
    // single one.
    if (minlevel != maxlevel) return pageText(wood_ ? "activity_rank_wood1" : "activity_rank_reward1", first, last);
    return pageText(wood_ ? "activity_rank_wood2" : "activity_rank_reward2", first);
}

std::string Activity_scoreexchange::bandScore(int type, const ActivityRewardEntry& entry) const {
    const auto* band = entry.as<ScoreBand>();
    // With maxScore 500 and minScore 300 the row reads "500-300"; without a minScore it reads
    // "500-". Entries with no maxScore fall through to the single number.
    if (!wood_ && type == M::Type_Score_Exchange && band && band->maxScore)
        return std::to_string(*band->maxScore) + "-" + (band->minScore ? std::to_string(*band->minScore) : "");
    // Here the entry's status carries the score to show; an unset one gives an empty label.
    return entry.status ? std::to_string(*entry.status) : "";
}

void Activity_scoreexchange::fillBand(QKWidget& row, int place) {
    const auto* record = events().getActivityInfo(id_);
    // The place is checked against the record as it is now, not as it was when the count was set.
    if (!record || place < 0 || place >= int(record->activityReward.size())) return;
    const auto& entry = record->activityReward[std::size_t(place)];
    const auto* band = entry.as<ScoreBand>();
    if (!band) return;
    part<QKLabel>(row, "txt_title")->setText(bandTitle(band->minlevel, band->maxlevel));
    auto* label = part<QKLabel>(row, "txt_dq");
    auto* score = part<QKLabel>(row, "txt_score");
    const char* labelKey = wood_                                    ? "activity_min_score_wood"
                           : record->type == M::Type_Score_Exchange ? "activity_score_label"
                                                                    : "activity_min_score";
    label->setText(data::text(labelKey));
    score->setText(bandScore(record->type, entry));
    const bool withServer = showBandHolder(
        *this, row, id_, pageText("activity_user_reward", rankOf(band->minlevel), band->userName), *band);
    // The template's places, lowered under a server line (y runs upwards).
    const float drop = withServer ? kServerLineDrop : 0;
    // Lowered from the template's heights, not from the row's present ones, so filling the same
    // row twice with a server line still drops it by 13 and not 26.
    label->setPositionY(labelY_ - drop);
    score->setPositionY(scoreY_ - drop);
    fillRewardSlots(row, entry.reward);
}

// --- the extra-reward popup ----------------------------------------------------------------------------------------

ExtraReward::ExtraReward() : BaseLayer(std::string(kLayout)) { setClassName("ExtraReward"); }

void ExtraReward::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    auto* node = find("node_reward");
    // Kept as the base for loadData, which adds its shift to this value; adding to the current
    // position would move a cached popup further at each opening.
    stripX_ = node->getPositionX();
    strip_ = kit::RewardStrip(*node, {.cell = {kCellWidth, kCellHeight}, .scale = kRewardScale});
}

// Needs initUI to have run, since the strip and its base position are set there.
void ExtraReward::loadData(const std::vector<data::RewardDisplay>& rewards, int number) {
    rewards_ = rewards;
    find("node_reward")->setPositionX(stripX_ + kit::centredStripShift(int(rewards.size()), kCentred, kCellWidth));
    strip_.show(rewards);
    find<QKLabel>("Txt_letter")->setText(pageText("ExtraReward_num", number));
}

void ExtraReward::open(const std::vector<data::RewardDisplay>& rewards, int number) {
    auto& alerts = the<AlertManager>();
    auto& popup =
        alerts.addLayerToQueueAndCacheByFile<ExtraReward>(kPath, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
    popup.loadData(rewards, number);
    alerts.show();
}

}  // namespace nf::events

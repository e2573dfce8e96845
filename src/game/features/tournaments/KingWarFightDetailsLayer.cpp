// The three duels of a contest match. A score match's are all decided; a final match's are revealed one after the
// other on the manager's clock, the duel in progress counting down with a watch button, and a watched duel shows its
// result at once. Arrows page between the final's matches.
#include <algorithm>
#include <sstream>

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/EventTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/tournaments/KingWarFightScreens.h"
#include "game/fight/FightManager.h"
#include "widgets/QKArmature.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::tournaments {

namespace {
// Decides what the viewer may see from two sources: the manager's clock, which gives the duel in
// progress, and the replays he has already watched. open hands the duels to setFightRound, which
// picks the match and calls refreshTeamInfoByIndex; that rereads the clock, redraws heads and rows
// and restarts the countdown. The countdown running out, a page turn and the return from a replay
// all lead back to this refresh. It sets currFightIndex_, cutTime_ and showFightEnd_, which the
// row code reads, so the rows are filled after them.
ScreenRegistration<KingWarFightDetailsLayer> kingWarFightDetailsLayerRegistration{
    std::string(KingWarFightDetailsLayer::kPath)};

constexpr int kShowPlayer = 6;
// One past the last duel: revealed tests duel < currFightIndex_, so 4 uncovers duels 1 to 3.
constexpr int kAllRevealed = 4;
constexpr int kDuels = 3;
constexpr Vec2 kFightEffectAt{380, 40};
constexpr std::string_view kFightEffect = "fight_effect";
/// The closing line's scroll rule: the rows above the duel in progress and the line's own margin.
constexpr float kLineMargin = 23, kLineSlack = 2;

std::string inspireText(int count) { return contestText("KingWarInspireTips", count); }

/// The attribute bonus of an inspiration count: the sum of the rows up to it, 0 without a row.
std::string bonusText(int count) {
    const auto* row = data::ContestInspireConfig().objectByID(count);
    // A stream drops trailing zeros, so a bonus of 12.5 reads "12.5" and a missing row reads "0".
    std::ostringstream value;
    value << (row ? row->getTotalAddAttr() : 0.0);
    return data::stringUtils::format(data::text("KingWarInspireAddAttr1"), value.str()).value_or("");
}

/// A member's head with the tap that opens his information.
void drawDetailsHead(QKWidget* head, int icon, std::int64_t playerId, int serverId) {
    setContestImage(head, contestHeadIcon(icon));
    if (head) kit::addInfoListen(*head, true, kShowPlayer, playerId, serverId);
}
}  // namespace

KingWarFightDetailsLayer::KingWarFightDetailsLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("KingWarFightDetailsLayer");
    setLayerName(std::string(kPath));
}

// Given duels are shown as one fixed match; nullopt lets the clock choose a match of the final.
// setFightRound draws into the layout's widgets, so it comes after the layer is added and before
// it is shown.
KingWarFightDetailsLayer& KingWarFightDetailsLayer::open(std::optional<std::vector<ContestDuel>> duels) {
    auto& alerts = the<AlertManager>();
    auto& layer = alerts.addLayerByFile<KingWarFightDetailsLayer>(kPath, LayerMode::BlockAndGray, LayerTween::None);
    layer.setFightRound(std::move(duels));
    alerts.show();
    return layer;
}

void KingWarFightDetailsLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    list_ = kit::RowList(*find("panel_huadong"), *find("panel_huadong.panel_putong"),
                         [this](QKWidget& cell, int i) { fillDuel(cell, i); });
}

void KingWarFightDetailsLayer::registerEvents() {
    onClick("btn_return", [this] { close(); });
    onClick("btn_left", [this] { page(-1); });
    onClick("btn_right", [this] { page(1); });
    // Marking the replay as watched has to come before the refresh, because revealed looks it up
    // there and the duel's result appears at once.
    listen(fight::FightManager::LeaveFightForKingWar, [this] {
        if (msgReplayId_) contest().setFightVideoPlayed(*msgReplayId_);
        refreshTeamInfoByIndex();
    });
    if (auto* view = list_.view()) view->addZQListener(QKSCROLLVIEW_SCROLL, [this](QKWidget&) { onScroll(); });
}

void KingWarFightDetailsLayer::removeEvents() {
    // The timer repeats forever and its callback uses this layer, so it must not outlive the
    // layer's events.
    if (countDownTimer_) the<Director>().removeTimer(*countDownTimer_);
    countDownTimer_.reset();
    if (auto* view = list_.view()) view->removeZQListener(QKSCROLLVIEW_SCROLL);
    BaseLayer::removeEvents();
}

void KingWarFightDetailsLayer::close() {
    if (countDownTimer_) the<Director>().removeTimer(*countDownTimer_);
    countDownTimer_.reset();
    the<AlertManager>().closeLayer(*this);
}

void KingWarFightDetailsLayer::setFightRound(std::optional<std::vector<ContestDuel>> duels) {
    auto& manager = contest();
    // Remembered so that a later refresh can tell that the stage has moved on.
    lastState_ = manager.getActivityState();
    if (duels) {
        fightRecordData_ = std::move(*duels);
        selectTeamIndex_ = 1;
    } else {
        totalFightRound_ = manager.getCurrFightRound().value_or(0);
        // A fight in progress is opened itself; otherwise the screen starts at the first. With
        // fight 2 running the index is 2, with fight 3 over it is 1 and the arrows lead on. Round
        // 0, meaning no current fight, counts as finished and also gives 1.
        selectTeamIndex_ = manager.getStateByTeamIndex(totalFightRound_).finished ? 1 : totalFightRound_;
        const auto [data, number] = manager.getFinalFightDataByIndex(selectTeamIndex_);
        if (data) fightRecordData_ = *data;
        // The manager falls back to an earlier fight when it holds no data for the one asked, so
        // the index follows the number it returns and the title image fits the duels shown.
        if (number) selectTeamIndex_ = *number;
    }
    if (!fightRecordData_.empty()) {
        atkName_ = fightRecordData_.front().atkTeamName;
        defName_ = fightRecordData_.front().defTeamName;
    }
    refreshTeamInfoByIndex();
}

// Duels count from 1 here, while fightRecordData_ counts from 0. With duel 2 in progress, duel 1
// is revealed by the clock, and duels 2 and 3 only if their replays were watched.
bool KingWarFightDetailsLayer::revealed(int duel) const {
    if (duel < 1 || std::size_t(duel) > fightRecordData_.size()) return false;
    return duel < currFightIndex_ || contest().checkFightVideoPlayed(fightRecordData_[std::size_t(duel - 1)].replayId);
}

// Rows run up to the duel in progress, so later duels are not listed yet: duel 2 in progress gives
// two rows, a finished match three. The data size caps both, which keeps fillDuel within the
// vector.
int KingWarFightDetailsLayer::cellCount() const {
    const int shown = isEnd_ ? kDuels : std::min(currFightIndex_, kDuels);
    return std::min<int>(shown, int(fightRecordData_.size()));
}

void KingWarFightDetailsLayer::refreshTeamInfoByIndex() {
    auto& manager = contest();
    const int state = manager.getActivityState();
    // The duels and the clock belong to the stage the screen was opened in; after a change of
    // stage it closes instead of mixing the two.
    if (state != lastState_) return close();
    auto* title = find<QKImage>("img_diyi");
    title->setVisible(false);
    auto* left = find("btn_left");
    auto* right = find("btn_right");
    if (state == KingOfWarManager::ActivityState_Score) {
        left->setVisible(false);
        right->setVisible(false);
        isEnd_ = true;
        currFightIndex_ = kAllRevealed;
        cutTime_ = 0;
    } else {
        const auto clock = manager.getStateByTeamIndex(selectTeamIndex_);
        isEnd_ = clock.finished;
        currFightIndex_ = clock.duel;
        cutTime_ = clock.secondsLeft;
        title->setTexture("ui_new/crossarena/img_d" + std::to_string(selectTeamIndex_) + ".png");
        title->setVisible(true);
        // With three rounds, match 1 shows only the right arrow, match 2 both and match 3 only the
        // left; a single round shows none.
        const bool paged = totalFightRound_ > 1;
        const bool latest = selectTeamIndex_ >= totalFightRound_;
        left->setVisible(paged && (latest || selectTeamIndex_ != 1));
        right->setVisible(paged && !latest);
    }
    // With every duel over the closing line is shown outright; until then onScroll decides whether
    // it is seen.
    find("img_line2")->setVisible(currFightIndex_ > kDuels);
    // Must precede setCount: it works out showFightEnd_, which fillDuel reads to show or hide the
    // inspiration bonus.
    refreshMemberHead();

    // Each refresh drops the previous timer first, so repeated refreshes never leave two counting
    // cutTime_ down together.
    if (countDownTimer_) the<Director>().removeTimer(*countDownTimer_);
    countDownTimer_.reset();
    list_.setCount(cellCount());
    if (isEnd_) {
        list_.scrollToIndex(0);
    } else {
        if (cellCount() > 0) list_.scrollToIndex(cellCount() - 1);
        countDownTimer_ = addTimer(1000, Timers::kForever, nullptr, [this](double) {
            // From 2 seconds left the ticks show 1, then 0, and the third tick refreshes to fetch
            // the next duel from the clock. The return matters, since the refresh replaces this
            // very timer or closes the screen.
            if (cutTime_ <= 0) return refreshTeamInfoByIndex();
            --cutTime_;
            if (auto* cell = list_.itemAt(currFightIndex_ - 1))
                kit::setLabelText(kit::part(*cell, "txt_time"), KingOfWarManager::showTimeWithOutHour(cutTime_));
        });
    }
    // The final's pane redraws on this; it is raised once the list is drawn.
    if (cellCount() == kDuels && revealed(kDuels)) the<Director>().dispatch(KingOfWarManager::UpdateResultMsg);
}

// Besides drawing the heads it counts the revealed duels, and the result in showFightEnd_ also
// governs the rows of the list.
void KingWarFightDetailsLayer::refreshMemberHead() {
    kit::setLabelText(find("panel_team1.txt_name"), atkName_);
    kit::setLabelText(find("panel_team2.txt_name"), defName_);
    const int state = contest().getActivityState();
    int shownRevealed = 0;
    for (int slot = 1; slot <= kDuels; ++slot) {
        auto* atk = find("img_huangdi1.panel_role" + std::to_string(slot));
        auto* def = find("img_huangdi2.panel_role" + std::to_string(slot));
        // Cleared before the size check, so a slot without a duel keeps no loser's mark from a
        // match shown earlier.
        kit::part(*atk, "img_sb")->setVisible(false);
        kit::part(*def, "img_sb")->setVisible(false);
        if (std::size_t(slot) > fightRecordData_.size()) continue;
        const auto& d = fightRecordData_[std::size_t(slot - 1)];
        drawDetailsHead(kit::part(*atk, "img_touxiang"), d.atkUseIcon, d.atkPlayerId, d.atkSeverId);
        drawDetailsHead(kit::part(*def, "img_touxiang"), d.defUseIcon, d.defPlayerId, d.defSeverId);
        kit::setLabelText(kit::part(*atk, "txt_jingy"), d.atkName);
        kit::setLabelText(kit::part(*def, "txt_jingy"), d.defName);
        kit::setLabelText(kit::part(*atk, "txt_ygw"), inspireText(d.atkInspireNum));
        kit::setLabelText(kit::part(*def, "txt_ygw"), inspireText(d.defInspireNum));
        if (!revealed(slot)) continue;
        ++shownRevealed;
        // The mark goes on the loser: result 0 puts it on the defender, anything else on the
        // attacker. An absent result is read as 1.
        kit::part(*(d.result.value_or(1) == 0 ? def : atk), "img_sb")->setVisible(true);
    }
    // The match is over for this player once all three of its duels show decided.
    showFightEnd_ = shownRevealed == kDuels;
    // Inspiration counts stay hidden in the score stage, and during the final until all three
    // duels are revealed; from the result stage on they show.
    const bool inspirations = state > KingOfWarManager::ActivityState_Final ||
                              (state == KingOfWarManager::ActivityState_Final && showFightEnd_);
    for (int slot = 1; slot <= kDuels; ++slot)
        for (const char* side : {"img_huangdi1", "img_huangdi2"})
            find(std::string(side) + ".panel_role" + std::to_string(slot) + ".txt_ygw")->setVisible(inspirations);
}

// A row may be filled again for another duel or a new state, so everything that depends on the
// state is hidden first and then switched on as needed.
void KingWarFightDetailsLayer::fillDuel(QKWidget& cell, int index) {
    if (std::size_t(index) >= fightRecordData_.size()) return;
    const auto& d = fightRecordData_[std::size_t(index)];
    const int duel = index + 1;
    auto* replay = kit::part(cell, "btn_huifang");
    auto* watch = kit::part(cell, "btn_guanzhan");
    auto* time = kit::part(cell, "txt_time");
    replay->setVisible(false);
    watch->setVisible(false);
    time->setVisible(false);
    // The id is captured by value, since paging replaces fightRecordData_ while the row's buttons
    // still exist.
    onClick(*replay, [this, id = d.replayId] { play(id, false); });
    onClick(*watch, [this, id = d.replayId] { play(id, true); });
    auto* atk = kit::part(cell, "img_hongdi1");
    auto* def = kit::part(cell, "img_hongdi2");
    kit::setLabelText(kit::part(*atk, "txt_name"), d.atkName);
    kit::setLabelText(kit::part(*def, "txt_name"), d.defName);
    drawDetailsHead(kit::part(*atk, "img_touxiang"), d.atkUseIcon, d.atkPlayerId, d.atkSeverId);
    drawDetailsHead(kit::part(*def, "img_touxiang"), d.defUseIcon, d.defPlayerId, d.defSeverId);
    for (auto* side : {atk, def}) {
        kit::part(*side, "panel_shengli")->setVisible(false);
        kit::part(*side, "panel_shibai")->setVisible(false);
    }
    // Stopping the named effect first keeps a refilled row from carrying two; the new one stays
    // hidden unless this duel is in progress and unwatched.
    kit::EffectPlayer::stop(cell, kFightEffect);
    auto* effect =
        kit::EffectPlayer::play(cell, "effect/weekFight.xml",
                                {.at = kFightEffectAt, .z = 100, .scale = 0.5f, .name = std::string(kFightEffect)});
    if (effect) effect->setVisible(false);

    const int state = contest().getActivityState();
    const bool inspirations = state > KingOfWarManager::ActivityState_Final ||
                              (state == KingOfWarManager::ActivityState_Final && showFightEnd_);
    auto* atkBonus = kit::part(*atk, "txt_ygw");
    auto* defBonus = kit::part(*def, "txt_ygw");
    atkBonus->setVisible(inspirations);
    defBonus->setVisible(inspirations);
    kit::setLabelText(atkBonus, bonusText(d.atkInspireNum));
    kit::setLabelText(defBonus, bonusText(d.defInspireNum));

    if (duel == currFightIndex_) {
        time->setVisible(true);
        kit::setLabelText(time, KingOfWarManager::showTimeWithOutHour(cutTime_));
    }
    // Being revealed outranks being in progress: if duel 2 is running but its replay was watched,
    // the countdown set just above is hidden again and the row offers the replay in place of the
    // watch button.
    if (revealed(duel)) {
        const bool attackerWon = d.result.value_or(1) == 0;
        kit::part(*atk, attackerWon ? "panel_shengli" : "panel_shibai")->setVisible(true);
        kit::part(*def, attackerWon ? "panel_shibai" : "panel_shengli")->setVisible(true);
        replay->setVisible(true);
        time->setVisible(false);
    } else if (duel == currFightIndex_) {
        if (effect) effect->setVisible(true);
        watch->setVisible(true);
    }
}

// The id is kept for the LeaveFightForKingWar listener, which marks it as watched. Id 0 sends no
// request. Only watching turns the skip flag on; a replay leaves it as it was.
void KingWarFightDetailsLayer::play(std::int64_t replayId, bool watch) {
    msgReplayId_ = replayId;
    if (replayId == 0) return;
    if (watch) contest().setNeedShowSkip(true);
    contest().requestWatchReplay(replayId);
}

// Leaves the shown match untouched when the target is outside 1 to 3 or no data is held. Asking
// for match 2 while only match 1 is held shows match 1 again, with the index set back to it.
void KingWarFightDetailsLayer::page(int step) {
    const int target = selectTeamIndex_ + step;
    if (target < 1 || target > kDuels) return;
    const auto [data, number] = contest().getFinalFightDataByIndex(target);
    if (!data) return (void)toastMessage(data::text("KingWarFightNoStart"));
    fightRecordData_ = *data;
    selectTeamIndex_ = number.value_or(target);
    refreshTeamInfoByIndex();
}

void KingWarFightDetailsLayer::onScroll() {
    auto* view = list_.view();
    // Once all duels are over the line stays as the refresh set it, whatever the scroll position.
    if (!view || currFightIndex_ > kDuels) return;
    const float offset = view->getContentOffset().y;
    // With duel 1 in progress the limit is the view's height less 21 (margin 23, slack 2); each
    // further duel lowers it by one kCellHeight.
    const float limit = view->getSize().height - (kCellHeight * float(currFightIndex_ - 1) + kLineMargin) + kLineSlack;
    find("img_line2")->setVisible(offset >= limit);
}

}  // namespace nf::tournaments

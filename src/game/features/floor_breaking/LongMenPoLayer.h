#pragma once
// Floor breaking's screen: the current floor's nine boxes, the start of a run, one pick a floor with its opening,
// the questions after a trap (revive, reset, the item shop between), the reveal item and the re-roll of the floors'
// rewards; beside them the floors' rewards, the feed of players' wins and the countdown to the event's end. Every
// wait is an action on the screen's effect layer, so closing the screen drops what was still to come.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/kit/RowList.h"
#include "game/common/kit/TopBarScreen.h"

namespace nf {
class QKPanel;
class QKWidget;
}  // namespace nf

namespace nf::floor_breaking {

struct BreakClick;

class LongMenPoLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = "logic.longmenpo.LongMenPoLayer";
    static constexpr std::string_view kLayout = "floor_breaking/LongMenPo";
    static constexpr float kScreenHeight = 640, kOvershoot = 5;
    static constexpr float kSlideSeconds = 0.3f, kSettleSeconds = 0.1f;
    static constexpr float kOpenWait = 2, kTrapWait = 3.5f, kFailDelay = 1.5f, kNextWait = 3;
    static constexpr float kFeedRowHeight = 28, kFeedRowWidth = 440;

    LongMenPoLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void removeUI() override;

    /// Draws the whole screen from the manager's state.
    void drawFloorInfo();
    /// After a reconnect: the state again, drawn in place.
    void reShow();

    int floorId() const { return floorId_; }
    bool isDealBox() const { return isDealBox_; }
    bool isRevive() const { return isRevive_; }
    long long timeLeft() const { return time_; }

private:
    // --- the grid -----------------------------------------------------------------------------------------------
    std::string cellPath(int copy, int cell, std::string_view part = "") const;
    std::string boxPath(int copy, int cell, std::string_view part = "") const;
    void drawFloor(int f);
    void drawFloor0(int f);
    void drawPoint(int index, int type);
    void drawAllPoint(const std::vector<int>& kinds);
    void acDrawFloor(int f);
    void acDrawFloor0(int f);
    void slide(int f, bool down);
    void openBox(int index, int variant = 0);
    void openLastBox();
    void setIdle(bool on);
    /// Runs after a wait on the effect layer.
    void after(float seconds, std::function<void()> then);
    void playAtCell(std::string_view effect, int index);

    // --- the run ------------------------------------------------------------------------------------------------
    void onBoxClick(int cell);
    void onBreakStartClick();
    void onItem_1UseClick();
    void onRefreshAwardClick();
    void resolvePick(const BreakClick& click);
    void NextFloor();
    void deathQuestion(bool kindsShown);
    void reviveQuestion();
    void resetQuestion();
    void endRun();
    void onPurchase(int state, int itemId);
    void brushItemNum();

    // --- the side panels ----------------------------------------------------------------------------------------
    void drawAward(int firstRefreshed);
    void drawPushMsgList();
    void fillFeedRow(QKWidget& row, int index);
    void startCountdown();
    void showNextTimer();

    int floorId_ = 0;
    bool isDealBox_ = false, isShowReward_ = false, isFreshAward_ = false, isRevive_ = false;
    bool isQuestionItem2_ = false, isQuestionItem3_ = false, isReShowInfo_ = false;
    /// The kinds of the floor's cells are shown (a pick's reply told them).
    bool kindsShown_ = false;
    long long time_ = 0;
    std::optional<TimerId> end_timerID_;
    QKPanel* effectLayer_ = nullptr;
    Vec2 home_[2]{};
    WidgetPtr msgcellmodel_;
    kit::RowList tableView_;
};

}  // namespace nf::floor_breaking

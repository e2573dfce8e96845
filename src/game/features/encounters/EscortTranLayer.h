#pragma once
// The escort convoy's tab of the encounters hub: the five cart grades with the current one marked, the journeys
// left, and by the cart's state the re-roll and setting out, the journey's countdown with the cut-short fee, or the
// arrived cart's coins to claim.
#include <optional>

#include "framework/core/Timers.h"
#include "game/features/encounters/QiyuHomeLayer.h"
#include "game/model/TimeRecoverProperty.h"

namespace nf::encounters {

class EscortTranLayer final : public QiyuTabScreen {
public:
    static constexpr int kGrades = 5;
    /// What the screen shows: the cart to choose and send, the cart on its way, the cart arrived.
    enum State { Choosing = 1, UnderWay = 2, Arrived = 3 };

    EscortTranLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;

    /// The display state of a record at a server time (seconds): under way only while its end is later.
    static State stateOf(int status, std::int64_t endTimeMs, double now);
    State state() const { return state_; }
    bool counting() const { return timer_.has_value(); }

private:
    void initData();
    void draw();
    void startCountdown();
    void stopCountdown();
    void tick();
    void playReRoll();
    void setOut();
    void reRoll();
    void cutShort();

    int id_ = 1, status_ = 0, leftFree_ = 0, leftJourneys_ = 0, reRollCost_ = 0;
    std::int64_t startTime_ = 0, endTime_ = 0;
    bool known_ = false;
    State state_ = Choosing;
    std::optional<model::TimeRecoverProperty> countdown_;
    std::optional<TimerId> timer_;
};

}  // namespace nf::encounters

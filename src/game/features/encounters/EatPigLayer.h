#pragma once
// The meals tab of the encounters hub: the day's three meals with their windows, the meal open now to be taken for
// stamina, and a countdown that asks the server again a little after the next window opens or closes.
#include <optional>

#include "framework/core/Timers.h"
#include "game/features/encounters/QiyuHomeLayer.h"

namespace nf::encounters {

class EatPigLayer final : public QiyuTabScreen {
public:
    static constexpr int kMeals = 3;
    /// Which meals carry a status picture (the night snack has none).
    static constexpr int kTippedMeals = 2;

    EatPigLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;

    void redraw();
    /// Seconds left of the running countdown, none while none runs.
    std::optional<int> countdown() const { return timer_ ? std::optional<int>(left_) : std::nullopt; }

    /// The status picture of a meal status (1 not yet, 2 open, 3 taken, 4 over).
    static std::string tipPicture(int status);

private:
    void onMeals();
    void eat(int type);
    void stopCountdown();

    std::optional<TimerId> timer_;
    int left_ = 0;
};

}  // namespace nf::encounters

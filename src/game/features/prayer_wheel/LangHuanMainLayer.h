#pragma once
// The prayer wheel's main screen: the two pools, the wheel of eight slots with the chosen rewards, the prayer charms
// held, the event's time left and the controls. It opens before the configuration's reply and fills in on it. A
// prayer turns the wheel onto the slot of its first result, and when the wheel rests every result shows in one reward
// list; a tap on a pray button while it turns lands it at once.
#include <optional>
#include <string_view>
#include <vector>

#include "framework/core/Timers.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/WheelSpin.h"
#include "game/features/prayer_wheel/PrayerWheelCells.h"

namespace nf::prayer_wheel {

class LangHuanMainLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.gameactivity.LangHuanMainLayer";
    static constexpr std::string_view kLayout = "prayer_wheel/LangHuanMain";
    static constexpr double kCountdownMs = 60, kSpinMs = 30;

    LangHuanMainLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;

    void refresh();
    /// A pray button: 1 for one prayer, else as many as the multiple-prayer button offers.
    void onPrayReward(bool multiple);
    bool turning() const { return bTurning_; }
    int rewardId() const { return rewardId_; }
    int costGoods() const { return costGoods_; }
    double rotation() const;
    const PoolGrids& pools() const { return pools_; }

private:
    void drawPools();
    void drawSlots();
    void showTime();
    void onPrayed(const s2c::LANG_BLESSED_PRAY_RESPONSE& reply);
    void startTurning();
    void showReward();

    PoolGrids pools_;
    std::optional<std::int64_t> endTime_;
    std::optional<TimerId> countdown_;
    kit::WheelSpinner spinner_;
    std::vector<s2c::LangPrayed> rewardData_;
    int costGoods_ = 0, rewardId_ = 0;
    bool bTurning_ = false;
};

}  // namespace nf::prayer_wheel

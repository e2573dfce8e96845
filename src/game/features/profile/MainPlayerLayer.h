#pragma once
// The player's own record: head with its frame, the main hero, name and id, level and experience, VIP, power, the
// currencies, the main line-up's size, the two caps of the level and three recoverable counters with their
// countdowns. From here the player renames, opens the settings and changes the main hero, head icon and head frame.
// Everything is read afresh at each show; only the frame is redrawn at once when a new one is worn.
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/Timers.h"
#include "game/common/BaseLayer.h"

namespace nf::profile {

class MainPlayerLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.main.MainPlayerLayer";
    static constexpr std::string_view kLayout = "profile/MainPlayerLayer";
    /// The counters shown: stamina, arena challenges, tower challenges.
    static constexpr int kCounterRows = 3;
    static constexpr int kMaxDeclaration = 40;

    MainPlayerLayer();
    /// Opens the popup through the queued and cached opening.
    static void open();

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;

    void refreshBaseUI();
    /// Everything but the counters; nothing while the popup is not shown.
    void refreshUI();
    void refreshTiemsUI();
    bool timerRunning() const { return timer_.has_value(); }

private:
    void refreshVip(int vip);
    /// The poster's title: the main hero's name, the player's, in a column with the seal under it.
    void refreshPoster(const std::string& name);
    void refreshFrame();
    void onVipTequanClickHandle();

    std::optional<TimerId> timer_;
    /// The poster title's size in the layout, the largest it shows.
    std::optional<float> titleSize_;
};

}  // namespace nf::profile

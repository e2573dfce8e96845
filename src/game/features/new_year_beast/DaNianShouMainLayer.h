#pragma once
// The world New-Year beast's field: one beast walks about with the server's hit points; the firecracker and the
// firework are thrown at it, and each throw's chest flies out to be opened; while the beast is away a notice counts
// down to the next one. The event's dates, the time left today and the ranking sliding in from the right stand
// around it; the screen closes itself when the daily window ends.
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "messages/new_year_beast.h"

namespace nf::new_year_beast {

class DaNianShouMainLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.nianshou.DaNianShouMainLayer";
    static constexpr std::string_view kLayout = "new_year_beast/DaNianShouMain";
    /// The ranking's places, hidden and shown, from the window's right edge.
    static constexpr float kRankHidden = 8, kRankShown = 238;
    /// A chest thrown from the beast lands this far from its drawn spot.
    static constexpr Vec2 kThrowOffset{-103, -46};

    DaNianShouMainLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void removeUI() override;

    // What a test looks at.
    QKWidget* beast() const;
    int speedMultiplier() const { return multiple_; }
    std::vector<int> chestIndexes() const;
    QKWidget* chest(int index) const;
    bool rankShown() const { return rankShown_; }
    bool rebirthCounting() const { return rebirthTimer_.has_value(); }

private:
    void refreshUI();
    void refreshActivityTime(bool tick);
    void refreshTime();
    void attack(int kind);
    void onDrive();
    void buildBeast();
    void walk();
    void removeBeastUI();
    void addChest(int index, Vec2 at, bool thrown);
    void openChest(int index);
    void toggleRank();
    void drawRanks();
    void stopTimer(std::optional<TimerId>& timer);
    Vec2 centre() const;

    WidgetPtr beastTemplate_, rankTemplate_;
    engine::NodeRef beast_;
    int multiple_ = 1;
    std::map<int, engine::NodeRef> chests_;
    std::optional<int> opening_;
    std::vector<s2c::WorldBeastRank> ranks_;
    kit::RowList rankList_;
    std::int64_t lastRefreshTime_ = 0;
    int total_ = 0, cooldown_ = 0, recoveryTicks_ = 0;
    bool rankShown_ = false, sliding_ = false;
    std::optional<TimerId> rebirthTimer_, clockTimer_, recoveryTimer_;
};

}  // namespace nf::new_year_beast

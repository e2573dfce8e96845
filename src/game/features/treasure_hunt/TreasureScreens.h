#pragma once
// The treasure hunt's screens: the main screen (the pool with the last hunt's cell, the hunts and their costs, the
// box ladder's progress, the records and the ranking), the box ladder and a hunt's result.
#include <optional>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/Countdown.h"
#include "game/common/kit/RecordRankPane.h"
#include "game/common/kit/RewardGrid.h"
#include "game/features/treasure_hunt/TreasureManager.h"

namespace nf::treasure_hunt {

class TreasureMain final : public BaseLayer {
public:
    static constexpr std::string_view kPath = TreasureManager::kMainLayer;
    static constexpr std::string_view kLayout = "treasure_hunt/TreasureMain";
    static constexpr int kCells = 10;

    TreasureMain();
    /// The configuration's values, or none (opened without them: the last ones known, else an empty pool).
    void loadData(const std::optional<TreasureConfig>& config);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    const std::optional<TreasureConfig>& config() const { return config_; }
    /// The pool's cell lit by the last hunt (from 1), 0 before one.
    int selected() const { return selected_; }
    /// The goods cost: item and number; none when the configuration names none.
    std::optional<std::pair<int, int>> goodsCost() const;
    /// The sycee entries: hunts and sycee each.
    std::vector<std::pair<int, int>> syceeHunts() const;

private:
    void draw();
    void drawPool();
    void drawHunts();
    void drawLadder();
    void hunt(int kind);
    void huntArrived();

    std::optional<TreasureConfig> config_;
    int selected_ = 0;
    kit::Countdown countdown_;
    kit::RecordRankPane pane_;
};

class TreasureBox final : public BaseLayer {
public:
    static constexpr std::string_view kPath = TreasureManager::kBoxLayer;
    static constexpr std::string_view kLayout = "treasure_hunt/TreasureBox";

    TreasureBox();
    void registerEvents() override;
    void onShow() override;

private:
    void draw();
};

class TreasureResult final : public BaseLayer {
public:
    static constexpr std::string_view kPath = TreasureManager::kResultLayer;
    static constexpr std::string_view kLayout = "treasure_hunt/TreasureResult";

    TreasureResult();
    void loadData(const std::optional<s2c::TREASURE_HUNT_RESULT>& result);
    void registerEvents() override;

private:
    kit::RewardGrid rewards_;
};

}  // namespace nf::treasure_hunt

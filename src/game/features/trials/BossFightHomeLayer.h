#pragma once
// The world boss's page in the activity hub: three of the week's bosses and the way in; and the feature's rule page.
#include <optional>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/features/hubs/HubTables.h"

namespace nf::trials {

/// Whether the world boss is shut for its daily turn: a Monday's first minute after midnight, server time (UTC+8).
bool bossEntryClosed(double serverTime);

class BossFightHomeLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.bossfight.BossFightHomeLayer";
    static constexpr std::string_view kLayout = "trials/DemondHomeLayer2";
    /// The weekdays whose bosses the three figures show, left to right.
    static constexpr int kFigureDays[] = {2, 1, 4};

    BossFightHomeLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    /// Kept for the page; it changes nothing on it.
    void loadHomeData(const hubs::ActivityConfigRow& entry) { entry_ = entry; }

private:
    std::optional<hubs::ActivityConfigRow> entry_;
};

class BossFightRuleLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.bossfight.BossFightRuleLayer";
    static constexpr std::string_view kLayout = "trials/DemondRule";

    BossFightRuleLayer();
    void registerEvents() override;
};

}  // namespace nf::trials

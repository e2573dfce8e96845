#pragma once
// A checkpoint node on the zone map: the leader's head and number, the hit points the guild has left it, the
// killed mark, or the banner of the member who holds the zone's lock with its countdown.
#include <optional>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/features/back_mountain/HoushanRules.h"

namespace nf::back_mountain {

class HoushanLayer;

class HoushanBoss final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "back_mountain/HoushanBoss";

    HoushanBoss();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;

    void setData(int zone, int checkpoint, NodeState state, const guild::GuildZoneRecord* record, HoushanLayer& map);
    void showBossState(NodeState state, const guild::GuildZoneRecord* record);
    NodeState bossState() const { return bossState_; }
    int bossIndex() const { return bossIndex_; }

private:
    void tap();
    void startLockCountdown(const guild::GuildZoneRecord& record);
    void stopLockCountdown();

    int chapter_ = 0, bossIndex_ = 0;
    NodeState bossState_ = NodeState::Unreachable;
    HoushanLayer* map_ = nullptr;
    std::optional<TimerId> lockTimer_;
    long long lockLeft_ = 0;
};

}  // namespace nf::back_mountain

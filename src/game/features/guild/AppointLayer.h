#pragma once
// The leader's popup on one member: hand over the leadership, make the member a deputy or a plain member again, or
// expel the member. The guild model's answer closes it and redraws the hall.
#include <cstdint>

#include "game/common/BaseLayer.h"

namespace nf::guild {

class AppointLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.faction.AppointLayer";
    static constexpr std::string_view kLayout = "guild/Appoint";
    static constexpr int kMostDeputies = 2;

    AppointLayer();
    void setPlayerId(std::int64_t id) { playerId = id; }
    std::int64_t getPlayerId() const { return playerId; }

    void registerEvents() override;
    void onShow() override;

private:
    /// The common guard of the four actions: only the leader acts.
    bool leads() const;
    /// The moment of the guild's pending operation has come: the member list is asked again and nothing is sent.
    bool pendingDue() const;
    void handOver();
    void makeDeputy();
    void makeMember();
    void expel();

    std::int64_t playerId = 0;
};

}  // namespace nf::guild

#pragma once
// The escort race as the client moves it between two race infos: one node per guild cart with its distance at the
// last race info, its quality and its parts, the speed its parts allow, and how long ago the last race info came
// (at most 20 s, after which every cart waits for the next one).
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "game/features/escort/EscortRecords.h"

namespace nf::escort {

/// One cart of the race. `guildId` is absent in the empty record that stands for "no own cart".
struct InfoNode {
    std::optional<std::int64_t> guildId;
    double score = 0;
    int quality = 1;
    std::map<int, PartRecord> part;

    const PartRecord* getPart(int type) const;
    /// The part's state; a missing part counts as intact.
    int getPartState(int type) const;
    /// The carriage is broken.
    bool isDestroyed() const;
    /// The wheel is broken.
    bool isSpeedDown() const;
    /// Distance units a second: none with a broken carriage, the quality's speed, slowed by a broken wheel. A quality
    /// outside 1-4 has no speed.
    double getSpeed(double speedDown) const;
    /// The distance that many seconds after the last race info.
    double getScore(double speedDown, double elapsed = 0) const { return score + elapsed * getSpeed(speedDown); }
};

class MapInfoHelper {
public:
    static constexpr int CarPart_1 = 1, CarPart_2 = 2, CarPart_3 = 3, CarPart_4 = 4;
    static constexpr int CarState_1 = 0, CarState_2 = 1;
    static constexpr std::array<double, 4> CarSpeed{10, 13, 16, 20};
    static constexpr std::int64_t kBrushTime = 20;

    /// Reads the broken wheel's slowdown from the constant table.
    MapInfoHelper();
    void restart();

    /// A cart of a race info: its node replaces any earlier one of the guild; the own guild's becomes the own node.
    void pushInfoNodeByData(const CartRecord& cart, std::int64_t ownGuildId);
    void pushInfoNode(InfoNode node);
    void popInfoNode(std::int64_t guildId);
    void clearInfoNode();
    const std::map<std::int64_t, InfoNode>& getInfoNodeList() const { return nodes_; }
    const InfoNode* getInfoNode(std::int64_t guildId) const;
    /// The node's speed, -1 when the guild has no node.
    double getInfoNodeSpeed(std::int64_t guildId) const;
    void setMyInfoNode(std::optional<InfoNode> node) { myNode_ = std::move(node); }
    /// The own cart's node; a record without `guildId` when there is none.
    const InfoNode& getMyInfoNode() const;

    void setUpdateTime(std::int64_t t) { lastBrushTime_ = t; }
    std::int64_t getLastUpdateTime() const { return lastBrushTime_; }
    /// Seconds from the last race info to the server clock `now` (whole seconds), at most 20; negative when the race
    /// info is ahead of the clock.
    std::int64_t updateTempTime(std::int64_t now);
    std::optional<std::int64_t> getTempTime() const { return tempTime_; }
    double speedDown() const { return speedDown_; }
    double speedOf(const InfoNode& node) const { return node.getSpeed(speedDown_); }
    double scoreOf(const InfoNode& node, double elapsed = 0) const { return node.getScore(speedDown_, elapsed); }

private:
    std::map<std::int64_t, InfoNode> nodes_;
    std::optional<InfoNode> myNode_;
    std::int64_t lastBrushTime_ = 0, brushTime_ = kBrushTime;
    std::optional<std::int64_t> tempTime_;
    double speedDown_ = 0;
};

}  // namespace nf::escort

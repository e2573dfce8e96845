#pragma once
// The box ladder of the timed mini-games (the treasure hunt counts hunts, the wooden-man journey distance): at least
// five thresholds joined by "_" that repeat every round. With the server's next box (from 0) and round, that box is
// due once the counter reaches its threshold plus the round times the fifth threshold.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace nf {

class BoxLadder {
public:
    static constexpr int kBoxes = 5;

    BoxLadder() = default;
    explicit BoxLadder(std::vector<std::int64_t> thresholds) : thresholds_(std::move(thresholds)) {}
    /// Whole numbers joined by "_"; a piece that is no number leaves the ladder without thresholds.
    static BoxLadder parse(std::string_view text);

    const std::vector<std::int64_t>& thresholds() const { return thresholds_; }
    /// Five thresholds or more.
    bool usable() const { return thresholds_.size() >= kBoxes; }
    /// The counter at which the box is due; none on an unusable ladder or a box outside it.
    std::optional<std::int64_t> dueAt(int boxIndex, int round) const;
    /// Whether the box is due at the counter; none where dueAt is none (the caller's flag stays as it was).
    std::optional<bool> isDue(std::int64_t counter, int boxIndex, int round) const;

private:
    std::vector<std::int64_t> thresholds_;
};

}  // namespace nf

#pragma once
// The numbers that name a line-up (the strategy types and indexes of the data layer, in scope here) and the line-up
// record itself, nine hero instance ids by grid position.
#include <array>
#include <cstdint>

#include "game/data/GameEnums.h"
#include "game/model/HeroIds.h"

namespace nf::lineup {

using model::HeroGmId;

using enum data::EnumFightStrategyType;
using enum data::LineUpType;
using enum data::EnumFightStrategyIndexType;

/// Grid positions run 1 to 9.
inline constexpr int kGridCells = 9;

/// A line-up: element 0 is position 1; 0 is an empty position.
struct LineupRecord {
    std::array<HeroGmId, kGridCells> ids{};

    HeroGmId at(int position) const { return valid(position) ? ids[std::size_t(position - 1)] : 0; }
    void set(int position, HeroGmId id) {
        if (valid(position)) ids[std::size_t(position - 1)] = id;
    }
    /// The first position 1-9 holding the id; 0 when none (or the id is 0).
    int indexOf(HeroGmId id) const {
        if (id == 0) return 0;
        for (int p = 1; p <= kGridCells; ++p)
            if (at(p) == id) return p;
        return 0;
    }
    bool empty() const {
        for (const HeroGmId id : ids)
            if (id != 0) return false;
        return true;
    }
    static constexpr bool valid(int position) { return position >= 1 && position <= kGridCells; }
    bool operator==(const LineupRecord&) const = default;
};

}  // namespace nf::lineup

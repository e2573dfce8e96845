#pragma once
// The numbers that name a line-up: strategy types (which line-up), strategy indexes (how the server's login list and
// the typed editor's tabs name one), and the line-up record itself, nine hero instance ids by grid position.
#include <array>
#include <cstdint>

#include "game/model/HeroIds.h"

namespace nf::lineup {

using model::HeroGmId;

/// Fight strategy types; several names share a value.
enum EnumFightStrategyType : int {
    StrategyType_PVE = 1,
    StrategyType_CHAMPIONS_ATK = 1,
    StrategyType_BLOOY = 2,
    StrategyType_AREAN = 5,
    StrategyType_CHAMPIONS_DEF = 5,
    StrategyType_MINE1_DEF = 6,
    StrategyType_MINE2_DEF = 7,
    StrategyType_MERCENARY_TEAM = 8,
    StrategyType_HIRE_TEAM = 9,
    StrategyType_DOUBLE_1 = 10,
    StrategyType_DOUBLE_2 = 11,
    StrategyType_CHUANGZHEN = 12,
    StrategyType_CROSSZHENGBA = 13,
    StrategyType_Max = 14,
};

/// The same slots under the names the mode screens use.
enum LineUpType : int {
    LineUp_Main = 1,
    LineUp_Attack = 1,
    LineUp_BloodyBattle = 2,
    LineUp_Defense = 5,
    LineUp_QunhaoDef = 5,
    LineUp_Mine1_Defense = 6,
    LineUp_Mine2_Defense = 7,
    LineUp__MERCENARY_TEAM = 8,
    LineUp_HIRE_TEAM = 9,
    LineUp_DOUBLE_1 = 10,
    LineUp_DOUBLE_2 = 11,
    LineUp_CHUANGZHEN = 12,
    LineUp_CROSSZHENGBA = 13,
    LineUp_MAX = 14,
};

/// Strategy indexes: how a typed line-up is named towards the server.
enum EnumFightStrategyIndexType : int {
    StrategyType_Attack = 1,
    StrategyType_Defence = 2,
    StrategyIndexType_DOUBLE_ATK_1 = 3,
    StrategyIndexType_DOUBLE_ATK_2 = 4,
    StrategyIndexType_CHUANGZHEN = 5,
    StrategyIndexType_CROSSZHENGBA = 13,
};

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

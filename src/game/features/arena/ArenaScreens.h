#pragma once
// The arena's page in the activity hub (ArenaHomeLayer: what the arena is and the way in, from its open level) and
// the popup of a new best rank.
#include <cstdint>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/features/arena/ArenaManager.h"

namespace nf::arena {

class ArenaHomeLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.arena.ArenaHomeLayer";
    static constexpr std::string_view kLayout = "arena/ArenaHomeLayer";

    ArenaHomeLayer();
    void registerEvents() override;
    /// The level from which the way in opens.
    static int openLevel();
};

/// A new best rank: the rank now, the places gained and the ingots they bring.
class ArenaResultLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.arena.ArenaResultLayer";
    static constexpr std::string_view kLayout = "arena/ArenaResultLayer";

    ArenaResultLayer();
    static ArenaResultLayer& open(const ArenaBestUpdate& record);
    void loadData(const ArenaBestUpdate& record);
    void registerEvents() override;
};

}  // namespace nf::arena

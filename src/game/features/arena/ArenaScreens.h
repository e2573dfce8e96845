#pragma once
// The arena's page in the activity hub (ArenaHomeLayer: what the arena is and the way in, from its open level) and
// its challenge list (ArenaLayer: the player's own rank and win rate, then the opponents, each of whom can be looked
// at or set against the player's line-up). Challenge fights come with the arena's fight screens.
#include <cstdint>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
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

class ArenaLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.arena.ArenaLayer";
    static constexpr std::string_view kLayout = "arena/ArenaLayer";

    ArenaLayer();
    static ArenaLayer& open();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    /// The row of an opponent (from 0) while it is in view.
    QKWidget* rowAt(int index) const { return rows_.itemAt(index); }

private:
    void refreshUI();
    void fillRow(QKWidget& row, int index);
    /// A view of the opponent last asked for has opened: it shows both ranks and win rates.
    void onViewOpened(BaseLayer* view);

    std::int64_t asked_ = 0;
    kit::RowList rows_;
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

#pragma once
// What the fight result and the boss fight result share: a reward cell filled for a drop (frame, icon, its tip,
// the count and the red point), the highlight that runs along the placed cells, and the buttons that rise into place
// once the rewards show.
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "engine/Math.h"

namespace nf {
class BaseLayer;
class QKWidget;
}  // namespace nf

namespace nf::fight {

struct FightDropInfo;
struct FightModeQueries;

/// A currency reward: its resource frame and icon (the icon opens the tip), and the count.
void showCurrencyCell(BaseLayer& screen, QKWidget& cell, const FightDropInfo& drop, const FightModeQueries& modes);
/// Another reward, by kind: goods and heroes from their rows, the currencies that show as goods from their display
/// record; any other kind keeps the cell as the layout shows it.
void showItemCell(BaseLayer& screen, QKWidget& cell, const FightDropInfo& drop, const FightModeQueries& modes);

/// The result's sound, once.
void playResultSound(bool victory);

/// Plays the reward light on each cell in turn, the next when the last has played; stops at the list's end.
void playItemHighlight(std::vector<QKWidget*> cells, std::size_t from = 0);

/// The replay and leave buttons and the damage-statistics panel: hidden at creation, then risen into place.
class ResultButtons {
public:
    ResultButtons() = default;
    ResultButtons(QKWidget* replay, QKWidget* leave, QKWidget* damagePanel);
    void hide();
    /// The ways to grow (the town's buttons the result wears) that are open: hidden with the others, they rise with
    /// replay and leave, so that a tap as the fight ends finds no button where none was.
    void addWays(const std::vector<QKWidget*>& ways);
    /// Replay and leave rise 80 into place; the damage panel, unless left out, comes 160 from the left.
    void reveal(bool withDamagePanel);

private:
    std::array<QKWidget*, 3> widgets_{};
    std::array<engine::Vec2, 3> homes_{};
    std::vector<std::pair<QKWidget*, engine::Vec2>> ways_;
};

}  // namespace nf::fight

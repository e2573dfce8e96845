#pragma once
// The bloody battle's inspiration panel, which the map and the versus screen share: the next price and bonus of each
// kind, the inspirations bought and left, the total bonus; and the tap that buys one within the VIP allowance.
#include <string>

namespace nf {
class BaseLayer;
}

namespace nf::trials {

inline constexpr int kInspireCoin = 1, kInspireSycee = 2;

/// What the player may still buy today: the VIP allowance (2050) less what was bought, at least 0; 0 without an
/// allowance row.
int inspirationsLeft(int vipLevel, int bought);
/// The total bonus in percent: the rows bought and the VIP bonus.
double inspireTotal();
/// Fills the panel's texts under a path of the screen ("panel_inspire").
void drawInspirePanel(BaseLayer& screen, const std::string& root);
/// A tap on an inspiration button: past the allowance the next VIP level is offered (or a toast says none is left)
/// and nothing is sent; without the price the player model's prompt shows.
void askInspire(int kind);

}  // namespace nf::trials

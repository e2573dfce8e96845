#pragma once
// Builds the tutorial engine and ties it to what runs it: the fight's skill-icon step and result screens, the
// connection after a reconnect, and the player, heroes and campaign its conditions read.
namespace nf {
class Game;
namespace model {
class ManagerRegistry;
}
}  // namespace nf

namespace nf::guide {

struct GuideWorld;

void startGuide(Game& game, model::ManagerRegistry& registry);
/// What the guide conditions read of the running game: the player, heroes, line-up, campaign, equipment and the
/// fourteen-day goals; which guides are done is the engine's own to add.
GuideWorld playerWorld();

}  // namespace nf::guide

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

void startGuide(Game& game, model::ManagerRegistry& registry);

}  // namespace nf::guide

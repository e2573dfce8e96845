#pragma once
// The parts of the game's initialisation that live beside GameInit.cpp, split by topic so that no one file compiles
// every feature's wiring; GameInit.cpp calls them in its one order.
namespace nf {
class Game;
namespace model {
class ManagerRegistry;
}
}  // namespace nf

namespace nf::init {

/// The fight controller and the skill strategies, and what a fight asks of the player model.
void startFights(Game& game, model::ManagerRegistry& registry);
/// The campaign, with what the fight controller asks of it about the attacked stage.
void startCampaign(Game& game, model::ManagerRegistry& registry);
/// The towers, with the suppression and battlefield a tower fight asks of them.
void startTowers(Game& game, model::ManagerRegistry& registry);
/// The pets, with a pet's skills for the fights that show one.
void startPets(Game& game, model::ManagerRegistry& registry);

}  // namespace nf::init

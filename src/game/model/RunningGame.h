#pragma once
// The running game's player and hero list, as the model's units find them.

namespace nf::model {

class CardRoleManager;
class MainPlayer;

/// The running game's hero list; none without a running game.
CardRoleManager* heroList();
/// The running game's player; none without a running game.
MainPlayer* player();

}  // namespace nf::model

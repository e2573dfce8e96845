/*
 * Makes one direct change to the node per action, called through InstantAction::update once after
 * each start.
 */
#include "engine/ActionInstant.h"

#include "engine/Node.h"

namespace nf::engine {

void Show::fire(Node& target) { target.setVisible(true); }
void Hide::fire(Node& target) { target.setVisible(false); }
void Place::fire(Node& target) { target.setPosition(position_); }
void RemoveSelf::fire(Node& target) { target.removeFromParent(); }

}  // namespace nf::engine

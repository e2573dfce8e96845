#pragma once
// A hero on an entry of the hero lists (layout ArmyRoleItem): the head on its quality frame, the name with its star
// level, the class, the martial level and the level. Each list adds its own marks.
namespace nf {
class QKWidget;
}

namespace nf::model {
class CardRole;
}

namespace nf::kit {

/// Draws the hero on the entry; parts the entry lacks are passed over.
void showHeroEntry(QKWidget& entry, const model::CardRole& hero);

}  // namespace nf::kit

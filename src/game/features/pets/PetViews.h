#pragma once
// What the pet screens draw alike: a pet's cell in a grid, its stars, its attribute lines, and the grids' order.
#include <functional>
#include <memory>
#include <string>

#include "game/features/pets/EudemonManager.h"

namespace nf {
class QKWidget;
class QKButton;
class BaseLayer;
}  // namespace nf
namespace nf::data {
struct DropRecord;
}

namespace nf::pets {

/// "name    +value": an attribute of a team or fight vector as the pet screens list it.
std::string attributeLine(int type, double value, const std::string& gap = "    +");
/// The display value alone ("120", "1.5%").
std::string displayValue(int type, double value);

/// Shows stars 1..n of the widgets named prefix + i (i = 1..5) under the root.
void showStars(QKWidget& root, const std::string& prefix, int stars, const std::string& child = {});

/// A pet cell (layout pets/PetCell): the pet, or the empty frame for none; the tap handler replaces the one before.
void fillPetCell(QKWidget& cell, const PetPtr& pet, std::function<void()> onTap);

/// The left pane of the development tabs: the pet's picture, name, quality badge and stars, its on-duty mark, and the
/// four pet attributes it fights with in the line-up type.
void drawDevelopmentPet(QKWidget& root, CardEudemon& pet, int fightType);

/// A cost slot of the development tabs: the goods' icon on its quality frame (or the resource's icon), the count held
/// in white when it covers the need and in red when not, then "/" and the need; a tap opens the item tip.
void fillCostSlot(BaseLayer& screen, QKButton& slot, const data::DropRecord& cost);

/// The manager's pets in the grids' order: those serving a line-up first, each group descending (the manager's
/// list is sorted in place first).
PetList gridOrder();

/// Rows for a count of pets at five a row, at least the given number.
int gridRows(int pets, int perRow, int atLeast);

}  // namespace nf::pets

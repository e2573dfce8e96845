#include "game/common/kit/StandingFigure.h"

#include <string>

#include "engine/Armature.h"
#include "game/fight/view/FighterArmature.h"

namespace nf::kit {

bool hasMovementNamed(std::string_view movementList, std::string_view name) {
    const std::string list = std::string(movementList) + ";";
    return list.find(std::string(name) + ";") != std::string::npos;
}

std::shared_ptr<engine::Armature> standingFigure(std::string_view image, float scale) {
    auto figure = fight::createFighterArmature(image);
    if (!figure) return nullptr;
    const std::string movements = figure->getMovementNameStrings();
    // Prefix matches ("stand" in "standl") do not count: each name is compared whole.
    const bool stand = hasMovementNamed(";" + movements, ";stand");
    if (stand) {
        figure->play("stand", -1);
        figure->setScaleX(-scale);  // turned about the upright axis
        figure->setScaleY(scale);
    } else if (hasMovementNamed(";" + movements, ";standl")) {
        figure->play("standl", -1);
        figure->setScale(scale);
    } else {
        return nullptr;
    }
    return figure;
}

}  // namespace nf::kit

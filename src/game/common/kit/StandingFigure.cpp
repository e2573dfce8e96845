/*
 * Makes standing character figures for screens: each maker starts a standing movement and returns
 * null when it has no figure to show. standingFigure and slotFigure build the armature themselves
 * and test its movement list first, while podiumFigure takes a ready skeleton and sets it in a
 * panel. replaceFigure puts an armature on a holder in place of the one before.
 */
#include "game/common/kit/StandingFigure.h"

#include <string>

#include "engine/Armature.h"
#include "game/common/kit/IconMarks.h"
#include "game/data/RoleTable.h"
#include "game/fight/view/FighterArmature.h"
#include "widgets/QKPanel.h"

namespace nf::kit {

// Only the end of a name is bounded here; callers put ";" before both list and name to bound its
// start. In ";standl;run" the search for ";stand;" fails, while ";run;" is found thanks to the
// semicolon added at the end.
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

void replaceFigure(engine::Node& holder, std::shared_ptr<engine::Armature> figure, engine::Vec2 at, int z) {
    // The loop clears each child of that name, so repeated calls leave one figure at most; a null
    // figure just empties the holder.
    constexpr std::string_view kName = "figure";
    while (engine::Node* old = holder.getChildByName(kName)) holder.removeChild(old);
    if (!figure) return;
    figure->setPosition(at);
    holder.addChild(figure, z, kName);
}

namespace {

constexpr float kGroundFps = 24;
constexpr float kShadowDrop = -10;  // the shadow lies a little below the feet

// The effect is a child of the figure and inherits its mirroring, so a negative X scale is met
// with -1: two turns cancel and the ground keeps its direction. An effect that does not load is
// skipped.
void addGroundEffect(engine::Armature& figure, std::string_view name, int z, float y) {
    auto effect = engine::Armature::load("effect/" + std::string(name) + ".xml", std::string(name) + "_anim");
    if (!effect) return;
    effect->setAnimationFps(kGroundFps);
    effect->playByIndex(0, -1);
    effect->setPosition({0, y});
    // The figure's own turn and scale stay off its ground.
    effect->setScaleX(figure.getScaleX() < 0 ? -1 : 1);
    figure.addChild(effect, z);
}

}  // namespace

std::shared_ptr<engine::Armature> slotFigure(int heroTemplateId, const SlotFigureOptions& options) {
    const data::RoleRow* row = data::RoleData().objectByID(heroTemplateId);
    if (!row) return nullptr;
    auto figure = fight::createFighterArmature(row->image);
    if (!figure) return nullptr;
    const std::string movements = ";" + figure->getMovementNameStrings();
    float turn = 1;
    // These roles have a movement for each side and are not mirrored; the others share one
    // "stand", turned by a negative X scale when facing left.
    if (row->directional_sensitivity == 1) {
        const char* stand = options.facesRight ? ";standl" : ";standr";
        if (!hasMovementNamed(movements, stand)) return nullptr;
        // Adding 1 skips the leading semicolon, so ";standr" plays "standr".
        figure->play(stand + 1, -1);
    } else if (hasMovementNamed(movements, ";stand")) {
        figure->play("stand", -1);
        if (!options.facesRight) turn = -1;
    } else {
        return nullptr;
    }
    figure->setScaleX(turn * options.scale);
    figure->setScaleY(options.scale);
    // Comes after the scale is set, because addGroundEffect reads its sign.
    if (options.footEffects) {
        addGroundEffect(*figure, "main_role", 1, 0);
        addGroundEffect(*figure, "main_role2", -1, kShadowDrop);
    }
    return figure;
}

std::shared_ptr<QKPanel> podiumFigure(std::shared_ptr<engine::Armature> skeleton, std::optional<int> suitNum,
                                      float ringDrop, float scale) {
    constexpr int kFigureZ = 1, kRingZ = -1;
    if (!skeleton) return nullptr;
    auto holder = QKPanel::create();
    holder->setScale(scale);
    skeleton->play("stand", 1);
    holder->addChild(skeleton, kFigureZ);
    if (auto ring = engine::Armature::load("effect/main_role2.xml", "main_role2_anim")) {
        ring->playByIndex(0, 1);
        ring->setPosition({0, ringDrop});
        holder->addChild(ring, kRingZ);
    }
    // No suit and suit 0 both add nothing; the test also ensures that suitNum holds a value before
    // it is read.
    if (suitNum.value_or(0) > 0) OtherPlayEffectOnRole(*holder, {{0, *suitNum}});
    return holder;
}

}  // namespace nf::kit

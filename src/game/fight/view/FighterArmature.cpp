/*
 * Builds a fighter's skeleton from its picture name: the sprite-table row picks a shared rig, and
 * the head, the weapon and the robe's colour are then put on it. A name without a row gets the
 * fallback rig undressed, and null comes back when no rig can be made.
 */
#include "game/fight/view/FighterArmature.h"

#include <optional>
#include <string>

#include "engine/Armature.h"
#include "engine/SkeletonData.h"
#include "game/data/RuleTables.h"

namespace nf::fight {

namespace {

std::optional<engine::Color3> hexColour(std::string_view text) {
    // Only a # with six hex digits passes; any other text, an empty one included, gives no colour,
    // and the body slots keep theirs.
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    unsigned value = 0;
    for (char c : text.substr(1)) {
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) return std::nullopt;
        value = value * 16 + unsigned(digit);
    }
    // "#b5372a" gives red 181, green 55 and blue 42; each cast keeps the lowest eight bits.
    return engine::Color3{std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value)};
}

// The slots of the body: a silhouette is one colour from head to foot; the weapon keeps its own.
constexpr const char* kBodySlots[] = {"torso",     "head",     "arm_b_up",  "arm_b_low", "arm_f_up",
                                      "arm_f_low", "leg_b_up", "leg_b_low", "leg_f_up",  "leg_f_low"};

std::shared_ptr<engine::Armature> rig(const std::string& name) {
    auto* cache = engine::ArmatureDataCache::current();
    if (!cache || !cache->addArmatureFromFile("rig/" + name + ".json")) return nullptr;
    return engine::Armature::create(name);
}

}  // namespace

std::shared_ptr<engine::Armature> createFighterArmature(std::string_view image, std::string_view fallbackRig) {
    const data::SpineIdRow* look = data::spid().objectByID(std::string(image));
    if (!look) return fallbackRig.empty() ? nullptr : rig(std::string(fallbackRig));
    auto figure = rig(look->rig);
    if (!figure) return nullptr;
    // An empty head or weapon leaves the rig's own part in place.
    if (!look->head.empty()) figure->setPartPicture("head", "rig/head/" + look->head + ".png");
    if (!look->weapon.empty()) figure->setPartPicture("weapon", "rig/weapon/" + look->weapon + ".png");
    if (const auto robe = hexColour(look->color))
        for (const char* slot : kBodySlots) figure->setSlotColor(slot, *robe);
    return figure;
}

}  // namespace nf::fight

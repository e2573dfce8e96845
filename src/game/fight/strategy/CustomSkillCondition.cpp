/*
 * Wires the picker's buttons: the close button only closes the layer, while a condition button
 * closes it and then reports its number, 1 to 3, to the callback given through setData.
 */
#include "game/fight/strategy/CustomSkillCondition.h"

#include <string>

#include "game/common/AlertManager.h"

namespace nf::fight {

namespace {
ScreenRegistration<CustomSkillCondition> customSkillConditionRegistration{std::string(CustomSkillCondition::kPath)};
}  // namespace

CustomSkillCondition::CustomSkillCondition() : BaseLayer(std::string(kLayout)) { setClassName("CustomSkillCondition"); }

void CustomSkillCondition::registerEvents() {
    onClick("btn_close", [this] { the<AlertManager>().closeLayer(*this); });
    for (int type = 1; type <= kConditions; ++type) {
        onClick("btn_tiaojian" + std::to_string(type), [this, type] {
            // Copied before the close, so that the call below does not read a member of a closed
            // layer.
            const auto pick = pick_;
            the<AlertManager>().closeLayer(*this);
            if (pick) pick(type);
        });
    }
}

}  // namespace nf::fight

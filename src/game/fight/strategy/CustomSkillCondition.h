#pragma once
// The condition picker of a conditional slot: an opponent hurt, always, or an ally hurt.
#include <functional>
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::fight {

class CustomSkillCondition final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.fight.customSkillAi.CustomSkillCondition";
    static constexpr std::string_view kLayout = "fight/SkillStrategyTSTJ";
    static constexpr int kConditions = 3;

    CustomSkillCondition();
    void registerEvents() override;
    void setData(std::function<void(int type)> pick) { pick_ = std::move(pick); }

private:
    std::function<void(int)> pick_;
};

}  // namespace nf::fight

#pragma once
// The hit-point percent of a conditional slot, 0 to 100: the slider gives any whole percent, the buttons steps of 5.
#include <functional>
#include <string>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/QuantityPicker.h"

namespace nf::fight {

class CustomBloodChoseLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.fight.customSkillAi.CustomBloodChoseLayer";
    static constexpr std::string_view kLayout = "fight/SkillStrategyNumber";
    static constexpr int kMaxNum = 100;
    static constexpr int kStep = 5;
    static constexpr float kCloseArea = 100;

    CustomBloodChoseLayer();
    void initUI(const WidgetPtr& ui) override;
    void removeUI() override;
    void registerEvents() override;

    void setData(std::string title, int value, std::function<void(int percent)> done);
    int choiceNum() const { return picker_.count(); }

private:
    void showValue(int value);

    std::string title_;
    std::function<void(int)> done_;
    kit::QuantityPicker picker_;
};

}  // namespace nf::fight

#pragma once
// The escort race's page in the martial-world hub: the last race's champion guild with its cart and the own
// server's best guild, the icon of the stage running now, and the button into the race, held to the race's level
// and switch. It asks for the last race's results once, when it is made.
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::escort {

class BiaoCheEntranceLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "escort/BiaocheEntrance";
    static constexpr std::string_view kPath = "logic.biaoche.BiaoCheEntranceLayer";
    static constexpr int kFunctionId = 2220;

    BiaoCheEntranceLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    /// Draws the last race's results from the manager.
    void refresh();
    /// The button into the race. (Not named onEnter: that is the node's own hook, run when the page joins the
    /// scene, and the button would act as the page is built.)
    void enterRace();

private:
    /// "btn_baoming", held: in the automated-test mode it goes by the test driver's name.
    QKWidget* enter_ = nullptr;
};

}  // namespace nf::escort

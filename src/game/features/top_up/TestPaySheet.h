#pragma once
// The desktop's payment sheet: no payment is made here, so before its bill a top-up shows what is bought, for how
// much, and that it is a test payment, and goes on only when the player confirms. Cancelling asks for nothing.
#include <functional>
#include <string>
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::top_up {

class TestPaySheet final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.pay.TestPaySheet";
    static constexpr std::string_view kLayout = "top_up/TestPaySheet";

    TestPaySheet();
    static void open(const std::string& goods, int price, std::function<void()> confirmed);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void setPurchase(const std::string& goods, int price, std::function<void()> confirmed);

private:
    std::function<void()> confirmed_;
};

}  // namespace nf::top_up

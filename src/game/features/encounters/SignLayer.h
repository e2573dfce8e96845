#pragma once
// The town's sign-in popup: the hub's sign-in calendar in a frame of its own, with a close button. With no hub
// around it, the calendar asks none to redraw.
#include <memory>
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::encounters {

class NewSignLayer;

class SignLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.qiyu.SignLayer";
    static constexpr std::string_view kLayout = "encounters/SignLayer";

    SignLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void dispose() override;

    NewSignLayer* calendar() const { return body_.get(); }

private:
    std::shared_ptr<NewSignLayer> body_;
    bool bodyListening_ = false;
};

}  // namespace nf::encounters

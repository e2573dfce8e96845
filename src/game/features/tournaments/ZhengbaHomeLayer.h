#pragma once
// The server championship's page in the Wulin hall: its name, when it is fought, where its day stands and the way
// into its main screen.
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::tournaments {

class ZhengbaHomeLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.zhengba.ZhengbaHomeLayer";
    static constexpr std::string_view kLayout = "tournaments/ZhengbaHomeLayer";

    ZhengbaHomeLayer();
    void initUI(const WidgetPtr& ui) override;
    /// The hall binds its page's events each time it binds its own.
    void registerEvents() override;
    void removeEvents() override;

private:
    void drawState();

    bool registered_ = false;
};

}  // namespace nf::tournaments

#pragma once
// The screen of a hero just received: its portrait in the light of its quality, its name and quality, and a line
// about it. A tap anywhere leaves it through the return function its opener gave.
#include <functional>

#include "game/common/BaseLayer.h"

namespace nf {

class GetHeroResultLayer : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.shop.GetHeroResultLayer";
    static constexpr std::string_view kLayout = "common/GetHeroResultLayer";

    explicit GetHeroResultLayer(int heroId = 0);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    /// Called once when the player leaves the screen (the opener closes it there).
    void setReturnFun(std::function<void()> fn) { returnFun_ = std::move(fn); }
    int heroId() const { return heroId_; }
    /// Shows another hero (the tour opens the screen by path and then names one).
    void setHero(int heroId);

private:
    void leave();

    int heroId_;
    std::function<void()> returnFun_;
};

}  // namespace nf

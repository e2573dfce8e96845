#pragma once
// The popup that names a function the player has just unlocked, after a level-up: be guided to it now, or dismiss
// it for good.
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::data {
struct PlayerGuideRow;
}

namespace nf::guide {

class FunctionOpenLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.common.FunctionOpenLayer";
    static constexpr std::string_view kLayout = "guide/FunctionOpenLayerNew";

    FunctionOpenLayer();
    /// Opens the popup over the current screens for a function-open guide.
    static FunctionOpenLayer& open(const data::PlayerGuideRow& row);

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;
    void onShow() override;

    int guideId() const { return id_; }
    /// The entry animation runs once per display.
    bool first = true;

private:
    void fill(const data::PlayerGuideRow& row);
    int id_ = 0;
};

}  // namespace nf::guide

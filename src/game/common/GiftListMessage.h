#pragma once
// A preview of what a reward configuration holds, in a row of icons with their names; an optional OK button closes
// the preview and then runs its opener's function.
#include <functional>

#include "game/common/BaseLayer.h"

namespace nf {

class GiftListMessage : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "common/GiftListMessage";

    GiftListMessage();
    void registerEvents() override;
    void onShow() override;

    void loadData(int rewardId, bool okShown, std::function<void()> onOk);

    int rewardId = 0;
    bool isEnable = false;

private:
    void fill();
    std::function<void()> callback_;
};

}  // namespace nf

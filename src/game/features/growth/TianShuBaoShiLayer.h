#pragma once
// A sky book's two gem holes: whether each is open and what it holds, the best gem of the bag that fits, and the
// buttons to set and take out a gem in each.
#include <string_view>

#include "game/features/growth/SkyBookScreen.h"

namespace nf::growth {

class TianShuBaoShiLayer final : public SkyBookScreen {
public:
    static constexpr std::string_view kPath = "logic.tianshu.TianShuBaoShiLayer";
    TianShuBaoShiLayer() : SkyBookScreen("TianShuBaoShiLayer") {}

    /// The book and the hole first looked at (1 or 2).
    void loadData(std::int64_t instanceId, int hole = 1) {
        SkyBookScreen::loadData(instanceId);
        hole_ = hole;
    }

protected:
    Content content() override;

private:
    int hole_ = 1;
};

}  // namespace nf::growth

#pragma once
// A sky book's comprehension: the five stages with the values rolled so far and their colour, the stage chosen with
// its cost and its pending roll, how often the book was comprehended and what that and the best rolls reached, and
// the buttons to comprehend the chosen stage and to keep its pending roll. It asks for the book's records on opening.
#include <string_view>

#include "game/features/growth/SkyBookScreen.h"

namespace nf::growth {

class TianShuCanWuLayer final : public SkyBookScreen {
public:
    static constexpr std::string_view kPath = "logic.tianshu.TianShuCanWuLayer";
    static constexpr int kStages = 5;
    TianShuCanWuLayer() : SkyBookScreen("TianShuCanWuLayer") {}

    void onShow() override;
    int stage() const { return stage_; }

protected:
    Content content() override;

private:
    std::string stageLine(const CardSkyBook& book, int stage) const;

    int stage_ = 1;
    bool asked_ = false;
};

}  // namespace nf::growth

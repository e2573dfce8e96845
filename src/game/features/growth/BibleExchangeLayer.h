#pragma once
// Exchanging a free sky book for another book of its quality: the book given, the book chosen in its place (paged),
// the price, and the button that exchanges them. The new book starts at level 1.
#include <optional>
#include <string_view>

#include "game/features/growth/SkyBookScreen.h"

namespace nf::growth {

class BibleExchangeLayer final : public SkyBookScreen {
public:
    static constexpr std::string_view kPath = "logic.tianshu.BibleExchangeLayer";
    BibleExchangeLayer() : SkyBookScreen("BibleExchangeLayer") {}

    void setSelectId(std::int64_t instanceId) { loadData(instanceId); }
    void registerEvents() override;
    /// The templates the book can be exchanged for: the other sky books of its quality.
    static std::vector<int> targetsOf(const CardSkyBook& book);

protected:
    Content content() override;

private:
    int target_ = 0;
};

}  // namespace nf::growth

#pragma once
// The heart-method exchange: a free method becomes another of the same quality, keeping its growth, for the
// exchange table's price. The player picks the method and the one it becomes.
#include <optional>
#include <string_view>

#include "game/features/growth/XinFaScreen.h"

namespace nf::growth {

class XinFaZhihuanLayer final : public XinFaScreen {
public:
    static constexpr std::string_view kPath = "logic.xinfa.XinFaZhihuanLayer";
    XinFaZhihuanLayer() : XinFaScreen("XinFaZhihuanLayer") {}

    void setSelectId(std::int64_t instanceId);
    /// The template the method would become.
    std::optional<int> target() const { return target_; }

protected:
    Content content() override;

private:
    /// The templates the method may become, in table order.
    std::vector<int> targetsOf(const CardXinFa& m) const;
    void pickMethod(int by);
    void pickTarget(int by);

    std::optional<int> target_;
};

}  // namespace nf::growth

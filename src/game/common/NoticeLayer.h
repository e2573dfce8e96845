#pragma once
// A titled notice of up to five lines with OK and a close button; both close the notice first and then run what the
// opener gave.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/common/BaseLayer.h"

namespace nf {

class NoticeLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.common.NoticeLayer";
    static constexpr std::string_view kLayout = "common/Notice";
    static constexpr int kLines = 5;

    NoticeLayer();
    void registerEvents() override;

    void setTitle(const std::optional<std::string>& text);
    /// The i-th text to line i; lines without one keep the layout's; texts past the fifth are not shown.
    void setMsg(const std::vector<std::string>& lines);
    void setBtnHandle(std::function<void()> onOk, std::function<void()> onClose = nullptr);

private:
    std::function<void()> onOk_, onClose_;
};

}  // namespace nf

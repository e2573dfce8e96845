#pragma once
// A titled tip for a timed bonus, with the time left counting down each second when the opener gives one.
#include <optional>
#include <string>

#include "game/common/BaseLayer.h"
#include "game/common/kit/Countdown.h"

namespace nf {

class TipsMessage final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.common.TipsMessage";
    static constexpr std::string_view kLayout = "common/TxtTipLayer";

    TipsMessage();
    void initUI(const WidgetPtr& ui) override;
    void removeUI() override;

    /// Title and text; with seconds the time left shows and counts down to zero (a later call replaces it).
    void setText(const std::string& title, const std::string& text, std::optional<long long> seconds = std::nullopt);

    /// The time left as the tip writes it: days only when there are any.
    static std::string leftTime(long long seconds);

    static TipsMessage& open(const std::string& title, const std::string& text,
                             std::optional<long long> seconds = std::nullopt);

private:
    kit::Countdown countdown_;
};

}  // namespace nf

#pragma once
// The three scrolling strips: the marquee over any scene but a fight, and the town's server-chat and big-spender
// banners. Each scrolls one text and tells the notices' manager when it has passed.
#include <cstdint>
#include <memory>
#include <string>

#include "game/common/BaseLayer.h"

namespace nf {
class BaseScene;
class QKScrollRichText;
class QKArmature;
}  // namespace nf

namespace nf::chat {

class NotifyBanner : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "chat/NotifyMessage";
    static constexpr int kZOrder = 500;

    struct Strip {
        float width = 0, height = 50;
        Vec2 at;
        float speed = 2.5f;
        int z = 10;
    };

    NotifyBanner(Strip strip, std::function<void()> onPassed);
    void initUI(const WidgetPtr& ui) override;
    void removeUI() override;
    /// Gives the text to the scrolling strip while it exists.
    void ShowText(const std::string& text);

protected:
    Strip strip_;
    std::function<void()> onPassed_;
    std::weak_ptr<QKScrollRichText> text_;
};

/// The marquee: one of the current scene's screens, with the toasts and the loading veil above the scene's own and
/// whole screens, across the bottom of the window. It takes no touch: a tap on it reaches what lies below. A popup
/// covers it: it keeps out of sight, still scrolling, while one stands open on its scene. On the town it ends before
/// the buttons of the bottom right corner, whose captions it would cover, and its text passes inside it.
class NotifyMessageLayer final : public NotifyBanner {
public:
    /// How much of the ground's ink lets what lies below show through.
    static constexpr std::uint8_t kGroundOpacity = 150;
    static constexpr float kHeight = 50;
    /// Between the band's end and the first button it stands clear of.
    static constexpr float kGap = 8;

    /// A band from the window's left edge, `span` wide (the window's width when 0).
    explicit NotifyMessageLayer(float span = 0);
    /// The ground runs under the band's whole width, and lets the controls below it show.
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    /// Created, placed at the bottom of the scene and started.
    static std::shared_ptr<NotifyMessageLayer> show(BaseScene& scene, const std::string& text);

private:
    /// Shown unless a popup stands open on the scene it belongs to.
    void followPopups();
    /// Ends again before the town's bottom right buttons where they have moved since the band began.
    void refit();

    float span_;
};

/// A banner on the town's menu layer, its strip clear of the town's rows of buttons.
class TownBanner final : public NotifyBanner {
public:
    enum class Kind { ServerChat, Tuhao };
    /// The banners' height on the town when no button stands in the way; lower where the rows reach down.
    static constexpr float kY = 466;
    /// The server chat's strip, and the least of it that may run where the rows and the heroes leave less.
    static constexpr float kServerChatWidth = 644, kLeastServerChatWidth = 360;

    /// A strip of that width (the kind's own when 0).
    explicit TownBanner(Kind kind, float width = 0);
    void initUI(const WidgetPtr& ui) override;
    /// The ground for the sender's VIP level, or the big spender's animated frame.
    void setVipLevel(int level);
    /// Shown only on the town: null elsewhere.
    static std::shared_ptr<TownBanner> show(Kind kind, const std::string& text, int vipLevel);
    Kind kind() const { return kind_; }

private:
    Kind kind_;
    QKArmature* frame_ = nullptr;
};

/// The ground picture of the server-chat banner for a sender's VIP level.
std::string serverChatGround(int vipLevel);

}  // namespace nf::chat

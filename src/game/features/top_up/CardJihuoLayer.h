#pragma once
// A month card was bought: what it gave at once and what it gives each day.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf {
class QKRichText;
}

namespace nf::top_up {

class CardJihuoLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "top_up/CardJihuo";

    CardJihuoLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    /// The notice's text; nothing changes without one.
    void setTextMsg(const std::string& text);
    const std::string& text() const { return text_; }

private:
    QKRichText* rich_ = nullptr;
    std::string text_;
};

/// A top-up ticket added ingots to the purchase; a tap anywhere closes it.
class TicketSuccessLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "top_up/Zengquansuccess";

    TicketSuccessLayer();
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void setValue(std::int64_t sycee) { value_ = sycee; }
    void setIcon(int icon) { icon_ = icon; }
    /// Runs once when the screen goes away.
    void setCloseCallback(std::function<void()> callback) { closeCallback_ = std::move(callback); }

private:
    std::int64_t value_ = 0;
    int icon_ = 1;
    std::function<void()> closeCallback_;
    bool firstShow_ = true;  // the opening plays on the first showing after each build or removal
};

}  // namespace nf::top_up

#pragma once
// The popup that presents a found update: its title, what it brings and the one button that starts it.
#include <functional>
#include <string>
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::update {

class UpdateNotice final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.login.UpdateNotice";
    static constexpr std::string_view kLayout = "update/UpdateNotice";

    UpdateNotice();
    void registerEvents() override;
    void setTitle(const std::string& text);
    void setcontent(const std::string& text);
    /// The button closes the popup, then calls this with the popup's data.
    void setBtnHandle(std::function<void(const std::any&)> handler) { handler_ = std::move(handler); }

private:
    std::function<void(const std::any&)> handler_;
};

}  // namespace nf::update

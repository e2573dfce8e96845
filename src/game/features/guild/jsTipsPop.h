#pragma once
// A confirm popup whose layout its opener gives (the guild hall's leave question): title as text or picture, message,
// a line of warning and the two answers. OK closes the popup and then calls its handler with the popup's data;
// cancel calls its own handler, which closes the popup, or closes it when there is none.
#include <any>
#include <functional>
#include <optional>
#include <string>

#include "game/common/BaseLayer.h"

namespace nf::guild {

class jsTipsPop final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.faction.jsTipsPop";
    static constexpr std::string_view kLayout = "guild/jsTipsPop";
    using Handler = std::function<void(const std::any& data)>;

    jsTipsPop();
    /// The popup is empty until its layout is given; this builds it and binds its events.
    void initLayer() override {}
    void setUIConfig(std::string_view layout);
    void setTitle(const std::optional<std::string>& text);
    void setTitleImg(const std::optional<std::string>& path);
    void setMsg(const std::optional<std::string>& text);
    void setTipsMsg(const std::optional<std::string>& text);
    void setBtnOkText(const std::optional<std::string>& text);
    void setBtnCancelText(const std::optional<std::string>& text);
    void setBtnHandle(Handler onOk, Handler onCancel);
};

}  // namespace nf::guild

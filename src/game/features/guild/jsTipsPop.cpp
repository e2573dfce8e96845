/*
 * Fills a confirm popup whose widgets depend on the layout it is given. setUIConfig comes first,
 * because the setters and setBtnHandle look their widgets up by name at the moment of the call and
 * skip those they do not find.
 */
#include "game/features/guild/jsTipsPop.h"

#include "game/common/AlertManager.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::guild {
namespace {

const ScreenRegistration<jsTipsPop> jsTipsPopRegistration{std::string(jsTipsPop::kPath)};

// Writes a value only when both the widget and the value exist. A layout may therefore leave a
// widget out, and a nullopt keeps the text or picture of the layout, while an empty string is
// still written.
template <class W, class F>
void setIfThere(BaseLayer& popup, std::string_view widget, const std::optional<std::string>& value, F set) {
    auto* w = popup.findOptional<W>(widget);
    if (w && value) set(*w, *value);
}

}  // namespace

jsTipsPop::jsTipsPop() { setClassName("jsTipsPop"); }

void jsTipsPop::setUIConfig(std::string_view layout) { init(layout); }

void jsTipsPop::setTitle(const std::optional<std::string>& text) {
    setIfThere<QKLabel>(*this, "txt_title", text, [](QKLabel& l, const std::string& t) { l.setText(t); });
}

void jsTipsPop::setTitleImg(const std::optional<std::string>& path) {
    setIfThere<QKImage>(*this, "img_title", path, [](QKImage& i, const std::string& p) {
        i.setTexture(p);
        i.setVisible(true);
    });
}

void jsTipsPop::setMsg(const std::optional<std::string>& text) {
    setIfThere<QKLabel>(*this, "txt_message", text, [](QKLabel& l, const std::string& t) { l.setText(t); });
}

void jsTipsPop::setTipsMsg(const std::optional<std::string>& text) {
    setIfThere<QKLabel>(*this, "txt_tips", text, [](QKLabel& l, const std::string& t) { l.setText(t); });
}

void jsTipsPop::setBtnOkText(const std::optional<std::string>& text) {
    setIfThere<QKButton>(*this, "btn_ok", text, [](QKButton& b, const std::string& t) { b.setText(t); });
}

void jsTipsPop::setBtnCancelText(const std::optional<std::string>& text) {
    setIfThere<QKButton>(*this, "btn_cancel", text, [](QKButton& b, const std::string& t) { b.setText(t); });
}

void jsTipsPop::setBtnHandle(Handler onOk, Handler onCancel) {
    if (auto* ok = findOptional("btn_ok"))
        onClick(*ok, [this, onOk] {
            // Copied before the close because the handler runs after it and must not depend on
            // what the popup still holds by then.
            const std::any payload = data();
            the<AlertManager>().closeGivenOrTop(this);
            if (onOk) onOk(payload);
        });
    if (auto* cancel = findOptional("btn_cancel"))
        onClick(*cancel, [this, onCancel] {
            // Returns without closing, so a cancel handler that wants the popup gone has to close
            // it itself.
            if (onCancel) return onCancel(data());
            the<AlertManager>().close(LayerTween::Tween1);
        });
}

}  // namespace nf::guild

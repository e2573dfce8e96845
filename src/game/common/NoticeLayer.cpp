/*
 * Shows a notice whose buttons are bound once in registerEvents but look up their handlers at the
 * click. The opener may therefore call setBtnHandle after the buttons are bound, and the latest
 * pair counts.
 */
#include "game/common/NoticeLayer.h"

#include "framework/core/Log.h"
#include "game/common/AlertManager.h"
#include "widgets/QKLabel.h"

namespace nf {

namespace {
ScreenRegistration<NoticeLayer> noticeLayerRegistration{std::string(NoticeLayer::kPath)};
}

NoticeLayer::NoticeLayer() : BaseLayer(std::string(kLayout)) {
    setName("NoticeLayer");
    setClassName("NoticeLayer");
}

void NoticeLayer::registerEvents() {
    // Closing lets the notice go at the end of the frame: the handler is taken out first.
    onClick("btn_ok", [this] {
        // The copy is local because onOk_ belongs to the notice being closed; an empty handler
        // just closes.
        auto onOk = onOk_;
        the<AlertManager>().closeGivenOrTop(this);
        if (onOk) onOk();
    });
    onClick("Btn_close", [this] {
        auto onClose = onClose_;
        the<AlertManager>().closeGivenOrTop(this);
        if (onClose) onClose();
    });
}

void NoticeLayer::setTitle(const std::optional<std::string>& text) {
    if (text) find<QKLabel>("txt_biaoti")->setText(*text);
}

void NoticeLayer::setMsg(const std::vector<std::string>& lines) {
    if (lines.size() > kLines) logWarning("notice: only the first five of " + std::to_string(lines.size()) + " lines");
    // Labels count from 1: lines[0] goes to txt_message1.
    for (std::size_t i = 0; i < lines.size() && i < kLines; ++i)
        find<QKLabel>("txt_message" + std::to_string(i + 1))->setText(lines[i]);
}

// Replaces both handlers together; leaving out onClose clears an earlier one.
void NoticeLayer::setBtnHandle(std::function<void()> onOk, std::function<void()> onClose) {
    onOk_ = std::move(onOk);
    onClose_ = std::move(onClose);
}

}  // namespace nf

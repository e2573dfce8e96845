#include "game/common/TuhaoPopLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/kit/KeyboardLift.h"
#include "game/common/kit/TypedText.h"
#include "game/data/ItemTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTextField.h"

namespace nf {

namespace {
ScreenRegistration<TuhaoPopLayer> registration{std::string(TuhaoPopLayer::kPath)};

constexpr float kItemScale = 0.5f;

}  // namespace

TuhaoPopLayer::TuhaoPopLayer() : BaseLayer(std::string(kLayout)) { setClassName("TuhaoPopLayer"); }

void TuhaoPopLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    field_ = find<QKTextField>("input_content");
    field_->setPlaceHolder(data::text("tuhao_pop_placeholder"));
    field_->setCursorEnabled(true);
    field_->setMaxLengthEnabled(true);
    field_->setMaxLength(kFieldBytes);
    find("img_item")->setScale(kItemScale);
    setTimesInfo(Cost::None);
}

void TuhaoPopLayer::registerEvents() {
    // Each closes the dialog first; the handler is copied, as closing lets the dialog go at the end of the frame.
    onClick("btn_ok", [this] {
        const std::string said = text();
        const auto keep = onOk_;
        the<AlertManager>().closeGivenOrTop(this);
        if (keep) keep(said);
    });
    onClick("btn_cancel", [this] {
        const auto keep = onCancel_;
        the<AlertManager>().closeGivenOrTop(this);
        if (keep) keep();
    });
    // While the keyboard is up the dialog stands above it, the text cut as typed; when it goes (a tap beside the
    // field puts it away) the dialog comes back down and the text loses what the chat cannot show.
    kit::liftWithKeyboard(
        *field_, *find("panel_frame"), kKeyboardLift, [this] { keepCut(false); }, [this] { keepCut(true); });
}

void TuhaoPopLayer::keepCut(bool filter) {
    std::string cut = kit::cutText(field_->getText(), limit_);
    if (filter) cut = kit::printByte(cut);
    if (cut != field_->getText()) field_->setText(cut);
}

void TuhaoPopLayer::setHandlers(OkHandler onOk, std::function<void()> onCancel) {
    onOk_ = std::move(onOk);
    onCancel_ = std::move(onCancel);
}

void TuhaoPopLayer::setTitle(const std::optional<std::string>& text) {
    if (text) find<QKLabel>("txt_title")->setText(*text);
}

void TuhaoPopLayer::setMsg(const std::optional<std::string>& text) { field_->setText(text.value_or("")); }

void TuhaoPopLayer::setTimesInfo(Cost cost, int count, std::optional<int> itemId) {
    auto* line = find<QKLabel>("txt_times");
    auto* icon = find<QKImage>("img_item");
    auto* owned = find<QKLabel>("txt_item");
    line->setVisible(cost != Cost::Item);
    icon->setVisible(false);
    owned->setVisible(false);
    if (cost == Cost::None) return line->setText(data::text("common_vip_not_tuhao1"));
    if (cost == Cost::Free)
        return line->setText(data::stringUtils::format(data::text("tuhao_pop_free_times"), count).value_or(""));
    if (const auto* item = itemId ? data::ItemData().objectByID(*itemId) : nullptr) {
        icon->setTexture(item->GetPath());
        icon->setVisible(true);
    }
    owned->setText(std::to_string(count));
    owned->setVisible(true);
}

void TuhaoPopLayer::setContectMaxLength(std::optional<int> bytes) {
    limit_ = bytes && *bytes > 0 ? *bytes : kDefaultLimit;
    field_->setMaxLength(kFieldBytes);
}

std::string TuhaoPopLayer::text() const { return field_->getText(); }

}  // namespace nf

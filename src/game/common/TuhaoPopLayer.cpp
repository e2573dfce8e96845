#include "game/common/TuhaoPopLayer.h"

#include "game/common/AlertManager.h"
#include "game/data/ItemTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTextField.h"

namespace nf {

namespace {
ScreenRegistration<TuhaoPopLayer> registration{std::string(TuhaoPopLayer::kPath)};
}

TuhaoPopLayer::TuhaoPopLayer() : BaseLayer(std::string(kLayout)) { setClassName("TuhaoPopLayer"); }

void TuhaoPopLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    field_ = find<QKTextField>("input_content");
    field_->setPlaceHolder(data::text("tuhao_pop_placeholder"));
    setTimesInfo(Cost::None);
}

void TuhaoPopLayer::registerEvents() {
    onClick("btn_ok", [this] {
        // Copied first: closing lets the dialog go at the end of the frame.
        const std::string said = text();
        const auto keep = onOk_;
        the<AlertManager>().closeGivenOrTop(this);
        if (keep) keep(said);
    });
    onClick("btn_cancel", [this] {
        if (onCancel_) {
            const auto keep = onCancel_;
            return keep();
        }
        the<AlertManager>().closeGivenOrTop(this);
    });
}

void TuhaoPopLayer::setHandlers(OkHandler onOk, std::function<void()> onCancel) {
    onOk_ = std::move(onOk);
    onCancel_ = std::move(onCancel);
}

void TuhaoPopLayer::setTitle(const std::optional<std::string>& text) {
    if (text) find<QKLabel>("txt_title")->setText(*text);
}

void TuhaoPopLayer::setMsg(const std::optional<std::string>& text) {
    if (text) find<QKLabel>("txt_message")->setText(*text);
}

void TuhaoPopLayer::setTimesInfo(Cost cost, int count, std::optional<int> itemId) {
    auto* line = find<QKLabel>("txt_times");
    auto* icon = find<QKImage>("img_item");
    line->setVisible(cost != Cost::None);
    icon->setVisible(false);
    if (cost == Cost::Free) {
        line->setText(data::stringUtils::format(data::text("tuhao_pop_free_times"), count).value_or(""));
    } else if (cost == Cost::Item) {
        const auto* item = itemId ? data::ItemData().objectByID(*itemId) : nullptr;
        line->setText(
            data::stringUtils::format(data::text("tuhao_pop_item_cost"), item ? item->name : "", count).value_or(""));
        if (item) {
            icon->setTexture(item->GetPath());
            icon->setVisible(true);
        }
    }
}

void TuhaoPopLayer::setContectMaxLength(std::optional<int> characters) {
    const bool limited = characters && *characters > 0;
    field_->setMaxLengthEnabled(limited);
    if (limited) field_->setMaxLength(*characters);
}

std::string TuhaoPopLayer::text() const { return field_->getText(); }

}  // namespace nf

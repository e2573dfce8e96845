/*
 * Opens confirm dialogs from a set of options and turns button clicks into calls of the opener's
 * handlers. The layout is built late, by setUp, so everything that touches widgets must follow it.
 * Both dialog kinds share bindButtons, the plain one through adapters that drop the check box's
 * state. Plain messages are re-wrapped to balance their lines, while rich ones are drawn by a
 * separate widget in the label's place.
 */
#include "game/common/OperateSure.h"

#include "engine/LineBreaks.h"
#include "engine/Utf8.h"
#include "framework/net/NetClient.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/DialogHost.h"
#include "messages/common.h"
#include "widgets/QKButton.h"
#include "widgets/QKCheckBox.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKRichText.h"
#include "widgets/WidgetHost.h"

namespace nf {

namespace {
ScreenRegistration<OperateSure> plain{std::string(OperateSure::kPath)};
ScreenRegistration<OperateSureTip> tip{std::string(OperateSureTip::kPath)};
constexpr std::string_view kRichName = "txt_message_rich";

/// Closes the dialog itself when it is open (a screen pushed over it meanwhile stays), else the top screen.
void closeDialog(BaseLayer& dialog) { the<AlertManager>().closeGivenOrTop(&dialog); }
}  // namespace

OperateSure::OperateSure() {
    setName("OperateSure");
    setClassName("OperateSure");
}

// Must run before setUp, which dereferences uiconfig without a check. Values the opener gave are
// kept.
void OperateSure::fillDefaults(SureOptions& options, bool tip) {
    if (!options.uiconfig) options.uiconfig = std::string(tip ? OperateSureTip::kLayout : kLayout);
    if (!options.showtype) options.showtype = LayerMode::BlockAndGrayClose;
    if (!options.tweentype) options.tweentype = LayerTween::Tween1;
}

// After setUp the order matters little among the setters, but before it they would find no
// widgets; show comes last so that the dialog appears filled.
OperateSure& OperateSure::open(Handler onOk, Handler onCancel, SureOptions options) {
    fillDefaults(options);
    auto& dialog = the<AlertManager>().addLayerByFile<OperateSure>(kPath, options.showtype, options.tweentype);
    dialog.setUp(options);
    dialog.setBtnHandle(std::move(onOk), std::move(onCancel));
    dialog.setData(options.data);
    dialog.setTitle(options.title);
    dialog.setTitleImg(options.titleImg);
    if (options.isRich)
        dialog.setRichMsg(options.msg);
    else
        dialog.setMsg(options.msg);
    dialog.setBtnOkText(options.okText);
    dialog.setBtnCancelText(options.cancelText);
    the<AlertManager>().show();
    return dialog;
}

void OperateSure::setUp(const SureOptions& options) {
    if (auto* scene = currentScene()) toScene = engine::NodeRef(scene->shared());
    setUIConfig(*options.uiconfig);
}

// Does not look at isRich: the message is always set as plain text.
void OperateSure::setTipTexts(const SureOptions& options) {
    setData(options.data);
    setTitle(options.title);
    setMsg(options.msg);
    setTitleImg(options.titleImg);
    setBtnOkText(options.okText);
    setBtnCancelText(options.cancelText);
}

void OperateSure::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    message_ = findOptional<QKLabel>("txt_message");
}

// The cached pointer is cleared before the widgets go, so that a later setMsg returns early
// instead of using a dead label.
void OperateSure::removeUI() {
    message_ = nullptr;
    BaseLayer::removeUI();
}

void OperateSure::setUIConfig(std::string_view layoutPath) { init(layoutPath); }

void OperateSure::setBtnHandle(Handler onOk, Handler onCancel) {
    TipHandler cancel;
    // Wrapped only when given: an empty TipHandler is how bindButtons knows that cancel should
    // close the dialog, and a wrapper around nothing would count as a handler.
    if (onCancel) cancel = [onCancel](const std::any& data, bool) { onCancel(data); };
    bindButtons([onOk](const std::any& data, bool) { onOk(data); }, std::move(cancel), true);
}

void OperateSure::bindButtons(TipHandler onOk, TipHandler onCancel, bool reportsFunnel) {
    if (auto* ok = findOptional("btn_ok")) {
        onClick(*ok, [this, onOk, reportsFunnel] {
            if (reportsFunnel) report(kFunnelOk);
            // What the handler needs is copied first: closing lets the dialog go at the end of the frame.
            const std::any data = data_;
            // Read before closing, while the check box still exists.
            const bool box = ticked();
            const auto keep = onOk;
            closeDialog(*this);
            if (keep) keep(data, box);
        });
    }
    if (auto* cancel = findOptional("btn_cancel")) {
        onClick(*cancel, [this, onCancel, reportsFunnel] {
            // With a handler, cancel neither reports nor closes. The data and the handler are
            // copied first because the handler may close the dialog that owns them.
            if (onCancel) {
                const std::any data = data_;
                const auto keep = onCancel;
                keep(data, ticked());
                return;
            }
            if (reportsFunnel) report(kFunnelCancel);
            closeDialog(*this);
        });
    }
}

bool OperateSure::ticked() const {
    const auto* box = findOptional<QKCheckBox>("CheckBox_Game_1");
    return box && box->getSelectedState();
}

void OperateSure::report(int step) const {
    // Sends nothing unless the team level is exactly 4 and the game has a network client.
    if (dialogHost().teamLevel() != kFunnelLevel || !Game::current().find<net::NetClient>()) return;
    the<net::NetClient>().send(c2s::DATA_COLLECT_REQUEST{step});
}

void OperateSure::setTitle(const std::optional<std::string>& text) {
    if (auto* title = findOptional<QKLabel>("txt_title"); title && text) title->setText(*text);
}

void OperateSure::setTitleImg(const std::optional<std::string>& path) {
    if (auto* image = findOptional<QKImage>("img_title"); image && path) image->setTexture(*path);
}

void OperateSure::setMsg(const std::optional<std::string>& text) {
    if (!message_ || !text) return;
    message_->setText(*text);
    // Comes after setText, since the balancing measures the label's current text.
    balanceLines(*message_);
}

void OperateSure::balanceLines(QKLabel& label) {
    // A message that wraps is laid in the narrowest width that keeps its number of lines, about its own centre, of
    // those whose lines, as the text kit cuts them, end most often where a clause ends ("...层数，" over "是否继续？"
    // rather than "...可扫" over "荡的层数..."). The kit keeps its last line from holding a character or two alone.
    const Size area = label.getTextAreaSize();
    // Without a text area width there is nothing to wrap within, so the label is left alone.
    if (area.width <= 0) return;
    // The width is remembered from the first message because the label is narrowed below;
    // otherwise a later, longer message would be held to the width chosen for an earlier one.
    if (!layoutWidth_) layoutWidth_ = area.width;
    const float full = *layoutWidth_;
    // How a width lays the message: its extent (its lines, or its height where no font engine tells them) and how
    // many of its lines end at a pause.
    struct Laid {
        float extent = 0;
        std::size_t pauses = 0;
    };
    const auto lay = [&](float width) {
        const auto lines =
            WidgetHost::textLines(label.getText(), label.getFontName(), label.getFontSize(), {width, area.height});
        if (lines.empty())
            return Laid{
                WidgetHost::measureText(label.getText(), label.getFontName(), label.getFontSize(), width).height};
        Laid laid{static_cast<float>(lines.size())};
        for (const std::string& line : lines)
            if (engine::endsAtPause(engine::decodeUtf8(line))) ++laid.pauses;
        return laid;
    };
    const Laid whole = lay(full);
    float narrow = full;
    // Width 0 stands for no wrapping, so this holds only when the full width adds lines beyond the
    // message's own breaks.
    if (whole.extent > lay(0).extent) {
        std::size_t best = whole.pauses;
        // Tries widths in steps of 1. Say full is 400 and gives two lines with one pause: 200
        // gives three lines and is skipped, 230 gives two lines with one pause and is taken, 260
        // gives two pauses and replaces it. Wider ones with two pauses are not narrower than 260,
        // so it stays. Such a search lays the text out 200 times.
        for (float width = std::floor(full / 2); width < full; ++width) {
            const Laid laid = lay(width);
            if (laid.extent != whole.extent || laid.pauses < best) continue;
            if (laid.pauses > best || width < narrow) narrow = width, best = laid.pauses;
        }
    }
    // Keeps the centre in place for any anchor. With anchor 0, going from 400 to 300 moves x by
    // 50; with 0.5 it moves nothing. It starts from the current width, not the remembered one,
    // because the position already includes earlier shifts.
    const float shift = (area.width - narrow) * (0.5f - label.getAnchorPoint().x);
    label.setTextAreaSize({narrow, area.height});
    label.setPosition({label.getPosition().x + shift, label.getPosition().y});
}

void OperateSure::setRichMsg(const std::optional<std::string>& markup) {
    if (!message_ || !markup) return;
    auto* parent = dynamic_cast<QKWidget*>(message_->getParent());
    if (!parent) return;
    std::shared_ptr<QKRichText> rich;
    // A rich text from an earlier call is reused, so repeated messages do not stack up.
    if (auto* old = dynamic_cast<QKRichText*>(parent->getChildByName(kRichName)))
        rich = std::static_pointer_cast<QKRichText>(old->shared());
    else {
        rich = QKRichText::create();
        rich->setName(std::string(kRichName));
        parent->addChild(rich);
    }
    const Size area = message_->getTextAreaSize();
    // A label without a text area lends its own width instead.
    rich->setRichTextSize({area.width > 0 ? area.width : message_->getSize().width, 0});
    rich->setFontSize(message_->getFontSize());
    // The label's ink: a text area carries it as its colour, a one-line label as its fill.
    const Color3 white{255, 255, 255};
    // White is taken as a colour that was not set, and the fill colour is used.
    const Color3 ink = message_->getColor() == white ? message_->getFontFillColor() : message_->getColor();
    rich->setFontColor({ink.r, ink.g, ink.b, 255});
    rich->setAnchorPoint(message_->getAnchorPoint());
    rich->setPosition(message_->getPosition());
    rich->setText(*markup);
    // The label is emptied, or the message would be drawn twice; it stays as the model for place
    // and font.
    message_->setText("");
}

void OperateSure::setBtnOkText(const std::optional<std::string>& text) {
    if (auto* ok = findOptional<QKButton>("btn_ok"); ok && text) ok->setText(*text);
}

void OperateSure::setBtnCancelText(const std::optional<std::string>& text) {
    if (auto* cancel = findOptional<QKButton>("btn_cancel"); cancel && text) cancel->setText(*text);
}

OperateSureTip::OperateSureTip() {
    setName("OperateSureTip");
    setClassName("OperateSureTip");
}

OperateSureTip& OperateSureTip::open(Handler onOk, Handler onCancel, SureOptions options) {
    fillDefaults(options, true);
    auto& dialog = the<AlertManager>().addLayerByFile<OperateSureTip>(kPath, options.showtype, options.tweentype);
    dialog.setUp(options);
    dialog.setBtnHandle(std::move(onOk), std::move(onCancel));
    dialog.setTipTexts(options);
    the<AlertManager>().show();
    return dialog;
}

// Unlike the base's optional widgets, these two are looked up with find, so a layout given in
// uiconfig has to contain both.
void OperateSureTip::initUI(const WidgetPtr& ui) {
    OperateSure::initUI(ui);
    checkBox_ = find<QKCheckBox>("CheckBox_Game_1");
    extra_ = find<QKLabel>("Label_Game_2");
    extra_->setVisible(false);
}

void OperateSureTip::removeUI() {
    checkBox_ = nullptr;
    extra_ = nullptr;
    OperateSure::removeUI();
}

// Hides the base's function rather than overriding it: a call through an OperateSure reference
// takes the plain version, without the tick. No funnel step is reported here.
void OperateSureTip::setBtnHandle(Handler onOk, Handler onCancel) {
    bindButtons(std::move(onOk), std::move(onCancel), false);
}

void OperateSureTip::showFreshTip(const std::string& text) {
    // Null before the layout is built and after removeUI.
    if (!extra_) return;
    extra_->setVisible(true);
    extra_->setText(text);
}

}  // namespace nf

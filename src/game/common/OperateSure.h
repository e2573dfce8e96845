#pragma once
// The shared confirm dialogs: a title (text or picture), a message, OK and cancel. The opener gives what the two
// buttons do; the dialog holds no game logic. OK closes the dialog first and then runs the handler, so whatever it
// opens lands where the dialog was. A cancel handler replaces the closing: the opener closes the dialog in it.
//
// OperateSureTip adds a check box (most openers use it as "do not remind me again", see kit/ConfirmDialog.h), handed
// to both handlers as its ticked state, and an extra line that stays hidden until showFreshTip fills it.
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf {

class QKCheckBox;
class QKLabel;
enum class LayerMode;
enum class LayerTween;

/// What an opener may change of a confirm dialog; whatever is absent keeps the layout's own.
struct SureOptions {
    /// The layout (default "common/OperateSure", the tip dialog's "common/OperateSureTip").
    std::optional<std::string> uiconfig{};
    std::optional<std::string> title{}, titleImg{}, msg{}, okText{}, cancelText{};
    /// The message is rich text (plain dialog only).
    bool isRich = false;
    /// Handed back to both handlers.
    std::any data{};
    /// Default: the veil closes the dialog, and it opens with the usual tween.
    std::optional<LayerMode> showtype{};
    std::optional<LayerTween> tweentype{};
    /// The cost dialog only: the cost, the picture shown beside it (a token's or a currency's) and the OK button's
    /// picture.
    std::optional<double> costValue{};
    std::optional<std::string> costType{};
    std::optional<std::string> btnPic{};
};

class OperateSure : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.common.OperateSure";
    static constexpr std::string_view kLayout = "common/OperateSure";
    /// The funnel step reported for a confirmation at this level (a new player's fourth level).
    static constexpr int kFunnelLevel = 4;
    static constexpr int kFunnelOk = 3;
    static constexpr int kFunnelCancel = 2;

    using Handler = std::function<void(const std::any& data)>;

    OperateSure();
    /// Fills in the defaults of the options (the tip dialog's layout with tip).
    static void fillDefaults(SureOptions& options, bool tip = false);
    /// Opens the dialog over the current scene: defaults filled in, layout, handlers, data, texts, then shown.
    static OperateSure& open(Handler onOk, Handler onCancel = nullptr, SureOptions options = {});

    /// The layout comes later, through setUIConfig.
    void initLayer() override {}
    void initUI(const WidgetPtr& ui) override;
    void removeUI() override;

    /// Builds the dialog from a layout; the first call after creation, since before it the dialog has no widgets.
    void setUIConfig(std::string_view layoutPath);
    /// onOk runs after the dialog closed; onCancel, when given, runs instead of the closing.
    void setBtnHandle(Handler onOk, Handler onCancel = nullptr);
    void setData(std::any value) { data_ = std::move(value); }
    // Each setter leaves the layout's own when given nothing, and does nothing when the layout lacks the widget.
    void setTitle(const std::optional<std::string>& text);
    void setTitleImg(const std::optional<std::string>& path);
    void setMsg(const std::optional<std::string>& text);
    /// The message as rich text, laid out in the message label's place.
    void setRichMsg(const std::optional<std::string>& markup);
    void setBtnOkText(const std::optional<std::string>& text);
    void setBtnCancelText(const std::optional<std::string>& text);

protected:
    /// A dialog just added: it records the current scene and is built from the options' layout.
    void setUp(const SureOptions& options);
    /// Data, title, message, title image and captions, in the tip dialogs' order.
    void setTipTexts(const SureOptions& options);

    using TipHandler = std::function<void(const std::any& data, bool ticked)>;
    /// Binds both buttons; the check box's state (false without one) is read before the dialog closes.
    void bindButtons(TipHandler onOk, TipHandler onCancel, bool reportsFunnel);
    bool ticked() const;
    QKLabel* message() const { return message_; }

private:
    void report(int step) const;
    void balanceLines(QKLabel& label);

    std::any data_;
    QKLabel* message_ = nullptr;
    std::optional<float> layoutWidth_;
};

class OperateSureTip final : public OperateSure {
public:
    static constexpr std::string_view kPath = "logic.common.OperateSureTip";
    static constexpr std::string_view kLayout = "common/OperateSureTip";
    using Handler = std::function<void(const std::any& data, bool ticked)>;

    OperateSureTip();
    /// The same opening as the plain dialog's, without rich text.
    static OperateSureTip& open(Handler onOk, Handler onCancel = nullptr, SureOptions options = {});
    void initUI(const WidgetPtr& ui) override;
    void removeUI() override;

    void setBtnHandle(Handler onOk, Handler onCancel = nullptr);
    /// Shows the extra line with the text.
    void showFreshTip(const std::string& text);
    QKCheckBox* checkBox() const { return checkBox_; }

private:
    QKCheckBox* checkBox_ = nullptr;
    QKLabel* extra_ = nullptr;
};

}  // namespace nf

#pragma once
// The question before a token is spent: a title, a message, the cost beside its icon, a do-not-remind box whose state
// both handlers receive, and an extra line the opener may fill (the uses left today). OK closes the popup first.
#include "game/common/OperateSure.h"

namespace nf::encounters {

class GambleZXSure final : public OperateSure {
public:
    static constexpr std::string_view kPath = "logic.qiyu.GambleZXSure";
    static constexpr std::string_view kLayout = "encounters/DushiZhenXuan";
    using Handler = std::function<void(const std::any& data, bool ticked)>;

    GambleZXSure();
    /// Opens the popup over the current scene: layout, handlers, data, texts, cost, cost icon and OK picture.
    static GambleZXSure& open(Handler onOk, Handler onCancel = nullptr, SureOptions options = {});
    void initUI(const WidgetPtr& ui) override;
    void removeUI() override;

    /// onOk runs after the popup closed; onCancel, when given, runs instead of the closing.
    void setBtnHandle(Handler onOk, Handler onCancel = nullptr);
    void setCostShow(double amount);
    void setCostPic(const std::string& path);
    void setBtnPic(const std::string& path);
    /// Shows the extra line with the text.
    void showSureTip(const std::string& text);

private:
    QKLabel* extra_ = nullptr;
};

}  // namespace nf::encounters

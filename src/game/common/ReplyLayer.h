#pragma once
// The buy-back dialog of a recoverable counter (stamina, challenge counts, skill points ...): what one purchase
// gives for how many ingots, and how many purchases are left today. OK buys one; the server's answer closes it.
// The dialog is cached: each opening fills it again from scratch.
#include <string>

#include "game/common/BaseLayer.h"
#include "game/data/GameEnums.h"

namespace nf {

class QKLabel;

class ReplyLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.common.ReplyLayer";
    static constexpr std::string_view kLayout = "common/ReplyLayer";
    /// The price when the counter's price list gives none.
    static constexpr double kDefaultPrice = 400;

    ReplyLayer();
    void initUI(const WidgetPtr& ui) override;
    void removeUI() override;
    void registerEvents() override;

    /// Fills the dialog for the counter; wanted: the player chose to buy (false: the counter ran short).
    void setType(data::EnumRecoverableResType type, bool wanted);
    data::EnumRecoverableResType type() const { return type_; }
    /// The ingot price of the next purchase.
    double need() const { return need_; }

    /// Opens the cached dialog on the current scene, filled for the counter.
    static ReplyLayer& open(data::EnumRecoverableResType type, bool wanted);

private:
    void buy();

    data::EnumRecoverableResType type_ = data::EnumRecoverableResType::PUSH_MAP;
    double need_ = kDefaultPrice;
    QKLabel *title_ = nullptr, *content_ = nullptr, *left_ = nullptr;
    std::string layoutTitle_, layoutContent_, layoutLeft_;
};

}  // namespace nf

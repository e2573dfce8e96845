#pragma once
// The personal New-Year beast's notice about one beast: driven on into another player's field, where an away beast
// now is, or that a beast escaped; with the head of the player in whose field it is and the time it stays there.
#include <optional>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/features/new_year_beast/NianShouManager.h"

namespace nf::new_year_beast {

class NianShouTanChuLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.nianshou.NianShouTanChuLayer";
    static constexpr std::string_view kLayout = "new_year_beast/NianShouTanChu";
    /// The notice counts a fixed hour from the beast's round, whatever the field's limit.
    static constexpr double kStaySeconds = 3600;

    NianShouTanChuLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;

    void setInfo(const BeastPtr& beast);
    int stage() const { return stage_; }
    double left() const { return left_; }

private:
    void tick();

    BeastPtr beast_;
    int stage_ = 0;
    double left_ = 0;
    std::optional<TimerId> timer_;
};

}  // namespace nf::new_year_beast

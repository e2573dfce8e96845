#pragma once
// The hire fee's confirmation before another player's hero joins a line-up, with a box that silences it for the rest
// of the server day; and the rule of when a hire asks for it, which the line-up screens that hire share.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::kit {
class DayRemind;
}

namespace nf::mercenaries {

struct EmployRoleOffer;

class EmploySureLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.employ.EmploySureLayer";
    static constexpr std::string_view kLayout = "mercenaries/EmployLayer";
    /// Where the device keeps the time the box was last ticked.
    static constexpr std::string_view kRemindKey = "employ_cost_tip";

    EmploySureLayer();
    /// The dialog opened on the stack, to be filled by setLayerInfo.
    static EmploySureLayer& open();

    /// The offer's name and the fee; OK closes the dialog and then calls confirm with the box's state.
    void setLayerInfo(const std::string& name, long long fee, std::function<void(bool ticked)> confirm);
    void registerEvents() override;

    /// The choice as an asking screen reads it when it opens.
    static std::shared_ptr<kit::DayRemind> readRemind();
    /// Hires the offer for the fight type: at once for the day's first hire or when the box was ticked today (as
    /// the asking screen read it), else after this dialog, whose ticked OK also silences it for that screen. sent
    /// runs once the request has gone (never after a cancel).
    static void hire(const EmployRoleOffer& offer, int fightType, const std::shared_ptr<kit::DayRemind>& remind,
                     std::function<void()> sent = {});

private:
    std::function<void(bool)> confirm_;
};

}  // namespace nf::mercenaries

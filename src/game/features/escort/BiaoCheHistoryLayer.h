#pragma once
// The escort race's closed stage: the last race's three best guilds and three best killers, the own server's best
// of each, the own guild's and the player's own places, the date of the next race, and the rewards and rules. It
// draws what the manager holds each time it comes to the top.
#include <string>

#include "game/common/kit/TopBarScreen.h"
#include "game/data/TimeUtil.h"

namespace nf::escort {

/// The date of the race after t (server zone): the coming Friday, today until 10:59 on a Friday, else a week on.
data::DateRecord nextRaceDate(double t);

class BiaoCheHistoryLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kLayout = "escort/BiaocheMain";

    BiaoCheHistoryLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    void refreshUI();

private:
    void refreshFactionInfo();
    void refreshRoleInfo();
    void refreshMyInfo();
    void setNextTime();
    void setText(const std::string& path, const std::string& text);
    void showBanner(const std::string& panel, const std::string& bannerId);
};

}  // namespace nf::escort

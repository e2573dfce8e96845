#pragma once
// Befriending a member of the guild by one of three offers (coins, then two for sycee that VIP levels open), within a
// daily count that the VIP level sets. A closed offer asks the player to raise the VIP level; the befriends left are
// not checked here (the stand-in refuses one past the day's count).
#include "game/common/BaseLayer.h"

namespace nf::guild {

class MakeFriends final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.faction.MakeFriends";
    static constexpr std::string_view kLayout = "guild/MakeFriends";
    static constexpr int kOffers = 3;
    /// What each offer costs, in coins for the first and sycee for the others.
    static constexpr int kPrices[kOffers] = {20000, 30, 150};

    MakeFriends();
    void registerEvents() override;
    void onShow() override;
    /// The befriends left today and the VIP levels of the paid offers.
    void refreshWindow();
    void offerClick(int offer);
};

}  // namespace nf::guild

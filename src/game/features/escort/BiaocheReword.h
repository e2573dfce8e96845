#pragma once
// The escort race's rewards by rank tier, sideways: each tier's title, its first two rewards as the table gives them
// and the guild prosperity it earns.
#include <string>
#include <string_view>

#include "game/common/kit/PlaceRewards.h"

namespace nf::escort {

class BiaocheReword final : public kit::PlaceRewardsLayer {
public:
    static constexpr std::string_view kLayout = "escort/BiaocheReword";
    static constexpr int kAwardType = 17;

    BiaocheReword();
    /// The title picture of tier r (from 1); none past the eighth.
    static std::string tierPicture(int tier);
    /// The guild prosperity tier r earns.
    static int prosperityOf(int tier);

private:
    void fillMore(QKWidget& cell, int row, const data::ChampionsAwardRow& award) override;
};

}  // namespace nf::escort

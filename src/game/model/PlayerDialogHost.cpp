#include "game/model/PlayerDialogHost.h"

#include <cmath>

#include "game/model/MainPlayer.h"

namespace nf::model {

int PlayerDialogHost::teamLevel() const { return the<MainPlayer>().getLevel(); }

int PlayerDialogHost::vipLevel() const { return the<MainPlayer>().getVipLevel(); }

std::optional<ChallengeTimes> PlayerDialogHost::challengeTimes(data::EnumRecoverableResType type) const {
    const auto* record = the<MainPlayer>().GetChallengeTimesInfo(type);
    if (!record) return std::nullopt;
    return ChallengeTimes{record->getLeftChallengeTimes(), record->maxValue, record->dailyBuyTimes,
                          record->dailyMaxBuyTimes};
}

bool PlayerDialogHost::isEnoughSycee(double need) {
    return the<MainPlayer>().isEnoughSycee(static_cast<std::int64_t>(std::ceil(need)), true);
}

int PlayerDialogHost::usedDeclarations() const { return the<MainPlayer>().getVipDeclarationFreeTimes(); }

int PlayerDialogHost::registerDay() const { return the<MainPlayer>().getRegisterDay(); }

std::int64_t PlayerDialogHost::totalRecharge() const { return the<MainPlayer>().getTotalRecharge(); }

bool PlayerDialogHost::serverSwitch(int type) const { return the<MainPlayer>().getServerSwitchStatue(type); }

}  // namespace nf::model

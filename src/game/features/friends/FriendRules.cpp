/*
 * Stateless helpers that turn a login time into text, check and send a guild invitation, and give
 * the daily lending limit by hero quality.
 */
#include "game/features/friends/FriendRules.h"

#include "game/common/FeatureCalls.h"
#include "game/common/ToastMessage.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/Texts.h"
#include "game/features/friends/FriendManager.h"
#include "game/features/friends/FriendsShared.h"
#include "game/features/guild/FactionManager.h"

namespace nf::friends {

std::string lastLoginText(bool online, std::int64_t lastLoginTime, double now) {
    if (online) return data::text("factionInfo_play_online");
    // Milliseconds are brought to seconds first: now 1000 and a login at 400000 give 600 seconds,
    // so 10 minutes.
    return FriendManager::formatTimeToString(now - static_cast<double>(lastLoginTime) / 1000);
}

bool inviteGuild(std::int64_t playerId, int level) {
    const int post = askFeature<guild::FactionManager>(0, [](auto& guild) { return guild.getPostInFaction(); });
    if (post != kLeader && post != kDeputy) {
        toastMessage(data::text("common_power_faction_low"));
        return false;
    }
    // Without a configured opening level the bound is 0.
    if (level < data::FunctionOpenConfigure().getOpenLevel(kGuildFunction).value_or(0)) {
        toastMessage(data::text("common_play_level_low"));
        return false;
    }
    openFeature<guild::FactionManager>("guild", [playerId](auto& guild) { guild.sendGuildInvitation(playerId); });
    return true;
}

// Quality 6 and above gives 5, quality 5 gives 3, anything lower 1.
int lendsPerDay(int quality) {
    constexpr int kTop = 6, kHigh = 5;
    return quality >= kTop ? 5 : quality == kHigh ? 3 : 1;
}

}  // namespace nf::friends

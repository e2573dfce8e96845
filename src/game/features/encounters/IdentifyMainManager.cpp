/*
 * Turns the server's answer about the player's character into the record the certificate card
 * shows, and opens the card. requestRoleIdentifyMsg() sends the request and puts up the loading
 * sign; the answer arrives in roleIdentifyInfo(), which fills a new record, stores it, takes the
 * loading sign down and opens the layer. Fields are asked for by name as text, so field() and
 * isZero() map those names to members and must agree on the spelling.
 */
#include "game/features/encounters/IdentifyMainManager.h"

#include <cmath>

#include "game/common/AlertManager.h"
#include "game/data/TimeUtil.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "messages/encounters.h"

namespace nf::encounters {
namespace {

constexpr int kUnranked = 200;
constexpr double kBase = 70, kRange = 15;

std::string count(const std::optional<int>& value) { return std::to_string(value.value_or(0)); }

}  // namespace

std::optional<std::string> IdentifyRecord::field(std::string_view name) const {
    if (name == "bestXiaKe") return bestXiaKe;
    if (name == "createTime") return createTime;
    if (name == "playerId") return playerId;
    if (name == "playerName") return playerName;
    if (name == "powerRank") return std::to_string(powerRank);
    if (name == "percent") return std::to_string(percent);
    if (name == "heroCount") return count(heroCount);
    if (name == "fightCount") return count(fightCount);
    if (name == "loginDays") return count(loginDays);
    if (name == "power") return count(power);
    if (name == "friendCount") return count(friendCount);
    return std::nullopt;
}

// An absent count does not equal 0 here, since an empty optional never compares equal to a value.
// With heroCount absent, this gives false while field() gives "0"; with a heroCount of 0 sent by
// the server, it gives true.
bool IdentifyRecord::isZero(std::string_view name) const {
    if (name == "powerRank") return powerRank == 0;
    if (name == "heroCount") return heroCount == 0;
    if (name == "fightCount") return fightCount == 0;
    if (name == "loginDays") return loginDays == 0;
    if (name == "power") return power == 0;
    if (name == "friendCount") return friendCount == 0;
    return false;
}

IdentifyMainManager::IdentifyMainManager() { addProto(&IdentifyMainManager::roleIdentifyInfo); }

int IdentifyMainManager::percentOf(int powerRank) {
    // Rank 1 gives 199 x 15 / 100 = 29.85, floored to 29, so 99; rank 50 gives 92; ranks 200, 0
    // and 350 give 70.
    const int r = powerRank == 0 || powerRank > kUnranked ? kUnranked : powerRank;
    return int(kBase + std::floor(double(kUnranked - r) * kRange / 100));
}

void IdentifyMainManager::requestRoleIdentifyMsg() {
    send(c2s::ROLE_AUTHENTICATE_REQUEST{});
    showLoading();
}

void IdentifyMainManager::roleIdentifyInfo(const s2c::ROLE_AUTHENTICATE_RESPONES& message) {
    IdentifyRecord record;
    record.powerRank = message.powerRank.value_or(0);
    record.heroCount = message.heroCount;
    record.fightCount = message.fightCount;
    record.loginDays = message.loginDays;
    record.power = message.power;
    record.friendCount = message.friendCount;
    // The name stays empty when the id is missing or no hero is found for it.
    if (message.bestXiaKe)
        if (const auto hero = the<model::CardRoleManager>().getRoleByGmid(*message.bestXiaKe))
            record.bestXiaKe = hero->name;
    const data::DateRecord created = data::GetCorrectDateRecord(double(message.createTime.value_or(0)));
    record.createTime =
        std::to_string(created.year) + "/" + std::to_string(created.month) + "/" + std::to_string(created.day);
    const auto& me = the<model::MainPlayer>();
    record.playerId = "(ID:" + std::to_string(me.getPlayerId()) + ")";
    record.playerName = me.getPlayerName();
    record.percent = percentOf(record.powerRank);
    // Stored before the layer opens, so getRoleDetails() already returns the new record while the
    // card is built.
    identifyInfo_ = std::move(record);
    hideLoading();
    openIdentifyLayer();
}

void IdentifyMainManager::openIdentifyLayer() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(kMainLayer, LayerMode::BlockAndGray, LayerTween::None);
    alerts.show();
}

}  // namespace nf::encounters

/*
 * Answers the town screen's questions about the player by looking up the player model, the
 * settings manager or the network client in the running game on each call, so no player data is
 * kept here. With no game, or no such object in it, the model and settings getters fall back to
 * zero, false, an empty name or an absent value.
 */
#include "game/features/town/TownPlayer.h"

#include "framework/core/Game.h"
#include "framework/net/NetClient.h"
#include "game/data/ResourceUtil.h"
#include "game/features/settings/SettingManager.h"
#include "game/model/MainPlayer.h"
#include "messages/common.h"
#include "widgets/QKLabel.h"

namespace nf::town::player {

namespace {
model::MainPlayer* mp() { return Game::exists() ? Game::current().find<model::MainPlayer>() : nullptr; }
settings::SettingManager* sm() { return Game::exists() ? Game::current().find<settings::SettingManager>() : nullptr; }
constexpr int kReportLevel = 5;
}  // namespace

int level() { return mp() ? mp()->getLevel() : 0; }
int vipLevel() { return mp() ? mp()->getVipLevel() : 0; }
// The result is a reference, so the fallback has to be static: a local string would be gone before
// the caller reads it.
const std::string& name() {
    static const std::string none;
    return mp() ? mp()->getPlayerName() : none;
}
double power() { return mp() ? mp()->getPower() : 0; }
double now() { return mp() ? mp()->getNowtime() : 0; }
double loginTime() { return mp() ? mp()->getLogintime() : 0; }
bool switchOn(data::ServerSwitchType type) { return mp() && mp()->getServerSwitchStatue(type); }
std::string resourceText(data::EnumDropType kind) { return mp() ? mp()->getResValueExpressionByType(kind) : "0"; }

std::optional<int> antiCode() { return sm() ? sm()->AntiaddictionCode() : std::nullopt; }
std::optional<int> realNameReward() { return sm() ? sm()->getReward() : std::nullopt; }
double playSeconds() { return sm() ? sm()->getTotalSec() : 0; }

void reportAtLevelFive(int point) {
    // Level 0 stands for no game or no player, so passing this test also means there is a game for
    // the lookup below.
    if (level() != kReportLevel) return;
    if (auto* client = Game::current().find<net::NetClient>()) client->send(c2s::DATA_COLLECT_REQUEST{point});
}

std::string staminaText() {
    const auto value = data::getResValueByTypeForGH(data::HeadResType::PUSH_MAP);
    // Text is passed on unchanged; a number goes through formatNumber first.
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return formatNumber(std::get<double>(value));
}

}  // namespace nf::town::player

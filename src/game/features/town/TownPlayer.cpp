#include "game/features/town/TownPlayer.h"

#include <cmath>

#include "framework/core/Game.h"
#include "game/data/ResourceUtil.h"
#include "game/data/TimeUtil.h"
#include "widgets/QKLabel.h"
#if __has_include("game/model/MainPlayer.h")
#include "game/model/MainPlayer.h"
#define NF_TOWN_HAS_PLAYER 1
#endif

namespace nf::town::player {

#ifdef NF_TOWN_HAS_PLAYER
namespace {
model::MainPlayer* mp() { return Game::exists() ? Game::current().find<model::MainPlayer>() : nullptr; }
}  // namespace
int level() { return mp() ? mp()->getLevel() : 0; }
int vipLevel() { return mp() ? mp()->getVipLevel() : 0; }
const std::string& name() {
    static const std::string none;
    return mp() ? mp()->getPlayerName() : none;
}
double power() { return mp() ? mp()->getPower() : 0; }
double now() { return mp() ? mp()->getNowtime() : 0; }
double loginTime() { return mp() ? mp()->getLogintime() : 0; }
bool switchOn(data::ServerSwitchType type) { return mp() && mp()->getServerSwitchStatue(type); }
std::string resourceText(data::EnumDropType kind) { return mp() ? mp()->getResValueExpressionByType(kind) : "0"; }
#else
int level() { return 0; }
int vipLevel() { return 0; }
const std::string& name() {
    static const std::string none;
    return none;
}
double power() { return 0; }
double now() {
    const auto* clock = Game::exists() ? Game::current().find<data::ServerClock>() : nullptr;
    return clock ? std::floor(clock->serverNow()) : 0;
}
double loginTime() { return 0; }
bool switchOn(data::ServerSwitchType) { return false; }
std::string resourceText(data::EnumDropType kind) {
    const bool coin = kind == data::EnumDropType::COIN;
    const auto value =
        data::getResValueExpressionByTypeForGH(coin ? data::HeadResType::COIN : data::HeadResType::SYCEE);
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return formatNumber(std::get<double>(value));
}
#endif

std::string staminaText() {
    const auto value = data::getResValueByTypeForGH(data::HeadResType::PUSH_MAP);
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return formatNumber(std::get<double>(value));
}

}  // namespace nf::town::player

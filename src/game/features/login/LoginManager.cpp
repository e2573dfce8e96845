/*
 * Turns the server's login and character-creation answers into events for the screens and sends
 * the registration. A refusal takes down the loading veil before its event goes out.
 */
#include "game/features/login/LoginManager.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "game/model/MainPlayer.h"
#include "messages/login.h"

namespace nf::login {

LoginManager::LoginManager() {
    addProto(&LoginManager::onLoginResult);
    addProto(&LoginManager::onCreatePlayerResult);
}

// The whole text must be the number: "42" gives 42, while "", " 42", "+42" and "42x" give 0.
// "3000000000" parses in 64 bits but lies outside 32, so it gives 0 too.
int LoginManager::inviteCodeOf(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return 0;
    // Outside 32 bits counts as no code, at either end.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) return 0;
    return static_cast<int>(value);
}

void LoginManager::regist(const Registration& r) {
    showLoading();
    send(c2s::REGIST_DATA{r.name, r.sex, r.heroId, r.inviteCode,
                          r.machineId && !r.machineId->empty() ? *r.machineId : std::string("NULL")});
}

void LoginManager::onLoginResult(const s2c::LOGIN_RESULT& message) {
    // A refused login leaves no veil behind, whatever raised it.
    if (message.statusCode.value_or(0) != 0) hideAllLoading();
    dispatch(LOGIN_RESULT, message);
}

void LoginManager::onCreatePlayerResult(const s2c::CREATE_PLAYER_RESULT& message) {
    // A missing statusCode counts as success. The new-role flag is set before the dispatch, so
    // listeners already find it on the player.
    if (message.statusCode.value_or(0) == 0) {
        if (auto* player = Game::current().find<model::MainPlayer>()) player->setNewRole(true);
    } else {
        hideAllLoading();
    }
    dispatch(CREATE_PLAYER_RESULT, message);
}

}  // namespace nf::login

#pragma once
// The login road between the login screens and the player model: the login and registration answers, which the
// screens listen to as events, the registration request, and the new-character flag that the entry reports.
#include <optional>
#include <string>

#include "framework/core/Event.h"
#include "game/common/Manager.h"

namespace s2c {
struct LOGIN_RESULT;
struct CREATE_PLAYER_RESULT;
}  // namespace s2c

namespace nf::login {

/// What the registration sends: name, sex, hero id, invite code (0 when none) and the machine id.
struct Registration {
    std::string name;
    int sex = 0;
    int heroId = 0;
    int inviteCode = 0;
    std::optional<std::string> machineId;
};

class LoginManager final : public Manager {
public:
    /// The login answer (statusCode 0 is success; empty: no character on this server yet).
    static constexpr Event<s2c::LOGIN_RESULT> LOGIN_RESULT{"LoginManager.LOGIN_RESULT"};
    static constexpr Event<s2c::CREATE_PLAYER_RESULT> CREATE_PLAYER_RESULT{"LoginManager.CREATE_PLAYER_RESULT"};

    LoginManager();

    /// Sends the new character's registration (REGIST_DATA) under the loading veil; "NULL" for an unknown machine.
    void regist(const Registration& registration);
    /// The invite code as sent: a whole number within 32 bits, else 0 (no code).
    static int inviteCodeOf(std::string_view text);

private:
    void onLoginResult(const s2c::LOGIN_RESULT& message);
    void onCreatePlayerResult(const s2c::CREATE_PLAYER_RESULT& message);
};

}  // namespace nf::login

#pragma once
// The client repair popup: it forgets the downloaded resources and starts the update again, where the client has a
// resource updater; elsewhere it says there is nothing to repair.
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf::login {

class LoginXiuFu final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.login.LoginXiuFu";
    static constexpr std::string_view kLayout = "login/LoginXiuFu";

    LoginXiuFu();
    void registerEvents() override;
    void onBtnXiuFuClick();
};

}  // namespace nf::login

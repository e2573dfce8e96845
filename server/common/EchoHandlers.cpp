// NET_ECHO: sends the values back, for connection checks; it needs no login.
#include "Server.h"
#include "messages/common.h"

namespace nf::server {
namespace {

const bool echoRegistered = Handlers::add<c2s::NET_ECHO>(
    [](Call& call, const c2s::NET_ECHO& echo) {
        call.push(s2c::NET_ECHO{echo.text, echo.stamp, echo.numbers});
    },
    {.needsLogin = false});

}  // namespace
}  // namespace nf::server

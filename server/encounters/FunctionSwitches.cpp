// The function switches the stand-in sends after the entry: ids 11 to 20 are the events centre's, all open, so the
// town shows its events button.
#include "Server.h"
#include "messages/encounters.h"

namespace nf::server {
namespace {

constexpr int kFirstEventSwitch = 11, kLastEventSwitch = 20;

const bool functionSwitchesAtLogin = LoginPushes::add([](Call& call) {
    s2c::FACTION_SWITH_LIST list;
    list.swithList = std::vector<s2c::FunctionSwitch>{};
    for (int id = kFirstEventSwitch; id <= kLastEventSwitch; ++id) list.swithList->push_back({id, true});
    call.push(list);
});

}  // namespace
}  // namespace nf::server

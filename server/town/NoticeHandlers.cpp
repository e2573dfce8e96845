// The town's daily notice: after every login the stand-in names the pictures of the day's notice, in the order the
// client shows them.
#include <vector>

#include "Server.h"
#include "messages/town.h"

namespace nf::server {
namespace {

// The notice pictures the starter content ships, most important first.
const std::vector<int> kNoticePictures{1, 2};

const bool townNoticeAtLogin =
    LoginPushes::add([](Call& call) { call.push(s2c::ADVERTISE_PRIORITY{kNoticePictures}); });

}  // namespace
}  // namespace nf::server

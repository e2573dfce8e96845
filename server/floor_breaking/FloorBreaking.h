#pragma once
// Floor breaking on the stand-in, as others use it: the event's items sold for sycee (reveal, revive, reset), which
// the mall sells at these prices and the event's state names to the client; and the deal of an account's floor.
#include <cstdint>
#include <map>
#include <vector>

namespace nf::server {
class Server;
}  // namespace nf::server

namespace nf::server::floor_breaking {

inline const std::map<int, int>& itemPrices() {
    static const std::map<int, int> prices = {{30132, 20}, {30133, 50}, {30134, 100}};
    return prices;
}

/// The kinds of the cells of the account's current floor as dealt (0 chest, 1 lucky bag, 2 trap); empty before a run.
std::vector<int> cellsOf(Server& server, std::int64_t account);

}  // namespace nf::server::floor_breaking

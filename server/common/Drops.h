#pragma once
// What a stage, floor or chest of the built content brings on the stand-in: the entries of its drop groups at the
// count that their previews show, and their giving (currencies to the account, goods to the bag) inside the caller's
// transaction.
#include <string>
#include <vector>

#include "Database.h"
#include "bag/Bag.h"
#include "messages/common.h"

namespace nf::server {

class Call;
class Server;

/// The ids of a "," list (empty pieces skipped).
std::vector<int> idsOf(const std::string& text);

/// Every entry of the drop groups of a "," list at the count its previews promise (the highest, at least 1), so that
/// what a screen lists is what lands in the bag; goodsOnly keeps goods alone.
std::vector<s2c::DropItem> shownDrops(Server& server, const std::string& groupIds, bool goodsOnly = false);
/// The rewards of an award text: "kind_item_count" joined by "|".
std::vector<s2c::DropItem> awardDrops(const std::string& text);
/// What reward configurations (a "," list of ids) hold.
std::vector<s2c::DropItem> configuredRewards(Server& server, const std::string& rewardIds);

/// Currencies to the account, goods to the bag (push the changes after the commit), each count times over.
void giveDrops(Call& call, Database::Transaction& tx, const std::vector<s2c::DropItem>& drops, bag::Changes& changes,
               int times = 1);

}  // namespace nf::server

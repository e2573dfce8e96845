/*
 * Resolves comma-separated id texts through content tables into lists of drops, and gives such
 * lists to the calling player. An id that its table lacks is skipped without an error, while order
 * and repeats are kept, so an id named twice yields its drops twice. Listing changes nothing; only
 * the giving step writes, and its caller commits.
 */
#include "common/Drops.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "Server.h"
#include "common/ContentRows.h"
#include "game/data/DropRecord.h"
#include "tables/DropDataColumns.h"
#include "tables/DropGroupDataColumns.h"
#include "tables/RewardConfigureDataColumns.h"
#include "tables/RewardItemDataColumns.h"

namespace nf::server {
namespace {

constexpr int kDropsGoods = 1, kDropsHero = 2;

struct DropsTables {
    std::map<int, data::DropGroupDataColumns> groups;
    std::map<int, data::DropDataColumns> drops;
    std::map<int, data::RewardConfigureDataColumns> rewards;
    std::map<int, data::RewardItemDataColumns> rewardItems;
};

const DropsTables& dropsTables(Server& server) {
    return server.rows().made([](const std::filesystem::path& content) {
        return DropsTables{.groups = readTable<data::DropGroupDataColumns>(content),
                           .drops = readTable<data::DropDataColumns>(content),
                           .rewards = readTable<data::RewardConfigureDataColumns>(content),
                           .rewardItems = readTable<data::RewardItemDataColumns>(content)};
    });
}

}  // namespace

std::vector<int> idsOf(const std::string& text) {
    std::vector<int> v;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto end = std::min(text.find(',', start), text.size());
        // Empty pieces are skipped, so "7,,9" gives 7 and 9; a piece that is no number becomes 0
        // through atoi and is looked up like any other id.
        if (end > start) v.push_back(std::atoi(text.substr(start, end - start).c_str()));
        // With no comma left, end is the text's size, so this steps past it and ends the loop.
        start = end + 1;
    }
    return v;
}

// Nothing is rolled here: each drop of each group is listed at its greatest amount, and at 1 if
// the table has less.
std::vector<s2c::DropItem> shownDrops(Server& server, const std::string& groupIds, bool goodsOnly) {
    const auto& t = dropsTables(server);
    std::vector<s2c::DropItem> out;
    for (int group : idsOf(groupIds))
        if (const auto g = t.groups.find(group); g != t.groups.end())
            for (int id : idsOf(g->second.dropidmakeup))
                if (const auto d = t.drops.find(id);
                    d != t.drops.end() && (!goodsOnly || d->second.type == kDropsGoods))
                    out.push_back({d->second.type, d->second.itemid, std::int64_t(std::max(1, d->second.maxamount))});
    return out;
}

std::vector<s2c::DropItem> awardDrops(const std::string& text) {
    std::vector<s2c::DropItem> items;
    // A field the record lacks becomes 0, and giveDrops passes over an entry whose number is 0.
    for (const auto& r : data::parseDropRecords(text))
        items.push_back(s2c::DropItem{r.type.value_or(0), r.itemId.value_or(0), r.number.value_or(0)});
    return items;
}

std::vector<s2c::DropItem> configuredRewards(Server& server, const std::string& rewardIds) {
    const auto& t = dropsTables(server);
    std::vector<s2c::DropItem> out;
    for (int id : idsOf(rewardIds))
        if (const auto config = t.rewards.find(id); config != t.rewards.end())
            for (int item : idsOf(config->second.reward_conf))
                if (const auto r = t.rewardItems.find(item); r != t.rewardItems.end())
                    out.push_back({r->second.type, r->second.item_id, std::int64_t(r->second.number)});
    return out;
}

void giveDrops(Call& call, Database::Transaction& tx, const std::vector<s2c::DropItem>& drops, bag::Changes& changes,
               int times) {
    for (const auto& drop : drops) {
        const std::int64_t n = drop.number.value_or(0) * times;
        // Checked after the multiplication, so a missing number, or times of 0, gives nothing.
        if (n <= 0) continue;
        const int kind = drop.type.value_or(0);
        if (kind == kDropsGoods)
            bag::addGoods(call, drop.itemId.value_or(0), n, changes);
        else if (kind != kDropsHero)
            call.grant(tx, kind, n);
    }
}

}  // namespace nf::server

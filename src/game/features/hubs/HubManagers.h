#pragma once
// The lists behind the two hubs: the activity hub (arena, towers, trials ...) and the martial-world hub (the
// championships). The player model adds the entries the player's level reaches; the hub screens show them as tiles
// with the chosen entry's screen beside them. Entries leave a list only when the player logs out.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "game/common/Manager.h"
#include "game/features/hubs/HubTables.h"

namespace nf::hubs {

/// One hub's list over its table's rows (the rows themselves, never copies).
template <class Row>
class HubList {
public:
    const std::vector<const Row*>& getlist() const { return list_; }
    bool contains(int id) const;
    /// The entry's place in the list (from 1); 1 when the table has the row but the list does not; none when the
    /// table has no such row.
    std::optional<int> getIndexById(int id) const;
    /// The entry at a place (from 1), or null.
    const Row* at(int place) const;
    void clear() { list_.clear(); }

protected:
    std::vector<const Row*> list_;
};

class ActivityManager final : public Manager, public HubList<ActivityConfigRow> {
public:
    static constexpr std::string_view kPath = "logic.activity.ActivityLayer";
    static constexpr int TAP_Arena = 1, TAP_Climb = 2, TAP_EverQuest = 3, TAP_Carbon = 4, TAP_FuMoLu = 5,
                         TAP_ShengNongKuang = 6, TAP_WestClimb = 7, TAP_ShiXinTai = 11;
    /// The function whose open level gates each entry, by entry id (1 to 11).
    static std::optional<int> functionOpenId(int entryId);

    /// Appends the rows the level reaches that are not listed yet, then orders the list by id, highest first.
    void AddNormalActivity(int level);
    /// Brings the entries whose events call for it to the front: 8, 7, 9, 10 (those that qualify), in that order.
    void initList(int level);
    /// Opens the hub on that entry (absent or unknown: the first).
    void showLayer(std::optional<int> entryId = std::nullopt);
    /// The entry's red point: the mines' and the heart-reading terrace's; false for the others.
    bool redPoint(int entryId) const;

    void restart() override { clear(); }
};

class WulinManager final : public Manager, public HubList<WulinConfigRow> {
public:
    static constexpr std::string_view kPath = "logic.activity.WulinLayer";
    static constexpr int TAP_ZhengBaSai = 1, TAP_Peak = 5, TAP_Hero = 8;

    /// Appends the rows the level reaches whose server switch (if any) is on, then orders the list by id.
    void AddNormalActivity(int level, const std::function<bool(int switchType)>& switchOn);
    /// Empties the list and fills it again (a server switch changed).
    void rebuild(int level, const std::function<bool(int switchType)>& switchOn);
    void showLayer(std::optional<int> entryId = std::nullopt);
    bool redPoint(int entryId) const;

    void restart() override { clear(); }
};

/// Both hubs list the entries that the player's level reaches (the player model calls it at login and level-ups).
void addHubEntries(int level, const std::function<bool(int switchType)>& switchOn);

}  // namespace nf::hubs

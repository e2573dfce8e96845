#pragma once
// The random stores whose goods the server draws: each a short list of commodities with units left, the time of the
// next automatic refresh, the price of the next manual refresh and an opening rule of its own. A store object lives
// for the whole run once created; the server's records change it in place, so a dialog that holds a commodity sees
// what now stands in its place.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nf::data {
struct ItemRow;
struct RandomShopRow;
struct RandomMallRow;
}  // namespace nf::data

namespace s2c {
struct RandomCommodityRecord;
}

namespace nf::mall {

/// One commodity of a store: its goods row, the item sold and the units left.
class RandomCommodity {
public:
    /// Takes the entry record: its id, its goods row and item (logged when missing), its units and flag.
    void setData(const s2c::RandomCommodityRecord& record);

    int getId() const { return id_; }
    const data::RandomShopRow* getShopEntry() const { return shopEntry_; }
    const data::ItemRow* getTemplate() const { return template_; }
    /// The item sold (0 without a goods row).
    int goodsId() const;
    int getNumber() const { return num_; }
    /// Units below 1 also take the server's enabled flag away.
    void setNumber(int units);
    bool isEnabled() const { return enabled_ && num_ > 0; }
    /// One unit's price (0 without a goods row) and its currency.
    std::int64_t getPrice() const;
    int priceType() const;
    std::int64_t getTotalPrice() const { return getPrice() * num_; }
    std::string getName() const;

private:
    int id_ = 0;
    const data::RandomShopRow* shopEntry_ = nullptr;
    const data::ItemRow* template_ = nullptr;
    int num_ = 0;
    bool enabled_ = false;
};

using CommodityPtr = std::shared_ptr<RandomCommodity>;

/// Whether the player's guild shop level and VIP level open a store (the guild part asked of the guild feature).
struct StoreOpenContext {
    int guildShopLevel = 0;
    int vipLevel = 0;
    /// Milliseconds on the server's clock.
    std::int64_t nowMs = 0;
};

class RandomStore {
public:
    RandomStore(int type, const data::RandomMallRow* configure) : type_(type), configure_(configure) {}

    int getType() const { return type_; }
    const data::RandomMallRow* configure() const { return configure_; }
    bool isEnabled() const { return false; }

    const std::vector<CommodityPtr>& getCommodityList() const { return commodities_; }
    void setCommodityList(std::vector<CommodityPtr> list) { commodities_ = std::move(list); }
    /// The commodity with that id, or nullptr.
    CommodityPtr getCommodity(int commodityId) const;

    /// Rounded up to whole seconds and counted from now.
    void setAutoRefreshRemaining(std::int64_t ms, std::int64_t nowSeconds);
    std::int64_t getAutoRefreshRemaining() const { return autoRefreshRemaining_; }
    std::int64_t getAutoRefreshTime() const { return autoRefreshTime_; }
    /// The next automatic refresh as the pages write it: a clock time above an hour, minutes or seconds later
    /// below, the refresh word once it has passed.
    std::string getAutoRefreshTimeAsString(std::int64_t nowSeconds);
    /// The refresh time as "HH:MM:SS" in UTC+8.
    std::string getAutoRefreshTimeAsHHMMSS() const;

    void setRefreshCost(int cost) { refreshCost_ = cost; }
    int getRefreshCost() const { return refreshCost_; }
    void setManualRefreshCount(int count) { manualRefreshCount_ = count; }
    int getManualRefreshCount() const { return manualRefreshCount_; }
    void setOpentime(std::int64_t ms) { opentime_ = ms; }
    std::optional<std::int64_t> getOpentime() const { return opentime_; }
    void setOpenState(bool open) { openState_ = open; }
    bool getOpenState() const { return openState_; }
    /// The guild shop level, then the VIP level, then a timed opening still running; a timed opening that has
    /// run out is forgotten.
    bool isOpen(const StoreOpenContext& now);

    /// The goods were marked new at this refresh hour.
    std::optional<std::int64_t> randomShopNextTime;
    bool newRandomShopMark = false;

private:
    int type_;
    const data::RandomMallRow* configure_;
    std::vector<CommodityPtr> commodities_;
    bool openState_ = false;
    std::optional<std::int64_t> opentime_;
    std::int64_t autoRefreshRemaining_ = 0;
    std::int64_t autoRefreshTime_ = 0;
    int refreshCost_ = 0;
    int manualRefreshCount_ = 0;
};

/// "%H:%M(%p)" of a server-clock second in UTC+8 ("14:05(PM)").
std::string clockWithHalfDay(std::int64_t seconds);

}  // namespace nf::mall

#pragma once
// The anniversary celebration: its five kinds kept by type (two mission lists, an exchange counter, a kind with dates
// only and a daily sign-in), their windows, what can be claimed, the claim, exchange and sign-in requests, and the
// anniversary's main screen.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"

namespace s2c {
struct ANNIVERSARY_RESPONSE;
struct ACTIVITIES_INFO_RESPONSE;
struct SIGNER_INFO_RESPONSE;
struct EXCHANGE_REWARD_REPONSE;
}  // namespace s2c

namespace nf::events {

/// A mission of the two mission lists (status 1 open, 2 claimed), or an exchange (progress: the exchanges left).
struct CarnivalEntry {
    int index = 0, Id = 0, status = 0, progress = 0, missionType = 0;
};

struct AnniversaryInfo {
    int type = 0;
    std::string name, details;
    /// The window in server seconds, both ends inclusive; the dates' messages can give fractions.
    double beginTime = 0, endTime = 0;
    std::vector<CarnivalEntry> activityReward;
    /// The sign-in: when it was last signed (ms) and the days signed.
    std::optional<std::int64_t> signTime;
    int progress = 0;
};

class AnniversaryManager final : public Manager {
public:
    static constexpr int Type_ZhouNianH = 41, Type_ZhouNianK = 42, Type_ZhouNianD = 43, Type_ZDZX = 44,
                         Type_ZhouNianQ = 45;

    static constexpr Event<> MSG_ACTIVITY_UPDATE{"AnniversaryManager.MSG_ACTIVITY_UPDATE"};
    static constexpr Event<> MSG_EXCHANGE_UPDATE{"AnniversaryManager.MSG_EXCHANGE_UPDATE"};
    static constexpr Event<> MSG_SIGN_UPDATE{"AnniversaryManager.MSG_SIGN_UPDATE"};

    /// The fixed windows every list and sign-in report sets (the server's dates replace them until the next one).
    static constexpr double kMissionsBegin = 1517932800, kMissionsEnd = 1519401599, kExchangeEnd = 1519660799,
                            kSignInEnd = 1520697599;

    AnniversaryManager();

    /// The records in type order.
    const std::vector<AnniversaryInfo>& activities() const { return list_; }
    const AnniversaryInfo* getActivityInfo(int type) const;
    /// Some record's window holds now.
    bool isShowInMenu() const;
    /// The types whose window holds now, in list order.
    std::vector<int> getOpenAndShowActivityList() const;
    bool isHaveRewardCanGet() const;
    bool isHaveRewardCanGetByActivity(int type) const;
    bool isHaveRewardCanGetByActivityId(int type) const;
    /// Opens the anniversary's main screen; a toast without records.
    void openHomeLayer();

    /// Asks for the anniversary's missions, exchanges, sign-in and dates again.
    void requestAnniversaryList();
    void RequireAnniversaryReward(int id, int activityType, int missionType);
    void ExchangeRewardRequest(int exchangeId);
    void SignRequest(int day);

    void restart() override { list_.clear(); }

private:
    void updateActivityListEvent(const s2c::ANNIVERSARY_RESPONSE& message);
    void updateActivity(const s2c::ACTIVITIES_INFO_RESPONSE& message);
    void updateActivitySignEvent(const s2c::SIGNER_INFO_RESPONSE& message);
    void updateExchange(const s2c::EXCHANGE_REWARD_REPONSE& message);
    AnniversaryInfo& recordOf(int type, bool* created = nullptr);
    bool open(const AnniversaryInfo& record) const;
    double now() const;

    std::vector<AnniversaryInfo> list_;
    bool isNew_ = true;
};

}  // namespace nf::events

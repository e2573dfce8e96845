#pragma once
// Recharge tickets: vouchers the server gives that add ingots to a top-up of their size while they are usable, which
// is during the last day before they expire. The manager keeps the player's tickets as the server reports them,
// works out which are usable today and which tomorrow, drops expired ones, tells the top-up list which row a ticket
// fits and the town whether one is usable today. The server applies a usable ticket to a top-up by itself.
#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/core/Event.h"
#include "framework/core/QKArray.h"
#include "game/common/Manager.h"
#include "game/model/GameObject.h"
#include "messages/top_up.h"

namespace nf::data {
struct RechargeTicketRow;
struct RechargeDataRow;
}  // namespace nf::data

namespace nf::top_up {

enum class TicketUseType { UN_USABLE = 0, TODAY = 1, TOMORROW = 2 };

/// Usable today during the last day before the expiry, gone once it has passed, tomorrow's before.
TicketUseType ticketUseType(std::int64_t endTime, double now);

class RechargeTicket final : public model::GameObject {
public:
    static constexpr std::int64_t kUsableSeconds = 86400;

    explicit RechargeTicket(int templateId);

    void setGmId(std::int64_t gmId) { gmId_ = gmId; }
    std::int64_t getGmId() const { return gmId_; }
    void setCreateTime(std::int64_t time) { createTime_ = time; }
    std::int64_t getCreateTime() const { return createTime_; }
    /// Stores the expiry and recomputes the use type.
    void setEndTime(std::int64_t time);
    std::int64_t getEndTime() const { return endTime_; }
    void setUseType(TicketUseType type) { useType_ = type; }
    /// The use type now (not stored).
    TicketUseType getUseType() const;
    TicketUseType storedUseType() const { return useType_; }

    /// The template row and the top-up row it fits (null when the tables have none).
    const data::RechargeTicketRow* config = nullptr;
    const data::RechargeDataRow* rechargeConfig = nullptr;
    /// The top-up size the ticket fits; 0 without a top-up row.
    int sycee = 0;
    /// The top-up row of the template (0 without a template).
    int rechargeId() const;

private:
    std::int64_t gmId_ = 0, createTime_ = 0, endTime_ = 0;
    TicketUseType useType_ = TicketUseType::UN_USABLE;
};

using TicketPtr = std::shared_ptr<RechargeTicket>;

class RechargeTicketManager final : public Manager {
public:
    static constexpr Event<s2c::RECHARGE_TICKET_CHANGE_RESPONSE> RECHARGE_TICKET_CHANGE_RESPONSE{
        "RechargeTicketManager.RECHARGE_TICKET_CHANGE_RESPONSE"};
    /// Defined for listeners; the full list announces nothing.
    static constexpr Event<> RECHARGE_TICKET_INFO_RESPONSE{"RechargeTicketManager.RECHARGE_TICKET_INFO_RESPONSE"};
    static constexpr int ADD = 1, DELETE = 2;
    static constexpr std::string_view kBagPath = "logic.pay.TicketBagLayer";

    RechargeTicketManager();
    void restart() override;
    void dailyReset() override { resetAnotherDay(); }

    void resetAnotherDay() { refreshList(); }
    void addTicket(const std::optional<s2c::TicketRecord>& record);
    void deleteTicketByGmId(std::int64_t instanceId);
    /// Recomputes and stores every use type, then drops the tickets that are no longer usable.
    void refreshList();
    QKArray<TicketPtr> getListByType(TicketUseType type = TicketUseType::UN_USABLE);
    /// A ticket usable today for the top-up list's row at a position from 1 (rows 1-6, then position + 1).
    TicketPtr getTicketByIndex(int position) const;
    /// How many of the listed tickets fit the top-up row.
    static int getBagLayerNeedData(const QKArray<TicketPtr>& list, int rechargeId);
    bool haveTodayUse();
    void openTicketLayer();

    const QKArray<TicketPtr>& tickets() const { return tickets_; }

private:
    void onInfo(const s2c::RECHARGE_TICKET_INFO_RESPONSE& message);
    void onChange(const s2c::RECHARGE_TICKET_CHANGE_RESPONSE& message);
    double now() const;

    QKArray<TicketPtr> tickets_;
};

}  // namespace nf::top_up

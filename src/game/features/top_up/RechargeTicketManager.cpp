/*
 * Keeps the player's tickets in one array and classes them by the time left until they expire.
 * Server messages fill it: a full list replaces everything, while a change adds or deletes and is
 * then announced to listeners. A ticket stores its use type, which goes stale as the clock runs,
 * so refreshList recomputes it and drops what has expired. getListByType and haveTodayUse refresh
 * before they answer; getTicketByIndex reads the stored types as they stand.
 */
#include "game/features/top_up/RechargeTicketManager.h"

#include "game/common/AlertManager.h"
#include "game/data/BaseDataManager.h"
#include "game/data/DropTables.h"
#include "game/data/TimeUtil.h"
#include "game/data/TopUpTables.h"

namespace nf::top_up {
namespace {

/// The top-up list's rows: positions 1 to 6 are rows 1 to 6; then row 7, a month card, is left out of the list.
constexpr int kLastPlainPosition = 6;

}  // namespace

// With an expiry of 100000, a clock at 13600 leaves 86400 and gives TODAY, 13599 leaves 86401 and
// gives TOMORROW, and 100000 leaves 0 and gives UN_USABLE. TOMORROW covers every longer wait, not
// just the next day.
TicketUseType ticketUseType(std::int64_t endTime, double now) {
    const double left = double(endTime) - now;
    if (left <= 0) return TicketUseType::UN_USABLE;
    return left <= double(RechargeTicket::kUsableSeconds) ? TicketUseType::TODAY : TicketUseType::TOMORROW;
}

// --- a ticket ----------------------------------------------------------------------------------------------------

RechargeTicket::RechargeTicket(int templateId) {
    id = templateId;
    config = data::db().table<data::RechargeTicketTable>().objectByID(templateId);
    if (config) {
        name = config->name;
        describe1 = config->desc;
        // Only a starting value: addTicket calls setEndTime, which replaces it with a type worked
        // out from the clock.
        useType_ = TicketUseType(config->type);
        rechargeConfig = data::db().table<data::RechargeTable>().objectByID(config->recharge_id);
    }
    if (rechargeConfig) sycee = rechargeConfig->sycee;
}

int RechargeTicket::rechargeId() const { return config ? config->recharge_id : 0; }

void RechargeTicket::setEndTime(std::int64_t time) {
    endTime_ = time;
    useType_ = getUseType();
}

TicketUseType RechargeTicket::getUseType() const { return ticketUseType(endTime_, data::GetGameTime()); }

// --- the manager -------------------------------------------------------------------------------------------------

RechargeTicketManager::RechargeTicketManager() {
    addProto(&RechargeTicketManager::onInfo);
    addProto(&RechargeTicketManager::onChange);
}

double RechargeTicketManager::now() const { return data::GetGameTime(); }

void RechargeTicketManager::restart() {
    for (const auto& ticket : tickets_) ticket->dispose();
    tickets_.clear();
}

void RechargeTicketManager::addTicket(const std::optional<s2c::TicketRecord>& record) {
    if (!record) return;
    auto ticket = std::make_shared<RechargeTicket>(record->templateId.value_or(0));
    ticket->setGmId(record->instanceId.value_or(0));
    ticket->setCreateTime(record->createTime.value_or(0));
    // An absent expiry becomes 0, which reads as long past. Such a ticket still enters the array
    // and stays until the next refresh drops it.
    ticket->setEndTime(record->endTime.value_or(0));
    tickets_.push(std::move(ticket));
}

void RechargeTicketManager::deleteTicketByGmId(std::int64_t instanceId) {
    // Collect first, then erase once: removing while walking would skip the ticket after each one removed.
    QKArray<TicketPtr> kept;
    for (const auto& ticket : tickets_) {
        if (ticket->getGmId() == instanceId)
            ticket->dispose();
        else
            kept.push(ticket);
    }
    tickets_ = std::move(kept);
    // Runs even when no id matched, so a delete also clears out expired tickets.
    refreshList();
}

void RechargeTicketManager::refreshList() {
    QKArray<TicketPtr> kept;
    for (const auto& ticket : tickets_) {
        // The type is stored before it is tested, so the tickets kept all carry a type from this
        // pass for later readers.
        ticket->setUseType(ticket->getUseType());
        if (ticket->storedUseType() == TicketUseType::UN_USABLE)
            ticket->dispose();
        else
            kept.push(ticket);
    }
    tickets_ = std::move(kept);
}

QKArray<TicketPtr> RechargeTicketManager::getListByType(TicketUseType type) {
    refreshList();
    QKArray<TicketPtr> list;
    for (const auto& ticket : tickets_)
        if (ticket->storedUseType() == type) list.push(ticket);
    return list;
}

TicketPtr RechargeTicketManager::getTicketByIndex(int position) const {
    if (position < 1) return nullptr;
    // Steps over row 7: position 6 reads row 6, position 7 reads row 8.
    const int rowId = position <= kLastPlainPosition ? position : position + 1;
    const auto* row = data::db().table<data::RechargeTable>().objectByID(rowId);
    if (!row) return nullptr;
    // The match is on the ingot amount, not the row id, and the earliest fitting ticket in the
    // array wins.
    for (const auto& ticket : tickets_)
        if (ticket->storedUseType() == TicketUseType::TODAY && ticket->sycee == row->sycee) return ticket;
    return nullptr;
}

int RechargeTicketManager::getBagLayerNeedData(const QKArray<TicketPtr>& list, int rechargeId) {
    int count = 0;
    // Without the config test, a ticket with no template would count as a fit for id 0, which
    // rechargeId returns for it.
    for (const auto& ticket : list)
        if (ticket->config && ticket->rechargeId() == rechargeId) ++count;
    return count;
}

bool RechargeTicketManager::haveTodayUse() { return getListByType(TicketUseType::TODAY).length() > 0; }

void RechargeTicketManager::openTicketLayer() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerByFile(kBagPath, LayerMode::BlockAndGray);  // a popup over the top-up list
    alerts.show();
}

void RechargeTicketManager::onInfo(const s2c::RECHARGE_TICKET_INFO_RESPONSE& message) {
    restart();
    for (const auto& record : message.rechargeTicketInfo.value_or(std::vector<s2c::TicketRecord>{})) addTicket(record);
}

void RechargeTicketManager::onChange(const s2c::RECHARGE_TICKET_CHANGE_RESPONSE& message) {
    const auto records = message.rechargeTicketInfo.value_or(std::vector<s2c::TicketRecord>{});
    switch (message.type.value_or(0)) {
        case ADD:
            for (const auto& record : records) addTicket(record);
            break;
        case DELETE:
            // A record without an id falls back to -1, not to the 0 that addTicket stores for a
            // missing one, so it can't delete those tickets.
            for (const auto& record : records) deleteTicketByGmId(record.instanceId.value_or(-1));
            break;
        default:
            break;
    }
    // Sent after the array has changed, so listeners that query the manager see the new state. An
    // unknown type changes nothing but is still announced.
    dispatch(RECHARGE_TICKET_CHANGE_RESPONSE, message);
}

}  // namespace nf::top_up

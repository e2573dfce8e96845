/*
 * Holds the offers taken from the server's messages and turns a position on the screen into a
 * purchase. The full list message rebuilds the list, a purchase request sends the id of a listed
 * record, and the single answer is written back into that record before the task screen is
 * redrawn. A record leaves the list once an answer shows it bought or empty, so the positions
 * after it move up by one.
 */
#include "game/features/tasks/ResYesterdayManager.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/features/cave/NorthClimbManager.h"
#include "game/features/tasks/GoalTables.h"
#include "game/features/tasks/TaskManager.h"
#include "game/features/tasks/TaskScreen.h"
#include "messages/tasks.h"

namespace nf::tasks {
namespace {

// Fields missing from the message count as 0, so a record without a value is treated as having
// nothing left.
ResRecord recordOf(const s2c::YesterdayRes& r) { return {r.id.value_or(0), r.value.value_or(0), r.isBuy.value_or(0)}; }

/// Offered: not bought, something left, and a row that shows it.
bool offered(const ResRecord& r) {
    const auto* row = ResYesterdayManager::getResInfoById(r.id);
    return r.isBuy == 0 && r.value != 0 && row && row->is_show == 1;
}

}  // namespace

ResYesterdayManager::ResYesterdayManager() {
    addProto(&ResYesterdayManager::onAllRes);
    addProto(&ResYesterdayManager::onSingleRes);
}

void ResYesterdayManager::openBuyResLayer() {
    auto& alerts = the<AlertManager>();
    auto& layer =
        alerts.addLayerToQueueAndCacheByFile(TaskManager::kDailyTaskLayer, LayerMode::BlockAndGray, LayerTween::Tween1);
    // The tab is loaded before the queue is shown, so the screen opens on the buy-back list.
    if (auto* screen = dynamic_cast<TaskScreen*>(&layer)) screen->loadData(kBuyBackTab);
    alerts.show();
}

const ResRecord* ResYesterdayManager::getRecord(int index) const {
    // With three records the positions 1 to 3 reach elements 0 to 2; 0 and 4 give null.
    if (index < 1 || index > GetTaskNum()) return nullptr;
    return &buyResList_[std::size_t(index - 1)];
}

const ResourceYesterdayRow* ResYesterdayManager::getResInfoById(int id) { return ResourceYesterday().objectByID(id); }

void ResYesterdayManager::buyResRequest(int index) {
    const ResRecord* record = getRecord(index);
    if (!record) return;
    // Loading is shown only when a request really goes out, because it is the answer, in
    // onSingleRes, that hides it.
    showLoading();
    send(c2s::BUY_RES_REQUEST{record->id});
}

// An id that is not listed counts as not bought.
bool ResYesterdayManager::isCanGetReward(int id) const {
    const auto it =
        std::find_if(buyResList_.begin(), buyResList_.end(), [&](const ResRecord& r) { return r.id == id; });
    return it != buyResList_.end() && it->isBuy == 1;
}

void ResYesterdayManager::RemoveRes(int id) {
    const auto it =
        std::find_if(buyResList_.begin(), buyResList_.end(), [&](const ResRecord& r) { return r.id == id; });
    if (it != buyResList_.end()) buyResList_.erase(it);
}

void ResYesterdayManager::RefreshTaskLayer() {
    auto* alerts = Game::current().find<AlertManager>();
    if (!alerts) return;
    // The cast yields null both for a closed screen and for a layer of another type, and nothing
    // is redrawn then.
    if (auto* screen = dynamic_cast<TaskScreen*>(alerts->getLayerByName(TaskManager::kDailyTaskLayer)))
        screen->RefreshUI();
}

void ResYesterdayManager::onAllRes(const s2c::ALL_RES_REPONSE& m) {
    // Cleared before the check, so a message without data leaves no old offers behind.
    buyResList_.clear();
    if (!m.data) return;
    for (const auto& r : *m.data)
        if (const ResRecord record = recordOf(r); offered(record)) buyResList_.push_back(record);
}

void ResYesterdayManager::onSingleRes(const s2c::SINGLE_RES_REPONSE& m) {
    hideAllLoading();
    if (!m.data) return;
    const ResRecord update = recordOf(*m.data);
    const auto it =
        std::find_if(buyResList_.begin(), buyResList_.end(), [&](const ResRecord& r) { return r.id == update.id; });
    // Only offers already listed are updated; an answer for any other id adds nothing.
    if (it == buyResList_.end()) return;
    it->value = update.value;
    it->isBuy = update.isBuy;
    if (it->isBuy == 1 || it->value == 0) {
        // The row is looked up before the removal, since erasing the record makes the iterator
        // invalid. The removal goes by the update's id for the same reason.
        const auto* row = getResInfoById(it->id);
        RemoveRes(update.id);
        // The cave's details changed with the purchase: its next opening asks for them again.
        if (row && row->type == ResourceYesterdayRow::kNorthCave)
            if (auto* cave = Game::current().find<cave::NorthClimbManager>()) cave->needGetInfo = true;
    }
    RefreshTaskLayer();
}

}  // namespace nf::tasks

/*
 * Holds the marks in stateList_ for reading and queues local changes in updateList_ until the
 * timer calls flushToServer().
 */
#include "game/model/RedPointManager.h"

#include "framework/core/Director.h"
#include "messages/login.h"

namespace nf::model {

RedPointManager::RedPointManager() {
    addProto(&RedPointManager::onAllFunctionState);
    restart();
}

// The message replaces the marks, and one without a list empties them. Queued changes stay and are
// still sent.
void RedPointManager::onAllFunctionState(const s2c::ALL_FUNCTION_STATE& message) {
    stateList_.clear();
    if (!message.stateList) return;
    for (const auto& state : *message.stateList)
        stateList_.push_back({state.functionId.value_or(0), state.newMark.value_or(false)});
}

bool RedPointManager::isRedPointEnabled(int functionId) const {
    for (const auto& state : stateList_)
        if (state.functionId == functionId) return state.newMark;
    return false;
}

// Applies the change locally at once, then queues it with one entry per function: true followed by
// false before a flush sends just false.
void RedPointManager::setRedPointEnabled(int functionId, bool flag) {
    bool found = false;
    for (auto& state : stateList_)
        if (state.functionId == functionId) {
            state.newMark = flag;
            found = true;
            break;
        }
    if (!found) stateList_.push_back({functionId, flag});
    for (auto& pending : updateList_)
        if (pending.first == functionId) {
            pending.second = flag;
            return;
        }
    updateList_.emplace_back(functionId, flag);
}

void RedPointManager::flushToServer() {
    if (updateList_.empty()) return;
    c2s::REQUEST_SET_FUNC_STATE request;
    request.states.emplace();
    for (const auto& [id, flag] : updateList_) request.states->push_back({id, flag});
    // The batch is already copied into the request, so the queue can be emptied before sending.
    updateList_.clear();
    send(request);
}

void RedPointManager::dropPending() { updateList_.clear(); }

void RedPointManager::restart() {
    stateList_.clear();
    updateList_.clear();
    auto& director = the<Director>();
    // Removes the earlier timer first; otherwise each restart would add another one flushing
    // forever.
    if (nTimerId_) director.removeTimer(*nTimerId_);
    nTimerId_ = director.addTimer(scope(), kFlushMs, Timers::kForever, nullptr, [this](double) { flushToServer(); });
}

}  // namespace nf::model

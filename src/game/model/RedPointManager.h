#pragma once
// The server-side "new" marks of game functions: which functions still show their red point. The server sends the
// whole list after login; features ask and change it here, and the changes go back in one batch a minute.
#include <optional>
#include <utility>
#include <vector>

#include "framework/core/Timers.h"
#include "game/common/Manager.h"

namespace s2c {
struct ALL_FUNCTION_STATE;
}

namespace nf::model {

class RedPointManager final : public Manager {
public:
    static constexpr double kFlushMs = 60000;

    struct State {
        int functionId = 0;
        bool newMark = false;
    };

    RedPointManager();

    bool isRedPointEnabled(int functionId) const;
    void setRedPointEnabled(int functionId, bool flag);
    /// Sends every pending change in one request; nothing when none is pending.
    void flushToServer();
    /// Forgets the changes not yet sent: they belong to an account that is no longer logged in.
    void dropPending();
    /// Empties both lists and starts the flush timer afresh (at construction only: a logout keeps the lists).
    void restart() override;

    const std::vector<State>& stateList() const { return stateList_; }
    const std::vector<std::pair<int, bool>>& updateList() const { return updateList_; }

private:
    void onAllFunctionState(const s2c::ALL_FUNCTION_STATE& message);

    std::vector<State> stateList_;
    std::vector<std::pair<int, bool>> updateList_;
    std::optional<TimerId> nTimerId_;
};

}  // namespace nf::model

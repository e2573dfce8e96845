#pragma once
// The encounters hub. Built so far: the function switches the server sends after the entry, which decide the town's
// events-centre button, and the month-card switch behind the town's month-card button. The hub itself is not built
// yet: what other features call of it answers "closed" or "nothing".
#include <map>
#include <optional>
#include <string>

#include "game/common/Manager.h"
#include "game/common/NotBuilt.h"

namespace s2c {
struct FACTION_SWITH_LIST;
}

namespace nf::encounters {

class QiyuManager final : public Manager {
public:
    /// A function switch as the server last sent it.
    struct FunctionSwitch {
        int id = 0;
        bool isOpen = false;
    };

    QiyuManager();

    /// True when some function switch from 11 to 20 is present and open: the town shows its events button.
    bool ActivityFuctionIsOpen() const;
    /// The month-card server switch: the town shows its month-card button by it.
    bool MonthCardIsOpen() const;
    const std::map<int, FunctionSwitch>& FunctionSwitchList() const { return switches_; }

    /// The invite code typed in the homestead's invite popup at login, if any.
    std::optional<std::string> getLoginAcceptCode() {
        notBuilt("encounters");
        return std::nullopt;
    }
    /// Opens the popup in which a new player types an invite code.
    void openLoginAcceptLayer() { notBuiltOpener("encounters"); }
    /// Opens the encounters hub.
    void OpenHomeLayer() { notBuiltOpener("encounters"); }
    /// Opens the homestead's share popup for a kind of share (2: a level-up).
    void goShare(int /*shareType*/) { notBuiltOpener("encounters"); }

private:
    void FunctionSwitchMsgHandle(const s2c::FACTION_SWITH_LIST& message);

    /// Kept by id until the server sends the id again; a logout keeps them too.
    std::map<int, FunctionSwitch> switches_;
};

}  // namespace nf::encounters

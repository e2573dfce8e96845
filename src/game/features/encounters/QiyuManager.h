#pragma once
// The encounters hub: which encounters the server switches on and the player's level opens, the hub that shows
// them, the function switches the server sends after the entry (which decide the town's events-centre button) and
// the month-card switch behind the town's month-card button. The encounters' own screens are not built yet.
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

    static constexpr std::string_view kHomeLayer = "logic.qiyu.QiyuHomeLayer";
    /// Encounter kinds run from 1 (meals) to 9; kind n is gated by the function 900 + n.
    static constexpr int kKinds = 9, kFunctionBase = 900;

    QiyuManager();

    /// Whether the server offers an encounter kind (stone gambling always), or for 12 the month card; any other
    /// index counts as open.
    bool QiyuFuctionIsOpenByIndex(int index) const;
    /// Some encounter of kinds 1 to 6 is offered: always, as stone gambling is.
    bool QiyuFuctionIsOpen() const;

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
    /// Opens the hub on a kind's tab; a kind the server does not offer falls back to the last offered of 1 to 5
    /// (none: a toast); below the tab's open level nothing opens.
    void OpenHomeLayer(int kind = 1);
    /// Opens the homestead's share popup for a kind of share (2: a level-up).
    void goShare(int /*shareType*/) { notBuiltOpener("encounters"); }

private:
    void FunctionSwitchMsgHandle(const s2c::FACTION_SWITH_LIST& message);

    /// Kept by id until the server sends the id again; a logout keeps them too.
    std::map<int, FunctionSwitch> switches_;
};

}  // namespace nf::encounters

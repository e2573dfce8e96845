#pragma once
// The heroes whose pictures the player may use as head icon: the server's list, each new one announced with a toast,
// and the change of the head icon on request.
#include <optional>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"

namespace s2c {
struct HAVE_ICON_NOTIFY;
struct UPDATE_ICON_NOTIFY;
struct CHANGE_ICON_NOTIFY;
}  // namespace s2c

namespace nf::model {

class PlayerHeadIconManager final : public Manager {
public:
    static constexpr Event<> Init_Data{"PlayerHeadIconManager.Init_Data"};
    /// The new head icon's hero id.
    static constexpr Event<int> Set_Icon{"PlayerHeadIconManager.Set_Icon"};
    static constexpr Event<> Add_Icon{"PlayerHeadIconManager.Add_Icon"};

    PlayerHeadIconManager();

    /// Absent before the server's first list.
    const std::optional<std::vector<int>>& getIconList() const { return iconList_; }
    /// Whether the list is known (and remembers that it was asked for when not).
    bool check();
    bool isRequest() const { return isRequest_; }
    void requestChangeIcon(int heroId);
    /// Forgets the list (the player model's restart does not call it: the list waits for the next login's).
    void restart() override;
    void OpenChangeIconLayer() {}

private:
    void onHaveIcon(const s2c::HAVE_ICON_NOTIFY& message);
    void onUpdateIcon(const s2c::UPDATE_ICON_NOTIFY& message);
    void onChangeIcon(const s2c::CHANGE_ICON_NOTIFY& message);

    std::optional<std::vector<int>> iconList_;
    bool isRequest_ = false;
};

}  // namespace nf::model

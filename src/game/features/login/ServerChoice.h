#pragma once
// The server chooser: the zones, highest first, on the left; the four latest servers and the servers of the zone
// shown on the right. A closed server refuses with its upkeep text; an open one becomes the page's choice.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "framework/core/QKArray.h"
#include "game/common/BaseLayer.h"
#include "game/features/login/SaveManager.h"

namespace nf {
class QKButton;
class QKScrollView;
class QKTableView;
}  // namespace nf

namespace nf::login {

class LoginNoticePage;

class ServerChoice final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.login.ServerChoice";
    static constexpr std::string_view kLayout = "login/ServerChoice";
    static constexpr int kRecentCount = 4;
    static constexpr float kColumnPitch = 305, kRowPitch = 70, kGridExtraHeight = 40;
    static constexpr float kZoneCellHeight = 95, kZoneCellWidth = 151;

    ServerChoice();
    /// The zone list is read before the layout loads.
    void initLayer() override;
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    void initZoneList();
    void initServerList(int zoneId);
    void drawServerListWithZoneId(int zoneId);
    void drawZoneList();
    /// A button for a server, carrying its record: its name (or the upkeep form), its state and at most one badge.
    std::shared_ptr<QKButton> getServerBtn(const ServerRecord& server);
    void touchZoneEvent(int position);
    void onclickServerNode(const ServerRecord& server);

    /// The badge a server shows: the first mark bit of new, recommended, hot; none for a closed server.
    static std::optional<std::string> badgeOf(const ServerRecord& server);
    /// The first kRecentCount servers of the history that the list knows, in history order.
    static std::vector<ServerRecord> recentServers(const SaveManager& store);
    /// No list to choose from: the dialog that offers to ask for it again.
    static void askForListAgain();

    /// The page that opened the chooser.
    engine::NodeRef logic;
    int shownZone() const { return zoneid; }

private:
    void drawRecent();

    QKArray<ZoneRecord> ZoneList;
    int zoneid = -1;
    std::vector<ServerRecord> serverList;
    QKButton* template_ = nullptr;
    QKButton* zoneTemplate_ = nullptr;
    std::shared_ptr<QKScrollView> grid_;
    std::shared_ptr<QKTableView> zones_;
};

}  // namespace nf::login

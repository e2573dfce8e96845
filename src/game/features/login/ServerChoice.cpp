/*
 * Shows the server chooser: zones on one side, the servers of the selected zone in a two-column
 * grid, and the recently entered servers apart. The lists come from SaveManager, and zoneid
 * remembers which zone is drawn, steering both the grid and the highlighted tab. A tap on an open
 * server goes to the notice page, closes the popup and drops the connection. A newly downloaded
 * list rebuilds the zones and starts again at the first one.
 */
#include "game/features/login/ServerChoice.h"

#include "game/common/AlertManager.h"
#include "game/common/AutoTestManager.h"
#include "game/common/LoadingView.h"
#include "game/common/OperateSure.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/connection/CommonManager.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/login/LoginNoticePage.h"
#include "game/features/login/LogonHelper.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKScrollView.h"
#include "widgets/QKTableView.h"

namespace nf::login {
namespace {

ScreenRegistration<ServerChoice> serverChoiceRegistration{std::string(ServerChoice::kPath)};

// The order is the priority, as badgeOf() takes the first matching bit: mark 12 carries both 4 and
// 8 and shows xf_jian.png.
constexpr std::pair<int, const char*> kBadges[] = {{ServerRecord::kMarkNew, "ui_new/login/xf_new.png"},
                                                   {ServerRecord::kMarkRecommended, "ui_new/login/xf_jian.png"},
                                                   {ServerRecord::kMarkHot, "ui_new/login/xf_bao.png"}};
constexpr Color3 kOpenColor{43, 36, 32}, kClosedColor{140, 132, 120};

}  // namespace

ServerChoice::ServerChoice() : BaseLayer(std::string(kLayout)) { setClassName("ServerChoice"); }

// The zones are loaded ahead of the base step because initUI() draws from ZoneList and must find
// it filled.
void ServerChoice::initLayer() {
    initZoneList();
    BaseLayer::initLayer();
}

void ServerChoice::initZoneList() {
    ZoneList = QKArray<ZoneRecord>();
    for (const auto& zone : the<SaveManager>().getZoneList()) ZoneList.pushBack(zone);
    // Highest id first, with the framework's own sort: its comparator says "at least", which it tolerates.
    ZoneList.sort([](const ZoneRecord& a, const ZoneRecord& b) { return a.id >= b.id; });
    // Forgets the drawn zone. Otherwise drawServerListWithZoneId() would return early for an
    // unchanged id and keep showing the servers of the earlier list.
    zoneid = -1;
}

void ServerChoice::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // Both buttons serve as patterns to clone: they stay hidden in the layout, and each clone is
    // made visible again.
    zoneTemplate_ = find<QKButton>("btn_zone");
    zoneTemplate_->setVisible(false);
    template_ = find<QKButton>("btn_server_tpl");
    template_->setVisible(false);
    drawRecent();
    // QKArray positions start at 1. The servers are drawn before the zones because this sets
    // zoneid, which the zone cells compare to pick their highlight.
    if (const auto* first = ZoneList.objectAt(1)) drawServerListWithZoneId(first->id);
    drawZoneList();
}

// Follows the history, latest first. An id that is no longer in the list is skipped without using
// up one of the kRecentCount places. The records are copied, so the result does not depend on the
// store's list.
std::vector<ServerRecord> ServerChoice::recentServers(const SaveManager& store) {
    std::vector<ServerRecord> found;
    for (const int id : store.getUserInfo().serverHistory) {
        if (found.size() == kRecentCount) break;
        if (const auto* server = store.getServerInfo(id)) found.push_back(*server);
    }
    return found;
}

void ServerChoice::drawRecent() {
    auto* area = find("laye_zuijin");
    const float top = area->getContentSize().height;
    int position = 0;
    const auto recent = recentServers(the<SaveManager>());
    find("txt_no_recent")->setVisible(recent.empty());
    for (const auto& server : recent) {
        auto button = getServerBtn(server);
        button->setName("zuijinbtn_server" + std::to_string(server.serverId));
        // Fills two columns row by row: position 3 lands in column 1, row 1. Heights are measured
        // down from the top edge, since y grows upwards.
        const int column = position % 2, row = position / 2;
        button->setPosition(
            {kColumnPitch * column + button->getContentSize().width / 2, top - kRowPitch * row - kRowPitch / 2});
        area->addChild(button);
        ++position;
    }
}

std::optional<std::string> ServerChoice::badgeOf(const ServerRecord& server) {
    // A closed server shows no badge, whatever its mark says.
    if (!server.isOpen()) return std::nullopt;
    for (const auto& [bit, picture] : kBadges)
        if (server.mark & bit) return std::string(picture);
    return std::nullopt;
}

// Builds one server button for both the recent area and the grid; the caller names it, places it
// and adds it to a parent. Child widgets the template lacks are skipped.
std::shared_ptr<QKButton> ServerChoice::getServerBtn(const ServerRecord& server) {
    auto button = std::static_pointer_cast<QKButton>(template_->clone());
    button->setVisible(true);
    auto& store = the<SaveManager>();
    auto* label = dynamic_cast<QKLabel*>(button->getChildByName("serverName"));
    auto* state = dynamic_cast<QKImage*>(button->getChildByName("img_state"));
    auto* badge = dynamic_cast<QKImage*>(button->getChildByName("serverType"));
    if (label) {
        const std::string name = store.getServerName(server);
        label->setText(
            server.isOpen() ? name : data::stringUtils::format(data::text("serverChoice_stop"), name).value_or(name));
        label->setFontFillColor(server.isOpen() ? kOpenColor : kClosedColor);
    }
    if (state) state->setTexture(server.isOpen() ? "ui_new/login/xf_dot_open.png" : "ui_new/login/xf_dot_stop.png");
    if (badge) {
        const auto picture = badgeOf(server);
        badge->setVisible(picture.has_value());
        if (picture) badge->setTexture(*picture);
    }
    // The handler keeps its own copy of the record, so the button still works after serverList is
    // refilled or the store's list is replaced.
    onClick(*button, [this, server] { onclickServerNode(server); });
    return button;
}

// Collects the zone's servers in list order. Without a known list the result is empty, and the
// caller shows the empty text.
void ServerChoice::initServerList(int zoneId) {
    serverList.clear();
    if (const auto* servers = the<SaveManager>().getServerList())
        for (const auto& server : *servers)
            if (server.zoneId == zoneId) serverList.push_back(server);
}

void ServerChoice::drawServerListWithZoneId(int zoneId) {
    // Tapping the zone already shown keeps the grid and its scroll position.
    if (zoneId == zoneid) return;
    initServerList(zoneId);
    zoneid = zoneId;
    // The old grid goes before the check for an empty zone, so that the empty text never stands
    // over another zone's servers.
    if (grid_) grid_->removeFromParent();
    grid_.reset();
    find("txt_empty")->setVisible(serverList.empty());
    if (serverList.empty()) return;
    auto* area = find("laye_Scroll");
    grid_ = QKScrollView::create();
    grid_->setName("scroll_servers");
    if (const auto* tests = Game::current().find<AutoTestManager>())
        tests->addAutoTestName(*grid_, "ServerListLen" + std::to_string(serverList.size()));
    grid_->setSize(area->getContentSize());
    grid_->setDirection(ScrollDirection::Vertical);
    grid_->setBounceEnabled(true);
    // Rounds up, so an odd last server gets a row of its own: 5 servers need 3 rows.
    const int rows = static_cast<int>((serverList.size() + 1) / 2);
    // At least the height of the visible area. The buttons are placed down from this height, so a
    // short list sits at the top instead of the bottom.
    const float inner = std::max(kRowPitch * rows + kGridExtraHeight, area->getContentSize().height);
    grid_->setInnerContainerSize({area->getContentSize().width, inner});
    for (std::size_t i = 0; i < serverList.size(); ++i) {
        auto button = getServerBtn(serverList[i]);
        button->setName("btn_server" + std::to_string(i + 1));
        const int column = static_cast<int>(i % 2), row = static_cast<int>(i / 2);
        button->setPosition(
            {kColumnPitch * column + button->getContentSize().width / 2, inner - kRowPitch * row - kRowPitch / 2 - 4});
        grid_->addChild(button);
    }
    area->addChild(grid_);
    grid_->scrollToTop();
}

void ServerChoice::drawZoneList() {
    // The table is built once. Its callbacks read ZoneList and zoneid when they run, so later
    // changes need only a reload.
    if (zones_) {
        zones_->reloadData();
        return;
    }
    auto* area = find("panel_zone");
    zones_ = QKTableView::create();
    zones_->setName("tableView" + std::to_string(ZoneList.length()));
    zones_->setSize(area->getContentSize());
    zones_->setDirection(ScrollDirection::Vertical);
    zones_->setVerticalFillOrder(QKTableView::FillOrder::TopDown);
    zones_->addZQListener(QKTABLEVIEW_NUMOFCELLSINTABLEVIEW, [this](QKTableView&) { return ZoneList.length(); });
    zones_->addZQListener(QKTABLEVIEW_SIZEFORINDEX, [](QKTableView&, int) {
        return CellSize{kZoneCellHeight, kZoneCellWidth};
    });
    zones_->addZQListener(QKTABLEVIEW_SIZEATINDEX, [this](QKTableView& table, int index) {
        // A reused cell already has its button and tap handler; only a new one gets them. Whatever
        // depends on the index is set further down, for both kinds.
        auto cell = table.dequeueCell();
        if (!cell) {
            cell = QKTableViewCell::create();
            auto button = std::static_pointer_cast<QKButton>(zoneTemplate_->clone());
            button->setName("btn_zone");
            button->setVisible(true);
            button->setTouchEnabled(false);  // the cell takes the tap
            button->setPosition({kZoneCellWidth / 2, kZoneCellHeight / 2});
            cell->addChild(button);
            cell->setTouchEnabled(true);
            // A reused cell shows another zone: the tap asks the cell which one it shows now.
            auto* raw = cell.get();
            // The handler holds a plain pointer because it belongs to the cell itself: a shared
            // one would make the cell keep itself alive. Cell indexes start at 0 and zone
            // positions at 1, hence the added one.
            onClick(*cell, [this, raw] { touchZoneEvent(raw->getIdx() + 1); });
        }
        cell->setName("ServerNode_" + std::to_string(index + 1));
        const auto* zone = ZoneList.objectAt(index + 1);
        auto* button = dynamic_cast<QKButton*>(cell->getChildByName("btn_zone"));
        if (zone && button) {
            // The highlight is decided when the cell is filled, so a change of zoneid becomes
            // visible only after a reload.
            button->setTextureNormal(zone->id == zoneid ? "ui_new/login/xf_tab2.png" : "ui_new/login/xf_tab1.png");
            if (auto* label = dynamic_cast<QKLabel*>(button->getChildByName("lbl_name")))
                label->setText(zone->zoneName);
        }
        return cell;
    });
    area->addChild(zones_);
    zones_->reloadData();
}

// Takes a position counted from 1. The servers are switched first, so that the reload sees the new
// zoneid and moves the highlight.
void ServerChoice::touchZoneEvent(int position) {
    if (const auto* zone = ZoneList.objectAt(position)) drawServerListWithZoneId(zone->id);
    if (zones_) zones_->reloadData();
}

void ServerChoice::onclickServerNode(const ServerRecord& server) {
    // A closed server only brings up a message, its own upkeep text if it has one, and the chooser
    // stays open for another choice.
    if (!server.isOpen()) {
        toastMessage(server.upkeepMessage && !server.upkeepMessage->empty() ? *server.upkeepMessage
                                                                            : data::text("serverChoice_serverstop"));
        return;
    }
    // The page is held weakly and may be gone, in which case the choice is dropped. The record
    // belongs to the tapped button's handler, so it is passed on before the popup closes.
    if (auto page = logic.lock<LoginNoticePage>()) page->ServerChoice(server);
    the<AlertManager>().close();
    // The next enter connects afresh, with a first login.
    the<connection::CommonManager>().closeConnection();
}

void ServerChoice::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    listen(LogonHelper::MSG_DOWNLOAD_SEVERLIST, [this] {
        // Resetting the zones first also clears zoneid, which lets the first zone be drawn again
        // even if its id is unchanged.
        initZoneList();
        if (const auto* first = ZoneList.objectAt(1)) drawServerListWithZoneId(first->id);
        drawZoneList();
    });
}

void ServerChoice::askForListAgain() {
    SureOptions options;
    options.msg = data::text("loginNoticePage_getserver_fail");
    options.showtype = LayerMode::BlockAndGray;
    // OK asks again, the loading overlay standing until the request ends; cancel only closes the dialog.
    the<connection::CommonManager>().showOperateSureLayer(
        [](const std::any&) {
            // The request counts one overlay to lower when it ends, and the next line raises it.
            the<LogonHelper>().requestServerListAgain();
            if (auto* view = loadingView()) view->showLoading();
        },
        nullptr, std::move(options));
}

}  // namespace nf::login

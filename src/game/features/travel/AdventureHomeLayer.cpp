#include "game/features/travel/AdventureHomeLayer.h"

#include <fmt/format.h>

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/PlayerHead.h"
#include "game/data/EncounterTables.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/features/travel/AdventureManager.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::travel {
namespace {

ScreenRegistration<AdventureHomeLayer> registration{std::string(AdventureManager::kHomeLayer)};

using kit::part;

std::string playerPanel(int spot) { return "panel_player" + std::to_string(spot); }

}  // namespace

AdventureHomeLayer::AdventureHomeLayer() : TopBarScreen(std::string(kLayout)) { setClassName("AdventureHomeLayer"); }

void AdventureHomeLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::youli, {data::HeadResType::COIN, data::HeadResType::SYCEE});
}

void AdventureHomeLayer::registerEvents() {
    TopBarScreen::registerEvents();
    auto& travel = the<AdventureManager>();
    onClick("btn_reset", [&travel] { travel.requestResetPlayerTime(); });
    onClick("btn_mission", [&travel] { travel.openMissLayer(); });
    onClick("btn_enemy", [&travel] { travel.openAdventureEnemyLayer(); });
    onClick("btn_massacre", [&travel] { travel.requestAdventureMassacre(); });
    onClick("btn_record", [&travel] { travel.requestFightRecord(); });
    onClick("btn_shop", [&travel] { travel.openAdventureMallLayer(); });
    onClick("panel_event.btn_event",
            [&travel] { travel.openAdventureRandomDetailLayer(travel.getRandomEventInfo().second); });
    listen(AdventureManager::refreshHomeLayer, [this] { refresh(); });
    addTimer(kTickMs, Timers::kForever, nullptr, [this](double) { tick(); });
    refresh();
}

void AdventureHomeLayer::setDataReady() { refresh(); }

void AdventureHomeLayer::hideOtherUIOnTreasure(int mode) {
    for (std::string_view name : {"panel_refresh", "panel_buttons", "panel_map"}) find(name)->setVisible(mode == 0);
}

std::string AdventureHomeLayer::clock(long long seconds) {
    if (seconds < 0) seconds = 0;
    const long long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    return h > 0 ? fmt::format("{:02}:{:02}:{:02}", h, m, s) : fmt::format("{:02}:{:02}", m, s);
}

void AdventureHomeLayer::refresh() {
    auto& travel = the<AdventureManager>();
    const auto [left, opponents] = travel.getOtherPlayerInfo();
    for (int spot = 1; spot <= AdventureManager::kSpots; ++spot) find(playerPanel(spot))->setVisible(false);
    for (const AdventureOpponent& o : opponents) {
        const auto spot = travel.spotOf(o.id);
        if (!spot) continue;  // a seventh player has no spot on the map
        auto* panel = find(playerPanel(*spot));
        const auto at = travel.getOtherPlayerInfoPos(o.id);
        panel->setPosition({float(at.x), float(at.y)});
        panel->setVisible(true);
        part<QKImage>(*panel, "img_head")->setTexture(kit::PlayerHead::heroHead(o.icon));
        part<QKLabel>(*panel, "txt_name")->setText(o.name);
        part<QKLabel>(*panel, "txt_power")->setText(std::to_string(o.power + o.secondPower));
        const std::int64_t id = o.id;
        onClick(*panel, [id] { the<AdventureManager>().openShaNuLayer(id, 0); });
    }
    auto* event = find("panel_event");
    const int eventId = travel.getRandomEventInfo().second;
    const auto* row = data::AdventureRandomEventData().getInfoById(eventId);
    event->setVisible(row != nullptr);
    if (row) event->setPosition({float(row->getCoordinate().x), float(row->getCoordinate().y)});
    tick();
}

void AdventureHomeLayer::tick() {
    auto& travel = the<AdventureManager>();
    const auto players = travel.getOtherPlayerInfo().first;
    find<QKLabel>("panel_refresh.txt_refresh")->setText(players ? clock(*players) : "");
    const auto event = travel.getRandomEventInfo().first;
    find<QKLabel>("panel_event.txt_event_time")->setText(event ? clock(*event) : "");
    // Once a time is due the server has new ones: ask for them, once.
    if ((players && *players == 0) || (event && *event == 0)) {
        if (!asked_) travel.requestHomeLayerData();
        asked_ = true;
    } else {
        asked_ = false;
    }
}

}  // namespace nf::travel

/*
 * Runs the travel home screen, which has two faces: a map of opponents with a random event, and a
 * treasure mode for digging or burying at a chosen spot. For the map, refresh pulls the data from
 * AdventureManager, and tick redraws two countdowns and asks for new data when one reaches zero.
 * In treasure mode, hideOtherUIOnTreasure sets treasureMode_ and clears point_, chooseSpot fills
 * point_ and requests that spot's data, and the two waitForData methods open the matching panel.
 * Dig and bury requests send point_, and their results request the same spot again.
 */
#include "game/features/travel/AdventureHomeLayer.h"

#include <fmt/format.h>

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/PlayerHead.h"
#include "game/common/kit/TopBar.h"
#include "game/data/EncounterTables.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TravelTables.h"
#include "game/features/travel/AdventureManager.h"
#include "game/features/travel/TreasureLook.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::travel {
namespace {

ScreenRegistration<AdventureHomeLayer> adventureHomeLayerRegistration{std::string(AdventureManager::kHomeLayer)};

const std::vector<data::HeadResType> kResources{data::HeadResType::COIN, data::HeadResType::SYCEE};
/// The spots the layout holds.
constexpr int kSpotCount = 4;
constexpr std::string_view kDigEffect = "get_reward";

using kit::part;

// Both helpers build widget paths from numbers that start at 1. Player panels are found directly
// by name, while treasure spots sit inside panel_spots, so spot 2 is "panel_spots.spot2".
std::string playerPanel(int spot) { return "panel_player" + std::to_string(spot); }
std::string spotPanel(int spot) { return "panel_spots.spot" + std::to_string(spot); }

// The layout's history labels are numbered from 1 up to this value, so raising it needs further
// labels there.
constexpr int kHistoryLines = 3;

std::string fill(std::string_view key, const std::string& value) {
    return data::stringUtils::format(data::text(key), value).value_or("");
}

}  // namespace

AdventureHomeLayer::AdventureHomeLayer() : TopBarScreen(std::string(kLayout)) { setClassName("AdventureHomeLayer"); }

void AdventureHomeLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::youli, kResources);
    bag_ = kit::RowList(*find("panel_bury.panel_bag"), *find("panel_bury.panel_bag_row"),
                        [this](QKWidget& row, int i) { fillBagRow(row, i); });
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
    // The event id is read at the tap, not at registration, so the button opens whichever event is
    // current by then.
    onClick("panel_event.btn_event",
            [&travel] { travel.openAdventureRandomDetailLayer(travel.getRandomEventInfo().second); });
    onClick("btn_dig", [this] { hideOtherUIOnTreasure(AdventureTreasureManager::openDigAchievement); });
    onClick("btn_bury", [this] { hideOtherUIOnTreasure(AdventureTreasureManager::openBuryAchievement); });
    // While the album is locked, a tap shows the level needed to open it, or 0 if the table gives
    // none.
    onClick("btn_album", [&travel] {
        if (!travel.isOpenYiWenLu()) {
            toastMessage(data::stringUtils::format(
                             data::text("common_function_openlevel"),
                             data::FunctionOpenConfigure().getOpenLevel(AdventureManager::kAlbumFunction).value_or(0))
                             .value_or(""));
            return;
        }
        travel.openYiWenLuLayer(0, 0);
    });
    auto& treasures = the<AdventureTreasureManager>();
    // Both limits matter: a table of six rows still wires four buttons, and one of three rows
    // leaves the fourth without a handler.
    for (int spot = 1; spot <= int(data::AdventurePreciousPositionData().size()) && spot <= kSpotCount; ++spot)
        onClick(spotPanel(spot) + ".btn_spot", [this, spot] { chooseSpot(spot); });
    onClick("panel_dig.btn_dig_go", [this, &treasures] {
        // Nothing is sent until a spot has been chosen, since point_ is empty after each change of
        // mode.
        if (point_) treasures.requestDigTreasure(*point_);
    });
    onClick("panel_dig.btn_dig_record", [&treasures] { treasures.requestDigRecord(); });
    onClick("panel_bury.btn_bury_record", [&treasures] { treasures.requestBuryRecord(); });
    onClick("panel_dig.btn_dig_achieve",
            [&treasures] { treasures.openWaBaoChengJiuLayer(AdventureTreasureManager::openDigAchievement); });
    onClick("panel_bury.btn_bury_achieve",
            [&treasures] { treasures.openWaBaoChengJiuLayer(AdventureTreasureManager::openBuryAchievement); });
    listen(AdventureManager::YIWENLUINFO, [this] { refreshMarks(); });
    listen(AdventureManager::YIWENLUBAG, [this] { refreshMarks(); });
    listen(AdventureManager::refreshHomeLayer, [this] { refresh(); });
    // The treasure bars' return leaves the treasure mode.
    listen(kit::TopBar::TREASURE_MODE_RETURN, [this] { hideOtherUIOnTreasure(0); });
    // The timer repeats for as long as the screen keeps it and drives the countdowns; refresh
    // below fills the screen at once instead of waiting for the first tick.
    addTimer(kTickMs, Timers::kForever, nullptr, [this](double) { tick(); });
    refresh();
}

void AdventureHomeLayer::setDataReady() { refresh(); }

// Switches between the map (mode 0) and the dig or bury mode. The chosen point is dropped each
// time, so a spot picked for digging can't be reused for burying without a new tap.
void AdventureHomeLayer::hideOtherUIOnTreasure(int mode) {
    using T = AdventureTreasureManager;
    // An unknown mode is turned away before any state changes, which keeps treasureMode_ to the
    // three values the rest of the class tests for.
    if (mode != 0 && mode != T::openDigAchievement && mode != T::openBuryAchievement) return;
    treasureMode_ = mode;
    point_.reset();
    for (std::string_view name : {"panel_refresh", "panel_buttons", "panel_map", "panel_side"})
        find(name)->setVisible(mode == 0);
    find("panel_spots")->setVisible(mode != 0);
    find("panel_dig")->setVisible(false);
    find("panel_bury")->setVisible(false);
    topBar().setData(mode == 0                       ? data::ModuleType::youli
                     : mode == T::openDigAchievement ? data::ModuleType::wabao
                                                     : data::ModuleType::maibao,
                     kResources);
    auto& treasures = the<AdventureTreasureManager>();
    // Seeing a mode's spots puts its mark out.
    if (mode == T::openDigAchievement) treasures.setDigRedPoint(false);
    // The marks are cleared before refreshMarks runs at the end of this method; in the other order
    // the old mark would stay visible until the next refresh.
    if (mode == T::openBuryAchievement) treasures.setBuryRedPoint(false);
    find<QKLabel>("panel_spots.txt_spots_tip")
        ->setText(data::text(mode == T::openBuryAchievement ? "youli_spot_tip_bury" : "youli_spot_tip_dig"));
    // Panels are matched to table rows by order: the first row places spot 1, the second spot 2,
    // and rows beyond the fourth are skipped. Old selections are cleared here too, in step with
    // the emptied point_.
    const auto& spots = data::AdventurePreciousPositionData();
    int spot = 0;
    for (const auto& row : spots) {
        if (++spot > kSpotCount) break;
        auto* panel = find(spotPanel(spot));
        panel->setPosition({float(row.x), float(row.y)});
        panel->setVisible(true);
        kit::part(*panel, "img_selected")->setVisible(false);
        kit::part<QKLabel>(*panel, "txt_spot")
            ->setText(data::stringUtils::format(data::text("youli_spot_name"), spot).value_or(""));
    }
    refreshMarks();
}

// Stores the tapped spot's coordinates, moves the selection mark and asks for the spot's data in
// the current mode.
void AdventureHomeLayer::chooseSpot(int spot) {
    const auto& spots = data::AdventurePreciousPositionData();
    // Past this check the spot matches exactly one table row, so the loop below is sure to set
    // point_ and it can be dereferenced at the end. Mode 0 is refused because the request needs to
    // know whether to dig or bury.
    if (spot < 1 || spot > int(spots.size()) || treasureMode_ == 0) return;
    int i = 0;
    for (const auto& row : spots)
        if (++i == spot) point_ = TreasurePoint{row.x, row.y};
    for (int s = 1; s <= kSpotCount; ++s) kit::part(*find(spotPanel(s)), "img_selected")->setVisible(s == spot);
    // The panel of the spot before goes; this spot's shows once its data are in.
    find("panel_dig")->setVisible(false);
    find("panel_bury")->setVisible(false);
    the<AdventureTreasureManager>().changeToBuryLayerOrDigLayer(treasureMode_, *point_);
}

// Fills and opens the dig panel from a spot's data. Data that arrives after the player has left
// dig mode is dropped, otherwise the panel would open over the map or the bury screen.
void AdventureHomeLayer::waitForDataOnDigUI(const s2c::ALL_TREASURE_INFO& data) {
    if (treasureMode_ != AdventureTreasureManager::openDigAchievement) return;
    auto& treasures = the<AdventureTreasureManager>();
    find("panel_bury")->setVisible(false);
    find("panel_dig")->setVisible(true);
    // A missing treasure list counts as an empty one, which also disables the dig button below.
    const auto count = data.treasure ? data.treasure->size() : 0;
    find<QKLabel>("panel_dig.txt_dig_count")
        ->setText(data::stringUtils::format(data::text("youli_dig_count"), count).value_or(""));
    find<QKLabel>("panel_dig.txt_dig_mine")
        ->setText(
            data::stringUtils::format(data::text("youli_dig_mine"), treasures.getMyBuryBoxList().size()).value_or(""));
    const auto& history = treasures.getMyDigBoxList();
    find("panel_dig.txt_dig_none")->setVisible(history.empty());
    for (int line = 1; line <= kHistoryLines; ++line) {
        auto* label = find<QKLabel>("panel_dig.txt_dig_history" + std::to_string(line));
        const bool shown = line <= int(history.size());
        label->setVisible(shown);
        if (!shown) continue;
        const auto& h = history[std::size_t(line - 1)];
        label->setText(data::stringUtils::format(data::text("youli_dig_history_line"), h.playerName.value_or(""),
                                                 treasureName(h.treasureId.value_or(0)))
                           .value_or(""));
    }
    // Touch and grey look are set together on each call, so a button disabled at an empty spot
    // works again at the next one that holds something.
    find<QKButton>("panel_dig.btn_dig_go")->setTouchEnabled(count > 0);
    find<QKButton>("panel_dig.btn_dig_go")->setGrayEnabled(count == 0);
}

// The bury counterpart of waitForDataOnDigUI, with the same check against late data. It takes no
// argument because the rows come from the manager's bag list, which fillBagRow reads again for
// each row.
void AdventureHomeLayer::waitForDataOnBuryUI() {
    if (treasureMode_ != AdventureTreasureManager::openBuryAchievement) return;
    find("panel_dig")->setVisible(false);
    find("panel_bury")->setVisible(true);
    const int count = int(the<AdventureTreasureManager>().getMyBagBoxList().size());
    find("panel_bury.txt_bag_empty")->setVisible(count == 0);
    bag_.setCount(count);
}

void AdventureHomeLayer::fillBagRow(QKWidget& row, int index) {
    const auto& bag = the<AdventureTreasureManager>().getMyBagBoxList();
    if (index < 0 || index >= int(bag.size())) return;
    const int id = bag[std::size_t(index)].treasureId.value_or(0);
    const int num = bag[std::size_t(index)].num.value_or(0);
    row.setName("treasure" + std::to_string(index + 1));
    showTreasure(*kit::part(row, "panel_icon"), id);
    kit::part<QKLabel>(row, "txt_treasure")->setText(treasureName(id));
    kit::part<QKLabel>(row, "txt_treasure_num")
        ->setText(data::stringUtils::format(data::text("youli_bury_held"), num).value_or(""));
    // The treasure id is fixed when the row is filled, but point_ is read at the tap, so the
    // treasure goes to the spot selected at that moment.
    onClick(*kit::part(row, "btn_bury_go"), [this, id] {
        if (point_) the<AdventureTreasureManager>().requestBuryTreasure(*point_, id, 1);
    });
}

// The parameter hides the inherited find method, which is why the panel is looked up through this.
// A missing result counts as 0 and so as nothing found.
void AdventureHomeLayer::digAnimation(const s2c::DIG_TREASURE& find) {
    const bool found = find.result.value_or(0) == 1;
    if (found) kit::EffectPlayer::play(*this->find("panel_dig"), kDigEffect, {.at = {160, 250}, .z = 5, .loop = false});
    toastMessage(found ? fill("youli_dig_found", treasureName(find.treasureId.value_or(0)))
                       : data::text("youli_dig_nothing"));
    // The spot has changed: its panel is asked again.
    if (point_) the<AdventureTreasureManager>().changeToBuryLayerOrDigLayer(treasureMode_, *point_);
}

// If the player has left treasure mode meanwhile, point_ is empty and the success message is shown
// without a new request.
void AdventureHomeLayer::burySuccess() {
    toastMessage(data::text("youli_bury_done"));
    if (point_) the<AdventureTreasureManager>().changeToBuryLayerOrDigLayer(treasureMode_, *point_);
}

void AdventureHomeLayer::refreshMarks() {
    auto& treasures = the<AdventureTreasureManager>();
    find("panel_side.img_dig_red")->setVisible(treasures.GetDigRedPoint());
    find("panel_side.img_bury_red")->setVisible(treasures.GetBuryRedPoint());
    find("panel_side.img_album_red")->setVisible(the<AdventureManager>().isGetYiWenLuExchange());
}

// Formats seconds as minutes and seconds, with hours in front once there is at least one: 65 gives
// "01:05" and 3725 gives "01:02:05". Hours aren't wrapped into days, so 90000 gives "25:00:00",
// and negative input shows as "00:00".
std::string AdventureHomeLayer::clock(long long seconds) {
    if (seconds < 0) seconds = 0;
    const long long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    return h > 0 ? fmt::format("{:02}:{:02}:{:02}", h, m, s) : fmt::format("{:02}:{:02}", m, s);
}

void AdventureHomeLayer::refresh() {
    auto& travel = the<AdventureManager>();
    const auto [left, opponents] = travel.getOtherPlayerInfo();
    // Every player panel is hidden first, then those with an opponent are shown again; without
    // this, someone no longer in the list would stay on the map.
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
        // The map shows the sum of both powers as one number, unlike the enemy list, which passes
        // them to its text separately.
        part<QKLabel>(*panel, "txt_power")->setText(std::to_string(o.power + o.secondPower));
        // The handler needs its own copy of the id, as o belongs to a local list that is gone when
        // refresh returns.
        const std::int64_t id = o.id;
        onClick(*panel, [id] { the<AdventureManager>().openShaNuLayer(id, 0); });
    }
    auto* event = find("panel_event");
    const int eventId = travel.getRandomEventInfo().second;
    // An event id without a table row gives null, which hides the event panel and skips its
    // placement.
    const auto* row = data::AdventureRandomEventData().getInfoById(eventId);
    event->setVisible(row != nullptr);
    if (row) event->setPosition({float(row->getCoordinate().x), float(row->getCoordinate().y)});
    // Writes the countdowns straight away, so new data doesn't appear beside old times until the
    // timer fires.
    tick();
    refreshMarks();
}

// Redraws both countdowns from the manager's current values; this screen does no counting itself.
// An absent time gives an empty label, while a time of 0 is shown as "00:00" and triggers a
// request.
void AdventureHomeLayer::tick() {
    auto& travel = the<AdventureManager>();
    const auto players = travel.getOtherPlayerInfo().first;
    find<QKLabel>("panel_refresh.txt_refresh")->setText(players ? clock(*players) : "");
    const auto event = travel.getRandomEventInfo().first;
    find<QKLabel>("panel_event.txt_event_time")->setText(event ? clock(*event) : "");
    // Once a time is due the server has new ones: ask for them, once.
    if ((players && *players == 0) || (event && *event == 0)) {
        // asked_ keeps a time that stays at 0 from sending a request on each tick. For readings of
        // 1, 0, 0, 3600 the first 0 asks, the second is skipped, and 3600 clears the flag for the
        // next round, provided the other time isn't 0 either.
        if (!asked_) travel.requestHomeLayerData();
        asked_ = true;
    } else {
        asked_ = false;
    }
}

}  // namespace nf::travel

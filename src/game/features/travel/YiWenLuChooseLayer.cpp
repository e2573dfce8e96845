/*
 * Shows the treasure album one area at a time and lets the player claim a place whose treasure is
 * in his bag. The tabs, setData and the three album events all end in redraw, which rereads the
 * album from the travel manager and the bag from the treasure manager, so nothing drawn is kept as
 * state except the chosen area. The take button just sends a request; the screen changes when an
 * event brings the outcome.
 */
#include "game/features/travel/YiWenLuChooseLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/Part.h"
#include "game/data/EncounterTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/travel/AdventureManager.h"
#include "game/features/travel/AdventureTreasureManager.h"
#include "game/features/travel/TreasureLook.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::travel {
namespace {
ScreenRegistration<YiWenLuChooseLayer> yiWenLuChooseLayerRegistration{std::string(AdventureManager::kAlbumChooseLayer)};

std::string areaTab(int i) { return "btn_area" + std::to_string(i); }
std::string placePanel(int i) { return "panel_place" + std::to_string(i); }

// Reads the bag list the treasure manager holds at this moment. An entry with a count of 0, or
// with none, does not make the treasure held.
bool held(int treasureId) {
    for (const auto& hold : the<AdventureTreasureManager>().getMyBagBoxList())
        if (hold.treasureId.value_or(0) == treasureId && hold.num.value_or(0) > 0) return true;
    return false;
}
}  // namespace

YiWenLuChooseLayer::YiWenLuChooseLayer() : BaseLayer(std::string(kLayout)) { setClassName("YiWenLuChooseLayer"); }

void YiWenLuChooseLayer::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    onClick("btn_bag", [] { the<AdventureManager>().openYiWenLuMainLayer(); });
    int tab = 0;
    for (const auto& area : data::AdventureMapInfoData()) {
        // Tabs are numbered by table order, and areas beyond kAreaTabs get none. The handler
        // captures the area's id, because the tab number is just its place in the table.
        if (++tab > kAreaTabs) break;
        onClick(areaTab(tab), [this, id = area.id] {
            areaId_ = id;
            redraw();
        });
    }
    listen(AdventureManager::YIWENLUINFO, [this] { redraw(); });
    listen(AdventureManager::YIWENLUBAG, [this] { redraw(); });
    listen(AdventureManager::YIWENLURAWAD, [this](const AlbumTaken& taken) {
        // A treasure id of 0 brings no message, but the album is still redrawn.
        if (taken.treasureId != 0)
            toastMessage(data::stringUtils::format(data::text("youli_album_taken"), treasureName(taken.treasureId))
                             .value_or(""));
        redraw();
    });
    redraw();
}

void YiWenLuChooseLayer::setData(int areaId, int treasureId) {
    areaId_ = areaId;
    treasureId_ = treasureId;
    redraw();
}

void YiWenLuChooseLayer::redraw() {
    auto& travel = the<AdventureManager>();
    const auto& areas = data::AdventureMapInfoData();
    // Area 0 stands for no choice yet and becomes the table's first area, so a redraw before
    // setData or a tab click already has something to show.
    if (areaId_ == 0 && !areas.empty()) areaId_ = areas.begin()->id;
    int tab = 0;
    for (const auto& area : areas) {
        // The same limit as in registerEvents, so each tab made visible here also has its click
        // handler.
        if (++tab > kAreaTabs) break;
        auto* button = find<QKButton>(areaTab(tab));
        button->setVisible(true);
        button->setText(area.name);
        // The chosen area's tab is the one that is not grey.
        button->setGrayEnabled(area.id != areaId_);
    }
    // Null when the manager has no entry for the area: every place panel is then hidden and the
    // progress reads 0 of 0.
    const auto* places = travel.getYiWeiLuInfoById(areaId_);
    int got = 0;
    for (int i = 1; i <= kPlaces; ++i) {
        auto* panel = find(placePanel(i));
        // Panels count from 1, places from 0. With 3 places, panels 1 to 3 show places 0 to 2 and
        // the others are hidden, which also clears what a larger area left there.
        const bool shown = places && i <= int(places->size());
        panel->setVisible(shown);
        if (!shown) continue;
        const AlbumPlace& place = (*places)[std::size_t(i - 1)];
        got += place.isGot ? 1 : 0;
        showTreasure(*kit::part(*panel, "panel_icon"), place.treasureId);
        kit::part<QKLabel>(*panel, "txt_name")->setText(treasureName(place.treasureId));
        // A place already got offers no button, even with another copy of its treasure in the bag.
        const bool takeable = !place.isGot && held(place.treasureId);
        kit::part<QKLabel>(*panel, "txt_state")
            ->setText(data::text(place.isGot ? "youli_album_got"
                                 : takeable  ? "youli_album_in_bag"
                                             : "youli_album_missing"));
        auto* take = kit::part(*panel, "btn_take");
        take->setVisible(takeable);
        // Set at each redraw, because the same panel stands for a different place in each area.
        // The values are copied, so the click does not reach into the manager's list, which may
        // have changed by then.
        onClick(*take, [area = place.areaId, index = place.index, treasure = place.treasureId] {
            the<AdventureManager>().requestGetReward(area, index, treasure);
        });
    }
    const int total = places ? int(places->size()) : 0;
    find<QKLabel>("txt_progress")
        ->setText(data::stringUtils::format(data::text("youli_album_progress"), got, total).value_or(""));
    find("img_bag_red")->setVisible(travel.isGetYiWenLuExchange());
}

}  // namespace nf::travel

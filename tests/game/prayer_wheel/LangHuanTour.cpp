// The prayer wheel in the tour: the main screen with its wheel filled and the event running; the choose screen with
// some rewards picked; the records with the player's own prayers.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/features/prayer_wheel/LangHuanManager.h"
#include "messages/prayer_wheel.h"
#include "support/Tour.h"
#include "support/TourEvents.h"

namespace nf::test {
namespace {

using prayer_wheel::LangHuanManager;

/// The server's pools, and a wheel of as many slots as given.
void configured(int slots) {
    const int top[] = {5007, 5006, 5005, 30010, 5005, 5006, 1003, 1001};
    const int fine[] = {1001, 1001, 30010, 30010, 1003, 1003, 1001, 30010, 1003, 1001, 30010, 1003};
    std::vector<s2c::LangPoolReward> items;
    for (int i = 0; i < 8; ++i) items.push_back({101 + i, 1, top[i], i % 3 + 1});
    for (int i = 0; i < 12; ++i) items.push_back({201 + i, 2, fine[i], 2 * i + 3});
    std::vector<s2c::LangSelected> selected;
    for (int slot = 1; slot <= slots; ++slot) {
        const bool isTop = slot <= 3;
        selected.push_back({isTop ? 100 + slot : 197 + slot, std::to_string(slot), isTop ? 1 : 2, 1001});
    }
    the<net::Protocol>().dispatch(s2c::LANG_BLESSED_CONFIG_RESPONSE{items, selected});
}

}  // namespace

TOUR_ENTRY("logic.gameactivity.LangHuanMainLayer") {
    announceRunning(3901, 39, "琅嬛福地");
    the<LangHuanManager>().openLangHuanMainLayer();
    player.frames(2);
    configured(8);
}

TOUR_ENTRY("logic.gameactivity.LangHuanChooseLayer") {
    configured(5);
    the<LangHuanManager>().openLangHuanChooseLayer();
}

TOUR_ENTRY("logic.gameactivity.LangHuanRecodeLayer") {
    const std::int64_t t = tourNow() * 1000;
    the<net::Protocol>().dispatch(s2c::LANG_BLESSED_HISTORY_RESPONSE{
        std::vector<s2c::LangRecord>{{t - 60000, "林清风", "1_5007_1|1_1001_3|1_30010_5|1_1003_2|1_1001_7|1_5006_1"},
                                     {t - 3600000, "林清风", "1_30010_2"}}});
    the<LangHuanManager>().openLangHuanRecodeLayer();
}

}  // namespace nf::test

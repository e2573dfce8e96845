// The codex screens in the tour: the collection pages after the collection reply, the drop sources of a hero, and
// the biographies of a player who has gathered the first sets of two categories.
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/connection/CommonManager.h"
#include "game/features/codex/IllustrationDetails.h"
#include "game/features/codex/IllustrationLayer.h"
#include "game/features/codex/IllustrationManager.h"
#include "game/features/codex/IllustrationZhuanJi.h"
#include "game/model/MainPlayer.h"
#include "messages/codex.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

using codex::IllustrationManager;

void collections() {
    the<model::MainPlayer>().setLevel(20, 0);
    the<net::Protocol>().dispatch(
        s2c::TUPU{"33,34,27,31,21,23,28,29,30,11,3", "2001,2002,2008,2015,2030", {}, {}, "6001", {}});
    the<net::Protocol>().dispatch(s2c::HERO_PU_WATCHS{"4"});
    auto& codex = the<IllustrationManager>();
    codex.updateZhuanJiByRoleId(33, 1);
    codex.updateZhuanJiByRoleId(34, 2);
    codex.updateZhuanJiByRoleId(28, 1);
}

void show(const LayerPtr& layer) {
    the<AlertManager>().addLayer(layer, LayerMode::BlockAndGray);
    the<AlertManager>().show();
}

}  // namespace

TOUR_ENTRY("logic.illustration.IllustrationLayer") {
    the<IllustrationManager>().openIllustrationLayer();
    collections();
    player.frames(3);
}

TOUR_ENTRY("logic.illustration.IllustrationLayer#equipment") {
    the<IllustrationManager>().openIllustrationLayer();
    collections();
    player.frames(2);
    if (auto* layer = dynamic_cast<codex::IllustrationLayer*>(the<AlertManager>().getTopLayer()))
        layer->BtnClickHandle(codex::IllustrationLayer::EQUIPMENT);
    player.frames(3);
}

TOUR_ENTRY("logic.illustration.IllustrationOutPutLayer") {
    the<IllustrationManager>().showOutputList("1_2|1_1003|2|7|8|22_5|50");
}

TOUR_ENTRY("logic.illustration.IllustrationZhuanJiLayer") {
    collections();
    the<IllustrationManager>().openZhuanJi();
}

TOUR_ENTRY("logic.illustration.IllustrationZhuanJiTabsLayer") {
    collections();
    auto layer = makeLayer<codex::IllustrationZhuanJiTabsLayer>();
    layer->setInfo(the<IllustrationManager>().getZhuanJiInfoBycategory().at(1), 1);
    show(layer);
}

TOUR_ENTRY("logic.illustration.IllustrationZhuanJiTabsInfoLayer") {
    collections();
    auto layer = makeLayer<codex::IllustrationZhuanJiTabsInfoLayer>();
    layer->setInfo(1);
    the<AlertManager>().addLayer(layer, LayerMode::BlockAndGrayClose);
    the<AlertManager>().show();
}

TOUR_ENTRY("logic.illustration.IllustrationUpStarLayer") {
    collections();
    show(makeLayer<codex::IllustrationUpStarLayer>(1));
}

// Armours of two attributes, the main one's line bare and the other's with its sign: one alone, one of a suit.
TOUR_ENTRY("logic.illustration.IllustrationEquipDetailLayer") { codex::openEquipDetail(2008); }
// A plain piece: its second attribute keeps its name.
TOUR_ENTRY("logic.illustration.IllustrationEquipDetailLayer#plain") { codex::openEquipDetail(2007); }

// A ring and shoes, whose attributes are ones every hero fights with.
TOUR_ENTRY("logic.illustration.IllustrationEquipDetailLayer#ring") { codex::openEquipDetail(2013); }
TOUR_ENTRY("logic.illustration.IllustrationEquipDetailLayer#shoes") { codex::openEquipDetail(2025); }

TOUR_ENTRY("logic.illustration.IllustrationTaoZhuangLayer") { codex::openEquipDetail(2011); }

}  // namespace nf::test

namespace nf::test {

// A hero of quality 2 whose third skill is still locked, as a logged-in player sees it.
TOUR_ENTRY("logic.illustration.IllustrationRoleDetailLayer") {
    the<connection::CommonManager>().setLoginCompleteState(true);
    the<IllustrationManager>().openRoleDetail(27);
}

TOUR_ENTRY("logic.illustration.IllustrationSkyBookDetailLayer") {
    the<connection::CommonManager>().setLoginCompleteState(true);
    codex::openSkyBookDetail(8001);
}

TOUR_ENTRY("logic.illustration.IllustrationXinFaDetailLayer") { codex::openXinFaDetail(8601); }

// A card whose positions open at stars 0, 2 and 4.
TOUR_ENTRY("logic.illustration.IllustrationZhenfaDetailLayer") { codex::openZhenfaDetail(6001); }

TOUR_ENTRY("logic.illustration.IllustrationMiYaoDetailLayer") { codex::openMiYaoDetail(8501); }

}  // namespace nf::test

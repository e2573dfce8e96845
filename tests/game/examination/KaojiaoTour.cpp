// The examination in the tour: the overview of a level-40 player with a dozen heroes, four of them in the main
// line-up, and the hero page of the first of them on the growth kinds.
#include "game/common/AlertManager.h"
#include "game/features/examination/KaojiaoLayer.h"
#include "game/features/examination/KaojiaoManager.h"
#include "game/model/MainPlayer.h"
#include "support/JourneySupport.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

void examinedLineup() {
    the<model::MainPlayer>().setLevel(40, 0);
    grantTourHeroes();
}

examination::KaojiaoLayer* screen() {
    return dynamic_cast<examination::KaojiaoLayer*>(the<AlertManager>().getTopLayer());
}

}  // namespace

TOUR_ENTRY("logic.kaojiao.KaojiaoLayer") {
    examinedLineup();
    the<examination::KaojiaoManager>().openKaojiaoLayer();
    player.wait(2);  // the entry and the rating's count-up
}

TOUR_ENTRY("logic.kaojiao.KaojiaoLayer#hero") {
    examinedLineup();
    the<examination::KaojiaoManager>().openKaojiaoLayer();
    player.frames(2);
    if (auto* layer = screen()) layer->cellClickHandle(1, 1);
    player.wait(1);
}
}  // namespace nf::test

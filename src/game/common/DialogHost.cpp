#include "game/common/DialogHost.h"

#include "framework/core/Game.h"
#include "framework/core/Log.h"
#include "framework/net/NetClient.h"
#include "game/common/LoadingView.h"
#include "game/common/NothingOpened.h"
#include "messages/common.h"

namespace nf {
namespace {
// The host of a game without the managers that open these: nothing opens.
void willOpen(std::string_view feature) { nothingOpened(feature); }
}  // namespace

bool DialogHost::isEnoughSycee(double /*need*/) {
    openTopUp();
    return false;
}

// Without a bag the player holds nothing, so nothing is used and nothing confirms it.
void DialogHost::useBatchItem(int itemId, int count, std::function<void()> /*used*/) {
    logInfo("no bag to use " + std::to_string(count) + " of item " + std::to_string(itemId) + " from");
}

void DialogHost::useItem(int itemId, bool /*single*/) {
    logInfo("no bag to use item " + std::to_string(itemId) + " from");
}

void DialogHost::openTopUp() { willOpen("top_up"); }
void DialogHost::openMall() { willOpen("mall"); }
void DialogHost::openRecruit() { willOpen("recruit"); }
void DialogHost::openClimbHub() { willOpen("hubs"); }
void DialogHost::openCampaign() { willOpen("campaign"); }
void DialogHost::openItemShop(int /*itemId*/, std::function<void()> /*bought*/) { willOpen("mall"); }
void DialogHost::gotoUpdate() { willOpen("settings"); }

void DialogHost::gemUnMosaic(std::int64_t equipId, int pos) {
    if (auto* view = loadingView()) view->showLoading();
    the<net::NetClient>().send(c2s::GEM_UN_MOSAIC{equipId, pos});
}

DialogHost& dialogHost() {
    if (Game::exists())
        if (auto* host = Game::current().find<DialogHost>()) return *host;
    static DialogHost nothingYet;  // stateless: the answers of a player who has nothing
    return nothingYet;
}

}  // namespace nf

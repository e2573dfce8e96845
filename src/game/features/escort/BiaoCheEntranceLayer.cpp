/*
 * Shows the last race's results and lets the player into the race. The page starts on
 * panel_weikaiqi; if the server switch is on, initUI asks the manager for the history, and
 * RECEIVE_HISTORY_RANK_INFO makes refresh swap to panel_kaiqi and draw what the manager then
 * holds. The stage icons are set apart from that, in onShow. The button leads to enterRace, which
 * tests level and switch again at the moment of the tap.
 */
#include "game/features/escort/BiaoCheEntranceLayer.h"

#include <string>

#include "game/common/AutoTestManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/escort/BiaoCheManager.h"
#include "game/features/escort/EscortShared.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/hubs/HubPanes.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::escort {
namespace {

hubs::PaneRegistration<BiaoCheEntranceLayer> pane{std::string(BiaoCheEntranceLayer::kPath)};

bool switchOn() { return the<model::MainPlayer>().getServerSwitchStatue(data::ServerSwitchType::BiaoCheSwitch); }

// A null widget or one that is not a QKImage fails the cast and is passed over, so a picture
// absent from the layout does no harm.
void setPicture(QKWidget* widget, const std::string& path) {
    if (auto* image = dynamic_cast<QKImage*>(widget)) image->setTexture(path);
}
void showBanner(BaseLayer& pane, std::string_view panel, std::string_view bannerId) {
    const std::string at(panel);
    setPicture(pane.find(at + ".img_qizhi"), guild::FactionManager::getGuildBannerBgPath(bannerId));
    setPicture(pane.find(at + ".img_biaozhi"), guild::FactionManager::getGuildBannerIconPath(bannerId));
}

}  // namespace

BiaoCheEntranceLayer::BiaoCheEntranceLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("BiaoCheEntranceLayer");
    setLayerName(std::string(kPath));
}

void BiaoCheEntranceLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find("panel_weikaiqi")->setVisible(true);
    find("panel_kaiqi")->setVisible(false);
    find("txt_jingqingqidai")->setVisible(false);
    find("icon_battletime1")->setVisible(false);
    find("icon_battletime2")->setVisible(false);
    enter_ = find("btn_baoming");
    if (auto* tests = Game::current().find<AutoTestManager>()) tests->addAutoTestName(*enter_, "btn_go");
    // With the switch off no request goes out from here, and the page stays on panel_weikaiqi
    // until a history event arrives.
    if (switchOn()) race().requestHistoryRank();
}

void BiaoCheEntranceLayer::registerEvents() {
    onClick(*enter_, [this] { enterRace(); });
    listen(BiaoCheManager::RECEIVE_HISTORY_RANK_INFO, [this] { refresh(); });
}

void BiaoCheEntranceLayer::onShow() {
    BaseLayer::onShow();
    // Read anew on each show, because the stage can change while the page is covered. In a state
    // other than these two both icons are hidden.
    const int state = race().getActivityState();
    find("icon_battletime1")->setVisible(state == BiaoCheManager::ActivityState_1);
    find("icon_battletime2")->setVisible(state == BiaoCheManager::ActivityState_2);
}

void BiaoCheEntranceLayer::refresh() {
    find("panel_weikaiqi")->setVisible(false);
    find("panel_kaiqi")->setVisible(true);
    enter_->setVisible(true);
    const auto& carts = race().getHistoryCartRank();
    // The first entry is taken as the champion, so the manager's list must be in rank order. An
    // empty list still leaves panel_kaiqi open, with a waiting text and the plain banner.
    if (!carts.empty()) {
        const auto& champion = carts.front();
        const auto& cart = champion.cardInfo;
        kit::setLabelText(find("panel_gj.txt_name"), champion.guildName.value_or(""));
        kit::setLabelText(find("panel_gj.txt_fwq"), champion.serverName.value_or(""));
        showBanner(*this, "panel_gj", cart ? cart->bannerId.value_or("") : "");
        // The cart's quality picks the picture: quality 3 gives img_bc3.png. Missing cart data or
        // a missing quality falls back to 1.
        setPicture(find("panel_gj.img_che"),
                   "ui_new/faction/biaoche/img_bc" + std::to_string(cart ? cart->quality.value_or(1) : 1) + ".png");
    } else {
        kit::setLabelText(find("panel_gj.txt_name"), data::text("common_wait"));
        kit::setLabelText(find("panel_gj.txt_fwq"), "");
        showBanner(*this, "panel_gj", "");
        setPicture(find("panel_gj.img_che"), "ui_new/faction/biaoche/img_bc1.png");
    }
    const auto& best = race().getServerBest(BiaoCheManager::RankType_1);
    // A record can exist without a place: rank 0 is drawn like no record at all.
    if (best && best->rank > 0) {
        kit::setLabelText(find("panel_bf.txt_name"), best->guildName);
        kit::setLabelText(find("panel_bf.txt_paiming"),
                          data::stringUtils::format(data::text("multiFight_myRank"), best->rank).value_or(""));
        showBanner(*this, "panel_bf", best->bannerId);
    } else {
        kit::setLabelText(find("panel_bf.txt_name"), data::text("shalu_info_txt1"));
        kit::setLabelText(find("panel_bf.txt_paiming"), "");
        showBanner(*this, "panel_bf", "");
    }
}

void BiaoCheEntranceLayer::enterRace() {
    // A function with no open level counts as level 0 and holds nobody back. The level is tested
    // before the switch, so a player short of it gets the level message even while the race is
    // off. With an open level of 40, level 39 is refused and 40 goes on.
    const int level = data::FunctionOpenConfigure().getOpenLevel(kFunctionId).value_or(0);
    if (the<model::MainPlayer>().getLevel() < level) {
        toastMessage(data::stringUtils::format(data::text("BiaoCheBaoOpen_txt"), level).value_or(""));
        return;
    }
    if (!switchOn()) {
        toastMessage(data::text("WuLinEnemy_Not_Open"));
        return;
    }
    race().openMainLayer();
}

}  // namespace nf::escort

/*
 * Shows the summit entrance: whether the contest runs, the last champion with his heroes, and the
 * own server's best player. initUI puts up a waiting state and requests the last champion; the
 * reply arrives through the listener at draw, which fills both panels and has placeHeroes set up
 * the figures. The figures come from a shared resource manager, so roleAnimId_ records what was
 * taken and releaseFigures gives it back before a redraw and when the events are removed.
 */
#include "game/features/summit/PeakHomeLayer.h"
#include "game/common/kit/PlayerMarks.h"

#include "engine/Armature.h"
#include "game/common/AutoTestManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/StandingFigure.h"
#include "game/data/FightModeTables.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/StringUtil.h"
#include "game/features/hubs/HubPanes.h"
#include "game/features/summit/PeakManager.h"
#include "game/features/summit/PeakViews.h"
#include "game/fight/view/GameResourceManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKPanel.h"

namespace nf::summit {
namespace {

hubs::PaneRegistration<PeakHomeLayer> pane{std::string(PeakHomeLayer::kPath)};

constexpr int kFirstFloor = 1, kBoosted = 1;
constexpr int kFirstStandZ = 20;
constexpr float kRingDrop = -10, kFigureScale = 0.8f;

double homeNow() { return the<model::MainPlayer>().getNowtime(); }

/// A head as the entrance shows one: the hero template's (77 for one without a row) in its frame.
void drawHead(QKWidget* widget, int icon, std::optional<int> frame) {
    auto* head = dynamic_cast<QKImage*>(widget);
    // The cast yields null both for a missing widget and for one that is no image, so either is
    // passed over.
    if (!head) return;
    head->setTexture(headOf(icon == 0 ? kMissingHeadHero : icon));
    kit::addFrameImg(*head, frame);
}

}  // namespace

PeakHomeLayer::PeakHomeLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("PeakHomeLayer");
    setLayerName(std::string(kPath));
}

LayerPtr PeakHomeLayer::panel() { return LayerPtr(makeLayer<PeakHomeLayer>()); }

std::shared_ptr<BaseScene> PeakHomeLayer::scene() { return BaseScene::sceneOf<PeakHomeLayer>(); }

void PeakHomeLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    enter_ = find("btn_baoming");
    // The test manager is looked up rather than required, so the entrance also works where none
    // has been created.
    if (auto* tests = Game::current().find<AutoTestManager>()) tests->addAutoTestName(*enter_, "btn_go");
    refreshTimeIcons();
    // Until the reply comes the entrance looks as it does without a champion, with a waiting text
    // for the name.
    find("panel_kaiqi")->setVisible(false);
    find("panel_weikaiqi")->setVisible(true);
    kit::setLabelText(find("txt_name"), data::text("common_wait"));
    showTip_ = false;
    the<PeakManager>().requestLastChampion();
}

void PeakHomeLayer::registerEvents() {
    onClick(*enter_, [this] { enter(); });
    onClick("btn_bppm", [this] {
        // Set by draw when the reply held no champion: there is no ranking to open then, and a
        // message is shown instead. Before the reply the flag is false and the ranking opens.
        if (showTip_) {
            toastMessage(data::text("LunJianFeng_peak_rank"));
            return;
        }
        the<PeakManager>().openFactionRanklayer();
    });
    listen(PeakManager::RECEIVE_LAST_CHAMPION_MSG,
           [this](const s2c::PEAK_RANKING_HISTORY_REPONSE& reply) { draw(reply); });
}

void PeakHomeLayer::removeEvents() {
    // Done before the base class tears down its events, while the stands can still be looked up.
    releaseFigures();
    BaseLayer::removeEvents();
}

void PeakHomeLayer::onShow() {
    BaseLayer::onShow();
    refreshTimeIcons();
}

void PeakHomeLayer::refreshTimeIcons() {
    auto* running = find("icon_battletime1");
    auto* boosted = find("icon_battletime2");
    // Hidden first, so that the early return for a closed contest leaves neither icon showing.
    boosted->setVisible(false);
    if (the<PeakManager>().getActivityStatus() == kPeakClosed) {
        running->setVisible(false);
        return;
    }
    running->setVisible(true);
    const auto* window = PeakManager::getTimeDataByTime(homeNow(), kFirstFloor);
    // Without a window for this minute the pointer is null and the icon stays hidden; a window of
    // type 1 does not count as boosted, type 2 does.
    boosted->setVisible(window && window->type > kBoosted);
}

void PeakHomeLayer::enter() {
    auto& peak = the<PeakManager>();
    if (peak.getActivityStatus() == kPeakClosed) {
        toastMessage(data::text("LunJianFeng_txt_open"));
        return;
    }
    // A missing row gives level 0, which holds nobody back. The closed contest is tested first, so
    // its message wins over the level's.
    const int level = data::FunctionOpenConfigure().getOpenLevel(PeakManager::kSummitFunction).value_or(0);
    if (the<model::MainPlayer>().getLevel() < level) {
        toastMessage(fill("common_team_unlock", level));
        return;
    }
    peak.openMainLayer();
}

void PeakHomeLayer::draw(const s2c::PEAK_RANKING_HISTORY_REPONSE& reply) {
    // Without a champion nothing else of the reply is drawn, not even the own server's best.
    if (!reply.serverBest) {
        find("panel_kaiqi")->setVisible(false);
        find("panel_weikaiqi")->setVisible(true);
        showTip_ = true;
        return;
    }
    find("panel_kaiqi")->setVisible(true);
    find("panel_weikaiqi")->setVisible(false);
    const auto& champion = *reply.serverBest;
    placeHeroes(champion);
    // The server's name in the first label, the player's in the second.
    kit::setLabelText(find("panel_gj.txt_name"), champion.serverName.value_or(""));
    kit::setLabelText(find("panel_gj.txt_servername"), champion.name.value_or(""));
    kit::setLabelText(find("panel_gj.txt_zhandouli"), std::to_string(champion.power.value_or(0)));
    drawHead(find("panel_gj.icon_head"), champion.icon.value_or(0), champion.headPicFrame);

    const auto& best = reply.best;
    // The best player is optional on his own: without one his head and power background are hidden
    // and the labels fall back to the waiting text and an empty rank.
    find("panel_bf.bg_zhanli")->setVisible(best.has_value());
    find("panel_bf.icon_head")->setVisible(best.has_value());
    if (!best) {
        kit::setLabelText(find("panel_bf.txt_name"), data::text("common_wait"));
        kit::setLabelText(find("panel_bf.txt_paiming"), "");
        return;
    }
    kit::setLabelText(find("panel_bf.txt_name"), best->name.value_or(""));
    kit::setLabelText(find("panel_bf.txt_zhandouli"), std::to_string(best->power.value_or(0)));
    drawHead(find("panel_bf.icon_head"), best->icon.value_or(0), best->headPicFrame);
    kit::setLabelText(find("panel_bf.txt_paiming"), fill("multiFight_myRank", best->ranking.value_or(0)));
}

void PeakHomeLayer::placeHeroes(const s2c::PeakChampion& champion) {
    // A second reply would otherwise put new figures on top of the old and lose track of the ones
    // already taken.
    releaseFigures();
    const auto ids = data::stringToNumberTable(champion.formation.value_or(""), ",");
    const auto& suits = champion.suitInfo.value_or(std::vector<s2c::PeakSuit>{});
    auto& figures = the<fight::GameResourceManager>();
    int stand = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const int id = int(ids[i].value_or(0));
        // An empty place in the formation uses up no stand, while i still counts it. For "12,0,7"
        // hero 7 goes to stand 2 but takes suits[2].
        if (id == 0) continue;
        if (++stand > kStands) break;  // five stands: later heroes stand nowhere
        auto* place = find("panel_kaiqi.role" + std::to_string(stand));
        place->removeAllChildren();
        // Earlier stands are drawn in front: stand 1 gets 19, stand 5 gets 15.
        place->setZOrder(kFirstStandZ - stand);
        // Noted before the figure is fetched, so it is released even if no holder comes of it. A
        // hero that appears twice is noted twice, once for each fetch.
        roleAnimId_.push_back(id);
        // The suit of the hero at the same place of the formation.
        auto holder = kit::podiumFigure(figures.getRoleAniById(id), i < suits.size() ? suits[i].suitNum : std::nullopt,
                                        kRingDrop, kFigureScale);
        if (!holder) continue;
        place->addChild(holder);
    }
}

void PeakHomeLayer::releaseFigures() {
    // The manager is looked up without being created, and the stands below as optional, so this
    // also works when either is already gone. Clearing the list makes a repeated call release
    // nothing twice.
    if (auto* figures = Game::current().find<fight::GameResourceManager>())
        for (int id : roleAnimId_) figures->deleRoleAniById(id);
    roleAnimId_.clear();
    for (int stand = 1; stand <= kStands; ++stand)
        if (auto* place = findOptional("panel_kaiqi.role" + std::to_string(stand))) place->removeAllChildren();
}

}  // namespace nf::summit

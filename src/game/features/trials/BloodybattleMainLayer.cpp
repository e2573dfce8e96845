/*
 * Draws the run as a paged map of stage and box nodes and keeps it in step with BloodFightManager.
 * The page view asks addPage for its pages: the starting one is filled at once, the others by
 * timers, and the map picture must come first because the nodes hang on it. Pages and nodes are
 * held weakly, keyed by page, stage or box number, so a manager message can replace one node
 * without rebuilding its page. The timers have to be stopped before the pages are dropped, on a
 * rebuild as well as on teardown.
 */
#include "game/features/trials/BloodybattleMainLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/core/Director.h"
#include "framework/core/SceneManager.h"
#include "game/common/AlertManager.h"
#include "game/common/RuleLayer.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/NamedChild.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/connection/CommonManager.h"
#include "game/data/GameEnums.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TrialTables.h"
#include "game/features/campaign/ChapterMap.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/trials/BloodInspire.h"
#include "game/fight/FightManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"
#include "widgets/TPageView.h"

namespace nf::trials {
namespace {

using data::stringUtils::format;

ScreenRegistration<BloodybattleMainLayer> bloodybattleMainLayerRegistration{std::string(BloodybattleMainLayer::kPath)};

constexpr float kHalfAreaWidth = 480, kHalfAreaHeight = 320;  // node places are in a 960 by 640 area
constexpr float kBoxShift = 50;
constexpr double kPageDelayMs = 0.5, kNodeDelayMs = 0.1;
constexpr int kOnTopZ = 10, kPageViewZ = 2;
// Behind the node the fighting mark must reach past its rim to be seen: it rings the node.
constexpr float kAttackEffectScale = 1.0f;
constexpr engine::Color3 kDimmed{166, 166, 166}, kPlain{255, 255, 255};
// The order matters: drawMissionNode picks a layout with status - 1, so status 1 takes the first
// entry and status 3 the last.
constexpr std::string_view kNodeLayouts[] = {"trials/BloodybattleBossLocked", "trials/BloodybattleBossPassed",
                                             "trials/BloodybattleBossNow"};

// The placeholder player and a template id without a role row end in the same picture, so a
// missing row still gives the caller a path to load.
std::string headOf(int templateId) {
    if (templateId == BloodFightManager::kPlaceholderPlayer) return "ui_new/bloodybattle/img_x.png";
    const auto* row = data::RoleData().objectByID(templateId);
    return row ? row->getHeadPath() : "ui_new/bloodybattle/img_x.png";
}

// A state that is neither taken nor locked falls through to the last picture, the one an open box
// shows.
const char* boxPicture(int got) {
    if (got == BloodFightManager::kBoxTaken) return "ui_new/bloodybattle/xz_yilingqu.png";
    if (got == BloodFightManager::kBoxLocked) return "ui_new/bloodybattle/xz_bukeling.png";
    return "ui_new/bloodybattle/xz_keling.png";
}

}  // namespace

BloodybattleMainLayer::BloodybattleMainLayer() : TopBarScreen(std::string(kLayout)) {
    setClassName("BloodybattleMainLayer");
}

// The steps build on each other: the page view copies the size panel_list has just been given, and
// the callbacks, arrow heights and templates have to be in place before refreshMissionList, which
// starts the pages that use them.
void BloodybattleMainLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::Bloodybattle,
              {data::HeadResType::COIN, data::HeadResType::SYCEE, data::HeadResType::PUSH_MAP});
    // The page area and the touch block span the window, whatever its width.
    const Size window = the<SceneManager>().stack().getWinSize();
    for (std::string_view name : {"panel_list", "penel_block"}) {
        find(name)->setSize(window);
        find(name)->setAnchorPoint({0, 0});
        find(name)->setPosition(0, 0);
    }
    auto* list = find("panel_list");
    pageView_ = TPageView::create();
    pageView_->setSize(list->getSize());
    pageView_->setAnchorPoint({0, 0});
    pageView_->setPosition(0, 0);
    pageView_->setBounceEnabled(false);
    pageView_->setTouchEnabled(true);
    pageView_->setAddFunc([this](int page) { return addPage(page); });
    pageView_->setChangeFunc([this] { showInfoForPage(pageView_->_getCurPageIndex()); });
    list->addChild(pageView_, kPageViewZ);
    // The arrow heights are read before showInfoForPage first runs, because it moves a hidden
    // arrow far down and that height would otherwise be taken as the place to return to.
    leftArrowY_ = find("btn_pageleft")->getPositionY();
    rightArrowY_ = find("btn_pageright")->getPositionY();
    // Each layout is loaded once and cloned for every node, so the templates themselves stay
    // unchanged. One that failed to load makes drawMissionNode leave its node out.
    for (std::size_t i = 0; i < std::size(kNodeLayouts); ++i)
        templates_[i] = the<ScreenLayouts>().load(kNodeLayouts[i]);
    mapTemplate_ = the<ScreenLayouts>().load("trials/BloodyMapItem");
    setGuideBlockViisble(false);
    selectIndex_ = bloody().getCurMapIndex();
    refreshMissionList(selectIndex_);
}

void BloodybattleMainLayer::registerEvents() {
    TopBarScreen::registerEvents();
    onClick("btn_pageleft", [this] { scrollBy(-1); });
    onClick("btn_pageright", [this] { scrollBy(1); });
    onClick("btn_rule", [] { RuleLayer::open("yanmenguanguize"); });
    onClick("btn_inspire1", [] { askInspire(kInspireCoin); });
    onClick("btn_inspire2", [] { askInspire(kInspireSycee); });
    onClick("btn_reset", [this] { reset(); });
    onClick("btn_shaodang",
            [this] { bloody().requestBloodySweep(std::static_pointer_cast<BaseLayer>(shared_from_this())); });
    onClick("btn_onekey", [this] { oneKey(); });
    listen(BloodFightManager::MSG_BATTLE_RESULT, [this](const BloodBattleStep& step) {
        if (!bloody().showQuickPassLayer) onBattleResult(step);
    });
    listen(BloodFightManager::MSG_UPDATE_BOX, [this](const BloodBoxUpdate& update) {
        if (bloody().showQuickPassLayer) return;
        redrawBox(update.index);
        showInfoForPage(currentPage());
    });
    listen(BloodFightManager::MSG_UPDATE_PAGE_DATA, [this](const int& page) {
        if (bloody().showQuickPassLayer) return;
        // Stages count eight to a page: page 1 redraws 1 to 8 and page 2 redraws 9 to 16. The
        // boxes of the page are left as they are and have their own message.
        for (int s = 8 * (page - 1) + 1; s <= 8 * page; ++s) redrawStage(s);
    });
    listen(BloodFightManager::MSG_INSPIRE_RESULT, [this] {
        if (bloody().showQuickPassLayer) return;
        toastMessage(data::text("bloodBattleMainLayer_up_success"));
        drawInspire();
    });
    listen(BloodFightManager::MSG_RESET_MANUAL, [this](const s2c::BLOODY_RESET_SUCCESS&) {
        if (bloody().showQuickPassLayer) return;
        drawInspire();
        resetNotify();
    });
    listen(fight::FightManager::LeaveFightForOneKey,
           [this] { the<campaign::MissionManager>().checkTrustOnekeyLayer(this, true); });
}

// The timer callbacks capture this layer, so they stop together with the listeners. removeUI stops
// them too; whichever call comes second finds the maps empty and does nothing.
void BloodybattleMainLayer::removeEvents() {
    TopBarScreen::removeEvents();
    removePageTimers();
}

// Refreshes what stands around the map and leaves the pages alone. The enter call has its
// counterpart in removeUI.
void BloodybattleMainLayer::onShow() {
    TopBarScreen::onShow();
    bloody().PlayerEnterBloodFighting();
    drawInspire();
    drawResetInfo();
    refreshSaoDangBtn();
}

// Timers go before the page view is released, since their callbacks still add to its pages. Once
// the pointer is reset, currentPage answers 0.
void BloodybattleMainLayer::removeUI() {
    removePageTimers();
    bloody().PlayerExitBloodFighting();
    pageView_.reset();
    TopBarScreen::removeUI();
}

// --- pages --------------------------------------------------------------------------------------------------------

void BloodybattleMainLayer::removePageTimers() {
    auto& director = the<Director>();
    // A page can have an entry in both maps: the id of its map timer stays there after the timer
    // has fired and started the node timer. Both have to be walked to stop a page that is half
    // built.
    for (auto* timers : {&addMapTimer_, &addMissionTimer_})
        for (const auto& [page, id] : *timers) director.removeTimer(id);
    addMapTimer_.clear();
    addMissionTimer_.clear();
}

void BloodybattleMainLayer::refreshMissionList(int page) {
    // The previous build's timers would add nodes to pages that are gone.
    removePageTimers();
    pageView_->_removeAllPages();
    // These maps point at widgets of the pages just removed, so they are emptied with them;
    // addPage and the draw methods fill them again.
    missionNodeList_.clear();
    boxNodeList_.clear();
    pageList_.clear();
    pageView_->setMaxLength(BloodFightManager::getMapNum());
    showInfoForPage(page);
    pageView_->InitIndex(page);
}

// Without a page view the answer is 0, which matches no page, as pages count from 1.
int BloodybattleMainLayer::currentPage() const { return pageView_ ? pageView_->_getCurPageIndex() : 0; }

// Only the page equal to selectIndex_ comes back filled. Any other is returned as an empty panel:
// one timer draws its map, then a repeating timer adds one node at each tick. The panel is entered
// in pageList_ before that, so redraws can find it and see whether its map is there yet.
std::shared_ptr<QKWidget> BloodybattleMainLayer::addPage(int page) {
    auto panel = QKPanel::create();
    panel->setSize(find("panel_list")->getSize());
    panel->setClippingEnabled(true);
    pageList_[page] = panel;
    if (page == selectIndex_) {
        buildMap(*panel);
        for (int n = 1; n <= kNodesPerPage; ++n) buildNode(*panel, kNodesPerPage * (page - 1) + n);
        return panel;
    }
    // The timers hold the panel weakly, so a waiting timer does not keep a removed page alive; its
    // callback finds the pointer empty and draws nothing.
    std::weak_ptr<QKWidget> weak = panel;
    addMapTimer_[page] = addTimer(kPageDelayMs, 1, [this, weak, page](double) {
        auto p = weak.lock();
        if (!p) return;
        buildMap(*p);
        // The counter is shared because the callback has to remember it from tick to tick. It is
        // raised before use, so on page 3 the first tick builds node 21 and the tenth builds node
        // 30.
        auto next = std::make_shared<int>(0);
        addMissionTimer_[page] = addTimer(kNodeDelayMs, kNodesPerPage, nullptr, [this, weak, page, next](double) {
            if (auto q = weak.lock()) buildNode(*q, kNodesPerPage * (page - 1) + ++*next);
        });
    });
    return panel;
}

// Every page borrows the same mapId. If the row or the template is missing the page stays without
// its picture, and the node methods then return early because they find no img_map.
void BloodybattleMainLayer::buildMap(QKWidget& page) {
    const auto* row = data::BloodyMapData().objectByID(mapId);
    if (mapTemplate_ && row) campaign::drawChapterMap(page, *mapTemplate_, row->map_img, row->point_imp);
}

// The node number runs through the whole map, while info->index is the stage's or the box's own
// number, and the draw methods need both. A node the manager does not know leaves its place empty.
void BloodybattleMainLayer::buildNode(QKWidget& page, int node) {
    const BloodNode* info = bloody().getInfo(node);
    if (!info) return;
    if (info->type == BloodFightManager::PLAYER_TYPE)
        drawMissionNode(page, info->index, node);
    else
        drawBoxNode(page, info->index, node);
}

// Draws the stage in its present status and records the widget for redrawStage. If the record,
// picture, place, template or base button is missing it returns before anything is added to the
// page.
void BloodybattleMainLayer::drawMissionNode(QKWidget& page, int stage, int node) {
    const BloodStage* record = bloody().getPlayer(stage);
    auto* picture = dynamic_cast<QKImage*>(kit::namedChild(page, "img_map"));
    const auto places = data::BloodyMapPosData().ofMap(mapId);
    // The place on the page counts from 1: node 10 gives 10 and node 11 gives 1. A plain remainder
    // would turn node 10 into 0.
    const int r = (node - 1) % kNodesPerPage + 1;
    if (!record || !picture || r > int(places.size())) return;
    const int status = bloody().getPlayerStaus(stage);
    const auto& source = templates_[std::size_t(status - 1)];
    if (!source) return;
    auto drawn = source->clone();
    auto* base = dynamic_cast<QKButton*>(kit::namedChild(*drawn, "btn_base"));
    if (!base) return;
    const auto* place = places[std::size_t(r - 1)];
    // The places are measured in a fixed area centred on the picture. On a picture 1136 wide cx is
    // 568 - 480 = 88, so a place at x 200 lies at 288 before the button's half width is taken off.
    const float cx = picture->getSize().width / 2 - kHalfAreaWidth,
                cy = picture->getSize().height / 2 - kHalfAreaHeight;
    const auto size = base->getSize();
    drawn->setPosition(cx + float(place->missonPosX) - size.width / 2, cy + float(place->missonPosY) - size.height / 2);
    // The current stage is raised above its neighbours, so a node that overlaps it does not cover
    // it.
    picture->addChild(drawn, status == BloodFightManager::PLAYER_NOW ? kOnTopZ : 0);
    if (auto* head = dynamic_cast<QKImage*>(kit::namedChild(*drawn, "img_boss")))
        head->setTexture(headOf(record->playerId));
    // The number follows the place on the page, not the stage, so it starts again on each page.
    // Places 1 to 4 keep their own number, and from there on one is taken off: place 6 shows 5 and
    // place 9 shows 8.
    if (auto* number = dynamic_cast<QKImage*>(kit::namedChild(*drawn, "img_num")))
        number->setTexture("ui_new/mission/gk_" + std::to_string(r >= 5 ? r - 1 : r) + ".png");
    kit::setLabelText(kit::namedChild(*drawn, "txt_name"), record->name);
    if (status == BloodFightManager::PLAYER_PASS) {
        drawn->setName("pre_mission");
        // A star is visible up to the record's count: with 2 stars the first and second show and
        // the third is hidden.
        for (int i = 1; i <= 3; ++i)
            if (auto* star = kit::namedChild(*drawn, "img_star" + std::to_string(i)))
                star->setVisible(record->star >= i);
    } else if (status == BloodFightManager::PLAYER_NOW) {
        drawn->setName("cur_mission");
        // This replaces the opponent's name written above, so the current stage shows the text
        // that it can be challenged.
        kit::setLabelText(kit::namedChild(*drawn, "txt_name"), data::text("bloodBattleMainLayer_ketiaozhan"));
        if (auto* parent = dynamic_cast<QKWidget*>(base->getParent()))
            // The mark glows from behind the opponent's head: over it the glow washed his face pale.
            kit::EffectPlayer::play(*parent, "effect/mission_attacking",
                                    {.at = {base->getPositionX(), base->getPositionY() - 2},
                                     .behindPicture = true,
                                     .scale = kAttackEffectScale});
    }
    // The handler keeps only the stage number. onStageTap reads the status again, so the tap
    // follows the run even if this node was drawn earlier.
    onClick(*base, [this, stage] { onStageTap(stage); });
    // The button is renamed only after it has been looked up as btn_base. The new name carries the
    // node number, while the map below is keyed by stage; the two drift apart as boxes take up
    // nodes.
    base->setName("mission_node_" + std::to_string(node));
    missionNodeList_[stage] = drawn;
}

// Unlike a stage, a box without a record is still drawn, as a locked one.
void BloodybattleMainLayer::drawBoxNode(QKWidget& page, int box, int node) {
    const BloodBox* record = bloody().getBox(box);
    auto* picture = dynamic_cast<QKImage*>(kit::namedChild(page, "img_map"));
    const auto places = data::BloodyMapPosData().ofMap(mapId);
    const int r = (node - 1) % kNodesPerPage + 1;
    if (!picture || r > int(places.size())) return;
    const int got = record ? record->got : BloodFightManager::kBoxLocked;
    auto button = QKButton::create();
    button->setTextureNormal(boxPicture(got));
    const auto* place = places[std::size_t(r - 1)];
    const float cx = picture->getSize().width / 2 - kHalfAreaWidth,
                cy = picture->getSize().height / 2 - kHalfAreaHeight;
    // A box is moved by a fixed shift from its place instead of by half its own size: a place at x
    // 200 puts it at cx + 250.
    button->setPosition(cx + float(place->missonPosX) + kBoxShift, cy + float(place->missonPosY) + kBoxShift);
    button->setName("box_node_" + std::to_string(box));
    picture->addChild(button);
    if (got == BloodFightManager::kBoxTaken) {
        button->setTouchEnabled(false);
        button->setGrayEnabled(true);
    } else {
        // The state is captured by value, so the tap acts on what the box was when drawn. A box
        // that opens has to go through redrawBox before a tap brings up its layer.
        onClick(*button, [box, got] {
            if (got == BloodFightManager::kBoxLocked)
                toastMessage(data::text("bloodBattleMainLayer_box_tips"));
            else
                bloody().showBoxLayer(box);
        });
    }
    // An open chest glows from behind its picture: over it the glow washed the chest out.
    if (got == BloodFightManager::kBoxOpen)
        kit::EffectPlayer::play(
            *button, "effect/bloodfight_box",
            {.at = {button->getSize().width / 2 + 8, button->getSize().height / 2 + 5}, .behindPicture = true});
    boxNodeList_[box] = button;
}

// Replaces the widget instead of changing it, since each status has its own layout. The old one is
// taken off first, or the two would lie on top of each other. A stage outside the run is ignored.
void BloodybattleMainLayer::redrawStage(int stage) {
    if (stage < 1 || stage > BloodFightManager::maxMissionCount) return;
    if (auto it = missionNodeList_.find(stage); it != missionNodeList_.end()) {
        if (auto node = it->second.lock()) node->removeFromParent();
        missionNodeList_.erase(it);
    }
    const auto page = pageList_.find(stagePage(stage));
    if (page == pageList_.end()) return;
    auto panel = page->second.lock();
    // A page still waiting for its timers draws the stage as it is when its turn comes.
    if (!panel || !kit::namedChild(*panel, "img_map")) return;
    drawMissionNode(*panel, stage, stageNode(stage));
}

void BloodybattleMainLayer::redrawBox(int box) {
    if (box < 1 || box > BloodFightManager::kBoxCount) return;
    if (auto it = boxNodeList_.find(box); it != boxNodeList_.end()) {
        if (auto node = it->second.lock()) node->removeFromParent();
        boxNodeList_.erase(it);
    }
    // Two boxes belong to each page, and the integer division finds it: boxes 1 and 2 give page 1,
    // box 3 gives (3 + 1) / 2 = 2, box 6 gives 3.
    const auto page = pageList_.find((box + 1) / 2);
    if (page == pageList_.end()) return;
    auto panel = page->second.lock();
    if (!panel || !kit::namedChild(*panel, "img_map")) return;
    drawBoxNode(*panel, box, boxNode(box));
}

// Takes the page from 1: the first page has no left arrow and the last no right one. A hidden
// arrow is also moved away, from y 300 to -1300 for example, and comes back to its saved height
// when shown.
void BloodybattleMainLayer::showInfoForPage(int page) {
    auto place = [this](std::string_view name, float y, bool shown) {
        auto* arrow = find(name);
        arrow->setVisible(shown);
        arrow->setPositionY(shown ? y : -y - 1000);
    };
    place("btn_pageright", rightArrowY_, page < BloodFightManager::getMapNum());
    place("btn_pageleft", leftArrowY_, page > 1);
}

void BloodybattleMainLayer::scrollBy(int pages) {
    // This index counts from 0, while showInfoForPage counts from 1, hence the + 1 below. From the
    // first page a step of 1 gives target 1, and the arrows are set for page 2. A step off either
    // end does nothing.
    const int target = pageView_->getCurPageIndex() + pages;
    if (target < 0 || target >= pageView_->getPageCount()) return;
    pageView_->scrollToPage(target);
    showInfoForPage(target + 1);
}

void BloodybattleMainLayer::resetNotify() {
    drawResetInfo();
    refreshSaoDangBtn();
    // selectIndex_ is moved before the rebuild because addPage compares each page with it to
    // choose the one that is filled without delay.
    selectIndex_ = bloody().getCurMapIndex();
    refreshMissionList(selectIndex_);
}

// The stage just fought is redrawn first, for its status has changed with the result, then the one
// the run has reached. Past the last stage there is no next node, and only the first redraw
// happens.
void BloodybattleMainLayer::onBattleResult(const BloodBattleStep& step) {
    redrawStage(step.last);
    auto& missions = the<campaign::MissionManager>();
    // Stage 9 is the first on page 2. Auto play still standing on page 1 turns the page to follow
    // the run; a player fighting by hand stays where he is.
    if (step.now >= 9 && step.now <= BloodFightManager::maxMissionCount && missions.isInTrustOnekey() &&
        currentPage() == 1) {
        redrawStage(step.now);
        scrollBy(1);
    } else if (step.now <= BloodFightManager::maxMissionCount) {
        redrawStage(step.now);
    }
    showInfoForPage(currentPage());
    // The run's stage decides the sweep: a reset's new stage 1 arrives after the reset's own redraw.
    refreshSaoDangBtn();
}

// While the block is shown, paging by swipe is off and the arrows are dimmed; hiding it undoes all
// three changes.
void BloodybattleMainLayer::setGuideBlockViisble(bool show) {
    find("penel_block")->setVisible(show);
    if (pageView_) pageView_->setScrollEnabled(!show);
    for (std::string_view name : {"btn_pageleft", "btn_pageright"}) find(name)->setColor(show ? kDimmed : kPlain);
}

// --- taps ---------------------------------------------------------------------------------------------------------

void BloodybattleMainLayer::onStageTap(int stage) {
    setGuideBlockViisble(false);
    auto& run = bloody();
    // Only a locked stage is stopped, with the name of the opponent to beat first. A passed stage
    // goes on to the query just like the current one.
    if (run.getPlayerStaus(stage) == BloodFightManager::PLAYER_LOCK) {
        const BloodStage* current = run.getPlayer(run.getMissionIndex());
        // The enemy's name is another player's: an argument, never a format.
        toastMessage(format(data::text("bloodBattleMainLayer_please_fight"), current ? current->name : std::string{})
                         .value_or(""));
        return;
    }
    run.QueryBloodyEnemyInfo(stage);
}

void BloodybattleMainLayer::drawInspire() { drawInspirePanel(*this, "panel_inspire"); }

void BloodybattleMainLayer::drawResetInfo() {
    // The button follows the count: at 0 left it turns grey and takes no tap.
    const int left = bloody().remainResetCount;
    kit::setLabelText(find("bg_times.txt_times"), std::to_string(left));
    auto* button = find("btn_reset");
    button->setTouchEnabled(left > 0);
    button->setGrayEnabled(left <= 0);
}

// The request is sent only from the confirm callback. The question has a different wording once
// the run has reached its last stage or gone past it.
void BloodybattleMainLayer::reset() {
    const bool last = bloody().getMissionIndex() >= BloodFightManager::maxMissionCount;
    the<connection::CommonManager>().showOperateSureLayer(
        [](const std::any&) { bloody().requestResetManual(); }, nullptr,
        {.msg = data::text(last ? "bloodBattleMainLayer_reset_tips" : "bloodBattleMainLayer_reset")});
}

// The sweep is offered only at the start of a run: a mission index of 1 leaves the button on, and
// 2 turns it grey.
void BloodybattleMainLayer::refreshSaoDangBtn() {
    const bool atStart = bloody().getMissionIndex() <= 1;
    auto* button = find("btn_shaodang");
    button->setTouchEnabled(atStart);
    button->setGrayEnabled(!atStart);
}

// An index above the stage count means that nothing is left to fight, so auto play is stopped
// instead of started.
void BloodybattleMainLayer::oneKey() {
    auto& missions = the<campaign::MissionManager>();
    if (bloody().getMissionIndex() > BloodFightManager::maxMissionCount) {
        toastMessage(data::text("TrustOneKey_Nomore"));
        missions.stopTrustOnekey();
        return;
    }
    missions.startTrustOnekey(*this, true);
}

// The auto-play step asks for the current stage's enemy as a tap on its node would. The end of the
// run is checked again, because the run moves on after oneKey has started it.
void BloodybattleMainLayer::onClickHandleForTrustLayer() {
    auto& run = bloody();
    if (run.getMissionIndex() > BloodFightManager::maxMissionCount) {
        toastMessage(data::text("TrustOneKey_Nomore"));
        the<campaign::MissionManager>().stopTrustOnekey();
        return;
    }
    setGuideBlockViisble(false);
    run.QueryBloodyEnemyInfo(run.getMissionIndex());
}

}  // namespace nf::trials

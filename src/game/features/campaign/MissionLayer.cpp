/*
 * Draws the campaign map as a row of chapter pages with stage nodes, for one difficulty at a time.
 * loadData() or changeDifficulty() picks the difficulty and chapter, and refreshMissionList() then
 * rebuilds the page view, whose pages addPage() fills by timers: first the landscape, then the
 * nodes on it. Mission updates redraw single nodes through maps that hold weak references, because
 * the pages own the widgets. One-key play enters here as well, and opens the current stage's popup
 * step by step. Page positions count from 1, like the chapter list, except where the page view's
 * own scrolling counts from 0.
 */
#include "game/features/campaign/MissionLayer.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Log.h"
#include "framework/core/SceneManager.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/FeatureCalls.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/NamedChild.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/GameEnums.h"
#include "game/data/QualityUtil.h"
#include "game/data/StageTables.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/campaign/ChapterMap.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/campaign/MissionSkipNewLayer.h"
#include "game/features/campaign/MissionStarBox.h"
#include "game/features/profile/MainLevelUpLayer.h"
#include "game/features/town/HomeScene.h"
#include "game/fight/FightManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKArmature.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/TPageView.h"

namespace nf::campaign {
namespace {

ScreenRegistration<MissionLayer> missionLayerRegistration{std::string(MissionLayer::kPath)};

using data::stringUtils::format;

// The order must match the Template values: initUI() loads name i into templates_[i], and
// addMissionNode() picks a template by its enum value.
constexpr std::string_view kTemplateNames[] = {"Common_passed", "Boss_passed", "Common_locked",
                                               "Boss_locked",   "Common_now",  "Boss_now"};
constexpr float kHalfAreaWidth = 480, kHalfAreaHeight = 320;  // the node coordinates' area is 960 by 640
constexpr double kFirstPageDelayMs = 0, kPageDelayMs = 0.5, kNodeDelayMs = 0.1, kBlockLiftMs = 100;
// A stage's node stands above every road, so that the footprints to the next stage never cross its name.
constexpr int kNodeZ = 1, kOnTopZ = 10, kEffectZ = 1, kPageViewZ = 2;
// Behind the node the fighting mark must reach past its rim to be seen: it rings the node.
constexpr float kAttackEffectScale = 1.0f;
constexpr float kArrowGap = 8;          // between a page arrow and the nearest stage's name
constexpr float kStageHalfHeight = 70;  // a node with its stars above and its name below, from its middle
constexpr engine::Color3 kDimmed{166, 166, 166}, kPlain{255, 255, 255};
// trustStage() ends one-key play at this id.
constexpr int kCampaignEnd = 10000;  // ids from here on are no campaign stages

model::MainPlayer& mainPlayer() { return the<model::MainPlayer>(); }

// Takes null, because callers pass the result of a child lookup and a template may lack that
// piece.
void gray(QKWidget* widget) {
    if (widget) widget->setGrayEnabled(true);
}

/// The position of a stage among the stages of its chapter and difficulty, from 1; 0 when it has none.
int indexInChapter(const data::StageRow& row) {
    // Goes by the order of the stage list, not by the id. The result picks the stage's place and
    // its number picture, and 0 makes addMissionNode() skip the stage.
    int n = 0;
    for (const data::StageRow* s :
         the<MissionManager>().getMissionListByMapIdAndDifficulty(row.mapid, row.difficulty)) {
        ++n;
        if (s->id == row.id) return n;
    }
    return 0;
}

/// The position of a chapter in the chapter list, from 1; 0 when it is not there.
int positionOf(const data::StageMapRow* chapter) {
    // The inverse of maps[position - 1]: the first chapter of the list is 1, so 0 is free to mean
    // that there is none.
    if (!chapter) return 0;
    const auto maps = the<MissionManager>().getMapList();
    for (std::size_t i = 0; i < maps.size(); ++i)
        if (maps[i]->id == chapter->id) return int(i) + 1;
    return 0;
}

}  // namespace

MissionLayer::MissionLayer() : TopBarScreen(std::string(kLayout)) { setClassName("MissionLayer"); }

MissionLayer::~MissionLayer() = default;

void MissionLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    // The page area, the touch block and the top bar span the window, whatever its width.
    const Size window = the<SceneManager>().stack().getWinSize();
    for (std::string_view name : {"panel_list", "penel_block"}) {
        find(name)->setSize(window);
        find(name)->setAnchorPoint({0, 0});
        find(name)->setPosition(0, 0);
    }
    addTopBar(data::ModuleType::None, {data::HeadResType::COIN, data::HeadResType::SYCEE, data::HeadResType::PUSH_MAP});

    mapBoxView_ = makeLayer<MissionStarBox>();
    find("panelBoxView")->addChild(mapBoxView_);
    // Hidden until refreshReward() finds a later drop to show.
    auto* drop = find("panel_drop.panel_1");
    drop->setVisible(false);
    drop->setLocalZOrder(kDropPanelZ);

    pageView_ = TPageView::createIn(*find("panel_list"), kPageViewZ);
    // The page view asks for pages by position from 1; addPage() hands one back at once and fills
    // it afterwards.
    pageView_->setAddFunc([this](int position) { return addPage(position); });
    pageView_->setChangeFunc([this] { showInfoForPage(pageView_->_getCurPageIndex()); });

    // Read before any page information is shown, because showInfoForPage() moves a hidden arrow
    // away. Both placing the arrows and measuring them in spreadOf() start from this height.
    positiony_ = find("btn_pageleft")->getPositionY();
    // Blocks touches for the first 100 ms. Neither call is forced, so if a forced block is set in
    // the meantime, the timer leaves it standing.
    setGuideBlockViisble(true, false);
    addTimer(kBlockLiftMs, 1, nullptr, [this](double) { setGuideBlockViisble(false, false); });
    // Loaded once and cloned for each node; the templates themselves are never put on a page.
    for (int i = 0; i < kTemplates; ++i)
        templates_[std::size_t(i)] = the<ScreenLayouts>().load("campaign/" + std::string(kTemplateNames[i]));
    find("btn_jingyan")->setVisible(true);
}

void MissionLayer::registerEvents() {
    TopBarScreen::registerEvents();
    onClick("btn_putong", [this] { onSortSelectClickHandle(MissionManager::DIFFICULTY0); });
    onClick("btn_zongshi", [this] { onSortSelectClickHandle(MissionManager::DIFFICULTY1); });
    onClick("btn_pageleft", [this] { scrollBy(-1); });
    onClick("btn_pageright", [this] { scrollBy(1); });
    onClick("btn_onekey", [this] { onBtnOneKeyClick(); });
    onClick("btn_jingyan", [] { mainPlayer().showMultipleOutputInfo(1); });
    listen(MissionManager::EVENT_UPDATE_MISSION, [this](const MissionUpdate& update) { onMissionUpdate(update); });
    listen(fight::FightManager::LeaveFightForOneKey, [this] { onLeaveFightForOneKey(); });
    // The star box is a child of this screen, so its events are switched on here and off in
    // removeEvents() by hand.
    if (mapBoxView_) mapBoxView_->callRegisterEvents();
}

void MissionLayer::removeEvents() {
    TopBarScreen::removeEvents();
    // Page timers still waiting would go on drawing into pages of a screen that is being left.
    cancelTimers();
    if (mapBoxView_) mapBoxView_->callRemoveEvents();
    showAttackTipMissionId_.reset();
}

void MissionLayer::removeUI() {
    // Lets go of the layouts kept for cloning; the nodes made from them belong to their pages.
    for (auto& t : templates_) t.reset();
    pageMapNode_.reset();
    BaseLayer::removeUI();
}

void MissionLayer::onShow() {
    TopBarScreen::onShow();
    refreshUI();
    showTabs();
}

void MissionLayer::refreshUI() {
    if (!isShow) return;
    const auto& outputs = mainPlayer().multipleOutputList();
    // Key 1 is also the entry that the button opens. The button shows only while that entry exists
    // and its end time has not passed.
    const auto it = outputs.find(1);
    find("btn_jingyan")->setVisible(it != outputs.end() && double(it->second.endTime) >= mainPlayer().getNowtime());
}

// _getCurPageIndex() counts from 1, as showInfoForPage() expects. Without a page view this gives
// 0, which showInfoForPage() ignores.
int MissionLayer::currentPage() const { return pageView_ ? pageView_->_getCurPageIndex() : 0; }

// The list holds weak references, so a node that went with its page gives null, just like one
// never drawn. The pointer returned does not keep the node alive.
QKWidget* MissionLayer::nodeOf(int missionId) const {
    const auto it = missionNodeList_.find(missionId);
    return it == missionNodeList_.end() ? nullptr : it->second.lock().get();
}

// ---- opening and pages -----------------------------------------------------------------------------------------

void MissionLayer::loadData(std::optional<int> missionId, int difficulty) {
    // A known stage decides both difficulty and chapter, and the difficulty passed in is then
    // ignored. Without one, or with an id that has no row, the map opens by the current chapter of
    // the given difficulty. Both members must be set before refreshMissionList(), because
    // addPage() reads them.
    auto& missions = the<MissionManager>();
    const int count = int(missions.getMapList().size());
    missionId_ = missionId.value_or(0);
    if (const data::StageRow* row = missionId ? missions.getMissionById(*missionId) : nullptr) {
        selectDifficulty_ = row->difficulty;
        // A chapter missing from the list would give 0, which is no page, so the first one is
        // taken.
        selectIndex_ = std::max(1, positionOf(missions.getMapById(row->mapid)));
    } else {
        selectDifficulty_ = difficulty;
        const data::StageMapRow* chapter = missions.getCurrentMap(difficulty);
        // No current chapter means the last of the list is opened.
        selectIndex_ = chapter ? positionOf(chapter) : count;
        // The master map opens on the chapter before the current one.
        if (chapter && difficulty == MissionManager::DIFFICULTY1) selectIndex_ = std::max(1, selectIndex_ - 1);
    }
    refreshMissionList(selectIndex_);
    showTabs();
}

void MissionLayer::showTabs() {
    find("Img_putong2")->setVisible(selectDifficulty_ == MissionManager::DIFFICULTY0);
    find("Img_zongshi2")->setVisible(selectDifficulty_ == MissionManager::DIFFICULTY1);
    // A function without an open level counts as 0, so the master tab then shows at any level.
    const auto open = data::FunctionOpenConfigure().getOpenLevel(kMasterOpenFunction);
    find("btn_zongshi")->setVisible(mainPlayer().getLevel() >= open.value_or(0));
}

// Opens on the current chapter itself, without the step back that loadData() makes for the master
// map. It rebuilds the pages even when the difficulty stays the same, which one-key play uses to
// return to the current chapter.
void MissionLayer::changeDifficulty(int difficulty) {
    selectDifficulty_ = difficulty;
    cancelTimers();
    showTabs();
    auto& missions = the<MissionManager>();
    const int position = positionOf(missions.getCurrentMap(difficulty));
    selectIndex_ = position > 0 ? position : int(missions.getMapList().size());
    refreshMissionList(selectIndex_);
}

void MissionLayer::onSortSelectClickHandle(int difficulty) {
    // A tap on the tab already chosen changes nothing; without this test it would rebuild the map
    // and jump to the current chapter.
    if (difficulty == selectDifficulty_) return;
    changeDifficulty(difficulty);
}

// Timers go first, since they add nodes to the pages being removed. The node, road and page maps
// are cleared along with the pages, because stage and chapter ids from the former difficulty must
// not lead to old widgets. The page count is set before the view is placed on its first position.
void MissionLayer::refreshMissionList(int position) {
    cancelTimers();
    pageView_->_removeAllPages();
    missionNodeList_.clear();
    roads_.clear();
    pageList_.clear();
    pageView_->setMaxLength(int(the<MissionManager>().getMapList().size()));
    showInfoForPage(position);
    pageView_->InitIndex(position);
}

// The ids are forgotten as well as the timers removed, so a second call finds nothing to do.
void MissionLayer::cancelTimers() {
    auto& director = the<Director>();
    for (auto* timers : {&addMapTimer_, &addMissionTimer_})
        for (const auto& [position, id] : *timers) director.removeTimer(id);
    addMapTimer_.clear();
    addMissionTimer_.clear();
}

void MissionLayer::scrollBy(int pages) {
    // getCurPageIndex() counts from 0, so on the first of 5 pages a step of -1 gives -1 and is
    // dropped, as is a step to 5 from the last.
    const int target = pageView_->getCurPageIndex() + pages;
    if (target < 0 || target >= pageView_->getPageCount()) return;
    pageView_->scrollToPage(target);
    // The title and boxes follow the page being scrolled to, from 1 in the chapter list.
    showInfoForPage(target + 1);
}

// Returns the page before its content is drawn. The opening page gets its landscape and all nodes
// in one timer call, while the other pages get the landscape first and then one node per firing,
// so that their work is spread out.
std::shared_ptr<QKWidget> MissionLayer::addPage(int position) {
    auto page = QKPanel::create();
    page->setSize(find("panel_list")->getSize());
    page->setClippingEnabled(true);  // the landscape is wider than a narrow window
    const auto maps = the<MissionManager>().getMapList();
    // A position outside the chapter list still gets a page, an empty one, and no timers.
    if (position < 1 || position > int(maps.size())) return page;
    const data::StageMapRow& chapter = *maps[std::size_t(position - 1)];
    const auto stages = the<MissionManager>().getMissionListByMapIdAndDifficulty(chapter.id, selectDifficulty_);
    std::vector<int> ids;
    for (const data::StageRow* s : stages) ids.push_back(s->id);
    auto& director = the<Director>();
    // A page made again for the same position replaces the earlier one, so timers left from that
    // one are stopped and forgotten.
    for (auto* timers : {&addMapTimer_, &addMissionTimer_})
        if (const auto it = timers->find(position); it != timers->end()) {
            director.removeTimer(it->second);
            timers->erase(it);
        }
    // The timers hold the page weakly: they neither keep a removed page alive nor draw into it.
    std::weak_ptr<QKWidget> weak = page;
    const int chapterId = chapter.id;
    if (position == selectIndex_) {
        addMapTimer_[position] = addTimer(kFirstPageDelayMs, 1, nullptr, [this, weak, chapterId, ids](double) {
            auto p = weak.lock();
            if (!p) return;
            mapStep(*p, chapterId);
            for (int id : ids) addMissionNode(*p, id);
        });
    } else {
        addMapTimer_[position] = addTimer(kPageDelayMs, 1, nullptr, [this, weak, chapterId, ids, position](double) {
            auto p = weak.lock();
            if (!p) return;
            mapStep(*p, chapterId);
            // Shared, so that the count lives on from one firing to the next after this function
            // has returned.
            auto next = std::make_shared<std::size_t>(0);
            addMissionTimer_[position] =
                addTimer(kNodeDelayMs, int(ids.size()) + 1, nullptr, [this, weak, ids, next](double) {
                    auto q = weak.lock();
                    if (!q) return;
                    // The first firing draws nothing; each later one draws the next node.
                    if ((*next)++ == 0) return;
                    // The counter has already moved on, hence the 2. With three stages the timer
                    // fires four times: the first returns above, then the counter stands at 2, 3
                    // and 4 and draws stages 0, 1 and 2.
                    if (*next - 2 < ids.size()) addMissionNode(*q, ids[*next - 2]);
                });
        });
    }
    // Kept by chapter id, not by position, because redrawNode() finds the page through the stage's
    // chapter.
    pageList_[chapterId] = page;
    return page;
}

// Must run before addMissionNode(), which places nodes on the picture drawn here and does nothing
// without it. The layout is loaded on first use and kept for the other pages until removeUI().
void MissionLayer::mapStep(QKWidget& page, int chapterId) {
    const data::StageMapRow* chapter = the<MissionManager>().getMapById(chapterId);
    if (!chapter) return;
    if (!pageMapNode_) pageMapNode_ = the<ScreenLayouts>().load("campaign/MapItem");
    if (!pageMapNode_) return;
    drawChapterMap(page, *pageMapNode_, chapter->map_img, chapter->point_imp);
}

// ---- page information ------------------------------------------------------------------------------------------

void MissionLayer::showInfoForPage(int position) {
    // A position outside the list, such as the 0 of currentPage() without a page view, leaves the
    // title, boxes and arrows as they are.
    const auto maps = the<MissionManager>().getMapList();
    if (position < 1 || position > int(maps.size())) return;
    const data::StageMapRow& chapter = *maps[std::size_t(position - 1)];
    mapBoxView_->mapid = chapter.id;
    mapBoxView_->loadData(chapter.id, selectDifficulty_);
    kit::setLabelText(find("txt_chapter"), chapter.name);
    refreshReward(chapter.id);
    const int count = int(maps.size());
    auto place = [this](std::string_view name, bool shown) {
        auto* arrow = find(name);
        arrow->setVisible(shown);
        // A hidden arrow is also moved well below the screen: from a height of 300 it goes to
        // -1300. spreadOf() reckons it back to its shown height.
        arrow->setPositionY(shown ? positiony_ : -positiony_ - 1000);
    };
    // Each arrow shows only where there is a chapter on its side: of 5 chapters, the first has the
    // right one alone and the last the left one alone.
    place("btn_pageright", count > 1 && position < count);
    place("btn_pageleft", count > 1 && position > 1);
}

// Announces the next special drop that lies beyond this chapter. Drops inside the chapter are
// shown on their own nodes by addMissionNode().
void MissionLayer::refreshReward(int chapterId) {
    auto* panel = find("panel_drop.panel_1");
    // Hidden first, so that each early return below leaves no drop from the page before.
    panel->setVisible(false);
    constexpr int kStagesPerChapter = 10, kMasterOffset = 1000;
    const int offset = selectDifficulty_ == MissionManager::DIFFICULTY0 ? 0 : kMasterOffset;
    // Relies on stage ids running in tens by chapter, with the master ones 1000 higher: chapter 3
    // spans 21 to 30, or 1021 to 1030 on the master map.
    const int first = (chapterId - 1) * kStagesPerChapter + 1 + offset, last = chapterId * kStagesPerChapter + offset;
    auto& missions = the<MissionManager>();
    const auto next = missions.getSpecialDropStarNextMissionId(selectDifficulty_, first);
    // The search starts at the chapter's first id, so a result up to its last id belongs to this
    // page and needs no panel here.
    if (!next || *next <= last || !missions.getSpecialDropItemByMissionId(*next)) return;
    fillDropPanel(*panel, *next, false);
    // The difficulty is copied for the handler, so a later tap leads to the map that the drop was
    // shown for.
    const int target = *next, difficulty = selectDifficulty_;
    onClick(*find("panel_drop.panel_1.btn_icon"), [this, target, difficulty] {
        // Ignores the tap while another layer lies on top of the map.
        if (the<AlertManager>().getTopLayer() != this) return;
        loadData(target, difficulty);
        onShow();
    });
}

/// The special drop of a stage on a panel: its frame, icon and number, and above them where it drops (the map's
/// panel) or the stars it needs (a node's).
void MissionLayer::fillDropPanel(QKWidget& panel, int missionId, bool onNode) {
    auto& missions = the<MissionManager>();
    const auto drop = missions.getSpecialDropItemByMissionId(missionId);
    const data::StageRow* row = missions.getMissionById(missionId);
    if (!drop || !row) return;
    // The drop table keeps its numbers as text; text that is no number reads as 0.
    const auto number = [](const std::string& s) { return std::atoi(s.c_str()); };
    const auto reward = data::getReward({number(drop->type), number(drop->itemId), number(drop->count)});
    if (!reward) return;
    // Shown only once the reward is known, so missing data leaves the panel as the caller set it:
    // hidden.
    panel.setVisible(true);
    if (auto* frame = dynamic_cast<QKButton*>(kit::namedChild(panel, "btn_icon")))
        frame->setTextureNormal(data::GetColorIconByQuality(reward->quality.value_or(1)));
    if (auto* icon = dynamic_cast<QKImage*>(kit::namedChild(panel, "img_icon")); icon && reward->path)
        icon->setTexture(*reward->path);
    if (auto* n1 = kit::namedChild(panel, "txt_num1")) n1->setVisible(false);
    kit::setLabelText(kit::namedChild(panel, "txt_num2"), std::to_string(reward->number.value_or(0)));
    if (onNode) {
        const auto stars = missions.getSpecialDropStarByMissionId(missionId);
        // Any value other than "2" or "3" takes the one-star text.
        const std::string key = stars == "2" ? "crossLevelstar2" : stars == "3" ? "crossLevelstar3" : "crossLevelstar1";
        kit::setLabelText(kit::namedChild(panel, "txt_1"), data::text(key));
    } else {
        const bool normal = selectDifficulty_ == MissionManager::DIFFICULTY0;
        kit::setLabelText(kit::namedChild(panel, "txt_1"),
                          format(data::text(normal ? "getRewardWordDifficulty0" : "getRewardWordDifficulty1"),
                                 row->mapid, row->stageid)
                              .value_or(""));
    }
}

// ---- stage nodes -----------------------------------------------------------------------------------------------

float MissionLayer::spreadOf(const std::vector<const data::StagePosRow*>& positions) {
    // The arrows stand beside the 960 wide area where the window is wider; in a window as narrow as the area the
    // outer stages at the arrows' height would stand under them, so the stages draw together towards the middle, as
    // far as their names need. One-key play, under the right arrow, is kept clear the same way. Measured in the page
    // area's own points: the screen may still be growing in as it opens.
    QKWidget* area = find("panel_list");
    // Where a button stands when shown: a hidden arrow is moved far down.
    const auto boxIn = [this, area](std::string_view name, bool arrow) {
        QKWidget* button = find(name);
        const Rect box = button->getWorldBoundingBox();
        const Vec2 low = area->convertToNodeSpace(box.origin),
                   high = area->convertToNodeSpace({box.maxX(), box.maxY()});
        // For a hidden arrow this is the way back up to its shown height; for one in place it is
        // 0.
        const float lift = arrow ? positiony_ - button->getPositionY() : 0;
        return Rect{{low.x, low.y + lift}, {high.x - low.x, high.y - low.y}};
    };
    const Rect left = boxIn("btn_pageleft", true), right = boxIn("btn_pageright", true);
    const Rect oneKey = boxIn("btn_onekey", false);
    // The foot of the 640 high area, which stands in the middle of the page: a page 720 high puts
    // it at 40.
    const float middle = area->getSize().width / 2, areaFoot = area->getSize().height / 2 - kHalfAreaHeight;
    const auto* plate = templates_[CommonPassed] ? kit::namedChild(*templates_[CommonPassed], "img_plate") : nullptr;
    // Without the plate the names count as having no width, and only the middles of the nodes are
    // kept clear.
    const float halfPlate = plate ? plate->getSize().width / 2 : 0;
    // How far the stages at the height of a button, on the right alone or on both sides, draw in for it.
    const auto spreadBeside = [&](const Rect& button, float clear, bool rightOnly) {
        float farthest = 0;
        for (const data::StagePosRow* place : positions) {
            const float y = areaFoot + float(place->missonPosY), x = float(place->missonPosX) - kHalfAreaWidth;
            // A stage counts only when its height, 70 either way from its middle, overlaps the
            // button's. One higher or lower may stand further out.
            if (y + kStageHalfHeight > button.minY() && y - kStageHalfHeight < button.maxY() && (!rightOnly || x > 0))
                farthest = std::max(farthest, std::abs(x));
        }
        // Gives 1 when everything fits. Otherwise, with 400 clear, half a plate of 60 and the
        // farthest stage at 420, the factor is 340 / 420, about 0.81. It never goes below 0, which
        // would swap left and right, and a farthest distance of 0 returns before it could be
        // divided by.
        return farthest + halfPlate <= clear || farthest <= 0 ? 1.f : std::max(0.f, clear - halfPlate) / farthest;
    };
    // The arrow nearer to the middle decides for both sides, so the page stays symmetrical.
    const float arrows = std::min(middle - left.maxX(), right.minX() - middle) - kArrowGap;
    // The smaller factor satisfies both buttons. It applies to every stage and road of the page,
    // so their order and proportions stay the same.
    return std::min(spreadBeside(left, arrows, false), spreadBeside(oneKey, oneKey.minX() - middle - kArrowGap, true));
}

// Draws one stage: its road, then a clone of the template that fits its status, then number,
// stars, name and effects. Called for each stage when a page is filled and again by redrawNode(),
// which removes the old widgets first; a second call without that would lay a second node over the
// first.
void MissionLayer::addMissionNode(QKWidget& page, int missionId) {
    auto& missions = the<MissionManager>();
    const data::StageRow* row = missions.getMissionById(missionId);
    if (!row) return;
    auto* picture = dynamic_cast<QKImage*>(kit::namedChild(page, "img_map"));
    if (!picture) return;
    const int n = indexInChapter(*row);
    const auto positions = missions.gePosListByMapId(row->mapid);
    // The place list goes by position in the chapter. A chapter with more stages than places
    // leaves the surplus ones undrawn, with a line in the log.
    if (n < 1 || n > int(positions.size())) {
        logInfo("chapter map: no place for stage " + std::to_string(n) + " of chapter " + std::to_string(row->mapid) +
                " in difficulty " + std::to_string(row->difficulty));
        return;
    }
    const data::StagePosRow& place = *positions[std::size_t(n - 1)];
    const float middle = picture->getSize().width / 2, cy = picture->getSize().height / 2 - kHalfAreaHeight;
    const float spread = spreadOf(positions);
    // Scales the distance from the middle of the area, not the coordinate itself: on a picture
    // 1136 wide with a spread of 0.8, x 720 lands at 568 + 240 * 0.8 = 760, and x 480 stays in the
    // middle.
    const auto xOf = [&](int areaX) { return middle + (float(areaX) - kHalfAreaWidth) * spread; };
    // Stays null for a stage whose place has no road picture, so each later use tests it.
    std::shared_ptr<QKImage> road;
    if (!place.road_img.empty()) {
        road = QKImage::create();
        road->setTexture("ui_new/mission/" + place.road_img + ".png");
        road->setPosition(xOf(place.roadPosX), cy + float(place.roadPosY));
        picture->addChild(road);
    }
    // A stage without a status is drawn as closed.
    const int status = missions.getMissionPassStatus(missionId).value_or(MissionManager::STATUS_CLOSE);
    // Any type but the common one is drawn as a boss.
    const bool boss = row->type != MissionManager::TYPE_COMMON;
    const bool levelShort = mainPlayer().getLevel() < row->reqiure_level;
    Template which = boss ? BossLocked : CommonLocked;
    int z = kNodeZ;
    if (status == MissionManager::STATUS_PASS) {
        which = boss ? BossPassed : CommonPassed;
    } else if (status == MissionManager::STATUS_CUR) {
        // The current stage looks locked while the player's level is too low, but it keeps its
        // place on top, its fight label and its mark.
        which = levelShort ? (boss ? BossLocked : CommonLocked) : (boss ? BossNow : CommonNow);
        z = kOnTopZ;
    }
    const auto& source = templates_[std::size_t(which)];
    if (!source) return;
    auto node = source->clone();
    if (status == MissionManager::STATUS_CUR && levelShort) node->setGrayEnabled(true);
    auto* button = dynamic_cast<QKButton*>(kit::namedChild(*node, "btn_base"));
    if (!button) return;
    button->setTag(missionId);
    onClick(*button, [this, missionId, button] { onBtnAttackClickHandle(missionId, *button); });
    if (auto* drop = kit::namedChild(*node, "panel_1")) {
        drop->setLocalZOrder(kDropPanelZ);
        drop->setVisible(false);
        // Draws the same line as refreshReward(), where the master ids of the first chapter start
        // at 1001.
        const int difficulty = missionId < 1000 ? MissionManager::DIFFICULTY0 : MissionManager::DIFFICULTY1;
        // A passed stage shows its drop too while the drop is still to be won (it wants more stars).
        if (missions.getSpecialDropListBool(difficulty, missionId) &&
            missions.getSpecialDropItemByMissionId(missionId)) {
            fillDropPanel(*drop, missionId, true);
            const auto item = missions.getSpecialDropItemByMissionId(missionId);
            const int itemId = std::atoi(item->itemId.c_str()), kind = std::atoi(item->type.c_str());
            if (auto* icon = kit::namedChild(*drop, "btn_icon"))
                onClick(*icon, [itemId, kind] { ShowItemTipLayer(itemId, kind); });
        }
    }
    const Size size = button->getSize();
    node->setAnchorPoint({0, 0});
    // With the anchor in the corner, half the button's size is taken off so that the button, and
    // not the whole node with its stars and name, is centred on the place.
    node->setPosition(xOf(place.missonPosX) - size.width / 2, cy + float(place.missonPosY) - size.height / 2);
    node->setTag(missionId);
    picture->addChild(node, z);
    // The picture owns both widgets. These weak entries let redrawNode() find them and do not keep
    // them alive.
    missionNodeList_[missionId] = node;
    roads_[missionId] = road;

    if (auto* number = dynamic_cast<QKImage*>(kit::namedChild(*node, "img_num")))
        number->setTexture("ui_new/mission/gk_" + std::to_string(n) + ".png");
    if (auto* head = dynamic_cast<QKImage*>(kit::namedChild(*node, "img_boss")); head && boss && !row->image.empty())
        head->setTexture("icon/head/" + row->image + ".png");
    const int stars = missions.starLevelOf(missionId);
    // Star i is lit up to the level reached: two stars light the first and second and hide the
    // third.
    for (int i = 1; i <= 3; ++i)
        if (auto* star = kit::namedChild(*node, "img_star" + std::to_string(i))) star->setVisible(i <= stars);
    if (status == MissionManager::STATUS_PASS) {
        node->setName("pre_mission_" + std::to_string(n));
        kit::setLabelText(kit::namedChild(*node, "txt_name"),
                          stars < MissionManager::STARLEVEL3 ? format(data::text("common_index_hui"), n).value_or("")
                                                             : data::text("common_sweep"));
    } else if (status == MissionManager::STATUS_CUR) {
        node->setName("cur_mission");
        kit::setLabelText(kit::namedChild(*node, "txt_name"), data::text("missionDetail_fight"));
        auto* parent = dynamic_cast<QKWidget*>(button->getParent());
        if (parent) {
            // The mark glows from behind the stage's picture: over it the glow washed the swords or the boss's
            // face pale.
            auto* effect = kit::EffectPlayer::play(*parent, "effect/mission_attacking",
                                                   {.at = {button->getPositionX(), button->getPositionY() - 2},
                                                    .behindPicture = true,
                                                    .scale = kAttackEffectScale});
            if (effect && levelShort) effect->setGrayEnabled(true);
        }
        // Only the road of a passed stage keeps its colours; those of the current and the closed
        // stages are grey.
        if (road) road->setGrayEnabled(true);
    } else {
        kit::setLabelText(kit::namedChild(*node, "txt_name"), format(data::text("common_index_hui"), n).value_or(""));
        // Greyed piece by piece; gray() passes over those that the template does not have.
        for (std::string_view name : {"img_num", "txt_name", "img_boss", "btn_base", "img_general", "img_city"})
            gray(kit::namedChild(*node, name));
        if (road) road->setGrayEnabled(true);
    }
    // The guide arrow is drawn again whenever its stage is, so it survives a redraw. The weak
    // handle lets onBtnAttackClickHandle() take it away at the tap.
    if (showAttackTipMissionId_ == missionId)
        if (auto* parent = dynamic_cast<QKWidget*>(button->getParent()))
            if (auto* arrow = kit::EffectPlayer::play(
                    *parent, "effect/guide",
                    {.at = {button->getPositionX(), button->getPositionY() + 10}, .z = kEffectZ}))
                guideArrow_ = arrow->shared_from_this();
}

// Takes away the stage's node and road, if they still exist, and draws it anew with its present
// status. A stage whose page has not been made, or has gone, is only forgotten here; its page will
// draw it when it is filled.
void MissionLayer::redrawNode(int missionId) {
    if (const auto it = missionNodeList_.find(missionId); it != missionNodeList_.end()) {
        if (auto node = it->second.lock()) node->removeFromParent();
        missionNodeList_.erase(it);
    }
    if (const auto it = roads_.find(missionId); it != roads_.end()) {
        if (auto road = it->second.lock()) road->removeFromParent();
        roads_.erase(it);
    }
    const data::StageRow* row = the<MissionManager>().getMissionById(missionId);
    if (!row) return;
    const auto page = pageList_.find(row->mapid);
    if (page == pageList_.end()) return;
    // A page whose picture is not there yet draws the stage when its turn comes.
    if (auto p = page->second.lock(); p && kit::namedChild(*p, "img_map")) addMissionNode(*p, missionId);
}

void MissionLayer::onBtnAttackClickHandle(int missionId, QKWidget& tapped) {
    // The guide has done its work once its stage is tapped, even if the tap is refused below.
    // Clearing the id keeps the next redraw from bringing the arrow back.
    if (showAttackTipMissionId_ == missionId) {
        showAttackTipMissionId_.reset();
        if (auto arrow = guideArrow_.lock()) arrow->removeFromParent();
        guideArrow_.reset();
    }
    // Forced, so it also lifts a block that an unforced call would leave in place.
    setGuideBlockViisble(false, true);
    auto& missions = the<MissionManager>();
    const data::StageRow* row = missions.getMissionById(missionId);
    if (!row) return;
    const auto status = missions.getMissionPassStatus(missionId);
    // The current stage is refused here by level, before the test below lets it through by its
    // status.
    if (status == MissionManager::STATUS_CUR && mainPlayer().getLevel() < row->reqiure_level) {
        toastMessage(format(data::text("common_team_level_notenough"), row->reqiure_level).value_or(""));
        return;
    }
    if (status != MissionManager::STATUS_PASS && status != MissionManager::STATUS_CUR) {
        // Points to the current stage of the same difficulty, by its chapter and its position
        // there. When there is none, the tap is refused without a toast.
        if (const data::StageRow* cur = missions.getCurrentMission(row->difficulty))
            toastMessage(format(data::text("missionLayer_please"), MissionManager::difficultyName(cur->difficulty),
                                cur->mapid, indexInChapter(*cur))
                             .value_or(""));
        tapped.setGrayEnabled(true);
        return;
    }
    missions.showDetailLayer(missionId);
    struct Step {
        int difficulty, chapter, stage, level, step;
    };
    // Each row reports its step when difficulty, chapter, stage and player level all match
    // exactly. Opening stage 1 of chapter 2 in difficulty 1 reports step 8 at level 5, but nothing
    // at level 6.
    constexpr Step kSteps[] = {{1, 2, 1, 5, 8}, {1, 3, 1, 6, 20}, {2, 1, 1, 15, 26}};
    for (const Step& s : kSteps)
        if (row->difficulty == s.difficulty && row->mapid == s.chapter && row->stageid == s.stage &&
            mainPlayer().getLevel() == s.level)
            missions.collectStep(s.step);
}

// The stage itself is redrawn after each update, for its stars and label. A first pass also
// changes another stage: the next of the chapter, or, after the last one, the current stage of a
// later chapter, which chapterFinished() deals with.
void MissionLayer::onMissionUpdate(const MissionUpdate& update) {
    auto& missions = the<MissionManager>();
    redrawNode(update.missionId);
    const data::StageRow* row = missions.getMissionById(update.missionId);
    if (update.isFirstTimesPass && row) {
        const data::StageRow* next = missions.getNextMissionById(row->mapid, row->difficulty, row->id);
        if (next) {
            redrawNode(next->id);
        } else if (const data::StageRow* cur = missions.getCurrentMission(row->difficulty)) {
            chapterFinished(*row, cur->id);
        }
    }
    refreshUI();
    // The star box and the announced drop depend on the result too, so they are refreshed for the
    // page in view.
    showInfoForPage(currentPage());
}

// Calls itself again after each wait, and all conditions are tested anew from the top. The waiting
// callbacks keep a pointer to the stage's row, so the row passed in must outlive the wait and
// cannot be a local copy.
void MissionLayer::chapterFinished(const data::StageRow& last, int currentId) {
    auto& missions = the<MissionManager>();
    // One-key play goes straight on to the next chapter.
    if (missions.isInTrustOnekey()) {
        redrawNode(currentId);
        scrollBy(1);
        return;
    }
    // The fight's scenes are still up over the map's: the popup waits for the town.
    if (const auto shownOn = toScene.lock(); shownOn && shownOn.get() != currentScene()) {
        const data::StageRow* row = &last;
        the<Director>().listenOnce(scope(), town::HomeScene::onEnterHomeScene,
                                   [this, row, currentId] { chapterFinished(*row, currentId); });
        return;
    }
    auto& alerts = the<AlertManager>();
    // The level the stage brought is told first: over its popup the chapter's would leave it unseen beneath, to
    // come up later behind whatever the player opened next.
    if (alerts.getLayerByName(profile::MainLevelUpLayer::kPath)) {
        const data::StageRow* row = &last;
        // Any change of the top layer wakes this up. If the level popup is still there, the call
        // simply waits for the next change.
        the<Director>().listenOnce(scope(), AlertManager::TOP_CHANGED,
                                   [this, row, currentId] { chapterFinished(*row, currentId); });
        return;
    }
    auto& popup = alerts.addLayerToQueueAndCacheByFile<MissionSkipNewLayer>(
        MissionSkipNewLayer::kPath, LayerMode::BlockAndGray, LayerTween::Tween1);
    // Data and handlers are set while the popup is only queued; show() comes last, so it never
    // appears without them.
    popup.loadData(last.mapid, last.difficulty);
    const int chapter = last.mapid;
    // The popup can outlive the map, so both handlers test this before they touch it.
    const std::weak_ptr<engine::Node> alive = shared();
    popup.setBtnHandle(
        [this, alive, currentId] {
            if (alive.expired()) return;
            redrawNode(currentId);
            scrollBy(1);
        },
        [this, alive, currentId, chapter] {
            if (alive.expired()) return;
            redrawNode(currentId);
            // Back for the stars: the first stage of the chapter, in chapter order, still short of three.
            for (const data::StageRow* s :
                 the<MissionManager>().getMissionListByMapIdAndDifficulty(chapter, selectDifficulty_))
                if (the<MissionManager>().starLevelOf(s->id) < MissionManager::STARLEVEL3)
                    return the<MissionManager>().showDetailLayer(s->id);
        });
    alerts.show();
}

// ---- one-key auto play and the touch block ----------------------------------------------------------------------

const data::StageRow* MissionLayer::trustStage() const {
    // The stage that one-key play would fight next. A stage that already has stars, or an id from
    // 10000 on, means there is nothing left to do in this difficulty, and null says so.
    const data::StageRow* cur = the<MissionManager>().getCurrentMission(selectDifficulty_);
    if (!cur || cur->id >= kCampaignEnd || the<MissionManager>().starLevelOf(cur->id) != 0) return nullptr;
    return cur;
}

// Empty text means that one-key play may go on; anything else is the toast to show. An empty
// result also guarantees that trustStage() is not null.
std::string MissionLayer::trustRefusal() const {
    const data::StageRow* cur = trustStage();
    if (!cur) return data::text("TrustOneKey_Nomore");
    // The next stage is there but its level is not reached: the toast names that level.
    if (mainPlayer().getLevel() < cur->reqiure_level)
        return format(data::text("common_function_openlevel"), cur->reqiure_level).value_or("");
    return {};
}

void MissionLayer::onBtnOneKeyClick() {
    auto& missions = the<MissionManager>();
    if (const auto refusal = trustRefusal(); !refusal.empty()) {
        toastMessage(refusal);
        missions.stopTrustOnekey();
        return;
    }
    // Rebuilds the map on the current chapter, since the player may have paged away from it.
    changeDifficulty(selectDifficulty_);
    missions.startTrustOnekey(*this, true);
}

// Tests again at each step, because the last fight may have moved the current stage on to one that
// needs a higher level.
void MissionLayer::onClickHandleForTrustLayer() {
    auto& missions = the<MissionManager>();
    if (const auto refusal = trustRefusal(); !refusal.empty()) {
        toastMessage(refusal);
        missions.stopTrustOnekey();
        return;
    }
    // Not null here, as the refusal above covers that case.
    const data::StageRow* cur = trustStage();
    missions.showDetailLayer(cur->id);
}

void MissionLayer::onLeaveFightForOneKey() {
    auto& missions = the<MissionManager>();
    // A level gained in the fight ends one-key play. The flag is cleared as it is read, so the
    // next run is not stopped by the same level.
    if (mainPlayer().levelUpForTrustOneKey()) {
        mainPlayer().setLevelUpForTrustOneKey(false);
        missions.stopTrustOnekey();
    }
    missions.checkTrustOnekeyLayer(this, true);
}

// Keeps two strengths of block. After a forced show, an unforced hide does nothing and only a
// forced hide lifts it; a call that leaves the second argument out counts as forced.
void MissionLayer::setGuideBlockViisble(bool show, std::optional<bool> forced) {
    const bool isForced = forced.value_or(true);
    if (!isForced && !show && force_) return;
    force_ = show && isForced;
    find("penel_block")->setVisible(show);
    // Paging by swipe is held along with the touches, and the arrows are dimmed to match.
    if (pageView_) pageView_->setScrollEnabled(!show);
    for (std::string_view name : {"btn_pageleft", "btn_pageright"}) find(name)->setColor(show ? kDimmed : kPlain);
}

}  // namespace nf::campaign

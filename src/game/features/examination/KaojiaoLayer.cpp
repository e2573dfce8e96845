// The examination screen's frame: the line-up lists, the header with the rating and its count-up, the overview page,
// the mode tabs, the return button and the model events that redraw it.
#include "game/features/examination/KaojiaoLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "framework/ui/LayoutAnimation.h"
#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/Part.h"
#include "game/data/CodexTables.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/features/examination/KaojiaoShared.h"
#include "game/features/formation_card/StrategyCardManager.h"
#include "game/features/growth/MartialManager.h"
#include "game/features/growth/SkyBookManager.h"
#include "game/features/lineup/ZhengbaManager.h"
#include "game/features/pets/EudemonManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/EquipmentManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"
#include "widgets/QKScrollView.h"
#include "widgets/QKTableView.h"

namespace nf::examination {
namespace {

// A namespace-scope object, constructed during static initialisation, which ties the screen class
// to the manager's name for it.
ScreenRegistration<KaojiaoLayer> kaojiaoLayerRegistration{std::string(KaojiaoManager::kKaojiaoLayer)};

using data::EnumFightStrategyType;

// The strategy values as plain integers, the form in which the line-up and power lookups below
// take them.
constexpr int kPve = static_cast<int>(EnumFightStrategyType::StrategyType_PVE);
constexpr int kDouble1 = static_cast<int>(EnumFightStrategyType::StrategyType_DOUBLE_1);
constexpr int kDouble2 = static_cast<int>(EnumFightStrategyType::StrategyType_DOUBLE_2);

// One title picture for each category from 1 on; slot 0 is a blank so that the category can be the
// index.
constexpr std::string_view texureFenlei[] = {"",
                                             "ui_new/BeStrong/chengzhangzhpf.png",
                                             "ui_new/BeStrong/zhuangbeizhpf.png",
                                             "ui_new/BeStrong/tianshuzhpf.png",
                                             "ui_new/BeStrong/zhenfazhpf.png",
                                             "ui_new/BeStrong/zhanchongzhpf.png"};
// Indexed by the grade as an integer, like the two tables after it. The three must keep the same
// order, and a grade used with them has to lie between 1 and 4.
constexpr std::string_view texurePingfenIcon[] = {"", "ui_new/BeStrong/icon_juelun.png",
                                                  "ui_new/BeStrong/icon_zhuoyue.png", "ui_new/BeStrong/icon_jiechu.png",
                                                  "ui_new/BeStrong/icon_pingfan.png"};
constexpr std::string_view texurePingfen[] = {"", "ui_new/BeStrong/txt_juelun.png", "ui_new/BeStrong/txt_zhuoyue.png",
                                              "ui_new/BeStrong/txt_jiechu.png", "ui_new/BeStrong/txt_pingfan.png"};
constexpr std::string_view kGradeBars[] = {"", "ui_new/BeStrong/chengjindutiao.png", "ui_new/BeStrong/zijindutiao.png",
                                           "ui_new/BeStrong/lanjindutiao.png", "ui_new/BeStrong/lvjindutiao.png"};
constexpr std::string_view kSingleChosen = "ui_new/BeStrong/tab_danzr1.png",
                           kSingleIdle = "ui_new/BeStrong/tab_danzr2.png";
constexpr std::string_view kDoubleChosen = "ui_new/BeStrong/tab_shuangzr1.png",
                           kDoubleIdle = "ui_new/BeStrong/tab_shuangzr2.png";

// The overview's grid: six cells a row, 137 apart and centred in the page, rows 140 apart, headers 150 above their
// cells.
constexpr int kColumns = 6;
constexpr float kCellStepX = 137, kCellStepY = 140, kGridLeft = 62;
// How many rows of cells one panel height is reckoned to hold; it sets the scrolling height in
// drawScrollContent.
constexpr float kRowsPerPanel = 2.8f;
// The rating's count-up runs over the rating animation's ticks.
constexpr int kCreepTicks = 5, kBarFrom = 6, kLastTick = 24, kSoundTick = 4;
// Growing, holding and shrinking add up to one second: 0.25 + 0.583 + 0.167.
constexpr double kPulseUp = 0.25, kPulseHold = 7.0 / 12, kPulseDown = 1.0 / 6;
constexpr float kPulseScale = 1.4f;
constexpr double kSkillRefreshDelay = 0.5;

std::string txtOneKeySuccess() { return data::text("KaojiaoLayer_TxtOneKeySuccess"); }

// A pair without a table row gives an empty text, which afterModelChange takes as no toast.
std::string rowText(int type, int kind) {
    const data::PowerCompareRow* row = data::PowerCompareData().getItemByTypeAndKind(type, kind);
    return row ? row->onekey_txt : std::string();
}

using kit::part;

// A missing part, or one that is not an image, is passed over, so callers can hand in a lookup
// result unchecked.
void setImage(QKWidget* widget, std::string_view picture) {
    if (auto* image = dynamic_cast<QKImage*>(widget)) image->setTexture(std::string(picture));
}

void setButtonImage(QKWidget* widget, std::string_view picture) {
    if (auto* button = dynamic_cast<QKButton*>(widget)) button->setTextureNormal(std::string(picture));
}

// Rounds down and drops the decimals: 1234.9 gives "1234". A value that is not finite gives "0",
// as casting it to an integer would be undefined.
std::string whole(double value) {
    return std::to_string(static_cast<long long>(std::isfinite(value) ? std::floor(value) : 0));
}

}  // namespace

KaojiaoLayer::KaojiaoLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("KaojiaoLayer");
    the<model::EquipmentManager>().initQualityMap();
}

// Prepares the layout once: keeps the rating label, takes the three templates out of the tree and
// starts on the overview page with the single tab lit.
void KaojiaoLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    rating_ = find<QKLabel>("txt_pingfen");
    find("img_topbg");
    find("img_inbg");
    // The bar's marker stays hidden until setTotalBar gives it a position.
    find("Image_BeStrong_1")->setVisible(false);
    // The templates leave the layout and are kept for cloning while the screen lives.
    const auto detach = [&](std::string_view name) {
        QKWidget* node = find(name);
        // The shared reference is taken before the removal; without it the parent's reference
        // could be the last one and the node would go with it.
        WidgetPtr kept = std::static_pointer_cast<QKWidget>(node->shared());
        node->removeFromParentAndCleanup(false);
        kept->setVisible(true);
        return kept;
    };
    // These lookups work while the nodes still hang in the layout, so each template is detached
    // once and afterwards reached through its member.
    cellTemplate_ = detach("img_xiaoxiangbg");
    headerTemplate_ = detach("img_daxiangbg");
    rowTemplate_ = detach("img_cellbg");
    find("Panel_yijiui")->setVisible(true);
    find("Panel_erjiui")->setVisible(false);
    setButtonImage(find("btn_danzhenrong"), kSingleChosen);
    setButtonImage(find("btn_shuangzhenrong"), kDoubleIdle);
}

void KaojiaoLayer::registerEvents() {
    for (const char* name : {"btn_danzhenrong", "btn_shuangzhenrong"}) find(name)->setClickScaleEnabled(true);
    onClick(
        "btn_fanhui", [this] { onReturnClick(); }, play_fanhui);
    onClick("btn_danzhenrong", [this] { onSingleClick(); });
    onClick("btn_shuangzhenrong", [this] { onDoubleClick(); });
    for (const char* strip : {"Panel_roleheadbg", "Panel_roleheadbg2"}) {
        QKWidget* panel = find(strip);
        // Worked out here and captured by value, so the handler need not compare names on a tap.
        const bool second = std::string_view(strip) == "Panel_roleheadbg2";
        // Icons are numbered from 1 in the layout, and the same number is what chooseHero expects.
        for (int i = 1; i <= 5; ++i)
            if (auto* icon = part(*panel, "img_headiconbg" + std::to_string(i)))
                onClick(*icon, [this, i, second] { second ? onIcon2ClickHandle(i) : onIcon1ClickHandle(i); });
    }

    using model::CardRoleManager;
    // Each event names the category whose cached results it makes stale. The toast text is looked
    // up when the event arrives, not when the listener is registered.
    listen(growth::SkyBookManager::BIBLE_LEVEL_UP_RESULT, [this] { afterModelChange(3, rowText(3, 5)); });
    listen(growth::SkyBookManager::ESSENTIAL_MOSAIC_ALL_RESULT, [this] { afterModelChange(3, rowText(3, 3)); });
    listen(CardRoleManager::QUERY_QIMEN_MSG_RESULT, [this] { afterModelChange(1, rowText(1, 9)); });
    listen(CardRoleManager::ROLE_PRACTICE_RESULT, [this](const auto&) { afterModelChange(1, rowText(1, 2)); });
    // Shared by the two equipment events. The cache and the quality map are renewed even while
    // another layer covers the screen; the redraw and the toast happen only when it is on top.
    const auto equipment = [this] {
        exam().resetCacheTab(2);
        the<model::EquipmentManager>().initQualityMap();
        if (the<AlertManager>().getTopLayer() != this) return;
        refreshUI();
        toastMessage(txtOneKeySuccess());
    };
    listen(model::EquipmentManager::EQUIP_OPERATION, [equipment](const auto&) { equipment(); });
    listen(model::EquipmentManager::EQUIPMENT_INTENSIFY_RESULT, [equipment](const auto&) { equipment(); });
    // Training one hero and training them all touch the same category and give the same message.
    listen(CardRoleManager::UPDATE_ROLE_TRAIN_INFO, [this](const auto&) { afterModelChange(1, rowText(1, 6)); });
    listen(CardRoleManager::UPDATE_ALL_ROLE_TRAIN_INFO, [this](const auto&) { afterModelChange(1, rowText(1, 6)); });
    listen(growth::MartialManager::MSG_MartialLevelUp, [this] { afterModelChange(1, rowText(1, 4)); });
    listen(growth::MartialManager::OneKeyEquipMartialResult, [this] { afterModelChange(1, rowText(1, 3)); });
    listen(CardRoleManager::ROLE_TRANSFER_RESULT, [this](const auto&) { afterModelChange(1, txtOneKeySuccess()); });
    listen(CardRoleManager::SPELL_LEVEL_UP_NOTIFY, [this](const auto&) {
        // The cached results go at once, although the redraw waits, so whatever asks in between
        // gets no stale score.
        exam().resetCacheTab(1);
        // The refresh and its toast come a moment later, on this screen's own node.
        runAction(
            engine::Sequence::create(engine::FiniteActionPtr(std::make_shared<engine::DelayTime>(kSkillRefreshDelay)),
                                     engine::FiniteActionPtr(std::make_shared<engine::CallFunc>([this] {
                                         // Tested when the delay has run out, not when the event
                                         // came, because another layer may have opened within that
                                         // half second.
                                         if (the<AlertManager>().getTopLayer() != this) return;
                                         refreshUI();
                                         toastMessage(txtOneKeySuccess());
                                     }))));
    });
    listen(pets::EudemonManager::EquipTeamEudemon, [this](int) {
        // Clears the role scores of category 5 where the handlers above reset a whole category
        // cache. switchMode uses the same call for scores tied to a line-up.
        exam().resetRoleScores(5);
        if (the<AlertManager>().getTopLayer() != this) return;
        refreshUI();
        toastMessage(rowText(5, 1));
    });
    listen(formation_card::StrategyCardManager::UpdateStrategyMessage, [this](int) {
        exam().resetRoleScores(4);
        if (the<AlertManager>().getTopLayer() != this) return;
        refreshUI();
        toastMessage(rowText(4, 1));
    });
    listen(formation_card::StrategyCardManager::UpdateStrategyCardMessage, [this](int operation, int) {
        exam().resetRoleScores(4);
        // Every operation clears the scores, but only a star-up goes on to redraw the screen and
        // show its toast.
        if (operation != formation_card::StrategyCardManager::handleStarUp) return;
        if (the<AlertManager>().getTopLayer() != this) return;
        refreshUI();
        toastMessage(rowText(4, 3));
    });
}

// Common path for most model events: forget the category's results, then redraw and report if the
// screen is on top. When it is covered the redraw is left to onShow.
void KaojiaoLayer::afterModelChange(int type, std::optional<std::string> toast) {
    // Must come before refreshUI, which would otherwise draw the scores from before the change.
    exam().resetCacheTab(type);
    if (the<AlertManager>().getTopLayer() != this) return;
    refreshUI();
    if (toast && !toast->empty()) toastMessage(*toast);
}

void KaojiaoLayer::onShow() {
    BaseLayer::onShow();
    // Some changes made on the screens this one leads to raise no event it hears: start afresh.
    exam().dropCaches();
    // On the first show this only records firstScore and firstPer and leaves the bar at 0 and the
    // old rating in place; the count-up started below brings them up.
    refreshUI();
    if (!firstShow) return;
    auto* animation = ui() ? LayoutAnimation::of(*ui()) : nullptr;
    // Reads the two scores when it is called, so a refresh during the entry animation is taken
    // into account.
    const auto entered = [this] { textChange(oldScore, firstScore); };
    // Cleared before the animation starts, so the count-up is prepared once only and later
    // refreshes start their own when the score changes.
    firstShow = false;
    // A layout without the entry animation goes straight to the count-up.
    if (!animation || !animation->hasAnimation("Action0")) return entered();
    animation->setAnimationCallBack("Action0", QKANIMATION_END, entered);
    animation->runAnimation("Action0", 1);
}

// Releases the detached templates, which no longer belong to the layout tree, and drops the cached
// results before the base class takes the screen down.
void KaojiaoLayer::removeUI() {
    cellTemplate_.reset();
    headerTemplate_.reset();
    rowTemplate_.reset();
    exam().dropCaches();
    BaseLayer::removeUI();
}

// --- the line-ups ---------------------------------------------------------------------------------------------------

void KaojiaoLayer::refreshRoleList() {
    // Both lists are emptied first. In single mode only the first is filled again, so the second
    // stays empty there.
    roleList1.clear();
    roleList2.clear();
    auto& lineups = the<lineup::ZhengbaManager>();
    auto& heroes = the<model::CardRoleManager>();
    const auto fill = [&](int type, std::vector<HeroGmId>& list) {
        // Skips empty places, whose id is 0, and heroes the manager cannot find. The comparison
        // below relies on this, as it uses each lookup without testing it.
        for (const HeroGmId id : lineups.getFightList(type).ids)
            if (id != 0 && heroes.getRoleByGmid(id)) list.push_back(id);
        // Strongest first by the power in this very line-up; equals keep their line-up order. The
        // front hero is therefore the one the second page opens with.
        std::stable_sort(list.begin(), list.end(), [&](HeroGmId a, HeroGmId b) {
            return heroes.getRoleByGmid(a)->getPowerByFightType(type) >
                   heroes.getRoleByGmid(b)->getPowerByFightType(type);
        });
    };
    if (zhenrong_type == SINGLE) {
        fill(kPve, roleList1);
    } else {
        fill(kDouble1, roleList1);
        fill(kDouble2, roleList2);
    }
}

// The heroes examined as a team. In double mode the second line-up follows the first, and a hero
// standing in both would be listed twice.
std::vector<HeroGmId> KaojiaoLayer::getTotalList() const {
    std::vector<HeroGmId> list = roleList1;
    if (zhenrong_type == DOUBLE) list.insert(list.end(), roleList2.begin(), roleList2.end());
    return list;
}

// Adds up each hero's power for the line-up he stands in, since the same hero can have different
// power under different fight types.
long long KaojiaoLayer::getPower() const {
    auto& heroes = the<model::CardRoleManager>();
    long long power = 0;
    const auto add = [&](const std::vector<HeroGmId>& list, int type) {
        for (const HeroGmId id : list)
            if (const auto hero = heroes.getRoleByGmid(id)) power += hero->getPowerByFightType(type);
    };
    add(roleList1, zhenrong_type == SINGLE ? kPve : kDouble1);
    if (zhenrong_type == DOUBLE) add(roleList2, kDouble2);
    return power;
}

// Answers 1 or 2 for the strip the hero stands in and 0 for neither, with the first strip winning.
int KaojiaoLayer::getDoubleZhenrongIndex(HeroGmId hero) const {
    if (std::find(roleList1.begin(), roleList1.end(), hero) != roleList1.end()) return 1;
    if (std::find(roleList2.begin(), roleList2.end(), hero) != roleList2.end()) return 2;
    return 0;
}

// In double mode a hero found in neither line-up is measured by the PVE type, as every hero is in
// single mode.
int KaojiaoLayer::getFightType(HeroGmId hero, int mode) const {
    if (mode == SINGLE) return kPve;
    const int index = getDoubleZhenrongIndex(hero);
    return index == 1 ? kDouble1 : index == 2 ? kDouble2 : kPve;
}

// --- the header -----------------------------------------------------------------------------------------------------

void KaojiaoLayer::setTotalBar(double percent) {
    auto* bar = find<QKLoadingBar>("LoadingBar_BeStrong_11");
    bar->setPercent(static_cast<float>(percent));
    // The marker rides on the bar's end, at the bar's middle height.
    auto* marker = find("Image_BeStrong_1");
    marker->setVisible(true);
    // Two units short of the fill's end: on a bar 300 wide, 50 percent puts the marker at 148.
    const float along = bar->getSize().width * static_cast<float>(percent) / 100 - 2;
    // Goes through world space because the bar and the marker need not share a parent, and a
    // position is relative to the parent.
    const engine::Vec2 world = bar->convertToWorldSpace({along, bar->getSize().height / 2});
    if (auto* parent = marker->getParent()) marker->setPosition(parent->convertToNodeSpace(world));
}

// Rebuilds the header from the model and then redraws only the page that is open. The line-ups
// come first, since the power, the score and the pages all read them.
void KaojiaoLayer::refreshUI() {
    const bool doubleOpen = the<model::MainPlayer>().getLevel() >= kDoubleLevel;
    auto* doubleTab = find("btn_shuangzhenrong");
    // Gray and touch change together, so a tab that looks locked cannot be pressed.
    doubleTab->setGrayEnabled(!doubleOpen);
    doubleTab->setTouchEnabled(doubleOpen);
    the<model::EquipmentManager>().initQualityMap();
    refreshRoleList();
    find<QKLabel>("txt_zhanli1")->setText(std::to_string(getPower()));
    const auto list = getTotalList();
    // Rounded down before it is compared with oldScore, so a change in the decimals alone starts
    // no count-up.
    const double score = std::floor(exam().getTotalScore(list, zhenrong_type));
    // The label shows the old rating until the count-up moves it.
    rating_->setText(whole(oldScore));
    firstScore = score;
    // Held back on the first show, where onShow starts the count-up after the entry animation.
    if (score != oldScore && !firstShow) textChange(oldScore, score);
    const double percent = std::floor(exam().getTotalProcess(list, score));
    firstPer = percent;
    // The first show keeps the bar empty so that textChange can fill it along with the number.
    setTotalBar(firstShow ? 0 : percent);
    // The overview behind the second page is not redrawn now; showFirstPage calls this method
    // again on the way back.
    if (cur_page == 2) {
        refreshTab2();
        refreshTabView();
        if (gmId) refreshTopBg(*gmId);
        refreshIcons();
        return;
    }
    refreshScroll();
}

// Runs the rating from one value to the other over the frames of an animation while the label
// swells and shrinks. It does nothing when either value is absent.
void KaojiaoLayer::textChange(std::optional<double> from, std::optional<double> to) {
    if (!from || !to) return;
    const double s = *from, e = *to;
    auto* animation = ui() ? LayoutAnimation::of(*ui()) : nullptr;
    // Only one count runs at a time: the animation and the label's pulse are stopped before new
    // ones are set up.
    if (bRunningAction) {
        if (animation) animation->stopAnimation();
        rating_->stopAllActions();
        rating_->setText(whole(e));
    }
    rating_->setText(whole(s));
    // Copied for the bar, so a refresh that changes firstPer during the count does not make it
    // jump.
    const double target = firstPer;
    tick_ = 0;
    const auto step = [this, s, e, target] {
        const int t = ++tick_;
        if (t <= kCreepTicks) {
            // A slow start of a five-hundredth of the difference per tick, then a sixtieth per
            // tick counted from tick 6. From 0 to 6000 the label shows 12 at tick 1, 60 at tick 5,
            // 100 at tick 7, 1700 at tick 23 and 6000 at tick 24.
            rating_->setText(whole(s + t * (e - s) / 500));
            // The sound plays once in a count, at tick 4, and only for a rise.
            if (t == kSoundTick && e > s) play_shuzibiandong();
        } else if (t < kLastTick) {
            rating_->setText(whole(s + (t - kBarFrom) * (e - s) / 60));
            // With a target of 80 the bar stands at 40 on tick 18 and is set to the full 80 by
            // tick 24.
            if (firstDoAct) setTotalBar((t - kBarFrom) * target / kLastTick);
        } else if (t == kLastTick) {
            rating_->setText(whole(e));
            if (firstDoAct) setTotalBar(target);
            // From now on counts move the number alone, and refreshUI sets the bar directly. Ticks
            // after the last one match no branch and change nothing.
            firstDoAct = false;
            bRunningAction = false;
        }
    };
    const float rest = rating_->getScale();
    rating_->runAction(engine::Sequence::create(
        engine::FiniteActionPtr(std::make_shared<engine::ScaleTo>(kPulseUp, rest * kPulseScale)),
        engine::FiniteActionPtr(std::make_shared<engine::DelayTime>(kPulseHold)),
        engine::FiniteActionPtr(std::make_shared<engine::ScaleTo>(kPulseDown, rest))));
    // Taken over at once and not at the end of the count, so a refresh meanwhile with the same
    // score does not start the count again.
    oldScore = e;
    bRunningAction = true;
    if (!animation || !animation->hasAnimation("Action1")) {
        // Without the animation the count lands at once.
        tick_ = kLastTick - 1;
        // The step raises the counter from 23 to 24 and so runs the landing branch, which sets the
        // final values and clears the running flag.
        step();
        return;
    }
    // Each frame of the animation is one tick, so it takes 24 frame callbacks to reach the landing
    // branch.
    animation->setAnimationCallBack("Action1", QKANIMATION_FRAME, step);
    animation->runAnimation("Action1", 1);
}

// --- the overview ---------------------------------------------------------------------------------------------------

void KaojiaoLayer::refreshScroll() {
    auto* panel = find("Panel_yijiui");
    if (!scroll_) {
        scroll_ = QKScrollView::create();
        scroll_->setName("scroll_overview");
        scroll_->setDirection(ScrollDirection::Vertical);
        scroll_->setBounceEnabled(true);
        scroll_->setAnchorPoint({0, 0});
        scroll_->setPosition(0, -6);
        scroll_->setSize({panel->getSize().width, panel->getSize().height + 8});
        panel->addChild(scroll_);
    }
    overview_.clear();
    const auto list = getTotalList();
    for (int type = 1; type <= kCategories; ++type)
        for (int kind = 1; kind <= kindCount(type); ++kind) {
            const data::PowerCompareRow* row = data::PowerCompareData().getItemByTypeAndKind(type, kind);
            if (!row) continue;
            const auto grade = exam().checkTeam(type, kind, list, zhenrong_type).first;
            // Lists only kinds that carry a score and whose level condition is met. A category
            // left with none gets no entry here, which drawScrollContent allows for.
            if (row->score_type != 0 && exam().checkLevel(*row)) overview_[type].push_back({type, kind, grade});
        }
    daxiangProcessTab.clear();
    drawScrollContent();
    // Each refresh of the overview returns to the top, as the cells have all been made anew.
    scroll_->scrollToYTop(0);
}

// Lays the categories out from the top down, each as a header above rows of six cells, and clones
// every widget again. Heights are subtracted from the inner height because y grows upwards.
void KaojiaoLayer::drawScrollContent() {
    scroll_->removeAllChildren();
    int rows = 0;
    // Rounds each category up to whole rows, since a category never shares a row with another: 6
    // entries take 1 row, 7 take 2.
    for (const auto& [type, entries] : overview_) rows += (static_cast<int>(entries.size()) + kColumns - 1) / kColumns;
    auto* panel = find("Panel_yijiui");
    // Seven rows make the content 7 / 2.8 = 2.5 panel heights tall.
    scroll_->setInnerContainerSize({panel->getSize().width, panel->getSize().height * rows / kRowsPerPanel});
    const float top = scroll_->getInnerContainerSize().height - 10;
    float cellLine = top - 180, headerLine = top - 30, lastLine = top - 180;
    const double c = KaojiaoManager::scale();
    const double heroes = static_cast<double>(getTotalList().size());
    for (int type = 1; type <= kCategories; ++type) {
        const auto it = overview_.find(type);
        const std::vector<OverviewEntry> entries = it == overview_.end() ? std::vector<OverviewEntry>{} : it->second;
        for (std::size_t j = 0; j < entries.size(); ++j) {
            // The eighth entry, j = 7, lands in column 1 of row 1, at x = 62 + 137 = 199 and 140
            // below the first row.
            const int column = static_cast<int>(j) % kColumns, row = static_cast<int>(j) / kColumns;
            WidgetPtr cell = cellTemplate_->clone();
            cell->setName("cell_" + std::to_string(type) + "_" + std::to_string(entries[j].kind));
            cell->setAnchorPoint({0, 0});
            cell->setPosition(kGridLeft + column * kCellStepX, cellLine - row * kCellStepY);
            // Ends up as the height of the category's last row, from which the next category is
            // placed.
            lastLine = cell->getPositionY();
            cell->setTouchEnabled(true);
            const int kind = entries[j].kind;
            onClick(
                *cell, [this, type, kind] { cellClickHandle(type, kind); }, nullptr);
            refreshZhenrongCell(*cell, entries[j]);
            scroll_->addChild(cell);
        }
        WidgetPtr header = headerTemplate_->clone();
        header->setName("header_" + std::to_string(type));
        header->setAnchorPoint({0, 0});
        header->setPosition(kGridLeft / 2, headerLine);
        setImage(part(*header, "img_daxiangname"), texureFenlei[type]);
        // The category's score as a share of the most the team can reach, c for each hero. If c
        // were 100, five heroes with 300 together would give 0.6, drawn as 60 percent. No heroes
        // gives 0 and avoids the division.
        const double q = heroes == 0 ? 0 : exam().scoreTab[type] / (c * heroes);
        daxiangProcessTab[type] = q;
        // Chooses both the bar's colour and the grade's wording, so the two cannot disagree.
        const int grade = static_cast<int>(getDaxiangPingfen(q * 100));
        if (auto* bar = part<QKLoadingBar>(*header, "bar_lv")) {
            bar->setVisible(true);
            bar->setPercent(static_cast<float>(q * 100));
            bar->setTexture(std::string(kGradeBars[grade]));
        }
        setImage(part(*header, "txt_level"), texurePingfen[grade]);
        // The header of an empty category is still made, so its share is recorded above, but it is
        // not shown.
        header->setVisible(!entries.empty());
        scroll_->addChild(header);
        if (entries.empty()) continue;  // a category without cells takes no room
        // With top at 1000 the first cells stand at 820 and their header at 970. Two rows end at
        // 680, so the next cells start at 490 under a header at 640.
        cellLine = lastLine - 190;
        headerLine = cellLine + 150;
        lastLine = cellLine;
    }
}

void KaojiaoLayer::refreshZhenrongCell(QKWidget& cell, const OverviewEntry& entry) {
    // A kind without a grade is shown with the PINGFAN one, which keeps the index inside the
    // picture table.
    const int grade = static_cast<int>(entry.scoreLevel.value_or(EnumScoreLevel::PINGFAN));
    setImage(part(cell, "img_levelicon"), texurePingfenIcon[grade]);
    setImage(part(cell, "img_kindicon"), cellIconOf(entry.type, entry.kind));
    // The cell template has star slots, but the overview shows the grade picture instead.
    for (int i = 1; i <= 5; ++i)
        if (auto* slot = part(cell, "img_starbg" + std::to_string(i))) slot->setVisible(false);
    const data::PowerCompareRow* row = data::PowerCompareData().getItemByTypeAndKind(entry.type, entry.kind);
    if (auto* name = part<QKLabel>(cell, "txt_biaoti")) name->setText(row ? row->name : std::string());
    part(cell, "img_zhongdian")->setVisible(false);
}

// Opens the second page on the strongest hero of the first line-up, or of the second when the
// first is empty in double mode. With neither, the page opens empty.
void KaojiaoLayer::cellClickHandle(int type, int kind) {
    std::optional<HeroGmId> hero;
    if (!roleList1.empty())
        hero = roleList1.front();
    else if (zhenrong_type == DOUBLE && !roleList2.empty())
        hero = roleList2.front();
    // Set before the page is shown, because it decides both the category listed and the row placed
    // on top.
    selectedTab = std::make_pair(type, kind);
    showSecondPage(hero);
}

// --- tabs and return ------------------------------------------------------------------------------------------------

void KaojiaoLayer::switchMode(int mode) {
    if (zhenrong_type == mode) return;
    setButtonImage(find("btn_danzhenrong"), mode == SINGLE ? kSingleChosen : kSingleIdle);
    setButtonImage(find("btn_shuangzhenrong"), mode == DOUBLE ? kDoubleChosen : kDoubleIdle);
    // Must be set before refreshRoleList, which reads it to decide which line-ups to load.
    zhenrong_type = mode;
    // Formation and pet scores belong to a line-up: those of the other mode must not be kept.
    exam().resetRoleScores(4);
    exam().resetRoleScores(5);
    // refreshUI would load the lists too, but the hero picked next has to come from those of the
    // new mode.
    refreshRoleList();
    // The hero shown before may not stand in the new line-up, so the page moves to its strongest
    // one, or to none when it is empty.
    gmId = !roleList1.empty()                     ? std::optional<HeroGmId>(roleList1.front())
           : mode == DOUBLE && !roleList2.empty() ? std::optional<HeroGmId>(roleList2.front())
                                                  : std::nullopt;
    refreshUI();
    // On the overview refreshUI has already drawn everything; the rest concerns the hero page
    // only.
    if (cur_page != 2) return;
    if (gmId) refreshTopBg(*gmId);
    refreshIcons();
    refreshTab2();
    refreshTabView();
    // The rows now belong to another hero, so the list starts from its top again.
    if (table_) table_->setScrollToBegin();
    selectCell();
}

void KaojiaoLayer::onSingleClick() { switchMode(SINGLE); }
void KaojiaoLayer::onDoubleClick() { switchMode(DOUBLE); }

// Steps back one level at a time: from the hero page to the overview, and from there out of the
// screen.
void KaojiaoLayer::onReturnClick() {
    if (cur_page == 2) return showFirstPage();
    the<AlertManager>().closeLayer(*this);
}

// Records the page and shows its panel in place of the other. It draws no content, so callers
// refresh after it.
void KaojiaoLayer::setPage(int n) {
    cur_page = n;
    find("Panel_yijiui")->setVisible(n == 1);
    find("txt_hint")->setVisible(n == 1);
    find("Panel_erjiui")->setVisible(n == 2);
}

void KaojiaoLayer::showFirstPage() {
    setPage(1);
    // Comes after setPage because refreshUI draws the page named by cur_page; in the other order
    // the overview would keep its old grades.
    refreshUI();
}

}  // namespace nf::examination

/*
 * Shows one group of activities as tabs beside the page of the chosen one. initUI reads the
 * group's ids from the activities manager and builds the tab list and the page host. A choice goes
 * through select, which turns a position into an id, to showDetailsLayer, which brings back a kept
 * page or builds one with pageFor. Manager messages return through activityUpdate and
 * reloadTableView, which read the ids again. The tabs are drawn from the id list and the chosen
 * id, so both must be set before a redraw.
 */
#include "game/features/events/OpenServiceHomeLayer.h"

#include "framework/core/Log.h"
#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/RedPoint.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/Part.h"
#include "game/data/FunctionOpenTable.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/features/events/Activity_Casino.h"
#include "game/features/events/Activity_Fanxian.h"
#include "game/features/events/Activity_MoneyShop.h"
#include "game/features/events/Activity_RewardIcon.h"
#include "game/features/events/Activity_TuanGou.h"
#include "game/features/events/Activity_common.h"
#include "game/features/events/Activity_employ.h"
#include "game/features/events/Activity_exchangegoods.h"
#include "game/features/events/Activity_jianghumoney.h"
#include "game/features/events/Activity_limitshop.h"
#include "game/features/events/Activity_online.h"
#include "game/features/events/Activity_recharge.h"
#include "game/features/events/Activity_scoreexchange.h"
#include "game/features/events/AnniversaryPages.h"
#include "game/features/events/EventsShared.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKLabel.h"

namespace nf::events {
namespace {

ScreenRegistration<OpenServiceHomeLayer> openServiceHomeLayerRegistration{std::string(OpenServiceHomeLayer::kPath)};

// These match the group numbers that OperationActivitiesManager::showGroupOf gives a record, 2 for
// the limited store and 3 for exchange; a change there must be made here too.
constexpr int kLimitedGroup = 2, kExchangeGroup = 3;
// The place of the recruit score among the three counters that initUI hands to addTopBar, where it
// comes first. Reordering that list means changing this number.
constexpr int kRecruitScoreSlot = 1;
constexpr float kTabsOverButton = 16;  // between the foot of the tab list and the my-cultivation button
// Activity types whose progress showDetailsLayer asks for again whenever it brings one of their
// pages up.
constexpr int kScoreTypes[] = {14, 16, 21, 22, 30, 33};

using kit::part;
using M = OperationActivitiesManager;

/// The page of an activity's type; the kinds without a page of their own show on the common page.
std::shared_ptr<ActivityPage> pageFor(int type, int id) {
    // Chosen by type, while the id only tells the page which activity to show. Several types may
    // share a page class, as the four score kinds do. Type 0, which stands for a missing record or
    // a record without a type, ends at the common page.
    switch (type) {
        case M::Type_Online:
            return makeLayer<Activity_online>(id);
        case M::Type_Casino:
            return makeLayer<Activity_Casino>(id);
        case M::Type_Money_Shop:
            return makeLayer<Activity_MoneyShop>(id);
        case M::Type_Shop_Employ:
            return makeLayer<Activity_employ>(id);
        case M::Type_Total_YuanBao:
            return makeLayer<Activity_totalrecharge>(id);
        case M::Type_New_Continue_Recharge:
            return makeLayer<Activity_Continue_Recharge>(id);
        case M::Type_Limit_Shop:
            return makeLayer<Activity_limitshop>(id);
        case M::Type_Full_Cut:
            return makeLayer<Activity_Fanxian>(id);
        case M::Type_Group_On:
            return makeLayer<Activity_TuanGou>(id);
        case M::Type_Exchange:
            return makeLayer<Activity_exchangegoods>(id);
        case M::Type_Score_Exchange:
        case M::Type_Score_Egg:
        case M::Type_Score_XunBao:
        case M::Type_Tian_Ji_Lun_SCORE:
            return makeLayer<Activity_scoreexchange>(id);
        case M::Type_Xia_Ke_Xing_SCORE:
            return makeLayer<Activity_scoreexchange_wood>(id);
        case M::Type_Ten_Card:
        case M::Type_JiangHuSheLi:
            return makeLayer<Activity_RewardIcon>(id);
        case M::Type_jianghumoney:
            return makeLayer<Activity_jianghumoney>(id);
        case M::Type_ZhouNianH:
        case M::Type_ZhouNianK:
            return makeLayer<Activity_ZhouNianHuoyue>(id);
        case M::Type_ZhouNianD:
            return makeLayer<Activity_ZhouNianDuiHuan>(id);
        default:
            return makeLayer<Activity_common>(id);
    }
}

}  // namespace

// Only the group is stored here; the ids are read in initUI, so the tabs reflect the list as it is
// when the interface is built.
OpenServiceHomeLayer::OpenServiceHomeLayer(int group) : TopBarScreen(std::string(kLayout)), activity_show_type_(group) {
    setClassName("OpenServiceHomeLayer");
}

void OpenServiceHomeLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    // Read before the tab list is built below, because fillTab looks its ids up here and setCount
    // takes its size.
    activityIndex_ = events().getOpenAndShowActivityList(activity_show_type_);
    addTopBar(
        activity_show_type_ == kLimitedGroup ? data::ModuleType::XianShiHuoDong : data::ModuleType::YunYingHuoDong,
        {data::HeadResType::RECRUITINTEGRAL, data::HeadResType::COIN, data::HeadResType::SYCEE});
    // The my-cultivation panel belongs to the exchange group, behind its switch and level.
    const auto level = data::FunctionOpenConfigure().getOpenLevel(kMyCultivateFunction);
    const auto& player = the<model::MainPlayer>();
    QKWidget* myTrain = find("btn_wdpy");
    // The level is optional: with no open level for the function the button stays hidden, and
    // testing it first keeps the dereference valid.
    myTrain->setVisible(activity_show_type_ == kExchangeGroup &&
                        player.getServerSwitchStatue(data::ServerSwitchType::MyCultivate) && level &&
                        player.getLevel() >= *level);
    // The tabs run down to the foot of their frame, or stop above the button where it shows.
    if (myTrain->isVisible()) {
        QKWidget* list = find("panel_buttons");
        const Rect box = list->getBoundingBox(), button = myTrain->getBoundingBox();
        // The list keeps its top edge and gives up its lower part. With a button top at 80 the new
        // foot is 80 + 16 = 96, so a list whose box ends at 600 becomes 504 high.
        const float foot = button.maxY() + kTabsOverButton;
        list->setSize({list->getSize().width, box.maxY() - foot});
        // The box is measured again after the resize, since its lower edge may have moved with the
        // anchor point; the difference then brings that edge exactly to the foot, whatever the
        // anchor is.
        list->setPositionY(list->getPositionY() + foot - list->getBoundingBox().minY());
    }
    pages_ = kit::HostedPanes(find("panel_details"));
    tabs_ = kit::RowList(*find("panel_buttons"), *find("img_tab"), [this](QKWidget& cell, int i) { fillTab(cell, i); });
    tabs_.setCount(int(activityIndex_.size()));
}

void OpenServiceHomeLayer::registerEvents() {
    TopBarScreen::registerEvents();
    onClick("btn_wdpy", [this] { openMyTrain(); });
    // A side sent as -1 keeps its last page: with pages (1, 1) remembered, a message of (2, -1)
    // leaves (2, 1).
    listen(OperationActivitiesManager::SAVE_MYTRAIN_SCENE, [this](int left, int right) {
        if (left != -1) myTrainLeftPage_ = left;
        if (right != -1) myTrainRightPage_ = right;
    });
    pages_.registerEvents();
    // An update of the activities goes back to the first tab, as the list may have changed under
    // the chosen position. A fund update only redraws the tabs, so the player stays on the open
    // page.
    listen(OperationActivitiesManager::MSG_ACTIVITY_UPDATE, [this] { activityUpdate(); });
    listen(OperationActivitiesManager::MSG_ACTIVITY_FUND_DATA_UPDATE, [this] { reloadTableView(); });
}

void OpenServiceHomeLayer::removeEvents() {
    // The pages let go of their listeners before the screen does, the reverse of the order in
    // registerEvents.
    pages_.removeEvents();
    TopBarScreen::removeEvents();
}

void OpenServiceHomeLayer::onShow() {
    TopBarScreen::onShow();
    pages_.onShow();
    // The list may have changed while the screen was covered, so the ids and red points are read
    // again on showing.
    reloadTableView();
}

void OpenServiceHomeLayer::dispose() {
    pages_.dispose();
    TopBarScreen::dispose();
}

void OpenServiceHomeLayer::select(int position) {
    // The position is optional and starts empty, so the first choice always passes this test.
    if (selectedIndex_ == position) return;
    selectedIndex_ = position;
    // Despite its name this holds the activity's id, not its type. With ids {7, 12}, position 2
    // gives 12 and position 3 gives 0, for which no tab is marked as long as no activity has id 0.
    selectedtype_ =
        position >= 1 && position <= int(activityIndex_.size()) ? activityIndex_[std::size_t(position - 1)] : 0;
    showDetailsLayer(selectedtype_);
    // Comes after the chosen id is set, because fillTab compares each tab's id with it to pick the
    // look.
    tabs_.refresh();
}

void OpenServiceHomeLayer::showDetailsLayer(int id) {
    // A page already built can be shown even after its activity has left the list; only a new page
    // needs a record. An id with neither is logged, and the page on view stays.
    if (pages_.page(id)) {
        if (pages_.currentKey() == id) return;
    } else if (!events().getActivityInfo(id)) {
        logInfo("events centre: activity " + std::to_string(id) + " is not in the list");
        return;
    }
    const auto* record = events().getActivityInfo(id);
    // Type 0 arises here for a kept page whose record is gone, or for a record the server sent
    // without a type.
    const int type = record ? record->type : 0;
    // The page knows its centre before it is first shown: the casino's first redraw may already call on it.
    BaseLayer& page = pages_.show(id, [this, id, type] {
        auto made = pageFor(type, id);
        made->setLogic(this);
        return made;
    });
    // The cast gives null for a page that is not an ActivityPage, and the recruit score counter is
    // then hidden.
    auto* shown = dynamic_cast<ActivityPage*>(&page);
    if (std::ranges::find(kScoreTypes, type) != std::end(kScoreTypes)) events().sendMsgToGetActivityUpdate(id);
    if (hasTopBar()) topBar().setResVisibleByIndex(kRecruitScoreSlot, shown && shown->bIsRecruitIntegralActivity);
}

void OpenServiceHomeLayer::reloadTableView() {
    // The tab list is empty until initUI has run, so an earlier call is logged and changes
    // nothing.
    if (!tabs_) {
        logInfo("events centre: the tab list is not built yet");
        return;
    }
    // The chosen position and id are left alone. The mark follows the id, so it moves with the
    // activity when the order changes.
    activityIndex_ = events().getOpenAndShowActivityList(activity_show_type_);
    tabs_.setCount(int(activityIndex_.size()));
}

void OpenServiceHomeLayer::activityUpdate() {
    reloadTableView();
    // With nothing to show, the old choice and its page are left as they are.
    if (activityIndex_.empty()) return;
    // Without this, select(1) would return at once when the first tab was already chosen, though
    // another activity may now stand there.
    selectedIndex_.reset();
    select(1);
}

// Positions count from 1 and the row list from 0, hence the step down by one here and in
// scrollToTab.
QKWidget* OpenServiceHomeLayer::tab(int position) const { return tabs_ ? tabs_.itemAt(position - 1) : nullptr; }

void OpenServiceHomeLayer::scrollToTab(int position) {
    if (tabs_) tabs_.scrollToIndex(position - 1);
}

void OpenServiceHomeLayer::fillTab(QKWidget& cell, int index) {
    // Keeps a cell asked for beyond the current ids from reading past their end.
    if (index < 0 || index >= int(activityIndex_.size())) return;
    const int id = activityIndex_[std::size_t(index)];
    const auto* record = events().getActivityInfo(id);
    const bool selected = id == selectedtype_;
    // Each cell holds both looks, bg1 for a tab at rest and bg2 for the chosen one. Title and
    // cross-server mark are written to both, and only the fitting one is visible.
    for (std::string_view look : {"bg1", "bg2"}) {
        QKWidget* shown = part(cell, look);
        shown->setVisible((look == "bg2") == selected);
        part<QKLabel>(*shown, "txt_title")->setText(record ? record->name : "");
        part(*shown, "img_kf")->setVisible(record && record->multiSever);
    }
    QKWidget* button = part(cell, "btn_tab");
    setRedPoint(*button, events().isHaveRewardCanGetByActivityId(id), "isHaveRewardCanGet", kPointOffset);
    // The click carries the position, not the id, so select resolves it against the list as it
    // stands at that moment.
    onClick(
        *button, [this, index] { select(index + 1); }, play_press);
}

// --- the manager's opener ----------------------------------------------------------------------------------------

void OperationActivitiesManager::openHomeLayer(int group) {
    // The test is on the whole list, not on the group asked for.
    if (list_.empty()) {
        toastMessage(data::text("GameActivitiesManager_no_acitivty"));
        return;
    }
    auto layer = makeLayer<OpenServiceHomeLayer>(group);
    auto& alerts = the<AlertManager>();
    alerts.addLayer(layer, LayerMode::BlockAndGray);
    // Needs the ids that initUI reads; without them position 1 would resolve to id 0 and no page
    // would come up.
    layer->select(1);
    alerts.show();
}

}  // namespace nf::events

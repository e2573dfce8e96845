// The grid trial's way in: the hub page, the zone choice and a zone's detail.
#include <algorithm>
#include <string>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/common/GameSounds.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/LayoutActions.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/common/kit/RewardStrip.h"
#include "game/connection/CommonManager.h"
#include "game/data/RewardDisplay.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/hubs/HubPanes.h"
#include "game/features/trials/ChuangzhenManager.h"
#include "game/features/trials/CrossArrayScreens.h"
#include "game/model/BagManager.h"
#include "game/model/GameItem.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"
#include "widgets/QKScrollView.h"
#include "widgets/QKTableView.h"

namespace nf::trials {
namespace {

// The hub page is registered as a pane, unlike the two below, which are screens opened by path.
hubs::PaneRegistration<CrossArrayHomeLayer> crossArrayHomeLayerRegistration{std::string(CrossArrayHomeLayer::kPath)};
ScreenRegistration<CrossArrayChooseLayer> crossArrayChooseLayerRegistration{
    std::string(ChuangzhenManager::kChoosePath)};
ScreenRegistration<CrossArrayChooseDetailLayer> detail{std::string(ChuangzhenManager::kDetailPath)};

// The page timer runs 301 ms against a scroll of 0.3 s, so the arrows are worked out just after
// the strip has come to rest. Change the two together: a shorter timer would read an offset from
// the middle of the scroll.
constexpr double kFirstShowMs = 800, kPageMs = 301;
constexpr float kFirstShift = 87, kPageSeconds = 0.3f;
// Both limits are compared with the strip's offset, which is 0 at the left end and grows more
// negative as the strip moves on to later zones.
constexpr float kLeftArrowAt = -187, kRightArrowMargin = 100;
constexpr Size kRewardCell{90, 100};
constexpr float kRewardScale = 0.6f;

// A text that cannot be formatted gives an empty string, so a label or toast stays blank instead
// of failing.
std::string chooseFormatted(std::string_view key, int value) {
    return data::stringUtils::format(data::text(key), value).value_or("");
}

std::vector<std::optional<data::RewardDisplay>> displays(const std::vector<data::DropRecord>& rewards) {
    std::vector<std::optional<data::RewardDisplay>> out;
    for (const auto& r : rewards) out.push_back(data::getReward(r));
    return out;
}

}  // namespace

// --- the hub page --------------------------------------------------------------------------------------------------

CrossArrayHomeLayer::CrossArrayHomeLayer() : BaseLayer(std::string(kLayout)) { setClassName("CrossArrayHomeLayer"); }

void CrossArrayHomeLayer::registerEvents() {
    onClick("btn_go", [] { trial().openMainLayer(true); });
}

void CrossArrayHomeLayer::loadHomeData(std::optional<std::string> homeInfo) { homeInfo_ = std::move(homeInfo); }

// --- the zone choice -----------------------------------------------------------------------------------------------

float CrossArrayChooseLayer::stripOffset(int maxType, float inner, float view) {
    // One step to the left for each zone passed beyond the first: maxType 3 asks for minus two
    // steps, maxType 1 for 0, and maxType 0 for plus one step, which is cut to 0. The lower bound
    // is the strip's far end, so with an inner width of 2000 and a view of 900 the result never
    // falls below -1100. The inner width must not be smaller than the view, or the clamp's bounds
    // would be crossed.
    return std::clamp(-float(maxType - 1) * kStep, -(inner - view), 0.f);
}

CrossArrayChooseLayer::CrossArrayChooseLayer() : TopBarScreen(std::string(kLayout)) {
    setClassName("CrossArrayChooseLayer");
    setLayerName(std::string(ChuangzhenManager::kChoosePath));
}

void CrossArrayChooseLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::ChuangZhen, {data::HeadResType::COIN, data::HeadResType::SYCEE});
    strip_ = find<QKScrollView>("ScrollView");
    strip_->setDirection(ScrollDirection::Horizontal);
    strip_->setSize({kViewWidth, strip_->getSize().height});
    strip_->setInnerContainerSize({kInnerWidth, strip_->getSize().height});
    strip_->setClippingEnabled(false);
    // The strip runs past its view; the zones beyond the screen's middle part stay out of sight.
    find<QKPanel>("panel_center")->setClippingEnabled(true);
}

void CrossArrayChooseLayer::registerEvents() {
    TopBarScreen::registerEvents();
    // The trial keeps track of this screen until removeEvents calls forget. shared_from_this needs
    // an object already held by a shared pointer, so this cannot move into the constructor.
    trial().setChoice(std::static_pointer_cast<CrossArrayChooseLayer>(shared_from_this()));
    // The layout must hold a btn_ widget for every zone in the data: a zone added to the table
    // needs its button too, both here and in refreshUI.
    for (int zone = 1; zone <= int(trial().crossArrayRushZoneData.size()); ++zone) {
        auto* button = find("btn_" + std::to_string(zone));
        onClick(*button, [this, zone] { tapZone(zone); });
        // A drag that starts on a zone's button is reported to the button, so it needs the same
        // listener as the strip; otherwise the arrows would not follow such a drag.
        button->addZQListener(QKWIDGET_TOUCHMOVED, [this](QKWidget&) {
            play_press();
            updateArrows();
        });
    }
    strip_->addZQListener(QKWIDGET_TOUCHMOVED, [this](QKWidget&) {
        play_press();
        updateArrows();
    });
    // Offsets run negative to the right, so going back a page adds a step and going forward
    // subtracts one.
    onClick("btn_pageleft", [this] { page(kStep); });
    onClick("btn_pageright", [this] { page(-kStep); });
    listen(ChuangzhenManager::ReceiveGiveUpSuccess, [this] { refreshUI(); });
}

void CrossArrayChooseLayer::removeEvents() {
    // Both timers call back into this object, so they are stopped before it is taken down. An id
    // of 0 stands for no timer; the callbacks set it themselves when they run.
    if (firstTimer_) the<Director>().removeTimer(firstTimer_);
    if (pageTimer_) the<Director>().removeTimer(pageTimer_);
    firstTimer_ = pageTimer_ = 0;
    trial().forget(this);
    TopBarScreen::removeEvents();
}

void CrossArrayChooseLayer::onShow() {
    TopBarScreen::onShow();
    refreshUI();
    // The opening animation and the shift below happen once for each screen object. Running the
    // shift again would push the zones a further 87 to the right every time the screen is shown.
    if (!firstShow_) return;
    firstShow_ = false;
    kit::playLayoutAnimation(*this, "Action0");
    firstTimer_ = addTimer(kFirstShowMs, 1, [this](double) {
        firstTimer_ = 0;
        // The strip moves left by 87 and each zone right by 87 inside it, so the zones stay where
        // they were while the view begins further left. A zone at 100 goes to 187 and, with the
        // strip at -87, is seen at 100 again.
        strip_->setPositionX(-kFirstShift);
        for (auto& child : strip_->getInnerContainer()->getChildren())
            child->setPositionX(child->getPositionX() + kFirstShift);
    });
}

// Draws each zone from three values: maxType, the highest zone passed, type, the zone now being
// played, and the player's level. It runs on every show and after a run is given up, and leaves a
// hidden screen alone.
void CrossArrayChooseLayer::refreshUI() {
    if (!isShow) return;
    auto& manager = trial();
    const int level = the<model::MainPlayer>().getLevel();
    for (int zone = 1; zone <= int(manager.crossArrayRushZoneData.size()); ++zone) {
        const RushZone* row = manager.getZoneInfo(zone);
        auto* button = find("btn_" + std::to_string(zone));
        auto* tip = find<QKLabel>("btn_" + std::to_string(zone) + ".txt_tips1");
        auto* lock = find("btn_" + std::to_string(zone) + ".img_suo");
        auto* doing = find("btn_" + std::to_string(zone) + ".txt_cz");
        auto* passed = find("btn_" + std::to_string(zone) + ".txt_ytg");
        // A zone without a row counts as open from level 0, so the level never holds it back.
        const int open = row ? row->open_level : 0;
        tip->setText(chooseFormatted("common_open_level", open));
        // All four marks are hidden first and the branches below only switch on, so nothing
        // remains from the last refresh. The cast gives the list one common pointer type, which
        // the mixed label and widget pointers would not have by themselves.
        for (QKWidget* w : {static_cast<QKWidget*>(tip), lock, doing, passed}) w->setVisible(false);
        // With maxType 2, zone 3 is next: it reads as open once the level suffices, otherwise it
        // shows the lock and the level it needs. Zone 4 and later are locked in any case; there
        // the level text is blanked when the level is already enough, since an earlier zone is
        // what is missing.
        if (zone > manager.maxType) {
            tip->setVisible(true);
            if (zone == manager.maxType + 1 && open <= level) {
                tip->setText(data::text("commom_open"));
            } else {
                lock->setVisible(true);
                if (open <= level) tip->setText("");
            }
        }
        if (zone <= manager.maxType && zone != manager.type) passed->setVisible(true);
        if (zone == manager.type) doing->setVisible(true);
        // Follows the lock just set above, so it has to stay behind the branches.
        button->setGrayEnabled(lock->isVisible(), false);
    }
    // Every refresh puts the strip back at the highest passed zone, without animation, so that
    // updateArrows below reads the final offset.
    scrollTo(stripOffset(manager.maxType), false);
    kit::setLabelText(find("txt_cishu.txt_num"), std::to_string(manager.challengesLeft()));
    updateArrows();
}

float CrossArrayChooseLayer::offset() const { return strip_ ? strip_->getContentOffset().x : 0; }

void CrossArrayChooseLayer::scrollTo(float x, bool animated) {
    strip_->setContentOffset({x, 0}, animated ? kPageSeconds : 0);
}

void CrossArrayChooseLayer::updateArrows() {
    const float x = offset();
    // The left arrow appears only after the strip has moved at least 187. The right one goes 100
    // before the far end: with an end at -1100 it is shown down to, but not at, -1000.
    find("btn_pageleft")->setVisible(x <= kLeftArrowAt);
    find("btn_pageright")->setVisible(x > -(kInnerWidth - kViewWidth) + kRightArrowMargin);
}

void CrossArrayChooseLayer::page(float by) {
    // The target is counted from where the strip stands now, even after a free drag, and cut to
    // the two ends, so the last page may be shorter than a step.
    const float x = std::clamp(offset() + by, -(kInnerWidth - kViewWidth), 0.f);
    scrollTo(x, true);
    // A second tap during the scroll drops the waiting update and sets a new one, which leaves a
    // single update after the last scroll.
    if (pageTimer_) the<Director>().removeTimer(pageTimer_);
    pageTimer_ = addTimer(kPageMs, 1, [this](double) {
        pageTimer_ = 0;
        updateArrows();
    });
}

// Applies the same rules as refreshUI, in order. With maxType 2, zone 4 asks for the earlier zones
// first, and zone 3 is checked against the player's level. The zone being played goes on through
// GainRushCheckPoint; any other opens its detail. A zone already passed has no level check.
void CrossArrayChooseLayer::tapZone(int zone) {
    auto& manager = trial();
    const RushZone* row = manager.getZoneInfo(zone);
    const int open = row ? row->open_level : 0;
    if (zone > manager.maxType + 1) return void(toastMessage(data::text("CrossArray_PleasePassBefore")));
    if (zone == manager.maxType + 1 && open > the<model::MainPlayer>().getLevel())
        return void(toastMessage(chooseFormatted("common_function_openlevel", open)));
    if (manager.type == zone) return manager.GainRushCheckPoint();
    manager.openCrossArrayChooseDetailLayer(zone);
}

// --- a zone's detail -----------------------------------------------------------------------------------------------

CrossArrayChooseDetailLayer::CrossArrayChooseDetailLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("CrossArrayChooseDetailLayer");
    setLayerName(std::string(ChuangzhenManager::kDetailPath));
}

void CrossArrayChooseDetailLayer::registerEvents() {
    find("txt_freequick")->setVisible(false);
    find("bg_point")->setVisible(false);
    auto* close = find<QKButton>("btn_close");
    ADD_ALERT_CLOSE_LISTENER(*this, *close);
    onClick("btn_challenge", [this] { start(); });
    onClick("btn_quick1", [this] { sweep(); });
}

void CrossArrayChooseDetailLayer::removeUI() {
    // The strips are emptied before the base class removes the panels they were built on.
    boxStrip_ = {};
    passStrip_ = {};
    BaseLayer::removeUI();
}

// Needs a built layout, because it fills the widgets at once, and must run before start() or
// sweep(), which act on type_. An unknown zone gives empty rewards and an empty power text.
void CrossArrayChooseDetailLayer::setType(int zoneId) {
    type_ = zoneId;
    const RushZone* zone = trial().getZoneInfo(zoneId);
    boxRewards_ = zone ? rushRewards(zone->box_reward) : std::vector<data::DropRecord>{};
    passRewards_ = zone ? rushRewards(zone->pass_reward) : std::vector<data::DropRecord>{};
    find<QKImage>("img_tittle")->setTexture("ui_new/crossarray/img_rukou" + std::to_string(zoneId) + ".png");
    kit::setLabelText(find("txt_zhanli"), zone ? zone->power : "");
    // Each strip is built on the first call only; a later call with another zone reuses it and
    // just shows the new rewards.
    if (!boxStrip_.list())
        boxStrip_ = kit::RewardStrip(*find("panel_reward1"), {.cell = kRewardCell, .scale = kRewardScale});
    if (!passStrip_.list())
        passStrip_ = kit::RewardStrip(*find("panel_reward2"), {.cell = kRewardCell, .scale = kRewardScale});
    boxStrip_.show(displays(boxRewards_));
    passStrip_.show(displays(passRewards_));
}

void CrossArrayChooseDetailLayer::onShow() {
    BaseLayer::onShow();
    auto* held = find<QKLabel>("txt_qucikneed0");
    auto* cost = find("img_qucikneed");
    held->setVisible(false);
    cost->setVisible(false);
    const auto ticket = the<model::BagManager>().getItemById(ChuangzhenManager::kSweepTicket);
    // No ticket entry and an entry with count 0 are treated alike: the price is shown instead of
    // the number held. Both were hidden above, so just one of them appears.
    if (ticket && ticket->num > 0) {
        held->setVisible(true);
        held->setText(chooseFormatted("carbonDetailLayer_sweep_pro", ticket->num));
    } else {
        cost->setVisible(true);
        kit::setLabelText(find("img_qucikneed.txt_qucikneed"), chooseFormatted("carbonDetailLayer_use", 1));
    }
}

void CrossArrayChooseDetailLayer::start() {
    auto& manager = trial();
    const int zone = type_;
    // Type 0 means no zone is being played. Only a run in a different zone asks the player first;
    // with none, or with this same zone, the start goes straight on.
    if (manager.type != 0 && manager.type != zone) {
        the<connection::CommonManager>().showOperateSureLayer(
            [this, zone](const std::any&) {
                // Runs later, when the player confirms, so the trial is fetched again and the zone
                // comes from the captured copy. The old run is given up before the new one starts;
                // with no challenge left nothing is started and this screen stays open.
                auto& m = trial();
                m.GiveUpRush();
                if (m.challengesLeft() <= 0) return;
                m.StartRush(zone);
                the<AlertManager>().closeLayer(*this);
            },
            nullptr, {.msg = data::text("CrossArray_PleaseCancelType")});
        return;
    }
    if (manager.challengesLeft() <= 0) return void(toastMessage(data::text("common_fight_times")));
    // The start comes before the close, so nothing of this screen is needed once it goes.
    manager.StartRush(zone);
    the<AlertManager>().closeLayer(*this);
}

void CrossArrayChooseDetailLayer::sweep() {
    auto& manager = trial();
    // Sweeping is only for zones already passed: with maxType 2, zone 3 gets the toast. The screen
    // stays open afterwards, and the ticket count is not checked here.
    if (manager.maxType < type_) return void(toastMessage(data::text("CrossArrayChooseDetail_Quick1")));
    if (manager.challengesLeft() <= 0) return void(toastMessage(data::text("common_fight_times")));
    manager.RushSweeping(type_);
}

}  // namespace nf::trials

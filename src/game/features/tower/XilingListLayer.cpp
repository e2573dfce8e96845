/*
 * Draws the screen out of WestClimbManager's record and turns the buttons into requests to it. The
 * server's replies come back as the manager's events: a challenge, sweep or box reply redraws
 * everything through refreshUI(), and a ranking reply opens XilingRankLayer. A timer started with
 * the listeners redraws just the countdown between those refreshes. The floor data stays in the
 * manager; the screen itself holds the timer's id and whether a box was received.
 */
#include "game/features/tower/XilingListLayer.h"

#include "game/common/AlertManager.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/RewardSlot.h"
#include "game/data/GameEnums.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/data/TowerTables.h"
#include "game/features/tower/WestClimbManager.h"
#include "game/features/tower/XilingRankLayer.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::tower {
namespace {

ScreenRegistration<XilingListLayer> xilingListLayerRegistration{std::string(XilingListLayer::kPath)};

using data::stringUtils::format;
constexpr double kTickMs = 1000;
// The step is the distance between icon centres, not the gap between icons.
constexpr float kListRewardScale = 0.7f, kListRewardStep = 84;

WestClimbManager& west() { return the<WestClimbManager>(); }

std::string cell(int i) { return "img_quality" + std::to_string(i); }

}  // namespace

XilingListLayer::XilingListLayer() : TopBarScreen(std::string(kLayout)) { setClassName("XilingListLayer"); }

void XilingListLayer::initUI(const WidgetPtr& ui) {
    TopBarScreen::initUI(ui);
    addTopBar(data::ModuleType::XiLing, {data::HeadResType::COIN, data::HeadResType::SYCEE});
}

void XilingListLayer::registerEvents() {
    TopBarScreen::registerEvents();
    onClick("btn_attack", [] {
        auto& w = west();
        // Compares a floor id with a row count, so it relies on the floor ids running from 1
        // without gaps: with 100 rows, a next floor of 101 means there is nothing left to
        // challenge.
        if (w.getNextFloorId() > int(data::XilingData().size())) {
            toastMessage(data::text("xiling_all_passed"));
            return;
        }
        // No strategy type is given, so the request goes out with the default, kOwnTeam.
        w.requestSerdangChallenge(w.getCurFloorId());
    });
    onClick("btn_sweep", [] {
        auto& w = west();
        if (w.getPassedFloorId() < 1) {
            toastMessage(data::text("xiling_none_passed"));
            return;
        }
        w.requestSerdangSweep(w.getPassedFloorId());
    });
    onClick("btn_rank", [] { west().requestJiangliRankInfo(); });
    onClick("btn_box", [this] {
        const auto box = west().getBoxFloor();
        // Three cases share one toast: no floor has a box, the box was already received on this
        // screen, or its floor is not passed yet. With a box on floor 20, 19 floors passed gives
        // the toast and 20 sends the request.
        if (!box || boxTaken_ || west().getPassedFloorId() < *box) {
            toastMessage(data::text("xiling_btn_box_none"));
            return;
        }
        west().requestBox();
    });
    listen(WestClimbManager::SERDANG_CHALLENGE_REPONSE, [this](int) { refreshUI(); });
    listen(WestClimbManager::SERDANG_SWEEP_REPONSE, [this] { refreshUI(); });
    listen(WestClimbManager::SERDANG_BOX_REPONSE, [this] {
        // Set on the reply rather than on the tap, so a request that gets no answer leaves the
        // button usable.
        boxTaken_ = true;
        toastMessage(data::text("xiling_box_got"));
        refreshUI();
    });
    // The ranking opens on the reply, not on the tap, because XilingRankLayer reads the manager's
    // list once in onShow() and does not listen for later changes.
    listen(WestClimbManager::SERDANG_RANK_REPONSE, [] {
        auto& alerts = the<AlertManager>();
        alerts.addLayerByFile(XilingRankLayer::kPath, LayerMode::BlockAndGrayClose, LayerTween::Tween1);
        alerts.show();
    });
    // The check keeps a second registration from starting a second timer. removeEvents() sets the
    // id back to 0, and without that the countdown would not start again at the next registration.
    if (ticker_ == 0) ticker_ = addTimer(kTickMs, Timers::kForever, nullptr, [this](double) { showSeasonLeft(); });
}

void XilingListLayer::removeEvents() {
    TopBarScreen::removeEvents();
    ticker_ = 0;  // ended with the scope
}

void XilingListLayer::onShow() {
    TopBarScreen::onShow();
    refreshUI();
}

void XilingListLayer::onSceneEnter() {
    BaseLayer::onSceneEnter();
    // Coming back to the scene may find newer data, but before the first show the drawing is left
    // to onShow().
    if (isShow) refreshUI();
}

void XilingListLayer::showSeasonLeft() {
    const auto& season = west().getSeasonInfo();
    const double now = the<model::MainPlayer>().getNowtime();
    // Stops at 0 once the season is over, so the label does not show negative times. 93784 seconds
    // left reads as 1 day, 2 hours, 3 minutes and 4 seconds.
    const auto left = std::max<std::int64_t>(0, season.endTime - static_cast<std::int64_t>(now));
    const std::string wait =
        format(data::text("xiling_time_dhms"), left / data::kSecondsPerDay,
               left % data::kSecondsPerDay / data::kSecondsPerHour,
               left % data::kSecondsPerHour / data::kSecondsPerMinute, left % data::kSecondsPerMinute)
            .value_or("");
    find<QKLabel>("txt_season")->setText(format(data::text("xiling_season_left"), wait).value_or(""));
}

// Can run any number of times: the reward icons are removed and the enemy cells hidden before they
// are drawn again.
void XilingListLayer::refreshUI() {
    auto& w = west();
    const int floor = w.getCurFloorId();
    showSeasonLeft();
    find<QKLabel>("txt_passed")->setText(format(data::text("xiling_floor_passed"), w.getPassedFloorId()).value_or(""));
    find<QKLabel>("txt_floor")->setText(format(data::text("xiling_floor_cur"), floor).value_or(""));
    drawEnemies(floor);

    auto* rewards = find("panel_reward");
    rewards->removeAllChildren();
    const auto list = w.getRewardList(floor);
    const char* keys[] = {"", "xiling_reward_history", "xiling_reward_season", "xiling_reward_again"};
    const int kind = w.getFloorRewardType(floor);
    // The kind is an index into keys, whose first entry only fills place 0. The clamp keeps the
    // index inside the array: a kind of 0 gets the all-time heading and one above 3 the repeat
    // heading.
    find<QKLabel>("txt_reward_kind")->setText(data::text(keys[std::clamp(kind, 1, 3)]));
    // The row stands centred in its panel, under the heading and the box's line.
    float x = (rewards->getSize().width - kListRewardStep * float(list.size())) / 2 + kListRewardStep / 2;
    // In a panel 400 wide, three rewards start at (400 - 252) / 2 + 42 = 116, so the centres fall
    // on 116, 200 and 284.
    for (const WestReward& r : list) {
        auto icon = kit::createIconNumNode(r.reward);
        icon->setScale(kListRewardScale);
        kit::RewardSlot::centreAt(*icon, {x, rewards->getSize().height / 2});
        rewards->addChild(icon);
        x += kListRewardStep;
    }
    const auto box = w.getBoxFloor();
    find<QKLabel>("txt_box")->setText(box ? format(data::text("xiling_box_floor"), *box).value_or("")
                                          : data::text("xiling_btn_box_none"));
}

void XilingListLayer::drawEnemies(int floor) {
    const auto roles = west().getFormation(floor);
    const auto cells = west().getFormationIndex(floor);
    for (int i = 1; i <= kCells; ++i) find(cell(i))->setVisible(false);
    // The two lists run in parallel: roles[k] stands on cells[k]. Stopping at the shorter one
    // keeps both reads in range.
    for (std::size_t k = 0; k < roles.size() && k < cells.size(); ++k) {
        const int at = cells[k];
        const auto* role = data::RoleData().objectByID(roles[k]);
        // Grid positions count from 1 to kCells. An entry outside that range or with an unknown
        // role is left out, and the others are still drawn.
        if (at < 1 || at > kCells || !role) continue;
        auto* frame = find<QKButton>(cell(at));
        frame->setVisible(true);
        frame->setTextureNormal(data::GetColorRoadIconByQualitySmall(role->quality));
        find<QKImage>(cell(at) + ".img_role" + std::to_string(at))->setTexture(role->getIconPath());
        // The handler runs long after this pass of the loop, so it takes the id by value.
        const int id = role->id;
        onClick(*frame, [id] { ShowItemTipLayer(id, static_cast<int>(data::EnumDropType::ROLE), 1, 1); });
    }
}

}  // namespace nf::tower

/*
 * Shows one floor and starts its fights. loadData stores the floor and the tower record, then
 * refreshUI redraws everything from the config tables, ClimbManager and the player's challenge
 * counter. Buttons hand their work to ClimbManager, whose events redraw the panel after a sweep or
 * a change of stars. One-key play runs through MissionManager, which calls back into
 * onClickHandleForTrustLayer for a step, and every refusal on that path must stop it again.
 */
#include "game/features/tower/ClimbMountainDetailLayer.h"

#include <algorithm>

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/RewardSlot.h"
#include "game/connection/CommonManager.h"
#include "game/data/GameEnums.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TowerTables.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/mercenaries/EmployManager.h"
#include "game/features/tower/ClimbGoalLayer.h"
#include "game/fight/FightManager.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"

namespace nf::tower {
namespace {

using Counter = data::EnumRecoverableResType;
constexpr float kRewardScale = 0.6f, kRewardStep = 80;

const kit::EnemyGridNames kFloorGridNames{.cell = "img_quality{i}", .head = "img_quality{i}", .face = "img_role{i}"};

campaign::MissionManager& missions() { return the<campaign::MissionManager>(); }
// Returns a reference, so assigning to it changes the flag held by CardRoleManager. The choice
// therefore outlives this panel.
bool& onlySelfPower() { return the<model::CardRoleManager>().isOnlySelfPower; }

// An empty table gives 0, which makes the star maximum 0 as well.
int lastFloorId() {
    const auto* last = data::ClimbConfigure().back();
    return last ? last->id : 0;
}

}  // namespace

ClimbMountainDetailLayer::ClimbMountainDetailLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("ClimbMountainDetailLayer");
}

void ClimbMountainDetailLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    // The grid works on this panel's widgets, so it is made after the base class has set up the
    // UI.
    enemies_ = kit::EnemyGrid(*this, kFloorGridNames);
    enemies_.show("");
    find<QKButton>("btn_gou")->setTextureNormal(std::string(onlySelfPower() ? kChecked : kUnchecked));
    // Both action panels stay hidden until refreshUI knows how the floor compares with the current
    // one.
    find("panel_buzhen")->setVisible(false);
    find("panel_saodang")->setVisible(false);
}

void ClimbMountainDetailLayer::registerEvents() {
    onClick("panel_buzhen.btn_attack", [this] { attack(); });
    onClick("panel_saodang.btn_attack", [this] { attack(); });
    for (std::string_view path : {"panel_buzhen.btn_embattle", "panel_saodang.btn_embattle"})
        onClick(path, [] { the<model::CardRoleManager>().openRoleList(false, onlySelfPower()); });
    onClick("panel_saodang.btn_sweep", [this] { the<ClimbManager>().requestSweep(floorId_); });
    onClick("btn_yongbing", [this] {
        if (!the<model::MainPlayer>().isEnoughTimes(Counter::CLIMB, 1, true)) return;
        // The id is copied so that the callback does not need this panel, as it closes a layer
        // before sending the challenge.
        const int id = floorId_;
        the<mercenaries::EmployManager>().openRoleList([id] {
            the<AlertManager>().close();
            the<ClimbManager>().challengeMountain(id, onlySelfPower(), ClimbManager::kHireTeam);
        });
    });
    onClick("btn_mubiao", [this] {
        auto& alerts = the<AlertManager>();
        alerts.addLayerByFile<ClimbGoalLayer>(kGoalPath, LayerMode::BlockAndGray, LayerTween::None).loadFloor(floorId_);
        alerts.show();
    });
    onClick("btn_qimen", [] { the<model::CardRoleManager>().openMainRoleStarUpLayer(); });
    onClick("btn_gou", [this] { switchOnlyOwnPower(); });
    onClick("btn_onekey", [this] { startOneKey(); });
    listen(ClimbManager::CLIMB_SWEEP_RESULT_NOTIFY, [this](int) { refreshUI(); });
    listen(ClimbManager::AddClimbStarInfoMessage, [this](const ClimbInfo&) { showStarTotal(); });
    // Heard after a one-key fight, and also when startOneKey raises the same event itself before
    // the first step.
    listen(fight::FightManager::LeaveFightForOneKey, [this] {
        auto& player = the<model::MainPlayer>();
        // A level-up ends one-key play here. The flag is cleared first, or it would stop the next
        // run too.
        if (player.levelUpForTrustOneKey()) {
            player.setLevelUpForTrustOneKey(false);
            missions().stopTrustOnekey();
            return;
        }
        missions().checkTrustOnekeyLayer(this, true);
    });
}

void ClimbMountainDetailLayer::loadData(const data::ClimbConfigureRow& row, const ClimbInfo& home, bool force) {
    if (!force && hasLoad_) return;
    hasLoad_ = true;
    floorId_ = row.id;
    homeInfo_ = home;
    refreshUI();
}

// The maximum counts three stars for each floor up to the current one: at floor 5 it is 15. The
// cap matters once the current floor lies past the table's end: with 100 floors and a current
// floor of 101 it stays at 300.
void ClimbMountainDetailLayer::showStarTotal() {
    const int reached = std::min(homeInfo_.curId, lastFloorId());
    find<QKLabel>("txt_num")->setText(std::to_string(the<ClimbManager>().climStarNum()) + "/" +
                                      std::to_string(3 * reached));
}

void ClimbMountainDetailLayer::refreshUI() {
    const data::ClimbConfigureRow* row = data::ClimbConfigure().objectByID(floorId_);
    if (!row) return;
    auto& climb = the<ClimbManager>();
    const int c = homeInfo_.curId;
    showStarTotal();
    find<QKLabel>("txt_title")->setText(row->name);
    find<QKLabel>("txt_description")->setText(row->pass_tips);
    find<QKLabel>("txt_zhanli")->setText(std::to_string(row->power));

    auto* rewards = find("panel_reward");
    // The panel is refilled on every refresh, so old icons must go or they would pile up.
    rewards->removeAllChildren();
    std::vector<data::RewardDisplay> shown;
    for (const auto& reward : climb.getRewardItemList(row->id)) shown.push_back(reward);
    // First-pass rewards show only while the floor is still unpassed: with current floor 5 they
    // appear on floor 5 and above, not on 4.
    if (row->id >= c)
        for (const auto& reward : climb.getFirstRewardItemList(row->id)) shown.push_back(reward);
    // One row across the panel, 80 apart: the ordinary rewards, then the first pass's.
    const float y = rewards->getSize().height / 2;
    for (std::size_t n = 0; n < shown.size(); ++n) {
        auto node = kit::createIconNumNode(shown[n]);
        node->setScale(kRewardScale);
        // The half step centres each icon in its own slot: x is 40 for the first, 120 for the
        // second.
        kit::RewardSlot::centreAt(*node, {kRewardStep * (float(n) + 0.5f), y});
        rewards->addChild(node);
    }

    enemies_.show(row->npc);

    auto* attackPanel = find("panel_buzhen");
    auto* sweepPanel = find("panel_saodang");
    // The current floor gets the challenge panel and a passed one the sweep panel. A floor above
    // the current one gets neither, so it can be viewed but not fought from them.
    attackPanel->setVisible(row->id == c);
    sweepPanel->setVisible(row->id < c);
    const auto* counter = the<model::MainPlayer>().GetChallengeTimesInfo(Counter::CLIMB);
    // Without a counter the panel shows 0 and the sweep button is grey and dead.
    const int left = counter ? counter->getLeftChallengeTimes() : 0;
    find<QKLabel>("panel_saodang.txt_sweep_num")->setText(std::to_string(left));
    auto* sweep = find<QKButton>("panel_saodang.btn_sweep");
    sweep->setGrayEnabled(left <= 0);
    sweep->setTouchEnabled(left > 0);
}

void ClimbMountainDetailLayer::attack() {
    if (!the<model::MainPlayer>().isEnoughTimes(Counter::CLIMB, 1, true)) {
        missions().stopTrustOnekey();
        return;
    }
    the<ClimbManager>().challengeMountain(floorId_, onlySelfPower());
}

// Asks ClimbManager's record first, since homeInfo_ is only a copy from the last loadData and may
// lag behind after a win. Stars on the current floor mean it is already won, so there is nothing
// further to climb; this is tested before the level.
std::string ClimbMountainDetailLayer::oneKeyRefusal() const {
    auto& climb = the<ClimbManager>();
    const int f = climb.climbInfo() ? climb.climbInfo()->curId : homeInfo_.curId;
    const auto* row = data::ClimbConfigure().objectByID(f);
    if (!row || climb.getClimbStarInfo(f) != 0) return data::text("TrustOneKey_Nomore");
    // The next floor is there but not yet open: the player learns the level that opens it, as a challenge tells it.
    if (the<model::MainPlayer>().getLevel() < row->min_level)
        return data::stringUtils::format(data::text("common_function_openlevel"), row->min_level).value_or("");
    return {};
}

void ClimbMountainDetailLayer::startOneKey() {
    if (const auto refusal = oneKeyRefusal(); !refusal.empty()) {
        toastMessage(refusal);
        missions().stopTrustOnekey();
        return;
    }
    // The list and this panel turn to the current floor before the first step.
    the<Director>().dispatch(fight::FightManager::LeaveFightForOneKey);
    missions().startTrustOnekey(*this, true);
}

// Attempts, stars and level are checked again at each step because the previous fight may have
// changed them. The fight goes to the tower's current floor, which need not be the floor this
// panel shows.
void ClimbMountainDetailLayer::onClickHandleForTrustLayer() {
    if (!the<model::MainPlayer>().isEnoughTimes(Counter::CLIMB, 1, true)) {
        missions().stopTrustOnekey();
        return;
    }
    if (const auto refusal = oneKeyRefusal(); !refusal.empty()) {
        toastMessage(refusal);
        missions().stopTrustOnekey();
        return;
    }
    auto& climb = the<ClimbManager>();
    climb.challengeMountain(climb.climbInfo() ? climb.climbInfo()->curId : homeInfo_.curId, onlySelfPower());
}

// Switching off takes effect at once; switching on waits for the player to confirm, and until then
// flag and picture stay as they were.
void ClimbMountainDetailLayer::switchOnlyOwnPower() {
    auto* box = find<QKButton>("btn_gou");
    if (onlySelfPower()) {
        onlySelfPower() = false;
        box->setTextureNormal(std::string(kUnchecked));
        return;
    }
    // The dialog's callback may run after this panel is gone, so it holds the box weakly. The flag
    // is set either way, and initUI draws the matching picture next time.
    std::weak_ptr<QKWidget> weak = std::dynamic_pointer_cast<QKWidget>(box->shared_from_this());
    the<connection::CommonManager>().showOperateSureLayer(
        [weak](const std::any&) {
            onlySelfPower() = true;
            if (auto b = std::dynamic_pointer_cast<QKButton>(weak.lock())) b->setTextureNormal(std::string(kChecked));
        },
        nullptr, {.msg = data::text("Climb_isOnlySelfPowerTip")});
}

}  // namespace nf::tower

/*
 * Runs a ten-cell prize wheel whose result is known before it starts to turn. A tap on the spin
 * button sends a request through QiyuManager; the answer event brings the cell, and onDraw()
 * stores it, refreshes the counters and starts the spinner towards that cell's angle. landed()
 * ends the turn and opens the reward list. bTurning_ and isClosing_ decide what a tap may do:
 * while turning it lands the wheel, and while closing the guarded buttons ignore it.
 */
#include "game/features/encounters/JiayuanLunpanLayer.h"

#include <string>

#include "game/common/AlertManager.h"
#include "game/common/ItemTipLayer.h"
#include "game/common/RedPoint.h"
#include "game/common/RewardManager.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/LayoutActions.h"
#include "game/data/DropRecord.h"
#include "game/data/GameEnums.h"
#include "game/data/QualityUtil.h"
#include "game/data/RewardDisplay.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TravelTables.h"
#include "game/features/encounters/QiyuManager.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::encounters {
namespace {

ScreenRegistration<JiayuanLunpanLayer> jiayuanLunpanLayerRegistration{"logic.qiyu.JiayuanLunpanLayer"};

constexpr std::string_view kInviteLayer = "logic.qiyu.JiayuanInviteLayer";
constexpr Vec2 kInvitePointOffset{5, 2};

std::string cellName(int cell) { return "img_di2.panel_daoju" + std::to_string(cell); }

/// The rewards of a cell: "kind_id_count" entries joined by ",".
std::vector<data::DropRecord> cellRewards(const data::FamilyTurnRow& row) {
    // Works on a copy, so the table row keeps its commas. "1_100_2,1_101_5" becomes
    // "1_100_2|1_101_5", the separator handed to parseDropRecords().
    std::string items = row.item;
    for (char& c : items)
        if (c == ',') c = '|';
    return data::parseDropRecords(items);
}

// May be null when the player has no record of this type; redraw() covers that case for each
// counter it reads.
const model::RecoverableResRecord* counter(data::EnumRecoverableResType type) {
    return the<model::MainPlayer>().GetChallengeTimesInfo(type);
}

}  // namespace

// --- the popup -------------------------------------------------------------------------------------------------

JiayuanLunpanLayer::JiayuanLunpanLayer() : BaseLayer("encounters/FamilyLunPan") { setClassName("JiayuanLunpanLayer"); }

void JiayuanLunpanLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    find<QKLabel>("panel_yongyou.txt_num")->setText("1");
    spinner_ = kit::WheelSpinner(*this, *find("img_di2"), kTickMs);
}

void JiayuanLunpanLayer::registerEvents() {
    listen(QiyuManager::HOME_TURNTABLE_REPONSE, [this](int cell) { onDraw(cell); });
    // Using items can change the number of tokens held, so the counts are drawn again.
    listen(model::BagManager::ITEMBATCH_USED_RESULT, [this](int) { redraw(); });
    // Not routed through guarded(), but a tap during a spin likewise lands the wheel first; a
    // second tap is needed to close.
    onClick("btn_close", [this] {
        if (bTurning_)
            endSpin();
        else
            close();
    });
    onClick("btn_yqm", [this] { guarded(&JiayuanLunpanLayer::openInvite); });
    onClick("btn_kscj", [this] { guarded(&JiayuanLunpanLayer::spinRequest); });
    onClick("btn_fenxiang", [this] { guarded(&JiayuanLunpanLayer::share); });
    onClick("panel_cj", [this] {
        if (!isClosing_ && bTurning_) endSpin();
    });
    for (int cell = 1; cell <= kDaojuNum; ++cell)
        onClick(cellName(cell) + ".btn_roleicon", [cell] {
            // The row is looked up at the time of the tap. A cell with several rewards shows the
            // tip of its first one, the same one redraw() uses for the icon.
            const auto* row = data::FamilyTurnTemplate().objectByID(cell);
            if (!row) return;
            const auto rewards = cellRewards(*row);
            if (rewards.empty()) return;
            ShowItemTipLayer(rewards.front().itemId, rewards.front().type.value_or(0));
        });
}

// Clearing bTurning_ here matters if the popup is shown again: left true, guarded buttons would
// try to land a wheel that no longer turns instead of doing their work.
void JiayuanLunpanLayer::removeEvents() {
    spinner_.stop();
    bTurning_ = false;
    BaseLayer::removeEvents();
}

void JiayuanLunpanLayer::onShow() {
    BaseLayer::onShow();
    // onShow can run again while the popup stays open, and then it just redraws. The opening
    // animation plays on the first show and, because close() sets the flag again, after a full
    // close.
    if (firstShow_) {
        firstShow_ = false;
        isClosing_ = false;
        kit::playLayoutAnimation(*this, "Action0");
    }
    redraw();
}

double JiayuanLunpanLayer::rotation() const { return find("img_di2")->getRotation(); }

void JiayuanLunpanLayer::redraw() {
    for (int cell = 1; cell <= kDaojuNum; ++cell) {
        const auto* row = data::FamilyTurnTemplate().objectByID(cell);
        const auto rewards = row ? cellRewards(*row) : std::vector<data::DropRecord>{};
        const auto shown = rewards.empty() ? std::nullopt : data::getReward(rewards.front());
        const std::string name = cellName(cell);
        auto* icon = find<QKImage>(name + ".img_icon");
        auto* count = find<QKLabel>(name + ".txt_number");
        // A missing row, an empty item list or a reward that cannot be resolved hides the icon and
        // amount, and the loop goes on with the next cell.
        if (!shown) {
            icon->setVisible(false);
            count->setVisible(false);
            continue;
        }
        find<QKButton>(name + ".btn_roleicon")
            ->setTextureNormal(data::GetColorIconByQuality_118(shown->quality.value_or(1)));
        icon->setVisible(true);
        icon->setTexture(shown->path.value_or(""));
        kit::addPieceImg(*icon, kit::MarkedGoods(*shown));
        const long long number = shown->number.value_or(0);
        count->setText(std::to_string(number));
        // A single piece carries no number; amounts from 2 up do.
        count->setVisible(number >= 2);
    }
    const int tokens = the<model::BagManager>().getItemNumById(ID_FENGSHUI);
    find<QKLabel>("panel_yongyou.txt_yongyou")
        ->setText(data::stringUtils::format(data::text("Jiayuan_fengshui_have"), tokens).value_or(""));
    using R = data::EnumRecoverableResType;
    const auto* spins = counter(R::JIAYUAN_ZHUANPAN);
    find<QKLabel>("txt_sy.txt_num")->setText(std::to_string(spins ? spins->getLeftChallengeTimes() : 0));
    const auto* invites = counter(R::JIAYUAN_INVITE);
    const int max = invites ? invites->maxValue : 0, left = invites ? invites->getLeftChallengeTimes() : 0;
    // Shows invitations used, not left: a maximum of 5 with 3 left reads (2/5). The clamp keeps
    // the figure at 0 if more are left than the maximum.
    find<QKLabel>("txt_meiri.txt_meiri_num")
        ->setText(" (" + std::to_string(std::max(max - left, 0)) + "/" + std::to_string(max) + ") ");
    const auto* shares = counter(R::JIAYUAN_SHARE);
    // A missing share record counts as already shared.
    const bool shared = !shares || shares->getLeftChallengeTimes() <= 0;
    find<QKLabel>("txt_cs.txt_num")->setText(data::text(shared ? "Jiayuan_times_get" : "Jiayuan_times_not_get"));
    setRedPoint(*find("btn_yqm"), the<QiyuManager>().checkBeInviteRedPoint(), "jiayuan_invite", kInvitePointOffset);
}

// Takes a member function so that the invite, spin and share buttons follow one rule. The tap that
// lands the wheel is used up by that and does not also start the action.
void JiayuanLunpanLayer::guarded(void (JiayuanLunpanLayer::*action)()) {
    if (isClosing_) return;
    if (bTurning_) {
        endSpin();
        return;
    }
    (this->*action)();
}

void JiayuanLunpanLayer::spinRequest() {
    // A token held spins whatever the day's spins say; without one, a spin of the day or the buy-back.
    const bool token = the<model::BagManager>().getItemNumById(ID_FENGSHUI) > 0;
    if (!token && !the<model::MainPlayer>().isEnoughTimes(data::EnumRecoverableResType::JIAYUAN_ZHUANPAN, 1, true))
        return;
    // The wheel stays still here and bTurning_ stays false; turning begins in onDraw() when the
    // answer arrives.
    the<QiyuManager>().requestJiayuanLunpan();
}

void JiayuanLunpanLayer::onDraw(int cell) {
    // Stored before startSpin(), which computes the stopping angle from it, and kept for landed()
    // and showResult().
    rewardId_ = cell;
    redraw();
    startSpin();
}

void JiayuanLunpanLayer::startSpin() {
    bTurning_ = true;
    // The angle is (11 - cell) * 36 modulo 360: cell 1 gives 360, so 0; cell 3 gives 288; cell 10
    // gives 36.
    spinner_.start(stopAngle(rewardId_), [this] { landed(); });
}

// bTurning_ is left alone here; landed(), the callback handed to start(), clears it.
void JiayuanLunpanLayer::endSpin() { spinner_.land(); }

void JiayuanLunpanLayer::landed() {
    bTurning_ = false;
    // A cell the table lacks lands at rest and shows nothing.
    const auto* row = data::FamilyTurnTemplate().objectByID(rewardId_);
    if (!row) return find("img_di2")->setRotation(0.f);
    showResult();
}

void JiayuanLunpanLayer::showResult() {
    const auto* row = data::FamilyTurnTemplate().objectByID(rewardId_);
    if (!row) return;
    QKArray<data::RewardDisplay> list;
    // Lists all of the cell's rewards, not just the one drawn on the wheel. Records that do not
    // resolve are skipped, and if none is left no reward screen opens.
    for (const auto& record : cellRewards(*row))
        if (auto shown = data::getReward(record)) list.push(*shown);
    if (list.length() > 0) the<RewardManager>().showRewardListLayer(list);
}

void JiayuanLunpanLayer::close() {
    // Set before the animation starts, so that guarded buttons do nothing while it plays.
    isClosing_ = true;
    // The closing ends by closing this popup, once, whatever lies over it by then.
    kit::playLayoutAnimation(*this, "Action1", [this, alive = scope().weak()] {
        // The weak handle is tested first: if the popup is gone, isClosing_ must not be read
        // through this. The flag test then lets one completion close the popup and later ones
        // return.
        if (alive.expired() || !isClosing_) return;
        isClosing_ = false;
        firstShow_ = true;
        the<AlertManager>().closeLayer(*this);
    });
}

void JiayuanLunpanLayer::openInvite() {
    auto& alerts = the<AlertManager>();
    alerts.addLayerToQueueAndCacheByFile(kInviteLayer, LayerMode::BlockAndGray);
    alerts.show();
}

void JiayuanLunpanLayer::share() { the<QiyuManager>().goShare(); }

}  // namespace nf::encounters

/*
 * Draws the star boxes of one chapter and difficulty as a progress bar with a button for each box,
 * and handles taps on them. loadData fetches the box rows and refreshBoxList draws them from the
 * MissionManager's current stars and opened boxes, again on each EVENT_UPDATE_BOX. A tap leads to
 * a toast, a preview of the rewards or a request to open the box. The bar is nested in another
 * layer, which must call callRegisterEvents and callRemoveEvents itself. StarBoxLook holds what
 * differs between the places that show it.
 */
#include "game/features/campaign/MissionStarBox.h"

#include <algorithm>
#include <cmath>

#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/data/DropTables.h"
#include "game/data/StageTables.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/features/campaign/MissionManager.h"
#include "game/features/campaign/StarBoxPanel.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"

namespace nf::campaign {
namespace {

constexpr int kGlowZ = 100;

/// Steps of a new player's road when a box of the first two chapters is asked to open: by box id 1, 3, other.
int boxStep(const data::StageBoxRow& box) {
    constexpr int kFirst[] = {4, 5, 6}, kSecond[] = {16, 17, 18};
    // Any id other than 1 and 3 takes the last entry, so box 3 of chapter 2 gives 17 and box 2 of
    // chapter 1 gives 6. Other chapters give 0, which the caller takes as nothing to report.
    const int which = box.id == 1 ? 0 : box.id == 3 ? 1 : 2;
    if (box.mapid == 1) return kFirst[which];
    if (box.mapid == 2) return kSecond[which];
    return 0;
}

}  // namespace

StarBoxLook StarBoxLook::chapterComplete() {
    StarBoxLook look;
    look.shut = "ui_new/mission/icon_pass4.png";
    look.opened = "ui_new/mission/icon_pass3.png";
    look.glowAt = {0, 6};
    look.glowScale = 0.8f;
    look.starsOfNeed = true;
    look.labelWhenOpened = true;
    // A tap then works on the rows from the last loadData instead of fetching them again.
    look.reloadOnTap = false;
    // Captures nothing, so the look can be copied and kept without tying it to a layer.
    look.afterOpen = [](const data::StageBoxRow& box) {
        if (const int step = boxStep(box)) the<MissionManager>().collectStep(step);
    };
    return look;
}

std::string starBoxLabel(const StarBoxLook& look, int stars, int need) {
    if (!look.starsOfNeed) return std::to_string(need);
    // The stars are capped at the need: with a need of 15, 8 stars read 8/15 and 20 stars read
    // 15/15.
    return std::to_string(std::min(stars, need)) + "/" + std::to_string(need);
}

MissionStarBox::MissionStarBox() : BaseLayer(std::string(kLayout)) { setClassName("MissionStarBox"); }

void MissionStarBox::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    bar_ = find<QKLoadingBar>("star_box_di");
    bar_->setDirection(LoadingBarDirection::Left);
    bar_->setPercent(0);
    bar_->setVisible(true);
    // Slots count from 0 and the layout's names from 1. The pointers are used unchecked later, so
    // initUI must run before loadData.
    for (int i = 0; i < kSlots; ++i) {
        const std::string n = std::to_string(i + 1);
        buttons_[std::size_t(i)] = find<QKButton>("Button_star_box" + n);
        labels_[std::size_t(i)] = find<QKLabel>("Label_star_box" + n);
    }
    find("penel_block");
}

void MissionStarBox::loadData(int chapter, int diff) {
    mapid = chapter;
    difficulty = diff;
    // Only the rows are stored; stars and opened boxes are read anew at each refresh, so the
    // update event need not load again.
    boxList_ = the<MissionManager>().getBoxListByMapId(mapid, difficulty);
    refreshBoxList();
}

void MissionStarBox::refreshBoxList() {
    auto& missions = the<MissionManager>();
    const int stars = missions.getStarlevelCount(mapid, difficulty);
    // The percentage is rounded down: 20 of 45 gives 44, and 44 of 45 gives 97, so the bar is full
    // only when no star is missing.
    const int max = missions.getMaxStarlevelCount(mapid, difficulty);
    // A chapter without stages in this difficulty has nothing to fill.
    bar_->setPercent(max > 0 ? float(std::floor(stars * 100.0 / max)) : 0.f);
    for (int i = 0; i < kSlots; ++i) {
        QKButton& button = *buttons_[std::size_t(i)];
        QKLabel& label = *labels_[std::size_t(i)];
        // Hidden first and shown again at the end of the pass, so a slot without a box stays
        // hidden.
        button.setVisible(false);
        if (std::size_t(i) >= boxList_.size()) continue;
        const data::StageBoxRow& box = *boxList_[std::size_t(i)];
        // Refreshes repeat on the same buttons, so the old glow is ended before the state is
        // judged; otherwise a box opened since would go on glowing.
        kit::EffectPlayer::stop(button, kGlow);
        if (missions.isAlreadyOpenByBoxId(box.id, difficulty)) {
            button.setTextureNormal(std::string(look_.opened));
            label.setVisible(look_.labelWhenOpened);
        } else {
            label.setVisible(true);
            button.setTextureNormal(std::string(look_.shut));
            // The glow marks a shut box whose need is met, the same condition under which a tap
            // sends the request. It sits at the button's centre plus the look's offset: a button
            // of 80 by 60 with an offset of 0, 6 puts it at 40, 36.
            if (box.need_star <= stars)
                kit::EffectPlayer::play(
                    button, kGlow,
                    {.at = {button.getSize().width / 2 + look_.glowAt.x, button.getSize().height / 2 + look_.glowAt.y},
                     .z = kGlowZ,
                     .scale = look_.glowScale});
        }
        label.setText(starBoxLabel(look_, stars, box.need_star));
        button.setVisible(true);
    }
}

void MissionStarBox::callRegisterEvents() {
    BaseLayer::registerEvents();
    // The slot number is captured and not the row, because loadData can replace the list between
    // taps.
    for (int i = 0; i < kSlots; ++i) onClick(*buttons_[std::size_t(i)], [this, i] { onOpenBoxClickHandle(i); });
    listen(MissionManager::EVENT_UPDATE_BOX, [this](int) { refreshBoxList(); });
}

void MissionStarBox::callRemoveEvents() { BaseLayer::removeEvents(); }

void MissionStarBox::onOpenBoxClickHandle(int index) {
    if (look_.reloadOnTap) loadData(mapid, difficulty);
    // Checked after the reload, which may have changed the length of the list.
    if (std::size_t(index) >= boxList_.size()) return;
    const data::StageBoxRow& box = *boxList_[std::size_t(index)];
    auto& missions = the<MissionManager>();
    if (missions.isAlreadyOpenByBoxId(box.id, difficulty)) {
        toastMessage(data::text("common_get_box"));
        return;
    }
    if (missions.getStarlevelCount(mapid, difficulty) < box.need_star) {
        // Too few stars: the box's rewards are shown with the stars it needs, and no request is
        // sent.
        auto& alerts = the<AlertManager>();
        alerts
            .addLayerToQueueAndCacheByFile<StarBoxPanel>(StarBoxPanel::kPath, LayerMode::BlockAndGrayClose,
                                                         LayerTween::Tween1)
            .loadData(calculateReward(box.reward_id), box.need_star);
        alerts.show();
        return;
    }
    // This only sends the request. The button keeps its look until a refresh finds the box opened,
    // and afterOpen runs without waiting for an answer.
    missions.openBox(box.id);
    if (look_.afterOpen) look_.afterOpen(box);
}

QKArray<data::RewardDisplay> MissionStarBox::calculateReward(std::string_view rewardIds) {
    QKArray<data::RewardDisplay> out;
    // A text such as 12,15 adds the rewards of row 12, then those of row 15. An id without a row
    // is skipped, and a repeated id adds its rewards again.
    for (const std::string& piece : data::split(rewardIds, ","))
        if (const auto* config = data::RewardConfigureData().objectByID(std::atoi(piece.c_str())))
            for (const auto& reward : config->getReward()) out.push(reward);
    return out;
}

}  // namespace nf::campaign

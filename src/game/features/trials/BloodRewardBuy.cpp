/*
 * Runs a box's free pick and the later purchase of the rest. onShow decides from the records
 * whether to draw closed chests or open rewards. A pick or purchase is sent through
 * BloodFightManager, and its result comes back as MSG_UPDATE_BOX, which refreshes the local copy
 * of the box. A free pick then goes through onPicked, a timer and revealPicked before drawTaken; a
 * purchase calls drawTaken at once. Since the timers call back into the screen, removeEvents stops
 * them.
 */
#include "game/features/trials/BloodRewardBuy.h"

#include <string>

#include "game/common/AlertManager.h"
#include "game/common/RewardManager.h"
#include "game/common/ScreenFunctions.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/GameEnums.h"
#include "game/data/ResourceUtil.h"
#include "game/data/RewardDisplay.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/features/trials/BloodReward.h"
#include "game/model/MainPlayer.h"
#include "messages/trials.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::trials {
namespace {

ScreenRegistration<BloodRewardBuy> bloodRewardBuyRegistration{std::string(BloodRewardBuy::kPath)};

constexpr const char* kClosedChest = "ui_new/bloodybattle/xz_baoxiang.png";
constexpr const char* kOpenEffect = "effect/bloodfight2";
constexpr const char* kTitleEffect = "effect/bloodfight3";
constexpr int kBuyEffectZ = 10;

std::string nthName(std::string_view name, int i) { return std::string(name) + std::to_string(i); }

}  // namespace

BloodRewardBuy::BloodRewardBuy() : BaseLayer(std::string(kLayout)) {
    setClassName("BloodRewardBuy");
    setLayerName(std::string(kPath));
}

void BloodRewardBuy::registerEvents() {
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close"));
    ADD_ALERT_CLOSE_LISTENER(*this, *find("btn_close1"));
    onClick("btn_get", [this] { buyRest(); });
    for (int i = 1; i <= kChoices; ++i) {
        // Both the chest's panel and its picture take the tap, so either one picks the same
        // choice.
        onClick(nthName("img_award", i), [this, i] { pick(i); });
        onClick(nthName("img_goods", i), [this, i] { pick(i); });
    }
    listen(BloodFightManager::MSG_UPDATE_BOX, [this](const BloodBoxUpdate& update) {
        // Updates for another box, or without a kind of taking, do not concern this screen.
        if (update.index != boxIndex_ || !update.getType) return;
        if (const auto* box = the<BloodFightManager>().getBox(boxIndex_)) {
            // The copy is refreshed before anything is drawn, so that drawTaken sees the new taken
            // marks and the current price of the rest.
            boxData_ = box->data;
            cost_ = box->cost;
            costType_ = box->needResType;
        }
        if (*update.getType == BloodFightManager::kGetFree) {
            if (update.prizeIndex) onPicked(*update.prizeIndex);
        } else if (*update.getType == BloodFightManager::kGetBuy) {
            drawTaken();
            // With all three taken, drawTaken hides btn_close, so this second button becomes the
            // way out.
            find("btn_close1")->setVisible(true);
        }
    });
    // A refused pick would leave the player in a popup without a way out: offer the close.
    if (auto* errors = Game::current().find<connection::ErrorCodeManager>())
        errors->addProtocolListener(c2s::GET_BLOODY_BOX::code, scope(), [this](std::uint16_t, int) {
            // Limited to the time before the first reveal; after it, drawTaken decides whether the
            // button shows.
            if (!bIsGotBefore_) find("btn_close")->setVisible(true);
            return false;
        });
}

void BloodRewardBuy::removeEvents() {
    stopTimers();
    // Left set, it would make pick ignore every tap after a reopening, as the timer that clears it
    // is stopped.
    effectNode_ = 0;
    BaseLayer::removeEvents();
}

void BloodRewardBuy::stopTimers() {
    auto& director = the<Director>();
    // An id of 0 means that no timer is pending.
    if (revealTimer_) director.removeTimer(revealTimer_);
    revealTimer_ = 0;
    for (const auto& [choice, id] : toastTimers_) director.removeTimer(id);
    toastTimers_.clear();
}

void BloodRewardBuy::onShow() {
    BaseLayer::onShow();
    bIsGotBefore_ = false;
    // One taken choice is enough: if just choice 2 is marked, the screen opens on the rewards, and
    // with none marked on the closed chests.
    for (const auto& [i, choice] : boxData_)
        if (choice.isGet) bIsGotBefore_ = true;
    draw();
}

// Stores the box without drawing, so it has to run before onShow, which derives the state from
// these records.
void BloodRewardBuy::loadBoxData(int box, const std::map<int, BloodChoice>& choices, int costType, int cost) {
    boxIndex_ = box;
    boxData_ = choices;
    costType_ = costType;
    cost_ = cost;
}

void BloodRewardBuy::draw() {
    find("btn_close1")->setVisible(false);
    if (bIsGotBefore_)
        drawTaken();
    else
        drawPick();
}

void BloodRewardBuy::drawPick() {
    for (int i = 1; i <= kChoices; ++i) {
        find(nthName("img_award", i))->setVisible(true);
        auto* goods = find<QKImage>(nthName("img_goods", i));
        // Puts back what drawBoxChoice may have changed, so a screen used again starts with closed
        // chests.
        goods->setTexture(kClosedChest);
        goods->setTouchEnabled(true);
        for (std::string_view part : {"img_quality", "txt_num", "txt_cost", "img_gold", "btn_buy", "img_own"})
            find(nthName(part, i))->setVisible(false);
    }
    kit::setLabelText(find("txt_tip1"), data::text("bloodRewardBuy_next_box"));
    for (const char* name : {"img_totalgold", "txt_totalcost", "btn_get", "btn_close"}) find(name)->setVisible(false);
}

// Also called after each change, so it sets the visibility of every widget it handles both ways
// instead of relying on the earlier state.
void BloodRewardBuy::drawTaken() {
    kit::setLabelText(find("txt_tip1"), data::text("bloodRewardBuy_get_box_tips"));
    int taken = 0;
    for (int i = 1; i <= kChoices; ++i) {
        const auto it = boxData_.find(i);
        auto* node = find(nthName("img_award", i));
        node->setVisible(it != boxData_.end());
        // Single purchase is not offered here: an untaken choice shows its price, but the rest is
        // bought through btn_get.
        for (std::string_view part : {"img_gold", "btn_buy"}) find(nthName(part, i))->setVisible(false);
        if (it == boxData_.end()) continue;
        drawBoxChoice(*this, i, it->second);
        const bool got = it->second.isGet;
        taken += got ? 1 : 0;
        find(nthName("img_own", i))->setVisible(got);
        auto* price = find(nthName("txt_cost", i));
        price->setVisible(!got);
        kit::setLabelText(price, std::to_string(it->second.needResNum));
    }
    // After the free pick 1 is less than 3, so the offer shows; after the purchase 3 is not, and
    // it goes.
    const bool rest = taken < kChoices;
    for (const char* name : {"img_totalgold", "txt_totalcost", "btn_get", "btn_close"}) find(name)->setVisible(rest);
    kit::setLabelText(find("txt_totalcost"), std::to_string(cost_));
    if (auto* icon = findOptional<QKImage>("img_totalgold"); icon && rest)
        icon->setTexture(data::GetResourceIcon(costType_));
}

void BloodRewardBuy::pick(int choice) {
    // Taps count only before the reveal and while no chest is opening. After the reveal the same
    // pictures open item tips.
    if (bIsGotBefore_ || effectNode_ != 0) return;
    if (!find(nthName("img_award", choice))->isVisible()) return;
    the<BloodFightManager>().choose(boxIndex_, choice);
}

void BloodRewardBuy::onPicked(int choice) {
    // The index comes from the update and becomes part of a widget name, so a 0 or a 4 must not
    // get through.
    if (choice < 1 || choice > kChoices) return;
    auto* node = find(nthName("img_award", choice));
    node->setVisible(false);
    effectNode_ = choice;
    // The effect's foot at the foot of the chest, which stands by its centre.
    const Vec2 at{node->getPosition().x, node->getPosition().y - node->getSize().height / 2};
    if (auto* parent = dynamic_cast<QKWidget*>(node->getParent()))
        kit::EffectPlayer::play(*parent, kOpenEffect, {.at = at, .z = kBuyEffectZ, .loop = false});
    if (revealTimer_) the<Director>().removeTimer(revealTimer_);
    revealTimer_ = addTimer(kRevealMs, 1, [this, choice](double) {
        the<Director>().removeTimer(revealTimer_);
        // Cleared so that stopTimers does not later remove a timer that has already run.
        revealTimer_ = 0;
        revealPicked(choice);
    });
}

void BloodRewardBuy::revealPicked(int choice) {
    find(nthName("img_award", choice))->setVisible(true);
    effectNode_ = 0;
    // Must be set by the time the rewards show: from here on pick does nothing and a refusal no
    // longer forces the close button.
    bIsGotBefore_ = true;
    auto* title = find("img_title");
    title->setVisible(false);
    // The looping effect takes the place of the hidden title, at the same position.
    if (auto* parent = dynamic_cast<QKWidget*>(title->getParent()))
        kit::EffectPlayer::play(*parent, kTitleEffect, {.at = title->getPosition(), .z = kBuyEffectZ, .loop = true});
    drawTaken();
    const auto it = boxData_.find(choice);
    if (it == boxData_.end()) return;
    // The reward is copied for the delayed toast, so a later refresh of the box cannot change what
    // is announced.
    const data::DropRecord won{it->second.type, it->second.itemId, it->second.number};
    if (auto old = toastTimers_.find(choice); old != toastTimers_.end()) the<Director>().removeTimer(old->second);
    // Counted from the reveal, so the toast comes 500 + 1000 = 1500 ms after the pick was
    // confirmed.
    toastTimers_[choice] = addTimer(kToastMs, 1, [this, choice, won](double) {
        if (auto t = toastTimers_.find(choice); t != toastTimers_.end()) {
            the<Director>().removeTimer(t->second);
            toastTimers_.erase(t);
        }
        if (const auto reward = data::getReward(won)) the<RewardManager>().toastRewardMessage(*reward);
    });
}

void BloodRewardBuy::buyRest() {
    auto& player = the<model::MainPlayer>();
    if (costType_ == int(data::EnumDropType::COIN)) {
        if (!player.isEnoughCoin(cost_, true)) return;
    } else if (costType_ == int(data::EnumDropType::SYCEE)) {
        if (!player.isEnoughSycee(cost_, true)) return;
    } else {
        // A box priced in neither coin nor sycee cannot be checked against the player's funds, so
        // nothing is sent.
        return;
    }
    // Nothing is redrawn here; the listener does that when the purchase is reported.
    the<BloodFightManager>().buyBox(boxIndex_, 0);
}

}  // namespace nf::trials

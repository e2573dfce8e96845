/*
 * Runs the race track from one timer: updateFunc moves the ground, drops and adds carts, refreshes
 * their marks and drives them. There are two views. Without a guild in the race, carts are spread
 * by score and placed afresh on each tick; with one, the own cart is the reference, the ground
 * runs at its speed and the others are placed by their distance from it. myCarBuilt_ marks the
 * change to the second view, after which newcomers drive in from an edge and lost carts drive out.
 */
#include "game/features/escort/BiaoCheMainLayer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "game/common/AlertManager.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/Part.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/data/ConstantTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/escort/BiaoCheManager.h"
#include "game/features/escort/EscortShared.h"
#include "game/features/escort/EscortTrack.h"
#include "game/features/guild/FactionManager.h"
#include "widgets/QKArmature.h"
#include "widgets/QKLabel.h"

namespace nf::escort {
namespace {

const ScreenRegistration<BiaoCheMainLayer> biaoCheMainLayerRegistration{std::string(BiaoCheManager::kRacePath)};

constexpr std::string_view kCartEffect = "effect/biaoche_effect.xml";
const Vec2 kEffectAt{80, 55};
constexpr float kBuffGap = 23;
constexpr double kDriveFactor = 2;

}  // namespace

BiaoCheMainLayer::BiaoCheMainLayer() : BaseLayer(std::string(kLayout)) {
    setClassName("BiaoCheMainLayer");
    setLayerName(std::string(BiaoCheManager::kRacePath));
}

void BiaoCheMainLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    track_ = find("Panel_fight");
    ground_[0] = find("bg");
    ground_[1] = find("bg1");
    find("img_juli")->setVisible(false);
    find("img_paiming")->setVisible(false);
    auto* model = find("Panel_Biaoche");
    // The shared pointer is taken before the panel leaves its parent, so the panel lives on as the
    // pattern buildCarNode clones.
    template_ = std::static_pointer_cast<QKWidget>(model->shared());
    template_->removeFromParent();
    // Kept because positions are those of a cart's left edge: a cart at -cartWidth_ is just out of
    // sight on the left.
    cartWidth_ = template_->getContentSize().width;
    ground_[0]->setPositionX(0);
    ground_[1]->setPositionX(float(kStripWidth));
    // Lanes are counted from 1, as nextLane wraps back to 1 and not to 0.
    posIndex_ = 1;
    addTimer(kTrackTickMs, Timers::kForever, nullptr, [this](double) { updateFunc(); });
    initActions();
}

void BiaoCheMainLayer::removeUI() {
    template_.reset();
    BaseLayer::removeUI();
}

const BiaoCheMainLayer::CarWidget* BiaoCheMainLayer::carOf(std::int64_t guildId) const {
    // The pointer leads into cars_, so adding or removing a cart can make it stale. The calls here
    // test it and let it go.
    const auto it = std::ranges::find_if(cars_, [guildId](const CarWidget& c) { return c.guildId == guildId; });
    return it == cars_.end() ? nullptr : &*it;
}

float BiaoCheMainLayer::groundX() const { return ground_[0]->getPositionX(); }

double BiaoCheMainLayer::distanceOf(const InfoNode& node) const { return race().model().scoreOf(node, raceTime()); }

// --- the tick ------------------------------------------------------------------------------------------------------

void BiaoCheMainLayer::updateFunc() {
    // The order of the steps matters. checkNodeList sets the scales and the ground speed that the
    // later steps use, refreshNodeList takes carts out before brushCarNodeStatus puts new ones in,
    // and carRun comes last so that new carts move in the same tick.
    tempTime_ = nextRaceTime(tempTime_, race().updateTempTime());
    const InfoNode& own = race().getMyInfoNode();
    checkNodeList(own);
    moveGround();
    refreshNodeList(own);
    brushCarNodeStatus(own);
    if (needBrushBuff_) brushBuffs();
    carRun(own);
}

void BiaoCheMainLayer::checkNodeList(const InfoNode& own) {
    const auto& nodes = race().getInfoNodeList();
    if (!own.guildId) {
        double most = 0, least = 0;
        bool first = true;
        for (const auto& [id, node] : nodes) {
            most = std::max(most, node.score);
            least = first ? node.score : std::min(least, node.score);
            first = false;
        }
        // Scores 300 and 100 give kOverviewSpread / 200, which puts the last cart kOverviewSpread
        // behind the first. Equal scores would divide by zero, so the scale is then 0 and the
        // carts stand level.
        mapPosScale_ = most == least ? 0 : kOverviewSpread / (most - least);
        mapSpeedScale_ = kOverviewGround;
        mapSpeed_ = 1;
        scoreScale_ = 1;
    } else {
        // These scales are fixed once the own cart is built. Taking them anew as the gaps change
        // would make carts on the track jump.
        if (cars_.empty() || !myCarBuilt_) {
            const double mine = distanceOf(own);
            double farthest = 0;
            for (const auto& [id, node] : nodes)
                if (id != *own.guildId) farthest = std::max(farthest, std::abs(distanceOf(node) - mine));
            mapPosScale_ = positionScale(own.quality);
            // Chosen so that the farthest rival's gap, times both scales, comes to kFarthestRival.
            // With a gap of 200 and a position scale of 0.5 the divisor is 100. With no rival, or
            // with no gap at all, it is 1 and avoids a division by zero.
            scoreScale_ = farthest * mapPosScale_ == 0 ? 1 : kFarthestRival / (farthest * mapPosScale_);
            mapSpeedScale_ = mapPosScale_;
        }
        // Unlike the scales, the speed is taken on every tick, so the ground slows or quickens
        // with the own cart.
        mapSpeed_ = race().model().speedOf(own);
    }
    showMyRank(own);
}

void BiaoCheMainLayer::showMyRank(const InfoNode& own) {
    auto* distance = find("img_juli");
    auto* rank = find("img_paiming");
    distance->setVisible(bool(own.guildId));
    rank->setVisible(bool(own.guildId));
    if (!own.guildId) return;
    kit::setLabelText(find("img_juli.txt_juli"), std::to_string(static_cast<long long>(std::floor(own.score))));
    // A place of 0 or less means unranked and gets the text for that.
    const int place = race().getMyRankInfo(BiaoCheManager::RankType_1).rank;
    kit::setLabelText(find("img_paiming.txt_paiming"),
                      place > 0
                          ? data::stringUtils::format(data::text("LunJianFeng_txt_bpbuff_layer0"), place).value_or("")
                          : data::text("shalu_info_txt1"));
}

void BiaoCheMainLayer::moveGround() {
    const double step = mapSpeedScale_ * mapSpeed_ * kTrackTick;
    QKWidget* first = ground_[0];
    first->setPositionX(float(first->getPositionX() - step));
    // The second strip is set from the first and not moved by the step, so rounding cannot open a
    // gap between them.
    ground_[1]->setPositionX(float(first->getPositionX() + kStripWidth));
    // A strip that has left on the left goes two widths to the right and becomes the second. At 3
    // past the edge it lands 3 short of one width, with the other strip at -3, so the pair still
    // joins. It wraps once a tick, so a step must be shorter than a strip.
    if (first->getPositionX() < -kStripWidth) {
        first->setPositionX(float(first->getPositionX() + 2 * kStripWidth));
        std::swap(ground_[0], ground_[1]);
    }
}

// --- the carts -----------------------------------------------------------------------------------------------------

void BiaoCheMainLayer::removeCar(std::size_t index) {
    cars_[index].node->setVisible(false);
    cars_[index].node->removeFromParent();
    // Later carts move down one index, so a loop that removes carts must run from the back, as
    // refreshNodeList does.
    cars_.erase(cars_.begin() + std::ptrdiff_t(index));
}

void BiaoCheMainLayer::nextLane() { posIndex_ = posIndex_ >= race().getCarNodePosDataSize() ? 1 : posIndex_ + 1; }

void BiaoCheMainLayer::refreshNodeList(const InfoNode& own) {
    const double mine = own.guildId ? distanceOf(own) : 0;
    for (std::size_t i = cars_.size(); i-- > 0;) {
        CarWidget& car = cars_[i];
        // A cart without a guild id cannot be matched to a node again and goes at once.
        if (car.guildId == 0) {
            removeCar(i);
            continue;
        }
        const bool leaving = car.kind == Motion::LeavingLeft || car.kind == Motion::LeavingRight;
        // A cart on its way out keeps its direction, and a cart still in the race needs nothing
        // here.
        if (leaving || race().getInfoNode(car.guildId)) continue;
        // Without an own cart there is no ahead or behind to drive off to, so the cart is taken
        // away directly.
        if (!myCarBuilt_) {
            removeCar(i);
            continue;
        }
        // The node is gone, so the side is judged by the last distance stored in car.score: a cart
        // that was ahead of the own one leaves on the right, others on the left.
        car.kind = mine < car.score ? Motion::LeavingRight : Motion::LeavingLeft;
        const double x = car.node->getPositionX();
        // A cart already out of sight when its node is lost has nothing to show and is removed
        // without driving.
        if (x < -cartWidth_ || x > kStripWidth) removeCar(i);
    }
}

BiaoCheMainLayer::CarWidget& BiaoCheMainLayer::buildCarNode(const InfoNode& node) {
    CarWidget car;
    car.node = template_->clone();
    car.node->setVisible(true);
    car.node->setAnchorPoint({0, 0});
    car.guildId = node.guildId.value_or(0);
    const std::int64_t own = ownGuild();
    const bool mine = own != 0 && own == car.guildId;
    // Held within 1 to kParts so that the animation index below stays in range. The animations go
    // in pairs by quality: quality 3 plays index 4 for the own cart and 5 for a rival's.
    const int quality = std::clamp(node.quality, 1, kParts);
    car.animation = kit::EffectPlayer::play(
        *car.node, kCartEffect, {.at = kEffectAt, .z = kEffectZ, .index = mine ? 2 * quality - 2 : 2 * quality - 1});
    kit::part(*car.node, "img_mycar")->setVisible(mine);
    brushCarBuffStatus(car, node);
    if (auto* tap = kit::part(*car.node, "Img_Biaoche")) {
        // Invisible but still touchable: the picture serves as the area to tap.
        tap->setOpacity(0);
        tap->setTouchEnabled(true);
        // The id is copied for the handler, because car is a local that is moved into cars_ below;
        // a reference to it would dangle.
        const std::int64_t id = car.guildId;
        onClick(*tap, [id] {
            if (id != 0) race().requestCarDetailInfo(id, false);
        });
    }
    showRally(car);
    nextLane();
    cars_.push_back(std::move(car));
    // The reference leads into cars_, so callers finish with it before they build the next cart.
    return cars_.back();
}

void BiaoCheMainLayer::brushCarBuffStatus(CarWidget& car, const InfoNode& node) {
    auto* first = kit::part(*car.node, "icon_buff1");
    // Icon 1 marks the start of the row. When shown it takes slot 0, its own place, so repeated
    // calls do not shift the row.
    const float left = first ? first->getPositionX() : 0;
    int shown = 0;
    for (int type = 1; type <= kParts; ++type) {
        auto* icon = kit::part(*car.node, "icon_buff" + std::to_string(type));
        if (!icon) continue;
        const bool broken = node.getPartState(type) == MapInfoHelper::CarState_2;
        icon->setVisible(broken);
        // Closes the gaps between icons: with parts 2 and 4 broken, icon 2 stands at left and icon
        // 4 at left + 23.
        if (broken) icon->setPositionX(left + kBuffGap * float(shown++));
    }
}

void BiaoCheMainLayer::applyPause(CarWidget& car, const InfoNode* node) {
    if (!car.animation) return;
    // A destroyed cart stands still only while it is tracking. Carts entering or leaving keep
    // rolling, as they are still being driven across the screen, and so do those with no motion
    // set.
    if (car.kind == Motion::Tracking && node && node->isDestroyed())
        car.animation->stop();
    else
        car.animation->resume();
}

void BiaoCheMainLayer::showRally(CarWidget& car) {
    const std::int64_t target = race().getConvergeGuildId();
    // Target 0 means that no cart is named, and it must not match a cart whose id is 0.
    if (auto* mark = kit::part(*car.node, "img_jihuo")) mark->setVisible(target != 0 && target == car.guildId);
}

void BiaoCheMainLayer::brushCarNodeStatus(const InfoNode& own) {
    const auto& nodes = race().getInfoNodeList();
    const auto place = [this](CarWidget& car, double y, double score) {
        car.node->setPositionY(float(y));
        // The order is the negated height: a cart at y 60 gets -60 and ranks above one at y 120
        // with -120, so carts nearer the bottom overlap those behind.
        track_->addChild(car.node, -int(y));
        car.score = score;
    };
    // Before the own cart exists, carts are set straight on their places. Without an own guild
    // this stays true, so the overview is laid out again on each tick; with one it ends when the
    // own cart is built.
    if (cars_.empty() || !myCarBuilt_) {
        for (const auto& [id, node] : nodes) {
            if (carOf(id)) continue;
            CarWidget& car = buildCarNode(node);
            if (own.guildId && *own.guildId == id) {
                myCarBuilt_ = true;
                place(car, kOwnCartY, distanceOf(node));
            } else {
                place(car, race().getCarNodePosData(posIndex_), distanceOf(node));
                nextLane();
            }
        }
        double most = 0;
        for (const auto& [id, node] : nodes) most = std::max(most, node.score);
        const double mine = own.guildId ? distanceOf(own) : 0;
        for (auto& car : cars_) {
            const auto* node = race().getInfoNode(car.guildId);
            if (!node) continue;
            if (!myCarBuilt_) {
                // In the overview the leader's cart is centred on kOverviewLeader, and the others
                // stand to its left by their score gap times the scales.
                car.node->setPositionX(
                    float(kOverviewLeader - cartWidth_ / 2 - (most - node->score) * mapPosScale_ * scoreScale_));
            } else {
                car.node->setPositionX(
                    float(trackTarget(distanceOf(*node), mine, mapPosScale_, scoreScale_, cartWidth_)));
                // Tracking is set before applyPause, which stops a destroyed cart only in that
                // state. This also takes over carts built earlier for the overview.
                car.kind = Motion::Tracking;
                applyPause(car, node);
            }
            showRally(car);
        }
        return;
    }
    const double mine = distanceOf(own);
    for (const auto& [id, node] : nodes) {
        if (carOf(id)) continue;
        const double d = distanceOf(node);
        CarWidget& car = buildCarNode(node);
        // A newcomer ahead of the own cart comes in from the right edge, one level with it or
        // behind from the left, just out of sight.
        const bool ahead = mine < d;
        car.kind = ahead ? Motion::EnteringRight : Motion::EnteringLeft;
        car.node->setPositionX(float(ahead ? kStripWidth : -cartWidth_));
        if (car.animation) car.animation->resume();
        place(car, race().getCarNodePosData(posIndex_), d);
        nextLane();
    }
    for (auto& car : cars_) showRally(car);
}

void BiaoCheMainLayer::brushBuffs() {
    // Cleared before the work, so the marks are redrawn once for each time the flag is set and not
    // on every tick.
    needBrushBuff_ = false;
    for (auto& car : cars_) {
        const auto* node = race().getInfoNode(car.guildId);
        if (!node) continue;
        brushCarBuffStatus(car, *node);
        applyPause(car, node);
    }
}

void BiaoCheMainLayer::carRun(const InfoNode& own) {
    // The places below are relative to the own cart. Without it brushCarNodeStatus has already
    // placed the carts for this tick.
    if (!myCarBuilt_) return;
    const double mine = distanceOf(own);
    // The pace for entering and leaving carts does not depend on their own speed, so even a
    // destroyed cart, whose speed may be nothing, gets across the edge.
    const double drive = kDriveFactor * mapSpeedScale_ * kTrackTick;
    for (auto& car : cars_) {
        const auto* node = race().getInfoNode(car.guildId);
        const double d = node ? distanceOf(*node) : 0, v = node ? race().model().speedOf(*node) : 0;
        // Kept from the last tick with a node, since refreshNodeList needs it to choose a side
        // once the node is gone.
        if (node) car.score = d;
        double x = car.node->getPositionX();
        // Worked out anew each tick, so an entering cart heads for where its place is now and not
        // where it was when it appeared.
        const double target = trackTarget(d, mine, mapPosScale_, scoreScale_, cartWidth_);
        switch (car.kind.value_or(Motion::Tracking)) {
            case Motion::Tracking:
                x = trackStep(x, target, v, mapSpeed_, mapSpeedScale_, cartWidth_);
                break;
            case Motion::LeavingLeft:
                if (x > -cartWidth_) x -= drive;
                break;
            case Motion::LeavingRight:
                if (x < kStripWidth) x += drive;
                break;
            case Motion::EnteringLeft:
                x += drive;
                // On reaching or passing its place the cart is set exactly on it and tracks from
                // then on. The kind changes before applyPause, so a cart that is destroyed stops
                // rolling here.
                if (x >= target) x = target, car.kind = Motion::Tracking, applyPause(car, node);
                break;
            case Motion::EnteringRight:
                x -= drive;
                if (x <= target) x = target, car.kind = Motion::Tracking, applyPause(car, node);
                break;
        }
        car.node->setPositionX(float(x));
    }
}

}  // namespace nf::escort

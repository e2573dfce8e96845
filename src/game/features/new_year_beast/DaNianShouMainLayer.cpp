/*
 * Draws the beast's field from the state held in DaNianShouManager and turns taps into that
 * manager's requests. Replies come back as events: the handlers copy what they need and call
 * refreshUI, which redraws everything from the manager, so it can run after any of them. A throw
 * goes from attack through the bomb effect to requestDrive, and its answer reaches onDrive, which
 * sets the beast walking again and drops a chest. The beast and the chests belong to the node tree
 * and are held here by weak references only. Three one-second timers drive the rebirth countdown,
 * the event clock and the recovery after a hit.
 */
#include "game/features/new_year_beast/DaNianShouMainLayer.h"

#include <cmath>
#include <string>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "framework/core/Random.h"
#include "framework/core/SceneManager.h"
#include "game/common/AlertManager.h"
#include "game/common/EffectSound.h"
#include "game/common/GameConfig.h"
#include "game/common/GameSounds.h"
#include "game/common/RuleLayer.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/Part.h"
#include "game/data/ConstantTable.h"
#include "game/data/TimeUtil.h"
#include "game/features/new_year_beast/BeastField.h"
#include "game/features/new_year_beast/DaNianShouManager.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKArmature.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLabelBMFont.h"
#include "widgets/QKLoadingBar.h"

namespace nf::new_year_beast {
namespace {

// Registered under kPath, the same string as the manager's kMainLayer, which is how the manager
// names this screen when it opens it. The two strings have to stay equal.
const ScreenRegistration<DaNianShouMainLayer> daNianShouMainLayerRegistration{std::string(DaNianShouMainLayer::kPath)};

using kit::part;
using Beast = DaNianShouManager;

// Offsets from centre(), not positions: callers add the middle of the background to the spot drawn
// from this area.
constexpr SpotArea kChestArea{-350, 700, -150, 180};
constexpr double kHopSeconds = 0.1, kSlideSeconds = 0.3, kRiseSeconds = 0.6;
// The recovery counts ticks of a one-second timer, so 3 means three seconds.
constexpr int kRecoveryTicks = 3, kBombFps = 48;
constexpr float kBombScale = 0.7f, kChestScale = 0.7f, kDamageScale = 1.8f;
constexpr Vec2 kBombAt{90, 130}, kDamageRise{0, 80};
constexpr float kRankRowWidth = 183, kRankRowHeight = 59;
constexpr const char* kChestPicture = "ui_new/nianshou/img_bx.png";
constexpr const char* kChestEffect = "effect/crossarray_box.xml";
constexpr const char* kIdleEffect = "effect/ui/firecrackers.xml";
constexpr const char* kIdleName = "firecrackers_idle";
// Indexes of the armature's movements, passed to playByIndex; they have to follow the order in the
// beast's animation data.
constexpr int kWalking = 0, kDriven = 1, kHit = 2, kDying = 3;

Beast& beasts() { return the<Beast>(); }
Random& looks() { return the<LooksRandom>(); }

/// The throw of a kind: its item, bomb and damage number.
struct Throw {
    int item;
    const char* bomb;
    const char* damage;
    const char* credit;
};
// Any kind but the firework's gets the firecracker's entry, so an unknown kind never reads outside
// the table.
const Throw& throwOf(int kind) {
    static const Throw kThrows[] = {{Beast::kFirecracker, "effect/Nianshou_Bomb.xml", "MonsterNian.Damage.Firecrackers",
                                     "MonsterNian.Credit.Firecrackers"},
                                    {Beast::kFirework, "effect/DaNianshou_Bomb.xml", "MonsterNian.Damage.Fireworks",
                                     "MonsterNian.Credit.Fireworks"}};
    return kThrows[kind == Beast::kFireworkKind ? 1 : 0];
}

// The kind's number is part of the widget names: kind 2 gives "panel_bp2" and, below,
// "panel_bp2.btn_bp2". Changing the kinds' values would break these lookups.
std::string panelOf(int kind) { return "panel_bp" + std::to_string(kind); }
std::string buttonOf(int kind) { return panelOf(kind) + ".btn_bp" + std::to_string(kind); }

// The cast cuts off any fraction, so a table value of 2.9 would be used as 2.
int constant(const char* key) { return int(data::ConstantData().getValue(key)); }

// Gives null for a null figure, for a figure without that child and for a child of another type,
// so callers need one test only.
QKArmature* armatureOf(engine::Node* figure) {
    return figure ? dynamic_cast<QKArmature*>(figure->getChildByName(kBeastArmature)) : nullptr;
}

}  // namespace

DaNianShouMainLayer::DaNianShouMainLayer() : BaseLayer(std::string(kLayout)) { setClassName("DaNianShouMainLayer"); }

// The middle of img_bg in its own coordinates: a background of 1000 by 600 gives {500, 300}. The
// beast and the chests are children of img_bg, so their positions are built from this point.
Vec2 DaNianShouMainLayer::centre() const {
    const Size size = find("img_bg")->getSize();
    return {size.width / 2, size.height / 2};
}

// The order matters here: the templates must be taken before buildBeast clones one, and the
// cooldown and last refresh time must be read before refreshTime computes with them.
void DaNianShouMainLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    for (auto [name, kept] : {std::pair{"panel_nianshou", &beastTemplate_}, std::pair{"panel_rank", &rankTemplate_}}) {
        QKWidget* widget = find(name);
        *kept = std::dynamic_pointer_cast<QKWidget>(widget->shared());
        widget->removeFromParent();
        widget->setVisible(false);
    }
    find("img_tishi")->setVisible(false);
    find("img_bg2")->setTouchEnabled(true);
    for (int kind : {Beast::kFirecrackerKind, Beast::kFireworkKind}) {
        QKWidget* button = find(buttonOf(kind));
        kit::EffectPlayer::play(*find(panelOf(kind)), kIdleEffect,
                                {.at = button->getPosition(), .z = -1, .index = kind - 1, .name = kIdleName});
    }
    ranks_ = beasts().getPaiMingInfo();
    total_ = constant("MonsterNian.TotalHealth");
    cooldown_ = constant("MonsterNian.Reborn.CooldownTime");
    lastRefreshTime_ = beasts().getlastRefreshTime();
    // No rebirth timer runs yet, so this call only writes the countdown's text and cannot ask for
    // a new beast.
    refreshTime();
    buildBeast();
    // Takes the chests of the opening reply rather than those of the last throw. They lie still
    // from the start, hence thrown is false.
    for (const s2c::BeastChest& chest : beasts().getAllDropItem())
        addChest(chest.index.value_or(0), centre() + randomSpot(kChestArea, looks()), false);
    // The figure is built even when the beast is down. It is hidden here, so that the dying
    // movement started by the first refreshUI is not seen.
    if (beasts().getblood() <= 0)
        if (QKWidget* figure = beast()) figure->setVisible(false);
    refreshActivityTime(false);
    // The ranking waits at the right edge, its tab showing.
    const float width = the<SceneManager>().stack().getWinSize().width;
    find("Panel_Paihang")->setPositionX(width - kRankHidden);
    find("panel_rankbody")->setVisible(false);
}

void DaNianShouMainLayer::registerEvents() {
    playBeastMusic();
    onClick(
        "btn_fanhui", [this] { the<AlertManager>().closeLayer(*this); }, play_fanhui);
    find("btn_fanhui")->setClickAreaLength(100);
    onClick("btn_help", [] { RuleLayer::open("toukiden"); });
    for (int kind : {Beast::kFirecrackerKind, Beast::kFireworkKind})
        onClick(buttonOf(kind), [this, kind] { attack(kind); });
    onClick("btn_jifen", [this] { toggleRank(); });
    onClick("btn_shuaxin", [] { beasts().requireRankRefresh(); });
    // Holds no captures and is copied into the handlers below, because this local is gone by the
    // time a button is tapped.
    const auto popup = [](std::string_view path) {
        auto& alerts = the<AlertManager>();
        alerts.addLayerByFile(path, LayerMode::BlockAndGrayClose);
        alerts.show();
    };
    onClick("btn_phjl", [popup] { popup(Beast::kRankRewardLayer); });
    onClick("btn_jlyl", [popup] { popup(Beast::kDropPreviewLayer); });
    onClick("btn_lsjl", [] { beasts().checkHistory(); });
    listen(Beast::AttackReceive, [this](const s2c::DRIVE_WORLD_BEAST&) { onDrive(); });
    // The reply to the request refreshTime sends. The new time has to be copied, as the countdown
    // works on lastRefreshTime_ and not on the manager's value.
    listen(Beast::receiveLayer, [this] {
        lastRefreshTime_ = beasts().getlastRefreshTime();
        refreshUI();
    });
    listen(Beast::receiverefresh, [this](const s2c::SEND_WORLD_BEAST_RANK&) {
        ranks_ = beasts().getPaiMingInfo();
        refreshUI();
    });
    // The event carries no index, so opening_ tells which chest was answered. It is cleared only
    // here, and until then openChest refuses every other chest.
    listen(Beast::receivePick, [this] {
        if (!opening_) return;
        if (auto it = chests_.find(*opening_); it != chests_.end()) {
            if (auto chest = it->second.lock()) chest->removeFromParent();
            chests_.erase(it);
        }
        opening_.reset();
    });
}

// The timers' callbacks hold a bare this, so they must be stopped before the layer goes away.
// Resetting their ids also lets a later refreshUI start them again.
void DaNianShouMainLayer::removeEvents() {
    playTownMusic();
    stopTimer(rebirthTimer_);
    stopTimer(clockTimer_);
    stopTimer(recoveryTimer_);
    if (auto figure = beast_.lock()) figure->removeFromParent();
    beast_ = {};
    for (auto& [index, chest] : chests_)
        if (auto node = chest.lock()) node->removeFromParent();
    chests_.clear();
    BaseLayer::removeEvents();
}

void DaNianShouMainLayer::onShow() {
    BaseLayer::onShow();
    refreshUI();
}

// The list goes first because its row factory clones rankTemplate_. An empty rankList_ makes the
// next drawRanks build a new one.
void DaNianShouMainLayer::removeUI() {
    rankList_ = {};
    beastTemplate_.reset();
    rankTemplate_.reset();
    BaseLayer::removeUI();
}

// The shared pointer is released on return, so the raw pointer is good only while the node tree
// holds the figure. Fetch it anew in each callback rather than keeping it.
QKWidget* DaNianShouMainLayer::beast() const { return beast_.lock<QKWidget>().get(); }

// Leaves out entries whose node is already gone; the map's order makes the result ascending.
std::vector<int> DaNianShouMainLayer::chestIndexes() const {
    std::vector<int> out;
    for (const auto& [index, chest] : chests_)
        if (!chest.expired()) out.push_back(index);
    return out;
}

// Uses find rather than operator[], so asking for an unknown index adds no empty entry to the map.
QKWidget* DaNianShouMainLayer::chest(int index) const {
    const auto it = chests_.find(index);
    return it == chests_.end() ? nullptr : it->second.lock<QKWidget>().get();
}

// Does nothing on an empty id. The reset matters as much as the removal: refreshUI and refreshTime
// read an engaged id as a running timer.
void DaNianShouMainLayer::stopTimer(std::optional<TimerId>& timer) {
    if (timer) the<Director>().removeTimer(*timer);
    timer.reset();
}

// --- the redraw -------------------------------------------------------------------------------------------------

void DaNianShouMainLayer::refreshUI() {
    const int blood = beasts().getblood();
    find("img_tishi")->setVisible(blood <= 0);
    find("Panel_xueliang")->setVisible(blood > 0);
    // Undoes what attack did to both buttons: locked, greyed, idle effect hidden. Every reply that
    // ends here therefore frees the player to throw again.
    for (int kind : {Beast::kFirecrackerKind, Beast::kFireworkKind}) {
        auto* button = find(buttonOf(kind));
        find(panelOf(kind))->setVisible(true);
        button->setTouchEnabled(true);
        button->setGrayEnabled(false);
        if (auto* idle = find(panelOf(kind))->getChildByName(kIdleName)) idle->setVisible(true);
    }
    if (blood <= 0) {
        // Started once per absence; the guard keeps a further refreshUI during the countdown from
        // adding a second timer. refreshTime stops it when the countdown has run out.
        if (!rebirthTimer_)
            rebirthTimer_ = addTimer(data::kMsPerSecond, Timers::kForever, nullptr, [this](double) { refreshTime(); });
        for (int kind : {Beast::kFirecrackerKind, Beast::kFireworkKind}) find(panelOf(kind))->setVisible(false);
    }
    // The division is done in double, as two ints would cut the fraction: 500 of 2000 gives 25,
    // where integer division would give 0. A total of zero shows an empty bar instead of dividing
    // by it.
    find<QKLoadingBar>("bar_jindu")->setPercent(total_ > 0 ? float(double(blood) / total_ * 100) : 0);
    find<QKLabel>("txt_jindunumber")->setText(std::to_string(blood) + "/" + std::to_string(total_));
    // removeBeastUI clears beast_, so the dying movement starts once even though refreshUI runs
    // again when the ranking arrives.
    if (beast() && blood <= 0) removeBeastUI();
    const auto& bag = the<model::BagManager>();
    for (int kind : {Beast::kFirecrackerKind, Beast::kFireworkKind}) {
        const Throw& t = throwOf(kind);
        find<QKLabel>(panelOf(kind) + ".txt_yy")->setText(std::to_string(bag.getItemNumById(t.item)));
        find<QKLabel>(panelOf(kind) + ".txt_jifen")->setText(std::to_string(constant(t.credit)));
    }
    // Rank 0 is what the manager gives when the reply has no rank; the label then keeps the text
    // it had.
    if (const int rank = beasts().getMyRank(); rank != 0)
        find<QKLabel>("Panel_Paihang.txt_paiming.txt_num")->setText(std::to_string(rank));
    find<QKLabel>("Panel_Paihang.txt_jifen.txt_num")->setText(std::to_string(beasts().getMyScore()));
    if (!clockTimer_)
        clockTimer_ =
            addTimer(data::kMsPerSecond, Timers::kForever, nullptr, [this](double) { refreshActivityTime(true); });
    drawRanks();
}

// Called with tick false from initUI, where it only fills in the texts, and with true from the
// clock timer, where it may also close the layer.
void DaNianShouMainLayer::refreshActivityTime(bool tick) {
    const double now = the<model::MainPlayer>().getNowtime();
    find<QKLabel>("txt_num_hd1")
        ->setText(periodText(beasts().getActivityBeginTime(), beasts().getActivityEndTime(), '~'));
    // At zero or below the label keeps its last text.
    if (const auto left = secondsLeftToday(beasts().getActivityEndTime(), now); left > 0)
        find<QKLabel>("txt_num_hd2")->setText(data::clockText(double(left)));
    // activityOpenBool reads the event's record again, so a change of the event's times is noticed
    // within a tick.
    if (tick && !beasts().activityOpenBool()) the<AlertManager>().closeLayerByName(kPath);
}

void DaNianShouMainLayer::refreshTime() {
    const double now = the<model::MainPlayer>().getNowtime();
    // The last refresh time is in milliseconds, now in seconds, and the ceiling rounds a part of a
    // second up. With 10500 ms and a cooldown of 60 the end is 11 + 60 = 71: at 70 one second
    // remains, at 71 zero is shown, and at 72 the result is -1 and the next beast is due.
    const double remaining = std::ceil(double(lastRefreshTime_) / 1000) + cooldown_ - now;
    find<QKLabel>("txt_time_ns")->setText(data::clockText(remaining));
    if (remaining >= 0 || !rebirthTimer_) return;
    // The tick after "00:00:00": the next beast is asked for and walks in at once.
    beasts().requestRefreshDaNianShouMainLayer();
    // Does not wait for the reply. When that comes, refreshUI takes the figure away again if the
    // hit points are still zero.
    buildBeast();
    stopTimer(rebirthTimer_);
}

// --- the attack -------------------------------------------------------------------------------------------------

void DaNianShouMainLayer::attack(int kind) {
    const Throw& t = throwOf(kind);
    // With none in the bag the request goes out directly: no effect plays, no button is locked and
    // no recovery is started.
    if (the<model::BagManager>().getItemNumById(t.item) <= 0) return beasts().requestDrive(kind);
    const int other = kind == Beast::kFirecrackerKind ? Beast::kFireworkKind : Beast::kFirecrackerKind;
    // Both buttons are locked so that a second throw cannot start before the first is answered,
    // but only the other one turns grey. refreshUI unlocks them.
    find(buttonOf(kind))->setTouchEnabled(false);
    find(buttonOf(other))->setTouchEnabled(false);
    find(buttonOf(other))->setGrayEnabled(true);
    if (auto* idle = find(panelOf(other))->getChildByName(kIdleName)) idle->setVisible(false);
    QKWidget* figure = beast();
    // Without a figure there is nothing to play the bomb on, so the request is sent at once; the
    // buttons stay locked until its reply.
    if (!figure) return beasts().requestDrive(kind);
    const engine::NodeRef self = shared();
    // The frame rate factor brings the effect to 48 frames a second: if ANIM_FPS were 60, it would
    // be 0.8. The end callback holds a weak reference, since the screen may be closed while the
    // bomb plays, and then no request is sent.
    kit::EffectPlayer::play(*figure, t.bomb,
                            {.at = kBombAt,
                             .z = 100,
                             .loop = false,
                             .scale = kBombScale,
                             .fpsFactor = float(kBombFps) / float(the<GameConfig>().ANIM_FPS),
                             .onEnd = [self, kind] {
                                 auto layer = self.lock<DaNianShouMainLayer>();
                                 if (!layer) return;
                                 // Only stored here; walk reads it when the reply sets the beast
                                 // off, so the beast then runs at twice its speed.
                                 layer->multiple_ = 2;
                                 beasts().requestDrive(kind);
                             }});
    if (auto* armature = armatureOf(figure)) {
        armature->playByIndex(kHit, -1, -1, 1);
        armature->setColor({255, 0, 0});
    }
    // Ends the current leg together with the callback that would start the next, so the beast
    // stands still until onDrive calls walk.
    figure->stopAllActions();
    playEffectSound("firecracker.mp3");
    playEffectSound("beastHit.mp3");
    auto damage = QKLabelBMFont::create();
    damage->setFntFile("font/num_99.fnt");
    // The number comes from the constant table and not from the reply, which has not been asked
    // for yet.
    damage->setString("-" + std::to_string(constant(t.damage)));
    damage->setScale(kDamageScale);
    figure->addChild(damage, 200);
    // The number is a child of the figure, so it rises relative to the beast; it removes itself
    // when the move is done.
    damage->runAction(engine::Sequence::create(
        std::make_shared<engine::EaseAction>(std::make_shared<engine::MoveTo>(kRiseSeconds, kDamageRise),
                                             engine::Ease{engine::EaseType::InOut, 3}),
        std::make_shared<engine::RemoveSelf>()));
    // A new throw drops the running count, so the three seconds are counted from the latest hit.
    stopTimer(recoveryTimer_);
    recoveryTicks_ = 0;
    recoveryTimer_ = addTimer(data::kMsPerSecond, Timers::kForever, nullptr, [this](double) {
        // The third tick is the recovery's, three seconds after the tap; without a beast every later one tries.
        if (++recoveryTicks_ < kRecoveryTicks) return;
        QKWidget* still = beast();
        if (!still) return;
        stopTimer(recoveryTimer_);
        if (auto* armature = armatureOf(still)) armature->playByIndex(kWalking, -1, -1, 1);
        // The leg under way keeps its speed, because its duration was fixed when it began; the
        // next one is back to normal.
        multiple_ = 1;
    });
}

// The manager has stored the reply before this runs, so the getters give the new state. refreshUI
// must stay last: on a deadly throw it clears beast_, and the chest still needs the figure's
// position to fly from.
void DaNianShouMainLayer::onDrive() {
    if (QKWidget* figure = beast()) {
        if (auto* armature = armatureOf(figure)) {
            armature->setColor({255, 255, 255});
            armature->playByIndex(kDriven, -1, -1, 1);
        }
        walk();
    }
    const auto& drops = beasts().getDropItem();
    if (!drops.empty()) {
        // Only the first record's chest flies out; without a beast it lands at once.
        const int index = drops.front().index.value_or(0);
        const Vec2 target = centre() + randomSpot(kChestArea, looks()) + kThrowOffset;
        if (QKWidget* figure = beast()) {
            // The chest starts where the beast stands and then follows the points of hopPath, 0.1
            // seconds each, so five points would take half a second.
            addChest(index, figure->getPosition(), true);
            if (auto chest = chests_[index].lock()) {
                std::vector<engine::FiniteActionPtr> hops;
                for (const Vec2& hop : hopPath(figure->getPosition(), target))
                    hops.push_back(std::make_shared<engine::MoveTo>(kHopSeconds, hop));
                chest->runAction(std::make_shared<engine::Sequence>(std::move(hops)));
            }
        } else {
            addChest(index, target, true);
        }
    }
    lastRefreshTime_ = beasts().getlastRefreshTime();
    beasts().requireRankRefresh();
    refreshUI();
}

// --- the beast --------------------------------------------------------------------------------------------------

void DaNianShouMainLayer::buildBeast() {
    if (auto old = beast_.lock()) old->removeFromParent();
    auto figure = beastTemplate_->clone();
    figure->setVisible(true);
    QKWidget* armature = dressBeast(*figure);
    find("img_bg")->addChild(figure, zOrderAt(0));
    beast_ = figure;
    figure->setPosition(centre() + randomSpot(kWalkArea, looks()));
    if (armature) {
        const engine::NodeRef weak = figure;
        const Vec2 middle = centre();
        // Sorts the figure anew on each armature update by its height above or below the middle:
        // at y 350 with a middle of 300, zOrderAt gets 50. The listener holds the figure weakly,
        // because the armature is part of that figure and a strong reference would keep both
        // alive.
        armature->addZQListener(QKARMATURE_UPDATE, [weak, middle](QKArmature&, int) {
            if (auto node = weak.lock()) node->setLocalZOrder(zOrderAt(node->getPositionY() - middle.y));
        });
    }
    walk();
}

// Walks one leg to a random spot and then calls itself through the action's end, so the beast
// roams until its actions are stopped. Old actions are stopped first, or two moves would pull at
// the same figure when onDrive calls this during a leg.
void DaNianShouMainLayer::walk() {
    QKWidget* figure = beast();
    if (!figure) return;
    figure->stopAllActions();
    const Vec2 from = figure->getPosition(), to = centre() + randomSpot(kWalkArea, looks());
    faceTowards(*figure, from, to);
    const engine::NodeRef self = shared();
    figure->runAction(engine::Sequence::create(
        std::make_shared<engine::MoveTo>(legSeconds(from, to, kBeastSpeed * float(multiple_)), to),
        std::make_shared<engine::CallFunc>([self] {
            if (auto layer = self.lock<DaNianShouMainLayer>()) layer->walk();
        })));
}

void DaNianShouMainLayer::removeBeastUI() {
    auto figure = beast_.lock<QKWidget>();
    // Cleared before the movement plays, so the dying figure is no longer the beast: walk, attack
    // and the recovery pass it by, and buildBeast can put a new one beside it. The local pointer
    // keeps it for the rest of this method.
    beast_ = {};
    if (!figure) return;
    figure->stopAllActions();
    if (auto* plate = figure->getChildByName("bg_name")) plate->setVisible(false);
    auto* armature = armatureOf(figure.get());
    // Without an armature no completion would ever be reported, so the figure goes at once.
    if (!armature) return figure->removeFromParent();
    armature->removeZQListener(QKARMATURE_UPDATE);
    // The throw that felled it may have left it tinted red.
    armature->setColor({255, 255, 255});
    const engine::NodeRef weak = figure;
    armature->addZQListener(QKARMATURE_COMPLETE, [weak](QKArmature&) {
        if (auto node = weak.lock()) {
            node->setVisible(false);
            node->removeFromParent();
        }
    });
    armature->playByIndex(kDying, -1, -1, 0);
}

// --- the chests -------------------------------------------------------------------------------------------------

void DaNianShouMainLayer::addChest(int index, Vec2 at, bool thrown) {
    auto chest = QKPanel::create();
    chest->setSize({80, 70});
    chest->setAnchorPoint({0.5f, 0.5f});
    chest->setPosition(at);
    auto picture = QKImage::create(kChestPicture);
    picture->setName("img_bx");
    picture->setScale(kChestScale);
    picture->setPosition({40, 35});
    chest->addChild(picture);
    // The tag remembers how the chest came here, 1 for thrown and 0 for lying from the start;
    // openChest places its effect by it.
    chest->setTag(thrown ? 1 : 0);
    // A chest that lands while another is being opened cannot be tapped; the end of that opening's
    // effect enables all of them.
    chest->setTouchEnabled(!opening_);
    find("img_bg")->addChild(chest, 1);
    onClick(*chest, [this, index] { openChest(index); });
    chests_[index] = chest;
}

// Opens one chest at a time. The request is sent only after the effect, and the node stays until
// receivePick removes it. Taps work again from the effect's end, yet opening_ still turns them
// away until the reply is in.
void DaNianShouMainLayer::openChest(int index) {
    if (opening_) return;
    auto chest = chests_[index].lock<QKWidget>();
    if (!chest) return;
    if (auto* picture = chest->getChildByName("img_bx")) picture->setVisible(false);
    for (auto& [i, other] : chests_)
        if (auto node = other.lock<QKWidget>()) node->setTouchEnabled(false);
    opening_ = index;
    const Size size = chest->getSize();
    const Vec2 at = chest->getTag() == 1 ? Vec2{0, 0} : Vec2{size.width / 2, size.height / 2};
    const engine::NodeRef self = shared();
    kit::EffectPlayer::play(*chest, kChestEffect,
                            {.at = at, .loop = false, .scale = kChestScale, .onEnd = [self, index] {
                                 auto layer = self.lock<DaNianShouMainLayer>();
                                 if (!layer) return;
                                 for (auto& [i, other] : layer->chests_)
                                     if (auto node = other.lock<QKWidget>()) node->setTouchEnabled(true);
                                 beasts().requestPick(index);
                             }});
}

// --- the ranking ------------------------------------------------------------------------------------------------

void DaNianShouMainLayer::toggleRank() {
    if (sliding_) return;
    sliding_ = true;
    auto* panel = find("Panel_Paihang");
    auto* button = find("btn_jifen");
    button->setTouchEnabled(false);
    const float width = the<SceneManager>().stack().getWinSize().width;
    // In a window 1136 wide the hidden place is 1128 and the shown one 898. The start is set
    // outright, so the slide does not depend on where the panel stood.
    const float from = width - (rankShown_ ? kRankShown : kRankHidden);
    const float to = width - (rankShown_ ? kRankHidden : kRankShown);
    const float y = panel->getPositionY();
    panel->setPositionX(from);
    // Beyond the window's edge the list stays hidden; it shows for the slide in.
    find("panel_rankbody")->setVisible(true);
    const engine::NodeRef self = shared();
    panel->runAction(engine::Sequence::create(
        std::make_shared<engine::EaseAction>(std::make_shared<engine::MoveTo>(kSlideSeconds, Vec2{to, y}),
                                             engine::Ease{engine::EaseType::InOut, rankShown_ ? 5.f : 3.f}),
        std::make_shared<engine::CallFunc>([self] {
            auto layer = self.lock<DaNianShouMainLayer>();
            if (!layer) return;
            layer->rankShown_ = !layer->rankShown_;
            layer->sliding_ = false;
            // After sliding out the list is hidden again; after sliding in it stays.
            layer->find("panel_rankbody")->setVisible(layer->rankShown_);
            layer->find("btn_jifen")->setTouchEnabled(true);
        })));
}

// Builds the list at the first call and afterwards only passes on the new count. The rows read
// ranks_ when they are filled, so ranks_ must be replaced before this runs.
void DaNianShouMainLayer::drawRanks() {
    if (!rankList_) {
        rankList_ = kit::RowList(
            *find("panel_gun"),
            [this] {
                auto row = QKPanel::create();
                row->setSize({kRankRowWidth, kRankRowHeight});
                auto cell = rankTemplate_->clone();
                cell->setName("cell");
                cell->setVisible(true);
                // At the row's top by its top left corner, as the layout's rows stand: its foot at the row's foot.
                cell->setPosition({10, kRankRowHeight});
                row->addChild(cell);
                return std::static_pointer_cast<QKWidget>(row);
            },
            {kRankRowWidth, kRankRowHeight},
            [this](QKWidget& row, int i) {
                // Guards against a row index outside the current ranking, which may be shorter
                // than the one before.
                if (i < 0 || i >= int(ranks_.size())) return;
                const s2c::WorldBeastRank& r = ranks_[std::size_t(i)];
                part<QKLabel>(row, "txt_xuhao")->setText(std::to_string(r.rank.value_or(0)));
                part<QKLabel>(row, "txt_name")->setText(r.name.value_or(""));
                part<QKLabel>(row, "txt_num")->setText(std::to_string(r.score.value_or(0)));
            });
    }
    rankList_.setCount(int(ranks_.size()));
}

}  // namespace nf::new_year_beast

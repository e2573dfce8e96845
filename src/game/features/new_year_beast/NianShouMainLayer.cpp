/*
 * Draws the beast field from the lists that NianShouManager holds and turns taps into that
 * manager's requests. setInfo fills the screen and starts a one-second tick, while setOff keeps a
 * beast walking by calling itself at the end of a leg. A tap runs hit, which sends its request
 * after a short delay; the answer returns as an event that leads to addCoin, or through onRemoved
 * to leave. Delayed callbacks look a beast up again by a weak node reference, because positions in
 * myNianShouList_ shift when one leaves. initUI must run before setInfo, since it keeps the
 * template that buildField clones.
 */
#include "game/features/new_year_beast/NianShouMainLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "framework/core/Random.h"
#include "game/common/AlertManager.h"
#include "game/common/EffectSound.h"
#include "game/common/GameSounds.h"
#include "game/common/RuleLayer.h"
#include "game/common/kit/EffectPlayer.h"
#include "game/common/kit/Part.h"
#include "game/data/ConstantTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/data/TimeUtil.h"
#include "game/features/new_year_beast/BeastField.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKArmature.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"

namespace nf::new_year_beast {
namespace {

const ScreenRegistration<NianShouMainLayer> nianShouMainLayerRegistration{std::string(NianShouMainLayer::kPath)};

using kit::part;

constexpr SpotArea kCoinArea{-200, 400, -150, 200};
// The tick length and the "-= 1" steps in tick() belong together: the counters are in seconds, so
// another interval would make the clocks run fast or slow.
constexpr double kNianTickMs = 1000, kNianHopSeconds = 0.1;
constexpr float kCoinGap = 100;
// Animation indices handed to playByIndex, so they must match the order of the animations in the
// beast's armature.
constexpr int kNianWalking = 0, kDropped = 1, kNianHit = 2, kLeaving = 3;
constexpr const char* kBomb = "effect/Nianshou_Bomb.xml";
constexpr const char* kCoin = "effect/main_res_effect.xml";
constexpr const char* kSnow = "effect/BeastSnow.xml";

NianShouManager& nianBeasts() { return the<NianShouManager>(); }
Random& nianLooks() { return the<LooksRandom>(); }
double now() { return the<model::MainPlayer>().getNowtime(); }

// A text that can't be formatted gives an empty string, so the label goes blank.
std::string namedText(std::string_view key, const std::string& name) {
    return data::stringUtils::format(data::text(key), name).value_or("");
}

// Gives null when the node is gone or has no armature child under that name, so callers test the
// result before using it.
QKArmature* nodeArmature(const engine::NodeRef& node) {
    auto figure = node.lock();
    return figure ? dynamic_cast<QKArmature*>(figure->getChildByName(kBeastArmature)) : nullptr;
}

/// A coin's landing spot: a beast's spot kept at least a gap from the field's middle line.
Vec2 landingSpot() {
    Vec2 at = randomSpot(kWalkArea, nianLooks());
    // Only x is pushed outwards, to the side it is already on: -30 becomes -100, 40 becomes 100,
    // and exactly 0 goes right to 100.
    if (std::abs(at.x) < kCoinGap) at.x = at.x < 0 ? -kCoinGap : kCoinGap;
    return at;
}

}  // namespace

NianShouMainLayer::NianShouMainLayer() : BaseLayer(std::string(kLayout)) { setClassName("NianShouMainLayer"); }

// Counts down from full: 3 hits of 10 give 70. The test on limit avoids a division by zero and
// shows an empty bar instead.
float NianShouMainLayer::barPercent(int count, int limit) {
    return limit > 0 ? float(double(limit - count) / limit * 100) : 0;
}

std::string NianShouMainLayer::barText(int count, int limit) {
    return std::to_string(limit - count) + "/" + std::to_string(limit);
}

// The spots from randomSpot and landingSpot are offsets around this point, so they are added to it
// before a node is placed in img_bg.
Vec2 NianShouMainLayer::centre() const {
    const Size size = find("img_bg")->getSize();
    return {size.width / 2, size.height / 2};
}

void NianShouMainLayer::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    QKWidget* figure = find("panel_nianshou");
    // The shared pointer is taken before the panel leaves its parent. It keeps the widget alive
    // for the setVisible below and for the later clones.
    beastTemplate_ = std::dynamic_pointer_cast<QKWidget>(figure->shared());
    figure->removeFromParent();
    figure->setVisible(false);
    find("img_tishi")->setVisible(false);
    const auto& constants = data::ConstantData();
    // Both times are added to clock values in seconds further on, while limit_ is a number of
    // hits. The constants are read once here, ahead of any figure that needs them.
    others_ = constants.getValue("MonsterNian.Others.TimeLimitation");
    mine_ = constants.getValue("MonsterNian.Mine.RefreshTime");
    limit_ = int(constants.getValue("MonsterNian.Click.Limitation"));
    headerTexts();
}

void NianShouMainLayer::registerEvents() {
    playBeastMusic();
    QKWidget* field = find("img_bg");
    kit::EffectPlayer::play(*field, kSnow, {.at = {centre().x, 0}, .z = 200000});
    onClick(
        "btn_fanhui", [this] { the<AlertManager>().closeLayer(*this); }, play_fanhui);
    find("btn_fanhui")->setClickAreaLength(100);
    onClick("btn_help", [] { RuleLayer::open("monsterhunter"); });
    QKWidget* ground = find("img_bg2");
    ground->setTouchEnabled(true);
    onClick(*ground, [this, ground] {
        // One ground burst exists at a time: the last one is removed if it is still there. The
        // reference is emptied before the new effect is tried, so a failed play leaves nothing
        // stale behind.
        if (auto old = groundEffect_.lock()) old->removeFromParent();
        // The touch comes from img_bg2 but the effect is a child of img_bg, so the point is
        // converted into the latter's space.
        const Vec2 at = find("img_bg")->convertToNodeSpace(ground->getTouchEndPos());
        groundEffect_ = engine::NodeRef();
        if (auto* bomb = kit::EffectPlayer::play(*find("img_bg"), kBomb, {.at = at, .z = 100000, .loop = false}))
            groundEffect_ = bomb->shared();
        playEffectSound("firecracker.mp3");
    });
    // The coin springs from the spot of the last hit. No exit type is passed, which tells addCoin
    // that the beast stays on the field.
    listen(NianShouManager::AddMoneyData,
           [this](const s2c::BeastMoney& money) { addCoin(money, chilckPos_, std::nullopt); });
    // The event carries no index, so the coin is the one whose tap was remembered in
    // selectMoneyIndex_. Coins may share an index in the multimap, and the whole range goes at
    // once.
    listen(NianShouManager::RemoveMoneyData, [this] {
        if (!selectMoneyIndex_) return;
        const auto [from, to] = dropMoneyList_.equal_range(*selectMoneyIndex_);
        for (auto it = from; it != to; ++it)
            if (auto coin = it->second.lock()) coin->removeFromParent();
        dropMoneyList_.erase(*selectMoneyIndex_);
    });
    listen(NianShouManager::RemovBeastData, [this](const DriveBeastInfo& info) { onRemoved(info); });
    // The old figures, coins and timers must go first, because setInfo only adds to the lists of
    // beasts and coins.
    listen(NianShouManager::refreshBeastListData, [this](const DriveBeastInfo& info) {
        clearField();
        headerTexts();
        setInfo(info);
    });
}

void NianShouMainLayer::removeEvents() {
    playTownMusic();
    // The tick, hit and slow-down timers capture this layer directly, so they are stopped here,
    // before the base class finishes its own part.
    clearField();
    BaseLayer::removeEvents();
}

void NianShouMainLayer::removeUI() {
    beastTemplate_.reset();
    BaseLayer::removeUI();
}

// An empty timer is left alone. The id is reset after removal, so a second call does not try to
// remove it again.
void NianShouMainLayer::stopTimer(std::optional<TimerId>& timer) {
    if (timer) the<Director>().removeTimer(*timer);
    timer.reset();
}

// The pointer points into the vector and holds only until the list changes. Positions out of
// range, such as the -1 that leave() uses for "no beast", give null.
NianShouMainLayer::Figure* NianShouMainLayer::figureAt(int position) {
    if (position < 0 || position >= int(myNianShouList_.size())) return nullptr;
    return &myNianShouList_[std::size_t(position)];
}

// --- filling ----------------------------------------------------------------------------------------------------

void NianShouMainLayer::headerTexts() {
    auto& manager = nianBeasts();
    // The dates are read from the manager's window, so the window is brought up to date first.
    manager.refreshTime();
    find<QKLabel>("txt_num_hd1")
        ->setText(periodText(manager.getActivityBeginTime(), manager.getActivityEndTime(), '-'));
    // When nothing is left of today the label keeps its text, and the first tick closes the
    // layers.
    upActivityTime_ = double(secondsLeftToday(manager.getActivityEndTime(), now()));
    if (upActivityTime_ > 0) find<QKLabel>("txt_num_hd2")->setText(data::clockText(upActivityTime_));
}

void NianShouMainLayer::setInfo(const DriveBeastInfo& info) {
    lastRefreshTime_ = info.lastRefreshTime.value_or(0);
    const int counters[3] = {info.leftRefreshMyTimes.value_or(0), info.leftRefreshOthersTimes.value_or(0),
                             info.leftRefreshBackTimes.value_or(0)};
    for (int k = 0; k < 3; ++k) find<QKLabel>("txt_num" + std::to_string(k + 1))->setText(std::to_string(counters[k]));
    // A missing counter reads as -1 here and shows no countdown, while a counter of 0 still allows
    // it. A last refresh of 0 stands for none known.
    if (info.leftRefreshMyTimes.value_or(-1) >= 0 && lastRefreshTime_ != 0) {
        // The server time is in milliseconds, the rest in seconds. With a last refresh at 1000000
        // ms, mine_ at 600 and the clock at 1200, the next beast is 1000 - 1200 + 600 = 400
        // seconds off.
        upNianshoutime_ = double(lastRefreshTime_) / 1000 - now() + mine_;
        if (upNianshoutime_ > 0) {
            find("img_tishi")->setVisible(true);
            find<QKLabel>("txt_time_ns")->setText(data::clockText(upNianshoutime_));
        }
    }
    buildField();
    buildAway(false);
    buildCoins();
    // Stopped before it is started anew, so a repeated setInfo never leaves two ticks counting the
    // same clocks down.
    stopTimer(tick_);
    tick_ = addTimer(kNianTickMs, Timers::kForever, nullptr, [this](double) { tick(); });
}

// Takes down what setInfo built and works on an empty field too. Nodes are reached through weak
// references, so those already gone are skipped.
void NianShouMainLayer::clearField() {
    const bool hadBeasts = !myNianShouList_.empty();
    for (Figure& figure : myNianShouList_) {
        stopTimer(figure.slowTimer);
        if (auto node = figure.node.lock()) node->removeFromParent();
        if (auto bomb = figure.bomb.lock()) bomb->removeFromParent();
    }
    myNianShouList_.clear();
    // The hit timer is stopped further down, and with it the release it would have made, so the
    // touch block is let go here.
    if (hadBeasts) blocker_.release(true);
    for (auto& [index, coin] : dropMoneyList_)
        if (auto node = coin.lock()) node->removeFromParent();
    dropMoneyList_.clear();
    for (int k = 1; k <= kAwaySlots; ++k)
        if (auto* slot = findOptional<QKWidget>("role_" + std::to_string(k))) slot->setTouchEnabled(false);
    otherPlayerList_.clear();
    awayLeft_.clear();
    stopTimer(tick_);
    stopTimer(hitTimer_);
}

// Works in two passes: the first creates a figure for each beast and stores it, the second places
// it and sends it walking. setOff finds its figure by position in the list, so the figure has to
// be stored before it can move.
void NianShouMainLayer::buildField() {
    QKWidget* field = find("img_bg");
    for (const BeastPtr& beast : nianBeasts().getplayBeastList()) {
        Figure figure;
        figure.id = beast->id();
        figure.count = beast->record.count.value_or(0);
        figure.round = beast->round();
        figure.refreshTime = double(beast->refreshTime()) / 1000;
        figure.toPlayer = beast->record.toPlayer.value_or(0);
        auto node = beastTemplate_->clone();
        node->setVisible(true);
        QKWidget* armature = dressBeast(*node);
        auto* plate = part<QKWidget>(*node, "bg_name");
        // A beast in round 1 has no time limit and hides its plate. In other rounds the plate
        // shows a name and a clock, and the figure takes part in the tick's countdown.
        if (figure.round == 1) {
            plate->setVisible(false);
        } else {
            part<QKLabel>(*node, "txt_name")
                ->setText(figure.round == 2 ? namedText("Nainshou_txt_name_1", beast->record.name.value_or(""))
                                            : namedText("Nainshou_txt_name_2", beast->record.toName.value_or("")));
            // The same sum as the manager's leftTimeOf: refreshed at 5000 seconds with a limit of
            // 3600, at 6000 on the clock, the beast has 2600 seconds left.
            figure.leftTime = figure.refreshTime + others_ - now();
            figure.counting = true;
            part<QKLabel>(*node, "txt_time")->setText(data::clockText(*figure.leftTime));
        }
        part<QKLoadingBar>(*node, "bar_jindu")->setPercent(barPercent(figure.count, limit_));
        part<QKLabel>(*node, "txt_jindunumber")->setText(barText(figure.count, limit_));
        // Each beast gets its own burst once, hidden at first. hit() moves it to the tapped point
        // and replays it instead of creating a new one.
        if (auto* bomb = kit::EffectPlayer::play(*field, kBomb, {.z = 100000, .loop = false}))
            figure.bomb = bomb->shared();
        if (auto bomb = figure.bomb.lock()) bomb->setVisible(false);
        node->setTouchEnabled(true);
        // The handler is stored on the node itself, so a strong pointer in it would keep the node
        // alive for good. It searches for the node because the position known now may be wrong
        // after another beast has left.
        const engine::NodeRef weak = node;
        onClick(*node, [this, weak] {
            for (int i = 0; i < int(myNianShouList_.size()); ++i)
                if (myNianShouList_[std::size_t(i)].node.lock() == weak.lock()) {
                    auto* widget = dynamic_cast<QKWidget*>(weak.lock().get());
                    hit(i, find("img_bg")->convertToNodeSpace(widget->getTouchEndPos()));
                    return;
                }
        });
        field->addChild(node, zOrderAt(0));
        if (armature) {
            const Vec2 middle = centre();
            // The drawing order follows the beast's height on the field, so it is worked out again
            // on the armature's updates while the beast walks.
            armature->addZQListener(QKARMATURE_UPDATE, [weak, middle](QKArmature&, int) {
                if (auto n = weak.lock()) n->setLocalZOrder(zOrderAt(n->getPositionY() - middle.y));
            });
        }
        figure.node = node;
        myNianShouList_.push_back(std::move(figure));
    }
    // Starts only when the list is complete, because push_back may move the figures in memory.
    for (int i = 0; i < int(myNianShouList_.size()); ++i) {
        if (auto node = myNianShouList_[std::size_t(i)].node.lock())
            node->setPosition(centre() + randomSpot(kWalkArea, nianLooks()));
        setOff(i);
    }
}

// Shows at most kAwaySlots beasts in the widgets role_1 onwards. Every slot is hidden and made
// deaf to touches first, so a shorter list leaves no old entry behind.
void NianShouMainLayer::buildAway(bool recompute) {
    for (int k = 1; k <= kAwaySlots; ++k) {
        auto* slot = find("role_" + std::to_string(k));
        slot->setVisible(false);
        slot->setTouchEnabled(false);
    }
    // Recomputing makes the manager drop the beasts whose time is up and number the rest again.
    // setInfo passes false and takes the list as it stands.
    if (recompute) nianBeasts().refreshWaitBeastData();
    const auto& list = nianBeasts().getwaitBeastList();
    find("panel_you")->setVisible(!list.empty());
    otherPlayerList_.clear();
    awayLeft_.clear();
    for (int k = 1; k <= kAwaySlots && k <= int(list.size()); ++k) {
        const BeastPtr& beast = list[std::size_t(k - 1)];
        auto* slot = find("role_" + std::to_string(k));
        slot->setVisible(true);
        // Without a path the slot keeps the picture it has.
        if (beast->path) part<QKImage>(*slot, "role_head")->setTexture(*beast->path);
        // Whole seconds only: 12.7 becomes 12, which the tick then lowers by one at a time.
        const double left = std::floor(beast->leftTime.value_or(0));
        part<QKLabel>(*slot, "txt_time")->setText(shortTime(left));
        slot->setTouchEnabled(true);
        // The manager numbers its waiting beasts from 1, and noticeOf looks the beast up by that
        // number when the slot is tapped.
        const int index = beast->index.value_or(k);
        onClick(*slot, [index] { nianBeasts().openNianShouTanChuLayer(NianShouManager::BeastStage_2, index); });
        // Both lists are filled in step with the slots: entry 0 belongs to role_1, which is how
        // tick() finds the label of a clock.
        otherPlayerList_.push_back(beast);
        awayLeft_.push_back(left);
    }
}

void NianShouMainLayer::buildCoins() {
    // These coins were dropped earlier and their old places are not kept, so each gets a random
    // spot and lies there without hopping.
    for (const s2c::BeastMoney& money : nianBeasts().getdropMoneyList())
        makeCoin(money.index.value_or(0), centre() + randomSpot(kCoinArea, nianLooks()));
}

// --- walking and hits -------------------------------------------------------------------------------------------

void NianShouMainLayer::setOff(int position) {
    // Walks one leg: it picks a random spot, turns the beast towards it, moves there and then
    // calls itself for the next leg. Calling it in the middle of a leg replaces that leg, which is
    // how a change of speed takes effect.
    Figure* figure = figureAt(position);
    if (!figure) return;
    auto node = figure->node.lock();
    if (!node) return;
    node->stopAllActions();
    // The running sound plays once for the whole layer, not for each leg. It is armed again when a
    // beast at normal speed sets off.
    if (figure->multiple > 1 && runSound_) {
        playEffectSound("beastRun.mp3");
        runSound_ = false;
    } else if (figure->multiple == 1) {
        runSound_ = true;
    }
    const Vec2 from = node->getPosition(), to = centre() + randomSpot(kWalkArea, nianLooks());
    faceTowards(*node, from, to);
    // The end of the leg may come after the layer or the beast has gone, so both are held weakly
    // and the position is searched again.
    const engine::NodeRef self = shared(), weak = figure->node;
    node->runAction(engine::Sequence::create(
        std::make_shared<engine::MoveTo>(legSeconds(from, to, figure->speed * float(figure->multiple)), to),
        std::make_shared<engine::CallFunc>([self, weak] {
            auto layer = self.lock<NianShouMainLayer>();
            if (!layer) return;
            for (int i = 0; i < int(layer->myNianShouList_.size()); ++i)
                if (layer->myNianShouList_[std::size_t(i)].node.lock() == weak.lock()) return layer->setOff(i);
        })));
}

// Shows the hit at once, without waiting for the server: the count goes up locally and the beast
// stops, turns red and plays its hit animation. It walks again when the answer drops a coin or
// when the slow-down timer fires, whichever comes first.
void NianShouMainLayer::hit(int position, Vec2 at) {
    Figure* figure = figureAt(position);
    if (!figure) return;
    // The answer names neither the beast nor the spot, so addCoin and leave rely on these two
    // values.
    selectIndex_ = position;
    chilckPos_ = at;
    blocker_.use();
    ++figure->count;
    if (auto node = figure->node.lock()) {
        part<QKLoadingBar>(*node, "bar_jindu")->setPercent(barPercent(figure->count, limit_));
        part<QKLabel>(*node, "txt_jindunumber")->setText(barText(figure->count, limit_));
        node->stopAllActions();
    }
    if (auto bomb = figure->bomb.lock<QKArmature>()) {
        bomb->setPosition(at);
        bomb->setVisible(true);
        const engine::NodeRef weakBomb = figure->bomb;
        // The burst is reused, so the listener of the previous hit is removed before a new one is
        // added; otherwise they would pile up.
        bomb->removeZQListener(QKARMATURE_COMPLETE);
        bomb->addZQListener(QKARMATURE_COMPLETE, [weakBomb](QKArmature&) {
            if (auto b = weakBomb.lock()) b->setVisible(false);
        });
        bomb->playByIndex(0, -1, -1, 0);
    }
    playEffectSound("firecracker.mp3");
    if (auto* armature = nodeArmature(figure->node)) {
        armature->playByIndex(kNianHit, -1, -1, 1);
        armature->setColor({255, 0, 0});
    }
    playEffectSound("beastHit.mp3");
    // Each hit makes the beast faster, from 1 up to kMostMultiple, and starts the slow-down over.
    // From 4 it takes three firings, 4500 ms without a hit, to get back to a walk.
    figure->multiple = std::min(figure->multiple + 1, kMostMultiple);
    stopTimer(figure->slowTimer);
    const engine::NodeRef weak = figure->node;
    figure->slowTimer = addTimer(kSlowMs, Timers::kForever, nullptr, [this, weak](double) {
        for (int i = 0; i < int(myNianShouList_.size()); ++i) {
            Figure& f = myNianShouList_[std::size_t(i)];
            if (f.node.lock() != weak.lock()) continue;
            if (--f.multiple <= 1) {
                stopTimer(f.slowTimer);
                f.multiple = 1;
                if (auto* armature = nodeArmature(f.node)) armature->playByIndex(kNianWalking, -1, -1, 1);
            }
            // The speed is read when a leg starts, so a new leg is needed for the lower multiple
            // to show.
            return setOff(i);
        }
    });
    stopTimer(hitTimer_);
    // The id is captured instead of the position, because the list may change before the delay is
    // over.
    const int id = figure->id;
    hitTimer_ = addTimer(kHitMs, 1, [this, id](double) {
        // The timer has run its single time, so its id is forgotten before anything else can try
        // to stop it.
        hitTimer_.reset();
        blocker_.release();
        nianBeasts().requestDaNianShou(id);
    });
}

// --- coins ------------------------------------------------------------------------------------------------------

engine::NodeRef NianShouMainLayer::makeCoin(int index, Vec2 at) {
    auto coin = QKPanel::create();
    coin->setSize({60, 60});
    coin->setAnchorPoint({0.5f, 0.5f});
    coin->setPosition(at);
    coin->setTouchEnabled(true);
    // The effect sits in the middle of the 60 by 60 panel.
    kit::EffectPlayer::play(*coin, kCoin, {.at = {30, 30}});
    find("img_bg")->addChild(coin, 1);
    // The tap only asks for the money. The coin stays until RemoveMoneyData confirms it, and the
    // index remembered here tells that listener which one to remove.
    onClick(*coin, [this, index] {
        selectMoneyIndex_ = index;
        nianBeasts().requestMoney(index);
    });
    dropMoneyList_.emplace(index, coin);
    return coin;
}

// Blocks touches while the coin hops to its landing spot. With an exit type the beast leaves once
// the coin is down; without one the block is released there.
void NianShouMainLayer::addCoin(const s2c::BeastMoney& money, Vec2 from, std::optional<int> exitType) {
    blocker_.use();
    // The beast hit last loses its red colour, plays the drop animation and starts walking again
    // at its present speed.
    if (Figure* figure = selectIndex_ ? figureAt(*selectIndex_) : nullptr) {
        if (auto* armature = nodeArmature(figure->node)) {
            armature->setColor({255, 255, 255});
            armature->playByIndex(kDropped, -1, -1, 1);
        }
        setOff(*selectIndex_);
    }
    auto coin = makeCoin(money.index.value_or(0), from).lock();
    const Vec2 target = centre() + landingSpot();
    std::vector<engine::FiniteActionPtr> hops;
    // Each hop takes a tenth of a second, so a path of five points lasts half a second.
    for (const Vec2& hop : hopPath(from, target))
        hops.push_back(std::make_shared<engine::MoveTo>(kNianHopSeconds, hop));
    const engine::NodeRef self = shared();
    hops.push_back(std::make_shared<engine::CallFunc>([self, exitType] {
        auto layer = self.lock<NianShouMainLayer>();
        if (!layer) return;
        // No release is needed on this path, because leave() ends the block itself.
        if (exitType) return layer->leave(std::nullopt, *exitType);
        layer->blocker_.release();
    }));
    coin->runAction(std::make_shared<engine::Sequence>(std::move(hops)));
}

void NianShouMainLayer::onRemoved(const DriveBeastInfo& info) {
    const int exitType = info.remveType.value_or(NianShouManager::kDrivenOn);
    // Money whose index is not yet on the field was dropped by the final hit. That coin flies
    // first and leave() follows when it lands; if there is none, the beast leaves at once.
    for (const s2c::BeastMoney& money : info.dropMoney)
        if (!dropMoneyList_.contains(money.index.value_or(0))) return addCoin(money, chilckPos_, exitType);
    leave(std::nullopt, exitType);
}

// Without a position the beast hit last is meant. The steps are: block touches, freeze the beast,
// play the leaving animation, then remove it and open the notice.
void NianShouMainLayer::leave(std::optional<int> position, int exitType) {
    const int at = position.value_or(selectIndex_.value_or(-1));
    Figure* figure = figureAt(at);
    // A beast whose time ran out opens no notice, since neither test matches.
    const auto notice = [exitType] {
        if (exitType == NianShouManager::kDrivenOn) nianBeasts().openNianShouTanChuLayer(NianShouManager::BeastStage_1);
        if (exitType == NianShouManager::kEscaped) nianBeasts().openNianShouTanChuLayer(NianShouManager::BeastStage_3);
    };
    auto node = figure ? figure->node.lock<QKWidget>() : nullptr;
    if (!node) {
        // The beast left already (its time ran out, or the field was drawn anew): what it held up is let go, and a
        // beast driven on or escaped still brings its notice.
        if (exitType != NianShouManager::kTimeUp) {
            blocker_.release(true);
            notice();
        }
        return;
    }
    blocker_.use();
    node->setTouchEnabled(false);
    auto* armature = nodeArmature(figure->node);
    if (armature) {
        armature->removeZQListener(QKARMATURE_UPDATE);
        armature->setColor({255, 255, 255});
    }
    node->stopAllActions();
    stopTimer(figure->slowTimer);
    // Keeps the tick from finding this beast's clock at zero again and starting a second departure
    // while the animation runs.
    figure->counting = false;
    part<QKWidget>(*node, "bg_name")->setVisible(false);
    part<QKWidget>(*node, "Panel_xueliang")->setVisible(false);
    const engine::NodeRef self = shared(), weak = figure->node;
    // Runs when the animation has finished, by which time the list may have changed, so the figure
    // is searched by its node. The notice comes last, after the beast is gone and the block is
    // released.
    const auto gone = [self, weak, notice] {
        auto layer = self.lock<NianShouMainLayer>();
        if (!layer) return;
        auto& list = layer->myNianShouList_;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->node.lock() == weak.lock()) {
                if (auto bomb = it->bomb.lock()) bomb->removeFromParent();
                list.erase(it);
                break;
            }
        if (auto n = weak.lock()) n->removeFromParent();
        layer->blocker_.release(true);
        notice();
    };
    // With no armature there is no animation to report its end, so the beast is removed straight
    // away.
    if (!armature) return gone();
    armature->removeZQListener(QKARMATURE_COMPLETE);
    armature->addZQListener(QKARMATURE_COMPLETE, [gone](QKArmature&) { gone(); });
    armature->playByIndex(kLeaving, -1, -1, 0);
}

// --- the one-second tick ----------------------------------------------------------------------------------------

void NianShouMainLayer::tick() {
    if (upActivityTime_ > 0) {
        upActivityTime_ -= 1;
        find<QKLabel>("txt_num_hd2")->setText(data::clockText(upActivityTime_));
    } else {
        // The timer is stopped before the layers are closed, and the return keeps the rest of the
        // tick from using widgets of a closed layer.
        stopTimer(tick_);
        nianBeasts().clossAllLayer();
        return;
    }
    for (std::size_t k = 0; k < awayLeft_.size(); ++k) {
        if (awayLeft_[k] > 0) {
            awayLeft_[k] -= 1;
            part<QKLabel>(*find("role_" + std::to_string(k + 1)), "txt_time")->setText(shortTime(awayLeft_[k]));
            continue;
        }
        find("role_" + std::to_string(k + 1))->setTouchEnabled(false);
        // Rebuilding refills awayLeft_, the list this loop is walking, so the loop must end here.
        // The remaining clocks lose nothing, as they are computed afresh from the present time.
        buildAway(true);
        break;
    }
    // The visible hint marks a running countdown. Hiding it when time is up means the next beast
    // is requested once and not on each following tick.
    if (find("img_tishi")->isVisible()) {
        if (upNianshoutime_ > 0) {
            upNianshoutime_ -= 1;
            find<QKLabel>("txt_time_ns")->setText(data::clockText(upNianshoutime_));
        } else {
            find("img_tishi")->setVisible(false);
            nianBeasts().requestRefreshBeast();
        }
    }
    // Leaving changes the list: walk the figures by their nodes.
    std::vector<engine::NodeRef> nodes;
    for (const Figure& figure : myNianShouList_)
        if (figure.counting) nodes.push_back(figure.node);
    for (const engine::NodeRef& node : nodes) {
        for (int i = 0; i < int(myNianShouList_.size()); ++i) {
            Figure& figure = myNianShouList_[std::size_t(i)];
            // Leaving can take figures out during this walk, so each one is matched by node again
            // and must still be counting.
            if (figure.node.lock() != node.lock() || !figure.counting) continue;
            if (figure.leftTime.value_or(0) > 0) {
                figure.leftTime = *figure.leftTime - 1;
                if (auto n = figure.node.lock())
                    part<QKLabel>(*n, "txt_time")->setText(data::clockText(*figure.leftTime));
            } else {
                figure.counting = false;
                leave(i, NianShouManager::kTimeUp);
            }
            break;
        }
    }
}

}  // namespace nf::new_year_beast

/*
 * Plays a scripted scene by turning its commands into walks, animations, numbers, effects and
 * dialogue. Control runs from doActions through startCommand, which may put a timer in between, to
 * runCommand and the handler of the kind. A handler reports the end of its command through
 * onActionEnd, at once or from a later callback, and doActions moves to the next step when
 * running_, the count of open commands, is back at zero. Ends reported by actions and listeners go
 * through live(), which drops them once the movie is stopped or destroyed.
 */
#include "game/fight/view/MoiveLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/ActionComposite.h"
#include "engine/ActionInstant.h"
#include "engine/ActionProperty.h"
#include "engine/Armature.h"
#include "engine/AudioPlayer.h"
#include "engine/Ease.h"
#include "engine/SkeletonData.h"
#include "framework/core/Director.h"
#include "framework/core/Game.h"
#include "framework/core/Log.h"
#include "framework/core/StringUtils.h"
#include "game/common/GameConfig.h"
#include "game/data/RoleTable.h"
#include "game/data/TownTables.h"
#include "game/fight/view/FighterArmature.h"
#include "game/fight/view/MapLayer.h"
#include "game/fight/view/MoiveTipLayer.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabelBMFont.h"

namespace nf::fight {

namespace {

using data::MoiveCommand;

// The story is told close up: its actors stand larger than the figures of the grid that walk on after it.
constexpr float kActorScale = 0.85f;
// With the actor at y 100 a number begins at 300, has risen to 340 after its first move, and fades
// out on the way to 410: both rises are measured from the beginning point.
constexpr float kNumberRise = 200, kNumberFirstRise = 40, kNumberLastRise = 110;
constexpr double kFlightSeconds = 0.3;
constexpr int kNumberZ = 10000;
const std::string kStand = "stand", kMove = "move";

float animFps() {
    const auto* config = Game::current().find<GameConfig>();
    return config ? float(config->ANIM_FPS) : 24.0f;
}

engine::FiniteActionPtr callAction(std::function<void()> fn) {
    return std::make_shared<engine::CallFunc>(std::move(fn));
}

/// A point of the script: as written with pos_type 1, else mirrored about the screen's middle.
engine::Vec2 scriptPoint(data::MoivePoint p, int posType) {
    // On a screen 960 wide, a point written at x 200 lands at 760 with any pos_type but 1; y is
    // not touched.
    return {posType == 1 ? p.x : MapLayer::screenWidth() - p.x, p.y};
}

/// The effect armature effectId + "_anim", when its file is there.
std::shared_ptr<engine::Armature> effectOf(const std::string& effectId) {
    auto* cache = engine::ArmatureDataCache::current();
    if (effectId.empty() || !cache || !cache->addArmatureFromFile("effect/" + effectId + ".xml")) return nullptr;
    auto effect = engine::Armature::create(effectId + "_anim");
    if (effect) effect->setAnimationFps(animFps());
    return effect;
}

// These two kinds hang on the source actor's panel and travel with it. Adding and removing an
// effect must agree on this test, or a tag would be searched for under the wrong parent.
bool effectOnActor(int effectType) { return effectType == 0 || effectType == 5; }
/// The kinds that play in place; every other kind flies to its destination actor.
bool effectInPlace(int effectType) { return effectType >= 0 && effectType <= 10 && effectType != 3 && effectType != 4; }

}  // namespace

MoiveLayer::MoiveLayer(const data::MoiveScriptRow& row, std::function<void()> onEnd, std::function<bool()> autoPlay)
    : mapId_(row.mapId),
      bgm_(row.bgm),
      script_(data::parseMoiveScript(row.target, row.actions)),
      onEnd_(std::move(onEnd)),
      autoPlay_(std::move(autoPlay)) {
    setClassName("MoiveLayer");
    setSizeType(SizeType::Absolute);
    setContentSize(MapLayer::screenSize());
    setAnchorPoint({0, 0});
    setPosition({0, 0});
    auto background = MapLayer::createBackground(mapId_);
    addChild(background);
    if (auto back = MapLayer::createMapEffect(false, mapId_, background->getContentSize())) background->addChild(back);
    if (auto front = MapLayer::createMapEffect(true, mapId_, background->getContentSize()))
        addChild(front, kFrontEffectZ);
    initTarget();
}

MoiveLayer::~MoiveLayer() {
    *alive_ = false;
    // The armatures are shared and may outlast the movie, while their listeners hold a bare this.
    for (auto& [number, actor] : targetList_) actor.armature->setMovementListener(nullptr);
}

// alive_ is the last member declared, so it is destroyed first and the weak pointer has expired
// before the other members go. The order of the tests matters: stopped_ belongs to the movie and
// can be read only after the weak pointer has shown that the movie still exists.
std::function<void()> MoiveLayer::live(std::function<void()> fn) {
    return [weak = std::weak_ptr<bool>(alive_), this, fn = std::move(fn)] {
        if (!weak.expired() && !stopped_ && fn) fn();
    };
}

void MoiveLayer::initTarget() {
    const auto* player = Game::current().find<model::MainPlayer>();
    int number = 0;
    for (const data::MoiveActor& a : script_.target) {
        // The number counts failed actors as well, so commands keep their targets: if the second
        // of three actors has no image, the others are still 1 and 3.
        ++number;
        std::string image;
        // Role 0 on an actor that is not an NPC stands for the player's own hero, taken from the
        // profession.
        const int roleId = a.roleId != 0 || a.isNpc ? a.roleId : (player ? player->getProfession() : 0);
        if (a.isNpc) {
            if (const data::NPCRow* npc = data::NPCData().objectByID(roleId)) image = npc->image;
        } else if (const data::RoleRow* role = data::RoleData().objectByID(roleId)) {
            image = role->image;
        }
        if (image.empty()) {
            logError("story movie: no hero or NPC " + std::to_string(roleId) + " for actor " + std::to_string(number));
            continue;
        }
        auto armature = createFighterArmature(image, kStandardRig);
        if (!armature) {
            logError("armature" + image + "create error");
            continue;
        }
        armature->setAnimationFps(animFps());
        armature->setScaleY(kActorScale);
        armature->setScaleX(a.forward == 2 ? -kActorScale : kActorScale);
        armature->play(kStand, 1);
        auto panel = engine::Node::create();
        panel->setContentSize(armature->getContentSize());
        panel->addChild(armature);
        if (auto shadow = QKImage::create("ui_new/fight/shadow.png")) panel->addChild(shadow, kShadowZ);
        panel->setPosition(scriptPoint(a.pos, a.pos_type));
        addChild(panel);
        targetList_[number] = {panel, armature};
    }
}

engine::Node* MoiveLayer::actor(int number) const {
    const auto it = targetList_.find(number);
    return it == targetList_.end() ? nullptr : it->second.panel.get();
}

const MoiveLayer::Actor* MoiveLayer::actorOf(int number, const char* what) const {
    const auto it = targetList_.find(number);
    if (it != targetList_.end()) return &it->second;
    logError(std::string("story movie: no actor ") + std::to_string(number) + " for " + what);
    return nullptr;
}

void MoiveLayer::start() {
    if (started_ || stopped_) return;
    started_ = true;
    m_moive_step = 1;
    m_action_step = 1;
    running_ = 0;
    timerList_.clear();
    doActions();
    // stopped_ is read again because doActions() can run a script of instant commands to its end,
    // and the end callback may have stopped the movie.
    if (!bgm_.empty() && !stopped_)
        if (auto* audio = engine::AudioPlayer::current()) audio->playMusic("sound/bgmusic/" + bgm_, true);
}

void MoiveLayer::stopAllTimer() {
    // The flag goes up first and is not lowered again, so ends that arrive later are dropped by
    // live() and start() does nothing from here on.
    stopped_ = true;
    auto& director = the<Director>();
    for (TimerId id : timerList_) director.removeTimer(id);
    timerList_.clear();
    timers_.clear();
    if (auto* audio = engine::AudioPlayer::current()) audio->stopMusic();
}

// --- the script ---------------------------------------------------------------------------------------------------

void MoiveLayer::doActions() {
    // Example: a step holds an instant move and a 0.5 s walk. running_ goes 1, 0, 1, so the method
    // returns with the step still open; the end of the walk brings running_ to 0 and calls it
    // again, and with no command left to start it goes on to the next step.
    while (!stopped_ && !ended_) {
        if (m_moive_step < 1 || m_moive_step > int(script_.actions.size())) return doMoiveEnd();
        // Other commands of the step may end while a dialogue is open and call in here; they must
        // not start what follows the dialogue.
        if (waitingDialogue_) return;
        const data::MoiveStep& step = script_.actions[std::size_t(m_moive_step - 1)];
        // Commands that end while they start are counted, not followed: this loop goes on from them.
        starting_ = true;
        while (m_action_step <= int(step.size()) && !stopped_) {
            const MoiveCommand& command = step[std::size_t(m_action_step - 1)];
            // Moved on before the command starts, so that a later entry resumes behind it and does
            // not start it twice.
            ++m_action_step;
            ++running_;
            // Raised before startCommand, so a dialogue that is itself delayed holds back the rest
            // of its step during the delay too.
            if (command.action_type == MoiveCommand::kDialogue) waitingDialogue_ = true;
            startCommand(command);
            if (waitingDialogue_) break;
        }
        starting_ = false;
        if (running_ > 0 || waitingDialogue_) return;
        // Every command of the step has ended.
        ++m_moive_step;
        m_action_step = 1;
    }
}

void MoiveLayer::onActionEnd() {
    running_ = std::max(0, running_ - 1);
    if (!starting_) doActions();
}

// Example: a step holds a walk, a dialogue and a number. With the box open running_ is 2; reading
// takes it to 1 and doActions starts the number while the walk continues. The flag has to fall
// before onActionEnd, as doActions returns while it is set, and the box is hidden first because
// the next dialogue may show it again within that call.
void MoiveLayer::dialTouchEnd() {
    if (stopped_ || !waitingDialogue_) return;
    waitingDialogue_ = false;
    if (dial_layer_) dial_layer_->setVisible(false);
    onActionEnd();
}

void MoiveLayer::doMoiveEnd() {
    if (ended_) return;
    ended_ = true;
    // The scene takes the movie away from here: it lives to the end of this call.
    auto keep = shared_from_this();
    if (onEnd_) onEnd_();
}

void MoiveLayer::startCommand(const MoiveCommand& command) {
    if (command.delay <= 0) return runCommand(command);
    // The id is known when addTimer returns, after the callback has been built, so the callback
    // reads it through a shared cell. Delays are written in seconds: 0.5 becomes a timer of 500
    // ms.
    auto id = std::make_shared<TimerId>(0);
    *id = the<Director>().addTimer(timers_, command.delay * 1000, 1, nullptr, [this, command, id](double) {
        std::erase(timerList_, *id);
        if (!stopped_) runCommand(command);
    });
    timerList_.push_back(*id);
}

// Each branch has to lead to one onActionEnd per command, now or later: with none the step would
// wait forever, and a second one could close it early.
void MoiveLayer::runCommand(const MoiveCommand& command) {
    switch (command.action_type) {
        case MoiveCommand::kMove:
            return doMoveAction(command);
        case MoiveCommand::kHurt:
            return doHurtAction(command);
        case MoiveCommand::kAnimation:
            return doActionByName(command);
        case MoiveCommand::kDialogue:
            return doDialAction(command);
        case MoiveCommand::kEffect:
            return doSkillEffectAction(command);
        case MoiveCommand::kRemoveEffect:
            return removeSkillEffectAction(command);
        default:
            // A command the movie does not know is passed over, so that the movie never waits on it.
            logError("story movie: no command of kind " + std::to_string(command.action_type));
            return onActionEnd();
    }
}

void MoiveLayer::playSound(const std::string& sound) const {
    if (sound.empty()) return;
    const auto* player = Game::current().find<model::MainPlayer>();
    const std::string file = data::moiveSoundFor(sound, player ? player->getSex() : 1);
    if (auto* audio = engine::AudioPlayer::current(); audio && !file.empty()) audio->playEffect("sound/" + file);
}

// --- the commands -------------------------------------------------------------------------------------------------

void MoiveLayer::doMoveAction(const MoiveCommand& command) {
    const Actor* a = actorOf(command.targetId, "a move");
    if (!a) return onActionEnd();
    const engine::Vec2 to = scriptPoint(command.pos, command.pos_type);
    a->armature->setScaleX(to.x >= a->panel->getPositionX() ? kActorScale : -kActorScale);
    // No time means a jump: the actor is placed, stands, and the command ends within this call.
    if (command.action_time <= 0) {
        a->panel->setPosition(to);
        a->armature->play(kStand, 1);
        return onActionEnd();
    }
    a->armature->play(kMove, 1);
    // A walk still under way (a delayed one of the same step) goes on beside this one: each ends its own command.
    a->panel->runAction(engine::Sequence::create(std::make_shared<engine::MoveTo>(command.action_time, to),
                                                 callAction(live([this, armature = a->armature] {
                                                     armature->play(kStand, 1);
                                                     onActionEnd();
                                                 }))));
}

void MoiveLayer::doHurtAction(const MoiveCommand& command) {
    const Actor* a = actorOf(command.targetId, "a number");
    if (!a) return onActionEnd();
    auto label = QKLabelBMFont::create();
    label->setFntFile(command.hurt < 0 ? "font/damage.fnt" : "font/addHp.fnt");
    label->setText(command.hurt > 0 ? "-" + text::numberText(command.hurt) : text::numberText(std::abs(command.hurt)));
    const engine::Vec2 start = a->panel->getPosition() + engine::Vec2{0, kNumberRise};
    label->setPosition(start);
    label->setCascadeOpacityEnabled(true);
    label->setScale(0);
    label->setOpacity(128);
    addChild(label, kNumberZ);
    const auto rate = engine::Ease{engine::EaseType::In, 2};
    // The command stays open for 0.8 s: 0.2 to pop up, 0.2 held and 0.4 to fade. The easing covers
    // the first part alone, and the last move climbs a further 70, from 40 to 110 above the
    // beginning point.
    label->runAction(engine::Sequence::create(
        std::make_shared<engine::EaseAction>(
            engine::Spawn::create(std::make_shared<engine::FadeTo>(0.2, 255),
                                  std::make_shared<engine::ScaleTo>(0.2, 1.0f),
                                  std::make_shared<engine::MoveBy>(0.2, engine::Vec2{0, kNumberFirstRise})),
            rate),
        std::make_shared<engine::DelayTime>(0.2),
        engine::Spawn::create(std::make_shared<engine::FadeTo>(0.4, 0),
                              std::make_shared<engine::MoveTo>(0.4, start + engine::Vec2{0, kNumberLastRise})),
        std::make_shared<engine::RemoveSelf>(), callAction(live([this] { onActionEnd(); }))));
}

void MoiveLayer::doActionByName(const MoiveCommand& command) {
    const Actor* a = actorOf(command.targetId, "an animation");
    playSound(command.sound);
    if (!a) return onActionEnd();
    if (!a->armature->hasMovement(command.action_name)) {
        logError("story movie: actor " + std::to_string(command.targetId) + " has no movement " + command.action_name);
        return onActionEnd();
    }
    // An animation the actor still plays for an earlier command loses its listener here: that command ends now.
    finishAnimation(command.targetId);
    const std::string after = command.end_action != command.action_name ? command.end_action : std::string();
    animationEnds_[command.targetId] = live([this] { onActionEnd(); });
    // The armature owns this listener, so it is captured weakly; a shared pointer would form a
    // cycle and keep the armature alive.
    a->armature->setMovementListener(
        [this, armature = std::weak_ptr<engine::Armature>(a->armature), after, name = command.action_name,
         id = command.targetId,
         alive = std::weak_ptr<bool>(alive_)](engine::Armature::MovementEvent event, const std::string& movement) {
            // Another movement started over this one (a walk of a later command) ends the command as if it had played.
            const bool interrupted = event == engine::Armature::MovementEvent::Start && movement != name;
            if (alive.expired() || (event != engine::Armature::MovementEvent::Complete && !interrupted)) return;
            auto held = armature.lock();
            if (!held) return;
            held->setMovementListener(nullptr);
            // After an interruption the newer movement is left running; the end action is for an
            // animation that played out.
            if (!interrupted && !after.empty() && held->hasMovement(after)) held->play(after, 1);
            finishAnimation(id);
        });
    a->armature->play(command.action_name, 0);
}

// The entry is taken out before done() runs, because done() may carry the script on and start
// another animation on the same actor; erasing afterwards would lose that new entry. An actor with
// no open animation is passed over.
void MoiveLayer::finishAnimation(int actor) {
    const auto it = animationEnds_.find(actor);
    if (it == animationEnds_.end()) return;
    const std::function<void()> done = std::move(it->second);
    animationEnds_.erase(it);
    done();
}

void MoiveLayer::doDialAction(const MoiveCommand& command) {
    // One box serves the whole movie and is built at the first dialogue. The command does not end
    // here: the box's read callback reaches dialTouchEnd, which ends it.
    if (!dial_layer_) {
        dial_layer_ = makeLayer<MoiveTipLayer>(live([this] { dialTouchEnd(); }), autoPlay_);
        addChild(dial_layer_, kDialogueZ);
    }
    dial_layer_->setVisible(true);
    dial_layer_->showTip(command);
}

void MoiveLayer::doSkillEffectAction(const MoiveCommand& command) {
    auto effect = effectOf(command.effectId);
    if (!effect) return onActionEnd();
    // What the kind needs is looked up before the effect is attached, and a missing part ends the
    // command, so the step does not wait on an effect that was not shown.
    const Actor* source = effectOnActor(command.effectType) ? actorOf(command.target_srcId, "an effect") : nullptr;
    if (effectOnActor(command.effectType) && !source) return onActionEnd();
    const Actor* destination = effectInPlace(command.effectType) ? nullptr : actorOf(command.target_desId, "a flight");
    if (!effectInPlace(command.effectType) && !destination) return onActionEnd();
    if (command.tag != 0) effect->setTag(command.tag);
    // The point is taken as written, relative to the parent chosen below; pos_type 2 mirrors the
    // picture but, unlike scriptPoint, does not move it.
    effect->setPosition({command.pos.x, command.pos.y});
    if (command.pos_type == 2) effect->setScaleX(-1);
    playSound(command.sound);
    switch (command.effectType) {
        case 0:
            source->panel->addChild(effect);
            break;
        case 5:
            source->panel->addChild(effect, kBehindZ);
            break;
        case 6:
        case 7:
            addChild(effect, kBehindZ);
            break;
        case 8:
        case 9:
        case 10:
            addChild(effect, kOverZ);
            break;
        default: {
            // The source is optional here: without it the effect is drawn at plain kOverZ.
            const engine::Node* over = actor(command.target_srcId);
            addChild(effect, kOverZ + (over ? over->getLocalZOrder() : 0));
        }
    }
    if (!effectInPlace(command.effectType)) {
        effect->playByIndex(0, 1);
        // The goal is read once, so an actor that walks during the 0.3 s is not followed.
        effect->runAction(engine::Sequence::create(
            std::make_shared<engine::MoveTo>(kFlightSeconds, destination->panel->getPosition()),
            std::make_shared<engine::RemoveSelf>(), callAction(live([this] { onActionEnd(); }))));
        return;
    }
    // A looping effect has no end to wait for, so its command ends now and the effect stays until
    // a remove command names its tag or the movie goes.
    if (command.loop) {
        effect->playByIndex(0, 1);
        return onActionEnd();
    }
    const std::weak_ptr<engine::Armature> weak = effect;
    effect->setMovementListener(
        [weak, done = live([this] { onActionEnd(); })](engine::Armature::MovementEvent event, const std::string&) {
            if (event != engine::Armature::MovementEvent::Complete) return;
            if (auto held = weak.lock()) {
                held->setMovementListener(nullptr);
                held->removeFromParent();
            }
            done();
        });
    effect->playByIndex(0, 0);
}

// Kind and source must match those the effect was started with, as they select the parent
// searched: an effect of kind 0 on actor 2 is found under that actor's panel alone. With tag 0, or
// when the holder or the effect is missing, nothing is removed and the command still ends.
void MoiveLayer::removeSkillEffectAction(const MoiveCommand& command) {
    if (command.tag != 0) {
        engine::Node* holder = effectOnActor(command.effectType) ? actor(command.target_srcId) : this;
        if (engine::Node* effect = holder ? holder->getChildByTag(command.tag) : nullptr) effect->removeFromParent();
    }
    onActionEnd();
}

}  // namespace nf::fight

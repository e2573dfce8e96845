#pragma once
// The story movie before the first fight of some stages: actors on a battlefield picture walk, strike, take damage,
// throw effects and speak, one step of the script after the other. The commands of a step run side by side up to a
// dialogue, which holds the rest of its step until it has been read; a step is done once every command it started
// has ended. When the last step is done the movie hands back to the fight scene, which lets the fighters walk on.
//
// Draw order: the background (with the map's back effect), the actors, the map's front effect (1000), the dialogue
// box (1001); effects by their kind (behind an actor, over the movie, in front of everything).
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "framework/core/Scope.h"
#include "framework/core/Timers.h"
#include "game/data/MoiveScript.h"
#include "widgets/QKPanel.h"

namespace nf::data {
struct MoiveScriptRow;
}
namespace nf::engine {
class Armature;
}

namespace nf::fight {

class MoiveTipLayer;

class MoiveLayer final : public QKPanel {
public:
    static constexpr int kFrontEffectZ = 1000, kDialogueZ = 1001, kShadowZ = -1001, kBehindZ = -1000, kOverZ = 10001;

    /// Builds the background and the actors; nothing plays before start(). onEnd is the scene's moiveEnd;
    /// autoPlay tells whether one-key play runs (its dialogues read on by themselves).
    MoiveLayer(const data::MoiveScriptRow& row, std::function<void()> onEnd, std::function<bool()> autoPlay = {});
    ~MoiveLayer() override;

    /// Starts the script and the music, once the scene holds the movie: a script that ends at once still ends
    /// through the scene.
    void start();
    /// Removes every pending delay and stops the music; nothing of the movie acts afterwards.
    void stopAllTimer();
    /// The player has read the dialogue: the rest of its step starts.
    void dialTouchEnd();

    /// The step playing, from 1; past the last once the movie has ended.
    int step() const { return m_moive_step; }
    bool ended() const { return ended_; }
    /// Commands of the step started and not yet ended.
    int running() const { return running_; }
    /// The actor panel of an actor number, or null.
    engine::Node* actor(int number) const;
    MoiveTipLayer* dialogue() const { return dial_layer_.get(); }

private:
    struct Actor {
        std::shared_ptr<engine::Node> panel;
        std::shared_ptr<engine::Armature> armature;
    };

    void initTarget();
    /// Ends the animation command the actor still plays, if any.
    void finishAnimation(int actor);
    void doActions();
    void doMoiveEnd();
    void onActionEnd();
    void startCommand(const data::MoiveCommand& command);
    void runCommand(const data::MoiveCommand& command);
    void doMoveAction(const data::MoiveCommand& command);
    void doHurtAction(const data::MoiveCommand& command);
    void doActionByName(const data::MoiveCommand& command);
    void doDialAction(const data::MoiveCommand& command);
    void doSkillEffectAction(const data::MoiveCommand& command);
    void removeSkillEffectAction(const data::MoiveCommand& command);
    const Actor* actorOf(int number, const char* what) const;
    void playSound(const std::string& sound) const;
    /// A callback that runs only while the movie plays on.
    std::function<void()> live(std::function<void()> fn);

    int mapId_;
    std::string bgm_;
    data::MoiveScript script_;
    std::function<void()> onEnd_;
    std::function<bool()> autoPlay_;
    std::map<int, Actor> targetList_;
    /// The end of the animation command each actor still plays, by actor number.
    std::map<int, std::function<void()>> animationEnds_;
    int m_moive_step = 1;
    /// The next command of the step to start, from 1; apart from running_, so that an early read of a dialogue
    /// neither shows it again nor skips what follows it.
    int m_action_step = 1;
    int running_ = 0;
    bool waitingDialogue_ = false, starting_ = false, started_ = false, ended_ = false, stopped_ = false;
    std::vector<TimerId> timerList_;
    std::shared_ptr<MoiveTipLayer> dial_layer_;
    Scope timers_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace nf::fight

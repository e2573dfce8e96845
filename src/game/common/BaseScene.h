#pragma once
// Every scene of the game: one base screen holds all the scene's screens, first the scene's own bottom screen, then
// whatever the screen stack opens over it. The scene turns the engine's enter and exit into the screens' life-cycle
// calls and the stack's hooks, answers which screen is on top, and tears everything down when it is left.
#include <any>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/SceneManager.h"
#include "game/common/BaseLayer.h"

namespace nf {

class BaseScene : public ManagedScene {
public:
    explicit BaseScene(std::any data = {});
    ~BaseScene() override;

    /// A scene whose bottom screen is the given one (screens brought up on a scene of their own).
    static std::shared_ptr<BaseScene> withBottom(const LayerPtr& bottom);
    /// A scene over a new screen of class T.
    template <class T>
    static std::shared_ptr<BaseScene> sceneOf() {
        return withBottom(makeLayer<T>());
    }

    void enter(const SceneData& data) override;
    void leave() override;
    bool isLeft() const { return left_; }

    /// The scene has entered: forwards to every screen. Scenes override it for their music and start-up.
    virtual void onSceneEnter();
    /// The scene stops running: forwards to every screen (a left scene does nothing).
    virtual void onSceneExit();
    /// Forwards onShow and reShow to every screen (after a reconnect).
    void onShow();
    void reShow();

    void addLayer(const LayerPtr& layer);
    void removeLayer(BaseLayer& layer, bool cleanup = true);
    /// Null once the scene was left.
    BaseLayer* getBaseLayer() const { return baseLayer_.get(); }
    /// The first screen attached, null when none or the scene was left.
    BaseLayer* getButtomLayer() const;
    /// The top screen, skipping toasts, the announcement banner and the loading overlay; null when none qualifies.
    BaseLayer* getTopLayer() const;
    /// Whether a class name never counts as the top screen.
    static bool isOverlayClass(std::string_view className);

    const std::any& data() const { return data_; }

    // Engine notifications, turned into the hooks above.
    void onEnter() override;
    void onExit() override;

private:
    std::any data_;
    engine::NodePtr mainLayer_;
    LayerPtr baseLayer_;
    bool left_ = false;
    bool exited_ = true;  // not running: an exit was already sent, or it never entered
};

/// The scene the player is in (a BaseScene once the game has started), or null.
BaseScene* currentScene();
/// Whether that scene is a fight's or its result's: a screen opened there goes with it when the fight is left.
bool inFightScene();

/// Scene names and the module paths of their classes.
namespace SceneType {
inline constexpr std::string_view DEFAULT = "logic.default.DefaultScene";
inline constexpr std::string_view LOGIN = "logic.login.LoginScene";
inline constexpr std::string_view LOGINNOTICE = "logic.login.LoginNoticeScene";
inline constexpr std::string_view CREATEPLAYER = "logic.login.CreatePlayerScene";
inline constexpr std::string_view NOTE = "logic.note.NoteScene";
inline constexpr std::string_view HOME = "logic.home.HomeScene";
inline constexpr std::string_view MISSION = "logic.mission.MissionScene";
inline constexpr std::string_view ARMY = "logic.army.ArmyScene";
inline constexpr std::string_view FIGHT = "logic.fight.FightScene";
inline constexpr std::string_view FIGHTRESULT = "logic.fight.FightResultScene";
inline constexpr std::string_view THIRTYSIX = "logic.thirtysix.ThirtySixMainScene";
inline constexpr std::string_view ACTIVITY = "logic.activity.ActivityScene";
inline constexpr std::string_view BATTLE = "logic.battle.BattleScene";
inline constexpr std::string_view BATTLERESULT = "logic.battle.BattleResultScene";
}  // namespace SceneType

}  // namespace nf

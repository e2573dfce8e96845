#pragma once
// The developer updater's screen (reached from the developer entry scene): the development resource server's host
// and port, the target revision, the revision the client holds, Update, Cancel and Clear, the debug-panel switch
// for the next start, and the fetch's progress. It hands over to its caller's continuation once: after a finished
// update, on Cancel, or at once when the updater's record says not to show it.
#include <functional>
#include <memory>
#include <string_view>

#include "engine/Math.h"
#include "framework/core/SceneManager.h"
#include "framework/editor/ResourceUpdate.h"

namespace nf {

class QKLabel;
class QKLoadingBar;
class QKTextField;

class UpdateScene final : public ManagedScene {
public:
    static constexpr std::string_view kPath = "DIDezazeruv.update.updateScene";

    /// Shows the screen in place of the running scene and returns it.
    static std::shared_ptr<UpdateScene> run(std::function<void()> continuation);
    UpdateScene(engine::Size size, std::function<void()> continuation);
    ~UpdateScene() override;

    /// Lets the device sleep again and hands over, once.
    void leaveScene();
    editor::ResourceUpdate& resourceUpdate() { return *resourceUpdate_; }

    QKTextField *ipField = nullptr, *portField = nullptr, *versionTextField = nullptr;
    QKLabel *nowVersionLabel = nullptr, *updateBtn = nullptr, *cancelBtn = nullptr, *clearBtn = nullptr;
    QKLabel *logSwitch = nullptr, *percentLabel = nullptr, *loadingFile = nullptr, *versionLabel = nullptr;
    QKLoadingBar* loadBar = nullptr;

private:
    void initUI(engine::Size size);
    void onUpdate();
    void onClear();
    void onLogSwitch();
    void showPercent();
    void showDebugState();

    std::function<void()> callBackFunc_;
    std::unique_ptr<editor::ResourceUpdate> resourceUpdate_;
    bool handedOver_ = false;
};

}  // namespace nf

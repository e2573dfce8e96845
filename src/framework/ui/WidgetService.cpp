/*
 * Joins the widget host and the touch dispatcher to the game services found at construction. Each
 * service is optional: without it, its connection is left out. Widget events leave through the
 * host's sinks, input arrives through the router, and frame keeps the touch time current.
 */
#include "framework/ui/WidgetService.h"

#include <string>

#include "framework/core/Clock.h"
#include "framework/core/Director.h"
#include "framework/core/InputService.h"
#include "framework/core/Log.h"
#include "framework/core/SceneManager.h"
#include "host/Input.h"

namespace nf {

WidgetService::WidgetService() {
    Game& game = Game::current();
    if (auto* director = game.find<Director>()) {
        // The captured pointer does not own the director, which must outlive the use of this sink.
        host_.setEventSink([director](std::uint64_t target, std::string_view name) {
            // The bus copies the name when it looks it up, so a view of the caller's text is enough.
            director->events().dispatchTo(target, Event<>{name});
        });
        // Seeds the touch clock, so input arriving before the first frame call already has the
        // director's time.
        touches_.setTime(director->clock().now());
    }
    host_.setErrorSink([](std::string_view message) { logError(message); });
    touches_.setTrace([](std::string_view line) { logDebug("touch: " + std::string(line)); });
    host_.screenKeyboard = host::hasScreenKeyboard();
    if (auto* scenes = game.find<SceneManager>())
        touches_.setRootProvider([scenes]() -> engine::NodePtr { return scenes->currentScene(); });
    if (auto* input = game.find<InputService>()) touches_.attach(input->router());
}

WidgetService::~WidgetService() { touches_.detach(); }

void WidgetService::frame() {
    if (auto* director = Game::current().find<Director>()) touches_.setTime(director->clock().now());
}

}  // namespace nf

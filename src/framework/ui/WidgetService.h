#pragma once
// Connects the widget layer to the game: the widget host raises widget events on the director's event bus (with the
// widget's id as target) and reports content faults to the log; the touch dispatcher takes the game's input for
// the running scene. One per game, built after the input, director and scene services.
#include "framework/core/Game.h"
#include "widgets/TouchDispatcher.h"
#include "widgets/WidgetHost.h"

namespace nf {

class WidgetService final : public Service {
public:
    WidgetService();
    ~WidgetService() override;

    WidgetHost& host() { return host_; }
    TouchDispatcher& touches() { return touches_; }
    /// Once a frame, before the frame's work: the touches' clock follows the director's (double clicks and the
    /// touch-began delay read it).
    void frame();

private:
    WidgetHost host_;
    TouchDispatcher touches_;
};

}  // namespace nf

#pragma once
// What a screen offers the tutorial: the hooks a guide step runs on it when the step begins and when it ends, found
// by asking the top screen for this interface. Each does nothing unless the screen overrides it.
#include <optional>

namespace nf {

class QKWidget;

class GuideHooks {
public:
    virtual ~GuideHooks() = default;
    /// The town brings the page or column that holds the widget into view.
    virtual void turnChangeTowidget(QKWidget& /*widget*/) {}
    /// The campaign map blocks its paging while a guide points into it.
    virtual void setGuideBlockViisble(bool /*show*/, std::optional<bool> /*forced*/) {}
    /// The line-up editor lets only new heroes onto position n (0: no restriction), or only the hero at one
    /// position onto another.
    virtual void setGuideMode(int /*position*/) {}
    virtual void setChangePosGuide(int /*from*/, int /*to*/) {}
    /// A screen that a guide drives shows its guided look (tasks, a hero's details).
    virtual void SetGuideMode(bool /*on*/) {}
    virtual void setHechengOutViewScrollView(bool /*enabled*/) {}
    /// A hub scrolls its list to an end for the guide (1 the end, 2 the start, 3 the end without inertia), and back.
    virtual void setTableViewTop(int /*mode*/) {}
    virtual void setTableViewTopEnd() {}
};

}  // namespace nf

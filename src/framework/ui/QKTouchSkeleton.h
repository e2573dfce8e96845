#pragma once
// A skeleton animation that can be tapped like a widget and treated like an armature by code that stops and resumes
// armatures: a touch panel covers its box above its origin, and stopping or resuming it changes nothing.
#include <functional>
#include <memory>
#include <string_view>

#include "widgets/QKArmature.h"
#include "widgets/QKPanel.h"

namespace nf {

class QKTouchSkeleton final : public QKArmature {
public:
    /// Switches the skeleton and its touch panel together.
    void setTouchEnabled(bool on);
    /// A click handler on the skeleton and on its touch panel.
    void addClickListener(std::function<void(QKWidget&)> handler);
    void stop() override {}
    void resume() override {}
    QKPanel* touchPanel() const { return touchPanel_.get(); }

private:
    friend std::shared_ptr<QKTouchSkeleton> IMSpCreate(std::string_view file);
    std::shared_ptr<QKPanel> touchPanel_;
};

/// The skeleton of a file (a built skeleton description), wrapped; null when none can be made of it.
std::shared_ptr<QKTouchSkeleton> IMSpCreate(std::string_view file);

}  // namespace nf

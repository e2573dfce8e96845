#pragma once
// The banner of the fight's and the battle's controls with the name of the skill a fighter casts: over the middle
// of the screen, shown for 1.6 s of the fight's clock, a new name replacing the one before.
#include <string>

#include "framework/core/Scope.h"
#include "framework/core/Timers.h"

namespace nf {
class QKLabelBMFont;
class QKWidget;
}  // namespace nf

namespace nf::fight {

class SkillNameBanner {
public:
    static constexpr double kShownMs = 1600;
    static constexpr float kY = 500;
    static constexpr int kZ = 1000;

    /// Made hidden on the controls' root; its timer ends with owner.
    SkillNameBanner(QKWidget& root, const Scope& owner);
    void show(const std::string& name);
    /// Stops what the banner runs (the controls are removed).
    void stop();
    QKWidget* panel() const { return panel_; }

private:
    const Scope* owner_;
    QKWidget* panel_ = nullptr;
    QKLabelBMFont* label_ = nullptr;
    TimerId timer_ = 0;
};

/// A button of the controls takes another's place, in that one's docked corner (the break button standing where
/// the auto button would be): it moves into the other's parent, so it follows that corner at every width.
void standInPlaceOf(QKWidget& button, QKWidget& other);

}  // namespace nf::fight

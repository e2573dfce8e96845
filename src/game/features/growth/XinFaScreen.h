#pragma once
// What the heart-method screens share beyond their frame: the method they show, looked up again by instance id on
// every redraw, its wearer, its portrait in the hero's place, the redraw on every heart-method and bag change, and
// the power a step would give, found by taking the step on the method and undoing it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/common/kit/HeroFrame.h"
#include "game/features/growth/SkyBookScreen.h"
#include "game/features/growth/XinFaManager.h"

namespace nf::model {
class CardRole;
}

namespace nf::growth {

class XinFaScreen : public kit::HeroFrame {
public:
    using kit::HeroFrame::HeroFrame;

    void registerEvents() override;
    std::int64_t instanceId() const { return instanceId_; }

protected:
    XinFaPtr method() const;
    /// The method with its portrait in the hero's place; none (and a line that says so) when it is gone.
    XinFaPtr methodShown(Content& c) const;
    std::shared_ptr<model::CardRole> wearer(const CardXinFa& m) const;
    static Portrait portraitOf(const CardXinFa& m);
    /// "战力 a → b (+c)" of a step: the wearer's power for a worn method, else the method's own.
    std::string powerChangeOf(CardXinFa& m, const std::function<void(CardXinFa&)>& step,
                              const std::function<void(CardXinFa&)>& undo) const;

    std::int64_t instanceId_ = 0;
    int origin_ = XinFaManager::BagPanelLayer;
};

}  // namespace nf::growth

#pragma once
// A heart method: its level, star, holes, recast slots and total, a button to each page of the operation panel, and,
// from a hero, putting it on or taking it off; a free one can be sold. Opened for a hero without a method it pages
// through the free methods the hero could wear.
#include <optional>
#include <string_view>

#include "framework/core/QKArray.h"
#include "game/features/growth/XinFaScreen.h"
#include "game/model/HeroIds.h"

namespace nf::growth {

class XinFaMainLayer final : public XinFaScreen {
public:
    static constexpr std::string_view kPath = "logic.xinfa.XinFaMainLayer";
    XinFaMainLayer() : XinFaScreen("XinFaMainLayer") {}

    void loadData(std::int64_t instanceId, int origin) {
        instanceId_ = instanceId;
        origin_ = origin;
    }
    /// The hero the screen was opened for (its wearer, or the hero choosing one).
    void setHero(model::HeroGmId gmId) { hero_ = gmId; }
    /// The free methods the hero may choose from (paged).
    void setChoice(XinFaArray choice) { choice_ = std::move(choice); }

protected:
    Content content() override;

private:
    void keepToHeld();
    void addPaging(Content& c);

    std::optional<model::HeroGmId> hero_;
    XinFaArray choice_;
};

}  // namespace nf::growth

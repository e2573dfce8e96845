#pragma once
// What the next star of a hero costs (its souls, coins and other goods) and gives (attributes and power); once every
// star is reached, the same for its next skill star; and, for a hero with a quality grade-up path, what its quality
// breakthrough asks and gives, with a button for each.
#include <string_view>

#include "game/features/heroes/HeroScreen.h"

namespace nf::heroes {

class RoleStarUpPreviewLayer final : public HeroScreen {
public:
    static constexpr std::string_view kPath = "logic.role_new.RoleStarUpPreviewLayer";

    RoleStarUpPreviewLayer() : HeroScreen("RoleStarUpPreviewLayer") {}
    void SetData(model::HeroGmId gmId) { loadData(gmId); }

protected:
    Content content() override;
    void registerEvents() override;

private:
    /// The next skill star, for a hero at its highest star: the super-star step's goods, level, gain and power.
    void addSkillStar(Content& c, model::CardRole& h);
    /// The quality breakthrough, for a hero of a quality with a grade-up path: what it asks and gives.
    void addGradeUp(Content& c, model::CardRole& h);
};

}  // namespace nf::heroes

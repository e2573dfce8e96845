#pragma once
// The hero picker outside the practice ground (a pet's trainer, hero conversion): four heroes to a row; it may mark
// one given hero, the pet's trainer.
#include <optional>

#include "game/features/guild_practice/HeroPicker.h"
#include "game/model/CardRole.h"

namespace nf::guild_practice {

class PracticeRoleSelect2 final : public HeroPicker {
public:
    static constexpr std::string_view kPath = "logic.factionPractice.PracticeRoleSelect2";
    static constexpr std::string_view kLayout = "guild_practice/PracticeRoleSelect2";
    /// Variant 1 is the receiving hero's; a marked hero (0 too) takes the pet layout.
    static constexpr std::string_view kReceiverLayout = "guild_practice/SmritiAccept";
    static constexpr std::string_view kPetLayout = "pets/PetChooseRole";
    static constexpr std::string_view kMarkPicture = "ui_new/pet/js_xie_icon.png";

    explicit PracticeRoleSelect2(int variant = 0, std::optional<model::HeroGmId> marked = std::nullopt);
    static std::string_view layoutOf(int variant, std::optional<model::HeroGmId> marked);

    void initUI(const WidgetPtr& ui) override;

private:
    void badges(QKWidget& item, const model::CardRole& hero) override;
    bool shadesFollowScroll() const override { return true; }
    bool namedForTests() const override { return true; }

    std::optional<model::HeroGmId> eudemonrRoleId_;
};

}  // namespace nf::guild_practice

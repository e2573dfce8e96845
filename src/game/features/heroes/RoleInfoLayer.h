#pragma once
// A hero's detail screen: level and experience, quality, skills, meridians and fates at a glance, what the next
// star costs, and the way to every growth screen. It pages through the list it was opened with; a hero the player
// does not own (the codex's level-1 copy, another player's hero) is shown without the growth buttons.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/features/heroes/HeroScreen.h"

namespace nf::heroes {

class RoleInfoLayer final : public HeroScreen {
public:
    static constexpr std::string_view kPath = "logic.role_new.RoleInfoLayer";

    RoleInfoLayer() : HeroScreen("RoleInfoLayer") {}

    /// The hero at a place (from 1) of the list, in the line-up of a fight type when one is given.
    void loadSelfData(int place, std::optional<int> fightType, QKArray<int> list);
    /// A hero is not the player's: the codex's fresh copy, or another player's hero under his name, paging through
    /// that player's heroes when they are given.
    void loadOtherData(std::shared_ptr<model::CardRole> copy, std::string ownerName = {},
                       std::vector<std::shared_ptr<model::CardRole>> pages = {}) {
        preview_ = std::move(copy);
        ownerName_ = std::move(ownerName);
        pages_ = std::move(pages);
    }
    /// That copy, while the screen shows one.
    const model::CardRole* preview() const { return preview_.get(); }
    /// Shown from the codex: the hero is a copy, without the growth buttons.
    bool bShowTuPu = false;

    /// What a tap on the equipment of a slot (1 to 5) opens: the smithy on the worn piece, or on the best loose
    /// piece of the slot with the slot's loose pieces to page through.
    void onEquipIconClickHandle(int slot);
    /// What a tap on the sky book opens: the worn book, or the books the hero could wear.
    void onSkyBookClickHandle();
    /// What a tap on the skills opens: the hero's skill list.
    void onSkillClickHandle();

protected:
    Content content() override;

private:
    /// Paging to the hero before or after in the other player's heroes.
    void addOtherPaging(Content& c);

    std::shared_ptr<model::CardRole> preview_;
    std::string ownerName_;
    std::vector<std::shared_ptr<model::CardRole>> pages_;
};

}  // namespace nf::heroes

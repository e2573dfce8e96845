#pragma once
// A new name for one of the player's heroes: the server checks the typed name, and an accepted one renames the hero
// and its template for every screen (and is kept in the player's name store). The hero's own name can come back too.
#include <string>
#include <string_view>

#include "game/common/kit/NamePopup.h"
#include "game/model/HeroIds.h"

namespace nf::heroes {

class RoleReNameLayer final : public kit::NamePopup {
public:
    static constexpr std::string_view kPath = "logic.role.RoleReNameLayer";
    static constexpr std::string_view kLayout = "heroes/RoleReNameLayer";
    static constexpr int kMaxNameLength = 7;
    /// The name check's answers: acceptable, a word the game keeps for itself, empty or too long.
    static constexpr int kNameFine = 1, kNameReserved = 2, kNameBadLength = 3;

    RoleReNameLayer();
    void loadData(model::HeroGmId gmId);
    void registerEvents() override;

    /// Sends the typed name to the server's check; nothing is renamed before its answer.
    void btnOkClickHandle() override;
    /// Gives the hero its own name back.
    void btnDefaultClickHandle();

private:
    void submitName(const std::string& name) override;
    void onChecked(int result);

    model::HeroGmId gmId_ = 0;
    std::string pending_;
};

}  // namespace nf::heroes

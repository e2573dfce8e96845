#pragma once
// A new name for one of the player's heroes: the server checks the typed name, and an accepted one renames the hero
// and its template for every screen (and is kept in the player's name store). The hero's own name can come back too.
#include <string>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/model/HeroIds.h"

namespace nf {
class QKTextField;
}

namespace nf::heroes {

class RoleReNameLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.role.RoleReNameLayer";
    static constexpr std::string_view kLayout = "heroes/RoleReNameLayer";
    static constexpr int kMaxNameLength = 7;
    /// How far the input rises while the keyboard is up.
    static constexpr float kKeyboardLift = 100;
    /// The name check's answers: acceptable, a word the game keeps for itself, empty or too long.
    static constexpr int kNameFine = 1, kNameReserved = 2, kNameBadLength = 3;

    RoleReNameLayer();
    void loadData(model::HeroGmId gmId);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    /// Sends the typed name to the server's check; nothing is renamed before its answer.
    void btnOkClickHandle();
    /// Gives the hero its own name back.
    void btnDefaultClickHandle();

private:
    void onChecked(int result);

    model::HeroGmId gmId_ = 0;
    std::string pending_;
    QKTextField* field_ = nullptr;
    QKWidget* content_ = nullptr;
};

}  // namespace nf::heroes

#pragma once
// The practice ground's hero picker (the practice choice and the inheritance screens): each hero marked when it
// stands in the main line-up or among the PvE assists.
#include "game/features/guild_practice/HeroPicker.h"

namespace nf::guild_practice {

class PracticeRoleSelect final : public HeroPicker {
public:
    static constexpr std::string_view kPath = "logic.factionPractice.PracticeRoleSelect";
    /// Variant 1 four to a row; any other five.
    static constexpr std::string_view kLayout = "guild_practice/PracticeRoleSelect";
    static constexpr std::string_view kSingleLayout = "guild_practice/RoleAccept";
    static constexpr std::string_view kLineupPicture = "ui_new/array/js_chuzhan_icon2.png";

    explicit PracticeRoleSelect(int variant = 0);

private:
    void badges(QKWidget& item, const model::CardRole& hero) override;
    bool shadesFollowScroll() const override { return false; }
};

}  // namespace nf::guild_practice

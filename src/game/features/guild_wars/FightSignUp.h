#pragma once
// The own guild's three battle lines side by side: each line's name, its elite and its ten places. Any member joins
// a line or withdraws; the leader picks a line's elite in the chooser and rearranges the lines in the editor. The
// screen reads the lines from the war's manager and redraws on every member-info answer, whoever asked for it. Both
// wars use it, each with its own manager, chooser and editor.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/guild_wars/BattleLineStore.h"
#include "game/features/guild_wars/LineSide.h"

namespace nf::guild_wars {

class FightSignUp : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "guild_wars/FactionSignUp";
    static constexpr const char* kSignUpImage = "ui_new/faction/fight/btn_baoming2.png";
    static constexpr const char* kWithdrawImage = "ui_new/faction/fight/btn_quxiao.png";

    explicit FightSignUp(War war = War::InServer);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    /// Empties the three lines and asks the manager for them.
    void updateMemberInfo();
    /// Takes the lines from the manager and redraws.
    void dataReady();
    /// The player stands in line 1 to 3.
    bool checkMySelfInTeam(int line) const;
    void showLeaderData();

    void btnLeaderAddClick(int line);
    void btnBianjiClickHandle();
    void btnSignUpClick(int line);

    const std::string& buttonImage(int line) const { return lines_[slot(line)].buttonImage; }
    kit::RowList& list(int line) { return lines_[slot(line)].rows; }

private:
    struct Line {
        std::optional<LineMember> elite;
        std::vector<LineMember> members;
        std::string buttonImage = kSignUpImage;
        kit::RowList rows;
    };
    static std::size_t slot(int line) { return std::size_t(line - 1); }
    QKWidget* linePart(int line, std::string_view path) const;
    void fillRow(int line, QKWidget& row, int index);

    War war_;
    std::array<Line, kLineCount> lines_;
};

/// The city battle's sign-up.
class CrossFightSignUp final : public FightSignUp {
public:
    CrossFightSignUp() : FightSignUp(War::Cross) {}
};

}  // namespace nf::guild_wars

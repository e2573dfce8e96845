#pragma once
// The left side of the leaderboards: controllers over widgets of the leaderboard's layout, not screens of their own.
// The player panel shows a board row's player (head, name, a line of the board, power, the heroes of one or two
// teams standing on the grid, badges) and the player's own standing below; a tap on a hero fetches the player's
// details and opens that hero. The hero panel shows a hero board row (its owner and the hero as one figure) and the
// player's own best hero; the equipment panel shows an equipment board row.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/core/Scope.h"
#include "game/features/lineup/OtherArmyLayer.h"
#include "game/features/rankings/RankManager.h"

namespace nf {
class QKWidget;
}
namespace nf::engine {
class Armature;
}

namespace nf::rankings {

class Leaderboard;

/// The figures a board row's formation stands on the grid (slots 1-9), as the panels place them.
struct PanelFigures {
    std::array<std::shared_ptr<QKWidget>, 9> slots{};
    std::array<int, 9> templateIds{};
};

class RankHeroDetails {
public:
    static constexpr float kFigureScale = 0.5f;
    static constexpr int kDefaultHead = 77;

    void initUI(QKWidget& root, int type, Leaderboard& layer);
    void setDefault();
    void setVisible(bool shown);
    void showMyDetails(const RankBoard& board);
    void showDetails(const RankRow& row);
    /// A player's details as a row: his line-up becomes the formation.
    void showDetailsByUserData(const lineup::OtherLineup& record);
    void removeRoleAnim();

    int currTeamIndex = 1;
    /// Per team, the template ids of the formation entries shown (only heroes that stand).
    std::array<std::vector<int>, 2> roleIdTable;
    std::optional<int> clickRoleId;
    std::optional<std::string> playerName;
    /// The template id standing in a grid slot (1-9), 0 when none.
    int figureAt(int slot) const { return figures_.templateIds[std::size_t(slot - 1)]; }
    QKWidget* figureWidget(int slot) const { return figures_.slots[std::size_t(slot - 1)].get(); }

private:
    void drawRow();
    void showFormation(const std::vector<RankFormation>& formation);
    void switchTeam(int team);
    void fetchDetails();
    void badges(int starHeroRanking, int ladderGrade);
    QKWidget* w(std::string_view path) const;

    QKWidget* root_ = nullptr;
    Leaderboard* layer_ = nullptr;
    std::optional<RankRow> item;
    PanelFigures figures_;
    Scope scope_;
    bool registerEnable = false;
};

class RankXiakeDetails {
public:
    static constexpr float kFigureScale = 1.2f;
    static constexpr int kMiddleSlot = 5;

    void initUI(QKWidget& root, Leaderboard& layer);
    void setVisible(bool shown);
    void showDetails(const RankRow* row);
    void showMyDetails(const RankBoard& board);
    void removeRoleAnim();
    QKWidget* figure() const { return teamRole_.get(); }
    /// Whether this board selection has reloaded the board for a best hero the player lacks.
    bool reloadedForBest() const { return reloaded_; }
    /// A new board selection: one reload for a missing best hero is allowed again.
    void newSelection() { reloaded_ = false; }

private:
    QKWidget* w(std::string_view path) const;

    QKWidget* root_ = nullptr;
    Leaderboard* layer_ = nullptr;
    std::shared_ptr<QKWidget> teamRole_;
    bool reloaded_ = false;
};

class RankShenbinDetails {
public:
    void initUI(QKWidget& root);
    void setVisible(bool shown);
    void showDetails(const RankRow& row);
    void showMyDetails(const RankBoard&) {}

private:
    QKWidget* w(std::string_view path) const;

    QKWidget* root_ = nullptr;
};

}  // namespace nf::rankings

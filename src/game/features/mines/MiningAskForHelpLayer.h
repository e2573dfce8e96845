#pragma once
// Asking a friend or a guild member to guard one of the player's mines: the players of the chosen tab who could
// guard, strongest first, without the player himself, the mines' own guards and those already guarding; a tap asks
// one, and the popup closes once the server has taken the request.
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::mines {

/// A player who could be asked, as both tabs' records give him.
struct GuardCandidate {
    std::int64_t playerId = 0;
    std::string name;
    int level = 0, vip = 0, icon = 0;
    std::optional<int> headPicFrame;
    long long minePower = 0;
};

/// The listed players: without the player, the excluded ids and anyone of no mine power; strongest first.
std::vector<GuardCandidate> guardCandidates(std::vector<GuardCandidate> players, std::int64_t self,
                                            const std::vector<std::int64_t>& excluded);

class MiningAskForHelpLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "mines/FriendHelp";
    static constexpr int kFriends = 1, kGuild = 2;

    /// The mine the manager's opener named last.
    MiningAskForHelpLayer();
    explicit MiningAskForHelpLayer(int mineIndex);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;

    void selectTab(int tab);
    int tab() const { return tab_; }
    const std::vector<GuardCandidate>& listed() const { return listed_; }
    kit::RowList& list() { return rows_; }

private:
    void buildList();
    void drawList();
    void fillRow(QKWidget& row, int index);

    int mineIndex_;
    int tab_ = 0;
    std::vector<GuardCandidate> listed_;
    kit::RowList rows_;
};

}  // namespace nf::mines

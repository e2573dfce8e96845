#pragma once
// The team revenge dungeon's screens: the hub page, the main screen with its chapters, team list, challenges and
// daily box; creating a team and the team itself; the own team's members and a teammate's heroes; the copies of the
// chapter being challenged with their targets, a target's line-up and the versus screen; achievements and a
// chapter's prize.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RewardStrip.h"
#include "game/common/kit/RowList.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/data/RewardDisplay.h"
#include "game/features/trials/ShiXinTaiManager.h"

namespace nf::trials {

/// The dungeon's page in the activity hub: a word on it and the way in.
class ShiXinTaiHomeLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.shixintai.ShiXinTaiHomeLayer";
    static constexpr std::string_view kLayout = "trials/ShiXinTaiHomeLayer";
    ShiXinTaiHomeLayer();
    void registerEvents() override;
};

/// The dungeon: its chapters, the player's team, the challenges left, the daily box and the teams open to join.
class ShiXinTaiMain final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kLayout = "trials/ShiXinTaiMain";
    explicit ShiXinTaiMain(std::string_view path = ShiXinTaiManager::kMainPath);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;
    void onShow() override;
    void refresh();
    int chapter() const { return chapter_; }

private:
    void fillChapter(QKWidget& row, int index);
    void fillTeam(QKWidget& row, int index);

    int chapter_ = 1;
    kit::RowList chapters_, teams_;
};

/// A new team: the chapter and the level range, then the creation.
class ShiXinTaiCreateTeam final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "trials/ShiXinTaiCreateTeam";
    ShiXinTaiCreateTeam();
    void registerEvents() override;
    void onShow() override;
    int chapter() const { return chapter_; }
    std::string levelRange() const;

private:
    void draw();
    int chapter_ = 1, minLevel_ = 0, maxLevel_ = 0;
};

/// A team: its members with the leader and the assist members marked, its stamina; joining, leaving, kicking out
/// and inviting friends.
class ShiXinTaiTeam final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "trials/ShiXinTaiList";
    ShiXinTaiTeam();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;
    void loadData(const RevengeTeam& team);

private:
    void draw();
    RevengeTeam team_;
    kit::RowList rows_;
};

/// The own team's members; a member's button asks for his heroes' hit points.
class ShiXinTaiMyTeamShowLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "trials/ShiXinTaiList";
    ShiXinTaiMyTeamShowLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;
    void onShow() override;

private:
    kit::RowList rows_;
};

/// A teammate's heroes, each with the share of hit points he has left.
class ShiXinTaiInfoLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "trials/ShiXinTaiList";
    ShiXinTaiInfoLayer();
    void initUI(const WidgetPtr& ui) override;
    void removeUI() override;
    void loadData(const TeammateHeroes& record, std::optional<int> extra);

private:
    TeammateHeroes record_;
    kit::RowList rows_;
};

/// A line-up it is given, position by position.
class ShiXinTaiArmyLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "trials/ShiXinTaiArmyLayer";
    ShiXinTaiArmyLayer();
    void setCanOpenInfo(bool can) { canOpenInfo_ = can; }
    void loadData(const RevengeFormation& formation);

private:
    bool canOpenInfo_ = false;
    RevengeFormation formation_;
};

/// The copies of the chapter being challenged with their status; a copy's targets, their line-ups and the change of
/// target; the fight, the one-key sweep, avoid-war, the reports and the lottery.
class ShiXinTaiFightMain final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "trials/ShiXinTaiFightMain";
    ShiXinTaiFightMain();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;
    void onShow() override;
    int copy() const { return copy_; }

private:
    void draw();
    void fillCopy(QKWidget& row, int index);
    void fillTarget(QKWidget& row, int index);
    int chapterId() const;

    int copy_ = 0;
    bool showReports_ = false;
    kit::RowList copies_, targets_;
};

/// The own main line-up against a target's line-up, and the challenge.
class ShiXinTaiVSLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "trials/ShiXinTaiVSLayer";
    ShiXinTaiVSLayer();
    void registerEvents() override;
    void onShow() override;
    void loadData(const RevengeFormation& formation);

private:
    RevengeFormation formation_;
};

/// The achievements with their points; opening it clears them.
class ShiXinTaiAchieveLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "trials/ShiXinTaiList";
    ShiXinTaiAchieveLayer();
    void initUI(const WidgetPtr& ui) override;
    void removeUI() override;

private:
    std::vector<std::pair<std::string, bool>> rows_;
    kit::RowList list_;
};

/// A chapter's prize: what its box may give.
class ShiXinTaiPrize final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "trials/ShiXinTaiPrize";
    ShiXinTaiPrize();
    void registerEvents() override;
    void removeUI() override;
    void loadBoxData(int chapterId, const std::vector<data::RewardDisplay>& drops);

private:
    kit::RewardStrip strip_;
};

}  // namespace nf::trials

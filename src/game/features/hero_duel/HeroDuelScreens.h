#pragma once
// The hero duel's screens: the Wulin hall's entrance pane with the last champions (HeroMeetingHomeLayer), the
// tournament's home with four opponents, three boxes and the time left (HeroMainLayer), the line-ups side by side
// before a challenge (HeroArmyVSLayer), the reports with replays and revenge (HeroRecordLayer), the rankings of
// players and guilds (HeroListLayer), the daily and settlement rewards (HeroRewardLayer), a box's contents
// (HeroBoxDetail) and the rebate exchange (HeroDuiHuanLayer). Each asks HeroMeetingManager and draws its answers.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/LineupEditor.h"
#include "game/common/kit/RowList.h"
#include "game/common/kit/Tabs.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/data/EventTables.h"
#include "game/data/RewardTables.h"
#include "game/features/hero_duel/HeroMeetingManager.h"
#include "messages/hero_duel.h"

namespace nf {
class QKTableView;
}

namespace nf::hero_duel {

class HeroMeetingHomeLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.heromeeting.HeroMeetingHomeLayer";
    static constexpr std::string_view kLayout = "hero_duel/HeroEntrance";
    static constexpr int kPlaces = 5;

    HeroMeetingHomeLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;
    /// The heroes whose figures stand in the places, in place order.
    const std::vector<int>& placedHeroes() const { return placed_; }
    bool open() const { return open_; }

private:
    void draw(const s2c::GET_HERO_DUEL_LAST_RESPONSE& last);
    void placeHeroes(const std::vector<s2c::HeroDuelChampionRole>& roles);
    void releaseFigures();
    void enter();

    bool open_ = false;
    std::vector<int> placed_;
};

class HeroMainLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = "logic.heromeeting.HeroMainLayer";
    static constexpr std::string_view kLayout = "hero_duel/HeroMain";
    static constexpr int kOpponents = 4, kBoxes = 3;
    /// Box i glows from kBoxStep × i challenges made.
    static constexpr int kBoxStep = 5;

    HeroMainLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;

    int challengeNum() const { return challengeNum_; }
    const std::set<int>& claimedBoxes() const { return claimed_; }
    bool boxGlows(int box) const;
    /// The player a panel (1-4) shows, 0 for none.
    std::int64_t playerOf(int panel) const { return shown_[std::size_t(panel - 1)]; }
    int group() const { return group_; }

private:
    void onInfo(const s2c::GET_HERO_DUEL_INFO_RESPONSE& info);
    void onPlayers(const s2c::REFRESH_HERO_DUEL_PLAYERS_RESPONSE& players);
    void drawOpponent(int panel, const s2c::HeroDuelPlayer& player);
    void drawBoxes();
    void drawTimeLeft();
    void tapBox(int box);
    void tapOpponent(int panel);

    int challengeNum_ = 0;
    std::set<int> claimed_;
    double endTime_ = 0;
    int group_ = 0;
    std::array<std::int64_t, kOpponents> shown_{};
    std::vector<data::HeroDuelReward> boxRewards_;
    std::optional<int> timer_;
};

/// The own main line-up beside the opponent's before a duel, with the score and prestige a win brings.
class HeroArmyVSLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = "logic.heromeeting.HeroArmyVSLayer";
    static constexpr std::string_view kLayout = "hero_duel/HeroVSLayer";

    HeroArmyVSLayer();
    void loadData(const s2c::GET_HERODUEL_DETAILS_RESPONSE& details) { userData = details; }
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;
    void onShow() override;

    kit::LineupEditor& editor() { return editor_; }
    /// The opponent's hero on a grid position (1-9): the first entry of the line-up there.
    const s2c::HeroDuelLineupHero* heroAt(int position) const;

private:
    void drawLeftArea();
    void drawRightArea();
    void challenge();

    s2c::GET_HERODUEL_DETAILS_RESPONSE userData;
    kit::LineupEditor editor_;
    bool firstShow_ = true;
};

class HeroRecordLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.heromeeting.HeroRecordLayer";
    static constexpr std::string_view kLayout = "hero_duel/HeroRecord";
    static constexpr std::string_view kMasterCell = "hero_duel/HeroRecordCell1";
    static constexpr std::string_view kOwnCell = "hero_duel/HeroRecordCell2";

    HeroRecordLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;

    int selectedGroup() const { return group_; }
    bool ownFetched() const { return ownFetched_; }
    /// The report a row (from 1) of a list shows: the list reversed.
    static std::size_t reportOfRow(std::size_t rows, int row) { return rows - std::size_t(row); }
    kit::RowList& masterList() { return masterList_; }
    const std::vector<HeroDuelMyReport>& ownReports() const { return own_; }
    kit::RowList& ownList() { return ownList_; }

private:
    void selectTop(int tab);
    void selectGroup(int group);
    void rebuildLists();
    void fillMaster(QKWidget& row, int index);
    void fillOwn(QKWidget& row, int index);
    void replay(const std::string& reportId);

    int ownGroup_ = 0, group_ = 0, top_ = 1;
    std::array<std::vector<s2c::HeroDuelMasterReport>, HeroMeetingManager::kGroups> master_;
    std::array<bool, HeroMeetingManager::kGroups> fetched_{};
    std::vector<HeroDuelMyReport> own_;
    bool ownFetched_ = false;
    WidgetPtr masterCell_, ownCell_;
    kit::RowList masterList_, ownList_;
};

class HeroListLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.heromeeting.HeroListLayer";
    static constexpr std::string_view kLayout = "hero_duel/HeroList";

    HeroListLayer();
    /// The first list comes from the main screen's request.
    void loadData() {}
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    int selectedGroup() const { return group_; }
    int personalRows() const;
    int guildRows() const { return int(guild_.guildRanks.value_or(std::vector<s2c::HeroDuelGuildRank>{}).size()); }

private:
    void drawGroupTabs();
    void selectTop(int tab);
    void refresh();
    void drawTimeLeft();
    void fillPersonal(QKWidget& row, int index);
    void fillGuild(QKWidget& row, int index);

    int top_ = 1, group_ = 0;
    s2c::GET_HERO_DUEL_RANK_RESPONSE personal_;
    s2c::GET_HERO_DUEL_GUILD_RANK_RESPONSE guild_;
    std::vector<std::vector<data::HeroDuelReward>> personalGroups_, guildGroups_;
    kit::RowList personalList_, guildList_;
    std::optional<int> timer_;
};

class HeroRewardLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.heromeeting.HeroRewardLayer";
    static constexpr std::string_view kLayout = "hero_duel/HeroReward";
    enum Status { kClaimable = 0, kOutOfReach = 1, kClaimed = 2 };

    HeroRewardLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    /// The settlement rows in their drawn order: claimable, out of reach, claimed, each by id.
    std::vector<const data::HeroDuelRewardRow*> settlementOrder() const;
    int statusOf(int rowId) const;

private:
    void selectTab(int tab);
    void onInfo(const s2c::GET_SETTLEMENT_REWARD_INFO_RESPONSE& info);
    void reload();
    void fillSettlement(QKWidget& row, int index);
    void fillDaily(QKWidget& row, int index);

    std::vector<const data::HeroDuelRewardRow*> settlementRows_;
    std::vector<const data::ChampionsAwardRow*> dailyRows_;
    std::map<int, int> status_;  // settlement row id -> status
    kit::RowList settlementList_, dailyList_;
    kit::Tabs tabs_;
};

/// What one of the daily boxes holds and the challenges that open it.
class HeroBoxDetail final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.heromeeting.HeroBoxDetail";
    static constexpr std::string_view kLayout = "hero_duel/XiakexingBaoxiang";
    static constexpr int kDefaultCount = 5;

    HeroBoxDetail();
    void loadData(std::vector<data::HeroDuelReward> rewards = {}, std::optional<int> count = std::nullopt);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

private:
    void draw();

    std::vector<data::HeroDuelReward> rewards_;
    int count_ = kDefaultCount;
    kit::RowList cells_;
};

class HeroDuiHuanLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.heromeeting.HeroDuiHuanLayer";
    static constexpr std::string_view kLayout = "hero_duel/HeroDuiHuan";
    static constexpr std::string_view kRemindKey = "hero_Duihuan_tip";

    HeroDuiHuanLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    int left(int offer) const;
    /// The row of an offer (from 0) while it is in view.
    QKWidget* rowAt(int index) const { return list_.itemAt(index); }

private:
    void drawPrestige();
    void fillOffer(QKWidget& row, int index);
    void exchange(int offer);

    std::map<int, const data::HeroDuiHuanRow*> offers_;
    std::map<int, int> left_;
    kit::RowList list_;
};

}  // namespace nf::hero_duel

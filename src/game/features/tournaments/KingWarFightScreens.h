#pragma once
// The team contest's fighting stages: the score stage's pane (KingWarScoreFightLayer), the pane of the final's three
// states (KingWarFinalFightLayer) and the three duels of one match with their replays (KingWarFightDetailsLayer).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Timers.h"
#include "game/common/kit/Countdown.h"
#include "game/common/kit/RowList.h"
#include "game/features/tournaments/KingWarScreens.h"

namespace nf::tournaments {

/// A hero template's head as the contest's boards show it (its icon), the missing picture for an unknown one.
std::string contestHeadIcon(int heroId);
/// Sets the picture of an image; other widgets are left alone.
void setContestImage(QKWidget* widget, const std::string& picture);
/// A catalogue text with its numbers filled in.
std::string contestText(std::string_view key, long long a);
std::string contestText(std::string_view key, long long a, long long b);

class KingWarScoreFightLayer final : public KingWarPane {
public:
    static constexpr std::string_view kPath = "logic.kingofwar.KingWarScoreFightLayer";
    static constexpr std::string_view kLayout = "tournaments/crossarena/CrossArenaJiFen";
    static constexpr int kRankRows = 8;
    static constexpr float kRankRowHeight = 84, kMatchHeight = 122, kSpacerHeight = 8;

    KingWarScoreFightLayer();
    void initUI(const WidgetPtr& ui) override;
    /// Once until removeEvents: asks for the ranking and listens to the contest.
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void setDataAgain() override { setData(); }
    void setData();

    /// The matches in the list's order: newest first; with the own team signed up and known, its own matches first.
    static std::vector<ContestFight> sortedMatches(std::vector<ContestFight> replays,
                                                   std::optional<std::int64_t> ownTeam);
    /// The wait before the ranking is asked again, from a draw in [0, 1): 30 to 49 s.
    static double pollDelayMs(double draw);
    const std::vector<ContestFight>& matches() const { return tableData_; }
    bool pollPending() const { return randTimer_.has_value(); }
    const kit::RowList& matchList() const { return list_; }
    const kit::RowList& rankList() const { return ranks_; }

private:
    void refreshRanking();
    void showMyInfo();
    void showRankInfo();
    void showCutDownTimer();
    void freshBoxInfo();
    void fillMatch(QKWidget& cell, int index);
    void schedulePoll();

    bool lastTeamState_ = false;
    bool needFightEffect_ = true;
    ContestScoreRecord rankDataInfo_;
    std::vector<ContestFight> tableData_;
    std::optional<TimerId> randTimer_;
    kit::Countdown countDown_;
    kit::RowList ranks_, list_;
    bool registered_ = false;
};

class KingWarFinalFightLayer final : public KingWarPane {
public:
    static constexpr std::string_view kPath = "logic.kingofwar.KingWarFinalFightLayer";
    static constexpr std::string_view kLayout = "tournaments/crossarena/CrossArena2to1";
    static constexpr int kRankRows = 8;
    static constexpr float kRankRowHeight = 80, kSlide = 210, kSlideSeconds = 0.1f;

    KingWarFinalFightLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void setDataAgain() override { setData(); }
    void setData();
    /// Matches decided on this client (0-3), as last drawn.
    int currRound() const { return currRound_; }
    bool rankingOut() const { return btnScoreFlag_; }

private:
    void redraw();
    void showMyInfo();
    void showRankInfo();
    void showFightInfo();
    void showCutDownTimer();
    void slideRanking();

    std::optional<std::vector<ContestFinalEntry>> playerInfo_;
    int currRound_ = 0;
    int playType_ = 0;
    bool btnScoreFlag_ = false;
    float rankNodeInitX_ = 0, rankNodeMoveX_ = 0;
    std::optional<TimerId> countDownTimer_;
    long long countDownLeft_ = 0;
    kit::RowList ranks_;
    bool registered_ = false;
};

class KingWarFightDetailsLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = KingOfWarManager::kDetailsPath;
    static constexpr std::string_view kLayout = "tournaments/crossarena/CrossArenaRecord";
    static constexpr float kCellHeight = 80, kCellWidth = 760;

    KingWarFightDetailsLayer();
    /// Opens blocking and grey without a tween; the match's duels, or none to let the screen pick the final's match.
    static KingWarFightDetailsLayer& open(std::optional<std::vector<ContestDuel>> duels);
    /// A score match's three duels, or (none) the final's match that the clock names.
    void setFightRound(std::optional<std::vector<ContestDuel>> duels = std::nullopt);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;

    int selectTeamIndex() const { return selectTeamIndex_; }
    int totalFightRound() const { return totalFightRound_; }
    /// The duel in progress (4: all three revealed).
    int currFightIndex() const { return currFightIndex_; }
    bool showFightEnd() const { return showFightEnd_; }
    /// Rows in the duel list.
    int cellCount() const;
    /// Whether a duel (1-3) shows as decided.
    bool revealed(int duel) const;
    const kit::RowList& duelList() const { return list_; }

private:
    void refreshTeamInfoByIndex();
    void refreshMemberHead();
    void fillDuel(QKWidget& cell, int index);
    void page(int step);
    void play(std::int64_t replayId, bool watch);
    void close();
    void onScroll();

    std::vector<ContestDuel> fightRecordData_;
    std::string atkName_, defName_;
    int selectTeamIndex_ = 1;
    int totalFightRound_ = 0;
    int lastState_ = 0;
    bool isEnd_ = true;
    int currFightIndex_ = 4;
    long long cutTime_ = 0;
    bool showFightEnd_ = false;
    std::optional<std::int64_t> msgReplayId_;
    QKWidget* txtDelayTime_ = nullptr;
    std::optional<TimerId> countDownTimer_;
    kit::RowList list_;
    bool resultRaised_ = false;
};

}  // namespace nf::tournaments

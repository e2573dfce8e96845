#pragma once
// The champions tournament's screens: the main screen of the stages without fights (the qualification list and the
// two score rankings), the score stage, the brackets of the four knock-out rounds, the bet popup, the report feed,
// the final result and the entrance pane of the martial-world hall.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/Countdown.h"
#include "game/common/kit/RowList.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/features/tournaments/KingWarScreens.h"
#include "game/features/tournaments/MultiServerFightManager.h"
#include "game/features/tournaments/TournamentFigures.h"

namespace nf {
class TPageView;
}  // namespace nf

namespace nf::tournaments {

/// A knock-out player's card: name, server, power, head and frame.
class KuaFuCheckLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.multiServerFight.KuaFuCheckLayer";
    static constexpr std::string_view kLayout = "tournaments/kuafuwulin/KuaFuCheck";
    KuaFuCheckLayer();
    void setPlayer(const std::string& name, const std::string& serverName, std::int64_t power, int headIcon,
                   std::optional<int> headFrame);
};

/// Stages 1, 3 and 5: the qualification list or a score ranking, eight to a page, the own place, the count-down to
/// the next stage, and the purchase of a place.
class FightMainLayer final : public kit::TopBarScreen, public ChampionsStageScreen {
public:
    static constexpr std::string_view kPath = MultiServerFightManager::kFightMainPath;
    static constexpr std::string_view kLayout = "tournaments/kuafuwulin/KuaFuMain";
    static constexpr int kPageSize = 8, kListSize = 32, kTokenA = 30121, kTokenB = 30140;

    FightMainLayer();
    void setData(int stage) override;
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void removeUI() override;

    int pageCount() const { return pageCount_; }
    int currentPage() const;
    /// The entries of the shown stage's list: {playerId, name, power, guild or server}.
    struct Entry {
        std::int64_t playerId = 0;
        std::string name;
        std::int64_t power = 0;
        std::optional<std::string> guildName, serverName;
    };
    const std::vector<Entry>& entries() const { return entries_; }
    int myRank() const { return myRank_; }
    void onBuyQualificationClick();

private:
    void readRecord();
    engine::NodePtr addPage(int page);
    void showPage(int page);
    void showInfoForPage(int page);
    void showMyInfo();
    void showCutDownTimer();
    void showBuyBtn(bool show);

    int currStateType_ = 1;
    std::vector<Entry> entries_;
    int myRank_ = 0;
    int pageCount_ = 0;
    bool registered_ = false, effectAdded_ = false;
    std::shared_ptr<TPageView> pageView_;
    WidgetPtr rowModel_;
    kit::Countdown countDownTimer_;
};

/// Stages 2 and 4: the fight clock, the own rank, score and records, the top 20, the own fights' replays and the
/// report feed.
class ScoreFightLayer final : public kit::TopBarScreen, public ChampionsStageScreen {
public:
    static constexpr std::string_view kPath = MultiServerFightManager::kScoreFightPath;
    static constexpr std::string_view kLayout = "tournaments/kuafuwulin/KuaFuJiFen";
    static constexpr int kRanks = 20;

    ScoreFightLayer();
    void setData(int stage) override;
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;

    /// The replay rows: row 0 a spacer, row k replay k.
    int rowCount() const;
    bool refreshPending() const { return randTimer_.has_value(); }

private:
    void redraw();
    void showMyInfo();
    void showRankInfo();
    void showCutDownTimer();
    void fillReplay(QKWidget& row, int index);
    void getGrandUpdateCallBack();

    int currStateType_ = 2;
    s2c::CROSS_CHAMPIONS_INFOS record_;
    std::vector<s2c::ChampionsScoreFight> tableData_;
    bool drawn_ = false, registered_ = false;
    std::vector<WidgetPtr> rankRows_;
    WidgetPtr replayModel_;
    kit::RowList replayList_;
    kit::Countdown countDownTimer_;
    std::optional<TimerId> randTimer_;
};

/// A knock-out round's bracket: round 1 (16 players) on the first screen, rounds 2-4 on the second. Bets before the
/// games, each game's result told at the end of its fight, the round's outcome until the next round takes over.
class KuaFuRoundLayer : public kit::TopBarScreen, public ChampionsStageScreen {
public:
    void setData(int round) override;
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;

    int round() const { return currRound_; }
    int reportRound() const { return reportRound_; }
    /// The slot's match panel and clock box of the round shown.
    QKWidget* slot(int i) const;
    void freshBoxInfo();

protected:
    KuaFuRoundLayer(std::string_view layout, bool firstRound);

private:
    void bindRound();
    void showFightDetailsInfo();
    void showCutDownTimer();
    void drawSlot(int i, const ChampionsWarInfo* w);
    void btnRateClick(int index, std::int64_t playerId);
    void openCheck(int i, bool attacker);

    bool firstRound_ = false;
    int currRound_ = 1;
    int matches_ = 8;
    int reportRound_ = 0;
    bool registered_ = false;
    std::vector<ChampionsWarInfo> records_;
    std::vector<std::int64_t> lastReplay_;
    QKWidget* panel_ = nullptr;
    QKWidget* clockBox_ = nullptr;
    int betIndex_ = 0;
    std::int64_t betPlayer_ = 0;
    kit::Countdown countDownTimer_;
    QKWidget* glow_ = nullptr;
};

class KuaFuFirstRoundLayer final : public KuaFuRoundLayer {
public:
    static constexpr std::string_view kPath = MultiServerFightManager::kFirstRoundPath;
    static constexpr std::string_view kLayout = "tournaments/kuafuwulin/KuaFu_16qiang";
    KuaFuFirstRoundLayer();
};

class KuaFuSecondRoundLayer final : public KuaFuRoundLayer {
public:
    static constexpr std::string_view kPath = MultiServerFightManager::kSecondRoundPath;
    static constexpr std::string_view kLayout = "tournaments/kuafuwulin/KuaFu_8qiang";
    KuaFuSecondRoundLayer();
};

/// A bet on one player of a knock-out match, coin or sycee at the constants' prices.
class KuaFuBetsLayer final : public KingWarBetsLayer {
public:
    static constexpr std::string_view kPath = "logic.multiServerFight.KuaFuBetsLayer";

    KuaFuBetsLayer();
    void setData(std::int64_t playerId, int round, int index, std::optional<int> betRate);

protected:
    void placeBet(int offer) override;

private:
    std::int64_t betPlayerId_ = 0;
    int round_ = 0, index_ = 0;
};

/// The score stage's two feeds, own and public, oldest first, scrolled to the newest.
class KuaFuBattlefieldLayer final : public KingWarBattlefieldLayer {
public:
    static constexpr std::string_view kPath = "logic.multiServerFight.KuaFuBattlefieldLayer";
    KuaFuBattlefieldLayer();
};

/// The last screen: the champion with his heroes, the own place and server's best, and the next opening.
class KuaFuResultLayer final : public kit::TopBarScreen, public ChampionsStageScreen {
public:
    static constexpr std::string_view kPath = MultiServerFightManager::kResultPath;
    static constexpr std::string_view kLayout = "tournaments/kuafuwulin/KuaFuResult";

    KuaFuResultLayer();
    void setInfo(const s2c::PREVIOUS_CROSS_INFO_RESP& record) override;
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void dispose() override;
    /// The time left as days, hours, minutes and seconds, each part only when above 0 but the seconds.
    static std::string leftText(std::int64_t seconds);

private:
    void setTime(std::int64_t lastOpenTime);

    s2c::PREVIOUS_CROSS_INFO_RESP record_;
    std::int64_t desTime_ = 0;
    std::optional<TimerId> timer_;
    ChampionFigures figures_;
    bool registered_ = false;
};

/// The martial-world hall's pane of the tournament: the previous champion, the own server's best, the battle marks
/// and the way in.
class KuaFuEntrance final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.multiServerFight.KuaFuEntrance";
    static constexpr std::string_view kLayout = "tournaments/kuafuwulin/KuaFuEntrance";

    KuaFuEntrance();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    int figureCount() const { return figures_.count(); }

private:
    void showDetailsInfo();

    bool registered_ = false;
    ChampionFigures figures_;
    /// The way in, held: in the automated-test mode it goes by the driver's name.
    QKWidget* enter_ = nullptr;
};

}  // namespace nf::tournaments

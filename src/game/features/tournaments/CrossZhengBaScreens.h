#pragma once
// The cross-server ladder's screens: the hub's entry pane, the hall with the player's grade and the six challengers,
// the line-up against one challenger, the missions, the sweep's result, the grade popup, the rank list and the
// season reward table. Every one reads CrossZhengBaManager and forwards its taps there.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/LineupEditor.h"
#include "game/common/kit/PlaceRewards.h"
#include "game/common/kit/RowList.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/features/lineup/OtherArmyLayer.h"

namespace nf::engine {
class Armature;
}
namespace nf {
class QKScrollView;
}

namespace nf::tournaments {

// --- rules the screens draw by ---------------------------------------------------------------------------------

/// The season's time left as the hall shows it: days, hours and minutes only when above 0, the seconds always.
std::string seasonTimeText(double secondsLeft);
/// The server number a player id carries.
std::int64_t serverNumberOf(std::int64_t playerId);
/// "S" and the server number as the lists show it (modulo 1000).
std::string serverLabelOf(std::int64_t playerId);
/// The leading run of single-byte characters of a server name ("S5 清风" gives "S5 ").
std::string getServerShortStrByName(std::string_view serverName);

enum class GradeShow { Plain, Rise, Fall, StarGained, StarLost, None };
/// Which presentation the grade popup plays for a change (none of an old grade: the plain one).
GradeShow gradePresentation(int newGrade, int newStar, std::optional<int> oldGrade, std::optional<int> oldStar);

/// The width and x of reward cell i (from 1) of n, as the reward tables by place lay them out.
using RewardCell = kit::PlaceRewardCell;
inline RewardCell rewardCellOf(int i, int n) { return kit::placeRewardCellOf(i, n); }

/// The stop dialog's text key: the plain one, the last stop's, or the last stop's late in a season without stars.
std::string_view stopMessageKey(int stopsUsed, int stopsAllowed, double seasonLeft, int stars);

/// Lights a grade's stars on the star panels under root (the hall's and the grade popup's): the panel of the grade's
/// star count shows, a grade without a count shows its "X" count (with zeroCount "X0" too). Hands back the last lit
/// and the first unlit light for the popup's effects.
struct StarDrawing {
    QKWidget* light = nullptr;
    QKWidget* dark = nullptr;
};
StarDrawing drawStars(BaseLayer& screen, std::string_view root, int grade, int stars, bool zeroCount);

// --- screens ----------------------------------------------------------------------------------------------------

/// The ladder's page in a hub: one button that passes the ladder's checks and opens the hall.
class CrossZhengBaHomeLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.crosszhengba.CrossZhengBaHomeLayer";
    static constexpr std::string_view kLayout = "tournaments/crosszhenba/CrossZhengBaHomeLayer";
    CrossZhengBaHomeLayer();
    void registerEvents() override;
    void loadHomeData(std::any data) { setData(std::move(data)); }
};

class CrossZhengBaMainLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.crosszhengba.CrossZhengBaMainLayer";
    static constexpr std::string_view kLayout = "tournaments/crosszhenba/CrossZhenBaMain";
    static constexpr int kChallengers = 6;

    CrossZhengBaMainLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;
    void onShow() override;

    const std::vector<int>& sweepPositions() const { return sweepList; }
    /// The change check: a changed grade or star count opens the grade popup.
    void showFightEndEffect();

private:
    void refreshUI();
    void showMyInfo();
    void showChallengeList();
    void showTime();
    void placeFigure(int position, int roleId);

    std::vector<int> sweepList;
    struct Figure {
        int roleId = 0;
        std::shared_ptr<engine::Armature> node;
    };
    std::map<int, Figure> figures_;
    std::optional<int> newGrade, newStar, oldGrade, oldStar;
};

/// The ladder line-up against one challenger's.
class BossFightArmyVSLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = "logic.crosszhengba.CrossZhengBaVSLayer";
    static constexpr std::string_view kLayout = "tournaments/crosszhenba/CrossZhenBaVS";
    /// The ladder's line-up type.
    static constexpr int fightType = 13;

    BossFightArmyVSLayer();
    void loadData(lineup::OtherLineup details, int grade);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;
    void onShow() override;

    const lineup::OtherLineup& details() const { return userData; }

private:
    void drawLeftArea();
    void drawRightArea();
    void attack();
    void stop();
    void fight();

    lineup::OtherLineup userData;
    int grade = 0;
    kit::LineupEditor editor_;
    bool isFirstShow = true;
};

class CrossZhengBaMissionLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.crosszhengba.CrossZhengBaMissionLayer";
    static constexpr std::string_view kLayout = "tournaments/crosszhenba/CrossZhenBaCJ";
    static constexpr float kRowHeight = 110;

    CrossZhengBaMissionLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    QKWidget* rowAt(int group) const { return rows_.itemAt(group - 1); }

private:
    void fillRow(QKWidget& row, int group);
    kit::RowList rows_;
};

class CrossZhengBaSweepResult final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.crosszhengba.CrossZhengBaSweepResult";
    static constexpr std::string_view kLayout = "tournaments/crosszhenba/ZBQuickPassReslutListLayer";
    static constexpr float LIST_ITEM_HEIGHT = 120;
    static constexpr double kRevealMs = 750;

    CrossZhengBaSweepResult();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;
    int shownRows() const { return shown_; }
    int rowCount() const { return static_cast<int>(rows_.size()); }

private:
    void reveal();
    std::vector<QKWidget*> rows_;
    int shown_ = 0;
    bool isWin = false;
};

class CrossZhengBaDWLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.crosszhengba.CrossZhengBaDWLayer";
    static constexpr std::string_view kLayout = "tournaments/crosszhenba/CrossZhenBaDW";

    CrossZhengBaDWLayer();
    void setGrade(int newGrade, int newStar, std::optional<int> oldGrade, std::optional<int> oldStar);
    GradeShow presentation() const { return show_; }

private:
    void showStars(int grade, int stars);
    void pop(QKWidget& badge, bool glow, std::function<void()> then);
    void fadeTitle();
    void showStarLightEffect(bool fadeIn);
    void glow();

    GradeShow show_ = GradeShow::None;
    QKWidget* lightStar = nullptr;
    QKWidget* darkStar = nullptr;
};

class CrossZhengBaRankLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.crosszhengba.CrossZhengBaRankLayer";
    static constexpr std::string_view kLayout = "tournaments/crosszhenba/CrossZhenBaList";

    CrossZhengBaRankLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;
    void onShow() override;
    kit::RowList& list() { return rows_; }

private:
    void showPodium();
    void fillRow(QKWidget& row, int k);
    struct Figure {
        int roleId = 0;
        std::shared_ptr<engine::Armature> node;
    };
    std::map<int, Figure> figures_;
    kit::RowList rows_;
};

class CrossZhengBaRewardLayer final : public kit::PlaceRewardsLayer {
public:
    static constexpr std::string_view kPath = "logic.crosszhengba.CrossZhengBaRewardLayer";
    static constexpr std::string_view kLayout = "tournaments/crosszhenba/CrossZhenBaReward";

    CrossZhengBaRewardLayer();
};

}  // namespace nf::tournaments

/*
 * Draws the two hub pages from what their managers hold, and redraws when a manager announces new
 * data. The in-server page asks for the winner in initUI and draws in refresh when the answer is
 * announced; the city battle's page draws at once from the data already held and then asks for
 * more. Both keep the enter button in enter_ during initUI, which therefore has to run before
 * registerEvents uses it. The in-server page also borrows role animations for the winner's
 * figures, recorded in figureIds_ until releaseFigures hands them back.
 */
#include "game/features/guild_wars/GuildWarEntrances.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/common/AutoTestManager.h"
#include "game/common/kit/StandingFigure.h"
#include "game/data/ConstantTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild_wars/CrossFightMainLayer.h"
#include "game/features/guild_wars/CrossGuildBattleManager.h"
#include "game/features/guild_wars/FactionFightManager.h"
#include "game/features/guild_wars/GuildWarLook.h"
#include "game/features/guild_wars/GuildWarScreens.h"
#include "game/features/hubs/HubPanes.h"
#include "game/fight/view/GameResourceManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKLoadingBar.h"
#include "widgets/QKPanel.h"

namespace nf::guild_wars {
namespace {

hubs::PaneRegistration<FactionFightEntrance> fightPane{std::string(kFightEntrancePath)};
hubs::PaneRegistration<CrossFightEntrance> crossPane{std::string(kCrossEntrancePath)};

/// The opening conditions: the guild level, the number of guilds, the days the server has been open.
constexpr int kLevelTarget = 4, kGuildsTarget = 12, kDaysTarget = 30;
// Lifts the middle stand over siblings of a lower local order, so its figure is drawn in front
// where it overlaps its neighbours.
constexpr int kMiddlePlaceZ = 2;
constexpr float kRingDrop = -10;

/// The page's enter button, renamed for the test driver in the automated-test mode.
QKWidget* tagEnterButton(BaseLayer& pane) {
    QKWidget* button = pane.find("btn_baoming");
    if (auto* tests = Game::current().find<AutoTestManager>()) tests->addAutoTestName(*button, "btn_go");
    return button;
}

/// A condition's figures follow its caption, which ends in an open bracket: "帮派等级达到4级 (3/4)", where at a column
/// of their own a wide gap parted the bracket from them.
void followCaption(QKWidget& line) {
    const auto* caption = inside(line, "txt_condition");
    const float end = caption->getPositionX() + caption->getContentSize().width;
    auto* short_ = inside(line, "txt_tiaojian3_num");
    auto* met = inside(line, "txt_tiaojian4_num");
    for (auto* value : {short_, met}) value->setPositionX(end);
    // Both figures start at the caption's end, but only the visible one's width counts for the
    // target that follows. With the caption ending at 170 and a visible figure 12 wide, the target
    // starts at 182.
    const auto* shown = short_->isVisible() ? short_ : met;
    inside(line, "txt_tiaojian3")->setPositionX(end + shown->getContentSize().width);
}

}  // namespace

// Rounds down so that 100 means met, which is how refresh tests it: 11 of 12 gives 91 and 29 of 30
// gives 96, never 100. A value above its target is capped, 15 of 12 giving 100. A target of zero
// or less counts as met and avoids the division.
int conditionPercent(long long value, long long target) {
    if (target <= 0) return 100;
    return static_cast<int>(std::min<long long>(100, static_cast<long long>(std::floor(value * 100.0 / target))));
}

// --- the in-server war ---------------------------------------------------------------------------------------------

FactionFightEntrance::FactionFightEntrance() : BaseLayer(std::string(kLayout)) {
    setClassName("FactionFightEntrance");
    setLayerName(std::string(kFightEntrancePath));
}

void FactionFightEntrance::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    enter_ = tagEnterButton(*this);
    the<FactionFightManager>().requestWinnerResult();
}

void FactionFightEntrance::registerEvents() {
    onClick(*enter_, [] { the<FactionFightManager>().openCurrLayer(); });
    listen(FactionFightManager::winnerInfoUpdate, [this] { refresh(); });
}

void FactionFightEntrance::removeUI() {
    // Goes first because releasing the figures looks up their stands in the layout, which the base
    // class is about to take down.
    releaseFigures();
    BaseLayer::removeUI();
}

int FactionFightEntrance::figurePlace(int i, int n) {
    // A lone figure takes place 2, the middle. Two take places 1 and 3, leaving the middle free,
    // and with three the index is the place.
    if (n == 1) return 2;
    if (n == 2 && i == 2) return 3;
    return i;
}

// Ends in one of three pictures: the opening conditions in state 0, the panel without a winner
// when the guild id is 0, or the winner with his figures. An unknown state is drawn as state 0.
// The two battle-time icons are set before the first return, so they are right in each case.
void FactionFightEntrance::refresh() {
    auto& war = the<FactionFightManager>();
    const int state = war.getActivityState().value_or(FactionFightManager::ActivityState_0);
    const WinnerInfo& winner = war.getWinnerInfo();
    find("icon_battletime1")->setVisible(state == FactionFightManager::ActivityState_1);
    find("icon_battletime2")->setVisible(state == FactionFightManager::ActivityState_3);
    auto* conditions = find("img_kaiqi1");
    if (state == FactionFightManager::ActivityState_0) {
        conditions->setVisible(true);
        find("panel_weikaiqi")->setVisible(true);
        find("panel_kaiqi")->setVisible(false);
        find("img_kaiqi2")->setVisible(false);
        enter_->setVisible(false);
        const auto now = static_cast<long long>(std::floor(the<model::MainPlayer>().getNowtime()));
        // The opening time is in milliseconds and the clock in seconds, hence the division by
        // 1000. The result counts full spans of 86400 seconds since the opening and not calendar
        // dates: 36 hours after it, 129600 / 86400 floors to 1.
        const long long days = static_cast<long long>(
            std::floor(double(now - static_cast<long long>(std::floor(double(winner.openTime) / 1000))) / 86400));
        const long long values[] = {winner.maxGuildLevel, winner.guildSize, days};
        const int targets[] = {kLevelTarget, kGuildsTarget, kDaysTarget};
        for (int row = 1; row <= 3; ++row) {
            auto* line = inside(*conditions, "img_ditu" + std::to_string(row));
            const long long value = values[row - 1];
            const int percent = conditionPercent(value, targets[row - 1]);
            if (auto* bar = dynamic_cast<QKLoadingBar*>(inside(*line, "load_bar"))) bar->setPercent(float(percent));
            setText(inside(*line, "txt_tiaojian3"), "/" + std::to_string(targets[row - 1]) + ")");
            // Both labels get the same number; the percent decides which of the two shows, the one
            // for an unmet or the one for a met condition.
            for (auto name : {"txt_tiaojian3_num", "txt_tiaojian4_num"})
                setText(inside(*line, name), std::to_string(value));
            inside(*line, "txt_tiaojian3_num")->setVisible(percent < 100);
            inside(*line, "txt_tiaojian4_num")->setVisible(percent >= 100);
            // Comes after the texts and the visibility are set, because it measures the caption
            // and the visible figure.
            followCaption(*line);
        }
        return;
    }
    conditions->setVisible(false);
    find("img_kaiqi2")->setVisible(true);
    enter_->setVisible(true);
    // No winner yet: the enter button, switched on above, stays, as the war itself is open.
    if (winner.guildId == 0) {
        find("panel_weikaiqi")->setVisible(true);
        find("panel_kaiqi")->setVisible(false);
        return;
    }
    find("panel_weikaiqi")->setVisible(false);
    find("panel_kaiqi")->setVisible(true);
    find("panel_kaiqi.Img_nobody")->setVisible(false);
    showBanner(find("panel_kaiqi.img_qizhi"), find("panel_kaiqi.img_qizhi.img_biaozhi"), winner.bannerId);
    setText(find("panel_kaiqi.bg_name4.txt_name"), winner.guildName);
    placeFigures();
}

void FactionFightEntrance::placeFigures() {
    // Each announcement of the winner leads here again, so the earlier figures go first; otherwise
    // they would pile up on the stands and their animations would stay borrowed.
    releaseFigures();
    const WinnerInfo& winner = the<FactionFightManager>().getWinnerInfo();
    // A figure whose entry of the suits is missing is not shown.
    int shown = 0;
    // Counts the entries present in both lists, which keeps the indexing below in range. Three
    // professions with two suits give 2 figures, on places 1 and 3.
    for (std::size_t i = 0; i < winner.professions.size() && i < winner.suitNums.size(); ++i) ++shown;
    shown = std::min(shown, kFigures);
    auto& figures = the<fight::GameResourceManager>();
    for (int i = 1; i <= shown; ++i) {
        const int place = figurePlace(i, shown);
        auto* stand = find("panel_kaiqi.rolePos" + std::to_string(place));
        stand->setVisible(true);
        if (place == 2) stand->setLocalZOrder(kMiddlePlaceZ);
        setText(inside(*stand, "txt_name"),
                std::size_t(i) <= winner.names.size() ? winner.names[std::size_t(i - 1)] : std::string());
        const int hero = winner.professions[std::size_t(i - 1)];
        auto holder = kit::podiumFigure(figures.getRoleAniById(hero), winner.suitNums[std::size_t(i - 1)], kRingDrop);
        // Recorded before the holder is checked, so the animation is handed back even when no
        // figure came of it.
        figureIds_.push_back(hero);
        if (!holder) continue;
        // releaseFigures finds the figure on its stand by this name.
        holder->setName("figure");
        stand->addChild(holder, -1);  // under the name, whose label the figure's ring would cover
    }
}

void FactionFightEntrance::releaseFigures() {
    // Looks the resource manager up without requiring it, so the release also works when there is
    // none. An id is listed once for each time it was fetched, so a hero shown twice is handed
    // back twice.
    if (auto* figures = Game::current().find<fight::GameResourceManager>())
        for (int id : figureIds_) figures->deleRoleAniById(id);
    figureIds_.clear();
    // Clears all three places, not just those last used: after three figures a lone one stands on
    // place 2, and places 1 and 3 must be empty.
    for (int place = 1; place <= kFigures; ++place)
        if (auto* stand = findOptional("panel_kaiqi.rolePos" + std::to_string(place))) {
            stand->setVisible(false);
            if (auto* figure = stand->getChildByName("figure")) figure->removeFromParent();
        }
}

// --- the city battle -----------------------------------------------------------------------------------------------

CrossFightEntrance::CrossFightEntrance() : BaseLayer(std::string(kLayout)) {
    setClassName("CrossFightEntrance");
    setLayerName(std::string(kCrossEntrancePath));
}

void CrossFightEntrance::initUI(const WidgetPtr& ui) {
    BaseLayer::initUI(ui);
    enter_ = tagEnterButton(*this);
    find("icon_battletime1")->setVisible(false);
    find("icon_battletime2")->setVisible(false);
    refresh();
    auto& battle = the<CrossGuildBattleManager>();
    // In state 0 refresh shows no result whatever the manager holds, so none is asked for.
    if (battle.getActivityState() != CrossGuildBattleManager::ActivityState_0) battle.gainLastRankInfo(false);
}

void CrossFightEntrance::registerEvents() {
    onClick(*enter_, [] { the<CrossGuildBattleManager>().openCurrLayer(false); });
    listen(CrossGuildBattleManager::PreviousCrossInfoNotice, [this] { refresh(); });
}

// The fight windows are compared with the clock here and not in refresh, so the icons change when
// the page is shown and not when new results arrive. Both ends of a window count as inside it.
void CrossFightEntrance::onShow() {
    BaseLayer::onShow();
    const std::int64_t now = the<CrossGuildBattleManager>().getCurrSecond();
    const auto within = [now](const char* from, const char* to) {
        return data::ConstantData().getValue(from) <= double(now) && double(now) <= data::ConstantData().getValue(to);
    };
    find("icon_battletime1")
        ->setVisible(within("CrossGuildBattleManager.ActivityState_Fight_Begin_1",
                            "CrossGuildBattleManager.ActivityState_Fight_End_1"));
    find("icon_battletime2")
        ->setVisible(within("CrossGuildBattleManager.ActivityState_Fight_Begin_2",
                            "CrossGuildBattleManager.ActivityState_Fight_End_2"));
}

void CrossFightEntrance::refresh() {
    auto& battle = the<CrossGuildBattleManager>();
    const int state = battle.getActivityState();
    const PreviousCrossInfo& previous = battle.getPreviousCrossInfo();
    const bool result = !previous.infos.empty();
    find("panel_weikaiqi")->setVisible(!result || state == CrossGuildBattleManager::ActivityState_0);
    find("panel_kaiqi")->setVisible(result && state != CrossGuildBattleManager::ActivityState_0);
    // The button is hidden before the battle opens, and in state 4 while no result is held. In the
    // other states a missing result leaves it on, beside the panel without a champion.
    enter_->setVisible(state != CrossGuildBattleManager::ActivityState_0 &&
                       !(state == CrossGuildBattleManager::ActivityState_4 && !result));
    // Also guards the read below: front() needs at least one entry.
    if (!result || state == CrossGuildBattleManager::ActivityState_0) return;
    const auto& champion = previous.infos.front();
    setText(find("panel_gj.txt_name"), champion.guildName);
    setText(find("panel_gj.txt_fwq"), champion.serverName);
    showBanner(find("panel_gj.img_qizhi"), find("panel_gj.img_qizhi.img_biaozhi"), champion.bannerId);
    drawChampionMembers(*find("panel_kaiqi"), previous.members);
    drawServerBest(*find("panel_bf"), previous);
}

}  // namespace nf::guild_wars

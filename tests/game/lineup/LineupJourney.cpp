// The main line-up as a player meets it: opened from the town's hero button, heroes dragged onto, across and off the
// grid through hit testing; cells, count and power change only when the stand-in answers, a full line-up says when
// the next place opens, the last hero cannot leave, and a re-login brings the same line-up back.
#include <gtest/gtest.h>

#include "game/common/BaseScene.h"
#include "game/common/ToastMessage.h"
#include "game/connection/CommonManager.h"
#include "game/data/Texts.h"
#include "game/features/heroes/CardRoleManager.h"
#include "game/features/lineup/ArmyLayer.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/model/CardRole.h"
#include "game/model/MainPlayer.h"
#include "messages/lineup.h"
#include "support/JourneyPlayer.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

constexpr int kNetBudget = 3000;

bool toastSays(JourneyPlayer& player, std::string_view text) {
    auto* scene = player.scene();
    if (!scene || !scene->getBaseLayer()) return false;
    for (const auto& layer : scene->getBaseLayer()->childLayers())
        if (auto* toast = dynamic_cast<ToastMessage*>(layer.get()))
            if (auto* label = toast->findOptional<QKLabel>("text"); label && label->getText() == text) return true;
    return false;
}

engine::Vec2 centreOf(const QKWidget& widget) {
    return widget.convertToWorldSpace({widget.getSize().width / 2, widget.getSize().height / 2});
}

struct MainLineup {
    explicit MainLineup(JourneyPlayer& p) : player(p) {}

    lineup::ArmyLayer& screen() { return *dynamic_cast<lineup::ArmyLayer*>(player.top()); }
    lineup::StrategyManager& main() { return player.game().get<lineup::StrategyManager>(); }
    heroes::HeroPtr hero(int templateId) {
        return player.game().get<heroes::CardRoleManager>().getRoleById(templateId);
    }
    QKWidget& cell(int p) { return *player.find("panel_item" + std::to_string(p)); }
    bool cellShows(int p) { return player.find("btn_icon" + std::to_string(p))->isVisible(); }
    std::string count() { return dynamic_cast<QKLabel*>(player.find("txt_shangzhenrenshu"))->getText(); }
    std::string power() { return dynamic_cast<QKLabel*>(player.find("txt_zhanlizhi_word"))->getText(); }
    QKWidget& listButton(int templateId) { return *screen().editor().listButton(templateId); }

    void dragToCell(QKWidget& from, int p) { player.drag(centreOf(from), centreOf(cell(p))); }
    void dragToList(int p) { player.drag(centreOf(cell(p)), centreOf(*player.find("panel_cardregional"))); }
    /// Waits until the loading veil is down again (the reply arrived).
    void settle() {
        player.waitFor([&] { return !player.top() || player.top()->className() == "ArmyLayer"; }, "the reply",
                       kNetBudget);
        player.settle();
    }

    JourneyPlayer& player;
};

TEST(LineupJourney, HeroesGoOntoAcrossAndOffTheGridOnTheServersWordAndStayAfterAReLogin) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game});
    ASSERT_TRUE(player.loginAs("lineup"));
    ASSERT_TRUE(player.waitFor("MenuLayer", kNetBudget));
    ASSERT_TRUE(player.waitFor(
        [&] {
            auto* button = player.find("roleBtn");
            return button && button->isVisible();
        },
        "the town's bottom bar", kNetBudget));
    auto& connection = player.game().get<connection::CommonManager>();
    ASSERT_TRUE(player.waitFor([&] { return connection.checkLoginCompleteState(); }, "the login complete"));
    player.settle();
    ASSERT_TRUE(player.tap("roleBtn"));
    ASSERT_TRUE(player.waitFor("ArmyLayer"));
    player.settle();
    MainLineup lineup(player);

    // A new character: the main hero in the middle, the first starter before him, two places at level 1.
    const auto& me = player.game().get<model::MainPlayer>();
    const auto mainHero = lineup.hero(me.getProfession());
    ASSERT_TRUE(mainHero);
    EXPECT_EQ(mainHero->pos, 5);
    EXPECT_EQ(lineup.hero(33)->pos, 2);
    EXPECT_EQ(lineup.count(), "2/2");
    EXPECT_TRUE(lineup.cellShows(5));
    const std::string twoPower = lineup.power();
    EXPECT_EQ(twoPower, std::to_string(lineup.main().getPower()));
    EXPECT_NE(twoPower, "0");

    // Across the grid: while the server has not answered nothing moves; then the hero stands in his new cell.
    player.stallFor(1);
    lineup.dragToCell(lineup.cell(2), 4);
    EXPECT_TRUE(lineup.cellShows(2));
    EXPECT_FALSE(lineup.cellShows(4));
    EXPECT_EQ(lineup.hero(33)->pos, 2);
    player.wait(1.5);
    lineup.settle();
    EXPECT_FALSE(lineup.cellShows(2));
    EXPECT_TRUE(lineup.cellShows(4));
    EXPECT_EQ(lineup.hero(33)->pos, 4);

    // A third hero onto an empty cell of the full line-up: nothing is sent, the player learns when places open.
    lineup.dragToCell(lineup.listButton(27), 7);
    player.frames(3);
    EXPECT_TRUE(toastSays(player, "队伍等级5级可上阵3人"));
    EXPECT_FALSE(lineup.cellShows(7));
    EXPECT_EQ(lineup.hero(27)->pos, 0);

    // Onto an occupied cell it replaces the hero there.
    lineup.dragToCell(lineup.listButton(27), 4);
    lineup.settle();
    EXPECT_EQ(lineup.hero(27)->pos, 4);
    EXPECT_EQ(lineup.hero(33)->pos, 0);
    EXPECT_EQ(lineup.count(), "2/2");

    // Off the grid onto the list: one left, and the power falls with him.
    lineup.dragToList(4);
    lineup.settle();
    EXPECT_EQ(lineup.hero(27)->pos, 0);
    EXPECT_EQ(lineup.count(), "1/2");
    EXPECT_FALSE(lineup.cellShows(4));
    EXPECT_LT(std::stoll(lineup.power()), std::stoll(twoPower));

    // The last hero cannot leave: the server refuses and the grid stays.
    lineup.dragToList(5);
    lineup.settle();
    player.frames(3);
    EXPECT_TRUE(toastSays(player, data::errorText(3829)));
    EXPECT_EQ(mainHero->pos, 5);
    EXPECT_EQ(lineup.count(), "1/2");

    // A list hero onto an empty cell while a place is free.
    lineup.dragToCell(lineup.listButton(21), 9);
    lineup.settle();
    EXPECT_EQ(lineup.hero(21)->pos, 9);
    EXPECT_TRUE(lineup.cellShows(9));
    const auto before = lineup.main().getList();

    // A re-login brings the same line-up back from the server.
    int completions = 0;
    Scope scope;
    player.game().get<Director>().listen(scope, model::MainPlayer::RE_CONNECT_COMPLETE, [&] { ++completions; });
    player.dropConnection();
    ASSERT_TRUE(player.waitFor([&] { return completions == 1; }, "the silent re-login", kNetBudget));
    player.settle();
    EXPECT_EQ(lineup.main().getList(), before);
    EXPECT_EQ(lineup.hero(21)->pos, 9);
    EXPECT_EQ(lineup.main().getMaxNum(), 2);
}

}  // namespace
}  // namespace nf::test

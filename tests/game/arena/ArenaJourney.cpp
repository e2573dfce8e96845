// The arena's challenge list as a player reaches it from the town: an opponent's line-up and his heroes looked at,
// then his line-up set beside the player's own, whose heroes are moved across the grid on the server's word and stay
// so after a re-login.
#include <gtest/gtest.h>

#include "framework/net/Protocol.h"
#include "game/connection/CommonManager.h"
#include "game/features/arena/ArenaManager.h"
#include "game/features/arena/ArenaScreens.h"
#include "game/features/lineup/StrategyManager.h"
#include "messages/arena.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

constexpr int kNet = 3000;

Vec2 centreOf(QKWidget& widget) {
    return widget.convertToWorldSpace({widget.getSize().width / 2, widget.getSize().height / 2});
}

struct ArenaJourney : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "duellist")); }

    bool openArena() {
        if (!player.tap("pvpBtn") || !player.waitFor("ActivityLayer", kNet)) return false;
        player.settle();
        if (!player.tap("btn_go") || !player.waitFor("ArenaLayer", kNet)) return false;
        const bool listed = player.waitFor(
            [&] { return !player.game().get<arena::ArenaManager>().playerList().empty(); }, "the list", kNet);
        player.settle();
        return listed;
    }
    std::string text(std::string_view path) {
        auto* label = dynamic_cast<QKLabel*>(player.find(path));
        return label ? label->getText() : std::string();
    }
    lineup::StrategyManager& main() { return player.game().get<lineup::StrategyManager>(); }
    /// A button of the first opponent's row.
    bool tapFirst(std::string_view button) {
        auto* list = dynamic_cast<arena::ArenaLayer*>(player.top());
        QKWidget* row = list ? list->rowAt(0) : nullptr;
        auto* widget = row ? dynamic_cast<QKWidget*>(Director::getChildByName(row, button)) : nullptr;
        return widget && player.tap(*widget);
    }

    JourneyPlayer player{
        {.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) { addCharacter(s, "duellist", 30); }}};
};

// A name of the player's choosing as long as the stand-in keeps, in wide Latin letters, stays clear of the power
// caption beside it; the screen check sees a name that runs over it.
TEST(ArenaList, TheLongestNameStaysClearOfThePowerCaption) {
    JourneyPlayer player;
    grantTourHeroes();
    const std::string widest(24, 'W'), longest = "Wanderingswordsmanofwest";
    s2c::ARENA_PLAYER_LIST list;
    const auto entry = [](std::int64_t id, const std::string& name, int level, long long power, int rank) {
        return s2c::ArenaPlayerEntry{id, name, level, power, rank, 78, 0, std::nullopt, 12, 7};
    };
    list.playerList = std::vector<s2c::ArenaPlayerEntry>{
        entry(1, "林清风", 40, 0, 4), entry(900001, widest, 46, 58200, 0), entry(900002, longest, 38, 41350, 1)};
    player.game().get<net::Protocol>().dispatch(list);
    arena::ArenaLayer::open();
    ASSERT_TRUE(player.waitFor("ArenaLayer"));
    player.settle();
    player.checkScreen();
    EXPECT_TRUE(player.takeFaults().empty());

    auto* list0 = dynamic_cast<arena::ArenaLayer*>(player.top());
    auto* name = dynamic_cast<QKLabel*>(Director::getChildByName(list0->rowAt(1), "txt_name"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->getText(), longest) << "a name that fits at a smaller size is shown whole";
    name->setFontSize(22);
    name->setText(widest);
    player.checkScreen();
    const auto faults = player.takeFaults();
    ASSERT_FALSE(faults.empty());
    for (const auto& fault : faults) EXPECT_NE(fault.find("stand over each other"), std::string::npos) << fault;
    name->setText("");  // the journey's own check at its end is not this one's
}

TEST_F(ArenaJourney, AnOpponentIsLookedAtThenSetBesideTheOwnLineUpWhoseHeroesMoveOnTheServersWord) {
    ASSERT_TRUE(openArena());
    const auto& list = player.game().get<arena::ArenaManager>().playerList();
    ASSERT_EQ(list.size(), 5u) << "the own entry, then four opponents";
    EXPECT_EQ(text("panel_self.txt_power"), std::to_string(main().getPower()));

    ASSERT_TRUE(tapFirst("btn_look"));
    ASSERT_TRUE(player.waitFor("OtherArmyLayer", kNet));
    player.settle();
    EXPECT_EQ(text("txt_mingcheng_word"), list[1].playerName);
    EXPECT_FALSE(player.find("btn_challenge")->isVisible()) << "arena fights are not played yet";
    // His hero opens its detail under his name, and closing it returns to his line-up.
    std::string hero;
    for (int cell = 1; cell <= 9 && hero.empty(); ++cell)
        if (player.find("btn_icon" + std::to_string(cell))->isVisible()) hero = "btn_icon" + std::to_string(cell);
    ASSERT_FALSE(hero.empty()) << "the opponent's heroes stand on his grid";
    ASSERT_TRUE(player.tap(hero));
    ASSERT_TRUE(player.waitFor("RoleInfoLayer", kNet));
    player.settle();
    EXPECT_EQ(text("txt_title"), list[1].playerName + "的侠客");
    // The arrows page through his other heroes, still under his name.
    const std::string first = text("txt_name");
    ASSERT_TRUE(player.tap("btn_next"));
    player.settle();
    EXPECT_NE(text("txt_name"), first);
    EXPECT_EQ(text("txt_title"), list[1].playerName + "的侠客");
    ASSERT_TRUE(player.tap("btn_prev"));
    player.settle();
    EXPECT_EQ(text("txt_name"), first);
    ASSERT_TRUE(player.tap("Btn_close"));
    ASSERT_TRUE(player.waitFor("OtherArmyLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("ArenaLayer", kNet));
    player.settle();

    ASSERT_TRUE(tapFirst("btn_vs"));
    ASSERT_TRUE(player.waitFor("OtherArmyVSLayer", kNet));
    player.settle();
    EXPECT_EQ(text("panel_buzhen1.txt_paiming_word"), std::to_string(list[1].rank + 1));
    EXPECT_EQ(text("panel_buzhen.txt_paiming_word"), std::to_string(list[0].rank + 1));
    EXPECT_EQ(text("panel_buzhen.txt_shenglv_word"), "0 %");

    // The own hero of cell 2 goes to the empty cell 4 once the server answers.
    const auto before = main().getList();
    const model::HeroGmId moved = before.at(2);
    ASSERT_NE(moved, 0);
    ASSERT_EQ(before.at(4), 0);
    player.drag(centreOf(*player.find("panel_buzhen.panel_item2")), centreOf(*player.find("panel_buzhen.panel_item4")));
    ASSERT_TRUE(player.waitFor([&] { return main().getList().at(4) == moved; }, "the move", kNet));
    player.settle();
    EXPECT_EQ(main().getList().at(2), 0);
    EXPECT_TRUE(player.find("panel_buzhen.btn_icon4")->isVisible());
    EXPECT_FALSE(player.find("panel_buzhen.btn_icon2")->isVisible());

    ASSERT_TRUE(player.reLogin());
    EXPECT_EQ(main().getList().at(4), moved);
}

}  // namespace
}  // namespace nf::test

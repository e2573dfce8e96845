// The race's cart screens on the shipped layouts: a line-up's health and fall; the part screen's pairs, its fight
// row, its revived defenders, its attack button and its closing when the part it showed whole breaks; the cart
// detail's attack buttons (the armour first on a rival's cart, none on the own), rally controls by post and strongest
// defender; the manager's attack-detail road into both screens; and the defender editor's drops.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "game/common/kit/Part.h"
#include "game/connection/CommonManager.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/data/ConstantTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/escort/EscortCarts.h"
#include "game/features/escort/BiaoCheInfoLayer.h"
#include "game/features/escort/BiaoCheManager.h"
#include "game/features/escort/BiaoChePartInfoLayer.h"
#include "game/features/escort/BiaocheChangeList.h"
#include "game/guild_wars/GuildWarsFixture.h"
#include "messages/escort.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"

namespace nf::test {
namespace {

using escort::BiaoCheInfoLayer;
using escort::BiaoCheManager;
using escort::BiaoChePartInfoLayer;
using Kind = BiaoChePartInfoLayer::Kind;

// The fixture's player belongs to guild 7, so a cart of kOwn is his own guild's and one of kRival
// is a target he may attack.
constexpr std::int64_t kRival = 8, kOwn = 7;

// The name is built from the id, so a label can be traced to its player: id 32 reads "侠32". The
// power decides who is the strongest defender.
s2c::EscortPlayer someone(int type, std::int64_t id, std::int64_t power, std::string blood = "") {
    s2c::EscortPlayer p;
    p.type = type, p.playerId = id, p.playerName = "侠" + std::to_string(id), p.guildName = "铁衣门", p.useCoin = 1;
    p.frameId = 1, p.power = power, p.formationBlood = std::move(blood);
    return p;
}

// The race is already in stage 2 when a test begins. The constructor does not join a guild: each
// test that needs one calls join() with the post it wants, since the rally button depends on it.
struct EscortCartScreensTest : GuildWarsFixture {
    EscortCartScreensTest() {
        game.emplace<connection::ErrorCodeManager>();
        game.emplace<connection::CommonManager>();
        race = &game.emplace<BiaoCheManager>();
        deliver(s2c::ESCORT_AGENCY_STATUS_RESPONSE{2});
    }
    /// A cart whose part `part` holds the players given; the other parts are empty, `brokenParts` broken.
    static s2c::EscortCart cart(std::int64_t guild, int part, std::vector<s2c::EscortPlayer> players,
                                std::vector<int> brokenParts = {}) {
        // The base cart brings its list of parts with it, and the loop only fills the part named
        // and marks the broken ones. Status 1 means broken, and a part may be both filled and
        // broken.
        auto c = escortCart(guild, 2, {});
        c.serverName = "青石";
        for (auto& p : *c.partInfo) {
            if (*p.type == part) p.player = players;
            for (int b : brokenParts)
                if (*p.type == b) p.status = 1;
        }
        return c;
    }
    // The screen is looked up by its path on each call and is null once closed. Tests that expect
    // a closing must call this again after step() and not keep the old pointer.
    BiaoChePartInfoLayer* partScreen() const {
        return dynamic_cast<BiaoChePartInfoLayer*>(alerts->getLayerByName(BiaoCheManager::kPartInfoPath));
    }
    BiaoCheInfoLayer* detail() const {
        return dynamic_cast<BiaoCheInfoLayer*>(alerts->getLayerByName(BiaoCheManager::kCartInfoPath));
    }
    // A missing widget counts as hidden, so a check that something is shown also proves that its
    // path leads to a widget.
    static bool shown(QKWidget* w) { return w && w->isVisible(); }
    // The player's clock is cut to whole seconds, because the times in the messages are whole
    // numbers.
    std::int64_t now() const { return std::int64_t(std::floor(player->getNowtime())); }

    BiaoCheManager* race = nullptr;
};

TEST(EscortHealthTest, TheBarsAreUnroundedAndALineUpFallsWhenEveryPieceIsDown) {
    EXPECT_DOUBLE_EQ(escort::healthShare("1_300_600;2_0_600"), 25);
    EXPECT_DOUBLE_EQ(escort::healthShare("1_1_3"), 100.0 / 3);
    EXPECT_EQ(escort::healthPercent("1_1_3"), 34) << "the own panel rounds up";
    EXPECT_DOUBLE_EQ(escort::healthShare(""), 100);
    EXPECT_DOUBLE_EQ(escort::healthShare("1_5"), 0) << "a piece without its maximum counts for nothing";
    EXPECT_FALSE(escort::hasFallen("")) << "untouched";
    EXPECT_FALSE(escort::hasFallen("1_0_100;2_1_100"));
    EXPECT_TRUE(escort::hasFallen("1_0_100;;2_0_50"));
}

TEST_F(EscortCartScreensTest, ThePartScreenPairsTheFightersAndFightsOnlyTheStandingPairs) {
    join(3);
    // Attacker 42 has no health left but still stands in the part's list of players. The copy
    // below names him among the fallen too, and the screen must show him once: 41 standing, then
    // 42 fallen.
    const auto c = cart(kRival, 1,
                        {someone(0, 31, 900), someone(0, 32, 800), someone(0, 33, 700), someone(1, 41, 1000),
                         someone(1, 42, 1000, "1_0_100")});
    auto withFallen = c;
    (*withFallen.partInfo)[0].diePlayer = std::vector<s2c::EscortPlayer>{someone(1, 42, 1000, "1_0_100")};
    race->openPartInfoLayer(escort::cartOf(withFallen), 1);
    auto* screen = partScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->left().size(), 3u);
    ASSERT_EQ(screen->right().size(), 2u) << "the standing attacker, then the fallen from the list of the fallen";
    EXPECT_EQ(screen->right()[1].kind, Kind::Fallen);
    // The longer side sets the number of rows: three defenders against two attackers make three.
    // Row 0 pairs 31 with 41 and fights, row 1 pairs 32 with the fallen 42 and idles, and row 2
    // has 33 alone.
    ASSERT_EQ(screen->list().count(), 3);
    // The rows get their widgets as time runs, so itemAt() is asked only after a short step.
    step(0.1);
    QKWidget* first = screen->list().itemAt(0);
    QKWidget* second = screen->list().itemAt(1);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(shown(kit::part(*first, "img_vs")));
    EXPECT_TRUE(shown(kit::part(*first, "img_fightingbg_zuo")));
    EXPECT_TRUE(shown(kit::part(*first, "img_jiesuanbg"))) << "the settlement counts down on the fight";
    EXPECT_FALSE(shown(kit::part(*second, "img_vs"))) << "a fallen attacker fights nobody";
    EXPECT_TRUE(shown(kit::part(*second, "img_idlebg_zuo")));
    EXPECT_FALSE(shown(kit::part(*second, "img_jiesuanbg")));
    EXPECT_TRUE(shown(kit::part(*kit::part(*second, "img_idlebg_you"), "img_dead")));
    auto* bar = kit::part<QKLoadingBar>(*kit::part(*first, "img_fightingbg_zuo"), "bar_blood");
    EXPECT_FLOAT_EQ(bar->getPercent(), 100) << "an untouched line-up";
    EXPECT_TRUE(shown(screen->find("Button_attack")));

    // 25 seconds after the last race info the settlement's countdown holds at 0.
    s2c::ESCORT_AGENCY_RESPONSE info;
    info.updateTime = now() - 25;
    deliver(info);
    race->updateTempTime();
    screen->tick();
    EXPECT_EQ(kit::part<QKLabel>(*first, "txt_jiesuanshijian")->getText(),
              data::stringUtils::format(data::text("BiaoCheBaoPartTime_txt"), 0));
}

TEST_F(EscortCartScreensTest, AFallenDefenderStandsAgainOnceHisTimeHasPassed) {
    join(3);
    // The revival time is read from the constant table, so the test keeps working when the table's
    // value changes.
    const double comeBack = data::ConstantData().getValue("EscortAgencyComeBackToLife");
    auto waiting = someone(0, 31, 900, "1_0_100");
    waiting.dieTime = now();
    // This one died one second longer ago than a revival takes, so he counts as standing although
    // his blood still says 0. Standing defenders come first, which puts 32 ahead of 31 against the
    // order of the message.
    auto back = someone(0, 32, 900, "1_0_100");
    back.dieTime = now() - std::int64_t(comeBack) - 1;
    race->openPartInfoLayer(escort::cartOf(cart(kRival, 2, {waiting, back})), 2);
    auto* screen = partScreen();
    ASSERT_EQ(screen->left().size(), 2u);
    EXPECT_EQ(screen->left()[0].kind, Kind::Standing) << "his revival time has passed";
    EXPECT_EQ(*screen->left()[0].player.playerId, 32);
    EXPECT_EQ(screen->left()[1].kind, Kind::Reviving);
    step(0.1);  // the rows are drawn
    // Two seconds more than the revival time carries the waiting defender past his countdown. No
    // new cart is delivered, so the screen itself must build its lists again.
    step(comeBack + 2);
    ASSERT_EQ(screen->left().size(), 2u);
    EXPECT_EQ(screen->left()[1].kind, Kind::Standing) << "the countdown ran out and the lists were built again";
}

TEST_F(EscortCartScreensTest, ThePartScreenClosesWhenThePartItShowedWholeBreaksAndStaysOnABrokenOne) {
    join(3);
    race->openPartInfoLayer(escort::cartOf(cart(kRival, 1, {someone(0, 31, 900)})), 1);
    ASSERT_NE(partScreen(), nullptr);
    // Part 3 breaks while the screen shows part 1. Only the part on show may close the screen.
    partScreen()->setInfo(escort::cartOf(cart(kRival, 1, {someone(0, 31, 900)}, {3})), 1);
    EXPECT_NE(partScreen(), nullptr) << "another part broke";
    partScreen()->setInfo(escort::cartOf(cart(kRival, 1, {}, {1})), 1);
    step(1);
    EXPECT_EQ(partScreen(), nullptr);

    // The closing hangs on the change from whole to broken. Here the part is broken from the
    // start, so a second cart with the same state is no change and the screen stays.
    race->openPartInfoLayer(escort::cartOf(cart(kRival, 1, {}, {1})), 1);
    partScreen()->setInfo(escort::cartOf(cart(kRival, 1, {}, {1})), 1);
    step(0.1);
    EXPECT_NE(partScreen(), nullptr) << "opened on a broken part";
}

TEST_F(EscortCartScreensTest, TheAttackButtonHidesOnTheOwnCartAndOnceThePlayerAttacksThePart) {
    join(3);
    const std::int64_t me = player->playerId();
    race->openPartInfoLayer(escort::cartOf(cart(kOwn, 1, {someone(0, 31, 900)})), 1);
    EXPECT_FALSE(shown(partScreen()->find("Button_attack"))) << "the own cart";
    // The open screen takes a cart of another guild, so the button's state must be worked out on
    // each setInfo() and not just at opening.
    partScreen()->setInfo(escort::cartOf(cart(kRival, 1, {someone(0, 31, 900)})), 1);
    EXPECT_TRUE(shown(partScreen()->find("Button_attack")));
    partScreen()->find<QKButton>("Button_attack")->performClick();
    EXPECT_EQ(sentCount(c2s::ESCORT_AGENCY_ATTACK_REQUEST::code), 1);
    // The reply puts the player among the attackers of the shown part. It refreshes the open
    // screen, stores the attacked guild and sends the request for his own record, all in one go.
    deliver(s2c::ESCORT_AGENCY_ATTACK_RESPONSE{cart(kRival, 1, {someone(0, 31, 900), someone(1, me, 800)})});
    EXPECT_FALSE(shown(partScreen()->find("Button_attack"))) << "he stands among the attackers now";
    EXPECT_EQ(race->getAttackGuildId(), kRival);
    EXPECT_EQ(sentCount(c2s::ESCORT_AGENCY_ONE_INFO_REQUEST::code), 1) << "his own attack's detail";
}

TEST_F(EscortCartScreensTest, ARivalCartOffersTheArmourFirstAndTheOwnCartNoAttack) {
    join(3);
    // The last number, 3, marks a reply that opens the cart detail, or refreshes it when it is
    // open. Of the two defenders, 32 has 950 against 900, so his name stands on the armour panel;
    // the other parts are empty and show their notice.
    deliver(s2c::ESCORT_AGENCY_ONE_INFO_RESPONSE{cart(kRival, 1, {someone(0, 31, 900), someone(0, 32, 950)}), 3});
    auto* screen = detail();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(shown(screen->find("Panel_hujia.btn_jingong")));
    EXPECT_FALSE(shown(screen->find("Panel_biaoqi.btn_jingong"))) << "the armour stands";
    EXPECT_TRUE(shown(screen->find("Panel_biaoqi.btn_chakan")));
    EXPECT_EQ(screen->find<QKLabel>("Panel_hujia.img_roleinfo.txt_name")->getText(), "侠32");
    EXPECT_TRUE(shown(screen->find("Panel_biaoqi.txt_wuren")));
    EXPECT_EQ(screen->find<QKLabel>("txt_factionname")->getText(), "铁衣门");
    EXPECT_FALSE(shown(screen->find("btn_jihuo"))) << "a member names no rally target";

    // With part 1 broken the attack moves on: the armour loses its button and shows its recovery
    // time, and the other parts can be attacked.
    deliver(s2c::ESCORT_AGENCY_ONE_INFO_RESPONSE{cart(kRival, 1, {}, {1}), 3});
    EXPECT_FALSE(shown(screen->find("Panel_hujia.btn_jingong"))) << "broken";
    EXPECT_TRUE(shown(screen->find("Panel_biaoqi.btn_jingong")));
    EXPECT_TRUE(shown(screen->find("Panel_hujia.panel_time")));
    EXPECT_TRUE(shown(screen->find("Panel_hujia.txt_huifu")));

    // On the own cart no panel may offer an attack, whatever its state, but each can still be
    // looked at.
    deliver(s2c::ESCORT_AGENCY_ONE_INFO_RESPONSE{cart(kOwn, 1, {someone(0, 31, 900)}), 3});
    for (const char* panel : {"Panel_hujia", "Panel_biaoqi", "Panel_chelun", "Panel_chexiang"}) {
        EXPECT_FALSE(shown(screen->find(std::string(panel) + ".btn_jingong"))) << panel;
        EXPECT_TRUE(shown(screen->find(std::string(panel) + ".btn_chakan"))) << panel;
    }
    EXPECT_EQ(alerts->openLayers().size(), 1u) << "the open detail takes the new cart";
}

TEST_F(EscortCartScreensTest, TheRallyButtonNamesOrWithdrawsForLeadersAndDeputiesOnly) {
    join(2);
    deliver(s2c::ESCORT_AGENCY_ONE_INFO_RESPONSE{cart(kRival, 1, {}), 3});
    auto* screen = detail();
    EXPECT_TRUE(shown(screen->find("btn_jihuo")));
    EXPECT_FALSE(shown(screen->find("btn_jihuologo")));
    EXPECT_EQ(screen->convergeMode(), BiaoCheInfoLayer::kNameTarget);
    screen->find<QKButton>("btn_jihuo")->performClick();
    EXPECT_EQ(sentCount(c2s::ESCORT_AGENCY_TARGET_REQUEST::code), 1);
    // The server names the cart on show as the target, so the same button now withdraws it: its
    // mode and its picture change, and the logo appears.
    deliver(s2c::ESCORT_AGENCY_TARGET_RESPONSE{kRival});
    EXPECT_TRUE(shown(screen->find("btn_jihuologo")));
    EXPECT_EQ(screen->convergeMode(), BiaoCheInfoLayer::kWithdrawTarget);
    EXPECT_EQ(screen->find<QKButton>("btn_jihuo")->getTextureNormal(), "ui_new/faction/biaoche/btn_nojihuo.png");
    join(3);
    // The post changed but the cart did not, so the same cart is set again to have the controls
    // redrawn. The logo stays, since members may see the target; only the button goes.
    screen->setInfo(screen->cart());
    EXPECT_TRUE(shown(screen->find("btn_jihuologo")));
    EXPECT_FALSE(shown(screen->find("btn_jihuo")));
}

// Players 2 and 3 both have 900. A later defender must be stronger, not equal, to take the place,
// so 2 is kept. An empty line-up gives null, which callers must check before they read the result.
TEST_F(EscortCartScreensTest, TheStrongestDefenderIsTheFirstOfTheHighestPower) {
    const std::vector<escort::PlayerRecord> defenders = {someone(0, 1, 500), someone(0, 2, 900), someone(0, 3, 900)};
    EXPECT_EQ(*escort::strongestDefender(defenders)->playerId, 2);
    EXPECT_EQ(escort::strongestDefender({}), nullptr);
}

TEST_F(EscortCartScreensTest, TheOwnAttacksDetailOpensTheCartAndThePartHeAttacks) {
    join(3);
    const std::int64_t me = player->playerId();
    // The last number, 4, marks the detail of the own attack. The cart opens in both cases, but
    // the part screen needs the player's id among a part's attackers: first he is missing, then he
    // stands in part 1.
    deliver(s2c::ESCORT_AGENCY_ONE_INFO_RESPONSE{cart(kRival, 1, {someone(0, 31, 900)}), 4});
    EXPECT_NE(detail(), nullptr);
    EXPECT_EQ(partScreen(), nullptr) << "he attacks no part of it";
    deliver(s2c::ESCORT_AGENCY_ONE_INFO_RESPONSE{cart(kRival, 1, {someone(0, 31, 900), someone(1, me, 800)}), 4});
    ASSERT_NE(partScreen(), nullptr);
    EXPECT_EQ(partScreen()->partType(), 1);

    // Every race info has the open detail ask for its cart again.
    const int before = sentCount(c2s::ESCORT_AGENCY_ONE_INFO_REQUEST::code);
    s2c::ESCORT_AGENCY_RESPONSE info;
    info.updateTime = now();
    deliver(info);
    EXPECT_EQ(sentCount(c2s::ESCORT_AGENCY_ONE_INFO_REQUEST::code), before + 1);
}

// Places count from 0. Without a row the drop goes behind the last defender, so 3 defenders give
// place 3. The result is capped at capacity minus one, so a full 5 of 5 gives 4, and it never goes
// below 0, so a capacity of 0 gives 0 and not -1.
TEST(EscortDropTest, ADropNamesTheRowOrThePlaceBehindTheLastCappedAtTheLastPlace) {
    struct Case {
        std::optional<int> row;
        int defenders, capacity, place;
    } cases[] = {
        {1, 3, 5, 1},             // on a row
        {std::nullopt, 3, 5, 3},  // below the last of three
        {std::nullopt, 5, 5, 4},  // below the last of a full part
        {std::nullopt, 0, 0, 0},  // a part that takes nobody
    };
    for (const auto& c : cases)
        EXPECT_EQ(escort::dropPlace(c.row, c.defenders, c.capacity), c.place) << c.defenders << "/" << c.capacity;
}

TEST_F(EscortCartScreensTest, TheEditorSendsOneMovePerReleaseInsideAColumnAndNoneOutside) {
    join(1);
    auto own = cart(kOwn, 1, {someone(0, 31, 900), someone(0, 32, 800)});
    // The editor shows the own cart the manager holds, so this reply has to come before it is
    // opened.
    deliver(s2c::ESCORT_AGENCY_DEPLOY_RESPONSE{own});
    race->openEditChangeLayer();
    auto* editor = dynamic_cast<escort::BiaocheChangeList*>(alerts->getLayerByName(BiaoCheManager::kChangeListPath));
    ASSERT_NE(editor, nullptr);
    step(0.1);
    EXPECT_EQ(editor->find<QKLabel>("panel_zhenlie1.txt_number")->getText(), "2/5");
    QKWidget* row = editor->column(1).itemAt(1);
    ASSERT_NE(row, nullptr);
    const auto size = row->getContentSize();
    // Player 31 is let go over the middle of the second row, where 32 stands. The point is turned
    // into world space because the editor compares it with its columns on the screen.
    editor->releaseSelectCussor(31, row->convertToWorldSpace({size.width / 2, size.height / 2}));
    EXPECT_EQ(sentCount(c2s::ESCORT_AGENCY_DEPLOY_REQUEST::code), 1);
    // Column 3 has no defenders and so no row to hit, but a point inside its panel still counts as
    // a drop and sends a second move.
    auto* wheel = editor->find("panel_zhenlie3.Panel_role");
    editor->releaseSelectCussor(31, wheel->convertToWorldSpace({10, 10}));
    EXPECT_EQ(sentCount(c2s::ESCORT_AGENCY_DEPLOY_REQUEST::code), 2);
    // This point lies off the screen. The count must stay at 2, so a release outside the columns
    // is no move at all.
    editor->releaseSelectCussor(31, {-50, -50});
    EXPECT_EQ(sentCount(c2s::ESCORT_AGENCY_DEPLOY_REQUEST::code), 2) << "outside every column";
}

}  // namespace
}  // namespace nf::test

// Raising a hero by taps from the town: the hero button opens the line-up, a tap on a hero its details, the meridian
// screen previews the power a point gives, the stand-in takes the genuine qi, and the point and the power are still
// there after a re-login.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Server.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/kit/HeroFrame.h"
#include "game/connection/CommonManager.h"
#include "game/data/ExperienceDan.h"
#include "game/data/ItemTable.h"
#include "game/data/Texts.h"
#include "game/features/bag/BagCell.h"
#include "game/features/bag/BagLayer.h"
#include "game/features/bag/BagSoulDetailsLayer.h"
#include "game/features/bag/BagTableView.h"
#include "game/features/heroes/HeroGrowth.h"
#include "game/features/heroes/MeridianLayer.h"
#include "game/features/heroes/RoleInfoLayer.h"
#include "game/features/heroes/RoleTransferLayer.h"
#include "game/features/lineup/ArmyLayer.h"
#include "game/features/tasks/FourteenDayLayer.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "guild_practice/Practice.h"
#include "heroes/Heroes.h"
#include "login/Players.h"
#include "messages/heroes.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/PopupLayout.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTextField.h"

namespace nf::test {
namespace {

// The kind under which the resources table holds genuine qi. prepareCharacter gives 100 of it, and
// the first journey compares the server's amount with the one the client shows.
constexpr int kGenuineQi = 5;
constexpr int kCoinBag = 30003, kCoinBags = 1;  // the coin bag a new character's bag holds

// Asks the current game on each call. Tests call it again after a re-login, because the hero
// objects they held before are no longer the ones the manager lists.
model::CardRoleManager& heroList(JourneyPlayer& player) { return player.game().get<model::CardRoleManager>(); }

constexpr int kTeamLevel = 20;  // the meridians open at 18

/// An account whose character has reached a level that opens the meridians, with the starting resources and these
/// goods in the bag.
void prepareCharacter(server::Server& server, const std::string& account,
                      const std::vector<std::pair<int, int>>& goods = {}, int level = kTeamLevel) {
    auto& db = server.db();
    // The tables must exist before the inserts below. The account row comes next, since the
    // character, the resources and the goods all hang on its id.
    server::players::ensureSchema(db);
    db.exec("INSERT INTO accounts (user_id, logins) VALUES (?, 1)", {account});
    // The scalar is dereferenced unchecked, which holds because the row was inserted just above.
    const auto id = *db.scalar("SELECT id FROM accounts WHERE user_id = ?", {account});
    // Profession 77 is also the main hero's template id, which is why openHeroInArmy can look that
    // hero up by getProfession(). The registration time of 0 is overwritten by the test that needs
    // the opening gifts.
    db.exec(
        "INSERT INTO players (account, name, sex, profession, level, regist_time) VALUES (?, '林清风', 1, 77, ?, 0)",
        {id, std::int64_t{level}});
    // Kind 3 is the coins, 5 the genuine qi and 15 the tower stars that the qimen chart spends.
    // Tests that need another purse update these rows afterwards, so they must call
    // prepareCharacter first.
    db.exec(
        "INSERT INTO resources (account, kind, amount) VALUES (?, 3, 20000), (?, 4, 300), (?, 5, 100), (?, 15, 100)",
        {id, id, id, id});
    giveBagItems(server, account, goods);
}

JourneyOptions grown(std::string account, std::vector<std::pair<int, int>> goods = {}, int level = kTeamLevel) {
    // The lambda captures copies because it runs later, when the server is prepared, and by then
    // the arguments of grown() are gone.
    return {.start = JourneyOptions::Start::Game, .prepare = [account, goods, level](server::Server& server) {
                prepareCharacter(server, account, goods, level);
            }};
}

// Also compares the level, so a character that was not prepared as intended stops the test here.
// The level must match the one given to grown(): grown("early", {}, 10) goes with
// enterTown(player, "early", 10).
bool enterTown(JourneyPlayer& player, std::string_view account, int level = kTeamLevel) {
    return enterTownAs(player, account) && player.game().get<model::MainPlayer>().getLevel() == level;
}

/// Whether a screen's steps name the number.
bool stepsName(const kit::HeroFrame& screen, long long number) {
    // A plain search for the digits without grouping, so the number also counts as named inside a
    // longer one: 250 is found in 1250. Tests pass powers and costs worked out beforehand.
    for (const std::string& step : screen.shown().steps)
        if (step.find(std::to_string(number)) != std::string::npos) return true;
    return false;
}

/// From the line-up on top to a hero's details (the main hero's by default).
bool openHeroInArmy(JourneyPlayer& player, std::optional<int> templateId = std::nullopt) {
    // Needs the line-up on top. With another screen there the cast gives null, entry stays null
    // and the function returns false without tapping anything.
    auto* army = dynamic_cast<lineup::ArmyLayer*>(player.top());
    const int main = templateId.value_or(player.game().get<model::MainPlayer>().getProfession());
    QKWidget* entry = army ? army->editor().listButton(main) : nullptr;
    // The order matters: the entry is tapped only if it exists, and the details are awaited only
    // if the tap was taken.
    if (!entry || !player.tap(*entry) || !player.waitFor("RoleInfoLayer")) return false;
    player.settle();
    return true;
}

/// From the town's hero button through the line-up to a hero's details (the main hero's by default).
bool openMainHero(JourneyPlayer& player, std::optional<int> templateId = std::nullopt) {
    // Starts from the town, where roleBtn is. A test that already stands on the line-up calls
    // openHeroInArmy directly, as the coin test does for its second hero.
    if (!player.tap("roleBtn") || !player.waitFor("ArmyLayer")) return false;
    player.settle();
    return openHeroInArmy(player, templateId);
}

/// From the town to one of a hero's screens (by template): its details, then their button that opens the screen. The
/// hero, or null when the road failed.
model::HeroPtr openFromDetails(JourneyPlayer& player, int templateId, std::string_view button,
                               std::string_view screen) {
    if (!openMainHero(player, templateId)) return nullptr;
    // The hero is looked up once the details are open, and callers keep this object: the manager
    // updates it in place when the server answers, so they can wait on its level or star.
    auto hero = heroList(player).getRoleById(templateId);
    if (!hero || !player.tap(button) || !player.waitFor(screen)) return nullptr;
    player.settle();
    return hero;
}
model::HeroPtr openLevelUp(JourneyPlayer& player, int templateId) {
    return openFromDetails(player, templateId, "btn_action4", "RoleTransferLayer");
}
// Fits heroes other than the main one. On the main hero's details the same btn_action3 opens
// MainRoleStarUp, so this wait would fail.
model::HeroPtr openStarUp(JourneyPlayer& player, int templateId) {
    return openFromDetails(player, templateId, "btn_action3", "RoleStarUpPreviewLayer");
}

// The preview is worked out with heroes::powerAfterPoint, looked for on the screen, and then
// compared with the hero's real power twice: after the server's answer and after a new login.
TEST(HeroGrowthJourney, AMeridianPointRaisesPowerByWhatWasPreviewedAndOutlastsAReLogin) {
    JourneyPlayer player(grown("meridians"));
    ASSERT_TRUE(enterTown(player, "meridians"));
    ASSERT_TRUE(openMainHero(player));
    auto* info = dynamic_cast<heroes::RoleInfoLayer*>(player.top());
    ASSERT_TRUE(info);
    // The instance id is kept because it still names the hero after the re-login, when the object
    // behind it has changed.
    const model::HeroGmId shown = info->gmId();
    auto hero = heroList(player).getRoleByGmid(shown);
    ASSERT_TRUE(hero);

    ASSERT_TRUE(player.tap("btn_action2"));  // the meridians
    ASSERT_TRUE(player.waitFor("MeridianLayer"));
    player.settle();
    auto* meridians = dynamic_cast<heroes::MeridianLayer*>(player.top());
    ASSERT_TRUE(meridians);
    // The index, the power and the preview are all read before the tap. Raising the point may move
    // the current index on, so the later checks use this kept one.
    const int point = hero->getCurrentAcupointIndex();
    const long long before = hero->getpower();
    const long long previewed = heroes::powerAfterPoint(*hero, point);
    ASSERT_GT(previewed, before);
    // Guards the access to steps[1] below, where the preview must stand.
    ASSERT_GE(meridians->shown().steps.size(), 2u);
    EXPECT_NE(meridians->shown().steps[1].find(std::to_string(previewed)), std::string::npos)
        << meridians->shown().steps[1];
    // A lambda, so that each use reads the balance afresh: once before the raise and twice after
    // it.
    const auto qi = [&] { return player.game().get<model::MainPlayer>().getZhenqi(); };
    const std::int64_t qiBefore = qi();

    ASSERT_TRUE(player.tap("btn_action4"));  // raise the point
    // The point has no entry until its first raise, so an entry appearing is the sign that the
    // server's answer has arrived. Checking the level at once would race the network.
    ASSERT_TRUE(player.waitFor([&] { return hero->GetAcupointInfo(point) != nullptr; }, "the raised point", kNet));
    player.settle();
    EXPECT_EQ(hero->GetAcupointInfo(point)->level, 1);
    EXPECT_EQ(hero->getpower(), previewed);
    EXPECT_LT(qi(), qiBefore);
    // The client's balance has to agree with the server's record, which shows that the cost was
    // really charged there and not only drawn on the screen.
    EXPECT_EQ(player.account("meridians")->resource(kGenuineQi), qi());

    ASSERT_TRUE(player.reLogin());
    const auto again = heroList(player).getRoleByGmid(shown);
    ASSERT_TRUE(again);
    // A different pointer shows that the hero was built anew from what the server told, so the
    // checks below do not just read the old object's fields again.
    EXPECT_NE(again, hero);
    ASSERT_TRUE(again->GetAcupointInfo(point));
    EXPECT_EQ(again->GetAcupointInfo(point)->level, 1);
    EXPECT_EQ(again->getpower(), previewed);
}

// At level 10 the screen still opens, but the opening condition, which says the team must reach
// level 18, is its only step. No power preview may stand beside it, hence the comparison with the
// whole list.
TEST(HeroGrowthJourney, BeforeTheirLevelTheMeridiansSayWhenTheyOpenBesideTheirGreyButtons) {
    JourneyPlayer player(grown("early", {}, 10));
    ASSERT_TRUE(enterTown(player, "early", 10));
    ASSERT_TRUE(openMainHero(player));
    ASSERT_TRUE(player.tap("btn_action2"));
    ASSERT_TRUE(player.waitFor("MeridianLayer"));
    player.settle();
    auto* meridians = dynamic_cast<heroes::MeridianLayer*>(player.top());
    ASSERT_TRUE(meridians);
    EXPECT_EQ(meridians->shown().steps, std::vector<std::string>{"队伍等级达到18级开启"});
    // whyNotTappable gives a reason when a tap would not be taken, so a true value here means that
    // the raise button is closed.
    EXPECT_TRUE(player.whyNotTappable(*player.find("btn_action4")));
}

// Two raises in a row on the same hero. The star's preview is taken after the level has risen, so
// the last power contains both, and that one number is what the re-login has to bring back.
TEST(HeroGrowthJourney, PillsAndAStarRaisePowerByWhatWasPreviewedAndOutlastAReLogin) {
    constexpr int kStarter = 21, kSoul = 4021, kPill = 5102;
    JourneyPlayer player(grown("stars", {{kSoul, 10}, {kPill, 3}}));
    ASSERT_TRUE(enterTown(player, "stars"));
    ASSERT_TRUE(openMainHero(player, kStarter));
    const auto hero = heroList(player).getRoleById(kStarter);
    ASSERT_TRUE(hero);
    ASSERT_EQ(hero->level, 1);

    // A level's worth of pills: the level the screen says, and the power it previews.
    ASSERT_TRUE(player.tap("btn_action4"));
    ASSERT_TRUE(player.waitFor("RoleTransferLayer"));
    player.settle();
    // The bag holds a single kind of pill, so both this list and the choice made from it have
    // exactly one entry, and pills[0] describes the whole use.
    const auto held = heroes::RoleTransferLayer::heldPills();
    ASSERT_EQ(held.size(), 1u);
    const auto pills = heroes::pillsForNextLevel(*hero, held);
    ASSERT_EQ(pills.size(), 1u);
    const auto after = heroes::levelAfterExperience({hero->level, hero->curExp},
                                                    heroes::pillExperience(kPill) * pills[0].count, kTeamLevel);
    // From level 1 the pills must reach at least level 3. Otherwise the caption check below could
    // not tell the level actually reached from a plain rise by one.
    ASSERT_GT(after.level, 2) << "one pill takes the hero several levels up";
    const long long levelled = heroes::powerAfterLevel(*hero, after.level);
    // The price of one pill follows from its quality and is multiplied by the number used. The
    // same cost is looked for on the screen and later compared with the coins that left the purse.
    const long long cost = data::experienceDanCoins(data::ItemData().objectByID(kPill)->quality) * pills[0].count;
    auto* transfer = dynamic_cast<heroes::RoleTransferLayer*>(player.top());
    ASSERT_TRUE(transfer);
    // The use says so: it reaches that level, where it said 升一级.
    EXPECT_EQ(transfer->shown().actions.at(1).caption,
              heroes::phrase(data::text("RoleTransfer_use_level"), after.level));
    EXPECT_TRUE(stepsName(*transfer, cost));
    // Read right before the tap, so the difference afterwards is the cost of the pills alone.
    const std::int64_t coinsBefore = player.game().get<model::MainPlayer>().getCoin();
    ASSERT_TRUE(player.tap("btn_action4"));  // one level
    ASSERT_TRUE(player.waitFor([&] { return hero->level == after.level; }, "the new level", kNet));
    player.settle();
    // The experience left over must match as well: reaching the right level with a wrong remainder
    // would spoil the next raise.
    EXPECT_EQ(hero->curExp, after.exp);
    EXPECT_EQ(hero->getpower(), levelled);
    EXPECT_EQ(player.game().get<model::MainPlayer>().bagCount(kPill), 3 - pills[0].count);
    EXPECT_EQ(player.game().get<model::MainPlayer>().getCoin(), coinsBefore - cost);

    // Back to the details, on to the star: ten souls and 5000 coins.
    ASSERT_TRUE(player.tap("Btn_close"));
    ASSERT_TRUE(player.waitFor("RoleInfoLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_action3"));
    ASSERT_TRUE(player.waitFor("RoleStarUpPreviewLayer"));
    player.settle();
    // Worked out from the hero as it stands now, with the new level in it. A value taken before
    // the pills would miss the power they gave.
    const long long starred = heroes::powerAfterStar(*hero);
    ASSERT_GT(starred, levelled);
    // The purse is read again because the pills have been paid from it; only this way does the
    // difference of 5000 belong to the star.
    const std::int64_t coins = player.game().get<model::MainPlayer>().getCoin();
    ASSERT_TRUE(player.tap("btn_action4"));
    ASSERT_TRUE(player.waitFor([&] { return hero->starlevel == 1; }, "the star", kNet));
    player.settle();
    EXPECT_EQ(hero->getpower(), starred);
    EXPECT_EQ(player.game().get<model::MainPlayer>().bagCount(kSoul), 0);
    EXPECT_EQ(player.game().get<model::MainPlayer>().getCoin(), coins - 5000);

    ASSERT_TRUE(player.reLogin());
    const auto again = heroList(player).getRoleById(kStarter);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->level, after.level);
    EXPECT_EQ(again->starlevel, 1);
    EXPECT_EQ(again->getpower(), starred);
}

/// The text of the toast on show, "" when none shows.
std::string toastShown(JourneyPlayer& player) {
    // Each step may come out null, with no scene, no toast or no text in it, and then the result
    // is "". That makes the function usable inside a waitFor that polls before the toast appears.
    auto* toast = player.scene() ? dynamic_cast<QKWidget*>(player.scene()->findDescendant("ToastMessage")) : nullptr;
    auto* text = toast ? dynamic_cast<QKLabel*>(toast->findDescendant("text")) : nullptr;
    return text ? text->getText() : "";
}

// Follows the pills from their gift to their use. The bag begins without any, so the count can be
// traced through the whole test: 0, then 2 from the gift, still 2 after a refusal, 1 after one
// feeding and 1 after the re-login.
TEST(HeroGrowthJourney, TheOpeningGiftsPillsWaitInTheBagAndAHeroTakesThemOnItsLevelUpScreen) {
    constexpr int kStarter = 21, kBigPill = 1004;
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = [](server::Server& server) {
                              prepareCharacter(server, "gifted");
                              // Registered as the stand-in's clock starts: the opening gifts are on offer.
                              server.db().exec(
                                  "UPDATE players SET regist_time = ? WHERE account = "
                                  "(SELECT id FROM accounts WHERE user_id = 'gifted')",
                                  {static_cast<std::int64_t>(JourneyPlayer::kServerEpoch * 1000)});
                          }});
    ASSERT_TRUE(enterTown(player, "gifted"));
    auto& me = player.game().get<model::MainPlayer>();
    ASSERT_EQ(me.bagCount(kBigPill), 0);

    // The first day's opening gift: two big experience pills.
    player.settle();
    ASSERT_TRUE(player.tap("btn_kfdl"));
    ASSERT_TRUE(player.waitFor("FourteenDayLayer", kNet));
    player.settle();
    auto* gifts = dynamic_cast<tasks::FourteenDayLayer*>(player.top());
    ASSERT_TRUE(gifts && gifts->dayCell(0));
    // Searched inside the first day's cell, so that the button tapped is that day's own.
    auto* claim = dynamic_cast<QKWidget*>(gifts->dayCell(0)->findDescendant("btn_lingqu"));
    ASSERT_TRUE(claim);
    ASSERT_TRUE(player.tap(*claim));
    ASSERT_TRUE(player.waitFor([&] { return me.bagCount(kBigPill) == 2; }, "the gift's pills", kNet));
    player.settle();
    // The reward popup is closed if it is on top and passed over if it is not; either way the gift
    // screen must be back before its close button is tapped.
    if (player.topName() == "RewardListMessage") {
        ASSERT_TRUE(player.tap("btn_ok"));
    }
    ASSERT_TRUE(player.waitFor("FourteenDayLayer", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor("MenuLayer"));

    // In the bag the pills are listed with the props, say where they are taken, and offer no use of their own.
    player.settle();
    ASSERT_TRUE(player.tap("bagBtn"));
    ASSERT_TRUE(player.waitFor("BagLayer", kNet));
    player.settle();
    auto* bagScreen = dynamic_cast<bag::BagLayer*>(player.top());
    ASSERT_TRUE(bagScreen);
    const auto& entries = bagScreen->list().itemlist();
    // Counts along with the entries, because cellAt takes a position and not an item id. place
    // stays -1 if the pills are not listed, which the check after the loop reports.
    int place = -1, i = 0;
    for (const auto& entry : entries) {
        if (entry.key() == kBigPill) place = i;
        ++i;
    }
    ASSERT_GE(place, 0) << "the pills are among the props";
    auto* cell = bagScreen->list().cellAt(place);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(player.tap(*cell->node()));
    player.settle();
    // The tap on the cell decides which pane is current, so it is fetched only now.
    auto* pane = dynamic_cast<bag::BagSoulDetailsLayer*>(bagScreen->currentPane());
    ASSERT_TRUE(pane);
    // The pane has a button for use, but for these pills it must be hidden; the description has to
    // name hero level-up (侠客升级) instead.
    EXPECT_FALSE(pane->find("btn_recruit")->isVisible());
    EXPECT_NE(pane->find<QKLabel>("txt_description")->getText().find("侠客升级"), std::string::npos);
    player.back();
    ASSERT_TRUE(player.waitFor("MenuLayer"));
    player.settle();

    // The level-up screen counts them; a refused feeding keeps them and says why.
    const auto hero = openLevelUp(player, kStarter);
    ASSERT_TRUE(hero);
    const auto held = heroes::RoleTransferLayer::heldPills();
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].itemId, kBigPill);
    EXPECT_EQ(held[0].count, 2);
    const int levelBefore = hero->level;
    const long long powerBefore = hero->getpower();
    // Arms a refusal for the next ROLE_TRANSFER and so has to come before the tap. It covers one
    // request: the same tap further down goes through.
    player.refuseNext<c2s::ROLE_TRANSFER>(server::errors::kNotEnough);
    ASSERT_TRUE(player.tap("btn_action3"));  // one pill
    // The toast is polled against the text for this error code, so the wait ends only when the
    // player can read the right reason.
    EXPECT_TRUE(player.waitFor([&] { return toastShown(player) == data::errorText(server::errors::kNotEnough); },
                               "the refusal's reason", kNet));
    player.settle();
    EXPECT_EQ(me.bagCount(kBigPill), 2);
    EXPECT_EQ(hero->level, levelBefore);
    EXPECT_EQ(player.topName(), "RoleTransferLayer");

    // Fed one by one: the level and the power rise by what the screen previewed, and outlast a re-login.
    const auto after =
        heroes::levelAfterExperience({hero->level, hero->curExp}, heroes::pillExperience(kBigPill), me.getLevel());
    // The new level must differ from the old one, or the wait after the tap would be met at once,
    // before any answer came.
    ASSERT_GT(after.level, levelBefore);
    const long long previewed = heroes::powerAfterLevel(*hero, after.level);
    ASSERT_TRUE(player.tap("btn_action3"));
    ASSERT_TRUE(player.waitFor([&] { return hero->level == after.level; }, "the new level", kNet));
    player.settle();
    // Power is compared with the preview and not just with the earlier value, so a raise of the
    // wrong size fails too.
    EXPECT_EQ(hero->getpower(), previewed);
    EXPECT_GT(previewed, powerBefore);
    EXPECT_EQ(me.bagCount(kBigPill), 1);

    ASSERT_TRUE(player.reLogin());
    const auto again = heroList(player).getRoleById(kStarter);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->level, after.level);
    EXPECT_EQ(again->curExp, after.exp);
    EXPECT_EQ(again->getpower(), previewed);
    EXPECT_EQ(player.game().get<model::MainPlayer>().bagCount(kBigPill), 1);
}

// Seven kinds of pills and a seven-figure purse make the lines long. The test checks the texts the
// screen holds against the frame's limits and taps nothing on it.
TEST(HeroGrowthJourney, ABagOfManyPillsFitsTheLevelUpScreenWithBothUsesAndTheirCosts) {
    constexpr int kStarter = 21;
    // static lets the prepare lambda use the value without capturing it.
    static constexpr std::int64_t kFortune = 2251000;  // seven figures of coins
    const std::vector<std::pair<int, int>> pills = {{3000, 1}, {3001, 1}, {3002, 1}, {3003, 1},
                                                    {1003, 2}, {1004, 1}, {5101, 1}};
    // pills is captured by reference, which holds because it is declared before the player and so
    // outlives it.
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = [&pills](server::Server& server) {
                              prepareCharacter(server, "hoarder", pills);
                              // Has to follow prepareCharacter, since an UPDATE changes only rows
                              // that are already there.
                              server.db().exec("UPDATE resources SET amount = ? WHERE kind = 3", {kFortune});
                          }});
    ASSERT_TRUE(enterTown(player, "hoarder"));
    const auto hero = openLevelUp(player, kStarter);
    ASSERT_TRUE(hero);
    auto* screen = dynamic_cast<heroes::RoleTransferLayer*>(player.top());
    ASSERT_TRUE(screen);
    const auto& shown = screen->shown();
    // The level and the coins held above the pills, every kind of them a tile with its count, smallest first.
    ASSERT_EQ(shown.facts.size(), 2u);
    EXPECT_EQ(shown.facts[1], heroes::phrase(data::text("RoleTransfer_coins_held"), kFortune));
    const auto bag = heroes::RoleTransferLayer::heldPills();
    // One tile for each kind. The loop then compares tile i with pill i, so the order of
    // heldPills() must also be the order on the screen.
    ASSERT_EQ(shown.goods.size(), pills.size());
    for (std::size_t i = 0; i < bag.size(); ++i) {
        EXPECT_EQ(shown.goods[i].itemid, bag[i].itemId) << i;
        EXPECT_EQ(shown.goods[i].number, bag[i].count) << i;
    }
    // Every line whole: the frame cuts a longer one with "…" (the coins held, beside the costs, were cut so).
    for (const auto* lines : {&shown.facts, &shown.steps})
        for (const std::string& line : *lines) EXPECT_EQ(line, kit::clipText(line, kit::HeroFrame::kLineChars));
    // Both uses, the power after the larger and what each costs, within the frame's lines.
    EXPECT_LE(shown.steps.size(), std::size_t(kit::HeroFrame::kSteps));
    const auto held = heroes::RoleTransferLayer::heldPills();
    const auto level = heroes::pillsForNextLevel(*hero, held);
    long long levelCoins = 0, levelExperience = 0;
    // One level may take pills of several kinds, each with its own price and experience, so both
    // sums run over the whole choice, for example two of one kind and one of another.
    for (const auto& pill : level) {
        levelCoins += data::experienceDanCoins(data::ItemData().objectByID(pill.itemId)->quality) * pill.count;
        levelExperience += heroes::pillExperience(pill.itemId) * pill.count;
    }
    const auto after = heroes::levelAfterExperience({hero->level, hero->curExp}, levelExperience, kTeamLevel);
    // The last line must carry three things at once: the price of a single pill of quality 1, the
    // level that the larger use reaches, and the coins that use costs.
    EXPECT_EQ(shown.steps.back(),
              heroes::phrase(data::text("RoleTransfer_coins"), data::experienceDanCoins(1),
                             heroes::phrase(data::text("RoleTransfer_use_level"), after.level), levelCoins));
}

// With 200 coins even one pill at 250 is out of reach. The costs still have to be shown, and the
// tap must lead to the coin bag without any request to the server.
TEST(HeroGrowthJourney, PillsShowTheirCoinCostAndTooFewCoinsSendNothing) {
    static constexpr int kStarter = 21, kPill = 5102;  // a third-grade pill costs 250 coins
    static constexpr std::int64_t kCoins = 200;
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = [](server::Server& server) {
                              prepareCharacter(server, "thrifty", {{kPill, 3}});
                              server.db().exec("UPDATE resources SET amount = ? WHERE kind = 3", {kCoins});
                          }});
    ASSERT_TRUE(enterTown(player, "thrifty"));
    ASSERT_EQ(player.game().get<model::MainPlayer>().getCoin(), kCoins);
    const auto hero = openLevelUp(player, kStarter);
    ASSERT_TRUE(hero);
    auto* screen = dynamic_cast<heroes::RoleTransferLayer*>(player.top());
    ASSERT_TRUE(screen);
    const auto pills = heroes::pillsForNextLevel(*hero, heroes::RoleTransferLayer::heldPills());
    ASSERT_EQ(pills.size(), 1u);
    const long long cost = data::experienceDanCoins(data::ItemData().objectByID(kPill)->quality) * pills[0].count;
    // The shortage is the condition for all that follows: with enough coins the tap would send the
    // request and the test would prove nothing.
    ASSERT_GT(cost, kCoins);
    EXPECT_TRUE(stepsName(*screen, cost)) << "the level's coins";
    EXPECT_TRUE(stepsName(*screen, data::experienceDanCoins(data::ItemData().objectByID(kPill)->quality)))
        << "one pill's coins";

    // Requests are counted before the tap and again after the bag is opened; an equal count shows
    // that nothing was sent in between.
    const int before = sentCount(player, "ROLE_TRANSFER");
    ASSERT_TRUE(player.tap("btn_action4"));  // one level
    // As every coin shortage does, it offers the starter's coin bag to open (else the coin shop would open).
    ASSERT_TRUE(takeCoinBags(player, 1));
    EXPECT_EQ(sentCount(player, "ROLE_TRANSFER"), before);
    EXPECT_EQ(player.game().get<model::MainPlayer>().bagCount(kCoinBag), kCoinBags - 1);
    // Level and pills are unchanged even though the coins have now come: opening the bag does not
    // carry out the use, which would need another tap.
    EXPECT_EQ(hero->level, 1);
    EXPECT_EQ(player.game().get<model::MainPlayer>().bagCount(kPill), 3);
}

// Hero 1 at its highest star (5) and level 60: its first skill star asks 120 souls and 5 star stones and raises hit
// points and attack by 2 %.
TEST(HeroGrowthJourney, AHeroAtItsTopStarRaisesItsSkillStarByWhatWasPreviewedAfterARefusal) {
    // The goods are chosen so that the cost can be read from what is left: 130 souls less 120
    // leaves 10, and 5 stones less 5 leaves none.
    constexpr int kHero = 1, kSoul = 4001, kStarStone = 1151, kLevel = 60;
    JourneyPlayer player(
        {.start = JourneyOptions::Start::Game, .prepare = [=](server::Server& server) {
             prepareCharacter(server, "skillstar", {{kSoul, 130}, {kStarStone, 5}}, kLevel);
             auto& db = server.db();
             // prepareCharacter does not create the hero tables, so they must be ensured before
             // the insert.
             server::heroes::ensureTables(db);
             const auto id = *db.scalar("SELECT id FROM accounts WHERE user_id = 'skillstar'");
             // The main hero's row uses the account id as its instance id, and the second hero
             // gets id * 1000 + 1, so the two never meet: for account 1 they are 1 and 1001.
             db.exec("INSERT INTO heroes VALUES (?, ?, 77, ?, 0, 4, 0, 0), (?, ?, ?, ?, 0, 5, 5, 0)",
                     {id, id, std::int64_t{kLevel}, id, id * 1000 + 1, std::int64_t{kHero}, std::int64_t{kLevel}});
         }});
    ASSERT_TRUE(enterTown(player, "skillstar", kLevel));
    ASSERT_TRUE(openMainHero(player, kHero));
    const auto hero = heroList(player).getRoleById(kHero);
    ASSERT_TRUE(hero);
    // Only at the top star does the star screen offer the skill star; below it the same button
    // would raise the ordinary star.
    ASSERT_EQ(hero->starlevel, hero->maxStar);
    ASSERT_TRUE(player.tap("btn_action3"));
    ASSERT_TRUE(player.waitFor("RoleStarUpPreviewLayer"));
    player.settle();
    auto* preview = dynamic_cast<kit::HeroFrame*>(player.top());
    ASSERT_TRUE(preview);
    const long long before = hero->getpower();
    const long long previewed = heroes::powerAfterSkillStar(*hero);
    ASSERT_GT(previewed, before);
    EXPECT_TRUE(stepsName(*preview, previewed));

    // Refused first, then repeated with the same button. The second tap also shows that the
    // refusal left the screen usable.
    player.refuseNext<c2s::ROLE_PRACTICE>(5);
    ASSERT_TRUE(player.tap("btn_action4"));
    // A refusal changes nothing that could be waited for, so the test gives the answer time to
    // arrive before it checks that all stayed the same.
    player.wait(2);
    player.settle();
    EXPECT_EQ(hero->skillStarLevel, 0);
    EXPECT_EQ(hero->getpower(), before);
    EXPECT_EQ(player.topName(), "RoleStarUpPreviewLayer");

    ASSERT_TRUE(player.tap("btn_action4"));
    ASSERT_TRUE(player.waitFor([&] { return hero->skillStarLevel == 1; }, "the skill star", kNet));
    player.settle();
    EXPECT_EQ(hero->getpower(), previewed);
    EXPECT_EQ(player.game().get<model::MainPlayer>().bagCount(kSoul), 10);
    EXPECT_EQ(player.game().get<model::MainPlayer>().bagCount(kStarStone), 0);

    ASSERT_TRUE(player.reLogin());
    const auto again = heroList(player).getRoleById(kHero);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->skillStarLevel, 1);
    EXPECT_EQ(again->getpower(), previewed);
}

// The refused raise must leave no trace on the client: the power is the same, the point list is
// still empty and the meridian screen is on top.
TEST(HeroGrowthJourney, ARefusedRaiseChangesNothingAndLiftsTheVeil) {
    JourneyPlayer player(grown("refused"));
    ASSERT_TRUE(enterTown(player, "refused"));
    ASSERT_TRUE(openMainHero(player));
    ASSERT_TRUE(player.tap("btn_action2"));
    ASSERT_TRUE(player.waitFor("MeridianLayer"));
    player.settle();
    auto* meridians = dynamic_cast<heroes::MeridianLayer*>(player.top());
    ASSERT_TRUE(meridians);
    const auto hero = heroList(player).getRoleByGmid(meridians->gmId());
    const long long before = hero->getpower();
    player.refuseNext<c2s::REQUEST_ACUPOINT_LEVEL_UP>(5);
    ASSERT_TRUE(player.tap("btn_action4"));
    player.wait(2);
    player.settle();
    EXPECT_EQ(hero->getpower(), before);
    EXPECT_TRUE(hero->acupointList.empty());
    EXPECT_EQ(player.topName(), "MeridianLayer");
}

// Works on one screen with two actions that depend on each other: the breakthrough stays closed
// until the star is taken, and its preview is meaningful only then.
TEST(HeroGrowthJourney, AStarOpensTheQualityBreakthroughWhichRaisesPowerByWhatWasPreviewed) {
    constexpr int kHero = 27, kSoul = 4027;  // quality 2, whose breakthrough asks one star
    JourneyPlayer player(grown("grades", {{kSoul, 10}}));
    ASSERT_TRUE(enterTown(player, "grades"));
    const auto hero = openStarUp(player, kHero);
    ASSERT_TRUE(hero);
    auto* screen = dynamic_cast<kit::HeroFrame*>(player.top());
    ASSERT_TRUE(screen);
    // The actions sit on the buttons in order: actions[0], the breakthrough, is btn_action3 and
    // actions[1], the star, is btn_action4.
    ASSERT_EQ(screen->shown().actions.size(), 2u);
    EXPECT_FALSE(screen->shown().actions[0].enabled) << "no star yet";
    ASSERT_TRUE(player.tap("btn_action4"));
    ASSERT_TRUE(player.waitFor([&] { return hero->starlevel == 1; }, "the star", kNet));
    player.settle();

    // Taken after the star, whose power is part of the result. The same screen object is then
    // checked, so it must have refreshed itself when the star came.
    const long long previewed = heroes::powerAfterQuality(*hero);
    ASSERT_GT(previewed, hero->getpower());
    EXPECT_TRUE(stepsName(*screen, previewed));
    ASSERT_TRUE(screen->shown().actions[0].enabled);
    ASSERT_TRUE(player.tap("btn_action3"));
    // The breakthrough ends on a result screen, and waiting for it also waits for the server's
    // answer. Quality has gone from 2 to 3 by then.
    ASSERT_TRUE(player.waitFor("RoleBreakResultLayer", kNet));
    player.settle();
    EXPECT_EQ(hero->quality, 3);
    EXPECT_EQ(hero->getpower(), previewed);

    ASSERT_TRUE(player.reLogin());
    const auto again = heroList(player).getRoleById(kHero);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->quality, 3);
    EXPECT_EQ(again->getpower(), previewed);
}

// First one node, whose preview is checked exactly, then the key that lights many, where only the
// end state is checked: the node reached, the stars left and a higher power.
TEST(HeroGrowthJourney, QimenNodesRaiseTheMainHerosPowerByWhatWasPreviewedAndOutlastAReLogin) {
    JourneyPlayer player(grown("qimen"));
    ASSERT_TRUE(enterTown(player, "qimen"));
    ASSERT_TRUE(openMainHero(player));
    const auto hero = heroList(player).getRoleById(player.game().get<model::MainPlayer>().getProfession());
    ASSERT_TRUE(player.tap("btn_action3"));  // the main hero's star road is the qimen chart
    ASSERT_TRUE(player.waitFor("MainRoleStarUp"));
    player.settle();
    auto* chart = dynamic_cast<kit::HeroFrame*>(player.top());
    ASSERT_TRUE(chart);
    const long long previewed = heroes::powerAfterQimen(*hero, 1, 0);
    ASSERT_GT(previewed, hero->getpower());
    EXPECT_TRUE(stepsName(*chart, previewed));
    ASSERT_TRUE(player.tap("btn_action3"));  // one node
    // The level info has no value until the first node is lit, so its presence marks the answer.
    // The wait below can then dereference it and look for an id past 1.
    ASSERT_TRUE(player.waitFor([&] { return hero->getQimenLevelInfo().has_value(); }, "the node", kNet));
    player.settle();
    EXPECT_EQ(hero->getpower(), previewed);

    // One key lights what the 100 tower stars pay for, up to the breakthrough at node 24.
    ASSERT_TRUE(player.tap("btn_action4"));
    ASSERT_TRUE(player.waitFor([&] { return hero->getQimenLevelInfo()->id > 1; }, "the nodes", kNet));
    player.settle();
    const int lit = hero->getQimenLevelInfo()->id;
    EXPECT_EQ(lit, 24);
    // Both taps together have spent 92 of the 100 stars that prepareCharacter gave, leaving 8. The
    // number is read on the server's side.
    EXPECT_EQ(player.account("qimen")->resource(15), 100 - 92);
    const long long power = hero->getpower();
    EXPECT_GT(power, previewed);

    ASSERT_TRUE(player.reLogin());
    const auto again = heroList(player).getRoleById(player.game().get<model::MainPlayer>().getProfession());
    ASSERT_TRUE(again && again->getQimenLevelInfo());
    EXPECT_EQ(again->getQimenLevelInfo()->id, lit);
    EXPECT_EQ(again->getpower(), power);
}

TEST(HeroGrowthJourney, TheMainHeroTakesAnotherSkillAndKeepsItAfterAReLogin) {
    constexpr int kSecondSkill = 7702;  // opens at level 30
    JourneyPlayer player(grown("skills", {}, 30));
    ASSERT_TRUE(enterTown(player, "skills", 30));
    ASSERT_TRUE(openMainHero(player));
    const auto hero = heroList(player).getRoleById(player.game().get<model::MainPlayer>().getProfession());
    ASSERT_EQ(hero->leadingRoleSpellList.size(), 2u);
    // Takes the hero as a parameter because it is used on two objects, the one before and the one
    // after the re-login. It gives 0 when no skill is chosen, which matches no expected id.
    const auto inUse = [](const model::CardRole& h) {
        for (const auto& s : h.leadingRoleSpellList)
            if (s.choice) return s.spellId.skillId;
        return 0;
    };
    // Without this the wait after the tap could be met at once by a skill that was already in use.
    ASSERT_NE(inUse(*hero), kSecondSkill);
    ASSERT_TRUE(player.tap("btn_action1"));
    ASSERT_TRUE(player.waitFor("MainSkillListLayer"));
    player.settle();
    const long long before = hero->getpower();
    ASSERT_TRUE(player.tap("btn_action3"));  // use the other skill
    ASSERT_TRUE(player.waitFor([&] { return inUse(*hero) == kSecondSkill; }, "the new skill", kNet));
    player.settle();
    // Only a difference is asked for, since the other skill may give more or less power. The exact
    // value is kept afterwards for the comparison with the re-login.
    EXPECT_NE(hero->getpower(), before) << "the skills give different power";
    const long long power = hero->getpower();

    ASSERT_TRUE(player.reLogin());
    const auto again = heroList(player).getRoleById(player.game().get<model::MainPlayer>().getProfession());
    ASSERT_TRUE(again);
    EXPECT_EQ(inUse(*again), kSecondSkill);
    EXPECT_EQ(again->getpower(), power);
}

// The main hero's skill in use at the hero's level can rise no further: its screen says so where the next step stood
// empty.
TEST(HeroGrowthJourney, TheMainHerosSkillAtItsCapSaysSo) {
    JourneyPlayer player(grown("skillcap", {}, 30));
    ASSERT_TRUE(enterTown(player, "skillcap", 30));
    ASSERT_TRUE(openMainHero(player));
    const auto hero = heroList(player).getRoleById(player.game().get<model::MainPlayer>().getProfession());
    ASSERT_TRUE(hero);
    // Changes the client's object only, and by reference so that the write reaches the hero. It
    // has to happen before the skill screen opens, because that screen is then checked as it first
    // appears.
    for (auto& s : hero->leadingRoleSpellList)
        if (s.choice) s.spellId.level = hero->level;  // as the server tells a skill raised to the cap
    ASSERT_TRUE(player.tap("btn_action1"));
    ASSERT_TRUE(player.waitFor("MainSkillListLayer"));
    player.settle();
    const auto* screen = dynamic_cast<const kit::HeroFrame*>(player.top());
    ASSERT_TRUE(screen);
    // The whole list is compared, so the cap line must be the only step, with no cost or next
    // level beside it.
    EXPECT_EQ(screen->shown().steps, std::vector<std::string>{data::text("RoleSkill_at_cap")});
}

// The main hero (profession 1) practised type 1 to level 3 (Force 60, power 300) and type 3 to level 1 (an active
// effect, power 100) in the guild: the stand-in tells it after the hero list, and it holds after a re-login.
TEST(HeroGrowthJourney, GuildPracticeReachesTheMainHerosTotalsAndPowerAndOutlastsAReLogin) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = [](server::Server& server) {
                              prepareCharacter(server, "practice");
                              auto& db = server.db();
                              // The practice table is made first; the rows then name the account
                              // id twice, as the account and as the main hero's instance id.
                              server::guild_practice::ensurePracticeTables(db);
                              const auto id = *db.scalar("SELECT id FROM accounts WHERE user_id = 'practice'");
                              db.exec("INSERT INTO hero_practice VALUES (?, ?, 1, 3), (?, ?, 3, 1)", {id, id, id, id});
                          }});
    ASSERT_TRUE(enterTown(player, "practice"));
    ASSERT_TRUE(openMainHero(player));
    auto* info = dynamic_cast<heroes::RoleInfoLayer*>(player.top());
    ASSERT_TRUE(info);
    const auto hero = heroList(player).getRoleByGmid(info->gmId());
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->getFactionPracticeLevelByType(1), 3);
    EXPECT_EQ(hero->getFactionPracticeLevelByType(3), 1);
    const long long power = hero->getpower();
    const double force = hero->getTotalAttribute(2);
    // Without the practice the hero stands 60 Force (30 power) and 400 practice power lower.
    const auto practised = hero->getFactionPractice();
    hero->setFactionPractice({});
    // 60 Force count for 30 power, and the two practised types add 300 and 100 of their own, so
    // 430 in all must disappear. The Force total drops by its 60 at the same time.
    EXPECT_EQ(hero->getpower(), power - 30 - 400);
    EXPECT_EQ(hero->getTotalAttribute(2), force - 60);
    // Only type and level are passed back. That the power returns to its first value shows that
    // the rest follows from these two, and it restores the hero for the checks below.
    std::vector<model::PracticeLevel> back;
    for (const auto& entry : practised) back.push_back({entry.type, entry.level});
    hero->setFactionPractice(back);
    EXPECT_EQ(hero->getpower(), power);

    ASSERT_TRUE(player.tap("btn_side1"));  // the attributes
    ASSERT_TRUE(player.waitFor("RoleAttributeDetail"));
    player.settle();
    auto* detail = dynamic_cast<kit::HeroFrame*>(player.top());
    ASSERT_TRUE(detail);
    // Collects over all the lines, so the Force may stand on any of them. It is cut to a whole
    // number first, as the text is searched for its digits.
    bool shown = false;
    for (const std::string& line : detail->shown().facts)
        shown = shown || line.find(std::to_string(static_cast<long long>(force))) != std::string::npos;
    EXPECT_TRUE(shown) << "the Force with its practice is on the attribute screen";

    ASSERT_TRUE(player.reLogin());
    const auto again = heroList(player).getRoleByGmid(hero->gmId);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->getFactionPracticeLevelByType(1), 3);
    EXPECT_EQ(again->getpower(), power);
}

// One name is refused and another accepted in the same popup, so the test also covers that a
// refusal leaves the popup open for another try.
TEST(HeroGrowthJourney, AHeroTakesANameTheServerAcceptsAndKeepsItAfterAReLogin) {
    constexpr int kStarter = 21;
    JourneyPlayer player(grown("renamed"));
    ASSERT_TRUE(enterTown(player, "renamed"));
    ASSERT_TRUE(openMainHero(player, kStarter));
    const auto hero = heroList(player).getRoleById(kStarter);
    ASSERT_TRUE(hero);
    // Copied as a string, because hero->name itself is replaced by the rename. It is needed again
    // at the end, where the default name must still be the old one.
    const std::string own = hero->name;
    ASSERT_TRUE(player.tap("btn_side1"));  // the attributes
    ASSERT_TRUE(player.waitFor("RoleAttributeDetail"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_action4"));  // rename
    ASSERT_TRUE(player.waitFor("RoleReNameLayer"));
    player.settle();

    // A name holding a word the game keeps for itself is refused: the popup stays and the hero keeps its name.
    ASSERT_TRUE(player.tap("roleNameInput"));
    player.type("客服");
    ASSERT_TRUE(player.tap("btn_ok"));
    player.wait(1);
    player.settle();
    EXPECT_EQ(player.topName(), "RoleReNameLayer");
    EXPECT_EQ(hero->name, own);
    player.takeFaults();  // the refusal's toast

    auto* popup = player.top();
    ASSERT_TRUE(popup);
    auto* field = popup->findOptional<QKTextField>("roleNameInput");
    ASSERT_TRUE(field);
    // Clears the refused text, so that the name typed next does not join up with it.
    field->setText("");
    ASSERT_TRUE(player.tap("roleNameInput"));
    player.type("断桥客");
    ASSERT_TRUE(player.tap("btn_ok"));
    // The popup closes only when the name is accepted, so the attribute screen coming back is the
    // sign of success that the wait looks for.
    ASSERT_TRUE(player.waitFor("RoleAttributeDetail", kNet));
    player.settle();
    EXPECT_EQ(hero->name, "断桥客");
    auto* detail = dynamic_cast<kit::HeroFrame*>(player.top());
    ASSERT_TRUE(detail);
    player.takeFaults();  // the success toast

    ASSERT_TRUE(player.reLogin());
    const auto again = heroList(player).getRoleById(kStarter);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->name, "断桥客");
    EXPECT_EQ(again->getDefaultName(), own);
}

TEST(HeroGrowthJourney, AFateCharmBindsAClosedFateWhichStillHoldsAfterAReLogin) {
    constexpr int kHero = 27, kCharm = 5010, kFate = 123;  // bound with hero 31, whom the account lacks
    JourneyPlayer player(grown("charms", {{kCharm, 2}}));
    ASSERT_TRUE(enterTown(player, "charms"));
    ASSERT_TRUE(openMainHero(player, kHero));
    const auto hero = heroList(player).getRoleById(kHero);
    // The fate has to start closed: the bond needs a hero the account lacks, so only the charm can
    // open it.
    ASSERT_FALSE(hero->getFateStatus(kFate));
    const long long before = hero->getpower();
    ASSERT_TRUE(player.tap("btn_side2"));  // the fates
    ASSERT_TRUE(player.waitFor("FateDetail"));
    player.settle();
    // The refused attempt comes first and must keep both charms; the one that succeeds takes
    // exactly one, leaving 2 - 1 = 1.
    player.refuseNext<c2s::REQUEST_MATCH_FATE>(5);
    ASSERT_TRUE(player.tap("btn_action4"));
    player.wait(2);
    player.settle();
    EXPECT_FALSE(hero->getFateStatus(kFate));
    EXPECT_EQ(player.game().get<model::MainPlayer>().bagCount(kCharm), 2) << "a refusal costs nothing";

    ASSERT_TRUE(player.tap("btn_action4"));
    ASSERT_TRUE(player.waitFor([&] { return hero->getFateStatus(kFate); }, "the bound fate", kNet));
    player.settle();
    // No preview exists to compare with here, so the rise is checked only by direction. The exact
    // value is kept next and must come back after the login.
    EXPECT_GT(hero->getpower(), before);
    EXPECT_EQ(player.game().get<model::MainPlayer>().bagCount(kCharm), 1);
    const long long power = hero->getpower();

    ASSERT_TRUE(player.reLogin());
    const auto again = heroList(player).getRoleById(kHero);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->getFateStatus(kFate));
    EXPECT_EQ(again->getpower(), power);
}

// An instance id no hero has any more (retired, or a stale one from another screen): the detail screen does not open,
// and the screens opened by id open on an empty frame without a fault, each closing back to the town.
TEST(HeroGrowthJourney, HeroScreensForAHeroNoLongerHeldOpenEmptyWithoutAFault) {
    // An id outside those a new account's heroes get, so every lookup by it comes back without a
    // hero.
    constexpr model::HeroGmId kGone = 424242;
    JourneyPlayer player(grown("gone"));
    ASSERT_TRUE(enterTown(player, "gone"));
    auto& heroes = heroList(player);
    // The details need a hero and refuse to open, so the town stays on top. The screens in the
    // list below do open, and each is paired with the name it must show.
    heroes.openRoleInfo(kGone);
    player.settle();
    EXPECT_EQ(player.topName(), "MenuLayer");
    const std::vector<std::pair<std::string, std::function<void()>>> openers{
        {"RoleSkillListLayer", [&] { heroes.openRoleSkillListLayer(kGone); }},
        {"MainSkillListLayer", [&] { heroes.openMainSkillListLayer(kGone); }},
        {"FateDetail", [&] { heroes.openFateDetail(kGone); }},
        {"RoleAttributeDetail", [&] { heroes.openMoreAttr(kGone); }},
        {"MeridianLayer", [&] { heroes.openTrainLayer(kGone); }},
        {"TrainLayerBreakLayer", [&] { heroes.openTrainLayerBreakLayer(kGone); }},
        {"RoleBreakResultLayer", [&] { heroes.openRoleBreakResultLayer(kGone); }},
        {"RoleTransferLayer", [&] { heroes.openRoleTransferLayer(kGone); }},
        {"RoleStarUpPreviewLayer", [&] { heroes.openRoleStarUpPreview(kGone); }},
        {"RoleReNameLayer", [&] { heroes.openRoleReName(kGone); }},
    };
    // Each screen is closed and the town awaited before the next one opens, so that a screen is
    // never tested on top of another. The name in the message tells which opener failed.
    for (const auto& [name, open] : openers) {
        open();
        EXPECT_TRUE(player.waitFor(name)) << name;
        player.settle();
        player.game().get<AlertManager>().close();
        EXPECT_TRUE(player.waitFor("MenuLayer")) << name;
        player.settle();
    }
}

/// Leaves the account no coins on the stand-in, and a coin bag at least (with bags false, none), and logs in again
/// to be told.
bool emptyPurse(JourneyPlayer& player, std::string_view account, bool bags = true) {
    // An unknown account gives false and leaves the database alone.
    const auto record = player.account(account);
    if (!record) return false;
    auto& db = player.server().db();
    db.exec("UPDATE resources SET amount = 0 WHERE account = ? AND kind = 3", {record->id});
    if (!bags) db.exec("DELETE FROM bag_items WHERE account = ? AND item = ?", {record->id, std::int64_t{kCoinBag}});
    // A missing row is inserted with one bag, and an existing one is raised to at least one: 0
    // becomes 1 and 3 stays 3.
    if (bags)
        db.exec("INSERT INTO bag_items VALUES (?, ?, 1) ON CONFLICT (account, item) DO UPDATE SET num = MAX(num, 1)",
                {record->id, std::int64_t{kCoinBag}});
    // The rows are changed behind the client's back, so it must log in again to hear of them.
    // Objects taken from the game before this call should be fetched again after it.
    return player.reLogin() && player.game().get<model::MainPlayer>().getCoin() == 0;
}

/// A tap on a hero screen's button, short of the coins the step costs: it sends nothing and opens one of the
/// player's coin bags, and the screen stays; the same tap then sends the step.
void tapShortOfCoins(JourneyPlayer& player, std::string_view button, std::string_view request) {
    // The checks marked ASSERT leave only this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well. It starts with no coins and at least one bag, and
    // the bag's coins must cover the step.
    auto& me = player.game().get<model::MainPlayer>();
    ASSERT_EQ(me.getCoin(), 0);
    const int bags = me.bagCount(kCoinBag);
    ASSERT_GT(bags, 0);
    const std::string screen = player.topName();
    // The count before the first tap is the base for both checks: unchanged after the bag is
    // opened, one higher after the second tap.
    const int sent = sentCount(player, request);
    ASSERT_TRUE(player.tap(button));
    ASSERT_TRUE(takeCoinBags(player, 1));
    ASSERT_GT(me.getCoin(), 0);
    EXPECT_EQ(sentCount(player, request), sent) << "nothing is sent short of the coins";
    EXPECT_EQ(player.topName(), screen);
    ASSERT_TRUE(player.tap(button));
    // Waits until the request has gone out, not until it is answered. The caller waits for the
    // effect itself, such as a skill level or a star.
    ASSERT_TRUE(player.waitFor([&] { return sentCount(player, request) == sent + 1; }, "the step sent", kNet));
}

// A player short of coins taps the main hero's skill raise and then the starter's one-key raise: each opens one of
// his coin bags, sends nothing, and once he has the coins the same tap raises.
TEST(HeroGrowthJourney, BothSkillScreensShortOfCoinsOpenACoinBagAndRaiseOnTheNextTap) {
    constexpr int kStarter = 21, kStarterLevel = 5;
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = [=](server::Server& server) {
                              prepareCharacter(server, "skillcoins");
                              auto& db = server.db();
                              server::heroes::ensureTables(db);
                              const auto id = *db.scalar("SELECT id FROM accounts WHERE user_id = 'skillcoins'");
                              db.exec("UPDATE resources SET amount = 0 WHERE kind = 3");
                              // The main hero is at the team level and the starter at level 5,
                              // which is therefore the level its skills stop at when all are
                              // raised with one key.
                              db.exec("INSERT INTO heroes VALUES (?, ?, 77, ?, 0, 4, 0, 0), (?, ?, ?, ?, 0, 3, 0, 0)",
                                      {id, id, std::int64_t{kTeamLevel}, id, id * 1000 + 1, std::int64_t{kStarter},
                                       std::int64_t{kStarterLevel}});
                          }});
    ASSERT_TRUE(enterTown(player, "skillcoins"));
    ASSERT_TRUE(openMainHero(player));
    const auto main = heroList(player).getRoleById(player.game().get<model::MainPlayer>().getProfession());
    ASSERT_TRUE(main);
    // Reads the level of the skill in use each time it is called, so that the wait below sees the
    // change. It gives 0 if none is chosen.
    const auto levelInUse = [&] {
        for (const auto& s : main->leadingRoleSpellList)
            if (s.choice) return s.spellId.level;
        return 0;
    };
    ASSERT_EQ(levelInUse(), 1);
    ASSERT_TRUE(player.tap("btn_action1"));
    ASSERT_TRUE(player.waitFor("MainSkillListLayer"));
    player.settle();
    ASSERT_NO_FATAL_FAILURE(tapShortOfCoins(player, "btn_action4", "SPELL_LEVEL_UP_REQUEST"));
    ASSERT_TRUE(player.waitFor([&] { return levelInUse() == 2; }, "the main hero's skill", kNet));

    // The first half used the only bag and left coins over. This empties the purse and puts a bag
    // back, so the second screen starts from the same shortage.
    ASSERT_TRUE(emptyPurse(player, "skillcoins"));
    // After the re-login the skill screen is on top again, so the way to the other hero leads back
    // through the details to the line-up.
    ASSERT_TRUE(player.tap("Btn_close"));
    ASSERT_TRUE(player.waitFor("RoleInfoLayer"));
    ASSERT_TRUE(player.tap("Btn_close"));
    ASSERT_TRUE(player.waitFor("ArmyLayer"));
    player.settle();
    ASSERT_TRUE(openHeroInArmy(player, kStarter));
    // Fetched after the re-login, so it is the object that the raise will update.
    const auto starter = heroList(player).getRoleById(kStarter);
    ASSERT_TRUE(starter);
    ASSERT_TRUE(player.tap("btn_action1"));
    ASSERT_TRUE(player.waitFor("RoleSkillListLayer"));
    player.settle();
    ASSERT_NO_FATAL_FAILURE(tapShortOfCoins(player, "btn_action3", "SPELL_LEVEL_UP_REQUEST"));  // every skill
    ASSERT_TRUE(player.waitFor(
        [&] {
            for (const auto& s : starter->spellLevelIdList)
                if (s.level != kStarterLevel) return false;
            // An empty list would pass the loop without a single comparison, so it is ruled out
            // before the wait counts as met.
            return !starter->spellLevelIdList.empty();
        },
        "every skill at the hero's level", kNet));
    player.settle();

    // A level more and no skill point left: the tap opens the points' buy-back instead, and sends nothing.
    auto& server = player.server();
    const std::int64_t account = player.account("skillcoins")->id;
    // The skills stand at the hero's level and could not rise; one hero level more, from 5 to 6,
    // makes room again, so that only the missing points hold the raise back.
    server.db().exec("UPDATE heroes SET level = ? WHERE gmid = ?", {std::int64_t{kStarterLevel + 1}, starter->gmId});
    const int points = server::players::counter(server, account, server::players::kSkillPoint).value;
    // Spends exactly what the counter holds, leaving none. Both changes are made on the server, so
    // the re-login that follows is needed to tell the client.
    ASSERT_TRUE(server::players::spendCounter(server, account, server::players::kSkillPoint, points));
    ASSERT_TRUE(player.reLogin());
    ASSERT_TRUE(player.waitFor("RoleSkillListLayer"));
    player.settle();
    // Counted after the re-login and right before the tap, so only what this tap sends could
    // change it.
    const int sent = sentCount(player, "SPELL_LEVEL_UP_REQUEST");
    ASSERT_TRUE(player.tap("btn_action4"));
    ASSERT_TRUE(player.waitFor([&] { return player.topName() != "RoleSkillListLayer"; }, "the points' buy-back"));
    EXPECT_EQ(sentCount(player, "SPELL_LEVEL_UP_REQUEST"), sent);
}

// Main hero's first two points stand at the first breakthrough's level, which costs 5000 coins. Short of them, the tap
// opens a coin bag and the next tap tries the breakthrough; with no bag left it opens the coin buying.
TEST(HeroGrowthJourney, TheMeridianBreakthroughShortOfCoinsOpensACoinBagThenTheCoinBuying) {
    // Starting from 0, one bag brings 10000 and the breakthrough takes 5000, so the purse must end
    // at 5000.
    constexpr std::int64_t kBreach = 5000, kBagCoins = 10000;
    JourneyPlayer player(
        {.start = JourneyOptions::Start::Game, .prepare = [](server::Server& server) {
             prepareCharacter(server, "breachcoins");
             auto& db = server.db();
             server::heroes::ensureTables(db);
             const auto id = *db.scalar("SELECT id FROM accounts WHERE user_id = 'breachcoins'");
             db.exec("UPDATE resources SET amount = 0 WHERE kind = 3");
             // Points 1 and 2 of the main hero are set to level 20 directly, which spares the test
             // the raises that lead up to the breakthrough.
             db.exec("INSERT INTO hero_acupoints VALUES (?, ?, 1, 20, 0), (?, ?, 2, 20, 0)", {id, id, id, id});
         }});
    ASSERT_TRUE(enterTown(player, "breachcoins"));
    ASSERT_TRUE(openMainHero(player));
    ASSERT_TRUE(player.tap("btn_action2") && settleOn(player, "MeridianLayer"));
    // The same button name is used on two screens: on the details it opens the meridians, and on
    // the meridians it opens the breakthrough. Settling on each screen in between keeps the taps
    // apart.
    ASSERT_TRUE(player.tap("btn_action2") && settleOn(player, "TrainLayerBreakLayer"));
    auto& me = player.game().get<model::MainPlayer>();
    ASSERT_NO_FATAL_FAILURE(tapShortOfCoins(player, "btn_action4", "REQUEST_ACUPOINT_BREACH"));
    // Waits for the exact balance, which is reached only when the bag has been added and the
    // breakthrough has been charged.
    ASSERT_TRUE(player.waitFor([&] { return me.getCoin() == kBagCoins - kBreach; }, "the breakthrough paid", kNet));
    player.settle();
    EXPECT_EQ(player.account("breachcoins")->resource(3), me.getCoin());

    // false removes the coin bags as well, so the tap has no bag to offer and must go on to the
    // coin buying.
    ASSERT_TRUE(emptyPurse(player, "breachcoins", false));
    ASSERT_TRUE(player.waitFor("TrainLayerBreakLayer"));
    player.settle();
    const int sent = sentCount(player, "REQUEST_ACUPOINT_BREACH");
    ASSERT_TRUE(player.tap("btn_action4"));
    ASSERT_TRUE(player.waitFor("BuyCoinLayer"));
    player.settle();
    // An empty list of faults is expected from the popup stack, and the request count below must
    // not have moved.
    EXPECT_EQ(stackFaults(player), std::vector<std::string>{}) << "the coin buying stands alone over the screen";
    EXPECT_EQ(sentCount(player, "REQUEST_ACUPOINT_BREACH"), sent);
}

// Ten souls and no coins: the star's button is open, its tap opens a coin bag, and the next tap takes the star.
TEST(HeroGrowthJourney, AStarShortOfItsCoinsOpensACoinBagAndRisesOnTheNextTap) {
    constexpr int kStarter = 21, kSoul = 4021;
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = [=](server::Server& server) {
                              prepareCharacter(server, "starcoins", {{kSoul, 10}});
                              server.db().exec("UPDATE resources SET amount = 0 WHERE kind = 3");
                          }});
    ASSERT_TRUE(enterTown(player, "starcoins"));
    const auto hero = openStarUp(player, kStarter);
    ASSERT_TRUE(hero);
    // The star is sent as ROLE_PRACTICE, the same request that the skill star uses. Ten souls are
    // at hand, so the coins are the only thing missing.
    ASSERT_NO_FATAL_FAILURE(tapShortOfCoins(player, "btn_action4", "ROLE_PRACTICE"));
    ASSERT_TRUE(player.waitFor([&] { return hero->starlevel == 1; }, "the star", kNet));
    EXPECT_EQ(player.game().get<model::MainPlayer>().bagCount(kSoul), 0);
}

TEST(HeroGrowthJourney, TheDetailsFollowTheLevelUpScreenToTheHeroItsArrowMovedTo) {
    constexpr int kStarter = 21;
    JourneyPlayer player(grown("follow"));
    ASSERT_TRUE(enterTown(player, "follow"));
    const auto first = openLevelUp(player, kStarter);
    ASSERT_TRUE(first);
    auto* transfer = dynamic_cast<heroes::RoleTransferLayer*>(player.top());
    ASSERT_TRUE(transfer);
    ASSERT_TRUE(player.tap("btn_next"));
    player.settle();
    // The level-up screen now shows another hero than the one it was opened with. The test keeps
    // that id, since this screen is about to be closed.
    const model::HeroGmId moved = transfer->gmId();
    const auto other = heroList(player).getRoleByGmid(moved);
    ASSERT_TRUE(other);
    ASSERT_NE(moved, first->gmId) << "the arrow shows the next hero";

    // Closed, the level-up screen leaves the details on the hero it showed last, as are the screens they open.
    ASSERT_TRUE(player.tap("Btn_close"));
    ASSERT_TRUE(player.waitFor("RoleInfoLayer"));
    player.settle();
    auto* info = dynamic_cast<heroes::RoleInfoLayer*>(player.top());
    ASSERT_TRUE(info);
    ASSERT_GE(info->roleList().indexOf(other->id), 1) << "the details page through that hero too";
    EXPECT_EQ(info->gmId(), moved);
    // Compares addresses: the details must show the very object the manager lists, not just a hero
    // with the same id.
    EXPECT_EQ(info->shown().hero, other.get());
    ASSERT_TRUE(player.tap("btn_action4"));
    ASSERT_TRUE(player.waitFor("RoleTransferLayer"));
    player.settle();
    // The first level-up screen was closed, so the new one is taken from the top of the stack. It
    // must open on the hero moved to, not on the starter.
    auto* again = dynamic_cast<heroes::RoleTransferLayer*>(player.top());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->gmId(), moved);
}

}  // namespace
}  // namespace nf::test

// A sky book by taps from the town: the main hero's details lead to the books it could wear; it wears the first,
// fills its holes, levels it and breaks it through, each raising its power by what the screens previewed; a refused
// reset costs nothing, the reset itself takes the power back down as reckoned and shows the refund; a secret key goes
// into the book and rises a level, and ten key pieces merge into another; and all of it is still there after a
// re-login. Comprehension opens on the yueli held, and a reset short of its tokens says so before asking anything.
#include <gtest/gtest.h>

#include <algorithm>

#include "Server.h"
#include "game/connection/CommonManager.h"
#include "game/data/Texts.h"
#include "game/features/bag/BagLayer.h"
#include "game/features/bag/BagPane.h"
#include "game/features/bag/BagTableView.h"
#include "game/features/growth/SkyBookManager.h"
#include "game/features/growth/TianMiYaoLayer.h"
#include "game/features/growth/TianShuCanWuLayer.h"
#include "game/features/growth/TianshuMainLayer.h"
#include "game/features/growth/TianshuTupoLayer.h"
#include "game/features/heroes/HeroGrowth.h"
#include "game/features/lineup/ArmyLayer.h"
#include "game/model/BagManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "login/Players.h"
#include "messages/growth.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"

namespace nf::test::sky_book_journey {
namespace {

constexpr int kTeamLevel = 20;
// kBook and kKey are the template ids the screens are expected to offer first. kEssential is the
// first of three essentials, 8101 to 8103, that go into holes 1 to 3.
constexpr int kBook = 8002, kKey = 8501, kResetToken = 30094, kEssential = 8101;
// The result code the server is made to answer with when the test has it refuse a reset.
constexpr int kNotEnough = 5;

// Writes the account straight into the server's database, so the tests enter the town with a known
// character instead of creating one.
void prepare(server::Server& server) {
    auto& db = server.db();
    // The tables must exist before the inserts below can run.
    server::players::ensureSchema(db);
    db.exec("INSERT INTO accounts (user_id, logins) VALUES ('reader', 1)");
    // The other rows are keyed by this generated id. Dereferencing the result is fine because the
    // row was inserted just above.
    const auto id = *db.scalar("SELECT id FROM accounts WHERE user_id = 'reader'");
    // Profession 77 is also the template id of the main hero, which is why the tests find that
    // hero with getRoleById(getProfession()).
    db.exec(
        "INSERT INTO players (account, name, sex, profession, level, regist_time) VALUES (?, '林清风', 1, 77, ?, 0)",
        {id, std::int64_t{kTeamLevel}});
    db.exec("INSERT INTO resources (account, kind, amount) VALUES (?, 3, 20000), (?, 4, 300)", {id, id});
}

// Each test gets its own player and server state, so a book worn or a token spent in one does not
// reach the next. The helpers ask the running game for its managers at every call instead of
// keeping pointers to them.
struct SkyBookJourney : ::testing::Test {
    SkyBookJourney() : player({.start = JourneyOptions::Start::Game, .prepare = prepare}) {}

    model::CardRoleManager& heroes() { return player.game().get<model::CardRoleManager>(); }
    growth::SkyBookManager& books() { return player.game().get<growth::SkyBookManager>(); }
    model::MainPlayer& me() { return player.game().get<model::MainPlayer>(); }

    bool enterTown() { return enterTownAs(player, "reader"); }
    /// The town's hero button, the line-up, the main hero's details, and its sky-book button.
    bool openBooks() {
        // Each step returns false as soon as a tap or a wait fails, so the caller's ASSERT_TRUE
        // stops the test before it touches a screen that did not open.
        if (!player.tap("roleBtn") || !player.waitFor("ArmyLayer")) return false;
        player.settle();
        auto* army = dynamic_cast<lineup::ArmyLayer*>(player.top());
        // The line-up is searched by the main hero's template id; a missing layer or button both
        // end as a null entry, caught on the next line.
        QKWidget* entry = army ? army->editor().listButton(me().getProfession()) : nullptr;
        if (!entry || !player.tap(*entry) || !player.waitFor("RoleInfoLayer")) return false;
        player.settle();
        if (!player.tap("btn_side3") || !player.waitFor("TianshuMainLayer")) return false;
        player.settle();
        return true;
    }
    // Null while another screen is on top, so call it after the screen has settled and take what
    // is needed before opening the next one.
    growth::TianshuMainLayer* main() { return dynamic_cast<growth::TianshuMainLayer*>(player.top()); }
    /// The line of the screen's next steps that holds the text.
    bool stepsShow(const kit::HeroFrame& screen, const std::string& text) {
        // Looks for the text anywhere in a line, so a test can pass just the expected number
        // without knowing the words around it.
        for (const auto& line : screen.shown().steps)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    JourneyPlayer player;
};

// Follows one pattern per stage: reckon the power a change should give, compare it with the screen
// where the screen shows it, do the change by taps, then require the hero's real power to equal
// the reckoned one. The stages build on each other, so their order matters.
TEST_F(SkyBookJourney, ABookWornLevelledBrokenThroughAndResetMovesPowerAsPreviewed) {
    ASSERT_TRUE(enterTown());
    const auto hero = heroes().getRoleById(me().getProfession());
    ASSERT_TRUE(hero);
    ASSERT_FALSE(hero->getSkyBook());
    ASSERT_TRUE(openBooks());
    auto* screen = main();
    ASSERT_TRUE(screen);
    const auto book = books().getItemByInstanceId(screen->instanceId());
    ASSERT_TRUE(book);
    EXPECT_EQ(book->id, kBook) << "the best free book comes first";

    // Wear it: the hero's power takes the book's.
    const long long bare = hero->getpower();
    ASSERT_TRUE(player.tap("btn_action1"));
    // The tap sends a request and the model changes when the answer arrives, so the test waits on
    // the model and not on the button.
    ASSERT_TRUE(player.waitFor([&] { return hero->getSkyBook() == book; }, "the book worn", kNet));
    player.settle();
    EXPECT_GT(hero->getpower(), bare);

    // Fill its holes from the essentials page.
    ASSERT_TRUE(player.tap("btn_side2"));
    player.settle();
    ASSERT_EQ(main()->tag(), growth::TianshuMainLayer::EssentialTab);
    const int essentials = player.game().get<model::BagManager>().getItemNumById(kEssential);
    const long long worn = hero->getpower();
    // powerAfter works on the live book: the first function applies the change, the second must
    // undo it completely, or the later stages would start from a wrong book. Here the undo empties
    // the holes, which were empty before.
    const long long filledPreview = heroes::powerAfter(
        *hero,
        [&](model::CardRole&) {
            // Hole 1 takes 8101, hole 2 takes 8102 and hole 3 takes 8103.
            for (int hole = 1; hole <= 3; ++hole) book->setStonePos(hole, 8100 + hole);
            book->updatePower();
        },
        [&](model::CardRole&) { book->resetStone(), book->updatePower(); });
    // Makes sure the preview differs from the current power; otherwise the equality below would
    // hold even if filling did nothing.
    ASSERT_GT(filledPreview, worn);
    ASSERT_TRUE(player.tap("btn_action2"));
    ASSERT_TRUE(player.waitFor([&] { return book->sbStoneId.size() == 3u; }, "the holes filled", kNet));
    player.settle();
    // One tap fills three holes, each with its own essential, so the count of 8101 falls by one
    // and not by three.
    EXPECT_EQ(player.game().get<model::BagManager>().getItemNumById(kEssential), essentials - 1);
    EXPECT_EQ(hero->getpower(), filledPreview) << "each essential adds its hole's attribute";

    // Level it: the preview on the book's page is what the level gives.
    ASSERT_TRUE(player.tap("btn_side1"));
    player.settle();
    // A level uses up the essentials, so the preview empties the holes and raises the level
    // together. The undo goes back to level 1, refills holes 1 to 3 and then recomputes the power,
    // which must come last to count the stones.
    const long long levelPreview = heroes::powerAfter(
        *hero, [&](model::CardRole&) { book->resetStone(), book->setLevel(2); },
        [&](model::CardRole&) {
            book->setLevel(1);
            for (int hole = 1; hole <= 3; ++hole) book->setStonePos(hole, 8100 + hole);
            book->updatePower();
        });
    // Read before the tap, while the screen still shows the coming level.
    EXPECT_TRUE(stepsShow(*main(), std::to_string(levelPreview)));
    ASSERT_TRUE(player.tap("btn_action2"));
    ASSERT_TRUE(player.waitFor([&] { return book->level == 2; }, "the level", kNet));
    player.settle();
    EXPECT_EQ(hero->getpower(), levelPreview);
    // The holes are empty after the level, just as the preview assumed.
    EXPECT_TRUE(book->sbStoneId.empty());

    // Break it through on its own screen.
    ASSERT_TRUE(player.tap("btn_action3"));
    ASSERT_TRUE(player.waitFor("TianshuTupoLayer"));
    player.settle();
    // A breakthrough leaves the level and holes alone, so the preview moves just the breakthrough
    // level from 0 to 1 and back.
    const long long breachPreview = heroes::powerAfter(
        *hero, [&](model::CardRole&) { book->setTupoLevel(1), book->updatePower(); },
        [&](model::CardRole&) { book->setTupoLevel(0), book->updatePower(); });
    // The breakthrough has a screen of its own, so main() would be null here; the cast goes to the
    // base that both screens share.
    EXPECT_TRUE(stepsShow(*dynamic_cast<kit::HeroFrame*>(player.top()), std::to_string(breachPreview)));
    ASSERT_TRUE(player.tap("btn_action4"));
    ASSERT_TRUE(player.waitFor([&] { return book->tupoLevel == 1; }, "the breakthrough", kNet));
    player.settle();
    EXPECT_EQ(hero->getpower(), breachPreview);
    // The main screen must be back on top first: btn_action4 means the breakthrough on this screen
    // and the reset on that one.
    ASSERT_TRUE(player.tap("Btn_close"));
    ASSERT_TRUE(player.waitFor("TianshuMainLayer"));
    player.settle();

    // A refused reset costs nothing and lifts the veil.
    const int tokens = player.game().get<model::BagManager>().getItemNumById(kResetToken);
    // Armed before the tap, because it applies to the next reset request the player sends.
    player.refuseNext<c2s::BIBLE_RESET_REQUEST>(kNotEnough);
    ASSERT_TRUE(player.tap("btn_action4"));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    ASSERT_TRUE(player.tap("btn_ok"));
    // A refusal changes nothing in the model, so there is no condition to wait for and a fixed
    // wait stands in for it.
    player.wait(1);
    player.settle();
    EXPECT_EQ(book->level, 2);
    EXPECT_EQ(player.game().get<model::BagManager>().getItemNumById(kResetToken), tokens);

    // The reset itself: back to level 1, the power as reckoned, the refund shown.
    const long long resetPreview = heroes::powerAfter(
        *hero, [&](model::CardRole&) { book->setLevel(1); }, [&](model::CardRole&) { book->setLevel(2); });
    // The reset has to cost power, or the equality after it would prove nothing.
    ASSERT_LT(resetPreview, hero->getpower());
    // Also shows that the refused attempt left no dialog behind: the main screen can be used again
    // for a second try.
    ASSERT_TRUE(player.waitFor("TianshuMainLayer"));
    ASSERT_TRUE(player.tap("btn_action4"));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return book->level == 1; }, "the reset", kNet));
    ASSERT_TRUE(player.waitFor("RewardListMessage"));
    player.settle();
    EXPECT_EQ(hero->getpower(), resetPreview);
    EXPECT_EQ(book->tupoLevel, 1) << "a reset keeps the breakthrough";
    // Measured from the count taken before the refused attempt, so five tokens paid in total means
    // the refusal took none.
    EXPECT_EQ(player.game().get<model::BagManager>().getItemNumById(kResetToken), tokens - 5);

    const long long kept = hero->getpower();
    ASSERT_TRUE(player.reLogin());
    // The hero is looked up again because the re-login loads the heroes anew. The old book is used
    // just for its instance id.
    const auto again = heroes().getRoleById(me().getProfession());
    ASSERT_TRUE(again && again->getSkyBook());
    EXPECT_EQ(again->getSkyBook()->instanceId, book->instanceId);
    EXPECT_EQ(again->getSkyBook()->level, 1);
    EXPECT_EQ(again->getSkyBook()->tupoLevel, 1);
    // The power is worked out again from what the server stored, so equality shows that level and
    // breakthrough both survived.
    EXPECT_EQ(again->getpower(), kept);
}

// Comprehension is paid in yueli, which the player holds: its button is open and the yueli goes.
TEST_F(SkyBookJourney, ComprehensionOpensOnTheYueliHeldAndSpendsIt) {
    ASSERT_TRUE(enterTown());
    ASSERT_TRUE(openBooks());
    for (int page = 0; page < 2; ++page) {  // before the first page, the other uses; before those, the growth
        ASSERT_TRUE(player.tap("btn_side1"));
        player.settle();
    }
    ASSERT_EQ(main()->tag(), growth::TianshuMainLayer::GrowthTab);
    ASSERT_TRUE(player.tap("btn_action1"));
    ASSERT_TRUE(player.waitFor("TianShuCanWuLayer"));
    player.wait(1);  // the book's comprehension is asked for first
    player.settle();
    auto* screen = dynamic_cast<kit::HeroFrame*>(player.top());
    ASSERT_TRUE(screen);
    const auto& actions = screen->shown().actions;
    // Finds the action by its caption, since its place among the buttons depends on how many
    // actions the screen offers.
    const auto go = std::find_if(actions.begin(), actions.end(),
                                 [](const auto& a) { return a.caption == data::text("SkyBook_canwu_go"); });
    // The iterator must point at an action before it is used below. Its distance from the end
    // gives the button: the last action is 1 away, so 4 - 1 + 1 makes btn_action4, and the one
    // before it btn_action3.
    ASSERT_NE(go, actions.end());
    // Taken before the tap, as the wait below compares against it. The test asks for a fall and
    // leaves the price open.
    const std::int64_t yueli = me().getYueliValue();
    EXPECT_TRUE(go->enabled) << "comprehension with " << yueli << " yueli held";
    // The actions fill the foot's four buttons from the right.
    ASSERT_TRUE(player.tap("btn_action" + std::to_string(4 - (actions.end() - go) + 1)));
    ASSERT_TRUE(player.waitFor([&] { return me().getYueliValue() < yueli; }, "the yueli spent", kNet));
}

// Short of reset tokens, 重置 says which goods are short before it asks to be confirmed, and nothing is sent.
TEST_F(SkyBookJourney, AResetShortOfTokensSaysSoBeforeAskingAnything) {
    ASSERT_TRUE(enterTown());
    ASSERT_TRUE(openBooks());
    const auto book = books().getItemByInstanceId(main()->instanceId());
    ASSERT_TRUE(book);
    ASSERT_TRUE(player.tap("btn_side2"));  // the essentials, filled all at once: the book has something to reset
    player.settle();
    ASSERT_EQ(main()->tag(), growth::TianshuMainLayer::EssentialTab);
    ASSERT_TRUE(player.tap("btn_action2"));
    // The essentials go in together, so hole 1 being filled is enough of a sign. An empty hole may
    // have no value, which value_or turns into 0.
    ASSERT_TRUE(player.waitFor([&] { return book->getStonePos(1).value_or(0) > 0; }, "the holes filled", kNet));
    player.settle();
    // Back from the essentials to the book's own page, where the reset button is tapped.
    ASSERT_TRUE(player.tap("btn_side1"));
    player.settle();
    auto& bag = player.game().get<model::BagManager>();
    // Sells the whole stock through the game itself, so client and server agree that no token is
    // left.
    bag.ItemSell(kResetToken, bag.getItemNumById(kResetToken));
    ASSERT_TRUE(player.waitFor([&] { return bag.getItemNumById(kResetToken) == 0; }, "the tokens sold", kNet));
    player.wait(3);  // the sale's toasts go
    player.settle();

    // Counted right before the tap, so that an equal count afterwards proves this tap sent no
    // request.
    const int sent = sentCount(player, "BIBLE_RESET_REQUEST");
    ASSERT_TRUE(player.tap("btn_action4"));
    // A few frames and no settling, because the toast has to be read while it is still up.
    player.frames(3);
    EXPECT_TRUE(toastSays(player, "您没有足够的天书重置令"));
    EXPECT_EQ(player.top()->className(), "TianshuMainLayer") << "no confirmation is asked";
    EXPECT_EQ(sentCount(player, "BIBLE_RESET_REQUEST"), sent);
}

TEST_F(SkyBookJourney, ASecretKeyGoesIntoTheBookAndRisesALevel) {
    ASSERT_TRUE(enterTown());
    ASSERT_TRUE(openBooks());
    // Kept as a number because main() is null once the keys' screen covers the book's.
    const std::int64_t bookId = main()->instanceId();
    ASSERT_TRUE(player.tap("btn_side1"));  // the page before the first: the other uses
    player.settle();
    ASSERT_EQ(main()->tag(), growth::TianshuMainLayer::MoreTab);
    ASSERT_TRUE(player.tap("btn_action2"));
    ASSERT_TRUE(player.waitFor("TianMiYaoLayer"));
    player.settle();
    auto* keys = dynamic_cast<growth::TianMiYaoLayer*>(player.top());
    ASSERT_TRUE(keys);
    const auto key = books().getMiYaoById(keys->keyShown());
    ASSERT_TRUE(key);
    EXPECT_EQ(key->id, kKey);
    // The bag lists keys that are in no book: one now, and none after the key is set.
    EXPECT_EQ(player.game().get<model::BagManager>().getMiYaoList().length(), 1) << "a free key is in the bag";

    ASSERT_TRUE(player.tap("btn_action2"));
    ASSERT_TRUE(player.waitFor([&] { return key->bibleId == bookId; }, "the key set", kNet));
    player.settle();
    // The link is held on both sides, the key naming the book and the book naming the key, so both
    // are checked here and again after the re-login.
    EXPECT_EQ(books().getItemByInstanceId(bookId)->bibleKeyId, key->instanceId);
    EXPECT_TRUE(player.game().get<model::BagManager>().getMiYaoList().empty());

    ASSERT_TRUE(player.tap("btn_action4"));
    ASSERT_TRUE(player.waitFor([&] { return key->level == 1; }, "the key's level", kNet));
    player.settle();

    ASSERT_TRUE(player.reLogin());
    // Both ends are fetched afresh by id; the key held from before the re-login just supplies that
    // id.
    const auto again = books().getMiYaoById(key->instanceId);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->level, 1);
    EXPECT_EQ(again->bibleId, bookId);
    EXPECT_EQ(books().getItemByInstanceId(bookId)->bibleKeyId, key->instanceId);
}

TEST_F(SkyBookJourney, TenKeyPiecesMergeIntoAFreeKeyOneATap) {
    // With 25 pieces and ten to a merge, two merges would be possible. Ending at 15 and not at 5
    // is what shows that one tap makes one key.
    constexpr int kKeyPiece = 8511, kKeyCoins = 5000;
    ASSERT_TRUE(enterTown());
    const auto account = player.account("reader");
    ASSERT_TRUE(account);
    // Replaces the row if there is one, so the count is exactly 25. The running game does not see
    // a change made in the database, hence the re-login that follows.
    player.server().db().exec("INSERT OR REPLACE INTO bag_items (account, item, num) VALUES (?, ?, 25)",
                              {account->id, std::int64_t{kKeyPiece}});
    ASSERT_TRUE(player.reLogin());
    auto& bag = player.game().get<model::BagManager>();
    // Counts the keys of this one template, each match adding 1. It asks the manager at every
    // call, so it also works after a re-login.
    const auto keys = [&] {
        int n = 0;
        for (const auto& key : books().getMiYaoList(false)) n += key->id == kKey;
        return n;
    };
    // The character may own such a key from the start, so the test compares with this count and
    // not with a fixed number.
    const int before = keys();
    const long long coins = me().getCoin();

    // The keys' screen leads to their pieces in the bag.
    ASSERT_TRUE(openBooks());
    ASSERT_TRUE(player.tap("btn_side1"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_action2"));
    ASSERT_TRUE(player.waitFor("TianMiYaoLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_side1"));
    ASSERT_TRUE(player.waitFor("BagLayer"));
    player.settle();
    auto* screen = dynamic_cast<bag::BagLayer*>(player.top());
    ASSERT_TRUE(screen);
    int index = -1;
    // These lists count from 1, and the cell buttons are named by the same index. A value still at
    // -1 means the pieces were not listed.
    for (int i = 1; i <= screen->list().itemlist().length(); ++i)
        if (screen->list().itemlist().objectAt(i)->key() == kKeyPiece) index = i;
    ASSERT_GT(index, 0) << "the pieces are listed with the keys";
    ASSERT_TRUE(player.tap("btn_cell" + std::to_string(index)));
    player.settle();
    ASSERT_TRUE(screen->currentPane());
    // Tapped through the pane of the selected item, so the button is the one belonging to the
    // pieces.
    ASSERT_TRUE(player.tap(*screen->currentPane()->findOptional<QKWidget>("btn_use")));
    ASSERT_TRUE(player.waitFor([&] { return keys() == before + 1; }, "the key made", kNet));
    player.settle();
    EXPECT_EQ(bag.getItemNumById(kKeyPiece), 15) << "one merge a tap";
    EXPECT_EQ(me().getCoin(), coins - kKeyCoins);
    EXPECT_EQ(bag.getItemNumById(kKey), 0) << "a key is no goods";

    ASSERT_TRUE(player.reLogin());
    // Counts read after the re-login come from the server, so the merge was stored there and not
    // just shown.
    EXPECT_EQ(keys(), before + 1);
    EXPECT_EQ(player.game().get<model::BagManager>().getItemNumById(kKeyPiece), 15);
}

TEST_F(SkyBookJourney, ABookOfTheBagIsStudiedAndWornAndLeavesTheBag) {
    ASSERT_TRUE(enterTown());
    ASSERT_TRUE(player.tap("bagBtn"));
    ASSERT_TRUE(player.waitFor("BagLayer"));
    player.settle();
    ASSERT_TRUE(player.tap("btn_tianshu"));
    player.settle();
    auto* screen = dynamic_cast<bag::BagLayer*>(player.top());
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->list().itemlist().length(), 2) << "the two free books of a new character";
    // The list's keys for books are instance ids, so this one can be compared with the main
    // screen's. The first entry is expected to be selected without a tap.
    const std::int64_t first = screen->list().itemlist().objectAt(1)->key();
    EXPECT_EQ(screen->list().selectId(), first);
    ASSERT_TRUE(player.tap("btn_yanxi"));
    ASSERT_TRUE(player.waitFor("TianshuMainLayer"));
    player.settle();
    EXPECT_EQ(main()->instanceId(), first);
    // Studying from the bag opens the essentials page, unlike the way through the hero's details.
    // The test therefore turns back a page to reach the button that wears the book.
    EXPECT_EQ(main()->tag(), growth::TianshuMainLayer::EssentialTab);
    ASSERT_TRUE(player.tap("btn_side1"));  // the book's own page
    player.settle();
    // No hero was chosen on the way here, so the test takes the one the screen shows and later
    // requires the book to be worn by that hero.
    const auto* hero = main()->shown().hero;
    ASSERT_TRUE(hero);
    ASSERT_TRUE(player.tap("btn_action1"));
    const auto book = books().getItemByInstanceId(first);
    ASSERT_TRUE(player.waitFor([&] { return book->isWorn(); }, "the book worn", kNet));
    player.settle();
    EXPECT_EQ(book->equip.templateId, hero->id);
    ASSERT_TRUE(player.tap("Btn_close"));
    ASSERT_TRUE(player.waitFor("BagLayer"));
    player.settle();
    // The bag's screen stayed open beneath the book's, so the same pointer is still good, and its
    // list must have dropped the worn book by itself.
    EXPECT_EQ(screen->list().itemlist().length(), 1) << "a worn book is no longer in the bag";
}

}  // namespace
}  // namespace nf::test::sky_book_journey

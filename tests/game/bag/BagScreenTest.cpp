// The bag screen on the shipped tables: the class orders, the tabs and panes, the list's selection through removals
// and uses in flight, the cells' counts and marks, and the count choosers.
#include <gtest/gtest.h>

#include "framework/net/Protocol.h"
#include "framework/ui/LayoutAnimation.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/ToastMessage.h"
#include "game/data/ItemTable.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/data/TimeUtil.h"
#include "game/features/bag/BagCell.h"
#include "game/features/bag/BagLayer.h"
#include "game/features/bag/BagRules.h"
#include "game/features/bag/BagSoulDetailsLayer.h"
#include "game/features/bag/BagTableView.h"
#include "game/features/bag/ItemDetails.h"
#include "game/features/bag/MiYaoDetails.h"
#include "game/features/bag/OpenChoiceBox.h"
#include "game/features/bag/OpenMore.h"
#include "game/features/bag/SkyBookDetailsLayer.h"
#include "game/features/bag/XinFaDetailsLayer.h"
#include "game/features/bag/ZhenFaDetailsLayer.h"
#include "game/features/formation_card/StrategyCardManager.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/features/profile/HeadPicFrameManager.h"
#include "game/features/retirement/HermitSure.h"
#include "game/model/BagManager.h"
#include "game/model/CardRoleManager.h"
#include "game/model/CardSkyBook.h"
#include "game/model/MainPlayer.h"
#include "messages/bag.h"
#include "messages/common.h"
#include "messages/formation_card.h"
#include "messages/growth.h"
#include "messages/heroes.h"
#include "messages/profile.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::test {
namespace {

using bag::BagLayer;
using C = data::EnumBagItemType;
// Ids of the shipped tables, so the orders and counts expected below depend on those rows. kKey
// opens kBox, and whether the key counts as usable depends on a box being held.
constexpr int kStone = 1102, kRefineStone = 1104, kCoinBag = 30003, kBox = 5005, kKey = 5006;
// kSwordPiece merges at 10, so the 3 held in these tests fall short, while 40 of kSwordPiece2 are
// enough.
constexpr int kSwordPiece = 2101, kSwordPiece2 = 2102;
constexpr int kExpSoul = 4901, kStarterHero = 33;

// Drives the bag screen by server messages: a test fills the model through hold and change, opens
// the screen, taps it through the player, then reads the list, the pane and the cells. The player
// member is built before the constructor's body runs, so the level is set on a journey that
// already stands.
struct BagScreenTest : ::testing::Test {
    BagScreenTest() { the<model::MainPlayer>().setLevel(30, 0); }  // goods ask for a level before they are used
    // Sends the stacks as one GET_BAG message. It adds to the bag and does not empty it first:
    // goods of an earlier call that are not named again stay, and the test of a use in flight
    // relies on this when its stone is still listed after a second hold.
    void hold(std::vector<std::pair<int, int>> goods) {
        s2c::GET_BAG message;
        std::vector<s2c::BagItemRecord> items;
        for (const auto& [id, n] : goods) items.push_back({id, n});
        message.ItemInfo = items;
        the<net::Protocol>().dispatch(message);
    }
    // Tells the change of a single stack. The tests pass type 1 with a count for a stack that
    // stays and type 2 with 0 for one that leaves the bag.
    void change(int type, int id, int num) {
        the<net::Protocol>().dispatch(s2c::CHANGED_STRUCT{type, std::nullopt, s2c::BagItemRecord{id, num}});
    }
    model::BagManager& bag() { return the<model::BagManager>(); }
    // Opens the bag and waits for it by name. The wait is checked with EXPECT because gtest's
    // ASSERT macros return without a value, which a function with a result cannot do. A later
    // opening yields the same kept object.
    BagLayer& open() {
        bag().ShowBagLayer();
        EXPECT_TRUE(player.waitFor("BagLayer"));
        return *dynamic_cast<BagLayer*>(the<AlertManager>().getLayerByName(BagLayer::kPath));
    }
    // key() is the goods id for a stack but the instance id for books, keys, cards and heart
    // methods, so an expected list can mix both: 81 is a key, 8511 a stack of pieces.
    static std::vector<int> ids(const bag::BagEntries& list) {
        std::vector<int> out;
        for (const auto& entry : list) out.push_back(static_cast<int>(entry.key()));
        return out;
    }
    /// The soul goods of a hero the player owns, and of one it does not.
    static int soulOf(int heroId) { return data::RoleData().objectByID(heroId)->soul_card_id; }
    // 7001 is the hero's instance id and kStarterHero its table id. The soul tests only need the
    // hero to be owned; the test of the essentials finds it again by 7001 to give it a book and a
    // place in the line-up.
    void ownStarterHero() {
        s2c::HeroRecord hero;
        hero.userid = 7001;
        hero.id = kStarterHero;
        hero.level = 1;
        hero.quality = 1;
        the<model::CardRoleManager>().addCardRole(hero);
    }

    JourneyPlayer player;
};

TEST_F(BagScreenTest, EachClassListsItsEntriesInItsOrder) {
    hold({{kStone, 1}, {kKey, 1}, {kCoinBag, 1}, {kBox, 1}, {kRefineStone, 1}, {kSwordPiece, 3}, {kSwordPiece2, 40}});
    // The limit is written on the held item itself, so this has to follow hold. An hour ahead of
    // the server's clock keeps it running when the list is sorted.
    bag().getItemById(kRefineStone)->limitTimestamp = data::GetServerTime() + 3600;
    const double now = data::GetServerTime();
    // A limited prop first whatever its kind; then what can be used now (a box before a plain item; the key opens
    // the box held); then by type (an item before stuff) and quality.
    EXPECT_EQ(ids(bag::bagEntriesOf(C::DaoJu, bag(), now)),
              (std::vector<int>{kRefineStone, kBox, kKey, kCoinBag, kStone}));
    // A piece that can be merged comes before a better one that cannot.
    EXPECT_EQ(ids(bag::bagEntriesOf(C::WQSuiPian, bag(), now)), (std::vector<int>{kSwordPiece2, kSwordPiece}));

    ownStarterHero();
    // The owned soul is the larger stack and comes first in the message, so neither the count nor
    // the order of arrival can bring about the expected result.
    const int owned = soulOf(kStarterHero), notOwned = 4001;
    hold({{owned, 5}, {notOwned, 1}, {kExpSoul, 2}});
    EXPECT_EQ(ids(bag::bagEntriesOf(C::XiaHun, bag(), now)), (std::vector<int>{notOwned, owned}))
        << "a soul whose hero is owned comes after the others, whatever its quality; experience souls are props";
    // The class that decides the pane and the list an entry appears in are two questions: the
    // experience soul answers XiaHun here although the XiaHun list above leaves it out.
    EXPECT_EQ(bag::bagClassOf(*bag().getItemById(kExpSoul)), C::XiaHun) << "but are shown in the soul pane";
    EXPECT_TRUE(bag::bagEntriesOf(C::TianShu, bag(), now).empty());
}

TEST_F(BagScreenTest, PropsWithOneLimitAreNotToldApartByTheLaterKeys) {
    hold({{kStone, 1}, {kCoinBag, 1}});
    const double now = data::GetServerTime();
    // Both limits are derived from the one now, which makes them exactly equal. Reading the clock
    // for each could leave one slightly earlier and let the limit decide the order.
    for (const int id : {kStone, kCoinBag}) bag().getItemById(id)->limitTimestamp = now + 7200;
    // The coin bag could be used now, but an equal limit already answers: the stone keeps its place.
    EXPECT_EQ(ids(bag::bagEntriesOf(C::DaoJu, bag(), now)), (std::vector<int>{kStone, kCoinBag}));
    // One hour against two: the limit that ends sooner now puts the coin bag first.
    bag().getItemById(kCoinBag)->limitTimestamp = now + 3600;
    EXPECT_EQ(ids(bag::bagEntriesOf(C::DaoJu, bag(), now)), (std::vector<int>{kCoinBag, kStone}));
}

TEST_F(BagScreenTest, EveryOpeningPlaysTheOpeningAnimationOnce) {
    hold({{kStone, 1}});
    auto& screen = open();
    // Fetched once and asked again after the reopening, which works because the screen and its ui
    // are kept between openings.
    auto* animation = LayoutAnimation::of(*screen.ui());
    ASSERT_TRUE(animation);
    EXPECT_TRUE(animation->isRunning());
    // A second outlasts the opening, so the refresh below starts from a finished animation and
    // would show if it set it going again.
    player.wait(1);
    EXPECT_FALSE(animation->isRunning());
    screen.refreshUI();
    EXPECT_FALSE(animation->isRunning()) << "a refresh is no opening";
    // Closing does not destroy the screen: open() returns the same address, and the animation has
    // to start again although nothing is built anew.
    the<AlertManager>().closeAll();
    player.settle();
    EXPECT_TRUE(&open() == &screen) << "the kept screen";
    EXPECT_TRUE(animation->isRunning());
}

TEST_F(BagScreenTest, TabsSwitchListsAndPanesAndAnEmptyClassShowsItsEmptyFace) {
    hold({{kCoinBag, 2}, {kStone, 1}});
    BagLayer& screen = open();
    EXPECT_EQ(screen.selectedIndex(), C::DaoJu);
    ASSERT_TRUE(screen.list().selectId());
    auto* props = dynamic_cast<bag::ItemDetails*>(screen.currentPane());
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(props->shownId(), screen.list().selectId());
    // Five rows are the least, so an empty list still draws its grid; 21 entries no longer fit in
    // them and bring a sixth.
    EXPECT_EQ(bag::BagTableView::rowsFor(0), 5);
    EXPECT_EQ(bag::BagTableView::rowsFor(21), 6);

    ASSERT_TRUE(player.tap("btn_tianshu"));
    EXPECT_EQ(screen.selectedIndex(), C::TianShu);
    EXPECT_EQ(screen.currentPane(), nullptr);
    EXPECT_TRUE(screen.find("img_empty")->isVisible());
    EXPECT_FALSE(screen.list().selectId());

    ASSERT_TRUE(player.tap("btn_all"));
    // Compared by address: coming back to the props shows the pane built at the opening and does
    // not make a second one.
    EXPECT_EQ(screen.currentPane(), props) << "the props pane is kept";
    EXPECT_FALSE(screen.find("img_empty")->isVisible());

    // A hidden class opens by its number; its pane is the piece pane's, its list the key pieces.
    screen.setSelectedButtonIndex(C::MiYao);
    EXPECT_EQ(screen.selectedIndex(), C::MiYao);
    EXPECT_FALSE(screen.tab(C::MiYao)->isVisible());
    player.takeFaults();
}

TEST_F(BagScreenTest, ATabSwitchShowsTheNewListFromItsTopAndARefreshKeepsItsPlace) {
    hold({{kCoinBag, 2}, {kStone, 1}, {kSwordPiece, 3}});
    BagLayer& screen = open();
    QKTableView* table = screen.list().tableView();
    ASSERT_NE(table, nullptr);
    ASSERT_LT(table->minContentOffset().y, 0) << "the grid of five rows is taller than its view";
    // The offset runs from its negative minimum at the top of the list to 0 at the end, whereas
    // getScrollYPercent is 0 at the top. The percent is asserted next because the later checks for
    // 0 would also pass on a table that had not moved.
    table->setContentOffset({0, 0});  // scrolled to the end
    ASSERT_GT(table->getScrollYPercent(), 0);

    change(1, kStone, 2);  // a refresh of the same class
    EXPECT_GT(table->getScrollYPercent(), 0) << "a refresh keeps the place";

    // Without a reset the pieces would open at the offset the props were left at, and their single
    // entry in the first row could be out of view.
    ASSERT_TRUE(player.tap("btn_piece"));
    EXPECT_EQ(table->getScrollYPercent(), 0) << "the pieces open from their top";
    ASSERT_TRUE(player.tap("btn_all"));
    EXPECT_EQ(table->getScrollYPercent(), 0);
    player.takeFaults();
}

TEST_F(BagScreenTest, SkyBooksAndKeysGoByInstanceAndKeyGoodsAmongThePropsStayGoods) {
    constexpr int kKeyGoods = 8501, kKeyPiece = 8511;
    // Goods 8501 arrive twice: as a stack in ItemInfo and as the key with instance 81 in keyinfo.
    // The stack belongs to the props and the key to the keys, so the kind of pane is checked in
    // both places.
    s2c::GET_BAG message;
    message.ItemInfo = std::vector<s2c::BagItemRecord>{{kKeyGoods, 1}, {kKeyPiece, 2}};
    // The two books share a level, but only 92 has an essential, 8101, in one of its holes.
    message.bibleInfo =
        std::vector<s2c::HeroSkyBookRecord>{{8001, 91, 1, 0, std::vector<s2c::HoleGemRecord>{}, 0},
                                            {8002, 92, 1, 2, std::vector<s2c::HoleGemRecord>{{1, 8101}}, 0}};
    message.keyinfo = std::vector<s2c::BagKeyRecord>{{81, 8501, 3, 0}};
    the<net::Protocol>().dispatch(message);
    // The gems come in a message of their own that names the book by its instance, so it follows
    // the one that brings the books. Only slot 2 of book 92 gets a gem.
    the<net::Protocol>().dispatch(
        s2c::BIBLE_GEM_REPONSE{std::vector<s2c::BibleGemInfo>{{92, std::vector<s2c::BibleGemSlot>{{2, 1222}}}}});
    BagLayer& screen = open();
    auto* props = dynamic_cast<bag::ItemDetails*>(screen.currentPane());
    ASSERT_NE(props, nullptr) << "a key's goods among the props is shown as goods";
    EXPECT_EQ(props->shownId(), kKeyGoods);
    EXPECT_TRUE(screen.list().cellAt(0)->find("panel_info")->isVisible()) << "and drawn as goods";

    ASSERT_TRUE(player.tap("btn_tianshu"));
    EXPECT_EQ(ids(screen.list().itemlist()), (std::vector<int>{92, 91})) << "the stronger book first";
    auto* books = dynamic_cast<bag::SkyBookDetailsLayer*>(screen.currentPane());
    ASSERT_NE(books, nullptr);
    EXPECT_EQ(books->shownId(), 92);
    // The essential in hole 1 does not count as a gem: the gem images follow the gem message,
    // which filled slot 2 alone.
    EXPECT_FALSE(books->find("img_baoshicao1")->isVisible()) << "a gem only in the second hole shows that hole alone";
    EXPECT_TRUE(books->find("img_baoshicao2")->isVisible());
    // A level-1 book shows its level once an essential is in one of its holes.
    EXPECT_TRUE(screen.list().cellAt(0)->find("txt_qianghualv")->isVisible());
    // Cell 1 is book 91, of the same level but without an essential, so its level stays hidden.
    EXPECT_FALSE(screen.list().cellAt(1)->find("txt_qianghualv")->isVisible());

    // This class has no visible tab to tap, so it is opened by its number.
    screen.setSelectedButtonIndex(C::MiYao);
    EXPECT_EQ(ids(screen.list().itemlist()), (std::vector<int>{81, kKeyPiece})) << "keys before pieces";
    auto* keys = dynamic_cast<bag::MiYaoDetails*>(screen.currentPane());
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->shownId(), 81);
    EXPECT_EQ(keys->find<QKLabel>("txt_qianghualv")->getText(), "三重");
    // Key 81 goes into book 92. It still exists but is no longer loose, so the list must drop it
    // and keep the pieces.
    the<net::Protocol>().dispatch(s2c::BIBLE_KEY_MOSAIC_RESULT{0, 92, 81});
    player.frames(2);
    EXPECT_EQ(ids(screen.list().itemlist()), (std::vector<int>{kKeyPiece})) << "a key set into a book leaves the bag";
    // The pane is refreshed directly while the key it last showed has left the bag. It has to end
    // up showing nothing, with no shown id, instead of the details of a key now in a book.
    keys->refreshUI();
    EXPECT_FALSE(keys->find("panel_details")->isVisible());
    EXPECT_FALSE(keys->shownId());
    player.takeFaults();
}

// Ten gold tokens (1007) make frame 4.
TEST_F(BagScreenTest, AFrameGoodsButtonFollowsTheGoodsAndAnOwnedFrameSaysSoWhenTapped) {
    constexpr int kToken = 1007, kFrame = 4;
    hold({{kToken, 9}});
    BagLayer& screen = open();
    ASSERT_EQ(screen.list().selectId(), kToken);
    auto* button = screen.currentPane()->find<QKButton>("btn_use");
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(button->isEnabled()) << "nine of ten";
    // The frame becomes owned before the tenth token arrives, so the button coming alive
    // afterwards shows that the count of goods alone enables it. Ownership is dealt with at the
    // tap, which is answered by the toast.
    the<net::Protocol>().dispatch(
        s2c::HEAD_PIC_FRAME_RESULT{std::vector<s2c::HeadPicFrameEntry>{{kFrame, 0, false, 0}}, std::nullopt});
    change(1, kToken, 10);
    player.frames(2);
    EXPECT_TRUE(button->isEnabled()) << "enough goods, although the frame is owned";
    ASSERT_TRUE(player.tap(*button));
    EXPECT_TRUE(toastSays(player, data::text("BagManager_unlock_no_compound")));
    player.takeFaults();
}

TEST_F(BagScreenTest, RemovingTheSelectedEntrySelectsTheNewFirstOne) {
    hold({{kBox, 1}, {kCoinBag, 1}, {kKey, 1}});
    BagLayer& screen = open();
    ASSERT_EQ(screen.list().selectId(), kBox);
    // The key is what tells a rebuilt list from a stale one. With the box held the order is box,
    // key, coin bag; once the box is gone the key opens nothing and falls behind the coin bag. A
    // choice made from the old list would land on kKey.
    change(2, kBox, 0);
    player.frames(2);
    EXPECT_EQ(screen.list().selectId(), kCoinBag) << "the list is rebuilt before a new entry is chosen";
    auto* pane = dynamic_cast<bag::ItemDetails*>(screen.currentPane());
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->shownId(), kCoinBag);
    player.takeFaults();
}

TEST_F(BagScreenTest, AUseInFlightHoldsTheListUntilItEndsEvenWhenRefused) {
    hold({{kCoinBag, 1}, {kStone, 2}});
    BagLayer& screen = open();
    ASSERT_EQ(screen.list().selectId(), kCoinBag);
    // With a single bag held no count chooser comes between, so the use starts at once and
    // isUseItem is set.
    bag().useItem(kCoinBag);
    ASSERT_TRUE(bag().isUseItem);
    change(2, kCoinBag, 0);  // the used bag leaves before the server's answer
    player.frames(2);
    EXPECT_EQ(screen.list().selectId(), kCoinBag) << "ignored while the use is in flight";
    // The refusal names the request it answers by that request's code. The flag has to fall on
    // this path too, or the list would stay held with a bag selected that is already gone.
    the<net::Protocol>().dispatch(s2c::ERROR_CODE{c2s::ITEM_USED::code, 5});
    player.frames(2);
    EXPECT_FALSE(bag().isUseItem);
    EXPECT_EQ(screen.list().selectId(), kStone) << "the refusal ends the use and the list catches up";

    // Brings back only the coin bag; the stones are still there from the first hold. This second
    // round ends in success, where the rewards are the sole answer and must release the list just
    // as the refusal did.
    hold({{kCoinBag, 1}});
    bag().useItem(kCoinBag);
    change(2, kCoinBag, 0);
    the<net::Protocol>().dispatch(s2c::REWARD_INFO{std::vector<s2c::DropItem>{{3, 0, 10000}}});
    player.frames(2);
    EXPECT_FALSE(bag().isUseItem) << "a use answered by its rewards alone ends there too";
    EXPECT_EQ(ids(screen.list().itemlist()), (std::vector<int>{kStone}));
    player.takeFaults();
}

TEST_F(BagScreenTest, CellsShowCountsAgainstWhatAMergeOrRecruitmentNeeds) {
    ownStarterHero();
    hold({{kSwordPiece, 3}, {soulOf(kStarterHero), 4}, {4001, 2}});
    BagLayer& screen = open();
    screen.setSelectedButtonIndex(C::WQSuiPian);
    // The cells are read by index below, so the table first gets two frames to catch up with the
    // new class.
    player.frames(2);
    auto* cell = screen.list().cellAt(0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->find<QKLabel>("txt_number")->getText(), "3");
    EXPECT_EQ(cell->find<QKLabel>("txt_num_max")->getText(), "10");
    EXPECT_FALSE(screen.list().cellAt(1)->find("panel_info")->isVisible()) << "places past the entries are empty";

    screen.setSelectedButtonIndex(C::XiaHun);
    player.frames(2);
    // The soul of a hero not owned sorts first, so cell 0 is 4001 and cell 1 the starter hero's
    // soul. The pane opens on cell 0.
    auto* unowned = screen.list().cellAt(0);
    auto* owned = screen.list().cellAt(1);
    EXPECT_FALSE(unowned->find("img_already_had")->isVisible());
    EXPECT_TRUE(owned->find("img_already_had")->isVisible());
    auto* pane = dynamic_cast<bag::BagSoulDetailsLayer*>(screen.currentPane());
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->find("btn_recruit")->isVisible());
    EXPECT_FALSE(pane->find("btn_recruit")->isEnabled()) << "two souls of the many it needs";
    // The tap refills the same pane, so the pointer taken above now tells of the owned hero:
    // btn_recruit disappears, where for the other hero it was shown but disabled.
    ASSERT_TRUE(player.tap(*owned->node()));
    EXPECT_FALSE(pane->find("btn_recruit")->isVisible()) << "no recruiting a hero already owned";
    EXPECT_EQ(pane->find<QKLabel>("txt_name")->getText(), bag().getItemById(soulOf(kStarterHero))->name);
    EXPECT_EQ(pane->find<QKLabel>("txt_number")->getText(), "4") << "the pane's head tells the souls held";
    player.takeFaults();
}

TEST_F(BagScreenTest, AMergesResultNamesWhatItMadeInItsQualitysColourOnceTheOpeningEffectEnds) {
    constexpr int kSword = 2002;
    // The expected name and colour are read from the item table, so the test follows the data when
    // the row changes.
    const auto* row = data::ItemData().objectByID(kSword);
    ASSERT_TRUE(row);
    // The result screen opens on this message alone; no pieces are held here.
    the<net::Protocol>().dispatch(s2c::MERGE_EQUIPMENT_RESULT{kSword});
    ASSERT_TRUE(player.waitFor("BagPieceMergeResult"));
    auto* name = dynamic_cast<QKLabel*>(player.find("txt_name"));
    ASSERT_TRUE(name);
    EXPECT_FALSE(name->isVisible()) << "nothing is named while the opening plays";
    // Long enough for the opening effect to end, after which the name may appear.
    player.wait(1.5);
    EXPECT_TRUE(name->isVisible());
    EXPECT_EQ(name->getText(), row->name);
    EXPECT_EQ(name->getFontFillColor(), data::GetColorByQuality(row->quality));
    player.takeFaults();
}

TEST_F(BagScreenTest, TheCountChooserOffersTheStackAndAKeyedBoxIsCappedByItsKeys) {
    hold({{kCoinBag, 5}, {kBox, 30}, {kKey, 12}});
    // Five are held, so the use stops at the chooser. It starts at the whole stack, which leaves
    // btn_jia nothing to add and btn_jian free to go down.
    bag().useItem(kCoinBag);
    ASSERT_TRUE(player.waitFor("OpenMore"));
    auto* chooser = dynamic_cast<bag::OpenMore*>(the<AlertManager>().getTopLayer());
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->choiceNum(), 5);
    EXPECT_EQ(chooser->maxNum(), 5);
    EXPECT_FALSE(chooser->find("btn_jia")->isEnabled());
    EXPECT_TRUE(chooser->find("btn_jian")->isEnabled());
    // Closed before the next use because the chooser is fetched as the top layer, and the old one
    // would satisfy that too.
    the<AlertManager>().closeGivenOrTop(chooser);
    player.settle();

    bag().useItem(kBox);
    ASSERT_TRUE(player.waitFor("OpenMore"));
    chooser = dynamic_cast<bag::OpenMore*>(the<AlertManager>().getTopLayer());
    ASSERT_NE(chooser, nullptr);
    // The least of three numbers wins: 30 boxes, 12 keys and the cap of 10 give 10. The label
    // still tells the 30 boxes held, so it must not be read as the limit.
    EXPECT_EQ(chooser->maxNum(), bag::OpenMore::kKeyBoxCap) << "thirty boxes, twelve keys, ten at most";
    EXPECT_EQ(chooser->find<QKLabel>("txt_maxnum")->getText(), "30");
    EXPECT_TRUE(chooser->find("txt_num22")->isVisible());
    player.takeFaults();
}

// toggleChoice works on a plain vector, so no fixture is needed. With at most 2, the taps 3, 1, 3,
// 2 go through {3}, {3, 1}, {1} and {1, 2}: letting 3 go makes room, so 2 joins without pushing 1
// out. With a count of 0 nothing can stay chosen.
TEST(ChoiceBoxRules, TapsKeepAtMostTheBoxsCountInTheOrderChosen) {
    struct Case {
        int max;
        std::vector<int> taps, chosen;
    };
    const Case cases[] = {
        {1, {1, 2}, {2}},        // one of: another tap replaces the choice
        {1, {1, 2, 2}, {}},      // a tap on the chosen one lets it go
        {2, {1, 2, 3}, {2, 3}},  // the oldest gives way
        {2, {3, 1, 3, 2}, {1, 2}}, {0, {1}, {}},
    };
    for (const auto& c : cases) {
        std::vector<int> chosen;
        for (const int tap : c.taps) bag::toggleChoice(chosen, tap, c.max);
        EXPECT_EQ(chosen, c.chosen) << "max " << c.max;
    }
}

TEST_F(BagScreenTest, AChoiceBoxClaimsOneBoxAtOnceAndSeveralThroughTheCountChooser) {
    constexpr int kChoiceBox = 5008, kSoul = 4013, kGem = 1212, kEssential = 8101;
    using data::ItemData;
    // A row's height depends on the kind of goods: 255 for a soul, 225 for a gem or an essential
    // and 175 for the stone, which is also the fallback when there is no item row.
    EXPECT_EQ(bag::choiceRowHeight(ItemData().objectByID(kSoul)), 255);
    EXPECT_EQ(bag::choiceRowHeight(ItemData().objectByID(kGem)), 225);
    EXPECT_EQ(bag::choiceRowHeight(ItemData().objectByID(kEssential)), 225);
    EXPECT_EQ(bag::choiceRowHeight(ItemData().objectByID(kStone)), 175);
    EXPECT_EQ(bag::choiceRowHeight(nullptr), 175);

    hold({{kChoiceBox, 3}, {kSoul, 4}});
    // The status is worked out from the bag and the heroes owned, so it can be asked before the
    // box is opened.
    const auto soul = bag::choiceStatusOf(*ItemData().objectByID(kSoul));
    EXPECT_EQ(soul.soul, bag::ChoiceStatus::Soul::NotOwned);
    EXPECT_EQ(soul.need, 30);
    EXPECT_TRUE(soul.warn) << "4 of the 30 that recruit the hero";
    EXPECT_EQ(bag::choiceStatusOf(*ItemData().objectByID(kGem)).level, 0) << "set nowhere";

    bag().useItem(kChoiceBox);
    ASSERT_TRUE(player.waitFor("OpenChoiceBox"));
    auto* box = dynamic_cast<bag::OpenChoiceBox*>(player.top());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->entryCount(), 6);
    EXPECT_EQ(box->rowHeight(), 255) << "a soul comes first";
    ASSERT_TRUE(player.tap("btn_get"));
    EXPECT_EQ(player.topName(), "OpenChoiceBox") << "nothing chosen: the box stays";
    // At least one entry stays chosen whether the second tap joins the first or replaces it, so
    // btn_get now has something to claim.
    for (const int entry : {2, 4}) ASSERT_TRUE(player.tap(*box->entryButton(entry)));
    ASSERT_TRUE(player.tap("btn_get"));
    ASSERT_TRUE(player.waitFor("OpenMore")) << "three held: the count chooser comes over the box";
    the<AlertManager>().closeAll();
    player.settle();

    // The choice made above was left unclaimed when the layers were closed; opening the box again
    // must not bring it back.
    bag().useItem(kChoiceBox);
    ASSERT_TRUE(player.waitFor("OpenChoiceBox"));
    EXPECT_TRUE(dynamic_cast<bag::OpenChoiceBox*>(player.top())->choiceList().empty()) << "a new opening";
}

TEST_F(BagScreenTest, AnEssentialEntryCountsStonesAndPiecesAgainstTheLineupsOpenSlots) {
    constexpr int kEssential = 8101, kPiece = 8111, kBook = 8001;  // the book's three slots want 8101, 8102, 8103
    const auto* essential = data::ItemData().objectByID(kEssential);
    hold({{kEssential, 2}, {kPiece, 3}});
    // Stones count whole and pieces as a fraction of a stone: 2 + 3/5 gives 2.6. The need comes
    // from the books in the line-up, so with none there it is 0 whatever the bag holds.
    auto none = bag::choiceStatusOf(*essential);
    EXPECT_EQ(none.panel, bag::ChoiceStatus::Panel::Stone);
    EXPECT_DOUBLE_EQ(none.have, 2.6) << "two stones and three of the five pieces of a third";
    EXPECT_EQ(none.need, 0) << "no book in the line-up";

    ownStarterHero();
    const auto hero = the<model::CardRoleManager>().getRoleByGmid(7001);
    ASSERT_TRUE(hero);
    // The book alone is not enough: the hero also has to stand in the line-up, which the next line
    // does by its instance id. Then slot 1 wants one essential, and the 2.6 at hand cover it
    // without a warning.
    hero->setSkyBook(std::make_shared<model::CardSkyBook>(kBook));
    the<lineup::StrategyManager>().getList().set(5, 7001);
    auto open = bag::choiceStatusOf(*essential);
    EXPECT_EQ(open.need, 1) << "the book's first slot wants one and holds none";
    EXPECT_FALSE(open.warn);

    // The book is changed in place and the status asked anew, so a filled slot leaves the need at
    // once.
    hero->getSkyBook()->setStonePos(1, kEssential);
    EXPECT_EQ(bag::choiceStatusOf(*essential).need, 0) << "the slot is filled";
}

TEST_F(BagScreenTest, ASoldCardRefundsAShareOfItsExperienceAndMaterials) {
    constexpr int kCard = 6001, kRefundGoods = 30161, kPill = 1001, kPiece = 6101;
    using Ints = std::vector<int>;
    // Level 2 of quality 4 took 600 experience, and 400 more are held; star 1 took 10 pieces and 5 pills on top of
    // the 30 pieces the card was made of. Six tenths come back, each rounded down.
    the<net::Protocol>().dispatch(s2c::BATTLE_ARRAY_REPONSE{
        std::vector<s2c::BattleArrayInfo>{{91, kCard, 2, 400, 1, 0, Ints{1, 2}, Ints{}, Ints{}, Ints{}, Ints{}},
                                          {92, kCard, 0, 0, 0, 0, Ints{1, 2}, Ints{}, Ints{}, Ints{}, Ints{}}}});
    auto& cards = the<formation_card::StrategyCardManager>();
    using R = data::DropRecord;
    // Card 91 has 600 + 400 = 1000 experience, of which 600 comes back as 6 of kRefundGoods. Of
    // the 5 pills 3 return, and of the 30 + 10 pieces 24.
    EXPECT_EQ(bag::formationCardRefund(*cards.getStrategyCardByGmid(91)),
              (std::vector<R>{{1, kRefundGoods, 6}, {1, kPill, 3}, {1, kPiece, 24}}));
    // Card 92 cost only its 30 pieces, which give 18. Goods with nothing to return are left out,
    // not listed with a count of 0.
    EXPECT_EQ(bag::formationCardRefund(*cards.getStrategyCardByGmid(92)), (std::vector<R>{{1, kPiece, 18}}))
        << "no experience: only the materials";

    // A merge takes 30 pieces: 60 of 6103 suffice and 10 of 6102 do not, which puts 6103 first
    // among the pieces despite its higher id.
    hold({{6102, 10}, {6103, 60}});
    bag().ShowBagLayerByButtonIndex(static_cast<int>(C::ZhenFa));
    ASSERT_TRUE(player.waitFor("BagLayer"));
    auto& screen = *dynamic_cast<BagLayer*>(the<AlertManager>().getLayerByName(BagLayer::kPath));
    EXPECT_EQ(ids(screen.list().itemlist()), (std::vector<int>{91, 92, 6103, 6102})) << "cards, then pieces";
    auto* pane = dynamic_cast<bag::ZhenFaDetailsLayer*>(screen.currentPane());
    ASSERT_TRUE(pane);
    EXPECT_EQ(pane->shownId(), 91);
    EXPECT_EQ(pane->find<QKLabel>("txt_qianghualv")->getText(), "+2");
    EXPECT_TRUE(pane->find("btn_sale")->isVisible());
    EXPECT_FALSE(pane->find("btn_hecheng")->isVisible());
    ASSERT_TRUE(player.tap(*pane->find("btn_sale")));
    ASSERT_TRUE(player.waitFor("HermitSure"));
    // The three rewards are as many as formationCardRefund returned for card 91 above: experience
    // goods, pills and pieces.
    EXPECT_EQ(dynamic_cast<retirement::HermitSure*>(player.top())->rewardList().length(), 3);
    the<AlertManager>().close();
    player.settle();

    // The selection takes the kind along with the number, because cards go by instance id and
    // pieces by goods id. The one pane serves both kinds and swaps btn_sale for btn_hecheng.
    screen.list().select(6102, static_cast<int>(data::EnumGameItemType::StrategyPiece));
    EXPECT_TRUE(pane->showsPiece());
    EXPECT_FALSE(pane->find("btn_sale")->isVisible());
    EXPECT_FALSE(pane->find<QKButton>("btn_hecheng")->isEnabled()) << "10 of the 30 it takes";
    screen.list().select(6103, static_cast<int>(data::EnumGameItemType::StrategyPiece));
    EXPECT_TRUE(pane->find<QKButton>("btn_hecheng")->isEnabled());

    // A card the server adds joins the list with a toast; other card changes only redraw.
    the<net::Protocol>().dispatch(s2c::SINGLE_BATTLE_ARRAY_REPONSE{
        formation_card::StrategyCardManager::handleAdd,
        s2c::BattleArrayInfo{93, 6002, 0, 0, 0, 0, Ints{1, 2}, Ints{}, Ints{}, Ints{}, Ints{}}});
    player.frames(1);
    // Two cards and two kinds of pieces were listed; the added card 93 makes five.
    EXPECT_EQ(ids(screen.list().itemlist()).size(), 5u);
    auto* toast = dynamic_cast<ToastMessage*>(player.scene()->findDescendant("ToastMessage"));
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->find<QKLabel>("text")->getText(), data::ItemData().objectByID(6002)->name + " +1");
}

TEST_F(BagScreenTest, HeartMethodsShowTheirLevelAndStarsAndFragmentsOnlyCompose) {
    // A fresh method (practice level 1, no star), a grown one (level 2, one star) and a stack of fragments.
    std::vector<s2c::HeroHeartMethodRecord> records(3);
    // practiceId and breachId are not the level and the stars themselves: 64 reads as level 1 and
    // 65 as level 2, while 23 gives no star and 24 gives one.
    records[0].instanceId = 31, records[0].itemId = 8601, records[0].practiceId = 64, records[0].breachId = 23;
    records[1].instanceId = 32, records[1].itemId = 8602, records[1].practiceId = 65, records[1].breachId = 24;
    records[2].instanceId = 33, records[2].itemId = 8611, records[2].number = 7;
    for (auto& r : records) r.roleId = 0;
    the<net::Protocol>().dispatch(s2c::ALL_HEART_METHOD_INFO{records});
    bag().ShowBagLayerByButtonIndex(static_cast<int>(C::XinFa));
    ASSERT_TRUE(player.waitFor("BagLayer"));
    auto& screen = *dynamic_cast<BagLayer*>(the<AlertManager>().getLayerByName(BagLayer::kPath));
    const auto listed = ids(screen.list().itemlist());
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed.back(), 33) << "fragments after the methods";
    auto* pane = dynamic_cast<bag::XinFaDetailsLayer*>(screen.currentPane());
    ASSERT_TRUE(pane);

    const auto shows = [&](std::string_view name) { return pane->find(name)->isVisible(); };
    // The second argument is the entry's kind: 35 for a method, 36 for fragments. A level of 1 and
    // a lack of stars are hidden, not written.
    screen.list().select(31, 35);
    EXPECT_FALSE(shows("txt_qianghualv"));
    EXPECT_FALSE(shows("txt_starlv"));
    EXPECT_TRUE(shows("btn_yanxi"));
    EXPECT_TRUE(shows("btn_sale"));
    EXPECT_FALSE(shows("btn_hecheng"));
    screen.list().select(32, 35);
    EXPECT_EQ(pane->find<QKLabel>("txt_qianghualv")->getText(), "+2");
    EXPECT_EQ(pane->find<QKLabel>("txt_starlv")->getText(), "1");
    // Fragments share the pane with the methods but can only be composed, so the sale and practice
    // buttons give way to btn_hecheng.
    screen.list().select(33, 36);
    EXPECT_TRUE(pane->showsFragment());
    EXPECT_FALSE(shows("btn_sale"));
    EXPECT_FALSE(shows("btn_yanxi"));
    EXPECT_TRUE(shows("btn_hecheng"));

    // The cells: no level text at level 1, "+2" at level 2, a fragment's count.
    const auto cell = [&](int index) { return screen.list().cellAt(index); };
    const auto text = [&](int index, std::string_view name) { return cell(index)->find<QKLabel>(name); };
    // The helpers above use a cell without checking it, so the three cells are asserted first.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(cell(i)) << i;
    // The order of the two methods is not promised, only that the fragments come last, so their
    // cells are found from the list: if 31 is at 0 the grown one is at 1, and the other way round.
    const int fresh = listed[0] == 31 ? 0 : 1, grown = 1 - fresh;
    EXPECT_FALSE(text(fresh, "txt_qianghualv3")->isVisible());
    EXPECT_EQ(text(grown, "txt_qianghualv3")->getText(), "+2");
    EXPECT_TRUE(text(grown, "txt_starlv")->isVisible());
    // For fragments txt_num_max carries the count held, whereas in the sword piece's cell it is
    // the number a merge needs.
    EXPECT_EQ(text(2, "txt_num_max")->getText(), "7");
    EXPECT_FALSE(text(2, "txt_qianghualv3")->isVisible());
}

}  // namespace
}  // namespace nf::test

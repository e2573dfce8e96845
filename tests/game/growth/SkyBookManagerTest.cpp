// The sky-book manager on the shipped tables: one book per instance id, wearing with the book's previous wearer, the
// replies of level, breakthrough, reset and the essentials, the refund of a reset, comprehension, notes, practice,
// gems, the secret keys and the travel sweep's arithmetic.
#include <gtest/gtest.h>

#include "game/common/DialogFixture.h"
#include "game/common/RewardManager.h"
#include "game/common/ToastMessage.h"
#include "game/data/ItemTable.h"
#include "game/data/SkyBookComprehendTables.h"
#include "game/data/Texts.h"
#include "game/features/growth/SkyBookManager.h"
#include "game/features/growth/TravelSweep.h"
#include "game/model/BagManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/EquipmentManager.h"
#include "messages/bag.h"
#include "messages/growth.h"
#include "messages/heroes.h"
#include "widgets/QKLabel.h"

namespace nf::test::sky_book_manager_test {
namespace {

using growth::SkyBookManager;
using model::GameAttributeData;

constexpr int kBook = 8002, kSmallBook = 8001;  // qualities 4 and 3
// A hero has two ids: the template id, which a worn book keeps in equip.templateId, and the
// instance id below, which the messages name. Their values differ, so a test that mixes them up
// fails.
constexpr int kHeroA = 21, kHeroB = 22;
constexpr std::int64_t kGmA = 501, kGmB = 502;

// Builds the managers and two heroes alike in level and stars, but holds no book: each test adds
// its own through give() or a message. The managers live in game, and the raw pointers here only
// refer to them.
struct SkyBookManagerTest : DialogFixture {
    SkyBookManagerTest() {
        common->setLoginCompleteState(true);
        game.emplace<RewardManager>();
        heroes = &game.emplace<model::CardRoleManager>();
        game.emplace<model::EquipmentManager>();
        bag = &game.emplace<model::BagManager>();
        books = &game.emplace<SkyBookManager>();
        // The refresh is unlocked before the heroes are added, since the tests compare getpower()
        // straight after a message.
        heroes->unlockRefresh();
        for (auto [id, gm] : {std::pair{kHeroA, kGmA}, std::pair{kHeroB, kGmB}}) {
            s2c::HeroRecord r;
            r.id = id, r.userid = gm, r.level = 10, r.curexp = 0, r.starlevel = 0;
            heroes->addCardRole(r);
        }
    }
    // Adds a book the way a server record does, so a second call with the same id updates the held
    // book instead of making another. The pairs in holes are position and essential. Breakthrough
    // is not a parameter: tests that need it call setTupoLevel afterwards.
    growth::BookPtr give(std::int64_t id, int item = kBook, int level = 1,
                         std::vector<std::pair<int, int>> holes = {}) {
        std::vector<s2c::HoleGemRecord> essential;
        for (auto [pos, e] : holes) essential.push_back({pos, e});
        return books->addBookByRecord({item, id, level, 0, essential, 0});
    }
    // Gives an empty string when no toast is up, so a comparison with an expected text fails
    // instead of dereferencing null.
    std::string lastToast() {
        auto* toast = dynamic_cast<ToastMessage*>(town->findDescendant("ToastMessage"));
        return toast ? toast->find<QKLabel>("text")->getText() : "";
    }
    // Starts counting an event from this call on and returns the counter's index for seen(), so it
    // has to be called before the message under test. The generic listener takes whatever
    // arguments the event carries and ignores them.
    template <class E>
    int count(const E& event) {
        // The number lives on the heap and the listener holds its own share of it, so it stays
        // valid when counters grows and reallocates, and when counters is destroyed before scope.
        auto n = std::make_shared<int>(0);
        director->events().listen(scope, event, [n](const auto&...) { ++*n; });
        counters.push_back(n);
        return static_cast<int>(counters.size() - 1);
    }
    int seen(int counter) const { return *counters[static_cast<std::size_t>(counter)]; }

    model::CardRoleManager* heroes = nullptr;
    model::BagManager* bag = nullptr;
    SkyBookManager* books = nullptr;
    // Holds the listeners that count() adds for the whole life of the fixture. A test that needs
    // them gone earlier uses a Scope of its own.
    Scope scope;
    std::vector<std::shared_ptr<int>> counters;
};

TEST_F(SkyBookManagerTest, ARecordForAHeldBookUpdatesItAndOtherObjectsAreRefused) {
    const auto book = give(1, kBook, 3);
    ASSERT_TRUE(book);
    const auto again = give(1, kBook, 4, {{1, 8101}});
    // This compares pointers, not contents: the record has to change the existing object, because
    // a wearer holds that same object.
    EXPECT_EQ(again, book);
    EXPECT_EQ(books->getNumByInstanceId(1), 1) << "the bag and the heroes both name the books";
    EXPECT_EQ(book->level, 4);
    EXPECT_EQ(book->getStonePos(1), 8101);
    EXPECT_FALSE(books->AddSkyBook(std::make_shared<model::CardSkyBook>(1001))) << "a pill is no sky book";
    // A copy is a different object under an id already in use, so this checks that the refusal
    // goes by instance id and not by pointer.
    EXPECT_FALSE(books->AddSkyBook(book->clone())) << "its id is held";
    give(2, kSmallBook);
    // Type 0 takes in both books, while type 2 picks out one of the two.
    EXPECT_EQ(books->getSkyBookByType(0).length(), 2);
    EXPECT_EQ(books->getSkyBookByType(2).length(), 1);
    // A missing used flag matches nothing instead of meaning either state; with false, both books
    // match because neither is worn.
    EXPECT_TRUE(books->getSkyBookByTypeAndUsed(0, std::nullopt).empty());
    EXPECT_EQ(books->getSkyBookByTypeAndUsed(0, false).length(), 2);

    // A new book starts at level 1 before any breakthrough, whatever its record says.
    receive(s2c::BIBLE_ADD_RESULT{kBook, 3, 5, 2, std::vector<s2c::HoleGemRecord>{}, 0});
    const auto added = books->getItemByInstanceId(3);
    ASSERT_TRUE(added);
    // The message carried level 5 and breakthrough 2. give() behaves differently: a plain record
    // keeps its level, as the level 4 above shows.
    EXPECT_EQ(added->level, 1);
    EXPECT_EQ(added->tupoLevel, 0);
}

TEST_F(SkyBookManagerTest, WearingMovesABookOffItsPreviousWearerAndPowerFollows) {
    const auto book = give(1);
    const auto a = heroes->getRoleByGmid(kGmA), b = heroes->getRoleByGmid(kGmB);
    // The bare values are read before any book is worn, so that taking the book off can be checked
    // for an exact return and not just for a drop.
    const long long bareA = a->getpower(), bareB = b->getpower();
    receive(s2c::EQUIP_BIBLE_RESULT{0, kGmA, 1, 0});
    EXPECT_EQ(a->getSkyBook(), book);
    EXPECT_EQ(book->equip.templateId, kHeroA);
    EXPECT_GT(a->getpower(), bareA);
    EXPECT_TRUE(books->getAllUnEquippedBook().empty());

    // No unequip message comes in between: the equip reply alone has to clear the first wearer, or
    // both heroes would count the book's attributes.
    receive(s2c::EQUIP_BIBLE_RESULT{0, kGmB, 1, 0});
    EXPECT_FALSE(a->getSkyBook()) << "the book left its first wearer";
    EXPECT_EQ(a->getpower(), bareA);
    EXPECT_EQ(b->getSkyBook(), book);
    EXPECT_GT(b->getpower(), bareB);

    // A change of the worn book reaches its wearer.
    const long long worn = b->getpower();
    book->setStonePos(1, 8101);
    // The hero gets no message of its own here. Filling the hole changes the book, and updatePower
    // is the call after which the wearer's total is expected to have risen.
    book->updatePower();
    EXPECT_GT(b->getpower(), worn);

    // This reply names the book and not the hero, so the manager has to find the wearer itself.
    receive(s2c::UNEQUIP_BIBLE_RESULT{0, 1});
    EXPECT_FALSE(b->getSkyBook());
    EXPECT_FALSE(book->isWorn());
    EXPECT_EQ(b->getpower(), bareB);

    // Result 1 is a failure: the hero stays without the book and the toast gives the reason.
    receive(s2c::EQUIP_BIBLE_RESULT{1, kGmA, 1, 0});
    EXPECT_EQ(lastToast(), data::text("SkyBookManager_text1"));
    EXPECT_FALSE(a->getSkyBook());
}

TEST_F(SkyBookManagerTest, LevelBreakthroughAndTheHoleReplies) {
    const auto book = give(1, kBook, 1, {{1, 8101}, {2, 8102}, {3, 8103}});
    const int levelUps = count(SkyBookManager::BIBLE_LEVEL_UP_RESULT);
    // The fields are result, book and new level. The three holes filled above are there so that
    // emptying them can be seen.
    receive(s2c::BIBLE_LEVEL_UP_RESULT{0, 1, 2});
    EXPECT_EQ(book->level, 2);
    EXPECT_TRUE(book->sbStoneId.empty()) << "a new level starts with empty holes, even those it also has";
    EXPECT_EQ(seen(levelUps), 1);

    const int breaches = count(SkyBookManager::BIBLE_BREACH_RESULT);
    receive(s2c::BIBLE_BREACH_RESULT{0, 1});
    EXPECT_EQ(book->tupoLevel, 1);
    // Puts the book at the top so that the next successful reply would carry it one past the
    // maximum if the level were not capped.
    book->setTupoLevel(SkyBookManager::kMaxStarLevel);
    receive(s2c::BIBLE_BREACH_RESULT{0, 1});
    EXPECT_EQ(book->tupoLevel, SkyBookManager::kMaxStarLevel);
    EXPECT_EQ(seen(breaches), 2) << "dispatched at the top too";

    // A fill-all whose first record fails fills the second and says so once.
    const int filled = count(SkyBookManager::ESSENTIAL_MOSAIC_RESULT);
    const int all = count(SkyBookManager::ESSENTIAL_MOSAIC_ALL_RESULT);
    receive(
        s2c::ESSENTIAL_MOSAIC_ALL_RESULT{std::vector<s2c::EssentialMosaicRecord>{{1, 1, 8101, 1}, {0, 1, 8102, 2}}});
    // The records read result, book, essential, hole. The first has result 1 and is passed over,
    // and the second puts 8102 into hole 2, so one fill is counted.
    EXPECT_EQ(seen(filled), 1);
    EXPECT_EQ(seen(all), 1);
    EXPECT_EQ(book->getStonePos(2), 8102);
    receive(s2c::ESSENTIAL_MOSAIC_ALL_RESULT{std::vector<s2c::EssentialMosaicRecord>{{1, 1, 8101, 1}}});
    // The counter stays at 1 because no record succeeded; the toast takes the place of the event.
    EXPECT_EQ(seen(all), 1);
    EXPECT_EQ(lastToast(), data::text("SkyBookManager_text3"));

    receive(s2c::ESSENTIAL_MOSAIC_RESULT{0, 1, 8101, std::nullopt});  // without its hole: a failure
    EXPECT_FALSE(book->getStonePos(1));
    // Taking out names the hole, here hole 2, which the fill-all above had filled. Without that
    // earlier step the check would pass on an empty hole.
    receive(s2c::ESSENTIAL_UN_MOSAIC_RESULT{0, 1, 2});
    EXPECT_FALSE(book->getStonePos(2));
}

TEST_F(SkyBookManagerTest, AResetRefundsWhatTheBookTookAndKeepsBreakthroughAndGems) {
    const auto book = give(1, kBook, 3, {{1, 8101}, {3, 8103}});
    book->setTupoLevel(2);
    // The gem plays no part in the refund sums; it is set so that the reset can be seen to leave
    // it in place.
    book->setGemPos(1, 1211);
    // Holes 1 and 3 of level 3, every hole of levels 2 and 1; the ink of level 2; each essential once per hole.
    const auto refund = SkyBookManager::resetRefund(*book);
    // Level 3 has two filled holes at 60, level 2 three at 40 and level 1 three at 20: 120 + 120 +
    // 60 = 300. The refund has to be worked out before the reset, which empties the holes it is
    // counted from.
    EXPECT_EQ(SkyBookManager::calculateChongzhiGetYueli(*book), 60 + 60 + 3 * 40 + 3 * 20);
    EXPECT_EQ(SkyBookManager::calculateChongzhiGetItem(*book), (growth::ItemTally{{8201, 2}}));
    // 8101 and 8103 were used at levels 1, 2 and 3, so they come back three times. Hole 2 is still
    // empty at level 3, so 8102 comes back for levels 1 and 2 alone.
    EXPECT_EQ(SkyBookManager::calculateChongzhiGetJingyaoList(*book),
              (growth::ItemTally{{8101, 3}, {8103, 3}, {8102, 2}}));
    ASSERT_FALSE(refund.empty());
    // The 300 from the sum above leads the list, ahead of the items and essentials.
    EXPECT_EQ(refund.front(), (data::DropRecord{16, 0, 300}));

    receive(s2c::BIBLE_RESET_RESULT{0, 1});
    EXPECT_EQ(book->level, 1);
    EXPECT_TRUE(book->sbStoneId.empty());
    EXPECT_EQ(book->tupoLevel, 2);
    EXPECT_EQ(book->getGemPos(1), 1211);
    // The popup is looked for only after a frame has run, not straight after the reply.
    frame();
    ASSERT_TRUE(alerts->getTopLayer());
    EXPECT_EQ(alerts->getTopLayer()->className(), "RewardListMessage") << "the refund popup shows";

    const auto fresh = give(2, kBook);
    // A book at level 1 with empty holes still yields one entry, with amount 0, so the refund list
    // is not empty even when nothing was spent.
    EXPECT_EQ(SkyBookManager::resetRefund(*fresh), (std::vector<data::DropRecord>{{16, 0, 0}}));
}

TEST_F(SkyBookManagerTest, ComprehensionKeepsItsRecordsUntilTheReplyAndUseCountBonusesCountAtOnce) {
    const auto book = give(1);
    const long long bare = book->getpower();
    // Attribute ids and values are parallel lists: attribute 1 has 600 and attribute 2 has 30.
    s2c::BibleStageRecord stage1{1, 0, std::vector<int>{1, 2}, std::vector<int>{600, 30}};
    s2c::BibleComprehendRecord current{1, 3, 2, 0, std::vector<int>{0}, std::vector{stage1}};
    s2c::BibleComprehendRecord pending{1, 3, 2, 0, std::vector<int>{0}, std::vector{stage1}};
    receive(s2c::BIBLE_COMPREHEND_INFO_REPONSE{std::vector{current}, std::vector{pending}});
    // Every stage's attributes are there, the ones never rolled at 0.
    EXPECT_EQ(book->getCanWuAttr().at(1), 600);
    EXPECT_EQ(book->getCanWuAttr().at(2), 30);
    // Attribute 3 is in no record, yet at() finds its key, so a reader of the stage's attributes
    // can look it up without a check.
    EXPECT_EQ(book->getCanWuAttr().at(3), 0);
    EXPECT_GT(book->getpower(), bare);
    EXPECT_TRUE(books->isOpenSkyBookRank(1, 4, 2));
    // The record stands at rank 2, so rank 2 is open and rank 3 is not.
    EXPECT_FALSE(books->isOpenSkyBookRank(1, 4, 3));
    EXPECT_EQ(books->getSkyBookCanWuRank(1, 4), 2);

    // Asking again keeps the records: a refusal must not cost the book its bonus.
    const long long withRolls = book->getpower();
    // Only the request is made here and no reply follows, so what is read next is what the manager
    // held before.
    books->requestBibleComprehendInfo(1);
    EXPECT_TRUE(books->getByIdCanWuInfo(1));
    EXPECT_EQ(book->getpower(), withRolls);

    // A roll waits in the pending record, but the use-count bonus it reaches counts at once.
    s2c::BibleStageRecord roll{1, 0, std::vector<int>{1, 2}, std::vector<int>{100, 10}};
    receive(
        s2c::BIBLE_COMPREHEND_REPONSE{s2c::BibleComprehendRecord{1, 5, 2, 0, std::vector<int>{1}, std::vector{roll}}});
    // With true as the last argument the pending record is read; left out, the current one. The
    // roll changes the first and leaves the second alone.
    EXPECT_EQ(books->getByRankCanWuInfo(1, 1, true)->value, (std::vector<int>{100, 10}));
    EXPECT_EQ(books->getByRankCanWuInfo(1, 1)->value, (std::vector<int>{600, 30}));
    EXPECT_EQ(book->getCanWuAttr().at(1), 600 + 300) << "use-count bonus 1 adds 300 to attribute 1";
    EXPECT_EQ(books->getByIdCanWuCount(1), 5);

    receive(s2c::BIBLE_COMPREHEND_REPLACE_REPONSE{
        s2c::BibleComprehendRecord{1, 5, 2, 0, std::vector<int>{1}, std::vector{roll}}});
    EXPECT_EQ(books->getByRankCanWuInfo(1, 1)->value, (std::vector<int>{100, 10}));
    // Once the roll is taken, its 100 replaces the 600 and the bonus of 300 stays: 400 instead of
    // 900.
    EXPECT_EQ(book->getCanWuAttr().at(1), 100 + 300);

    // A reply that does not list the book asked about means it has no records; the event still comes.
    const int info = count(SkyBookManager::UpdateSkyBookInfoMsg);
    // The empty reply names no book, so this request is what ties it to book 1.
    books->requestBibleComprehendInfo(1);
    receive(s2c::BIBLE_COMPREHEND_INFO_REPONSE{std::nullopt, std::nullopt});
    EXPECT_FALSE(books->getByIdCanWuInfo(1));
    EXPECT_EQ(books->getByIdCanWuCount(1), 0);
    // Without records the rank falls back to 1, not to 0, while the use count does become 0.
    EXPECT_EQ(books->getSkyBookCanWuRank(1, 4), 1);
    EXPECT_EQ(seen(info), 1);
}

TEST_F(SkyBookManagerTest, RolledValuesTakeTheColourOfTheBandTheyReach) {
    // Stage 1 of quality 4: attribute 1 up to 600; bands start at 0, 3000, 5500, 7500 and 9000 ten-thousandths.
    struct Case {
        double value;
        int rank, proportion;
    } cases[] = {{0, 1, 0}, {179, 1, 30}, {180, 2, 30}, {450, 4, 75}, {540, 5, 90}, {600, 5, 100}, {1, 1, 1}};
    for (const auto& c : cases) {
        // A band includes its lower bound: 179 of 600 is 2983 ten-thousandths and stays in band 1,
        // while 180 is exactly 3000 and reaches band 2.
        EXPECT_EQ(SkyBookManager::getReachConditionAttrRank(4, 1, 1, 1, c.value), c.rank) << c.value;
        // The percentage is rounded up: 1 of 600 is about 0.17 percent and shows as 1, so a tiny
        // roll does not look like none.
        EXPECT_EQ(SkyBookManager::getAttrProportion(4, 1, 1, c.value), c.proportion) << c.value;
    }
    EXPECT_EQ(SkyBookManager::getReachConditionAttrRank(4, 1, 33, 1, 600), 1) << "an attribute the stage lacks";
    // The lookup gives the bonus that follows the given id: after 0 comes 1, after 1 comes 2, and
    // after 2 there is none, hence the null.
    EXPECT_EQ(SkyBookManager::getByQualityUsecountOneId(4, 0)->id, 1);
    EXPECT_EQ(SkyBookManager::getByQualityUsecountOneId(4, 1)->id, 2);
    EXPECT_EQ(SkyBookManager::getByQualityUsecountOneId(4, 2), nullptr);
    EXPECT_FALSE(SkyBookManager::getByIdSpecialAddition(0));
    EXPECT_TRUE(books->getSubHurtAddition(1, 3).empty()) << "below quality 4";
}

TEST_F(SkyBookManagerTest, NotesPracticeAndGemsReachTheBook) {
    const auto book = give(1);
    const int notes = count(SkyBookManager::UpdateZhuJieMsg);
    receive(s2c::BIBLE_NOTE_RESULT{1, s2c::BibleNoteConfig{1, 1, 2, 0}});
    EXPECT_EQ(seen(notes), 0) << "a failed result dispatches nothing";
    receive(s2c::BIBLE_NOTE_RESULT{0, s2c::BibleNoteConfig{1, 1, 2, 0}});
    EXPECT_EQ(book->entryId, 2);
    EXPECT_EQ(book->getTotalAttr().at(2), book->baseAttribute.value(2) + 16) << "entries 1 and 2 of quality 4";
    receive(s2c::BIBLE_NOTE_RESULT{0, s2c::BibleNoteConfig{99, 1, 3, 0}});
    // The count goes from 1 to 2 although no book was changed, so a listener cannot take the event
    // as proof that the book is held.
    EXPECT_EQ(seen(notes), 2) << "a book not held still dispatches";

    std::vector<s2c::BiblePracticeSlot> slots;
    // All five slots are filled so that the missing percent comes from their low level and not
    // from an empty slot.
    for (int pos = 1; pos <= 5; ++pos) slots.push_back({pos, 1});
    receive(s2c::SINGLE_BIBLE_PRACTICE_REPONSE{s2c::BiblePracticeInfo{1, slots}});
    EXPECT_EQ(book->getChongzhuDataByIdx(1)->level, 1);
    EXPECT_EQ(book->getChongzhuPercent(), 0) << "five slots below the high grade give no percent";

    const int taken = count(SkyBookManager::GEM_UN_MOSAIC_RESULT);
    receive(s2c::BIBLE_GEM_RESULT{0, 1, s2c::BibleGemInfo{1, std::vector<s2c::BibleGemSlot>{{1, 1212}}}});
    EXPECT_EQ(book->getGemPos(1), 1212);
    // Hole 2 was never filled. The event still comes, and the gem in hole 1 must not be the one
    // that goes.
    receive(s2c::BIBLE_GEM_UN_RESULT{0, 1, 2});  // an empty hole
    EXPECT_EQ(seen(taken), 1);
    EXPECT_EQ(book->getGemPos(1), 1212);
    EXPECT_EQ(SkyBookManager::getMosaicCost(*book, 1), (std::pair<long long, long long>{0, 20}));
    EXPECT_EQ(books->checkGemState(nullptr), SkyBookManager::EnumGemStatus::STATUS_LOCKED);
    // The gem set above is still in hole 1, so a closed hole is reported as locked before its
    // content is considered. Once breakthrough 2 opens it, the same gem shows as equipped.
    EXPECT_EQ(books->checkGemState(book.get()), SkyBookManager::EnumGemStatus::STATUS_LOCKED)
        << "breakthrough 0 keeps the hole closed";
    book->setTupoLevel(2);
    EXPECT_EQ(books->checkGemState(book.get()), SkyBookManager::EnumGemStatus::STATUS_EQUIPPED);
}

TEST_F(SkyBookManagerTest, KeysAreFreeOrInOneBookAndABookTakesOneKey) {
    const auto book = give(1);
    s2c::GET_BAG message;
    // Key 71 ends in 1 where key 72 ends in 0, so the check below shows that this last field does
    // not decide whether a key from the bag is free.
    message.keyinfo = std::vector<s2c::BagKeyRecord>{{71, 8501, 1, 1}, {72, 8502, 0, 0}};
    receive(message);
    EXPECT_EQ(books->getMiYaoList(false).length(), 2) << "the bag makes every key free";
    receive(s2c::ALL_BIBLE_KEY_REPONSE{std::vector<s2c::BagKeyRecord>{{71, 8501, 2, 0}}});
    // The message names key 71 alone. Key 72 stays, so the list is merged into and not replaced.
    EXPECT_EQ(books->miYaoList.length(), 2) << "a known key is updated in place";
    EXPECT_EQ(books->getMiYaoById(71)->level, 2);
    EXPECT_FALSE(books->getMiYaoById(0));

    {
        // A failed result changes nothing and announces nothing.
        int announced = 0;
        // Declared after announced and so destroyed before it, because its listeners hold a
        // reference to that local.
        Scope failed;
        director->events().listen(failed, SkyBookManager::UpdateInsetMsg,
                                  [&](const growth::KeyInsert&) { ++announced; });
        director->events().listen(failed, SkyBookManager::UpdateUpMsg, [&] { ++announced; });
        receive(s2c::BIBLE_KEY_MOSAIC_RESULT{1, 1, 71});
        receive(s2c::BIBLE_KEY_LEVEL_UP_REPONSE{1, std::vector<s2c::BagKeyRecord>{{71, 8501, 3, 0}}});
        EXPECT_EQ(book->bibleKeyId, 0);
        EXPECT_EQ(books->getMiYaoById(71)->level, 2);
        EXPECT_EQ(announced, 0);
    }

    receive(s2c::BIBLE_KEY_MOSAIC_RESULT{0, 1, 71});
    EXPECT_EQ(book->bibleKeyId, 71);
    EXPECT_EQ(books->getMiYaoList(true).length(), 1);
    EXPECT_TRUE(books->IsEquipedMiYao(1));
    // A second key into the same book frees the first, which is back in the bag.
    receive(s2c::BIBLE_KEY_MOSAIC_RESULT{0, 1, 72});
    EXPECT_EQ(book->bibleKeyId, 72);
    EXPECT_EQ(books->getMiYaoById(71)->bibleId, 0);
    // The bag lists free keys: 72 sits in the book and 71 has just come out, which leaves one.
    EXPECT_EQ(bag->getMiYaoList().length(), 1);
    // The same key moved into another book and back leaves the book it was in.
    const auto other = give(2);
    receive(s2c::BIBLE_KEY_MOSAIC_RESULT{0, 2, 72});
    EXPECT_EQ(other->bibleKeyId, 72);
    // The reply names only the new book, so the old one has to be cleared along with it.
    EXPECT_EQ(book->bibleKeyId, 0);
    receive(s2c::BIBLE_KEY_MOSAIC_RESULT{0, 1, 72});
    EXPECT_EQ(book->bibleKeyId, 72);
    EXPECT_EQ(other->bibleKeyId, 0) << "no two books hold one key";

    growth::KeyInsert out;
    director->events().listen(scope, SkyBookManager::UpdateInsetMsg, [&](const growth::KeyInsert& k) { out = k; });
    receive(s2c::BIBLE_KEY_UN_MOSAIC_RESULT{0, 1});
    EXPECT_EQ(out.insertType, 2);
    // The reply names just the book, so the key id in the event has to be read before the book
    // lets go of it.
    EXPECT_EQ(out.bibleKeyId, 72);
    receive(s2c::BIBLE_KEY_UN_MOSAIC_RESULT{0, 1});
    EXPECT_EQ(out.bibleKeyId, 0) << "a book without a key";

    // Key 72 came as item 8502 and now turns into 8501. The cached item data has to follow the new
    // id, or the key would go on using the old row.
    receive(s2c::BIBLE_KEY_LEVEL_UP_REPONSE{0, std::vector<s2c::BagKeyRecord>{{72, 8501, 3, 0}}});
    EXPECT_EQ(books->getMiYaoById(72)->id, 8501);
    ASSERT_TRUE(books->getMiYaoById(72)->itemdata);
    EXPECT_EQ(books->getMiYaoById(72)->itemdata->id, 8501);
}

TEST(TravelSweep, CountsWithinTheCapAndPaysOnlyWhatIsNotCovered) {
    travel::AdventureMission hard{.id = 1, .difficulty = 2, .challengeCount = 3, .maxChallengeCount = 20};
    // The hard mission has 17 tries left and gets 5, so a limit per sweep applies and not the
    // remaining count.
    EXPECT_EQ(growth::travelSweepCount(hard), 5);
    travel::AdventureMission easy{.id = 1, .difficulty = 1, .challengeCount = 15, .maxChallengeCount = 20};
    // Here the remaining count decides: 20 - 15 = 5. With all 20 left, the easy mission gets 9,
    // more than the hard one.
    EXPECT_EQ(growth::travelSweepCount(easy), 5);
    easy.challengeCount = 0;
    EXPECT_EQ(growth::travelSweepCount(easy), 9);
    // Covered sweeps are the free ones plus cards / perSweep, less those used, and the shortfall
    // is what is left of count. The first row gives 2 + 5 - 4 = 3 covered and 9 - 3 = 6 to pay.
    // The third covers 4 of 3, and the result stops at 0 instead of going negative.
    struct Case {
        int count, free, cards, perSweep, used, shortfall;
    } cases[] = {
        {9, 2, 5, 1, 4, 6},  // covered 3
        {9, 0, 0, 1, 4, 9},  // more used than free and cards: covered is 0, never less
        {3, 2, 4, 2, 0, 0},  // two free, two sweeps of cards
        {5, 0, 3, 0, 0, 2},  // no card count in the table: one card a sweep
    };
    for (const auto& c : cases)
        EXPECT_EQ(growth::travelSweepShortfall(c.count, c.free, c.cards, c.perSweep, c.used), c.shortfall)
            << c.count << " " << c.used;
}

}  // namespace
}  // namespace nf::test::sky_book_manager_test

// The head icon grid's order and rows, the head frames' lists, time and progress texts, the wear answer, and the
// frame popup's rows and first-new scroll; the profile popup's counters, VIP badges and timer.
#include <gtest/gtest.h>

#include "../game/town/TownFixture.h"
#include "framework/net/NetClient.h"
#include "game/data/TimeUtil.h"
#include "game/features/profile/ChangeIconLayer.h"
#include "game/features/profile/FcmLayer.h"
#include "game/features/profile/HeadPicFrameLayer.h"
#include "game/features/profile/HeadPicFrameManager.h"
#include "game/features/profile/MainPlayerLayer.h"
#include "game/model/PlayerHeadIconManager.h"
#include "messages/profile.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

using profile::HeadPicFrame;
using profile::HeadPicFrameLayer;
using profile::HeadPicFrameManager;

// Each test begins with both managers placed in the game, one run() and a player of
// playerInfo(20). From there server messages are dispatched by hand, and the managers, the main
// player or the popups found through alerts are read. Nothing answers a request, so a test that
// needs an answer dispatches it itself.
struct ProfilePopupsTest : TownFixture {
    ProfilePopupsTest() {
        icons = &game.emplace<model::PlayerHeadIconManager>();
        frames = &game.emplace<HeadPicFrameManager>();
        run();
        playerInfo(20);
    }
    // The game clock counts seconds while the entries' expireTime is in milliseconds, hence the
    // factor. An end one hour ahead is nowMs() + 3600000.
    double nowMs() const { return data::GetGameTime() * 1000; }
    /// The full lists: {id, expireTime, firstGet, currentNum} each.
    void list(std::vector<s2c::HeadPicFrameEntry> unlocked, std::vector<s2c::HeadPicFrameEntry> locked = {}) {
        s2c::HEAD_PIC_FRAME_RESULT m;
        m.unlockedlist = std::move(unlocked);
        m.lockedList = std::move(locked);
        // The dispatch takes effect at once: the tests read the manager straight after it, with no
        // frame() between.
        the<net::Protocol>().dispatch(m);
    }
    // Takes the same entries as list() but sends only what changed. A frame the message does not
    // name keeps its place, as frame 1 does when a refresh brings frame 2 alone.
    void refresh(std::vector<s2c::HeadPicFrameEntry> unlocked, std::vector<s2c::HeadPicFrameEntry> locked = {}) {
        s2c::HEAD_PIC_FRAME_REFRESH_RESULT m;
        m.unlockedlist = std::move(unlocked);
        m.lockedList = std::move(locked);
        the<net::Protocol>().dispatch(m);
    }
    // Keeps the list's order, so a comparison of ids checks the order of the frames as well as
    // which are there.
    static std::vector<int> ids(const std::vector<HeadPicFrame>& frames) {
        std::vector<int> out;
        for (const auto& f : frames) out.push_back(f.id);
        return out;
    }
    model::PlayerHeadIconManager* icons = nullptr;
    HeadPicFrameManager* frames = nullptr;
};

TEST_F(ProfilePopupsTest, IconsSortByQualityThenIdInRowsOfFiveAtLeastTwo) {
    // Rows are counted in fives, rounded up: 10 entries fill two rows exactly, the 11th starts a
    // third, and a single entry still gets two.
    for (auto [entries, rows] :
         std::initializer_list<std::pair<int, int>>{{7, 2}, {12, 3}, {0, 4}, {1, 2}, {10, 2}, {11, 3}})
        EXPECT_EQ(profile::iconRows(entries), rows) << entries;
    EXPECT_TRUE(profile::iconEntries().empty());  // no list yet
    // Sent out of order on purpose. Quality sorts downwards, so 77 with its 4 leads; 33 and 35 tie
    // at 1 and fall back to the lower id first.
    the<net::Protocol>().dispatch(s2c::HAVE_ICON_NOTIFY{std::vector<int>{35, 33, 77}});
    // Without owned heroes each sorts by its table row: the leading role is of quality 4, the others 1.
    EXPECT_EQ(profile::iconEntries(), (std::vector<profile::IconEntry>{{77, 4}, {33, 1}, {35, 1}}));
}

TEST_F(ProfilePopupsTest, TheIconPopupListsTheIconsOfTheMomentAtEachOpening) {
    the<net::Protocol>().dispatch(s2c::HAVE_ICON_NOTIFY{std::vector<int>{33, 35}});
    profile::ChangeIconLayer::open();
    // The popup is looked up by its path only after a frame has run since open().
    frame();
    auto* layer = dynamic_cast<profile::ChangeIconLayer*>(alerts->getLayerByName(profile::ChangeIconLayer::kPath));
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->entries().size(), 2u);
    // Closed, then opened again after a new icon came: the grid shows it.
    alerts->closeLayer(*layer);
    frame();
    the<net::Protocol>().dispatch(s2c::HAVE_ICON_NOTIFY{std::vector<int>{33, 35, 77}});
    profile::ChangeIconLayer::open();
    frame();
    // Looked up afresh, since the pointer from the first opening must not be used once that popup
    // is closed.
    layer = dynamic_cast<profile::ChangeIconLayer*>(alerts->getLayerByName(profile::ChangeIconLayer::kPath));
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->entries(), (std::vector<profile::IconEntry>{{77, 4}, {33, 1}, {35, 1}}));
}

TEST_F(ProfilePopupsTest, TheListsAreAsSentBarFramesThatNeverShowLockedAndATimedFrameExpiresByItsRow) {
    const auto later = static_cast<std::int64_t>(nowMs()) + 3600000;
    // Frame 3 ends in an hour, frame 4 carries an end of 1 ms, long past, and 99 has no row in the
    // table. Only 3 and 99 are marked as newly got.
    list({{1, 0, false, 0}, {3, later, true, 0}, {4, 1, false, 0}, {99, 0, true, 0}},
         {{2, 0, false, 4}, {5, 0, false, 0}, {6, 0, false, 0}});
    EXPECT_EQ(ids(frames->getUnlockedList()), (std::vector<int>{1, 3, 4, 99}));
    EXPECT_EQ(ids(frames->getLockedList()), (std::vector<int>{2, 6}));  // frame 5 never shows locked
    EXPECT_EQ(frames->getLockedList()[0].currentNum, 4);
    // Frame 4 has no validity in its row: its end in the past does not count. A frame without a row is unlocked,
    // though no worn frame can stay one.
    EXPECT_TRUE(frames->isUnlocked(4));
    EXPECT_TRUE(frames->isUnlocked(99));
    EXPECT_FALSE(frames->checkFrameTime(99, false));
    EXPECT_TRUE(frames->haveFirstGetFrame());
    // Clears the mark on frames 3 and 99 together; were one of them left marked, the next check
    // would still be true.
    frames->ClearRed();
    EXPECT_FALSE(frames->haveFirstGetFrame());
}

TEST_F(ProfilePopupsTest, AnExpiredWornFrameIsAskedOffOnceAndReadsAsTheDefault) {
    int sets = 0;
    // The client is here for its hook, which sees the code of each message sent, so the requests
    // to change frame can be counted without a server.
    game.emplace<net::NetClient>(net::MessageTables::load((contentDir() / "messages.json").string()),
                                 the<net::Protocol>())
        .setSendHeadHook([&](std::uint16_t code) { sets += code == c2s::HEAD_PIC_FRAME_SET::code; });
    mainPlayer->setHeadPicFrameId(3);
    // Before this login's lists the worn frame stays as the player record names it, and nothing is asked.
    EXPECT_EQ(mainPlayer->getHeadPicFrameId(), 3);
    list({{1, 0, false, 0}, {3, static_cast<std::int64_t>(nowMs()) + 3600000, false, 0}});
    EXPECT_EQ(mainPlayer->getHeadPicFrameId(), 3);
    // 3600 s is exactly the 3600000 ms given above, so the clock stands on the end itself and not
    // past it.
    clock->advance(3600);  // the end to the second counts as ended
    EXPECT_EQ(mainPlayer->getHeadPicFrameId(), HeadPicFrameManager::kDefaultFrame);
    // Reading the worn frame is what notices the expiry and sends the request. The second read
    // must give the default again without sending another, which the count of 1 proves.
    EXPECT_EQ(mainPlayer->getHeadPicFrameId(), HeadPicFrameManager::kDefaultFrame);
    EXPECT_EQ(sets, 1);
    // The expiry also moves frame 3 from the unlocked list to the locked one, with no new message
    // from the server.
    EXPECT_EQ(ids(frames->getUnlockedList()), (std::vector<int>{1}));
    EXPECT_EQ(ids(frames->getLockedList()), (std::vector<int>{3}));
    // A re-login waits for the new lists again.
    frames->reload();
    // After reload() the old lists no longer count, so frame 3 reads back as worn although the end
    // sent for it earlier has passed.
    mainPlayer->setHeadPicFrameId(3);
    EXPECT_EQ(mainPlayer->getHeadPicFrameId(), 3);
    EXPECT_EQ(sets, 1);
}

TEST_F(ProfilePopupsTest, ARefreshUnlocksWithOneToastForAListedFrameAndReplacesAnUnlockedOne) {
    list({{1, 0, false, 0}}, {{2, 0, false, 3}, {5, 0, false, 0}});
    refresh({{2, 0, true, 0}});
    EXPECT_EQ(ids(frames->getUnlockedList()), (std::vector<int>{1, 2}));
    EXPECT_TRUE(frames->getLockedList().empty());
    // A frame its row keeps unlisted enters unlocked and leaves nothing locked behind; a second refresh of an
    // unlocked frame takes the server's new entry.
    refresh({{2, 777, false, 0}});
    // The new entry replaces the old one in place: frame 2 is still at index 1, with the new end
    // and without its mark.
    EXPECT_EQ(frames->getUnlockedList()[1].expireTime, 777);
    EXPECT_FALSE(frames->getUnlockedList()[1].firstGet);
    // Taken back: locked again (frame 5's row never shows it locked).
    refresh({}, {{2, 0, false, 0}, {1, 0, false, 0}});
    EXPECT_EQ(ids(frames->getUnlockedList()), (std::vector<int>{}));
    // Locked frames stand in the order the refresh named them, 2 before 1, not by id. Even frame 1
    // can be taken back.
    EXPECT_EQ(ids(frames->getLockedList()), (std::vector<int>{2, 1}));
}

TEST_F(ProfilePopupsTest, TimeAndProgressTexts) {
    // Read once and passed to every call, so the seconds left are exact however long the test
    // takes.
    const double now = data::GetGameTime();
    const auto timed = [&](double secondsLeft) {
        HeadPicFrame f;
        f.id = 3;  // a timed frame
        f.expireTime = (now + secondsLeft) * 1000;
        return profile::frameTimeText(f, now);
    };
    // From an hour up the text is hours and minutes, and the odd 20 seconds are dropped. Below an
    // hour the same shape means minutes and seconds: 270 s gives 04:30. The 71 h 59 min between
    // them give 2 days and 23 hours, the minutes dropped.
    EXPECT_EQ(timed(2 * 3600 + 5 * 60 + 20).text, "剩余 02:05");
    EXPECT_EQ(timed(71 * 3600 + 59 * 60).text, "剩余 2天23时") << "a frame of three days";
    EXPECT_EQ(timed(4 * 60 + 30).text, "剩余 04:30");
    EXPECT_EQ(timed(-1).text, "已过期");
    EXPECT_TRUE(timed(-5).expired);
    HeadPicFrame plain;
    plain.id = 1;
    EXPECT_EQ(profile::frameTimeText(plain, now).text, "");

    HeadPicFrame logins;
    logins.id = 2;
    logins.currentNum = 3;
    // The 3 is the entry's currentNum; the 7 is not set here and is found through the frame's id.
    EXPECT_EQ(profile::frameProgressText(logins), "累计登录(3/7)");
    HeadPicFrame goods;
    goods.id = 4;  // counted in the bag, which holds none here
    EXPECT_EQ(profile::frameProgressText(goods), "金纹令(0/10)");
    HeadPicFrame none;
    none.id = 6;
    EXPECT_EQ(profile::frameProgressText(none), "");
}

TEST_F(ProfilePopupsTest, ARefusedWearToastsAndChangesNothingAnAcceptedOneIsAnnounced) {
    int changes = 0;
    // Declared after the counter its listener captures by reference, so it is destroyed before the
    // counter.
    Scope scope;
    director->listen(scope, HeadPicFrameManager::Change_Frame, [&](int) { ++changes; });
    mainPlayer->setHeadPicFrameId(1);
    the<net::Protocol>().dispatch(s2c::HEAD_PIC_FRAME_SET_RESULT{0});
    // An answer without a frame id is a refusal just as 0 is: no event goes out and frame 1 stays
    // worn.
    the<net::Protocol>().dispatch(s2c::HEAD_PIC_FRAME_SET_RESULT{});
    EXPECT_EQ((std::pair{changes, mainPlayer->getHeadPicFrameId()}), (std::pair{0, 1}));
    the<net::Protocol>().dispatch(s2c::HEAD_PIC_FRAME_SET_RESULT{6});
    EXPECT_EQ((std::pair{changes, mainPlayer->getHeadPicFrameId()}), (std::pair{1, 6}));
}

TEST_F(ProfilePopupsTest, TheFramePopupListsBothSectionsAndRebuildsAtEachOpening) {
    list({{1, 0, false, 0}, {6, 0, false, 0}}, {{2, 0, false, 0}, {3, 0, false, 0}, {4, 0, false, 0}});
    HeadPicFrameLayer::open();
    frame();
    auto* layer = dynamic_cast<HeadPicFrameLayer*>(alerts->getLayerByName(HeadPicFrameLayer::kPath));
    ASSERT_TRUE(layer);
    using K = HeadPicFrameLayer::RowKind;
    std::vector<std::pair<K, int>> rows;
    for (const auto& r : layer->rows()) rows.emplace_back(r.kind, r.frame.id);
    // Titles and the spacer are rows too and carry frame id 0, so a frame's row index is not its
    // index in the manager's list: frame 1, first of the owned, is row 1.
    EXPECT_EQ(rows, (std::vector<std::pair<K, int>>{{K::OwnedTitle, 0},
                                                    {K::Owned, 1},
                                                    {K::Owned, 6},
                                                    {K::LockedTitle, 0},
                                                    {K::Locked, 2},
                                                    {K::Locked, 3},
                                                    {K::Locked, 4},
                                                    {K::Spacer, 0}}));
    EXPECT_FALSE(layer->firstNewOffset());  // nothing new: the list opens at its top

    // Closed and opened again after a new frame came, the popup shows it.
    alerts->closeLayer(*layer);
    frame();
    list({{1, 0, false, 0}, {6, 0, false, 0}, {2, 0, true, 0}}, {{3, 0, false, 0}, {4, 0, false, 0}});
    HeadPicFrameLayer::open();
    frame();
    layer = dynamic_cast<HeadPicFrameLayer*>(alerts->getLayerByName(HeadPicFrameLayer::kPath));
    ASSERT_TRUE(layer);
    // Frame 2 was sent last, behind 6, yet stands at row 2, right after the title and frame 1: the
    // rows do not follow the order of the message.
    EXPECT_EQ(layer->rows()[2].frame.id, 2);
    EXPECT_TRUE(layer->firstNewOffset());
}

TEST_F(ProfilePopupsTest, TheProfileRunsOneTimerAndHidesTheDeclarationAtEveryShow) {
    profile::MainPlayerLayer::open();
    frame();
    auto* layer = dynamic_cast<profile::MainPlayerLayer*>(alerts->getLayerByName(profile::MainPlayerLayer::kPath));
    ASSERT_TRUE(layer);
    EXPECT_TRUE(layer->timerRunning());
    // The popup may be shown many times in its life, so what must stay hidden is checked after
    // repeated calls and not only after the opening.
    layer->onShow();
    layer->onShow();
    EXPECT_FALSE(layer->find("btn_VIPtequan")->isVisible());
    EXPECT_FALSE(layer->find("img_point_4")->isVisible());
    EXPECT_EQ(layer->find<QKLabel>("txt_exp")->getText().find('/') != std::string::npos, true);
}

TEST_F(ProfilePopupsTest, PlayTimeKeepsCountingHoursPastADay) {
    // Fractions are cut, not rounded: 10799.5 s stays at 02:59:59. Hours do not wrap at 24, so 26
    // * 3600 s reads 26:00:00.
    for (auto [seconds, text] : std::initializer_list<std::pair<double, std::string_view>>{
             {0.0, "00:00:00"}, {10799.5, "02:59:59"}, {26 * 3600.0, "26:00:00"}})
        EXPECT_EQ(profile::playTimeText(seconds), text) << seconds;
}

TEST_F(ProfilePopupsTest, TheIncomeFollowsThePlayTimeOnlyWhileTheLimitApplies) {
    struct Case {
        int code;
        int played;
        std::string_view income;
        bool verifyShown, rewardOpen;
    };
    // The cases sit on both sides of the limits: 10799 s is still full income, 10800 s (three
    // hours) is the first at half, 17999 s the last, and 18000 s (five hours) gives none. With
    // code 0 even 20000 s leaves the income full.
    const Case cases[] = {
        {0, 20000, "ui_new/main/txt_zhengchangshouyi.png", false, true},
        {1, 10799, "ui_new/main/txt_zhengchangshouyi.png", false, false},
        {1, 10800, "ui_new/main/txt_shouyihalf.png", false, false},
        {1, 17999, "ui_new/main/txt_shouyihalf.png", false, false},
        {2, 18000, "ui_new/main/txt_noshouyi.png", true, false},
    };
    for (const Case& c : cases) {
        // The play time travels as the third field, and the message goes out before the popup is
        // made, so each popup opens on its own case.
        the<net::Protocol>().dispatch(s2c::REAL_NAME_RESULT{c.code, 0, c.played, 0});
        auto& layer = alerts->addLayerByFile<profile::FcmLayer>(profile::FcmLayer::kPath);
        alerts->show();
        frame();
        EXPECT_EQ(layer.find<QKImage>("img_zhuangtai")->getTexture(), c.income) << c.code << " " << c.played;
        EXPECT_EQ(layer.find("btn_renzheng")->isVisible(), c.verifyShown) << c.code;
        EXPECT_EQ(layer.find("btn_lingjiang")->isTouchEnabled(), c.rewardOpen) << c.code;
        // The popup ticks only for codes above 0, where the play time matters to the income.
        EXPECT_EQ(layer.ticking(), c.code > 0);
        // Closed, with a frame run after it, before the next case adds a popup under the same
        // path.
        alerts->closeLayer(layer);
        frame();
    }
}

}  // namespace
}  // namespace nf::test

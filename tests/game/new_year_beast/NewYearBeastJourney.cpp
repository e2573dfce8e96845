// The New-Year beasts as a player meets them from the town. The world beast inside its daily window: the ranking is
// asked for first; a firecracker plays the bomb and the reply's chest flies out and is opened; a refused throw leaves
// the buttons untouchable until the ranking's refresh; the throw that takes the hit points to 0 drives the beast off,
// the rebirth countdown runs and its end brings a new beast; the window's end closes the screen. The personal beast:
// hits to the limit drive an own beast on, the notice names the friend who has it, closing the notice redraws the
// field, the away slot opens its own notice, the friend passes the beast back into the field; and the window's end
// closes the field with its notice.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Server.h"
#include "engine/AudioPlayer.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/kit/RecordIcon.h"
#include "game/data/RewardDisplay.h"
#include "game/data/Texts.h"
#include "game/features/new_year_beast/DaNianShouMainLayer.h"
#include "game/features/new_year_beast/DaNianShouManager.h"
#include "game/features/new_year_beast/NianShouMainLayer.h"
#include "game/features/new_year_beast/NianShouManager.h"
#include "game/features/new_year_beast/NianShouTanChuLayer.h"
#include "game/model/MainPlayer.h"
#include "messages/new_year_beast.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "widgets/QKLabel.h"
#include "world/Cast.h"
#include "world/CastActs.h"
#include "world/PlayerIds.h"

namespace nf::test {
namespace {

using new_year_beast::DaNianShouMainLayer;
using new_year_beast::NianShouMainLayer;
using new_year_beast::NianShouManager;

constexpr int kLevel = 30;
constexpr int kFirecracker = 30432, kFirework = 30433, kBeastAway = 3012;
constexpr double kHour = 3600;

JourneyOptions hunter(std::vector<std::pair<int, int>> goods) {
    return {.start = JourneyOptions::Start::Game, .prepare = [goods](server::Server& s) {
                addCharacter(s, "hunter", kLevel);
                giveBagItems(s, "hunter", goods);
            }};
}

template <class T>
T* topAs(JourneyPlayer& player) {
    return dynamic_cast<T*>(player.top());
}

TEST(NewYearBeastJourney, TheWorldBeastIsHitDrivenOffAndBornAgain) {
    JourneyPlayer player(hunter({{kFirecracker, 3}, {kFirework, 1}}));
    player.moveServerClock(5 * kHour);  // 13:00, inside the window
    ASSERT_TRUE(enterTownAs(player, "hunter"));
    ASSERT_TRUE(player.tap("btn_dns"));
    ASSERT_TRUE(player.waitFor("DaNianShouMainLayer", kNet));
    EXPECT_EQ(sentCount(player, "SEND_WORLD_BEAST_RANK"), 1) << "the ranking goes out with the opening";
    auto* field = topAs<DaNianShouMainLayer>(player);
    ASSERT_TRUE(field && field->beast());
    player.settle();

    // A firecracker: the bomb, then the throw; its chest flies out and is opened.
    ASSERT_TRUE(player.tap("btn_bp1"));
    EXPECT_TRUE(player.whyNotTappable(*player.find("btn_bp2"))) << "the other throw waits";
    ASSERT_TRUE(player.waitFor([&] { return field->chestIndexes().size() == 1; }, "the chest", kNet));
    EXPECT_EQ(field->speedMultiplier(), 2);
    player.wait(1);
    QKWidget* chest = field->chest(field->chestIndexes().front());
    ASSERT_TRUE(chest && player.tap(*chest));
    ASSERT_TRUE(player.waitFor([&] { return field->chestIndexes().empty(); }, "the chest opened", kNet));
    EXPECT_EQ(sentCount(player, "DRAW_DROP_GOODS"), 1);
    player.settle();

    // A refused throw: both buttons wait until the ranking's refresh redraws the screen.
    player.refuseNext<c2s::DRIVE_WORLD_BEAST>(kBeastAway);
    ASSERT_TRUE(player.tap("btn_bp1"));
    ASSERT_TRUE(player.waitFor([&] { return sentCount(player, "DRIVE_WORLD_BEAST") == 2; }, "the throw", kNet));
    player.wait(2);
    EXPECT_TRUE(player.whyNotTappable(*player.find("btn_bp1")));
    ASSERT_TRUE(player.tap("btn_jifen"));
    player.wait(1);
    EXPECT_TRUE(field->rankShown());
    ASSERT_TRUE(player.tap("btn_shuaxin"));
    ASSERT_TRUE(player.waitFor([&] { return !player.whyNotTappable(*player.find("btn_bp1")); }, "redrawn", kNet));

    // The cast's fireworks leave 400; the player's firework drives the beast off.
    server::Server& server = player.server();
    const std::int64_t me = server.db().scalar("SELECT id FROM accounts WHERE user_id = 'hunter'").value_or(0);
    for (int i = 0; i < 5; ++i)
        server::world::CastActs::run(
            server, "new_year_beast.throw",
            {.cast = server::world::cast(server).players().front().playerId, .target = server::world::serverOf(me)});
    ASSERT_TRUE(player.tap("btn_jifen"));
    player.wait(1);
    ASSERT_TRUE(player.tap("btn_bp2"));
    ASSERT_TRUE(player.waitFor([&] { return the<new_year_beast::DaNianShouManager>().getblood() == 0; },
                               "the last blow", kNet));
    ASSERT_TRUE(player.waitFor([&] { return !field->beast(); }, "the beast's death", kNet));
    EXPECT_TRUE(field->rebirthCounting());
    EXPECT_FALSE(player.find("panel_bp1")->isVisible());
    EXPECT_TRUE(player.find("img_tishi")->isVisible());
    EXPECT_EQ(field->chestIndexes().size(), 1u) << "the last blow's chest still flew out";

    // The cool-down's end: the refresh, and a new beast walks in.
    player.wait(302);
    EXPECT_EQ(sentCount(player, "REFRESH_WORLD_BEAST"), 1);
    ASSERT_TRUE(player.waitFor([&] { return the<new_year_beast::DaNianShouManager>().getblood() == 3000; },
                               "the new beast", kNet));
    EXPECT_TRUE(field->beast());
    EXPECT_FALSE(field->rebirthCounting());
}

/// Taps a beast to the click limit, each hit once the field takes taps again.
void hitToTheLimit(JourneyPlayer& player, NianShouMainLayer& field, const std::function<QKWidget*()>& beast) {
    const int before = sentCount(player, "DRIVE_BEAST");
    for (int n = 1; n <= 10; ++n) {
        // The field takes the next tap once the coin has landed and the answer lowered the veil.
        ASSERT_TRUE(player.waitFor([&] { return !field.blocked() && beast() && !player.whyNotTappable(*beast()); },
                                   "the field free", kNet));
        QKWidget* figure = beast();
        ASSERT_TRUE(figure) << n;
        ASSERT_TRUE(player.tap(*figure)) << n;
        EXPECT_TRUE(field.blocked()) << "the hit waits";
        ASSERT_TRUE(player.waitFor([&] { return sentCount(player, "DRIVE_BEAST") == before + n; }, "the hit", kNet));
    }
}

TEST(NewYearBeastJourney, APersonalBeastIsDrivenOnToAFriendAndComesBack) {
    JourneyPlayer player(hunter({}));
    player.moveServerClock(3 * kHour);  // 11:00
    ASSERT_TRUE(enterTownAs(player, "hunter"));
    ASSERT_TRUE(player.tap("btn_gns"));
    ASSERT_TRUE(player.waitFor("NianShouMainLayer", kNet));
    auto* field = topAs<NianShouMainLayer>(player);
    ASSERT_TRUE(field);
    ASSERT_EQ(field->figures().size(), 2u) << "an own beast and a friend's";
    player.settle();
    const auto own = [&]() -> QKWidget* {
        for (const auto& f : field->figures())
            if (f.round == 1) return f.node.lock<QKWidget>().get();
        return nullptr;
    };
    hitToTheLimit(player, *field, own);
    // The coin hops, the beast leaves and the notice names the friend who has it now.
    ASSERT_TRUE(player.waitFor("NianShouTanChuLayer", kNet));
    const auto& driven = the<NianShouManager>().drivingBeastData();
    ASSERT_TRUE(driven);
    EXPECT_TRUE(server::world::cast(player.server()).player(driven->record.toPlayer.value_or(0)));
    EXPECT_EQ(driven->showName, driven->record.toName);
    EXPECT_EQ(field->figures().size(), 1u);
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("NianShouMainLayer", kNet));
    player.settle();
    EXPECT_EQ(field->awayShown(), 1) << "drawn again: the beast is away";
    EXPECT_GE(field->coinCount(), 1);

    // The away slot tells where the beast is; its notice changes nothing when it closes.
    ASSERT_TRUE(player.tap("role_1"));
    ASSERT_TRUE(player.waitFor("NianShouTanChuLayer", kNet));
    EXPECT_EQ(topAs<new_year_beast::NianShouTanChuLayer>(player)->stage(), NianShouManager::BeastStage_2);
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("NianShouMainLayer", kNet));

    // Two minutes on, the friend sends it back: it walks in the field again.
    player.moveServerClock(125);
    ASSERT_TRUE(player.waitFor([&] { return field->figures().size() == 2; }, "the beast back", kNet));
    EXPECT_EQ(field->awayShown(), 0);
}

// The world beast's window ends (21:00) with the screen open: it closes within a second, the town's music again.
// Until then its hours and the time left today say when that is.
TEST(NewYearBeastJourney, TheWorldBeastsScreenClosesAtTheWindowsEnd) {
    JourneyPlayer player(hunter({}));
    player.moveServerClock(12 * kHour + 59 * 60);  // 20:59
    ASSERT_TRUE(enterTownAs(player, "hunter"));
    ASSERT_TRUE(player.tap("btn_dns"));
    ASSERT_TRUE(player.waitFor("DaNianShouMainLayer", kNet));
    const auto* hours = dynamic_cast<const QKLabel*>(player.find("txt_num_hd1"));
    const auto* left = dynamic_cast<const QKLabel*>(player.find("txt_num_hd2"));
    ASSERT_TRUE(hours && left);
    EXPECT_TRUE(hours->getText().ends_with("12:00~21:00")) << hours->getText();
    EXPECT_EQ(left->getText().substr(0, 6), "00:00:") << left->getText() << ", less than a minute to 21:00";
    ASSERT_TRUE(player.waitFor([&] { return !the<AlertManager>().getLayerByName(DaNianShouMainLayer::kPath); },
                               "the window's end", 120 * 60));
    if (auto* audio = engine::AudioPlayer::current()) {
        EXPECT_EQ(audio->currentMusic(), "sound/bgmusic/home.mp3");
    }
}

// The personal beast's window ends (22:00) with a notice over the field: both close.
TEST(NewYearBeastJourney, ThePersonalBeastsFieldAndNoticeCloseAtTheWindowsEnd) {
    JourneyPlayer player(hunter({}));
    player.moveServerClock(13 * kHour + 58 * 60 + 30);  // 21:58:30
    ASSERT_TRUE(enterTownAs(player, "hunter"));
    ASSERT_TRUE(player.tap("btn_gns"));
    ASSERT_TRUE(player.waitFor("NianShouMainLayer", kNet));
    auto* field = topAs<NianShouMainLayer>(player);
    ASSERT_TRUE(field);
    player.settle();
    // The friend's beast driven back to it brings the notice.
    hitToTheLimit(player, *field, [&]() -> QKWidget* {
        for (const auto& f : field->figures())
            if (f.round == 2) return f.node.lock<QKWidget>().get();
        return nullptr;
    });
    ASSERT_TRUE(player.waitFor("NianShouTanChuLayer", kNet));
    ASSERT_TRUE(player.waitFor([&] { return !the<AlertManager>().getLayerByName(NianShouManager::kMainLayer); },
                               "the window's end", 150 * 60));
    EXPECT_FALSE(the<AlertManager>().getLayerByName(NianShouManager::kNoticeLayer));
}

}  // namespace
}  // namespace nf::test

namespace nf::test {
namespace {

// The world beast's history lists its records from the list's top, each row whole inside its cell: the first
// record's date stands at the top of the list, where the row hung a row's height below its cell and was cut off.
TEST(NewYearBeastJourney, TheWorldBeastsHistoryListsItsRecordsFromTheTop) {
    JourneyPlayer player(hunter({}));
    ASSERT_TRUE(enterTownAs(player, "hunter"));
    const auto t = std::int64_t(player.game().get<model::MainPlayer>().getNowtime());
    player.game().get<net::Protocol>().dispatch(s2c::SEND_HISTORY{std::vector<s2c::BeastHistory>{
        {"hunter", (t - 60) * 1000, "3,0,2000"}, {"hunter", (t - 3600) * 1000, "1,30010,1"}}});
    ASSERT_TRUE(player.waitFor("DaNianShouHistoryLayer", kNet));
    player.settle();
    const auto top = [](const engine::Node& n) { return n.convertToWorldSpace({0, n.getContentSize().height}).y; };
    auto* list = player.find("panel_player");
    ASSERT_TRUE(list);
    const float listTop = top(*list);
    const std::string first = kit::recordTime((t - 60) * 1000);
    const engine::Node* date = nullptr;
    std::function<void(const engine::Node&)> look = [&](const engine::Node& n) {
        const auto* label = dynamic_cast<const QKLabel*>(&n);
        if (label && label->getName() == "txt_time" && label->getText() == first) date = label;
        for (const auto& child : n.getChildren()) look(*child);
    };
    look(*player.top());
    ASSERT_TRUE(date) << "the first record's row is drawn";
    EXPECT_LT(top(*date), listTop);
    EXPECT_GT(top(*date), listTop - 60) << "the first record stands at the list's top";

    // Beside its icon the record names its reward and says what it is, under the beast's own title; the list cuts
    // no row's ground at its right edge.
    std::vector<std::string> rewards;
    std::vector<const engine::Node*> grounds;
    std::function<void(const engine::Node&)> gather = [&](const engine::Node& n) {
        const auto* label = dynamic_cast<const QKLabel*>(&n);
        if (label && label->isVisible() && label->getName() == "txt_reward") rewards.push_back(label->getText());
        if (n.getName() == "img_rowbg") grounds.push_back(&n);
        for (const auto& child : n.getChildren()) gather(*child);
    };
    gather(*list);
    EXPECT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards.front(), data::getReward({3, 0, 2000})->name.value_or("?"));
    const auto right = [](const engine::Node& n) { return n.convertToWorldSpace({n.getContentSize().width, 0}).x; };
    ASSERT_FALSE(grounds.empty());
    for (const auto* ground : grounds) EXPECT_LE(right(*ground), right(*list) + 0.5f);
    const auto* title = dynamic_cast<const QKLabel*>(player.find("txt_title"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->getText(), data::text("Nainshou_history_title"));
}

// The world beast's ranking, slid in, starts at its list's top: the first row's place stands within a row of it.
TEST(NewYearBeastJourney, TheWorldBeastsRankingStartsAtItsListsTop) {
    JourneyPlayer player(hunter({}));
    player.moveServerClock(5 * kHour);  // 13:00, inside the window
    ASSERT_TRUE(enterTownAs(player, "hunter"));
    ASSERT_TRUE(player.tap("btn_dns"));
    ASSERT_TRUE(player.waitFor("DaNianShouMainLayer", kNet));
    player.settle();
    std::vector<s2c::WorldBeastRank> rows;
    for (int i = 0; i < 6; ++i) rows.push_back({i + 1, "hunter" + std::to_string(i), 2400 - 300 * i});
    player.game().get<net::Protocol>().dispatch(s2c::SEND_WORLD_BEAST_RANK{6, 900, rows});
    player.settle();
    const auto top = [](const engine::Node& n) { return n.convertToWorldSpace({0, n.getContentSize().height}).y; };
    auto* list = player.find("panel_gun");
    ASSERT_TRUE(list);
    const engine::Node* first = nullptr;
    std::function<void(const engine::Node&)> look = [&](const engine::Node& n) {
        const auto* label = dynamic_cast<const QKLabel*>(&n);
        if (label && label->getName() == "txt_xuhao" && label->getText() == "1") first = label;
        for (const auto& child : n.getChildren()) look(*child);
    };
    look(*list->getParent());
    ASSERT_TRUE(first) << "the first row is drawn";
    EXPECT_GT(top(*first), top(*list) - 59) << "the first row stands in the list's first row";
}

}  // namespace
}  // namespace nf::test

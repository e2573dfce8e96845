// Recruiting against the stand-in, by taps from the town: a free first draw that gives a new hero, a paid batch of ten,
// both kept after a re-login; a batch without the money offers top-up and costs nothing; a ladder step bought with the
// score; a hero conversion; a prayer and its free offer taken; drawing again from a result at the price it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "Server.h"
#include "game/common/AlertManager.h"
#include "game/common/RewardManager.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/features/guild_practice/PracticeRoleSelect2.h"
#include "game/features/recruit/GetCardManager.h"
#include "game/features/recruit/PubRecruitScoreLayer.h"
#include "game/features/recruit/QiYuanManager.h"
#include "game/features/recruit/RecruitLayer.h"
#include "game/features/recruit/RecruitResultLayers.h"
#include "game/features/recruit/RecruitTalkManager.h"
#include "game/model/BagManager.h"
#include "game/model/CardRole.h"
#include "game/model/CardRoleManager.h"
#include "game/model/MainPlayer.h"
#include "messages/recruit.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/PopupLayout.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::test::recruit_journey {
namespace {

constexpr int kSycee = 4;
constexpr int kBatchPrice = 2520;
constexpr int kHero = 2;
constexpr int kHundredToken = 30040;

struct RecruitJourney : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(player.loginAs("recruiter"));
        ASSERT_TRUE(player.waitFor("MenuLayer", kNet));
        account = player.account("recruiter")->id;
    }

    /// A purse and a level the client sees from the next login on.
    void prepare(std::int64_t sycee, int level) {
        db().exec("UPDATE resources SET amount = ? WHERE account = ? AND kind = ?",
                  {sycee, account, std::int64_t{kSycee}});
        ASSERT_TRUE(player.reLogin());
        player.climbTo(account, level);
    }

    void openHall() {
        ASSERT_TRUE(player.tap("zhaomuBtn"));
        ASSERT_TRUE(player.waitFor("RecruitLayer", kNet));
        player.settle();
    }

    /// Taps a kind's button and waits, through the draw effect, for a result screen.
    void draw(int kind, std::string_view result) {
        ASSERT_TRUE(player.tap("btn_get" + std::to_string(kind)));
        ASSERT_TRUE(player.waitFor(result, kNet));
        player.settle();
    }

    server::Database& db() { return player.server().db(); }
    model::MainPlayer& me() { return player.game().get<model::MainPlayer>(); }
    recruit::GetCardManager& cards() { return player.game().get<recruit::GetCardManager>(); }
    model::CardRoleManager& heroes() { return player.game().get<model::CardRoleManager>(); }
    std::int64_t sycee() { return me().getResValueByType(data::EnumDropType::SYCEE); }
    std::int64_t serverSycee() { return player.account("recruiter")->resource(kSycee); }
    std::int64_t serverValue(const std::string& sql) { return db().scalar(sql, {account}).value_or(-1); }

    JourneyPlayer player{{.start = JourneyOptions::Start::Game}};
    std::int64_t account = 0;
};

TEST_F(RecruitJourney, AFreeDrawAndAPaidBatchOfTenAreKeptAfterARelogin) {
    prepare(3000, 10);
    EXPECT_TRUE(cards().isHaveGetCardFree()) << "a new account has its free draws";
    openHall();
    {  // the free 万里挑一 says 免费 once, as its price, where its state line said it too
        const auto text = [&](std::string_view name) {
            auto* label = dynamic_cast<QKLabel*>(player.find(name));
            return label ? label->getText() : std::string("(none)");
        };
        EXPECT_EQ(text("txt_cost2"), data::text("GetRole_free"));
        EXPECT_EQ(text("txt_state2").find(data::text("GetRole_free")), std::string::npos) << text("txt_state2");
    }
    const std::int64_t before = sycee();
    const int ownedBefore = heroes().getRoleNum();
    // The account's first draw, where the tutorial leads a new player, is a hero it does not own yet.
    draw(1, "GetRoleResultLayer");
    ASSERT_EQ(cards().getCardTypeList().size(), 1u);
    EXPECT_EQ(cards().getCardTypeList()[0].resType, kHero);
    EXPECT_EQ(heroes().getRoleNum(), ownedBefore + 1) << "a new hero, not the souls of one owned";
    EXPECT_EQ(stackFaults(player), std::vector<std::string>{}) << "the hall lies dark under its result";
    const auto opened = the<AlertManager>().openLayers();
    const auto hall =
        std::find_if(opened.begin(), opened.end(), [](auto* l) { return l->className() == "RecruitLayer"; });
    ASSERT_NE(hall, opened.end());
    EXPECT_TRUE(inSight(**hall)) << "the hall lies under its result, not the town";
    EXPECT_EQ(sycee(), before) << "the free draw costs nothing";
    EXPECT_EQ(serverValue("SELECT free_used FROM recruit_kinds WHERE account = ? AND kind = 1"), 1);
    EXPECT_EQ(cards().stateOf(1)->freeTimes, 4);
    EXPECT_FALSE(cards().IsFreeGet(1)) << "the next free draw waits for its cool-down";
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("RecruitLayer"));

    const int owned = heroes().getRoleNum();
    draw(3, "GetTenRoleResultLayer");
    auto* result = dynamic_cast<recruit::GetTenRoleResultLayer*>(player.top());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->grid().shown(), 10);
    {  // the five columns stand in the middle of their panel, as wide a margin on the right as on the left
        const auto* first = result->grid().nodeAt(0);
        const auto* fifth = result->grid().nodeAt(recruit::GetTenRoleResultLayer::kColumns - 1);
        const auto* panel = first ? dynamic_cast<const QKWidget*>(first->getParent()) : nullptr;
        ASSERT_TRUE(panel && fifth);
        const float width = panel->getSize().width;
        const float right = width - (fifth->getPositionX() + fifth->getSize().width * fifth->getScale());
        EXPECT_NEAR(first->getPositionX(), right, 1) << "left and right margins of the batch's grid";
    }
    ASSERT_TRUE(player.waitFor([&] { return sycee() == before - kBatchPrice; }, "the batch's price", kNet));
    EXPECT_EQ(serverSycee(), before - kBatchPrice);
    std::vector<int> drawnHeroes;
    for (const auto& e : cards().getCardTypeList())
        if (e.resType == kHero) drawnHeroes.push_back(e.resId.value_or(0));
    EXPECT_FALSE(drawnHeroes.empty()) << "a batch holds at least one hero of quality 5";
    EXPECT_EQ(heroes().getRoleNum(), owned + int(drawnHeroes.size()));
    EXPECT_EQ(me().getVipRuleTimesByCode(8302), 1);
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("RecruitLayer"));

    ASSERT_TRUE(player.reLogin());
    for (const int hero : drawnHeroes) EXPECT_TRUE(heroes().getRoleById(hero)) << hero;
    EXPECT_EQ(heroes().getRoleNum(), owned + int(drawnHeroes.size()));
    EXPECT_EQ(cards().stateOf(1)->freeTimes, 4);
    EXPECT_EQ(me().getVipRuleTimesByCode(8302), 1);
}

TEST_F(RecruitJourney, ABatchWithoutTheMoneyOffersTopUpAndCostsNothing) {
    prepare(100, 10);
    openHall();
    ASSERT_TRUE(player.tap("btn_get3"));
    ASSERT_TRUE(player.waitFor("NeedFirstPayLayer", kNet));
    player.settle();
    EXPECT_EQ(sycee(), 100);
    EXPECT_EQ(serverSycee(), 100);
    EXPECT_EQ(serverValue("SELECT COUNT(*) FROM recruit_kinds WHERE account = ?"), 0) << "no draw was asked for";
    EXPECT_TRUE(cards().getCardTypeList().empty());
}

TEST_F(RecruitJourney, TheScoreOfABatchBuysALadderStep) {
    prepare(3000, 10);
    openHall();
    draw(3, "GetTenRoleResultLayer");
    EXPECT_EQ(cards().getCurrentScore(), 100);
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("RecruitLayer", kNet));
    player.settle();
    const std::int64_t before = sycee();
    // The score event runs, so the hall shows the next step and leads to the ladder.
    ASSERT_TRUE(player.find("panel_role")->isVisible());
    ASSERT_TRUE(player.tap("panel_role.btn_zhaomu"));
    ASSERT_TRUE(player.waitFor("PubRecruitScoreLayer", kNet));
    player.settle();
    auto* ladder = dynamic_cast<recruit::PubRecruitScoreLayer*>(player.top());
    ASSERT_TRUE(ladder);
    auto* step = ladder->cells().itemAt(0);
    ASSERT_TRUE(step);
    ASSERT_TRUE(player.tap(*dynamic_cast<QKWidget*>(step->findDescendant("btn_buy"))));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return cards().getBuyTimesById(1) == 1; }, "the step bought", kNet));
    ASSERT_TRUE(player.waitFor([&] { return player.game().get<model::BagManager>().getItemNumById(30041) == 1; },
                               "its reward", kNet));
    EXPECT_EQ(sycee(), before - 50);
    ASSERT_TRUE(player.reLogin());
    EXPECT_EQ(cards().getBuyTimesById(1), 1);
    EXPECT_EQ(cards().getCurrentScore(), 100);
}

TEST_F(RecruitJourney, AStepBoughtUpLooksSpentAndATapSaysWhy) {
    // 300 points reach the first two steps; the second, sold once a player, was bought already.
    db().exec("INSERT INTO recruit_score (account, score, draws) VALUES (?, 300, 3)", {account});
    db().exec("INSERT INTO recruit_ladder VALUES (?, 2, 1)", {account});
    prepare(3000, 10);
    openHall();
    ASSERT_TRUE(player.tap("panel_role.btn_zhaomu"));
    ASSERT_TRUE(player.waitFor("PubRecruitScoreLayer", kNet));
    player.settle();
    auto* ladder = dynamic_cast<recruit::PubRecruitScoreLayer*>(player.top());
    ASSERT_TRUE(ladder);
    const auto buy = [&](int index) {
        auto* step = ladder->cells().itemAt(index);
        return step ? dynamic_cast<QKWidget*>(step->findDescendant("btn_buy")) : nullptr;
    };
    ASSERT_TRUE(buy(0) && buy(1));
    EXPECT_FALSE(buy(0)->isGrayEnabled()) << "two purchases left";
    EXPECT_TRUE(buy(1)->isGrayEnabled()) << "none left";
    ASSERT_TRUE(player.tap(*buy(1)));
    EXPECT_TRUE(toastSays(player, data::text("PubRecuitScoreTips2")));
    player.settle();
    EXPECT_EQ(player.topName(), "PubRecruitScoreLayer") << "no confirmation opens";
}

TEST_F(RecruitJourney, AStandingHerosWordsSitInTheirBubbleAndTheScoreClearsItsBar) {
    prepare(3000, 10);
    openHall();
    auto* bubble = player.find("img_bubble1");
    ASSERT_TRUE(bubble);
    ASSERT_TRUE(player.waitFor([&] { return bubble->isVisible(); }, "the first hero's words", kNet));
    const Rect inside = bubble->getWorldBoundingBox();
    const Rect words = player.find("img_bubble1.txt_talk1")->getWorldBoundingBox();
    EXPECT_TRUE(inside.contains(words.origin) && inside.contains({words.maxX(), words.maxY()}));
    // Each card's bubble stands between its name and its picture, over neither: it stood on 百里挑一's scroll.
    for (const std::string card : {"1", "2", "3"}) {
        const Rect box = player.find("img_bubble" + card)->getWorldBoundingBox();
        for (const std::string& name : {"txt_name" + card, "img_figure" + card})
            EXPECT_FALSE(box.intersects(player.find(name)->getWorldBoundingBox())) << "the bubble over " << name;
    }
    // The hero who speaks stands at his card, named, under the bubble's tail, beside the picture and over nothing:
    // the words pointed at nobody. Each card has its own.
    for (int card = 1; card <= 3; ++card) {
        const std::string i = std::to_string(card);
        const auto role = player.game().get<recruit::RecruitTalkManager>().getRoleInfo()[std::size_t(card - 1)];
        const auto* row = data::RoleData().objectByID(role.roleId);
        ASSERT_NE(row, nullptr) << card;
        auto* face = dynamic_cast<QKImage*>(player.find("img_speaker" + i));
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(face->isVisible()) << card;
        EXPECT_EQ(face->getTexture(), row->getHeadPath());
        EXPECT_EQ(shownText(player, "txt_speaker" + i), row->name);
        const Rect at = face->getWorldBoundingBox(), bubble = player.find("img_bubble" + i)->getWorldBoundingBox();
        EXPECT_TRUE(at.minX() < bubble.minX() + bubble.size.width / 3) << "the face under the tail, card " << card;
        for (const std::string& name : {"img_bubble" + i, "img_figure" + i, "txt_desc" + i, "txt_name" + i})
            EXPECT_FALSE(at.intersects(player.find(name)->getWorldBoundingBox())) << "the face over " << name;
        EXPECT_FALSE(player.find("txt_speaker" + i)
                         ->getWorldBoundingBox()
                         .intersects(player.find("img_figure" + i)->getWorldBoundingBox()));
    }
    ASSERT_TRUE(player.find("panel_role")->isVisible());
    for (const char* name : {"panel_role.txt_time", "panel_role.txt_num"})
        EXPECT_FALSE(player.find(name)->getWorldBoundingBox().intersects(
            player.find("panel_role.load_di")->getWorldBoundingBox()))
            << name;
}

// The hall's three heroes speak in turn: never two bubbles over the cards at once, and each has his say within a
// minute, where their clocks of 8, 17 and 21 seconds had two lines standing side by side. The batch's line stands
// over the batch's card: "十连招募，必有高手" stood over 万里挑一. A line stays its four seconds, by a clock of one
// tick a second, also after a draw's result has covered the hall: the hall's clock ran twice a second.
TEST_F(RecruitJourney, TheStandingHeroesSpeakOneAtATime) {
    prepare(0, 10);
    openHall();
    std::array<bool, 3> spoke{};
    std::array<int, 3> run{};  // the seconds each line has stood so far
    std::vector<int> stood;    // how long each line that went stood
    const auto watch = [&](int second) {
        int shown = 0;
        for (int position = 1; position <= 3; ++position) {
            auto* bubble = player.find("img_bubble" + std::to_string(position));
            ASSERT_TRUE(bubble);
            int& seconds = run[std::size_t(position - 1)];
            if (!bubble->isVisible()) {
                if (seconds > 0) stood.push_back(seconds);
                seconds = 0;
                continue;
            }
            ++seconds;
            ++shown;
            spoke[std::size_t(position - 1)] = true;
            const auto* words = dynamic_cast<QKLabel*>(
                player.find("img_bubble" + std::to_string(position) + ".txt_talk" + std::to_string(position)));
            ASSERT_TRUE(words);
            EXPECT_EQ(words->getText().find("十连") != std::string::npos, position == 3)
                << "\"" << words->getText() << "\" over card " << position;
        }
        EXPECT_LE(shown, 1) << second << " s on";
    };
    for (int second = 0; second < 30; ++second) {
        player.wait(1);
        watch(second);
    }
    draw(1, "GetRoleResultLayer");
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("RecruitLayer"));
    run = {};
    for (int second = 30; second < 60; ++second) {
        player.wait(1);
        watch(second);
    }
    ASSERT_FALSE(stood.empty());
    for (const int seconds : stood)
        EXPECT_GE(seconds, recruit::GetRoleLayer::kTalkSeconds - 1) << "a line stood only " << seconds << " s";
    EXPECT_EQ(spoke, (std::array<bool, 3>{true, true, true}));
}

TEST_F(RecruitJourney, TwoHeroesTradeTheirLevelsForThreeConversionPills) {
    // Two heroes of quality 4 at levels 30 and 5, and three pills.
    const std::int64_t strong = account * 1000 + 51, weak = account * 1000 + 52;
    db().exec(
        "INSERT INTO heroes (account, gmid, hero, level, exp, quality, star, skill_star) VALUES "
        "(?, ?, 11, 30, 0, 4, 0, 0), (?, ?, 12, 5, 0, 4, 0, 0)",
        {account, strong, account, weak});
    db().exec("INSERT OR REPLACE INTO bag_items (account, item, num) VALUES (?, 30079, 3)", {account});
    prepare(0, 10);
    ASSERT_TRUE(heroes().getRoleByGmid(strong));
    openHall();
    ASSERT_TRUE(player.tap("btn_zhuanhuan"));
    ASSERT_TRUE(player.waitFor("XiaKeZhuanHuanLayer", kNet));
    player.settle();
    for (int slot = 1; slot <= 2; ++slot) {
        ASSERT_TRUE(player.tap("img_rolehei" + std::to_string(slot) + ".btn_jiahao"));
        ASSERT_TRUE(player.waitFor("PracticeRoleSelect2"));
        player.settle();
        auto* picker = dynamic_cast<guild_practice::PracticeRoleSelect2*>(player.top());
        ASSERT_TRUE(picker);
        ASSERT_EQ(picker->count(), 3 - slot) << "the strong hero first, then only the weak one";
        auto* cell = picker->list().itemAt(0);
        ASSERT_TRUE(cell);
        ASSERT_TRUE(player.tap(*dynamic_cast<QKWidget*>(cell->findDescendant("btn_pingzhianniu"))));
        // The picker slides out before it closes.
        ASSERT_TRUE(player.waitFor([&] { return player.topName() == "XiaKeZhuanHuanLayer"; }, "the picker closed"));
        player.settle();
    }
    ASSERT_TRUE(player.tap("btn_zhuanhuan"));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return heroes().getRoleByGmid(strong)->level == 5; }, "the levels traded", kNet));
    EXPECT_EQ(heroes().getRoleByGmid(weak)->level, 30);
    ASSERT_TRUE(player.waitFor([&] { return player.game().get<model::BagManager>().getItemNumById(30079) == 0; },
                               "the pills taken", kNet));
    EXPECT_EQ(db().scalar("SELECT level FROM heroes WHERE account = ? AND gmid = ?", {account, weak}), 30);
    // Reward lists wait while the conversion's light plays; leaving before it ends lets them through again.
    auto& rewards = player.game().get<RewardManager>();
    EXPECT_TRUE(rewards.stopShow());
    player.game().get<AlertManager>().closeLayer(*player.top());
    player.frames(2);
    EXPECT_FALSE(rewards.stopShow());
    player.wait(3);
    EXPECT_EQ(player.topName(), "RecruitLayer");
}

TEST_F(RecruitJourney, APrayerOffersHeroesAndTheFreeOneIsTaken) {
    prepare(0, 30);
    openHall();
    ASSERT_TRUE(player.tap("btn_qiyuan"));
    ASSERT_TRUE(player.waitFor("QiYuanLayer", kNet));
    auto& prayer = player.game().get<recruit::QiYuanManager>();
    ASSERT_TRUE(player.waitFor([&] { return prayer.data().has_value(); }, "the prayer's state", kNet));
    player.settle();
    ASSERT_TRUE(player.tap("btn_pray"));
    ASSERT_TRUE(player.waitFor([&] { return prayer.getTimes().second == 1; }, "the prayer", kNet));
    player.settle();
    const int offered = prayer.getInfos()->front().roleId.value_or(0);
    ASSERT_GT(offered, 0);
    EXPECT_EQ(prayer.getDay().first, 1);
    EXPECT_FALSE(prayer.isHaveQiYuanFree()) << "the next prayer waits for its cool-down";
    ASSERT_TRUE(player.tap("btn_take1"));
    ASSERT_TRUE(player.waitFor([&] { return prayer.getInfos()->front().isGetReward == 1; }, "the offer taken", kNet));
    EXPECT_TRUE(heroes().getRoleById(offered) ||
                player.game().get<model::BagManager>().getItemNumById(4000 + offered) > 0);
    EXPECT_EQ(sycee(), 0) << "the first offer is free";
}

/// The mean light (0 to 255) of the window's pixels inside a widget's box, as drawn now.
double lightOver(JourneyPlayer& player, const QKWidget& widget) {
    const auto rgba = player.picture();
    const engine::Size window = player.designSize();
    const int width = int(window.width), height = int(window.height);
    if (rgba.size() < std::size_t(width) * std::size_t(height) * 4) return -1;
    const engine::Rect box = widget.getWorldBoundingBox();
    double sum = 0;
    int count = 0;
    for (int y = std::max(0, int(box.minY())); y < std::min(height, int(box.maxY())); ++y)
        for (int x = std::max(0, int(box.minX())); x < std::min(width, int(box.maxX())); ++x) {
            const std::size_t at = (std::size_t(height - 1 - y) * std::size_t(width) + std::size_t(x)) * 4;
            sum += (rgba[at] + rgba[at + 1] + rgba[at + 2]) / 3.0;
            ++count;
        }
    return count ? sum / count : -1;
}

// 再来一次 on a result says what the next draw costs, as the hall's cards do, and costs just that: after the free draw
// its cool-down runs, so sycee; after a recruit token came, the token. Goods lie on the dimmed hall as a hero does.
TEST_F(RecruitJourney, DrawingAgainFromAResultShowsItsPriceAndGoodsDimTheHall) {
    prepare(3000, 10);
    openHall();
    auto* score = player.find("btn_zhaomu");
    ASSERT_TRUE(score);
    const double bright = lightOver(player, *score);
    ASSERT_GT(bright, 0);
    const auto price = [&] {
        auto* icon = player.find("img_cost");
        auto* label = dynamic_cast<QKLabel*>(player.find("txt_cost"));
        return std::pair{icon && inSight(*icon), label && inSight(*label) ? label->getText() : std::string("(none)")};
    };
    const int sycee1 = cards().syceePrice(1);
    draw(1, "GetRoleResultLayer");
    EXPECT_EQ(price(), std::pair(true, std::to_string(sycee1))) << "the free draw's cool-down runs: sycee";
    // Drawn again and again from the result until goods come: one draw in four is a recruit token.
    bool goods = false;
    for (int i = 0; i < 12 && !goods; ++i) {
        const std::int64_t before = sycee();
        player.wait(1.1);
        ASSERT_TRUE(player.tap("btn_again"));
        ASSERT_TRUE(player.waitFor(
            [&] {
                auto* top = player.top();
                return top && sycee() == before - sycee1 &&
                       (top->className() == "GetItemResultLayer" || top->className() == "GetRoleResultLayer");
            },
            "a draw that costs the price shown", kNet));
        player.settle();
        goods = player.top()->className() == "GetItemResultLayer";
    }
    ASSERT_TRUE(goods) << "no draw gave goods";
    EXPECT_EQ(stackFaults(player), std::vector<std::string>{});
    const double dim = lightOver(player, *score);
    EXPECT_LT(dim, bright * 0.3) << "the hall's 积分奖励 stands bright around the goods";
    const int tokens = player.game().get<model::BagManager>().getItemNumById(kHundredToken);
    ASSERT_GT(tokens, 0) << "the goods are the hundred draw's token";
    EXPECT_EQ(price(), std::pair(true, "1/" + std::to_string(tokens))) << "the token pays the next draw";
    const std::int64_t before = sycee();
    player.wait(1.1);
    ASSERT_TRUE(player.tap("btn_again"));
    ASSERT_TRUE(player.waitFor(
        [&] { return player.game().get<model::BagManager>().getItemNumById(kHundredToken) == tokens - 1; },
        "the token spent", kNet));
    EXPECT_EQ(sycee(), before);
}

}  // namespace
}  // namespace nf::test::recruit_journey

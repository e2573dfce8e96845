// Buying stamina back against the stand-in server with the real player model: each purchase costs today's next
// price, which rises, and once today's purchases are used up the road points to a higher VIP level instead.
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "framework/core/Scope.h"
#include "framework/net/Protocol.h"
#include "game/common/OperateSure.h"
#include "game/common/ReplyLayer.h"
#include "game/connection/ErrorCodeManager.h"
#include "game/model/MainPlayer.h"
#include "game/model/PlayerDialogHost.h"
#include "login/Players.h"
#include "messages/common.h"
#include "messages/login.h"
#include "support/StandIn.h"
#include "widgets/QKLabel.h"

namespace nf {
namespace {

using R = data::EnumRecoverableResType;
constexpr int kSycee = 4;
constexpr int kPurchasesUsedUp = 3843;  // max_daily_buy_challenge_times

struct BuyBackStandInTest : test::DialogFixture {
    BuyBackStandInTest() : DialogFixture(false) {
        mainPlayer = &game.emplace<model::MainPlayer, data::ServerClock, data::TopBarSource>();
        game.emplace<model::PlayerDialogHost, DialogHost>();
        game.emplace<connection::ErrorCodeManager>(std::function<double()>{}, (data.path() / "log").string() + "/");
        server = std::make_unique<server::Server>(test::standInConfig(data.path(), [this] { return clock->now(); }));
        EXPECT_TRUE(server->start());
        connection->server = connection::ServerChoice{1, "127.0.0.1:" + std::to_string(server->port())};
        common->loginServer();
        step(1.1);
        EXPECT_TRUE(until([&] { return common->getServerGroupId().has_value(); }));
        loading->hideAllLoading();
        // The account: VIP 1 (three purchases a day), 1000 ingots and 10 stamina; the client learns the same at login.
        auto& db = server->db();
        const auto account = *db.scalar("SELECT id FROM accounts WHERE user_id = 'lin'");
        server::players::ensureSchema(db);
        db.exec("INSERT INTO players (account, name, sex, profession, vip, regist_time) VALUES (?, '林', 1, 77, 1, 0)",
                {account});
        db.exec("INSERT INTO counters (account, type, value, since) VALUES (?, 1, 10, ?)", {account, clock->now()});
        db.exec("INSERT INTO resources (account, kind, amount) VALUES (?, ?, 1000)", {account, std::int64_t{kSycee}});
        receive(s2c::RECHARGE_INFO{0, 1});
        receive(s2c::RESOURCE_UPDATE{std::vector<s2c::ResourceAmount>{{kSycee, 1000}}});
        s2c::ChallengeTime stamina;
        stamina.type = 1, stamina.currentValue = 10, stamina.maxValue = 120, stamina.dailyBuyTimes = 0,
        stamina.dailyMaxBuyTimes = 3;
        receive(s2c::CHALLENGE_TIME_LIST{std::vector<s2c::ChallengeTime>{stamina}});
    }
    ~BuyBackStandInTest() override { common->closeConnection(); }

    void step(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 30) {
            frame(1.0 / 30);
            poll();
        }
    }
    void poll() {
        server->poll();
        client->poll();
    }
    bool until(const std::function<bool()>& pred) {
        return test::pollUntil(
            [this] {
                poll();
                frame();
            },
            pred);
    }
    /// Buys one purchase through the road and the dialog; the price the dialog asked.
    double buy() {
        common->showReplyLayer(R::PUSH_MAP);
        auto* dialog = dynamic_cast<ReplyLayer*>(alerts->getTopLayer());
        if (!dialog) return -1;
        const double price = dialog->need();
        tap(*dialog, "btn_ok");
        EXPECT_TRUE(until([&] { return alerts->getTopLayer() == nullptr; }));
        return price;
    }

    test::TempDir data;
    std::unique_ptr<server::Server> server;
    model::MainPlayer* mainPlayer = nullptr;
};

TEST_F(BuyBackStandInTest, ThePriceRisesWithEachPurchaseUntilTodaysAreUsedUp) {
    EXPECT_EQ(buy(), 50);
    EXPECT_EQ(buy(), 50);
    EXPECT_EQ(buy(), 100) << "the third purchase of the day costs more";
    EXPECT_EQ(mainPlayer->getSycee(), 800);
    EXPECT_EQ(mainPlayer->GetChallengeTimesInfo(R::PUSH_MAP)->currentValue, 190);
    EXPECT_EQ(mainPlayer->GetChallengeTimesInfo(R::PUSH_MAP)->dailyBuyTimes, 3);

    // Run short: the road now offers a higher VIP level instead of the dialog.
    common->showReplyLayer(R::PUSH_MAP);
    auto* offer = dynamic_cast<OperateSure*>(alerts->getTopLayer());
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->find<QKLabel>("txt_title")->getText(), data::text("CommonManager_out_time"));
    alerts->close();
    frame();

    // The server holds the limit too: a fourth purchase sent anyway is refused in the words of today's purchases
    // (今日购买次数已达上限, where it said 资源不足) and the dialog stays.
    Scope watch;
    std::vector<int> refusals;
    game.get<net::Protocol>().add<s2c::ERROR_CODE>(
        watch, [&](const s2c::ERROR_CODE& e) { refusals.push_back(e.errorCode.value_or(0)); });
    auto& dialog = ReplyLayer::open(R::PUSH_MAP, true);
    tap(dialog, "btn_ok");
    EXPECT_TRUE(until([&] { return loading->loadingCount() == 0; }));
    EXPECT_EQ(alerts->getTopLayer(), &dialog);
    EXPECT_EQ(mainPlayer->getSycee(), 800);
    EXPECT_EQ(refusals, std::vector<int>{kPurchasesUsedUp});
}

}  // namespace
}  // namespace nf

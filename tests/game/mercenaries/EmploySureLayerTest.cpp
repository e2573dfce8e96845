// The hire fee's confirmation: the day's first hire asks nothing, later ones ask unless the box was ticked since the
// server day began (as the asking screen read it when it opened), a cancel sends nothing, and the stored choice is a
// time in text that a non-numeric value cannot silence.
#include <gtest/gtest.h>

#include "../common/KitFixture.h"
#include "framework/core/LocalStore.h"
#include "framework/net/NetClient.h"
#include "framework/net/Protocol.h"
#include "game/common/kit/ConfirmDialog.h"
#include "game/features/mercenaries/EmployManager.h"
#include "game/features/mercenaries/EmploySureLayer.h"
#include "game/model/MainPlayer.h"
#include "messages/mercenaries.h"
#include "support/StandIn.h"
#include "widgets/QKButton.h"
#include "widgets/QKCheckBox.h"
#include "widgets/QKLabel.h"

namespace nf::test::employ_sure_layer_test {
namespace {

using mercenaries::EmployManager;
using mercenaries::EmploySureLayer;

constexpr double kEpoch = 1798848000;  // Saturday 08:00 UTC+8
constexpr double kDay = 86400;

struct EmploySureLayerTest : KitFixture {
    EmploySureLayerTest() {
        protocol = &game.emplace<net::Protocol>();
        game.emplace<net::NetClient>(net::MessageTables::load((contentDir() / "messages.json").string()), *protocol,
                                     [this] { return clock->now(); });
        store = &game.emplace<LocalStore>((dir.path() / "store.json").string());
        model::MainPlayerOptions options;
        options.deviceClock = [this] { return now; };
        options.userDir = dir.path();
        game.emplace<model::MainPlayer, data::ServerClock, data::TopBarSource>(std::move(options));
        employ = &game.emplace<EmployManager>();
        game.get<net::NetClient>().setSendHeadHook([this](std::uint16_t code) {
            if (code == c2s::EMPLOY_SINGLE_ROLE_REQUEST::code) ++hires;
        });
        run();
        offer.instanceId = offer.gmId = 5001;
        offer.playerId = 900;
        offer.name = "花间客";
        offer.power = 2015;
    }
    void hiredToday() { protocol->dispatch(s2c::EMPLOY_SINGLE_ROLE_SUCCESS{901, 4001}); }
    EmploySureLayer* dialog() {
        frame();
        return dynamic_cast<EmploySureLayer*>(alerts->getLayerByName(EmploySureLayer::kPath));
    }
    void answer(bool ok, bool tick) {
        auto* d = dialog();
        ASSERT_TRUE(d);
        d->find<QKCheckBox>("CheckBox_Game_1")->setSelectedState(tick);
        tap(*d->find<QKButton>(ok ? "btn_ok" : "btn_cancel"));
        frame();
    }

    TempDir dir;
    net::Protocol* protocol = nullptr;
    LocalStore* store = nullptr;
    EmployManager* employ = nullptr;
    mercenaries::EmployRoleOffer offer;
    double now = kEpoch;
    int hires = 0;
};

TEST_F(EmploySureLayerTest, TheDaysFirstHireAsksNothingWhateverTheStoredChoice) {
    EmploySureLayer::hire(offer, 9, EmploySureLayer::readRemind());
    EXPECT_EQ(hires, 1);
    EXPECT_FALSE(dialog());
}

TEST_F(EmploySureLayerTest, TheDialogShowsTheFeeACancelSendsNothingAndATickSilencesTheRestOfTheDay) {
    hiredToday();
    auto remind = EmploySureLayer::readRemind();
    EmploySureLayer::hire(offer, 9, remind);
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->find<QKLabel>("txt_num")->getString(), "1201");
    answer(false, true);
    EXPECT_EQ(hires, 0);
    EXPECT_EQ(store->getString(EmploySureLayer::kRemindKey), "");

    // OK with the box ticked hires, stores the time and silences this screen and those opened later that day.
    EmploySureLayer::hire(offer, 9, remind);
    answer(true, true);
    EXPECT_EQ(hires, 1);
    EXPECT_EQ(store->getString(EmploySureLayer::kRemindKey), std::to_string(std::int64_t(kEpoch)));
    EmploySureLayer::hire(offer, 9, remind);
    EXPECT_EQ(hires, 2);
    now += 15 * 3600;  // 23:00 the same day
    EXPECT_TRUE(EmploySureLayer::readRemind()->silenced());
    now += 3600;  // the next day
    EXPECT_FALSE(EmploySureLayer::readRemind()->silenced());
}

TEST(DayRemind, AStoredValueThatIsNoTimeSilencesNothing) {
    Game game;
    TempDir dir;
    auto& store = game.emplace<LocalStore>((dir.path() / "store.json").string());
    for (const char* text : {"", "abc", "17988480x", "-"}) {
        store.setString("tip", text);
        const auto remind = kit::DayRemind::read("tip", kEpoch);
        EXPECT_EQ(remind.stored(), 0) << text;
        EXPECT_FALSE(remind.silenced()) << text;
    }
    // The day begins at 00:00:01 UTC+8: a tick at 00:00:00 is yesterday's.
    const double midnight = kEpoch + 16 * 3600;
    store.setString("tip", std::to_string(std::int64_t(midnight)));
    EXPECT_FALSE(kit::DayRemind::read("tip", midnight + 5).silenced());
    store.setString("tip", std::to_string(std::int64_t(midnight + 1)));
    EXPECT_TRUE(kit::DayRemind::read("tip", midnight + kDay - 2).silenced());
}

}  // namespace
}  // namespace nf::test::employ_sure_layer_test

// The settings screens against the manager: the switches follow and change its state, the lists show their tables,
// an empty report is refused and a report's length counts characters.
#include <gtest/gtest.h>

#include "framework/platform/QKNativeBridge.h"
#include "framework/platform/QKPlugins.h"
#include "framework/platform/SorvelSdk.h"
#include "game/App.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/data/LoginTables.h"
#include "game/data/Texts.h"
#include "game/features/settings/HelpLayer.h"
#include "game/features/settings/SendBugLayer.h"
#include "game/features/settings/SettingLayer.h"
#include "game/features/settings/SettingManager.h"
#include "support/JourneyPlayer.h"
#include "support/ScriptedHost.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTextField.h"

namespace nf::settings {
namespace {

// Opens each screen through the manager's own opener, works it by taps and typed text, and then
// reads the outcome from the manager, the widgets on show or the toast. The fixture gives every
// test its own player, settled once before the test body starts. Steps wait for a layer by name
// and settle again before touching its widgets.
struct SettingsScreens : ::testing::Test {
    SettingsScreens() { player.settle(); }
    SettingManager& manager() { return player.game().get<SettingManager>(); }
    // Yields an empty string when no toast is on the scene or its text is not a QKLabel, so a
    // comparison fails with a message instead of following a null pointer.
    std::string toastText() {
        auto* toast = player.scene()->findDescendant("ToastMessage");
        auto* label = toast ? dynamic_cast<QKLabel*>(toast->findDescendant("text")) : nullptr;
        return label ? label->getText() : std::string();
    }
    test::JourneyPlayer player;
};

TEST_F(SettingsScreens, TheSwitchesShowAndChangeTheManagersState) {
    manager().showSettingLayer();
    ASSERT_TRUE(player.waitFor("SettingLayer"));
    player.settle();
    auto* music = dynamic_cast<QKButton*>(player.find("row_switch1.btn_check"));
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(manager().getIsOpenMusic());
    player.tap("row_switch1");
    EXPECT_FALSE(manager().getIsOpenMusic());
    EXPECT_EQ(toastText(), data::text("SettingManager_music_close"));
    // The id is read from the table entry at 1, the one whose switch row_push1 is expected to be,
    // so the test holds no id of its own.
    const int reminder = data::EventsData().objectAt(1)->id;
    EXPECT_TRUE(manager().getConfigPushById(reminder));
    player.tap("row_push1");
    EXPECT_FALSE(manager().getConfigPushById(reminder));
    player.tap("btn_action1");
    ASSERT_TRUE(player.waitFor("HelpLayer"));
    EXPECT_EQ(dynamic_cast<HelpLayer*>(player.top())->rowCount(), static_cast<int>(data::HelpData().size()));
}

TEST_F(SettingsScreens, AnEmptyReportIsRefusedAndTheLengthCountsCharacters) {
    manager().showSendBugLayer();
    ASSERT_TRUE(player.waitFor("SendBugLayer"));
    player.settle();
    player.tap("btn_send");
    EXPECT_EQ(toastText(), data::text("sendBug_empty"));
    EXPECT_EQ(player.topName(), "SendBugLayer");
    player.tap("input_bug");
    // The two Chinese characters take six bytes in UTF-8 and replace six letters. With the limit
    // of 200 shown by txt_count, that makes 205 bytes but 2 + 199 = 201 characters, one too many.
    // A limit counted in bytes would leave fewer than 200 characters.
    player.type(std::string(SendBugLayer::kMaxCharacters + 5, 'a').replace(0, 6, "侠客"));
    auto* field = dynamic_cast<QKTextField*>(player.find("input_bug"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getText().rfind("侠客", 0), 0u);
    EXPECT_EQ(dynamic_cast<QKLabel*>(player.find("txt_count"))->getText(), "200/200");
}

TEST_F(SettingsScreens, AGiftCodeGoesToThePublishersPlatformWhereTheBuildHasIt) {
    // ASSERT_TRUE returns from the lambda alone, which must therefore return void.
    const auto typeCode = [&](std::string_view code) {
        manager().showExchangeLayer();
        ASSERT_TRUE(player.waitFor("ExchangeLayer"));
        player.settle();
        player.tap("input_code");
        player.type(code);
        player.tap("btn_exchange");
    };
    typeCode("   ");
    EXPECT_EQ(toastText(), data::text("exchange_empty"));
    // A refused code leaves the layer open, so it is closed here before typeCode opens it again.
    ASSERT_TRUE(player.tap("btn_close"));
    player.settle();
    // The desktop binds no publisher's SDK: the player is told, and the code stays in the field.
    typeCode("XIAKE2027");
    EXPECT_EQ(toastText(), data::text("exchange_no_service"));
    EXPECT_EQ(player.topName(), "ExchangeLayer");
    EXPECT_EQ(dynamic_cast<QKTextField*>(player.find("input_code"))->getText(), "XIAKE2027");
    ASSERT_TRUE(player.tap("btn_close"));
    player.settle();

    auto host = std::make_shared<test::ScriptedHost>();
    // The answer is scripted before the code is sent, and the host also records the call for the
    // checks below.
    host->answer("onUseGiftCode", {true, std::string()});
    QKNativeBridge phone(TargetPlatform::Android, host);
    player.game().emplace<SorvelSdkAndroid>(phone, player.game().get<QKPlugins>(), nullptr);
    // The spaces around the code must be gone by the time it reaches the host.
    typeCode(" XIAKE2027 ");
    const auto* call = host->last("onUseGiftCode");
    ASSERT_NE(call, nullptr);
    ASSERT_EQ(call->list.size(), 1u);
    EXPECT_EQ(std::get<std::string>(call->list[0]), "XIAKE2027");
    EXPECT_EQ(toastText(), data::text("exchange_sent"));
    player.settle();
    EXPECT_NE(player.topName(), "ExchangeLayer");
}

}  // namespace
}  // namespace nf::settings

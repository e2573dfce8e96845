// Character creation: the invite code's forms, the names rolled for each hero picked, the heroes coming in and going
// out, and the answers that end the overlay.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/Armature.h"
#include "framework/core/Director.h"
#include "framework/ui/WidgetService.h"
#include "game/App.h"
#include "game/common/AlertManager.h"
#include "game/common/BaseScene.h"
#include "game/common/LoadingLayer.h"
#include "game/data/LoginTables.h"
#include "game/data/RoleTable.h"
#include "game/features/login/CreatePlayerLayer.h"
#include "game/features/login/CreatePlayerNew.h"
#include "game/features/login/LoginManager.h"
#include "messages/login.h"
#include "support/JourneyPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTextField.h"
#include "widgets/WidgetHost.h"

namespace nf::login {
namespace {

TEST(CreatePlayerRules, TheInviteCodeComesTypedOrFromTheClipboardWithin32Bits) {
    using S = std::optional<std::string>;
    const struct {
        S typed, clipboard;
        int code;
    } cases[] = {
        {"123", "456", 123},         // typed wins
        {std::nullopt, "456", 456},  // the clipboard's whole text
        {"abc", "x#789#y", 789},     // between the first two "#"
        {std::nullopt, "-12", -12},  // a negative code passes
        {std::nullopt, "2147483647", 2147483647},
        {std::nullopt, "2147483648", 0},   // too large
        {std::nullopt, "-2147483649", 0},  // too small: no code either
        {std::nullopt, "-2147483648", -2147483648},
        {std::nullopt, "0123", 0},  // a leading zero
        {std::nullopt, "+5", 0},
        {std::nullopt, "12 3", 0},  // a blank
        {std::nullopt, "#12", 0},   // one "#" only
        {std::nullopt, "a#1 2#b", 0},
        {std::nullopt, std::nullopt, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CreatePlayerNew::inviteCode(c.typed, c.clipboard), c.code)
            << c.typed.value_or("-") << " / " << c.clipboard.value_or("-");
}

// The older screen's marker stands on the chosen button, around it, where it was the server list's small dot below.
TEST(CreatePlayerOlderScreen, TheMarkerFramesTheChosenButton) {
    test::JourneyPlayer player;
    auto& alerts = player.game().get<AlertManager>();
    alerts.addLayerByFile("logic.login.CreatePlayerLayer", LayerMode::Block);
    alerts.show();
    ASSERT_TRUE(player.waitFor("CreatePlayerLayer"));
    auto* screen = dynamic_cast<CreatePlayerLayer*>(player.top());
    ASSERT_NE(screen, nullptr);
    for (int button = 1; button <= CreatePlayerNew::kButtons; ++button) {
        SCOPED_TRACE(button);
        screen->RoleBtnClickHandle(button);
        const auto marker = player.find("img_choice")->getWorldBoundingBox();
        const auto chosen = player.find("btn_role_" + std::to_string(button))->getWorldBoundingBox();
        EXPECT_TRUE(marker.contains(chosen.origin) && marker.contains({chosen.maxX(), chosen.maxY()}));
    }
}

struct CreatePlayerScreen : ::testing::Test {
    static constexpr int kMan = 1;  // the hero table's sex of a man

    CreatePlayerScreen() {
        player.game().get<AlertManager>().changeScene(std::string(SceneType::CREATEPLAYER));
        EXPECT_TRUE(player.waitFor([this] { return player.app().currentScene() == player.scene(); }, "the scene"));
        EXPECT_TRUE(player.waitFor("CreatePlayerNew"));
        screen = dynamic_cast<CreatePlayerNew*>(player.top());
        for (const auto& row : data::NameData()) {
            if (!row.manname.empty()) male.insert(row.manname);
            if (!row.womanname.empty()) female.insert(row.womanname);
        }
    }
    static const data::RoleRow& heroOf(int button) {
        const auto* hero = data::RoleData().objectByID(CreatePlayerNew::kChoices[std::size_t(button - 1)].heroId);
        EXPECT_NE(hero, nullptr);
        return *hero;
    }
    /// Whether a name ends with a given name of that sex and with none of the other's.
    bool ofSex(const std::string& name, bool man) const {
        const auto endsWith = [&name](const std::string& given) { return name.ends_with(given); };
        return std::ranges::any_of(man ? male : female, endsWith) &&
               !std::ranges::any_of(man ? female : male, endsWith);
    }
    test::JourneyPlayer player;
    CreatePlayerNew* screen = nullptr;
    std::set<std::string> male, female;
};

// A rolled name was drawn for the hero picked before: another pick rolls one of the new hero's sex, from either
// side of the middle, and fills an emptied field; a name the player typed stays whichever hero he picks.
TEST_F(CreatePlayerScreen, PickingAnotherHeroRollsANameOfHisSexButKeepsATypedOne) {
    ASSERT_NE(screen, nullptr);
    for (const int button : {1, 2, 1, 4, 3, 4, 2, 3, 1, 3}) {
        screen->RoleBtnClickHandle(button);
        const std::string name = screen->nameField().getText();
        EXPECT_TRUE(ofSex(name, heroOf(button).sex == kMan)) << "button " << button << ": " << name;
    }
    screen->nameField().setText("自取名");
    for (const int button : {1, 2, 3, 4, 1}) screen->RoleBtnClickHandle(button);
    EXPECT_EQ(screen->nameField().getText(), "自取名");
    screen->nameField().setText("");
    screen->RoleBtnClickHandle(2);
    EXPECT_TRUE(ofSex(screen->nameField().getText(), false)) << screen->nameField().getText();
}

// Each button's hero is the one its card, icon and words speak of: its class is the icon's, its name the first
// line's, and the given names rolled for it are of its sex.
TEST_F(CreatePlayerScreen, EachButtonShowsItsHerosClassAndNameAndRollsNamesOfItsSex) {
    ASSERT_NE(screen, nullptr);
    auto* icon = dynamic_cast<QKImage*>(player.find("Img_zhiye"));
    auto* title = dynamic_cast<QKLabel*>(player.find("TextDesc1"));
    ASSERT_TRUE(icon && title);
    for (int button = 1; button <= CreatePlayerNew::kButtons; ++button) {
        SCOPED_TRACE(button);
        const auto& hero = heroOf(button);
        screen->RoleBtnClickHandle(button);
        EXPECT_EQ(icon->getTexture(), "ui_new/common/img_role_type" + hero.outline + ".png");
        EXPECT_EQ(title->getText(), hero.getName());
        for (int roll = 0; roll < 12; ++roll) {
            screen->RollName();
            EXPECT_TRUE(ofSex(screen->nameField().getText(), hero.sex == kMan)) << screen->nameField().getText();
        }
    }
}

TEST_F(CreatePlayerScreen, AHeroComesInByHalvesAndASettledOneSlidesOut) {
    ASSERT_NE(screen, nullptr);
    player.wait(2);
    auto* settled = screen->heroAnimation();
    ASSERT_NE(settled, nullptr);
    EXPECT_FLOAT_EQ(settled->getPositionX(), 374);  // 190 + 95 + 47 + 23 + 11 + 5 + 2 + 1
    const int next = screen->selectRoleIndex() % 4 + 1;
    screen->RoleBtnClickHandle(next);
    EXPECT_EQ(screen->leavingAnimation(), settled);  // it slides out first, the new one hidden
    EXPECT_FALSE(screen->heroAnimation()->isVisible());
    player.wait(2);
    EXPECT_EQ(screen->leavingAnimation(), nullptr);
    EXPECT_TRUE(screen->heroAnimation()->isVisible());
    // A choice while the hero is still coming in drops it at once.
    screen->RoleBtnClickHandle(next % 4 + 1);
    player.frames(3);
    screen->RoleBtnClickHandle(next);
    EXPECT_EQ(screen->leavingAnimation(), nullptr);
}

// The name rises over a phone's keyboard while the field has it and comes down after; on the desktop it stays put.
TEST_F(CreatePlayerScreen, TheNameRisesOnlyOverAKeyboardDrawnOnTheWindow) {
    ASSERT_NE(screen, nullptr);
    for (const bool onScreen : {false, true}) {
        SCOPED_TRACE(onScreen ? "a phone's keyboard" : "the desktop");
        player.game().get<WidgetService>().host().screenKeyboard = onScreen;
        auto* ground = player.find("bg_name");
        ASSERT_NE(ground, nullptr);
        const float rest = ground->getPositionY();
        screen->nameField().attachWithIME();
        EXPECT_EQ(ground->getPositionY(), onScreen ? CreatePlayerNew::kTypingY : rest);
        screen->nameField().closeIME();
        player.settle();
        EXPECT_EQ(ground->getPositionY(), rest);
    }
}

TEST_F(CreatePlayerScreen, AnEmptyNameIsRefusedAndAFailedLoginLowersEveryOverlay) {
    ASSERT_NE(screen, nullptr);
    screen->nameField().setText("");
    player.tap("Btn_star");
    EXPECT_EQ(player.topName(), "CreatePlayerNew");
    auto& loading = player.game().get<LoadingService>();
    loading.showLongLoading();
    loading.showLoading();
    player.game().get<Director>().dispatch(LoginManager::LOGIN_RESULT, s2c::LOGIN_RESULT{1, false});
    EXPECT_EQ(loading.loadingCount(), 0);
    loading.showLoading();
    player.game().get<Director>().dispatch(LoginManager::CREATE_PLAYER_RESULT, s2c::CREATE_PLAYER_RESULT{0});
    EXPECT_EQ(loading.loadingCount(), 1);  // a created hero keeps the overlay for the entry
    player.game().get<Director>().dispatch(LoginManager::CREATE_PLAYER_RESULT, s2c::CREATE_PLAYER_RESULT{5});
    EXPECT_EQ(loading.loadingCount(), 0);
}

}  // namespace
}  // namespace nf::login

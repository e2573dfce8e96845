// The hero pickers on a running client: a filtered list keeps the candidates' order, the last row's empty places take
// no tap, a pick leaves the picker open and the slide-out closes it once it has played; the layout follows the
// variant and a marked hero, each picker sets its own marks, and every layout's picker slides in full size again.
#include <gtest/gtest.h>

#include <functional>

#include "framework/core/Settings.h"
#include "framework/net/Protocol.h"
#include "game/common/AlertManager.h"
#include "game/common/AutoTestManager.h"
#include "game/features/guild_practice/PracticeRoleSelect.h"
#include "game/features/guild_practice/PracticeRoleSelect2.h"
#include "game/model/CardRoleManager.h"
#include "messages/heroes.h"
#include "support/JourneyPlayer.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKTableView.h"

namespace nf::test {
namespace {

// Drives the hero pickers through the alert layers of a running player. The fixture feeds three
// heroes in as server messages, opens a picker with a callback that records the picked ids, and
// reaches into single places of its list. The tests then tap, slide out and watch which layer is
// on top, because a picker counts as closed only when it has left that place. Heroes are known by
// two numbers here: lists and picks use the short id, marks use the long one.
constexpr model::HeroGmId kGm5 = 900005, kGm8 = 900008, kGm11 = 900011;

struct HeroPickerTest : ::testing::Test {
    // The members are built before this body runs, so the player's game is already there to take
    // the messages.
    HeroPickerTest() {
        add(5, kGm5, 3);
        add(8, kGm8, 0);
        add(11, kGm11, 0);
    }
    // A hero arrives as the server would send it, through the protocol. Only the star level
    // differs in effect between the three: hero 5 has 3 stars and should show " +3" after its
    // name, the others have none.
    static void add(int id, model::HeroGmId gm, int star) {
        s2c::HeroRecord r;
        r.id = id, r.userid = gm, r.level = 20, r.quality = 4, r.starlevel = star;
        the<net::Protocol>().dispatch(s2c::OBTAIN_PARTNER{r});
    }
    // The list is filled after the layer is added and before it is shown. The shared pointer given
    // in ends with this call, so the returned raw pointer is good only while the layer stack holds
    // the picker; once it has closed, compare the address and don't follow it.
    template <class Picker>
    Picker* open(std::shared_ptr<Picker> picker, const QKArray<int>& heroes, const std::string& hint = "提示") {
        auto& alerts = the<AlertManager>();
        alerts.addLayer(picker, LayerMode::Block, LayerTween::None);
        picker->initDate(heroes, hint, [this](const std::shared_ptr<model::CardRole>& h) { picked.push_back(h->id); });
        alerts.show();
        player.wait(1);  // the slide-in ends
        return picker.get();
    }
    // Gives null when the place has no item, when the item has no such descendant, or when that
    // node is not a widget.
    static QKWidget* part(const guild_practice::HeroPicker& picker, int index, std::string_view name) {
        auto* item = picker.list().itemAt(index);
        return item ? dynamic_cast<QKWidget*>(item->findDescendant(name)) : nullptr;
    }

    JourneyPlayer player;
    std::vector<int> picked;
};

TEST_F(HeroPickerTest, AFilteredListKeepsItsOrderAPickLeavesThePickerOpenAndTheSlideOutClosesIt) {
    auto* picker = open(makeLayer<guild_practice::PracticeRoleSelect>(), {});
    // The second list names heroes to leave out: 5 goes, 99 matches no candidate and changes
    // nothing, and 11 and 8 stay in the order given rather than sorted.
    picker->initDateByFilter(QKArray<int>{11, 5, 8}, QKArray<int>{5, 99}, "",
                             [this](const std::shared_ptr<model::CardRole>& h) { picked.push_back(h->id); });
    EXPECT_EQ(std::vector<int>(picker->heroes().begin(), picker->heroes().end()), (std::vector<int>{11, 8}));
    EXPECT_FALSE(picker->find("txt_zhiyin1")->isVisible()) << "an empty hint is hidden";
    EXPECT_EQ(picker->perRow(), 5);
    // Two heroes in a row of five leave places 2 to 4 empty. Such a place still has its item and
    // widgets, so they must be hidden and barred from touch one by one.
    ASSERT_TRUE(part(*picker, 2, "panel_info"));
    EXPECT_FALSE(part(*picker, 2, "panel_info")->isVisible()) << "the row's third place is empty";
    EXPECT_FALSE(part(*picker, 2, "btn_pingzhianniu")->isTouchEnabled());
    // Place 0 holds hero 11, which has no stars, so its name must carry no suffix.
    EXPECT_EQ(dynamic_cast<QKLabel*>(part(*picker, 0, "txt_name"))->getText().find(" +"), std::string::npos);

    ASSERT_TRUE(player.tap(*part(*picker, 1, "btn_pingzhianniu")));
    EXPECT_EQ(picked, (std::vector<int>{8}));
    EXPECT_EQ(player.top(), picker) << "the caller decides whether it closes";
    // The second call comes while the first slide-out is still under way and must neither close
    // the picker early nor upset the closing.
    picker->moveOut();
    picker->moveOut();
    EXPECT_EQ(player.top(), picker) << "it slides out first";
    ASSERT_TRUE(player.waitFor([&] { return player.top() != picker; }, "the picker closed"));
    EXPECT_TRUE(player.game().get<AlertManager>().getLayerByName("PracticeRoleSelect") == nullptr);
}

TEST_F(HeroPickerTest, TheLayoutFollowsTheVariantAndOnlyAMarkedTrainerCarriesTheMark) {
    using P = guild_practice::PracticeRoleSelect2;
    EXPECT_EQ(P::layoutOf(1, std::nullopt), P::kReceiverLayout);
    EXPECT_EQ(P::layoutOf(1, kGm8), P::kReceiverLayout) << "the variant comes first";
    // The marked id is optional, so 0 is a value that was given and differs from none at all.
    EXPECT_EQ(P::layoutOf(0, 0), P::kPetLayout) << "a marked id of 0 still takes the pet layout";
    EXPECT_EQ(P::layoutOf(0, std::nullopt), P::kLayout);

    // Places follow the list: place 0 is hero 5, unmarked and with 3 stars, place 1 is the marked
    // hero 8.
    auto* trainer = open(makeLayer<P>(0, kGm8), QKArray<int>{5, 8});
    EXPECT_NE(dynamic_cast<QKLabel*>(part(*trainer, 0, "txt_name"))->getText().find(" +3"), std::string::npos);
    EXPECT_FALSE(part(*trainer, 0, "img_zhan")->isVisible());
    ASSERT_TRUE(part(*trainer, 1, "img_zhan")->isVisible());
    EXPECT_EQ(dynamic_cast<QKImage*>(part(*trainer, 1, "img_zhan"))->getTexture(), P::kMarkPicture);
    trainer->moveOut();
    ASSERT_TRUE(player.waitFor([&] { return player.top() != trainer; }, "the picker closed"));

    // The id 0 belongs to neither hero, so this picker has the pet layout but no mark on either
    // place.
    auto* none = open(makeLayer<P>(0, 0), QKArray<int>{5, 8});
    EXPECT_FALSE(part(*none, 0, "img_zhan")->isVisible());
    EXPECT_FALSE(part(*none, 1, "img_zhan")->isVisible());
    none->moveOut();
    ASSERT_TRUE(player.waitFor([&] { return player.top() != none; }, "the picker closed"));

    // The practice picker marks a hero of the main line-up.
    the<model::CardRoleManager>().getRoleById(11)->pos = 3;
    // No marked id is passed here: the mark has to come from the line-up position just given to
    // hero 11. This variant also has four places to a row, where the default one has five.
    auto* practice = open(makeLayer<guild_practice::PracticeRoleSelect>(1), QKArray<int>{11, 8});
    EXPECT_EQ(practice->perRow(), 4);
    EXPECT_TRUE(part(*practice, 0, "img_zhan")->isVisible());
    EXPECT_FALSE(part(*practice, 1, "img_zhan")->isVisible());
    player.takeFaults();
}

TEST_F(HeroPickerTest, InTestModeTheTrainerPickerNamesItsListByLengthAndItsItemsByPlace) {
    // Test mode is switched on before the picker is opened, so that it is already in force when
    // the list and its items are built.
    player.game().get<Settings>().autoTest = true;
    player.game().get<AutoTestManager>().restart();
    auto* trainer = open(makeLayer<guild_practice::PracticeRoleSelect2>(0, kGm8), QKArray<int>{5, 8, 11});
    ASSERT_TRUE(trainer->list().view());
    EXPECT_EQ(trainer->list().view()->getName(), "tableViewLen_3");
    for (int i = 0; i < 4; ++i)  // the row's empty fourth place too
        EXPECT_EQ(trainer->list().itemAt(i)->getName(), "panel_" + std::to_string(i + 1));
    auto* practice = open(makeLayer<guild_practice::PracticeRoleSelect>(), QKArray<int>{5, 8});
    // This list holds two heroes, so "tableViewLen_2" is the name it would carry if this picker
    // followed the same naming.
    EXPECT_NE(practice->list().view()->getName(), "tableViewLen_2") << "only the second picker is named";
    player.takeFaults();
}

// A picker is built for each opening, but one shown again (kept by the screen stack) slides in once more: its
// closing must leave its panel as large as it found it, since the opening's scale keys multiply that scale.
TEST_F(HeroPickerTest, EveryLayoutsPickerClosesAtFullSizeAndAKeptOneOpensFullSizeAgain) {
    // The maker is a function so that each picker is built only when its turn comes. The panel is
    // named per case because the pet layout calls its sliding panel differently; the layout name
    // serves only the failure messages.
    struct Case {
        std::function<std::shared_ptr<guild_practice::HeroPicker>()> make;
        std::string_view layout, panel;
    };
    const Case cases[] = {
        {[] { return makeLayer<guild_practice::PracticeRoleSelect>(); }, "PracticeRoleSelect", "panel_drawer"},
        {[] { return makeLayer<guild_practice::PracticeRoleSelect>(1); }, "RoleAccept", "panel_drawer"},
        {[] { return makeLayer<guild_practice::PracticeRoleSelect2>(); }, "PracticeRoleSelect2", "panel_drawer"},
        {[] { return makeLayer<guild_practice::PracticeRoleSelect2>(1); }, "SmritiAccept", "panel_drawer"},
        {[] { return makeLayer<guild_practice::PracticeRoleSelect2>(0, 0); }, "PetChooseRole",
         "Panel_PracticeRoleSelect_1"},
    };
    for (const Case& c : cases) {
        auto* picker = open(c.make(), QKArray<int>{5, 8});
        // The panel is held by a shared pointer because its scale is read again after the picker
        // has closed, when the picker itself may be gone.
        const engine::NodePtr panel = picker->find(c.panel)->shared();
        EXPECT_FLOAT_EQ(panel->getScaleX(), 1.0f) << c.layout << " opened";
        picker->moveOut();
        ASSERT_TRUE(player.waitFor([&] { return player.top() != picker; }, "the picker closed")) << c.layout;
        EXPECT_FLOAT_EQ(panel->getScaleX(), 1.0f) << c.layout << " closed";
    }

    // The road of a kept picker: opened through the screen stack's cache, closed, opened again.
    auto& alerts = the<AlertManager>();
    // One closing that left the panel at half size would make the next opening half size too, and
    // the one after that smaller still, so several rounds are needed to see it.
    for (int round = 1; round <= 3; ++round) {
        auto& kept = alerts.addLayerToQueueAndCacheByFile(guild_practice::PracticeRoleSelect2::kPath, LayerMode::Block,
                                                          LayerTween::None);
        auto& picker = dynamic_cast<guild_practice::PracticeRoleSelect2&>(kept);
        // No callback is needed, as nothing is tapped in this loop.
        picker.initDate(QKArray<int>{5, 8}, "提示", nullptr);
        alerts.show();
        player.wait(1);
        ASSERT_EQ(player.top(), &picker) << "opening " << round;
        // The panel is looked up anew in each round, after the slide-in has had its second to end.
        EXPECT_FLOAT_EQ(picker.find("panel_drawer")->getScaleX(), 1.0f) << "opening " << round;
        EXPECT_EQ(int{picker.find("panel_drawer")->getOpacity()}, 255) << "opening " << round;
        picker.moveOut();
        ASSERT_TRUE(player.waitFor([&] { return player.top() != &picker; }, "the picker closed"));
    }
}

}  // namespace
}  // namespace nf::test

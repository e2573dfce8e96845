// The function-unlocked popup on a running client: the description beside the picture or alone, the title image,
// each function's own poster, dismissing it for good, and being guided when no guide may start.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/common/AlertManager.h"
#include "game/data/PlayerGuideTable.h"
#include "game/features/guide/FunctionOpenLayer.h"
#include "game/features/guide/PlayerGuideManager.h"
#include "game/model/MainPlayer.h"
#include "support/JourneyPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::test {
namespace {

constexpr int kWithPicture = 10;

struct FunctionOpenLayerTest : ::testing::Test {
    FunctionOpenLayerTest() : player({.start = JourneyOptions::Start::Blank}) {
        guides().bOpenGuide = true;
        player.game().get<model::MainPlayer>().setGuideList("_");
    }
    guide::PlayerGuideManager& guides() { return player.game().get<guide::PlayerGuideManager>(); }
    void open(int id) { open(*data::PlayerGuideData().objectByID(id)); }
    void open(const data::PlayerGuideRow& row) {
        guide::FunctionOpenLayer::open(row);
        ASSERT_TRUE(player.waitFor("FunctionOpenLayer"));
        player.settle();
    }
    bool shown(std::string_view path) const {
        auto* widget = player.find(path);
        return widget && widget->isVisible();
    }
    std::string text(std::string_view path) const {
        auto* label = dynamic_cast<QKLabel*>(player.find(path));
        return label ? label->getString() : "<missing>";
    }
    std::string image(std::string_view path) const {
        auto* picture = dynamic_cast<QKImage*>(player.find(path));
        return picture ? picture->getTexture() : "<missing>";
    }
    JourneyPlayer player;
};

TEST_F(FunctionOpenLayerTest, TheDescriptionStandsBesideThePictureOrAloneUnderTheGuidesTitle) {
    const auto& recruit = *data::PlayerGuideData().objectByID(kWithPicture);
    open(kWithPicture);
    EXPECT_TRUE(shown("txt_youtubiao"));
    EXPECT_EQ(text("txt_youtubiao"), recruit.des);
    EXPECT_TRUE(shown("icon_main"));
    EXPECT_EQ(image("icon_main"), recruit.pic);
    EXPECT_FALSE(shown("txt_meitubiao"));
    EXPECT_EQ(image("Img_biaoti"), "ui_new/guide/" + std::to_string(recruit.title_id) + ".png");
    player.checkScreen();
    the<AlertManager>().closeAll();
    player.settle();

    // Every function of the starter pack has a poster; a pack's row may come without one.
    data::PlayerGuideRow plain = recruit;
    plain.pic.clear();
    open(plain);
    EXPECT_TRUE(shown("txt_meitubiao"));
    EXPECT_EQ(text("txt_meitubiao"), plain.des);
    EXPECT_FALSE(shown("txt_youtubiao"));
    EXPECT_FALSE(shown("icon_main"));
    player.checkScreen();
}

// A card a player meets is never blank: every row the popup offers has its text beside a poster of its own, and a
// title of its own rather than the fallback's 新功能开启.
TEST_F(FunctionOpenLayerTest, EachFunctionTheGuidesIntroduceShowsItsTextBesideAPosterOfItsOwn) {
    std::set<std::string> posters;
    for (const data::PlayerGuideRow& row : data::PlayerGuideData()) {
        if (!row.isFunctionGuide()) continue;  // a step of the tutorial's road, offered by no popup
        open(row);
        EXPECT_NE(row.title_id, 0) << row.name;
        EXPECT_FALSE(row.des.empty()) << row.name;
        EXPECT_EQ(text("txt_youtubiao"), row.des) << row.name;
        EXPECT_TRUE(shown("icon_main")) << row.name;
        EXPECT_EQ(image("icon_main"), row.pic) << row.name;
        EXPECT_TRUE(posters.insert(row.pic).second) << row.name << " shares " << row.pic;
        player.checkScreen();  // a poster path without a picture is a fault
        the<AlertManager>().closeAll();
        player.settle();
    }
    EXPECT_FALSE(posters.empty()) << "no function guide in the table";
}

TEST_F(FunctionOpenLayerTest, BeingGuidedWhenNoGuideMayStartKeepsItOpenAndDismissingCountsTheGuideDone) {
    open(kWithPicture);
    ASSERT_FALSE(guides().GetOpenFunctionGuideInfo()) << "a new player is below the recruit guide's level";
    ASSERT_TRUE(player.tap("okBtn"));
    player.settle();
    EXPECT_EQ(player.topName(), "FunctionOpenLayer");
    EXPECT_EQ(guides().now_functionId, 0);

    ASSERT_TRUE(player.tap("cancelBtn"));
    ASSERT_TRUE(player.waitFor([&] { return player.topName() != "FunctionOpenLayer"; }, "the popup closed"));
    EXPECT_TRUE(guides().isGuideFunctionOpen(kWithPicture));
    EXPECT_EQ(player.game().get<model::MainPlayer>().getGuideList(), "_10_");
}

}  // namespace
}  // namespace nf::test

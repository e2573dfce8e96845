// Layouts as the player sees them: the sample popup compiled from its short source, drawn off screen and saved as
// build/.../layout_sample_stage.png for a person to look at; a few pixels check that frame, slots and buttons drew.
#include <gtest/gtest.h>

#include "engine/FileUtils.h"
#include "engine/GfxFixture.h"
#include "framework/core/Game.h"
#include "framework/ui/FourVersions.h"
#include "framework/ui/QKUIBase.h"
#include "support/Content.h"
#include "widgets/QKButton.h"
#include "widgets/QKPanel.h"

namespace nf {
namespace {

using engine::test::GfxTest;

class LayoutPicture : public GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        test::useContentArt(*assets_);
        files_.setSearchPaths({test::contentDir().string() + "/"});
    }

    /// The layout on a screen of the design size, behind it a dark backdrop as a popup's veil gives.
    std::shared_ptr<QKPanel> screen(std::string_view path) {
        auto backdrop = QKPanel::create();
        backdrop->setSize(1136, 640);
        backdrop->setBackGroundColorType(QK_LAYOUT_COLOR_SOLID);
        backdrop->setBackGroundColor({60, 52, 44});
        backdrop->addChild(loader_.createUIByLayout(path));
        backdrop->doLayout();
        return backdrop;
    }

    engine::FileUtils files_;
    Game game_;
    QKUIBase& loader_ = game_.emplace<QKUIBase>();
};

TEST_F(LayoutPicture, TheSampleStagePopupDrawsLikeTheLook) {
    auto backdrop = screen("uiconfig_zelqor_new.theme.sample_stage");
    auto* root = dynamic_cast<QKWidget*>(backdrop->getChildByName("root"));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getSize(), (Size{1136, 640})) << "the root fills the screen";
    auto* attack = dynamic_cast<QKButton*>(root->getChildByName("btn_attack"));
    ASSERT_TRUE(attack);
    EXPECT_EQ(attack->getText(), "挑战");
    for (int i = 1; i <= 9; ++i) EXPECT_TRUE(root->getChildByName("panel_item" + std::to_string(i))) << i;

    auto target = draw(*backdrop, 1136, 640);
    EXPECT_TRUE(target->saveToFile(*renderer_, test::contentDir().string() + "/../layout_sample_stage.png"));
    // The challenge button is cinnabar, the frame's ground is paper, and outside the frame the backdrop shows.
    const Vec2 button = attack->convertToWorldSpace({attack->getSize().width / 2, attack->getSize().height / 2 + 12});
    const auto red = target->pixelAt(*renderer_, static_cast<int>(button.x), 640 - static_cast<int>(button.y));
    EXPECT_GT(red.r, red.g + 40);
    const auto paper = target->pixelAt(*renderer_, 568, 640 - 150);
    EXPECT_GT(paper.r, 200);
    const auto outside = target->pixelAt(*renderer_, 40, 320);
    EXPECT_EQ(outside.r, 60);
}

TEST_F(LayoutPicture, OneScreenInEveryVersionDrawsTheSamePicture) {
    const std::string_view documents[] = {test::kScreenV1, test::kScreenV2, test::kScreenExport, test::kScreenAlpha};
    std::vector<std::shared_ptr<engine::RenderTexture>> pictures;
    for (std::size_t i = 0; i < std::size(documents); ++i) {
        const std::string path = "screen.v" + std::to_string(i);
        loader_.addDocument(path, *Value::parseJson(documents[i]));
        auto root = loader_.createUIByLayout(path);
        ASSERT_TRUE(root) << path;
        pictures.push_back(draw(*root, 400, 300));
    }
    int differing = 0;
    for (int y = 0; y < 300; y += 3)
        for (int x = 0; x < 400; x += 3) {
            const auto a = pictures[0]->pixelAt(*renderer_, x, y);
            for (std::size_t i = 1; i < pictures.size(); ++i) {
                const auto b = pictures[i]->pixelAt(*renderer_, x, y);
                if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) ++differing;
            }
        }
    EXPECT_EQ(differing, 0);
    const auto jade = pictures[0]->pixelAt(*renderer_, 10, 10);
    EXPECT_GT(jade.g, jade.r + 40) << "the panel's own colour drew";
}

// The developer test layout (the version-less form) is drawn for a person to look at: its ground, twelve buttons,
// two text fields and the send button (build/.../layout_TestLayer.png).
TEST_F(LayoutPicture, TheDeveloperTestLayoutDraws) {
    auto backdrop = screen("TestLayer");
    auto* send = dynamic_cast<QKButton*>(backdrop->getChildByName("btn_click"));
    ASSERT_TRUE(send);
    auto target = draw(*backdrop, 1136, 640);
    EXPECT_TRUE(target->saveToFile(*renderer_, test::contentDir().string() + "/../layout_TestLayer.png"));
    const Vec2 middle = send->convertToWorldSpace({send->getSize().width / 2, send->getSize().height / 2});
    const auto jade = target->pixelAt(*renderer_, static_cast<int>(middle.x), 640 - static_cast<int>(middle.y));
    EXPECT_GT(jade.g, jade.r) << "the send button's own picture";
}

}  // namespace
}  // namespace nf

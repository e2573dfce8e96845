// Bond notices: the titles of one update in one toast, a batch 400 ms apart, whole titles compared, and bond toasts
// and plain toasts side by side without either counting as a screen.
#include "game/common/FateMessage.h"

#include <gtest/gtest.h>

#include "KitFixture.h"
#include "widgets/QKLabel.h"

namespace nf {
namespace {

struct FateMessageTest : test::KitFixture {
    FateMessageTest() { town = run(); }
    // Picks the layers by class name, so plain toasts are passed over, and returns the texts in
    // the order of the child layers, oldest toast first.
    std::vector<std::string> fateTexts() const {
        std::vector<std::string> texts;
        for (const auto& layer : town->getBaseLayer()->childLayers())
            if (layer->className() == "FateMessage") texts.push_back(layer->find<QKLabel>("text")->getText());
        return texts;
    }
    void wait(double ms) {
        // Advances in steps of 50 ms instead of one long frame, so timers due at different moments
        // fire in turn. 350 ms make seven frames.
        for (double t = 0; t < ms; t += 50) frame(0.05);
    }
    std::shared_ptr<BaseScene> town;
};

TEST_F(FateMessageTest, TitlesOfOneUpdateShareOneToastEachOnce) {
    fateMessage("金兰之交");
    fateMessage("师徒");
    fateMessage("金兰之交");
    EXPECT_TRUE(fateTexts().empty()) << "the toast waits for the timers";
    frame();
    frame();
    // The title sent twice appears once, at the place of its first arrival.
    EXPECT_EQ(fateTexts(), (std::vector<std::string>{"金兰之交、师徒"}));
}

TEST_F(FateMessageTest, ATitleInsideALongerPendingTitleIsStillAnnounced) {
    fateMessage("金兰之交");
    // A search for this title in the joined text would find it inside the longer one and drop it,
    // hence the comparison of whole titles.
    fateMessage("金兰");
    frame();
    frame();
    EXPECT_EQ(fateTexts(), (std::vector<std::string>{"金兰之交、金兰"}));
}

TEST_F(FateMessageTest, ABatchComesOneToastAfterAnotherWithoutRepeats) {
    // The toasts are due at 400, 800 and 1200 ms, and the checks come at 350, 450, 850 and 1250.
    // The repeated title uses up no turn: if it did, the last one would come only at 1600.
    fateMessageDelay({"甲", "乙", "甲", "丙"});
    wait(350);
    EXPECT_TRUE(fateTexts().empty());
    wait(100);
    EXPECT_EQ(fateTexts(), (std::vector<std::string>{"甲"}));
    wait(400);
    EXPECT_EQ(fateTexts(), (std::vector<std::string>{"甲", "乙"}));
    wait(400);
    EXPECT_EQ(fateTexts(), (std::vector<std::string>{"甲", "乙", "丙"}));
}

TEST_F(FateMessageTest, BondAndPlainToastsStandTogetherAndNeitherIsTheTopScreen) {
    auto popup = makeLayer<BaseLayer>();
    popup->setClassName("SomePopup");
    alerts->addLayer(popup, LayerMode::BlockAndGray);
    alerts->show();
    showFateToast("金兰之交");
    toastMessage("普通提示");
    EXPECT_EQ(fateTexts().size(), 1u) << "a plain toast leaves the bond toast in place";
    EXPECT_EQ(town->getTopLayer(), popup.get());
}

TEST_F(FateMessageTest, TheStripGrowsWithTheTitleUpToTheLayoutWidth) {
    auto* shortOne = showFateToast("师徒");
    // Two characters give a strip of 400, and the thirty below reach 600.
    EXPECT_EQ(shortOne->find("bg")->getSize().width, 400);
    auto* longOne = showFateToast("一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十");
    EXPECT_EQ(longOne->find("bg")->getSize().width, 600);
    auto* text = longOne->find("text");
    // The text is placed by its centre, so its left edge lies half its width to the left. The
    // heading has to stand at that edge and move with it as the text grows.
    EXPECT_EQ(longOne->find("text_title")->getPositionX(), text->getPositionX() - text->getSize().width / 2);
}

}  // namespace
}  // namespace nf

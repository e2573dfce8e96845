// The read-only popups: a rule laid out from the top of its scrolling area, a tip whose time left counts down and
// stops at zero, and a notice that closes before it runs the opener's handlers.
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "game/common/NoticeLayer.h"
#include "game/common/RuleLayer.h"
#include "game/common/TipsMessage.h"
#include "game/data/RuleTables.h"
#include "game/data/TextsFormat.h"
#include "widgets/QKLabel.h"
#include "widgets/QKScrollView.h"

namespace nf {
namespace {

using data::stringUtils::format;

struct InfoPopupsTest : test::DialogFixture {
    // Collects the labels in child order. The dynamic_cast skips children that are not labels, and
    // an empty result means that no rule is laid out.
    std::vector<QKLabel*> ruleLines(RuleLayer& rule) {
        std::vector<QKLabel*> lines;
        for (auto* child : rule.find<QKPanel>("scrollview.infoLayer")->widgetChildren())
            if (auto* label = dynamic_cast<QKLabel*>(child)) lines.push_back(label);
        return lines;
    }
};

TEST_F(InfoPopupsTest, AShortRuleStartsAtTheTopOfItsViewWithTheFirstLineHighest) {
    common->showRuleLyaer("bangpaihoushan");
    // The rule is opened through the manager, which gives nothing back here, so the test fetches
    // it as the top layer.
    auto& rule = *dynamic_cast<RuleLayer*>(alerts->getTopLayer());
    const auto lines = ruleLines(rule);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines.back()->getText(), data::RuleInfoData().objectByID(1)->describe) << "built from the last line up";
    // Since the lines are added from the last one up, back() is the rule's first line and front()
    // its last. A greater y is higher on the screen.
    EXPECT_GT(lines.back()->getPositionY(), lines.front()->getPositionY());
    EXPECT_EQ(lines.front()->getColor(), (Color3{0x2b, 0x24, 0x20})) << "#FFFFFF keeps the text area's colour";
    EXPECT_EQ(lines.back()->getColor(), (Color3{0xC8, 0x10, 0x2E}));
    auto* view = rule.find<QKScrollView>("scrollview");
    auto* content = rule.find<QKPanel>("scrollview.infoLayer");
    const float height = content->getSize().height;
    // Only content shorter than the view can show the alignment to the top, so the test stops here
    // if the rule has grown too long.
    ASSERT_LT(height, view->getContentSize().height);
    // Positions count from the bottom: in a view of 400, content of 150 has to sit at 250 to touch
    // the top.
    EXPECT_EQ(content->getPositionY(), view->getContentSize().height - height);
    // The scrolling area is kept at least as high as the view and does not shrink to the short
    // content.
    EXPECT_EQ(view->getInnerContainerSize().height, view->getContentSize().height);

    rule.loadRuleId("no such rule");
    EXPECT_TRUE(ruleLines(rule).empty()) << "an unknown key leaves the popup empty";
}

TEST_F(InfoPopupsTest, TheTipsTimeLeftCountsDownToZeroAndASecondCountReplacesTheFirst) {
    // 90061 is 86400 + 3600 + 60 + 1, so each of the four parts is 1. Under a day the other text
    // is used, which has no part for days.
    EXPECT_EQ(TipsMessage::leftTime(90061), *format(data::text("tipsMessage_lefttime2"), 1, 1, 1, 1));
    EXPECT_EQ(TipsMessage::leftTime(59), *format(data::text("tipsMessage_lefttime1"), 0, 0, 59));
    auto& tip = TipsMessage::open("双倍经验", "经验翻倍中");
    EXPECT_FALSE(tip.find("txt_time")->isVisible());
    tip.setText("双倍经验", "经验翻倍中", 100);
    // If the count from 100 went on beside the new one, it would keep writing its own time over
    // the zero expected below.
    tip.setText("双倍经验", "经验翻倍中", 2);
    // At sixty frames a second this is about five seconds: past the end of the count from 2, far
    // short of the one from 100.
    for (int f = 0; f < 61 * 5; ++f) frame();
    EXPECT_TRUE(tip.find("txt_time")->isVisible());
    EXPECT_EQ(tip.find<QKLabel>("txt_time")->getText(), TipsMessage::leftTime(0));
}

TEST_F(InfoPopupsTest, TheNoticeClosesBeforeItsHandlersRun) {
    auto& notice = alerts->addLayerByFile<NoticeLayer>(NoticeLayer::kPath, LayerMode::BlockAndGray);
    alerts->show();
    notice.setTitle("维护公告");
    notice.setMsg({"第一行", "第二行"});
    EXPECT_EQ(notice.find<QKLabel>("txt_message2")->getText(), "第二行");
    // Each handler notes which layer is on top when it runs. One entry shows that only one of the
    // two handlers ran, and a null entry shows that the notice had already gone by then.
    std::vector<BaseLayer*> topWhenRun;
    notice.setBtnHandle([&] { topWhenRun.push_back(alerts->getTopLayer()); },
                        [&] { topWhenRun.push_back(alerts->getTopLayer()); });
    tap(notice, "Btn_close");
    ASSERT_EQ(topWhenRun.size(), 1u);
    EXPECT_EQ(topWhenRun[0], nullptr);

    auto& plain = alerts->addLayerByFile<NoticeLayer>(NoticeLayer::kPath, LayerMode::BlockAndGray);
    alerts->show();
    // The close handler is left out here; only the button's is given.
    plain.setBtnHandle([] {});
    tap(plain, "Btn_close");
    EXPECT_EQ(alerts->getTopLayer(), nullptr) << "without a close handler it just closes";
}

}  // namespace
}  // namespace nf

// What a player sees wrong in a popup's frame: a part outside it, texts over each other, a row with nothing in it, a
// band across it with nothing in it, a close button off its corner, a button or a box that touches or runs over
// another box or a text, a row's button out past its row, tiles over each other. First on a small frame built for
// each fault, then over the popups as the tour opens them, each in the look its tour entry gives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string_view>

#include "game/common/AlertManager.h"
#include "game/common/BaseLayer.h"
#include "support/JourneyPlayer.h"
#include "support/PopupLayout.h"
#include "support/Tour.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"

namespace nf::test {
namespace {

// A frame 400 by 300 (y up): a title line, an inset filling the middle, an OK button at the bottom, and the close
// button on the top right corner.
struct Frame {
    Frame() {
        frame->setAnchorPoint({0, 0});
        frame->setPosition({100, 100});
        frame->setSize({400, 300});
        title = label("title", "现状", {20, 260});
        inset = panel("inset", {20, 70}, {360, 180});
        ok = button("btn_ok", {200, 35}, {120, 44});
        close = button("btn_close", {394, 294}, {52, 52});
    }
    QKLabel* label(const char* name, const char* text, Vec2 at) {
        auto l = QKLabel::create();
        l->setName(name);
        l->setAnchorPoint({0, 0});
        l->setText(text);
        l->setPosition(at);
        frame->addChild(l);
        return l.get();
    }
    QKPanel* panel(const char* name, Vec2 at, Size size) {
        auto p = QKPanel::create();
        p->setName(name);
        p->setAnchorPoint({0, 0});
        p->setBackGroundImage("theme/inset.png");
        p->setSize(size);
        p->setPosition(at);
        frame->addChild(p);
        return p.get();
    }
    QKButton* button(const char* name, Vec2 at, Size size, engine::Node* parent = nullptr) {
        auto b = QKButton::create();
        b->setName(name);
        b->setTextureNormal("theme/button_cinnabar.png");
        b->ignoreContentAdaptWithSize(false);
        b->setSize(size);
        b->setPosition(at);
        (parent ? parent : frame.get())->addChild(b);
        return b.get();
    }
    /// A row on the inset, 300 by 50, with its button at (x, 25) in it.
    void row(float buttonX) {
        auto* plate = panel("img_row", {40, 180}, {300, 50});
        button("btn_row", {buttonX, 25}, {80, 40}, plate);
    }

    std::shared_ptr<QKPanel> frame = QKPanel::create();
    QKLabel* title;
    QKPanel* inset;
    QKButton *ok, *close;
};

/// A wheel's ground, 140 across, turned 10 degrees about its middle at the given place.
void turnedWheel(Frame& f, Vec2 middle) {
    auto* wheel = f.panel("img_wheel", middle, {140, 140});
    wheel->setAnchorPoint({0.5f, 0.5f});
    wheel->setRotation(10);
}

std::string joined(const std::vector<std::string>& faults) {
    std::string out;
    for (const auto& f : faults) out += f + "\n";
    return out;
}

TEST(PopupLayoutCheck, EachFaultOfAFrameIsNamedAndASoundFrameHasNone) {
    JourneyPlayer player;  // the fonts that size the texts
    struct Case {
        const char* what;
        std::function<void(Frame&)> spoil;
        const char* fault;  // empty: none
    };
    const Case cases[] = {
        {"sound", [](Frame&) {}, ""},
        {"sound, with a row's button on its plate, tiles apart, a caption laid over the OK button, a tab on the "
         "inset's edge and a chest on a bar",
         [](Frame& f) {
             f.row(250);
             f.panel("img_tile1", {40, 90}, {80, 80});
             f.panel("img_tile2", {124, 90}, {80, 80});
             f.label("txt_on_ok", "确定", {180, 22});
             f.button("tab1", {200, 272}, {100, 44});
             f.panel("img_bar", {220, 140}, {140, 20});
             f.button("btn_chest", {290, 150}, {40, 40});
         },
         ""},
        {"a price box on the OK button's edge",
         [](Frame& f) {
             f.panel("img_price_bg", {140, 57}, {120, 36});
         },
         "the button btn_ok (240, 113) to (360, 157) touches the box img_price_bg"},
        {"a text over the OK button's edge",
         [](Frame& f) {
             f.label("txt_tip", "说明文字", {240, 30});
         },
         "the text txt_tip \"说明文字\" runs over the button btn_ok"},
        {"a row's button out past its row", [](Frame& f) { f.row(300); }, "the button btn_row runs 40 past img_row"},
        {"sound, with tiles turned round a wheel whose boxes meet, and a button in a box's corner, where the squares "
         "meet nothing",
         [](Frame& f) {
             f.button("btn_tile1", {150, 160}, {60, 60})->setRotation(45);
             f.button("btn_tile2", {220, 130}, {60, 60})->setRotation(45);
             f.button("btn_help", {108, 202}, {30, 30});
         },
         ""},
        {"two turned tiles over each other",
         [](Frame& f) {
             f.button("btn_tile1", {150, 160}, {60, 60})->setRotation(45);
             f.button("btn_tile2", {190, 160}, {60, 60})->setRotation(45);
         },
         "the buttons btn_tile1"},
        {"sound, with a wheel's ground turned beside a box its turned box runs into and the round wheel does not, "
         "and a tile's count inside its turned neighbour's box, clear of the square",
         [](Frame& f) {
             f.inset->setSize({200, 180});
             turnedWheel(f, {295, 160});
             f.button("btn_tile1", {80, 160}, {60, 60})->setRotation(45);
             f.button("btn_tile2", {150, 130}, {60, 60})->setRotation(45);
             f.label("txt_number", "10", {106, 160});
         },
         ""},
        {"a wheel's ground turned into a box",
         [](Frame& f) {
             f.inset->setSize({200, 180});
             turnedWheel(f, {285, 160});
         },
         "the boxes inset (120, 170) to (320, 350) and img_wheel"},
        {"a count run onto a turned tile's square",
         [](Frame& f) {
             f.button("btn_tile2", {220, 130}, {60, 60})->setRotation(45);
             f.label("txt_number", "10", {165, 125});
         },
         "the text txt_number \"10\" runs over the button btn_tile2"},
        {"two tiles over each other",
         [](Frame& f) {
             f.panel("img_tile1", {40, 90}, {80, 80});
             f.panel("img_tile2", {110, 90}, {80, 80});
         },
         "the boxes img_tile1 (140, 190) to (220, 270) and img_tile2 (210, 190) to (290, 270) run over each other"},
        {"a text past the right edge",
         [](Frame& f) {
             f.label("txt_far", "一行过长的说明文字", {330, 150});
         },
         "txt_far stands outside the frame"},
        {"two texts over each other",
         [](Frame& f) {
             f.label("txt_over", "现状", {30, 264});
         },
         "stand over each other"},
        {"a row with only empty texts",
         [](Frame& f) {
             auto* row = f.panel("img_open", {20, 20}, {200, 40});
             auto empty = QKLabel::create();
             row->addChild(empty);
         },
         "img_open is an empty row"},
        {"the middle left empty", [](Frame& f) { f.inset->setVisible(false); }, "across the frame shows nothing"},
        {"the close button off the corner",
         [](Frame& f) {
             f.close->setPosition({430, 320});
         },
         "stands off the frame's corner"},
    };
    for (const auto& c : cases) {
        Frame f;
        c.spoil(f);
        const std::string faults = joined(popupLayoutFaults(*f.frame));
        if (std::string_view(c.fault).empty())
            EXPECT_EQ(faults, "") << c.what;
        else
            EXPECT_NE(faults.find(c.fault), std::string::npos) << c.what << ":\n" << faults;
    }
}

std::vector<std::string> faultsOf(const TourEntry& entry) {
    JourneyPlayer player(tourOptions(entry, kTourWidths[0]));
    if (!openTourEntry(player, entry)) return {"does not open"};
    player.takeFaults();  // the tour's own checks are the tour's
    const QKWidget* frame = topPopupFrame(player);
    if (!frame) return {"is no popup"};
    return popupLayoutFaults(*frame);
}

TEST(PopupLayout, PopupsKeepToTheirFramesWithNoEmptyRowsOrBands) {
    const std::string_view popups[] = {
        "logic.pay.PayResultLayer",
        "logic.pay.PayResultLayer#doubled",
        "logic.main.MainLevelUpLayer",
        "logic.main.MainLevelUpLayer#quiet",
        "logic.climb.CarbonNotOpenLayer",
        "logic.role_new.MeridianLayer",
        "logic.pay.VipLayer",
        "logic.pay.NeedPayLayer",
        "logic.pay.NeedFirstPayLayer",
        "logic.common.OperateSure",
        "logic.common.OperateSure#OperateSure2",
        "logic.common.OperateSureTip",
        "logic.common.WarningLayer",
        "logic.common.ResGetWayLayer",
    };
    const auto entries = tourEntries();
    for (const std::string_view path : popups) {
        const auto entry =
            std::find_if(entries.begin(), entries.end(), [&](const TourEntry& e) { return e.path == path; });
        ASSERT_NE(entry, entries.end()) << path << " has no tour entry";
        const std::string faults = joined(faultsOf(*entry));
        EXPECT_EQ(faults, "") << path;
    }
}

// A claim's reward band over the panel that gave it leaves the panel in sight, dim beneath it, with no close button
// of its own in sight; the smithy's hero choice, whose title rises level with the smithy's, takes it out of sight.
TEST(PopupLayout, AClaimsRewardsStandOverThePanelThatGaveThem) {
    struct Case {
        std::string_view path;
        bool beneathInSight;
    };
    const Case cases[] = {{"logic.task.DailyTaskLayer#rewards", true},
                          {"logic.sevendays.SevenDaysLayer#rewards", true},
                          {"logic.gameactivity.FourteenDayLayer#rewards", true},
                          {"logic.smithy.SmithyWearLayer#over", false}};
    const auto entries = tourEntries();
    for (const Case& c : cases)
        for (const int width : kTourWidths) {
            SCOPED_TRACE(::testing::Message() << c.path << " at " << width);
            const auto entry =
                std::find_if(entries.begin(), entries.end(), [&](const TourEntry& e) { return e.path == c.path; });
            ASSERT_NE(entry, entries.end());
            JourneyPlayer player(tourOptions(*entry, width));
            ASSERT_TRUE(openTourEntry(player, *entry));
            const auto opened = player.game().get<AlertManager>().openLayers();
            ASSERT_GE(opened.size(), 2u);
            const BaseLayer& beneath = *opened[opened.size() - 2];
            const auto* frame = dynamic_cast<const QKWidget*>(beneath.ui()->findDescendant("panel_frame"));
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(inSight(*frame), c.beneathInSight);
            const QKButton* close = closeButtonOf(*frame);
            EXPECT_TRUE(!close || !inSight(*close)) << "one close button in sight";
            EXPECT_EQ(stackFaults(player), std::vector<std::string>{});
        }
}

}  // namespace
}  // namespace nf::test

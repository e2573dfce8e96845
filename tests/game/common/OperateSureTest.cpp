// The shared confirm dialogs on their built layouts: defaults, OK closing before its handler, cancel handlers that
// keep the dialog, the new player's funnel reports, rich messages and the tip dialog's check box.
#include "game/common/OperateSure.h"

#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "engine/Assets.h"
#include "game/common/TuhaoPopLayer.h"
#include "game/common/kit/TypedText.h"
#include "game/data/RewardDisplay.h"
#include "game/data/Texts.h"
#include "game/features/encounters/GambleZXSure.h"
#include "messages/common.h"
#include "widgets/QKButton.h"
#include "widgets/QKCheckBox.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKRichText.h"
#include "widgets/QKTextField.h"
#include "widgets/WidgetHost.h"

namespace nf {
namespace {

// Drives the shared confirm dialogs through `common`, which opens them as layers on `alerts`, and
// checks both what they show and what their callers get back. A typical test sets the player's
// state, opens a dialog with options, reads its widgets by name, taps a button, then compares what
// the handlers recorded with the layer left on top. The struct adds nothing to `DialogFixture`; it
// gives the group its name, and gtest builds a new one for each test, so levels, bags and open
// dialogs do not leak between tests. Text cutting needs no dialog and runs as a plain `TEST`.
struct OperateSureTest : test::DialogFixture {};

TEST_F(OperateSureTest, WithoutOptionsTheDefaultLayoutClosesOnTheVeilAndOkClosesBeforeItsHandler) {
    SureOptions options;
    OperateSure::fillDefaults(options);
    EXPECT_EQ(options.uiconfig, "common/OperateSure");
    EXPECT_EQ(options.showtype, LayerMode::BlockAndGrayClose);
    EXPECT_EQ(options.tweentype, LayerTween::Tween1);

    // Records the top layer at the moment the handler runs. Looking after the tap could not tell a
    // dialog closed before its handler from one closed after it, and a handler that opens another
    // dialog depends on that order.
    std::vector<BaseLayer*> topWhenRun;
    auto& dialog = common->showOperateSureLayer([&](const std::any&) { topWhenRun.push_back(alerts->getTopLayer()); });
    EXPECT_EQ(alerts->getTopLayer(), &dialog);
    EXPECT_EQ(dialog.find<QKLabel>("txt_message")->getText(), data::text("common_sure_ask"));
    EXPECT_EQ(dialog.toScene.lock().get(), town.get());
    tap(dialog, "btn_ok");
    // An assertion rather than an expectation, because the next line indexes the vector and would
    // read past its end if the handler had not run.
    ASSERT_EQ(topWhenRun.size(), 1u);
    EXPECT_EQ(topWhenRun[0], nullptr) << "the handler runs after the dialog closed";
    EXPECT_EQ(sounds, std::vector<std::string>{"sound/effect/queding.mp3"});

    common->showOperateSureLayer([](const std::any&) {});
    touches->touchBegan({20, 20});  // the veil, outside the dialog
    touches->touchEnded({20, 20});
    frame();
    EXPECT_EQ(alerts->getTopLayer(), nullptr);
}

TEST_F(OperateSureTest, TheOptionsFillTheDialogAndTheDataComesBack) {
    std::any got;
    auto& dialog =
        common->showOperateSureLayer([&](const std::any& data) { got = data; }, nullptr,
                                     {.title = "标题", .msg = "正文", .okText = "好", .cancelText = "不", .data = 42});
    EXPECT_EQ(dialog.find<QKLabel>("txt_title")->getText(), "标题");
    EXPECT_EQ(dialog.find<QKLabel>("txt_message")->getText(), "正文");
    EXPECT_EQ(dialog.find<QKButton>("btn_ok")->getText(), "好");
    EXPECT_EQ(dialog.find<QKButton>("btn_cancel")->getText(), "不");
    tap(dialog, "btn_ok");
    // `any_cast` needs the exact stored type: 42 went in as an int, so asking for a long or an
    // unsigned would throw instead of converting.
    EXPECT_EQ(std::any_cast<int>(got), 42);
}

// The balancing asks the text kit where the lines are cut: these two are laid in the game's font.
TEST_F(OperateSureTest, AWrappedMessageBalancesItsLinesAboutTheCentreSoNoCharacterIsLeftAlone) {
    engine::Assets fonts;
    // At the layout's width this message breaks before its last characters.
    const std::string wraps = "免费扫荡与扫荡令不足，是否花费18元宝扫荡？";
    auto& plain = common->showOperateSureLayer([](const std::any&) {}, nullptr, {.msg = "正文"});
    auto* one = plain.find<QKLabel>("txt_message");
    // The width the layout gives the label, read from a message too short to wrap. The widths
    // further down are judged against it.
    const float full = one->getTextAreaSize().width;
    const auto middle = [](const QKLabel& l) {
        const auto box = l.getWorldBoundingBox();
        return (box.minX() + box.maxX()) / 2;
    };
    const float centre = middle(*one);
    // Height serves as the measure of how many lines the text takes: a wrap width of 0 lays it on
    // one line, any other width wraps it there.
    const auto lineHeight = [&](const QKLabel& l, float width) {
        return WidgetHost::measureText(l.getText(), l.getFontName(), l.getFontSize(), width).height;
    };
    EXPECT_EQ(one->getTextAreaSize().width, full) << "one line keeps its width";

    auto& dialog = common->showOperateSureLayer([](const std::any&) {}, nullptr, {.msg = wraps});
    auto* label = dialog.find<QKLabel>("txt_message");
    // Stops the test if the message fits on one line, since there would then be nothing to
    // balance. Should the layout's label grow wider, this is the line that fails, and a longer
    // message is needed.
    ASSERT_GT(lineHeight(*label, full), lineHeight(*label, 0)) << "the message wraps at the layout's width";
    const float narrow = label->getTextAreaSize().width;
    // A message just over the full width, say 1.1 times it, balances at about 0.55 of it. The
    // bound of 0.75 leaves room for uneven characters, yet fails if the label keeps its width.
    EXPECT_LT(narrow, full * 0.75f) << "two lines of about half each";
    EXPECT_EQ(lineHeight(*label, narrow), lineHeight(*label, full)) << "no line more";
    // Narrowing the area alone could shift the text to one side, depending on the label's anchor,
    // so the middle must stay within one unit of where the short message had it.
    EXPECT_NEAR(middle(*label), centre, 1);
}

TEST_F(OperateSureTest, AWrappedMessageBreaksWhereAClauseEndsRatherThanInsideAWord) {
    engine::Assets fonts;
    // Balanced alone, this message breaks inside 可扫荡 ("...可扫" over "荡的层数...").
    const std::string first = "一键扫荡将扫荡所有可扫荡的层数，", rest = "是否继续？";
    auto& dialog = common->showOperateSureLayer([](const std::any&) {}, nullptr, {.msg = first + rest});
    auto* label = dialog.find<QKLabel>("txt_message");
    const auto width = [&](const std::string& text) {
        return WidgetHost::measureText(text, label->getFontName(), label->getFontSize()).width;
    };
    const float laid = label->getTextAreaSize().width;
    // Together with the next check this pins the break: the area is wide enough for the first
    // clause, but not for that clause and one more character, so the line has to end at the comma.
    EXPECT_GE(laid, width(first)) << "the first clause stands on the first line";
    EXPECT_LT(laid, width(first + "是")) << "and the line ends with it";
    const auto height = [&](const std::string& text, float wrap) {
        return WidgetHost::measureText(text, label->getFontName(), label->getFontSize(), wrap).height;
    };
    // The expected height comes from the same text with a hard line break and no wrapping, which
    // makes exactly two lines in whatever font is loaded.
    EXPECT_EQ(height(label->getText(), laid), height(first + "\n" + rest, 0)) << "two lines";

    // The sky book's reset question: each line ends where a clause does, not "…（持有5），天" over "书回到一级…".
    auto& reset = common->showOperateSureLayer(
        [](const std::any&) {}, nullptr,
        {.msg = "重置需消耗天书重置令×5（持有5），天书回到一级，返还：阅历 60、墨玉精要 1、青玉精要 1、赤石精要 "
                "1。是否重置？"});
    auto* question = reset.find<QKLabel>("txt_message");
    // Compares the lines themselves, as height would not show where they break. The second line
    // keeps a comma in its middle: a clause end is a place where a line may break, not one where
    // it must.
    EXPECT_EQ(WidgetHost::textLines(question->getText(), question->getFontName(), question->getFontSize(),
                                    question->getTextAreaSize()),
              (std::vector<std::string>{"重置需消耗天书重置令×5（持有5），", "天书回到一级，返还：阅历 60、",
                                        "墨玉精要 1、青玉精要 1、", "赤石精要 1。是否重置？"}));
}

TEST_F(OperateSureTest, ACancelHandlerReplacesTheClosing) {
    int cancels = 0;
    auto& dialog = common->showOperateSureLayer([](const std::any&) {}, [&](const std::any&) { ++cancels; });
    tap(dialog, "btn_cancel");
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(alerts->getTopLayer(), &dialog) << "a handler that closes nothing leaves the dialog open";
}

TEST_F(OperateSureTest, TheFunnelIsReportedAtTheFourthLevelOnlyAndNotForACustomCancel) {
    // Counts the messages sent with the collecting code, so other traffic in `sent` does not
    // disturb the result.
    const auto reports = [&] { return std::count(sent.begin(), sent.end(), c2s::DATA_COLLECT_REQUEST::code); };
    for (const int level : {3, 4, 5}) {
        player->level = level;
        // Cleared for each level, so the count covers one OK and one cancel: 2 at level 4, and 0
        // at levels 3 and 5 on either side of it.
        sent.clear();
        tap(common->showOperateSureLayer([](const std::any&) {}), "btn_ok");
        tap(common->showOperateSureLayer([](const std::any&) {}), "btn_cancel");
        EXPECT_EQ(reports(), level == 4 ? 2 : 0) << level;
    }
    player->level = 4;
    sent.clear();
    // The level is still 4, so the caller's own cancel handler is the one difference from the loop
    // above: the report goes with the built-in cancel and is lost when a handler replaces it.
    auto& custom = common->showOperateSureLayer([](const std::any&) {}, [&](const std::any&) { alerts->close(); });
    tap(custom, "btn_cancel");
    EXPECT_EQ(reports(), 0);
    tap(common->showOperateSureTipLayer([](const std::any&, bool) {}), "btn_ok");
    EXPECT_EQ(reports(), 0) << "the tip dialog reports nothing";
}

TEST_F(OperateSureTest, ARichMessageIsLaidOutAsRichTextAndTheTipDialogIgnoresIt) {
    auto& plain = common->showOperateSureLayer([](const std::any&) {}, nullptr,
                                               {.msg = "<font color='#B5372A'>红字</font>", .isRich = true});
    auto* rich = plain.findOptional<QKRichText>("txt_message_rich");
    ASSERT_TRUE(rich);
    EXPECT_EQ(rich->getText(), "<font color='#B5372A'>红字</font>");
    // The plain label is emptied when the rich text takes over; otherwise the message would stand
    // there twice, once with its tags showing.
    EXPECT_EQ(plain.find<QKLabel>("txt_message")->getText(), "");
    alerts->close();

    auto& tip =
        common->showOperateSureTipLayer([](const std::any&, bool) {}, nullptr, {.msg = "纯文字", .isRich = true});
    EXPECT_FALSE(tip.findOptional<QKRichText>("txt_message_rich"));
    EXPECT_EQ(tip.find<QKLabel>("txt_message")->getText(), "纯文字");
}

TEST_F(OperateSureTest, TheTipDialogHandsItsBoxStateToBothHandlersAndShowsItsExtraLineOnlyWhenAsked) {
    std::vector<std::pair<std::string, bool>> answers;
    auto& tip =
        common->showOperateSureTipLayer([&](const std::any&, bool ticked) { answers.emplace_back("ok", ticked); },
                                        [&](const std::any&, bool ticked) {
                                            answers.emplace_back("cancel", ticked);
                                            alerts->close();
                                        });
    EXPECT_FALSE(tip.find("Label_Game_2")->isVisible());
    tip.showFreshTip("今日还可刷新3次");
    EXPECT_TRUE(tip.find("Label_Game_2")->isVisible());
    tap(tip, "CheckBox_Game_1");
    EXPECT_TRUE(tip.checkBox()->getSelectedState());
    tap(tip, "btn_ok");
    // A second dialog, opened after the first was ticked and confirmed, must start with an empty
    // box: its cancel answers false. The handler closes the dialog itself, as a cancel handler
    // takes the place of the closing.
    tap(common->showOperateSureTipLayer([](const std::any&, bool) {},
                                        [&](const std::any&, bool ticked) {
                                            answers.emplace_back("cancel", ticked);
                                            alerts->close();
                                        }),
        "btn_cancel");
    EXPECT_EQ(answers, (std::vector<std::pair<std::string, bool>>{{"ok", true}, {"cancel", false}}));
}

TEST_F(OperateSureTest, TheCostDialogSaysItsCostBesideItsPictureAndDressesItsButton) {
    std::vector<std::pair<std::string, bool>> answers;
    auto& dialog = common->showOperateCostSureTipLayer(
        [&](const std::any&, bool ticked) { answers.emplace_back("ok", ticked); }, nullptr,
        {.msg = "再赌一次？",
         .costValue = 50,
         .costType = "ui_new/qiyu/dushi/img_sl.png",
         .btnPic = "theme/btn_help.png"});
    EXPECT_EQ(dialog.className(), "GambleZXSure");
    EXPECT_EQ(dialog.find<QKLabel>("txt_message")->getText(), "再赌一次？");
    EXPECT_EQ(dialog.find<QKLabel>("txt_price")->getText(), "50");
    EXPECT_EQ(dialog.find<QKImage>("img_res_icon")->getTexture(), "ui_new/qiyu/dushi/img_sl.png");
    EXPECT_EQ(dialog.find<QKButton>("btn_ok")->getTextureNormal(), "theme/btn_help.png");
    EXPECT_FALSE(dialog.find("txt_numb")->isVisible()) << "the extra line waits for its text";
    dialog.showSureTip("今日剩余3次");
    EXPECT_TRUE(dialog.find("txt_numb")->isVisible());
    // Sets the box directly instead of tapping it; OK must still hand over its state as it is at
    // the tap.
    dialog.find<QKCheckBox>("CheckBox_Game_1")->setSelectedState(true);
    tap(dialog, "btn_ok");
    EXPECT_EQ(answers, (std::vector<std::pair<std::string, bool>>{{"ok", true}}));
    EXPECT_EQ(alerts->getTopLayer(), nullptr) << "closed before the handler ran";
}

TEST_F(OperateSureTest, VipDeclarationsBelongToTheThreeHighestLevelsOnly) {
    struct Case {
        int vip;
        std::optional<int> item;
    };
    // Each level has an item of its own, with ids running in step: 16 gives 30113, 17 gives 30114
    // and 18 gives 30115. Levels 15 and 19 lie just outside and give none.
    for (const Case c : {Case{15, std::nullopt}, Case{16, 30113}, Case{18, 30115}, Case{19, std::nullopt}}) {
        player->vip = c.vip;
        EXPECT_EQ(common->getTuhaoItemId(), c.item) << c.vip;
        EXPECT_EQ(common->isTuhao(), c.item.has_value()) << c.vip;
    }
    player->vip = 15;
    // A level without an item counts as owning 0, so callers need not ask for the id first.
    EXPECT_EQ(common->getTuhaoItemNum(), 0);
    player->vip = 17;
    player->bag[30114] = 4;
    EXPECT_EQ(common->getTuhaoItemNum(), 4);
    EXPECT_EQ(common->getTuhaoFreeTimes(), 2);
}

TEST_F(OperateSureTest, TheDeclarationDialogSaysItsCostTakesTheTextUpToItsLengthAndHandsItOver) {
    std::vector<std::string> said;
    // Each call opens a new dialog whose accepted text is added to `said`. Callers close one
    // before opening the next, so the final check for an empty stack speaks for the last dialog
    // alone.
    const auto open = [&](connection::TuhaoOptions options = {}) -> TuhaoPopLayer& {
        return common->showTuhaoPopLayer([&](const std::string& text) { said.push_back(text); }, nullptr,
                                         std::move(options));
    };
    // Folds visibility and text into one string, so a hidden line that still holds old text cannot
    // pass for a shown one.
    const auto line = [](TuhaoPopLayer& layer) {
        auto* times = layer.find<QKLabel>("txt_times");
        return times->isVisible() ? times->getText() : std::string("(hidden)");
    };
    player->vip = 15;
    EXPECT_EQ(line(open()), data::text("common_vip_not_tuhao1"));
    alerts->close();
    player->vip = 17;
    // Level 17 has two free declarations; with one used the line says that 1 is left.
    player->usedFree = 1;
    auto& free = open();
    EXPECT_EQ(line(free), "今日免费剩余1次");
    EXPECT_EQ(free.text(), "") << "opened without a text";
    alerts->close();
    // With both free ones used, the line about them hides and the item's picture appears with the
    // number owned, here 3.
    player->usedFree = 2;
    player->bag[30114] = 3;
    auto& dialog = open({.title = "宣言", .msg = "天下", .MaxLength = 8});
    EXPECT_EQ(line(dialog), "(hidden)");
    EXPECT_TRUE(dialog.find<QKImage>("img_item")->isVisible());
    EXPECT_EQ(dialog.find<QKLabel>("txt_item")->getText(), "3");
    EXPECT_EQ(dialog.find<QKLabel>("txt_title")->getText(), "宣言");
    EXPECT_EQ(dialog.text(), "天下");
    // Typing keeps the text within 8 bytes, or else to its first 4 characters; the dialog stands above the keyboard
    // meanwhile, and comes down with the four-byte characters gone when the keyboard does.
    WidgetHost keyboard;  // what the field attaches to: a phone's, over the window
    keyboard.screenKeyboard = true;
    auto* field = dialog.find<QKTextField>("input_content");
    auto* frame = dialog.find("panel_frame");
    const float rest = frame->getPositionY();
    // Emptied first, as the dialog opened with 天下 and the insertion should be cut on its own.
    field->setText("");
    field->attachWithIME();
    EXPECT_EQ(frame->getPositionY(), rest + TuhaoPopLayer::kKeyboardLift);
    // The insertion is 22 bytes, one character of four and six of three, which is over 8, so the
    // first 4 characters stay. Closing the keyboard then drops the emoji and leaves three; the cut
    // is not made again to fill the gap.
    field->insertText("天\xF0\x9F\x98\x80下第一剑客");
    EXPECT_EQ(dialog.text(), "天\xF0\x9F\x98\x80下第") << "the emoji counts as one character while typed";
    field->closeIME();
    EXPECT_EQ(frame->getPositionY(), rest);
    EXPECT_EQ(dialog.text(), "天下第");
    field->attachWithIME();
    field->setText("");
    // 18 bytes are over the limit of 8, so 4 characters stay. They take 12 bytes: the limit
    // decides whether to cut, not how many bytes remain, so a receiver must not count on 8.
    field->insertText("天下第一剑客");
    field->closeIME();
    tap(dialog, "btn_ok");
    EXPECT_EQ(said, (std::vector<std::string>{"天下第一"}));
    EXPECT_EQ(alerts->getTopLayer(), nullptr);
    // Cancel closes the dialog, then tells its opener.
    int cancels = 0;
    auto& kept = common->showTuhaoPopLayer(nullptr, [&] { ++cancels; });
    tap(kept, "btn_cancel");
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(alerts->getTopLayer(), nullptr);
}

TEST(TuhaoPopLayerCut, TextsAreCutByBytesToHalfTheLimitInCharactersAndFourByteOnesDropAtTheEnd) {
    const std::string three = "剑";  // three bytes
    const auto times = [](const std::string& piece, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += piece;
        return out;
    };
    struct Case {
        std::string text;
        int limit;
        std::string cut;
    };
    // The limit is compared with bytes, but the cut keeps half the limit in characters. With 40,
    // 41 letters become 20, while fifteen 剑 are 45 bytes yet only 15 characters, so nothing goes.
    // Twenty-five of them, 75 bytes, come down to 20 characters, which is 60 bytes. The emoji
    // counts as one character, leaving room for 19 letters.
    const Case cases[] = {
        {times("a", 40), 40, times("a", 40)},
        {times("a", 41), 40, times("a", 20)},
        {times(three, 15), 40, times(three, 15)},
        {times(three, 25), 40, times(three, 20)},
        {times(three, 14) + "a", 40, times(three, 14) + "a"},
        {"\xF0\x9F\x98\x80" + times("a", 40), 40, "\xF0\x9F\x98\x80" + times("a", 19)},
    };
    for (const Case& c : cases) EXPECT_EQ(kit::cutText(c.text, c.limit), c.cut) << c.text;
    // The literal is split because a hex escape takes every hex digit that follows: joined to the
    // bytes before it, the letter b would become part of the last escape. Not only the four-byte
    // character goes; the three-byte sequence after b is dropped too, while 剑, also three bytes,
    // stays.
    EXPECT_EQ(kit::printByte("a"
                             "\xF0\x9F\x98\x80"
                             "b"
                             "\xED\x9F\xBF" +
                             three),
              "ab" + three);
}

// Both ends belong to the period. They lie 604740 seconds apart, seven days less one minute, so
// the last 59 seconds of the seventh day are already outside.
TEST_F(OperateSureTest, ThePromotionPosterRunsTheWholeWeekToItsLastMinute) {
    struct Case {
        double at;
        bool runs;
    };
    // 20 November 2015 00:00:00 and 26 November 2015 23:59:00 in UTC+8, and a second outside each end.
    for (const Case c :
         {Case{1447948800, true}, Case{1447948799, false}, Case{1448553540, true}, Case{1448553541, false}})
        EXPECT_EQ(common->weixinDrawingRunning(c.at), c.runs) << c.at;
}

TEST_F(OperateSureTest, TheLoginPopupsOpenOnlyWhenTheirConditionHolds) {
    // An opening that is due opens its picture; one that is not opens nothing.
    const auto opened = [&] {
        // Counts the popups among all open layers instead of looking at the top one, so a second
        // popup opened over the first would show as 2.
        int n = 0;
        for (const auto* layer : the<AlertManager>().openLayers())
            n += layer->className() == "ShowFirstPayLayer" || layer->className() == "ShowSecondDayLayer" ||
                 layer->className() == "HaiBaoLayer";
        return n;
    };
    player->level = 5;
    // At level 5 none of the three may open; the steps after this one try the first-payment popup
    // alone.
    common->openFirstDrawing();
    common->openSecondDayDrawing();
    common->openEverydayHaiBao();
    EXPECT_EQ(opened(), 0);
    player->level = 6;
    common->openFirstDrawing();
    EXPECT_EQ(opened(), 1);
    player->recharge = 60;
    common->openFirstDrawing();
    // The popup from the step before is still open and accounts for the 1; after a recharge of 60
    // the call adds no other.
    EXPECT_EQ(opened(), 1);
}

TEST_F(OperateSureTest, ServerVersionsCompareNumberByNumber) {
    connection::ConnectionSettings settings;
    settings.desktopBuild = false;
    // A manager of its own, set up as a phone build, because the fixture's `common` is a desktop
    // build and lets every version pass, as the last check shows.
    connection::CommonManager phone(settings);
    struct Case {
        std::optional<std::string> server;
        bool upToDate;
    };
    // The client is 1.0.0 until the player model says otherwise.
    for (const Case& c : {Case{std::nullopt, true}, Case{"", true}, Case{"1.0.0", true}, Case{"0.9.12", true},
                          Case{"1.0.10", false}, Case{"1.10", false}}) {
        // The first differing number decides: 1.0.10 is newer than 1.0.0 because 10 is above 0 in
        // third place, and 1.10 is newer already in second place. A missing or empty version asks
        // for no update.
        EXPECT_EQ(phone.checkServerVersion(c.server), c.upToDate) << c.server.value_or("(none)");
        if (!c.upToDate) {
            // An outdated client gets a dialog marked as not closable, so the player cannot
            // dismiss it and play on.
            EXPECT_TRUE(alerts->getTopLayer()->isCanNotClose);
            // Empties the stack so that the next outdated case is judged by its own dialog and not
            // by this one.
            alerts->clear();
        }
    }
    EXPECT_TRUE(common->checkServerVersion("9.9.9")) << "the desktop build has no version gate";
}

}  // namespace
}  // namespace nf

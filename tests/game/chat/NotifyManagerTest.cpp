// Mail and the marquee on the shipped tables: the fight mails' bound, the system mails' order and merge, the
// twelve-hour delete, the marquee's priorities and bound, showings counted only when a banner scrolls, and the
// repeated messages' timer.
#include <gtest/gtest.h>

#include "../common/DialogFixture.h"
#include "framework/core/SceneManager.h"
#include "game/common/AlertManager.h"
#include "game/common/ToastMessage.h"
#include "game/features/chat/ChatManager.h"
#include "game/features/chat/NotifyInfoLayer.h"
#include "game/features/chat/NotifyManager.h"
#include "game/model/MainPlayer.h"
#include "messages/chat.h"
#include "messages/login.h"
#include "widgets/QKButton.h"
#include "widgets/QKLabel.h"
#include "widgets/QKPanel.h"

namespace nf::test::notify_manager_test {
namespace {

using chat::NotifyManager;

constexpr double kNow = 1798862400;  // 2027-01-02 12:00 UTC+8

struct NotifyManagerTest : DialogFixture {
    NotifyManagerTest() : DialogFixture(false) {
        player = &game.emplace<model::MainPlayer, data::ServerClock, data::TopBarSource>();
        chat = &game.emplace<chat::ChatManager>();
        notices = &game.emplace<NotifyManager>();
        s2c::PLAYER_INFO m;
        m.playerId = 7, m.level = 20, m.exp = 0, m.serverTime = static_cast<std::int64_t>(kNow * 1000);
        receive(m);
    }
    std::string toast() const {
        auto* t = dynamic_cast<ToastMessage*>(town->findDescendant("ToastMessage"));
        return t ? t->find<QKLabel>("text")->getText() : std::string();
    }
    int sentOf(std::uint16_t code) const { return static_cast<int>(std::count(sent.begin(), sent.end(), code)); }
    static s2c::SystemNotify mail(std::int64_t id, std::optional<int> status, bool canGet, double sentAt) {
        s2c::SystemNotify m;
        m.id = id, m.status = status, m.canGet = canGet, m.time = static_cast<std::int64_t>(sentAt * 1000);
        return m;
    }
    std::vector<std::int64_t> mailIds() const {
        std::vector<std::int64_t> out;
        for (const auto& m : notices->getSystemNotifyList()) out.push_back(*m.id);
        return out;
    }
    std::vector<std::string> marquee() const {
        std::vector<std::string> out;
        for (const auto& m : notices->getMessageArray()) out.push_back(m.content);
        return out;
    }
    bool scrolling() const { return town->findDescendant("NotifyMessageLayer") != nullptr; }

    model::MainPlayer* player = nullptr;
    chat::ChatManager* chat = nullptr;
    NotifyManager* notices = nullptr;
};

TEST_F(NotifyManagerTest, FightMailsKeepTheNewestFifteenInTheirBatchOrder) {
    std::vector<s2c::FightNotify> first;
    for (int i = 1; i <= 20; ++i) first.push_back(s2c::FightNotify{3, i, "", 1, 1, true, 1, i});
    receive(s2c::RETURN_FIGHT_NOTIFY{first});
    ASSERT_EQ(notices->getFightNotifyList().length(), 15);
    EXPECT_EQ(notices->getFightNotifyList().objectAt(1)->reportId, 1);
    EXPECT_EQ(notices->getFightNotifyList().objectAt(15)->reportId, 15);
    receive(s2c::RETURN_FIGHT_NOTIFY{
        std::vector<s2c::FightNotify>{{3, 0, "", 1, 1, true, 1, 101}, {3, 0, "", 1, 1, true, 1, 102}}});
    EXPECT_EQ(notices->getFightNotifyList().objectAt(1)->reportId, 101);
    EXPECT_EQ(notices->getFightNotifyList().objectAt(2)->reportId, 102);
    EXPECT_EQ(notices->getFightNotifyList().objectAt(15)->reportId, 13);

    // The first query of a login asks for all, the later ones for what is new; a reset starts again.
    notices->restart();
    notices->SendQueryMsg(NotifyManager::kFightTab);
    notices->SendQueryMsg(NotifyManager::kFightTab);
    EXPECT_EQ(sentOf(c2s::QUERY_FIGHT_NOTIFY::code), 2);
}

TEST_F(NotifyManagerTest, SystemMailsSortUnreadThenAttachmentsThenNewestAndMergeById) {
    receive(s2c::RETURN_SYSTEM_NOTIFY{
        std::vector<s2c::SystemNotify>{mail(1, 1, true, kNow - 10),            // read with attachments
                                       mail(2, 0, false, kNow - 50),           // unread
                                       mail(3, 0, true, kNow - 40),            // unread with attachments, older
                                       mail(4, 0, true, kNow - 30),            // unread with attachments, newer
                                       mail(5, std::nullopt, false, kNow)}});  // no status: read
    EXPECT_EQ(mailIds(), (std::vector<std::int64_t>{4, 3, 2, 1, 5}));

    receive(s2c::RETURN_SYSTEM_NOTIFY{std::vector<s2c::SystemNotify>{mail(2, 1, false, kNow - 50)}});
    EXPECT_EQ(mailIds(), (std::vector<std::int64_t>{4, 3, 1, 5, 2}))
        << "one mail per id, sorted again, the newer read first";

    receive(s2c::MAIL_STATE_CHANGED{4, 1});  // read: the list keeps it as it was
    EXPECT_TRUE(notices->isUnReadMail(4));
    receive(s2c::MAIL_STATE_CHANGED{4, 3});  // claimed: it leaves
    receive(s2c::MAIL_STATE_CHANGED_LIST{std::vector<s2c::MailState>{{3, 2}, {99, 2}}});
    EXPECT_EQ(mailIds(), (std::vector<std::int64_t>{1, 5, 2}));
}

TEST_F(NotifyManagerTest, DeleteReadNeedsOneReadMailOlderThanTwelveHours) {
    notices->delAllEmail();
    EXPECT_EQ(toast(), "邮箱是空的");
    receive(s2c::RETURN_SYSTEM_NOTIFY{
        std::vector<s2c::SystemNotify>{mail(1, 1, false, kNow - 43200), mail(2, 0, false, kNow - 90000)}});
    notices->delAllEmail();
    EXPECT_EQ(toast(), "已读邮件需保留12小时后才能删除");
    EXPECT_EQ(sentOf(c2s::REQUEST_DEL_EMAIL::code), 0);
    receive(s2c::RETURN_SYSTEM_NOTIFY{std::vector<s2c::SystemNotify>{mail(3, 1, false, kNow - 43201)}});
    notices->delAllEmail();
    EXPECT_EQ(sentOf(c2s::REQUEST_DEL_EMAIL::code), 1);

    notices->getAllEmailReward();
    EXPECT_EQ(toast(), "没有可领取的附件");
    EXPECT_EQ(sentOf(c2s::REQUEST_ALL_EMAIL_REWARDS::code), 0);
}

TEST_F(NotifyManagerTest, TheMarqueeShowsHigherPrioritiesFirstAndDropsOnlyPriorityOnePastTen) {
    for (int i = 0; i < 10; ++i) notices->addMessage("m" + std::to_string(i), 1, 1);
    EXPECT_TRUE(scrolling());
    notices->addMessage("dropped", 1, 1);
    notices->addMessage("queued", 1, std::nullopt);  // no priority given: queued past the bound
    notices->addMessage("urgent", 1, 3);
    ASSERT_EQ(notices->getMessageArray().length(), 12);
    const auto queued = marquee();
    EXPECT_EQ(queued.front(), "urgent");
    EXPECT_EQ(std::count(queued.begin(), queued.end(), "dropped"), 0);

    // The end of the first showing drops the finished entries at the front and shows the next.
    notices->displayMessageCompelete();
    EXPECT_TRUE(scrolling());
    EXPECT_EQ(notices->getMessageArray().front()->times, 0) << "urgent is showing";
    notices->clearMsgByType(0);
    EXPECT_TRUE(notices->getMessageArray().empty());
}

// A popup whose button stands at the window's bottom edge, where the marquee scrolls.
class LowButtonPopup final : public BaseLayer {
public:
    LowButtonPopup() { setClassName("LowButtonPopup"); }
    void initLayer() override {
        auto root = QKPanel::create();
        root->setSize({400, 200});
        auto button = QKButton::create();
        button->setName("btn_ok");
        button->setSize({180, 56});
        button->setPosition(200, 28);
        button->setTouchEnabled(true);
        button->addZQListener(QKWIDGET_CLICK, [this](QKWidget&) { ++taps; });
        root->addChild(button);
        init(root);
    }
    int taps = 0;
};

TEST_F(NotifyManagerTest, TheMarqueeScrollsAsOneOfTheScenesScreensUnderPopupsAcrossTheWindowAndTakesNoTouch) {
    the<SceneManager>().stack().setWinSize({1136, 640});
    auto& alerts = the<AlertManager>();
    const auto open = [&] {
        auto popup = makeLayer<LowButtonPopup>();
        popup->setPosition(300, 0);
        alerts.addLayer(popup, LayerMode::BlockAndGray, LayerTween::None);
        alerts.show();
        return popup;
    };
    const std::size_t before = town->getBaseLayer()->childLayers().size();
    auto popup = open();
    notices->addMessage("江湖告示", 1, 1);
    auto* strip = dynamic_cast<BaseLayer*>(town->findDescendant("NotifyMessageLayer"));
    ASSERT_TRUE(strip);
    // One of the scene's screens, with the toasts and the loading veil; never the top screen.
    const auto& screens = town->getBaseLayer()->childLayers();
    EXPECT_TRUE(std::any_of(screens.begin(), screens.end(), [&](const auto& s) { return s.get() == strip; }));
    EXPECT_EQ(strip->getLocalZOrder(), 500);
    EXPECT_EQ(town->getTopLayer(), popup.get());
    // The popup covers it: it scrolls out of sight, over the popup's bottom rim at 960 otherwise.
    EXPECT_FALSE(strip->isVisible());
    alerts.closeLayer(*popup);
    frame();
    EXPECT_TRUE(strip->isVisible());
    // Its ground runs under the whole window, and a tap on it reaches the button of a popup opened over it, which
    // hides it again.
    const Rect ground = strip->find<QKWidget>("bg")->getWorldBoundingBox();
    const float window = the<SceneManager>().stack().getWinSize().width;
    EXPECT_FLOAT_EQ(ground.minX(), 0);
    EXPECT_FLOAT_EQ(ground.maxX(), window);
    popup = open();
    EXPECT_FALSE(strip->isVisible());
    QKWidget& ok = *popup->find<QKWidget>("btn_ok");
    ASSERT_TRUE(ground.intersects(ok.getWorldBoundingBox()));
    tap(ok);
    EXPECT_EQ(popup->taps, 1);
    alerts.closeLayer(*popup);
    frame();
    // The end of its text takes it off the scene's screens.
    notices->displayMessageCompelete();
    frame();
    EXPECT_FALSE(scrolling());
    EXPECT_EQ(town->getBaseLayer()->childLayers().size(), before);
}

TEST_F(NotifyManagerTest, AnAnnouncementQueuedWhereNoneMayScrollKeepsItsShowing) {
    // A system notice: two showings and a copy in the public chat, its markup kept.
    receive(s2c::SYSTEM_NOTICE_MESSAGE{"<font color=\"#ff0000\">停服维护</font>"});
    ASSERT_EQ(notices->getMessageArray().length(), 1);
    EXPECT_EQ(notices->getMessageArray().front()->times, 1) << "the first showing started";
    EXPECT_NE(chat->getPublicList().back().content->find("<font color=\"#ff0000\">"), std::string::npos);
    notices->displayMessageCompelete();
    EXPECT_EQ(notices->getMessageArray().front()->times, 0);
    notices->displayMessageCompelete();
    EXPECT_TRUE(notices->getMessageArray().empty());
    EXPECT_FALSE(scrolling());

    // Banners appear only on the town: elsewhere the entry waits with its showing intact.
    notices->addServerChatNotify("苏晚<img src=\"x.png\"/>", "哈哈", 17);
    ASSERT_EQ(notices->getServerChatArray().length(), 1);
    EXPECT_EQ(notices->getServerChatArray().front()->times, 1);
    EXPECT_NE(notices->getServerChatArray().front()->content.find("苏晚&lt;img"), std::string::npos);
}

TEST_F(NotifyManagerTest, ARepeatedMessageShowsAtOnceThenEveryIntervalUntilItsCount) {
    s2c::RepeatSystemMessage r;
    r.messageId = 9, r.content = "每日公告", r.intervalTime = 60, r.repeatTime = 2, r.priority = 1;
    receive(s2c::REPEAT_SYSTEM_MESSAGE{r});
    notices->tickRepeatMessages();
    ASSERT_EQ(notices->getMessageArray().length(), 1);
    EXPECT_TRUE(notices->getRepeatSystemMessageById(9)->isAdd);
    notices->displayMessageCompelete();  // its one showing ends
    EXPECT_EQ(notices->getRepeatSystemMessageById(9)->add_times, 1);
    for (int t = 0; t < 59; ++t) notices->tickRepeatMessages();
    EXPECT_TRUE(notices->getMessageArray().empty());
    notices->tickRepeatMessages();
    EXPECT_EQ(notices->getMessageArray().length(), 1);
    notices->displayMessageCompelete();
    notices->tickRepeatMessages();
    EXPECT_EQ(notices->getRepeatSystemMessageById(9), nullptr) << "gone after its second showing";
}

TEST_F(NotifyManagerTest, ARepeatedMessageThatTheFullMarqueeDropsComesRoundAgain) {
    for (int i = 0; i < 10; ++i) notices->addMessage("m" + std::to_string(i), 1, 1);
    s2c::RepeatSystemMessage r;
    r.messageId = 3, r.content = "公告", r.intervalTime = 5, r.priority = 1;
    receive(s2c::REPEAT_SYSTEM_MESSAGE{r});
    notices->tickRepeatMessages();
    EXPECT_FALSE(notices->getRepeatSystemMessageById(3)->isAdd) << "dropped: free to queue again";
    EXPECT_EQ(notices->getRepeatSystemMessageById(3)->add_times, 0);
}

// A recruit notice: quality 5 goes to the marquee and the chat, quality 4 to the marquee only; a name that carries
// markup is shown as text in both.
TEST_F(NotifyManagerTest, ARecruitNoticeEscapesTheNameAndReachesTheChatFromQualityFive) {
    constexpr int kQuality5 = 1, kQuality4 = 11;
    const auto before = chat->getPublicList().size();
    receive(s2c::GET_CARD_NOTIFY{kQuality5, "<img src=\"x.png\"/>林"});
    ASSERT_EQ(chat->getPublicList().size(), before + 1);
    const auto& copy = *chat->getPublicList().back().content;
    EXPECT_EQ(copy.find("<img"), std::string::npos) << copy;
    EXPECT_NE(copy.find("&lt;img"), std::string::npos) << copy;
    EXPECT_EQ(notices->getMessageArray().length(), 1);
    EXPECT_EQ(notices->getMessageArray().front()->content.find("<img"), std::string::npos);
    receive(s2c::GET_CARD_NOTIFY{kQuality4, "林"});
    EXPECT_EQ(chat->getPublicList().size(), before + 1);
    EXPECT_EQ(notices->getMessageArray().length(), 2);
}

TEST_F(NotifyManagerTest, MailAgesCountWholeMinutesHoursAndDays) {
    const std::pair<double, std::string> cases[] = {
        {59, "刚刚"}, {60, "1分钟前"}, {3599.5, "59分钟前"}, {3600, "1小时前"}, {25 * 3600, "1天前"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(chat::GetTimeString(seconds), text) << seconds;
}

// Claim-all and delete-read act on the system mails: the fight tab hides them, however many mails it lists.
TEST_F(NotifyManagerTest, TheFightTabHidesTheSystemMailsButtons) {
    receive(s2c::RETURN_SYSTEM_NOTIFY{std::vector<s2c::SystemNotify>{mail(1, 0, true, kNow)}});
    notices->ShowNotifyInfoLayer();
    frame();
    auto* box = dynamic_cast<chat::NotifyInfoLayer*>(alerts->getLayerByName(chat::NotifyInfoLayer::kModule));
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->find("btn_yjlq")->isVisible());
    box->infoBtnClickHandle(NotifyManager::kFightTab);
    receive(s2c::RETURN_FIGHT_NOTIFY{std::vector<s2c::FightNotify>{{3, 0, "燕无归", 1, 1, false, 1, 7}}});
    EXPECT_FALSE(box->find("btn_yjlq")->isVisible());
    EXPECT_FALSE(box->find("btn_scyd")->isVisible());
    box->infoBtnClickHandle(NotifyManager::kSystemTab);
    EXPECT_TRUE(box->find("btn_scyd")->isVisible());
}

}  // namespace
}  // namespace nf::test::notify_manager_test

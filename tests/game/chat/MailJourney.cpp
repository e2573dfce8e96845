// The mail box against the stand-in, as a player meets it: the counts light the town's mail button; the box opens on
// the system mails; an unread mail without attachments opened turns read and sorts behind; one mail's attachments
// are claimed and the mail leaves, then the rest all at once; deleting the read mails waits out twelve hours on the
// stand-in's clock. Another player's arena challenge leaves a fight mail whose replay plays and comes back.
#include <gtest/gtest.h>

#include "game/common/AlertManager.h"
#include "game/common/RedPoint.h"
#include "game/data/RoleTable.h"
#include "game/data/Texts.h"
#include "game/features/arena/ArenaManager.h"
#include "game/features/chat/NotifyManager.h"
#include "game/features/profile/MainLevelUpLayer.h"
#include "game/fight/FightManager.h"
#include "game/model/MainPlayer.h"
#include "messages/arena.h"
#include "messages/fight.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/OtherPlayer.h"
#include "support/PopupLayout.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf::test::mail_journey {
namespace {

struct MailJourney : ::testing::Test {
    MailJourney()
        : player{{.start = JourneyOptions::Start::Game,
                  .prepare = [](server::Server& s) { addCharacter(s, "reader", 30); }}} {}
    void SetUp() override { ASSERT_TRUE(enterTownAs(player, "reader")); }

    chat::NotifyManager& mail() { return player.game().get<chat::NotifyManager>(); }
    std::int64_t me() { return player.game().get<model::MainPlayer>().getPlayerId(); }
    /// A system mail on the stand-in, sent so many seconds ago; attachments as "type_id_count|...".
    void addMail(const std::string& title, const std::string& attachments, double ageSeconds) {
        player.server().db().exec(
            "INSERT INTO mails (account, title, subtitle, body, attachments, sent_ms) VALUES (?, ?, ?, ?, ?, ?)",
            {me(), title, title + "的附言", title + "的正文", attachments,
             static_cast<std::int64_t>((player.server().now() - ageSeconds) * 1000)});
    }
    const s2c::SystemNotify* mailTitled(const std::string& title) {
        for (const auto& m : mail().getSystemNotifyList())
            if (m.textTitle == title) return &m;
        return nullptr;
    }
    int positionOf(const std::string& title) {
        int pos = 1;
        for (const auto& m : mail().getSystemNotifyList()) {
            if (m.textTitle == title) return pos;
            ++pos;
        }
        return -1;
    }
    /// After a login: whatever the town pops up is put away.
    bool backToTown() {
        for (int i = 0; i < 8 && player.topName() != "MenuLayer"; ++i) {
            player.back();
            player.settle();
        }
        return player.topName() == "MenuLayer";
    }
    /// Taps a part of the n-th mail's cell, scrolled into view first.
    bool tapMail(int n, const std::string& part) {
        auto* list = player.find("list_mail");
        auto* widget = player.find("mailCell_" + std::to_string(n) + "." + part);
        return list && widget && scrollToTappable(player, *list, *widget) && player.tap(*widget);
    }
    bool openBox() {
        if (!player.tap("infoBtn") || !player.waitFor("NotifyInfoLayer")) return false;
        return player.waitFor([&] { return !mail().getSystemNotifyList().empty(); }, "the system mails", kNet);
    }

    JourneyPlayer player;
};

TEST_F(MailJourney, SystemMailsAreReadClaimedOneByOneAndAllAndTheReadOnesDeletedAfterTwelveHours) {
    addMail("论武结算", "", 3600);
    addMail("帮派赠礼", "3_0_500", 1800);
    addMail("师门赠礼", "3_0_300", 600);
    ASSERT_TRUE(player.reLogin());
    player.settle();
    ASSERT_TRUE(backToTown());
    EXPECT_TRUE(mail().isHaveUnReadMail());
    EXPECT_TRUE(hasRedPoint(*player.find("infoBtn"))) << "the counts light the town's mail button";

    ASSERT_TRUE(openBox());
    player.settle();
    EXPECT_EQ(mail().selectBtnIndex, 2) << "the box opens on the system mails";
    EXPECT_EQ(marqueeBandButtons(player), std::vector<std::string>{}) << "claim-all and delete-read";
    ASSERT_EQ(mail().getSystemNotifyList().length(), 4);  // the welcome mail too
    const int unreadAt = positionOf("论武结算");
    ASSERT_GT(unreadAt, 0);
    ASSERT_TRUE(tapMail(unreadAt, "img_cell_bg"));
    ASSERT_TRUE(player.waitFor("MailDetailLayer"));
    player.settle();
    EXPECT_EQ(mailTitled("论武结算")->status, 1) << "read at once";
    EXPECT_EQ(positionOf("论武结算"), 4) << "behind the unread mails with gifts";
    ASSERT_TRUE(player.tap("closeBtn"));
    ASSERT_TRUE(player.waitFor("NotifyInfoLayer"));
    player.settle();

    // One mail's gift: its claim button, the reward shown, the mail gone.
    const auto coins = player.game().get<model::MainPlayer>().getCoin();
    ASSERT_TRUE(tapMail(positionOf("师门赠礼"), "btn_action"));
    ASSERT_TRUE(player.waitFor([&] { return !mailTitled("师门赠礼"); }, "the claimed mail gone", kNet));
    player.settle();
    EXPECT_EQ(player.game().get<model::MainPlayer>().getCoin(), coins + 300) << "the counters follow the claim";
    if (player.topName() != "NotifyInfoLayer") player.back();  // the reward list
    ASSERT_TRUE(player.waitFor("NotifyInfoLayer"));
    player.settle();

    ASSERT_TRUE(player.tap("btn_yjlq"));
    ASSERT_TRUE(player.waitFor([&] { return !mailTitled("帮派赠礼") && mail().getSystemNotifyList().length() == 1; },
                               "every gift claimed", kNet));
    player.settle();
    if (player.topName() != "NotifyInfoLayer") player.back();  // the reward list
    ASSERT_TRUE(player.waitFor("NotifyInfoLayer"));
    player.settle();

    // Delete-read: the read mail is an hour old.
    ASSERT_TRUE(player.tap("btn_scyd"));
    EXPECT_TRUE(toastSays(player, data::text("NotifyManager_Email_candel")));
    EXPECT_EQ(sentCount(player, "REQUEST_DEL_EMAIL"), 0);
    player.back();
    ASSERT_TRUE(player.waitFor("MenuLayer"));
    ASSERT_TRUE(player.moveServerClockAndReLogin(12 * 3600));
    player.settle();
    ASSERT_TRUE(backToTown());
    ASSERT_TRUE(openBox());
    player.settle();
    ASSERT_TRUE(player.tap("btn_scyd"));
    ASSERT_TRUE(player.waitFor([&] { return !mailTitled("论武结算"); }, "the read mail deleted", kNet));
    EXPECT_TRUE(toastSays(player, data::text("NotifyManager_Email_shanchuchenggong")));
    player.settle();
}

// Team experience in a mail is the team's: the claim raises the level and the bar of the profile, and both are what
// the stand-in kept, so a re-login shows them again.
TEST_F(MailJourney, AMailsTeamExperienceRaisesTheTeamsLevelAndBarAndOutlivesAReLogin) {
    auto& me = player.game().get<model::MainPlayer>();
    const int level = me.getLevel();
    const auto next = data::LevelData().getMaxPlayerExp(level + 1);
    ASSERT_GT(next, 30);
    // Enough for the level and 30 more, in two attachments.
    const auto amount = me.getExpMax() - me.getExpCur() + 30;
    addMail("师门传功", "6_0_" + std::to_string(amount - 10) + "|6_0_10", 600);
    ASSERT_TRUE(player.reLogin());
    player.settle();
    ASSERT_TRUE(backToTown());
    ASSERT_TRUE(openBox());
    player.settle();
    ASSERT_TRUE(tapMail(positionOf("师门传功"), "btn_action"));
    ASSERT_TRUE(player.waitFor([&] { return !mailTitled("师门传功"); }, "the claimed mail gone", kNet));
    ASSERT_TRUE(player.waitFor([&] { return me.getLevel() == level + 1 && me.getExpCur() == 30; },
                               "the team's new level and experience", kNet))
        << me.getLevel() << " " << me.getExpCur();
    // What the mail gave shows first; then the level-up is announced, as after a stage, and closed (by its OK where
    // the level offers sharing).
    ASSERT_TRUE(player.waitFor("RewardListMessage", kNet));
    EXPECT_FALSE(player.game().get<AlertManager>().getLayerByName(profile::MainLevelUpLayer::kPath))
        << "the level-up waits for the reward list";
    player.settle();
    ASSERT_TRUE(player.tap("btn_ok"));
    const auto closing = [&]() -> QKWidget* {
        if (player.topName() != "MainLevelUpLayer") return nullptr;
        for (const char* name : {"btn_close", "btn_queding"})
            if (auto* button = player.find(name); button && !player.whyNotTappable(*button)) return button;
        return nullptr;
    };
    ASSERT_TRUE(player.waitFor([&] { return closing() != nullptr; }, "the level-up's close button", kNet))
        << player.topName();
    ASSERT_TRUE(player.tap(*closing()));
    player.settle();
    const auto profileShows = [&](const char* when) {
        ASSERT_TRUE(backToTown()) << when << ": " << player.topName();
        ASSERT_TRUE(player.tap("btn_touxiang")) << when;
        ASSERT_TRUE(player.waitFor("MainPlayerLayer", kNet)) << when;
        player.settle();
        const auto* shownLevel = dynamic_cast<QKLabel*>(player.find("txt_level"));
        const auto* shownExp = dynamic_cast<QKLabel*>(player.find("txt_exp"));
        ASSERT_TRUE(shownLevel && shownExp) << when;
        EXPECT_NE(shownLevel->getText().find(std::to_string(level + 1)), std::string::npos) << when;
        EXPECT_EQ(shownExp->getText(), "30/" + std::to_string(next)) << when;
        player.back();
        player.settle();
    };
    profileShows("after the claim");
    ASSERT_TRUE(player.reLogin());
    player.settle();
    EXPECT_EQ(me.getLevel(), level + 1);
    EXPECT_EQ(me.getExpCur(), 30);
    profileShows("after a re-login");
}

TEST_F(MailJourney, AnotherPlayersArenaChallengeLeavesAFightMailWhoseReplayPlaysAndComesBack) {
    auto& server = player.server();
    player.game().get<arena::ArenaManager>().updateHomeInfo();  // the player takes a place on the ladder
    player.settle();
    OtherPlayer rival(server, "rival", [&] { player.frame(); });
    ASSERT_TRUE(rival.logIn("燕无归"));
    server.db().exec("UPDATE players SET level = 30 WHERE account = ?", {rival.playerId()});
    rival.send(c2s::ARENA_GET_HOME_INFO{});
    auto from = rival.mark();
    rival.send(c2s::ARENA_CHALLENGE_PLAYER{me()});
    ASSERT_TRUE(rival.waitFor<s2c::FIGHT_BEGIN>({}, from));
    c2s::FIGHT_END_REQUEST end;
    end.fighttype = 3;
    end.win = false;  // the player held his place
    from = rival.mark();
    rival.send(end);
    ASSERT_TRUE(rival.waitFor<s2c::FIGHT_RESULT>({}, from));
    ASSERT_TRUE(player.waitFor([&] { return mail().isHaveUnReadMailForType(1); }, "the fight mail's count", kNet));
    player.settle();
    EXPECT_TRUE(hasRedPoint(*player.find("infoBtn")));

    ASSERT_TRUE(openBox());
    ASSERT_TRUE(player.tap("notifyBtn1"));
    ASSERT_TRUE(player.waitFor([&] { return mail().getFightNotifyList().length() == 1; }, "the fight mail", kNet));
    player.settle();
    const auto& fightMail = *mail().getFightNotifyList().front();
    EXPECT_EQ(fightMail.playerName, "燕无归");
    EXPECT_EQ(fightMail.win, false);
    EXPECT_FALSE(player.find("btn_yjlq")->isVisible()) << "the system mails' buttons stay off this tab";
    EXPECT_FALSE(mail().isHaveUnReadMailForType(1)) << "the tab read its count";

    ASSERT_TRUE(player.tap("mailCell_1.btn_action"));
    ASSERT_TRUE(skipFightToResult(player)) << player.topName();
    EXPECT_EQ(sentCount(player, "QUERY_REPLAY_FIGHT"), 1);
    ASSERT_TRUE(player.tap("leaveBtn"));
    ASSERT_TRUE(player.waitFor("NotifyInfoLayer", kNet)) << player.topName();
    player.settle();
    rival.quit();
}

}  // namespace
}  // namespace nf::test::mail_journey

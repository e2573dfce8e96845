// The guild hall's tabs as a leader plays them against the stand-in: the applications, oldest first, one accepted
// and the rest refused; a member made deputy from the members tab and a third deputy refused; a member expelled;
// the records of it all under their day; a refused appointment that lifts the veil and changes nothing; and the
// banner editor paying for a new banner, and refusing to save while the player is short of its price.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Database.h"
#include "Server.h"
#include "game/common/AlertManager.h"
#include "game/common/LoadingLayer.h"
#include "game/common/RedPoint.h"
#include "game/data/ConstantTable.h"
#include "game/data/ItemTable.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"
#include "game/features/guild/EditBannerLayer.h"
#include "game/features/guild/FactinApply.h"
#include "game/features/guild/FactinoAccount.h"
#include "game/features/guild/FactinoBaseLayer.h"
#include "game/features/guild/FactinoInfo.h"
#include "game/features/guild/FactinoMembers.h"
#include "game/features/guild/FactionHallTab.h"
#include "game/features/guild/FactionMailLayer.h"
#include "game/features/guild/FactionManager.h"
#include "game/model/BagManager.h"
#include "game/model/MainPlayer.h"
#include "guild/Guilds.h"
#include "messages/guild.h"
#include "support/JourneyPlayer.h"
#include "support/JourneySupport.h"
#include "support/OtherPlayer.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "world/PlayerIds.h"
#include "world/SharedState.h"

namespace nf::test::guild_hall_tabs_journey {
namespace {

using server::world::Post;

// An UPDATE touches only a row that is already there, so this has to come after addCharacter for
// the same account.
void setSycee(server::Server& s, const std::string& account, std::int64_t amount) {
    s.db().exec("UPDATE resources SET amount = ? WHERE account = ? AND kind = 4", {amount, accountOf(s, account)});
}

/// "chief"'s guild with the members given (account, post) and the applicants given (account, when they applied).
struct Prepared {
    // The order counts: prepare names the members 门人1, 门人2 and so on as they stand here, and tests
    // look for those names in the records.
    std::vector<std::pair<std::string, Post>> members{};
    // The number is in milliseconds and a smaller one means an earlier application; prepare turns
    // it into a time shortly before now.
    std::vector<std::pair<std::string, std::int64_t>> applicants{};
    // The leader's purse. Tests that pay for something compare what is left with this 300.
    std::int64_t sycee = 300;
    std::optional<std::int64_t> expBeyondNextLevel{};  // the guild's experience past what level 4 needs
    std::int64_t coinsWaiting = 0;                     // make-friends coins the leader has to draw
    int renameTokens = 0;
    // The account that logs in on the client. It has to be "chief" or one of the members, because
    // openTab goes through the guild's home map.
    std::string player = "chief";
    // Written by prepare once the guild is founded; until then it is 0 and fits no query.
    std::int64_t guildId = 0;
};

// Builds the guild straight on the server before the client enters. The order matters: a character
// has to be added before accountOf can find it, and the guild has to be founded before anyone
// joins or applies, since its id goes into those rows. That id is handed back through p.
void prepare(server::Server& s, Prepared& p) {
    addCharacter(s, "chief", 40, "沈青崖");
    setSycee(s, "chief", p.sycee);
    // The token's item id is read from the server's constants and not written here, so the test
    // follows the table if the id changes.
    if (p.renameTokens)
        giveBagItems(s, "chief", {{int(server::guild::constant(s, "guild.ReName.prop")), p.renameTokens}});
    p.guildId = *server::world::foundGuild(s, accountOf(s, "chief"), "铁衣门", "2_3_5_1");
    auto g = *server::world::guild(s.db(), p.guildId);
    g.level = 3;
    // The experience is what level 4 costs plus the surplus, so rising from level 3 leaves exactly
    // the surplus. With 5 given, the guild stands at level 4 with 5 left.
    if (p.expBeyondNextLevel) g.exp = server::guild::levelExp(s, 4) + *p.expBeyondNextLevel;
    server::world::saveGuild(s.db(), g);
    // One counter serves members and applicants alike. With one member, the first applicant is
    // therefore 求入2 and not 求入1.
    int n = 0;
    for (const auto& [account, post] : p.members) {
        addCharacter(s, account, 30, "门人" + std::to_string(++n));
        server::world::join(s, p.guildId, accountOf(s, account), post);
    }
    server::guild::ensure(s.db());
    // The insert makes the row if none exists and the update then sets the coins, so the result is
    // the same whether or not the leader already had a personal row.
    s.db().exec("INSERT OR IGNORE INTO guild_personal (player) VALUES (?)", {accountOf(s, "chief")});
    s.db().exec("UPDATE guild_personal SET coin = ? WHERE player = ?", {p.coinsWaiting, accountOf(s, "chief")});
    for (const auto& [account, at] : p.applicants) {
        addCharacter(s, account, 28, "求入" + std::to_string(++n));
        // The offset counts from ten seconds ago: 1000 becomes nine seconds ago and 3000 seven.
        // Offsets below 10000 keep the application in the past.
        s.db().exec("INSERT INTO guild_applications (guild, player, at_ms) VALUES (?, ?, ?)",
                    {p.guildId, accountOf(s, account), server::guild::nowMs(s) - 10000 + at});
    }
}

// The common ground of the hall's tests: a prepared guild, a client playing one of its people, and
// helpers that reach a tab or a row. Helpers that take an account name ask the server for its id,
// while hall() and memberRow() look at the client's screens, so a test can hold the two sides
// against each other.
struct GuildHallTabsJourney : ::testing::Test {
    // Found by its path and not as the top screen, so it also works while a popup lies over the
    // hall. It is null when the hall is not open, and the tests use the result unchecked, so
    // openTab has to come first.
    guild::FactinoBaseLayer* hall() const {
        return dynamic_cast<guild::FactinoBaseLayer*>(
            the<AlertManager>().getLayerByName(guild::FactinoBaseLayer::kPath));
    }
    /// From the town through the home map to the hall, then the tab given.
    void openTab(int tab) {
        // A gtest ASSERT returns from the function it stands in, which is why the helpers that use
        // it return void.
        ASSERT_TRUE(enterTownAs(player, prepared.player));
        the<guild::FactionManager>().openFactionFromHomeIcon();
        ASSERT_TRUE(player.waitFor("FactionHomeLayer"));
        ASSERT_TRUE(player.tap("btn_jyt"));
        ASSERT_TRUE(player.waitFor("FactinoBaseLayer"));
        ASSERT_TRUE(player.tap("Button_FactinoBaseLayer_" + std::to_string(tab)));
        settled();
    }
    /// The veil of the last request has lifted.
    void settled() {
        // The first tab serves as the probe: as long as the veil covers the screen there is a
        // reason why it can't be tapped. The hall itself has to be open, or there is no such tab
        // to ask.
        auto* tab = player.find("Button_FactinoBaseLayer_1");
        ASSERT_TRUE(tab);
        ASSERT_TRUE(player.waitFor([&] { return !player.whyNotTappable(*tab); }, "the veil lifted"));
    }
    std::int64_t id(const std::string& account) { return accountOf(player.server(), account); }
    // Reads the server's member list and not the client's copy. Someone who is not in the guild,
    // whether expelled, refused or never joined, gives Post::None.
    Post postOf(const std::string& account) {
        for (const auto& m : server::world::membersOf(player.server().db(), prepared.guildId))
            if (m.playerId == id(account)) return m.post;
        return Post::None;
    }
    /// The row of the list showing that player, scrolled into view.
    QKWidget* memberRow(std::int64_t playerId) {
        // The index in shown() is also the row's index in the list. The scroll and two frames come
        // before rowAt so that the row is in view and can be tapped. A player who is not listed
        // gives null. After an operation the tests ask for the row again and don't keep the old
        // pointer.
        auto& tab = hall()->members();
        for (std::size_t i = 0; i < tab.shown().size(); ++i) {
            if (tab.shown()[i].playerId != playerId) continue;
            tab.scrollTo(int(i));
            player.frames(2);
            return tab.rowAt(int(i));
        }
        return nullptr;
    }

    /// From the members tab, the leader hands the guild over to that member through the appointment popup.
    void handOverTo(const std::string& account) {
        // This needs the leader as the playing account, since the appoint button is his. On return
        // the guild's state is 1, a hand-over under way; the posts themselves have not changed
        // yet.
        openTab(2);
        auto& tab = hall()->members();
        // The leader is not among prepared.members, hence the one more.
        ASSERT_TRUE(player.waitFor([&] { return tab.shown().size() == prepared.members.size() + 1; }, "the members"));
        ASSERT_TRUE(player.tap(guild::partOf(*memberRow(id(account)), "Btn_renming")));
        ASSERT_TRUE(player.waitFor("AppointLayer"));
        ASSERT_TRUE(player.tap("btn_sr"));
        ASSERT_TRUE(player.waitFor([&] { return player.topName() == "FactinoBaseLayer"; }, "the popup closed"));
        ASSERT_EQ(the<guild::FactionManager>().getFactionInfo().state, 1);
    }

    // The default argument lets TEST_F use this fixture directly, with the plain guild of a leader
    // alone. The fixtures derived from it pass their own Prepared. The lambda captures this, so
    // the guild id that prepare finds lands in the fixture's own copy.
    explicit GuildHallTabsJourney(Prepared p = {})
        : prepared(std::move(p)), player{{.start = JourneyOptions::Start::Game, .prepare = [this](server::Server& s) {
                                              prepare(s, prepared);
                                          }}} {}

    // Has to stay above player: members are constructed in the order they are declared, and the
    // player's preparation reads and fills this one.
    Prepared prepared;
    JourneyPlayer player;
};

// Entered as late, early, middle, so that neither the order of entry nor its reverse happens to be
// the order of time the test expects.
struct WithApplicants : GuildHallTabsJourney {
    WithApplicants() : GuildHallTabsJourney({.applicants = {{"late", 3000}, {"early", 1000}, {"middle", 2000}}}) {}
};

TEST_F(WithApplicants, TheLeaderAcceptsTheOldestApplicantAndRefusesTheRest) {
    openTab(4);
    auto& tab = hall()->applications();
    ASSERT_TRUE(player.waitFor([&] { return tab.shown().size() == 3; }, "three applications"));
    // The applications' mark sits on their own tab, clear of the records' tab beside it.
    auto* applications = player.find("Button_FactinoBaseLayer_4");
    ASSERT_TRUE(applications && hasRedPoint(*applications));
    const auto* mark = applications->findDescendant("RedPoint");
    ASSERT_TRUE(mark);
    // The position is taken as the mark's centre, so half its width to the left is its edge.
    const float left = mark->getPositionX() - mark->getContentSize().width / 2;
    EXPECT_GE(left, 0) << "the mark reaches over the tab on its left";
    // On the right the centre alone has to stay within the tab; half of the mark may stand out
    // over the edge.
    EXPECT_LE(mark->getPositionX(), applications->getSize().width);
    // Nor does it stand on the caption, which the tab's picture draws centred, a character 0.45 of its height.
    const auto tabSize = applications->getSize();
    // Being clear on one axis is enough: the mark begins to the right of the four characters or
    // sits above them. On a tab 60 high a character is 27, so the caption reaches 54 to the right
    // of the middle and 13.5 above it.
    const float glyph = tabSize.height * 0.45f, words = 4;
    const float bottom = mark->getPositionY() - mark->getContentSize().height / 2;
    EXPECT_TRUE(left >= tabSize.width / 2 + glyph * words / 2 || bottom >= tabSize.height / 2 + glyph / 2)
        << "the mark from " << left << "," << bottom << " on the caption of a tab " << tabSize.width;
    EXPECT_FALSE(player.find("btn_qklb")->isGrayEnabled());
    EXPECT_EQ(tab.shown()[0].playerId, id("early"));
    EXPECT_EQ(tab.shown()[1].playerId, id("middle"));
    EXPECT_EQ(tab.shown()[2].playerId, id("late"));

    // A copy, because the row leaves the list once the applicant is accepted and the name is still
    // needed for the toast.
    const std::string name = tab.shown()[0].name;
    ASSERT_TRUE(tab.rowAt(0));
    ASSERT_TRUE(player.tap(guild::partOf(*tab.rowAt(0), "Btn_tongyi")));
    ASSERT_TRUE(player.waitFor([&] { return tab.shown().size() == 2; }, "the accepted one gone"));
    EXPECT_TRUE(
        toastSays(player, data::stringUtils::format(data::text("FactionManager_xx_join_fation"), name).value_or("")));
    EXPECT_EQ(postOf("early"), Post::Member);

    ASSERT_TRUE(player.tap("btn_qklb"));
    ASSERT_TRUE(player.waitFor([&] { return tab.shown().empty(); }, "every application refused"));
    EXPECT_TRUE(toastSays(player, data::text("FactionManager_clear_msg")));
    EXPECT_FALSE(player.server().db().scalar("SELECT 1 FROM guild_applications WHERE guild = ?", {prepared.guildId}));

    // Nothing is left: the button greys, and refusing all again is answered here and nothing is sent.
    const int sent = sentCount(player, "DELETE_APPLY");
    player.settle();
    EXPECT_TRUE(player.find("btn_qklb")->isGrayEnabled());
    // Grey is a look and does not block the button: the tap still arrives and is answered with a
    // text.
    ASSERT_TRUE(player.tap("btn_qklb"));
    EXPECT_TRUE(toastSays(player, data::text("factionApply_no_message")));
    EXPECT_EQ(sentCount(player, "DELETE_APPLY"), sent);
}

// The same tab played by a deputy, to show that accepting and refusing are not the leader's alone.
struct DeputyWithApplicants : GuildHallTabsJourney {
    DeputyWithApplicants()
        : GuildHallTabsJourney({.members = {{"deputy", Post::Deputy}},
                                .applicants = {{"late", 2000}, {"early", 1000}},
                                .player = "deputy"}) {}
};

TEST_F(DeputyWithApplicants, ADeputyAcceptsAnApplicantAndRefusesTheOther) {
    openTab(4);
    auto& tab = hall()->applications();
    ASSERT_TRUE(player.waitFor([&] { return tab.shown().size() == 2; }, "two applications"));
    ASSERT_EQ(tab.shown()[0].playerId, id("early"));
    ASSERT_TRUE(player.tap(guild::partOf(*tab.rowAt(0), "Btn_tongyi")));
    ASSERT_TRUE(player.waitFor([&] { return tab.shown().size() == 1; }, "the accepted one gone"));
    EXPECT_EQ(postOf("early"), Post::Member);
    // Row 0 again, but another person: with "early" accepted, "late" has moved up into his place.
    // This button refuses the one row, where the leader's test refuses all that are left at once.
    ASSERT_TRUE(player.tap(guild::partOf(*tab.rowAt(0), "Btn_hulue")));
    ASSERT_TRUE(player.waitFor([&] { return tab.shown().empty(); }, "the refused one gone"));
    EXPECT_EQ(postOf("late"), Post::None);
    EXPECT_FALSE(player.server().db().scalar("SELECT 1 FROM guild_applications WHERE guild = ?", {prepared.guildId}));
}

struct ReadyToRise : GuildHallTabsJourney {
    ReadyToRise() : GuildHallTabsJourney({.expBeyondNextLevel = 5}) {}
};

TEST_F(ReadyToRise, TheLeaderLevelsTheGuildUpAndSeesWhatTheLevelBrings) {
    openTab(1);
    ASSERT_TRUE(player.find("btn_shengji")->isVisible());
    ASSERT_TRUE(player.tap("btn_shengji"));
    ASSERT_TRUE(player.waitFor("FationLevelUp"));
    // The cast is used unchecked, so the path has to name a label that is on the screen.
    auto text = [&](std::string_view path) { return dynamic_cast<QKLabel*>(player.find(path))->getText(); };
    EXPECT_EQ(text("img_lv.txt_old"), "3");
    EXPECT_EQ(text("img_lv.txt_new"), "4");
    EXPECT_EQ(text("img_ry2.txt_new"), std::to_string(guild::FactionManager::getFactionMaxMember(4)));
    EXPECT_EQ(the<guild::FactionManager>().getFactionInfo().level, 4);
    EXPECT_EQ(server::world::guild(player.server().db(), prepared.guildId)->level, 4);
    // The rise takes level 4's experience away and keeps the surplus: the guild had that amount
    // plus 5, so 5 remain.
    EXPECT_EQ(server::world::guild(player.server().db(), prepared.guildId)->exp, 5);
    player.back();
    ASSERT_TRUE(player.waitFor([&] { return player.topName() == "FactinoBaseLayer"; }, "back in the hall"));
    EXPECT_EQ(text("txt_exp"), "5/" + std::to_string(guild::FactionManager::getFactionLevelUpExp(5)));

    // Short of the next level's experience: told so here, nothing sent.
    const int sent = sentCount(player, "OPERATE_GUILD");
    ASSERT_TRUE(player.tap("btn_shengji"));
    EXPECT_TRUE(toastSays(player, data::text("factionInfo_jianyan")));
    EXPECT_EQ(sentCount(player, "OPERATE_GUILD"), sent);
}

// State 2 in the guild's record stands for a dissolution under way and 0 for none. The two buttons
// take turns with it: btn_js starts the dissolution, btn_qxjs calls it off, and one hides while
// the other shows.
TEST_F(GuildHallTabsJourney, TheDissolutionCountsDownItsDayAndIsCancelled) {
    openTab(1);
    ASSERT_TRUE(player.tap("btn_js"));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return the<guild::FactionManager>().getFactionInfo().state == 2; }, "dissolving"));
    settled();
    auto& info = hall()->info();
    auto* time = dynamic_cast<QKLabel*>(player.find("txt_time"));
    ASSERT_TRUE(time);
    // The day has already lost a second by the time it is first drawn, so it starts at 23:59:59
    // and not at 24:00:00.
    EXPECT_EQ(time->getText(), "23:59:59");
    EXPECT_FALSE(player.find("btn_js")->isVisible());
    ASSERT_TRUE(player.find("btn_qxjs")->isVisible());
    // Two seconds and a little more, so that the second tick has surely come and the third is
    // still far off: 23:59:59 becomes 23:59:57.
    player.wait(2.05);
    EXPECT_EQ(time->getText(), "23:59:57");
    ASSERT_TRUE(info.countDownLeft());

    ASSERT_TRUE(player.tap("btn_qxjs"));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return the<guild::FactionManager>().getFactionInfo().state == 0; }, "cancelled"));
    settled();
    EXPECT_TRUE(player.find("btn_js")->isVisible());
    EXPECT_FALSE(player.find("btn_qxjs")->isVisible());
    // Hiding the label would not be enough, since a countdown left running would go on ticking
    // behind it; its remaining time has to be gone altogether.
    EXPECT_FALSE(info.countDownLeft()) << "the countdown stopped with the redraw";
    EXPECT_TRUE(server::world::guild(player.server().db(), prepared.guildId));
}

struct CoinsWaiting : GuildHallTabsJourney {
    CoinsWaiting() : GuildHallTabsJourney({.coinsWaiting = 30}) {}
};

// The same 30 coins are followed through three places: they are added to the player's purse, they
// leave the client's personal record, and they leave the server's row.
TEST_F(CoinsWaiting, TheLeaderDrawsTheMakeFriendsCoinsFromTheOwnRow) {
    openTab(2);
    auto& tab = hall()->members();
    ASSERT_TRUE(player.waitFor([&] { return !tab.shown().empty(); }, "the members"));
    const std::int64_t before = the<model::MainPlayer>().getCoin();
    QKWidget* own = memberRow(id("chief"));
    ASSERT_TRUE(own);
    ASSERT_TRUE(guild::partOf(*own, "Btn_jjjl").isVisible());
    ASSERT_TRUE(player.tap(guild::partOf(*own, "Btn_jjjl")));
    ASSERT_TRUE(player.waitFor("RewardListMessage"));
    EXPECT_EQ(the<model::MainPlayer>().getCoin(), before + 30);
    EXPECT_EQ(the<guild::FactionManager>().getPersonalInfo().coin, 0);
    // The query gives an empty result when there is no row, which does not equal 0, so this also
    // shows that the row is still there.
    EXPECT_EQ(player.server().db().scalar("SELECT coin FROM guild_personal WHERE player = ?", {id("chief")}), 0);
    player.back();
    player.settle();
    EXPECT_FALSE(guild::partOf(*memberRow(id("chief")), "Btn_jjjl").isVisible());
}

// With the leader these make four. By their order here "deputy" is 门人1, "first" is 门人2 and
// "second" is 门人3, names the records are searched for, so moving an entry breaks those searches.
struct WithMembers : GuildHallTabsJourney {
    WithMembers()
        : GuildHallTabsJourney(
              {.members = {{"deputy", Post::Deputy}, {"first", Post::Member}, {"second", Post::Member}}}) {}
};

// One visit to the members tab goes through an appointment, a refused one and an expulsion, in
// that order: the first appointment fills the second deputy's place, which is what makes the next
// one fail, and the expulsion is started from the popup the failure leaves open.
TEST_F(WithMembers, TheLeaderAppointsADeputyIsRefusedAThirdAndExpelsAMember) {
    openTab(2);
    auto& tab = hall()->members();
    ASSERT_TRUE(player.waitFor([&] { return tab.shown().size() == 4; }, "the members"));
    EXPECT_EQ(tab.shown()[0].playerId, id("chief")) << "the leader first";

    // The own row has no appoint button; another's has.
    QKWidget* own = memberRow(id("chief"));
    ASSERT_TRUE(own);
    EXPECT_FALSE(guild::partOf(*own, "Btn_renming").isVisible());
    QKWidget* first = memberRow(id("first"));
    ASSERT_TRUE(first);
    ASSERT_TRUE(player.tap(guild::partOf(*first, "Btn_renming")));
    ASSERT_TRUE(player.waitFor("AppointLayer"));
    ASSERT_TRUE(player.tap("btn_DeputyLeader"));
    ASSERT_TRUE(player.waitFor([&] { return player.topName() == "FactinoBaseLayer"; }, "the popup closed"));
    EXPECT_EQ(postOf("first"), Post::Deputy);
    // The prepared deputy and the one just made: 1 + 1 = 2, the most a guild may have.
    EXPECT_EQ(the<guild::FactionManager>().getDeputyLeaderNum(), 2);

    // Two deputies: a third is refused before anything is sent.
    const int sent = sentCount(player, "OPERATE_GUILD");
    ASSERT_TRUE(player.tap(guild::partOf(*memberRow(id("second")), "Btn_renming")));
    ASSERT_TRUE(player.waitFor("AppointLayer"));
    ASSERT_TRUE(player.tap("btn_DeputyLeader"));
    EXPECT_TRUE(toastSays(player, data::text("appointLayer_text5")));
    EXPECT_EQ(sentCount(player, "OPERATE_GUILD"), sent);

    // Expelling asks first, then the member is gone here and on the server.
    ASSERT_TRUE(player.tap("btn_delete"));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return tab.shown().size() == 3; }, "the member expelled"));
    EXPECT_EQ(player.topName(), "FactinoBaseLayer");
    EXPECT_EQ(postOf("second"), Post::None);

    // The records tab lists what happened under today's date line, newest first.
    ASSERT_TRUE(player.tap("Button_FactinoBaseLayer_3"));
    auto& records = hall()->records();
    // A date line and the two acts just done make at least three. The guild may have earlier
    // records as well, so the number is not fixed.
    ASSERT_TRUE(player.waitFor([&] { return records.shown().size() >= 3; }, "the records"));
    EXPECT_TRUE(records.shown()[0].spilt) << "the newest day's date line on top";
    EXPECT_FALSE(records.shown()[1].spilt);
    const auto& lines = records.shown();
    // Searched through the whole list, as the test does not rely on which line the expulsion
    // stands in.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& l) {
        return l.str.find("门人3") != std::string::npos;
    })) << "the expulsion of 门人3";
}

TEST_F(WithMembers, ARefusedAppointmentLiftsTheVeilAndChangesNothing) {
    openTab(2);
    auto& tab = hall()->members();
    ASSERT_TRUE(player.waitFor([&] { return tab.shown().size() == 4; }, "the members"));
    ASSERT_TRUE(player.tap(guild::partOf(*memberRow(id("second")), "Btn_renming")));
    ASSERT_TRUE(player.waitFor("AppointLayer"));
    // Set up before either tap. The tap on btn_member is answered by the client and sends nothing,
    // so the prepared refusal is still waiting when btn_DeputyLeader sends the real request.
    player.refuseNext<c2s::OPERATE_GUILD>(server::guild::kNoPower);
    ASSERT_TRUE(player.tap("btn_member"));  // already a member: refused here
    EXPECT_TRUE(toastSays(player, data::text("appointLayer_text6")));
    ASSERT_TRUE(player.tap("btn_DeputyLeader"));
    player.wait(1);
    player.settle();
    EXPECT_TRUE(toastSays(player, data::errorText(server::guild::kNoPower)));
    EXPECT_EQ(player.topName(), "AppointLayer") << "the popup stays, the veil is gone";
    EXPECT_EQ(postOf("second"), Post::Member);
    // The client must not have shown the new post ahead of the answer: its own list has to agree
    // with the server's.
    EXPECT_EQ(the<guild::FactionManager>().getMemberPost(id("second")), guild::FactionManager::Member);
}

// A banner id is four numbers joined by underscores, the second being the background's colour and
// the fourth the emblem's. From "2_3_5_1", red turns the 3 into 6 and gold turns the 1 into 2,
// which gives "2_6_5_2"; the first and third stay as they were.
TEST_F(GuildHallTabsJourney, TheLeaderPaysForANewBannerFromTheEditor) {
    openTab(1);
    ASSERT_TRUE(player.tap("btn_bianji"));
    ASSERT_TRUE(player.waitFor("EditBannerLayer"));
    auto* editor = dynamic_cast<guild::EditBannerLayer*>(player.top());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->state().starting.id(), "2_3_5_1");
    EXPECT_TRUE(player.find("LabelBMFont_yb")->isVisible());
    EXPECT_FALSE(player.find("btn_save")->isVisible()) << "saving comes in the emblem step";

    ASSERT_TRUE(player.tap("panel_qz.btn_hong"));  // the background in red
    // The emblem's colours and the save button belong to the second step, so the background has to
    // be done with first.
    ASSERT_TRUE(player.tap("btn_next"));
    ASSERT_TRUE(player.tap("panel_tuan.btn_jin"));  // the emblem in gold
    EXPECT_EQ(editor->state().working.id(), "2_6_5_2");
    ASSERT_TRUE(player.tap("btn_save"));
    ASSERT_TRUE(player.waitFor([&] { return the<guild::FactionManager>().getFactionInfo().bannerId == "2_6_5_2"; },
                               "the new banner"));
    EXPECT_TRUE(toastSays(player, data::text("Guild_flag_modify")));
    // Read from the table, so the check follows a new price as long as the leader's 300 still
    // cover it.
    const int price = int(data::ConstantData().getValue("guild.change.flag"));
    EXPECT_EQ(the<model::MainPlayer>().getSycee(), 300 - price);
    EXPECT_EQ(server::world::guild(player.server().db(), prepared.guildId)->banner, "2_6_5_2");
}

// A hand-over lasts a day, and until it is over it can be called off from the receiver's row.
// There the cancel button takes the place of the appoint button, and after cancelling they change
// back while the leader keeps his post.
TEST_F(WithMembers, AHandOverShowsItsTimeOnTheReceiversRowAndIsCancelled) {
    handOverTo("first");

    QKWidget* row = memberRow(id("first"));
    ASSERT_TRUE(row);
    EXPECT_FALSE(guild::partOf(*row, "Btn_renming").isVisible());
    ASSERT_TRUE(guild::partOf(*row, "Btn_quxiaorenming").isVisible());
    auto* left = dynamic_cast<QKLabel*>(&guild::partOf(*row, "Btn_quxiaorenming.txt_time"));
    ASSERT_TRUE(left);
    // Hours and minutes without seconds: a little less than a day is left, which reads 23:59.
    EXPECT_EQ(left->getText(), "23:59");

    ASSERT_TRUE(player.tap(guild::partOf(*row, "Btn_quxiaorenming")));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return the<guild::FactionManager>().getFactionInfo().state == 0; }, "cancelled"));
    player.settle();
    EXPECT_TRUE(guild::partOf(*memberRow(id("first")), "Btn_renming").isVisible());
    EXPECT_EQ(postOf("chief"), Post::Leader);
}

TEST_F(WithMembers, TheLeaderMailsTheGuildWithAKeptDraftAndIsShortOfTheRenamesSycee) {
    openTab(1);
    // Enter puts the keyboard away, and the three frames let the popup settle before the next tap.
    const auto typeInto = [&](const char* field, const char* text) {
        ASSERT_TRUE(player.tap(field));
        player.type(text);
        player.press(host::KeyCode::Enter);
        player.frames(3);
    };
    // A title alone is refused here; the draft outlives the popup.
    ASSERT_TRUE(player.tap("btn_youjian"));
    ASSERT_TRUE(player.waitFor("FactionMailLayer"));
    typeInto("playernameInput1", "后山集合");
    const int mails = sentCount(player, "SEND_GUILD_MAIL");
    ASSERT_TRUE(player.tap("btn_send"));
    EXPECT_TRUE(toastSays(player, data::text("factionMail_noContent")));
    EXPECT_EQ(sentCount(player, "SEND_GUILD_MAIL"), mails);
    ASSERT_TRUE(player.tap("btn_close"));
    ASSERT_TRUE(player.waitFor([&] { return player.topName() == "FactinoBaseLayer"; }, "the mail popup closed"));
    ASSERT_TRUE(player.tap("btn_youjian"));
    ASSERT_TRUE(player.waitFor("FactionMailLayer"));
    // The title typed before closing is back in a newly opened popup, so just the text is still
    // missing.
    EXPECT_EQ(dynamic_cast<QKLabel*>(player.find("txt_contect1"))->getText(), "后山集合");
    typeInto("playernameInput2", "今晚戌时，后山见。");
    ASSERT_TRUE(player.tap("btn_send"));
    ASSERT_TRUE(player.waitFor([&] { return player.topName() == "FactinoBaseLayer"; }, "the mail sent"));
    EXPECT_TRUE(toastSays(player, data::text("factionMail_sucess")));
    EXPECT_EQ(the<model::MainPlayer>().getSycee(), 300 - guild::FactionMailLayer::kMailPrice);
    // The leader gets his own mail too: three members and himself make four.
    EXPECT_EQ(player.server().db().scalar("SELECT COUNT(*) FROM mails WHERE title = ?", {std::string("后山集合")}), 4)
        << "one to each member";
    EXPECT_FALSE(the<guild::FactionManager>().getFactionMailInfo().tips) << "the draft goes with the mail";

    // Short of the rename's sycee: the shortage dialog, nothing sent.
    const int renames = sentCount(player, "UPDATE_GUILD_NAME");
    ASSERT_TRUE(player.tap("btn_gaiming"));
    ASSERT_TRUE(player.waitFor("FactionReNameLayer"));
    typeInto("playernameInput", "铁衣堂");
    ASSERT_TRUE(player.tap("btn_ok"));
    player.settle();
    EXPECT_NE(player.topName(), "FactionReNameLayer");
    EXPECT_EQ(sentCount(player, "UPDATE_GUILD_NAME"), renames);
}

// With no sycee at all, a rename that goes through can have been paid with nothing but the token.
struct WithRenameToken : GuildHallTabsJourney {
    WithRenameToken() : GuildHallTabsJourney({.sycee = 0, .renameTokens = 1}) {}
};

TEST_F(WithRenameToken, ARenameWithTheTokenSpendsItAndNoSycee) {
    openTab(1);
    ASSERT_TRUE(player.tap("btn_gaiming"));
    ASSERT_TRUE(player.waitFor("FactionReNameLayer"));
    // The client's table is asked under the same key that prepare used on the server, so the item
    // looked for here is the one that was given.
    const auto* token = data::ItemData().objectByID(int(data::ConstantData().getValue("guild.ReName.prop")));
    ASSERT_TRUE(token);
    EXPECT_NE(dynamic_cast<QKLabel*>(player.find("txt_cost"))->getText().find(token->name), std::string::npos);
    ASSERT_TRUE(player.tap("playernameInput"));
    player.type("铁衣堂");
    player.press(host::KeyCode::Enter);
    player.frames(3);
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return player.topName() == "FactinoBaseLayer"; }, "renamed"));
    EXPECT_EQ(the<guild::FactionManager>().getFactionInfo().name, "铁衣堂");
    EXPECT_EQ(dynamic_cast<QKLabel*>(player.find("txt_name"))->getText(), "铁衣堂");
    EXPECT_EQ(server::world::guild(player.server().db(), prepared.guildId)->name, "铁衣堂");
    EXPECT_EQ(the<model::BagManager>().getItemNumById(token->id), 0);
}

// The hand-over is left to run out. The client taps nothing for it: the server's clock is moved
// and the client has to learn of the swap by itself, first in the posts and then in the records.
TEST_F(WithMembers, AHandOverCompletesAfterItsDayAndTheRecordsListIt) {
    handOverTo("first");
    // The record keeps the time in milliseconds, the client's clock in seconds with a fraction, so
    // both are brought to whole seconds. The end lies 86399 seconds ahead, one short of a day,
    // which fits the 23:59:59 a countdown starts with.
    const std::int64_t due = the<guild::FactionManager>().getFactionInfo().operateTime / 1000;
    EXPECT_EQ(due, std::int64_t(std::floor(the<model::MainPlayer>().getNowtime())) + 86399);

    // The stand-in's clock passes the day: the completion arrives as a record and the posts swap.
    player.moveServerClock(86400);
    ASSERT_TRUE(
        player.waitFor([&] { return the<guild::FactionManager>().getPostInFaction() == guild::FactionManager::Member; },
                       "the player a member"));
    EXPECT_EQ(the<guild::FactionManager>().getMemberPost(id("first")), guild::FactionManager::Leader);
    EXPECT_EQ(postOf("first"), Post::Leader);
    EXPECT_EQ(postOf("chief"), Post::Member);
    // The new day is the weekly race's: its information is asked for under the veil, which lifts with the answer.
    const auto& loading = player.game().get<LoadingService>();
    // Both have to be down: no request still counted, and the veil itself no longer shown. A tap
    // on the records tab before that could be swallowed.
    ASSERT_TRUE(player.waitFor([&] { return loading.loadingCount() == 0 && !loading.loading(); }, "the veil down"));

    ASSERT_TRUE(player.tap("Button_FactinoBaseLayer_3"));
    auto& records = hall()->records();
    // 门人2 is "first", the second entry in WithMembers.
    const std::string done = "门人2成为了新的帮主";
    ASSERT_TRUE(player.waitFor(
        [&] {
            const auto& lines = records.shown();
            return std::any_of(lines.begin(), lines.end(),
                               [&](const auto& l) { return l.str.find(done) != std::string::npos; });
        },
        "the completion among the records"));
    EXPECT_TRUE(records.shown()[0].spilt) << "under its day's line";
    EXPECT_NE(records.shown()[1].str.find(done), std::string::npos) << "newest first";
}

// Played by a plain member, which leaves the leader's account free to be played from outside or
// changed on the server.
struct MemberWithMembers : GuildHallTabsJourney {
    MemberWithMembers()
        : GuildHallTabsJourney({.members = {{"first", Post::Member}, {"second", Post::Member}}, .player = "first"}) {}
};

TEST_F(MemberWithMembers, ExpelledWhileInTheHallTheGuildScreensClose) {
    openTab(1);
    // A second connection to the same server acts as the leader. The callback draws the player's
    // frames, so this client keeps running while the leader waits for his answers.
    OtherPlayer chief(player.server(), "chief", [&] { player.frame(); });
    ASSERT_TRUE(chief.logIn());
    // Operation 4 expels the member whose id goes with it. The player taps nothing, so all that
    // follows on his screen comes from the server's word alone.
    chief.send(c2s::OPERATE_GUILD{4, id("first")});
    ASSERT_TRUE(player.waitFor([&] { return !the<guild::FactionManager>().isJoinFaction(); }, "expelled"));
    EXPECT_TRUE(toastSays(player, data::text("FactionManager_leave_fation")));
    ASSERT_TRUE(player.waitFor(
        [&] {
            // The hall had been opened from the home map, so that screen has to be gone as well
            // and not just the hall on top of it.
            return !the<AlertManager>().getLayerByName(guild::FactinoBaseLayer::kPath) &&
                   player.topName() != "FactionHomeLayer";
        },
        "the guild screens closed"));
    EXPECT_EQ(postOf("first"), Post::None);
}

TEST_F(MemberWithMembers, AReconnectInTheHallRedrawsFromTheResentRecord) {
    openTab(1);
    EXPECT_FALSE(player.find("btn_shengji")->isVisible());
    // While the connection is down, the player is made deputy: the personal record sent after the reconnect says so.
    player.dropConnection();
    server::world::setPost(player.server().db(), prepared.guildId, id("first"), Post::Deputy);
    ASSERT_TRUE(player.waitFor(
        [&] { return the<guild::FactionManager>().getPostInFaction() == guild::FactionManager::DeputyLeader; },
        "the resent record"));
    ASSERT_TRUE(player.waitFor([&] { return player.find("btn_shengji")->isVisible(); }, "the hall redrawn"));
    settled();
    EXPECT_EQ(player.topName(), "FactinoBaseLayer");
    EXPECT_TRUE(player.find("bg_gg.btn_xiugai")->isVisible()) << "the deputy's controls";
    EXPECT_TRUE(player.find("Button_FactinoBaseLayer_4")->isVisible());
}

// Half the usual purse. A new banner has to cost more than these 150 for this test and no more
// than 300 for the one that pays, so a price outside that range breaks one of them.
struct ShortOfSycee : GuildHallTabsJourney {
    ShortOfSycee() : GuildHallTabsJourney({.sycee = 150}) {}
};

TEST_F(ShortOfSycee, TheBannerEditorShowsThePriceRedAndRefusesToSave) {
    openTab(1);
    ASSERT_TRUE(player.tap("btn_bianji"));
    ASSERT_TRUE(player.waitFor("EditBannerLayer"));
    EXPECT_TRUE(player.find("txt_YbRed")->isVisible());
    EXPECT_FALSE(player.find("LabelBMFont_yb")->isVisible());
    // Saving is offered in the emblem step, so the test has to go on even though the price is
    // already shown red.
    ASSERT_TRUE(player.tap("btn_next"));
    const int sent = sentCount(player, "UPDATE_GUILD_BANNER");
    ASSERT_TRUE(player.tap("btn_save"));
    EXPECT_TRUE(toastSays(player, data::text("common_no_yuanbao")));
    EXPECT_EQ(player.topName(), "EditBannerLayer");
    EXPECT_EQ(sentCount(player, "UPDATE_GUILD_BANNER"), sent);
}

// When founding, the editor works for the popup that opened it: saving hands the choice back,
// sends nothing and takes no sycee. The banner reaches the server with the founding itself, and
// the last check finds it in the new guild's record.
TEST(GuildFoundingJourney, TheFounderPicksABannerInTheEditorAndTheGuildWearsIt) {
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = [](server::Server& s) {
                              addCharacter(s, "founder", 30);
                              setSycee(s, "founder", 599);
                          }});
    ASSERT_TRUE(enterTownAs(player, "founder"));
    the<guild::FactionManager>().openCreateFaction();
    ASSERT_TRUE(player.waitFor("createFactionLayer"));
    ASSERT_TRUE(player.tap("playernameInput"));
    player.type("青锋会");
    ASSERT_TRUE(player.tap("btn_bianji"));
    ASSERT_TRUE(player.waitFor("EditBannerLayer"));
    // No price when founding; the editor starts from the popup's banner.
    EXPECT_FALSE(player.find("img_newprice_bg")->isVisible());
    ASSERT_TRUE(player.tap("panel_qz.btn_lan"));
    ASSERT_TRUE(player.tap("btn_next"));
    ASSERT_TRUE(player.tap("panel_tuan.btn_hong"));
    auto* editor = dynamic_cast<guild::EditBannerLayer*>(player.top());
    ASSERT_TRUE(editor);
    // A copy, because saving closes the editor and its state goes with it, while the choice is
    // compared again after that.
    const guild::BannerChoice chosen = editor->state().working;
    EXPECT_EQ(chosen.bannerBgColor, 5);
    EXPECT_EQ(chosen.bannerIconColor, 6);
    ASSERT_TRUE(player.tap("btn_save"));
    ASSERT_TRUE(player.waitFor("createFactionLayer"));
    // The popup shows the saved banner at once; nothing was sent or paid.
    auto* emblem = dynamic_cast<QKImage*>(player.find("img_qi"));
    ASSERT_TRUE(emblem);
    EXPECT_EQ(emblem->getTexture(),
              guild::FactionManager::getBannerIconPath(chosen.bannerIcon, chosen.bannerIconColor));
    EXPECT_EQ(sentCount(player, "UPDATE_GUILD_BANNER"), 0);
    EXPECT_EQ(the<model::MainPlayer>().getSycee(), 599);

    ASSERT_TRUE(player.tap("Button_create"));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor("FactionHomeLayer"));
    EXPECT_EQ(the<guild::FactionManager>().getFactionInfo().bannerId, chosen.id());
}

TEST(GuildImpeachJourney, AMemberImpeachesALeaderAwayEightDaysAndSeesTheCancel) {
    // The id is put together from the server's number and the person's own number, so it is known
    // before the server is prepared and can be used to find the guild to join.
    const std::int64_t leader = server::world::playerIdOf(1001, server::world::kCastBase + 68);  // away 8 days
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = [&](server::Server& s) {
                              addCharacter(s, "rebel", 30);
                              setSycee(s, "rebel", 600);
                              server::world::join(s, server::world::guildOf(s.db(), leader), accountOf(s, "rebel"));
                          }});
    ASSERT_TRUE(enterTownAs(player, "rebel"));
    ASSERT_TRUE(the<guild::FactionManager>().isJoinFaction());
    the<guild::FactionManager>().openFactinoMemberLayer();
    ASSERT_TRUE(player.waitFor("FactinoBaseLayer"));
    auto* hall = dynamic_cast<guild::FactinoBaseLayer*>(player.top());
    ASSERT_TRUE(hall);
    auto& tab = hall->members();
    ASSERT_TRUE(player.waitFor([&] { return !tab.shown().empty(); }, "the members"));
    // The leader stands in the first row, which is why the rest of the test can work with row 0.
    ASSERT_EQ(tab.shown()[0].playerId, leader);
    tab.scrollTo(0);
    player.frames(2);
    ASSERT_TRUE(tab.rowAt(0));
    QKWidget& row = *tab.rowAt(0);
    ASSERT_TRUE(guild::partOf(row, "Btn_tanghe").isVisible());
    ASSERT_TRUE(player.tap(guild::partOf(row, "Btn_tanghe")));
    ASSERT_TRUE(player.waitFor("OperateSure"));
    ASSERT_TRUE(player.tap("btn_ok"));
    ASSERT_TRUE(player.waitFor([&] { return the<guild::FactionManager>().getFactionInfo().state == 3; }, "impeaching"));
    player.settle();
    // The impeachment cost 500: the 600 given at the start less the 100 left.
    EXPECT_EQ(the<model::MainPlayer>().getSycee(), 100);
    // Asked for anew, since the row's buttons changed with the guild's state. The player started
    // the impeachment himself, so he is offered to call it off.
    QKWidget& after = *tab.rowAt(0);
    EXPECT_FALSE(guild::partOf(after, "Btn_tanghe").isVisible());
    EXPECT_TRUE(guild::partOf(after, "Btn_quxiaotanghe").isVisible());
    auto* left = dynamic_cast<QKLabel*>(&guild::partOf(after, "Btn_quxiaotanghe.txt_time"));
    ASSERT_TRUE(left);
    EXPECT_EQ(left->getText(), "23:59");
}

// A member who worships sees what he earned on his own row, in all and today, where every row read 0; the star-hero
// marks of the cast's leaders stand clear of their make-friends buttons, which covered them.
TEST(GuildMembersJourney, AWorshipsContributionShowsOnTheOwnRowAndTheMarksStandClearOfTheButtons) {
    constexpr std::int64_t kCastGuild = 1;  // 听雪楼 of server 1001: its leader and deputy are star heroes
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = [&](server::Server& s) {
                              addCharacter(s, "devotee", 30);
                              setSycee(s, "devotee", 600);
                              server::world::join(s, kCastGuild, accountOf(s, "devotee"));
                          }});
    ASSERT_TRUE(enterTownAs(player, "devotee"));
    ASSERT_TRUE(the<guild::FactionManager>().isJoinFaction());
    the<guild::FactionManager>().openFactionFromHomeIcon();
    ASSERT_TRUE(player.waitFor("FactionHomeLayer"));
    ASSERT_TRUE(player.tap("btn_zyt"));
    ASSERT_TRUE(player.waitFor("ZhongYiLayer"));
    player.wait(0.5);  // the hall asks the guild's state
    ASSERT_TRUE(player.tap("btn_jibai2"));
    // Dedication starts at nothing for a new character, so the first amount above 0 is what this
    // worship earned. The test takes the amount from here and fixes no number of its own.
    ASSERT_TRUE(player.waitFor([&] { return the<model::MainPlayer>().getDedication() > 0; }, "the worship"));
    const int earned = static_cast<int>(the<model::MainPlayer>().getDedication());
    player.back();
    ASSERT_TRUE(player.waitFor("FactionHomeLayer"));
    player.settle();

    the<guild::FactionManager>().openFactinoMemberLayer();
    ASSERT_TRUE(player.waitFor("FactinoBaseLayer"));
    auto* hall = dynamic_cast<guild::FactinoBaseLayer*>(player.top());
    ASSERT_TRUE(hall);
    auto& tab = hall->members();
    ASSERT_TRUE(player.waitFor([&] { return !tab.shown().empty(); }, "the members"));
    player.settle();
    // Counts the rows where the mark and the button were really compared. Without it the test
    // would pass even if no row showed both.
    int marks = 0;
    for (int i = 0; i < int(tab.shown().size()); ++i) {
        tab.scrollTo(i);
        player.frames(2);
        QKWidget* row = tab.rowAt(i);
        ASSERT_TRUE(row);
        const auto text = [&](const char* name) {
            return dynamic_cast<QKLabel*>(&guild::partOf(*row, name))->getText();
        };
        // The player is the only one who has worshipped, so his row shows the amount and the
        // others must still read 0, both in all and for today.
        const bool mine = tab.shown()[i].playerId == the<model::MainPlayer>().getPlayerId();
        EXPECT_EQ(text("txt_leijigongxian"), std::to_string(mine ? earned : 0)) << i;
        EXPECT_EQ(text("txt_jinrigongxian"), std::to_string(mine ? earned : 0)) << i;
        const auto* mark = guild::partOf(*row, "panel_name").getChildByName("badge_starHero");
        const QKWidget& befriend = guild::partOf(*row, "Btn_jiejiao");
        if (!mark || !mark->isVisible() || !befriend.isVisible()) continue;
        ++marks;
        // The mark hangs in panel_name and the button elsewhere in the row, so their own positions
        // can't be compared; the world boxes can.
        const auto a = mark->getWorldBoundingBox(), b = befriend.getWorldBoundingBox();
        // Two boxes are apart when one ends before the other begins, sideways or in height.
        // Touching edges count as apart: a mark ending at 130 beside a button starting at 130
        // passes.
        EXPECT_TRUE(a.maxX() <= b.minX() || b.maxX() <= a.minX() || a.maxY() <= b.minY() || b.maxY() <= a.minY())
            << "row " << i << ": the star-hero mark under the make-friends button";
    }
    EXPECT_GT(marks, 0) << "no row shows a star-hero mark beside a make-friends button";
}

// The hall of a guild the player does not belong to: it can be read on its first tab and applied
// to, and the controls and tabs of members stay hidden.
TEST(GuildLookUpJourney, ALookedUpGuildsHallOffersOnlyApplyingAndClosesOnIt) {
    std::int64_t guildId = 0;
    JourneyPlayer player({.start = JourneyOptions::Start::Game, .prepare = [&](server::Server& s) {
                              addCharacter(s, "chief", 40, "沈青崖");
                              guildId = *server::world::foundGuild(s, accountOf(s, "chief"), "铁衣门", "2_3_5_1");
                              addCharacter(s, "seeker", 30);
                          }});
    ASSERT_TRUE(enterTownAs(player, "seeker"));
    the<guild::FactionManager>().openFactionFromHomeIcon();
    ASSERT_TRUE(player.waitFor("ApplyLayer"));
    auto* input = player.find("playernameInput");
    ASSERT_TRUE(input);
    // The input stays covered until the first page of guilds has come, so tapping it earlier would
    // fail.
    ASSERT_TRUE(player.waitFor([&] { return !player.whyNotTappable(*input); }, "the first page"));
    ASSERT_TRUE(player.tap(*input));
    player.type("铁衣门");
    player.press(host::KeyCode::Enter);
    player.frames(3);
    ASSERT_TRUE(player.tap("btn_chazhao"));
    ASSERT_TRUE(player.waitFor("FactinoBaseLayer"));
    player.settle();
    EXPECT_EQ(dynamic_cast<QKLabel*>(player.find("txt_name"))->getText(), "铁衣门");
    EXPECT_TRUE(player.find("btn_sqjr")->isVisible());
    for (const char* hidden : {"btn_qxsq", "btn_tuichu", "btn_js", "btn_youjian", "btn_bianji", "btn_gaiming",
                               "Button_FactinoBaseLayer_2", "Button_FactinoBaseLayer_3", "Button_FactinoBaseLayer_4"})
        EXPECT_FALSE(player.find(hidden)->isVisible()) << hidden;

    ASSERT_TRUE(player.tap("btn_sqjr"));
    ASSERT_TRUE(player.waitFor([&] { return player.topName() == "ApplyLayer"; }, "the hall closed"));
    // One application brings the count of those left to 9, which shows the client took the answer;
    // the query below shows that the server has the application too.
    ASSERT_TRUE(player.waitFor([&] { return the<guild::FactionManager>().getRequestOneKeyTimes() == 9; }, "applied"));
    EXPECT_TRUE(player.server().db().scalar("SELECT 1 FROM guild_applications WHERE guild = ? AND player = ?",
                                            {guildId, accountOf(player.server(), "seeker")}));
}

}  // namespace
}  // namespace nf::test::guild_hall_tabs_journey

// The login screens' rules that need no screen: the server-list address, the account filter, the reminders'
// schedule, the server badges and the recent servers.
#include <gtest/gtest.h>

#include <ctime>

#include "framework/core/Game.h"
#include "game/data/BaseDataManager.h"
#include "game/data/LoginTables.h"
#include "game/data/Texts.h"
#include "game/features/login/LoginLayer.h"
#include "game/features/login/SaveManager.h"
#include "game/features/login/ServerChoice.h"
#include "support/Content.h"

namespace nf::login {
namespace {

// Calls the login screens' static helpers directly with hand-made input and compares the results
// with literal values. The address, account and badge tests need no set-up at all. The reminder
// test first puts a BaseDataManager over the test content into a Game, and the recent-server test
// fills a SaveManager with lists and a history. The expected reminder times therefore rest on the
// tables in the test content, and change with them.
TEST(LoginRulesTest, TheServerListAddressEncodesItsValuesAndLeavesOutEmptyOnes) {
    const std::string base = "http://h/nqo/list.txt";
    EXPECT_EQ(LoginLayer::serverListUrl(base, 0, "win2015", "abc", "1.0.0"),
              base + "?system=0&channel=win2015&userid=abc&appverison=1.0.0");
    // An empty channel or userid drops its key as well, while the number before them is written
    // even when it is 0, as above.
    EXPECT_EQ(LoginLayer::serverListUrl(base, 2, "", "", "1.0"), base + "?system=2&appverison=1.0");
    // An account or channel cannot add keys of its own to the query.
    EXPECT_EQ(LoginLayer::serverListUrl(base, 1, "a&b", "x&system=9 #", "1"),
              base + "?system=1&channel=a%26b&userid=x%26system%3D9%20%23&appverison=1");
}

TEST(LoginRulesTest, TheAccountKeepsOnlyAsciiLettersAndDigitsInOrder) {
    EXPECT_EQ(LoginLayer::filterAccount("ab c_d!9Z"), "abcd9Z");
    // Each of the two Chinese characters is three UTF-8 bytes, none of them ASCII, so no stray
    // byte may remain before "x1".
    EXPECT_EQ(LoginLayer::filterAccount("侠客x1"), "x1");
    EXPECT_EQ(LoginLayer::filterAccount(""), "");
}

TEST(LoginRulesTest, DailyRemindersComeAtTheirNextTimeAndPastDatedOnesNotAtAll) {
    Game game;
    game.emplace<data::BaseDataManager>(data::BaseDataManager::folder(test::contentDir()));
    // Noon of some day, device time.
    std::tm noon{};
    // tm_year counts from 1900 and tm_mon from 0, so 5 is June; -1 leaves daylight saving to
    // mktime.
    noon.tm_year = 2026 - 1900, noon.tm_mon = 5, noon.tm_mday = 1, noon.tm_hour = 12, noon.tm_isdst = -1;
    const std::int64_t now = static_cast<std::int64_t>(std::mktime(&noon));
    const auto timers = LoginLayer::notificationsFor(data::EventsData(), now);
    std::map<std::string, std::int64_t> at;
    for (const auto& t : timers) at[t.key] = t.time - now;
    EXPECT_EQ(at.at("1"), 86400);        // 12:00, this very second: tomorrow
    EXPECT_EQ(at.at("2"), 6 * 3600);     // 18:00 today
    EXPECT_EQ(at.at("3"), 86400 - 300);  // 11:55, five minutes past: tomorrow
    EXPECT_GT(at.at("4"), 0);            // the festival lies ahead
    // Two years on at the same hour, the three daily reminders still come and only key 4 drops
    // out.
    noon.tm_year = 2028 - 1900;
    const auto later = LoginLayer::notificationsFor(data::EventsData(), static_cast<std::int64_t>(std::mktime(&noon)));
    EXPECT_EQ(later.size(), 3u);  // the dated one has passed
}

TEST(LoginRulesTest, AServerShowsAtMostOneBadgeAndAClosedOneNone) {
    const struct {
        int mark;
        // An unset value counts as open, so mark 12 still gets its badge; only an explicit false
        // hides it.
        std::optional<bool> open;
        std::optional<std::string> badge;
    } cases[] = {{6, true, "ui_new/login/xf_new.png"},
                 {12, std::nullopt, "ui_new/login/xf_jian.png"},
                 {8, true, "ui_new/login/xf_bao.png"},
                 {0, true, std::nullopt},
                 {1, true, std::nullopt},
                 {14, false, std::nullopt}};
    for (const auto& c : cases) {
        ServerRecord s;
        s.mark = c.mark;
        s.openServer = c.open;
        EXPECT_EQ(ServerChoice::badgeOf(s), c.badge) << "mark " << c.mark;
    }
}

TEST(LoginRulesTest, TheRecentServersAreTheFirstFourKnownOnesOfTheHistory) {
    SaveManager store;
    std::vector<ServerRecord> servers;
    for (int id : {1, 2, 3, 4, 5, 6}) {
        ServerRecord s;
        s.serverId = id;
        s.address = "h:1";
        servers.push_back(s);
    }
    store.setDownloadedLists(servers, {});
    // Id 99 is not in the list and must not use up one of the four places: 6, 5, 4 and 3 remain,
    // and 2 and 1 are cut off.
    store.getUserInfo().serverHistory = {6, 99, 5, 4, 3, 2, 1};
    std::vector<int> ids;
    for (const auto& s : ServerChoice::recentServers(store)) ids.push_back(s.serverId);
    EXPECT_EQ(ids, (std::vector<int>{6, 5, 4, 3}));
}

}  // namespace
}  // namespace nf::login

// The names the stand-in keeps, at the registration and at a rename: a name that would break the one-line labels
// that show it (a control character, a line break, bytes that are not UTF-8) is refused; the longest name is kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messages/login.h"
#include "support/StandInClient.h"

namespace nf {
namespace {

constexpr int kBadRequest = 1;

struct EntryNamesTest : test::StandInClient {
    EntryNamesTest() : StandInClient("namer", Later) {
        protocol.add<s2c::CREATE_PLAYER_RESULT>(scope, [&](const auto& r) {
            results.push_back(r.statusCode.value_or(-1));
            ++answers;
        });
        logIn();
    }
    int create(const std::string& name) {
        results.clear();
        answerTo(c2s::REGIST_DATA{name, 0, 77, 0, "NULL"});
        return results.empty() ? -1 : results.back();
    }
    std::string kept() {
        const auto rows = server.db().query("SELECT name FROM players");
        return rows.empty() ? std::string() : std::get<std::string>(rows[0][0]);
    }
    std::vector<int> results;
};

const std::vector<std::string>& unprintable() {
    static const std::vector<std::string> names = {
        "林\n清风", "林清风\r",       "tab\there",           std::string("nul\0x", 5), "bell\a",
        "del\x7f",  "c1\xc2\x85next", "line\xe2\x80\xa8sep", "para\xe2\x80\xa9sep",    "cut\xe6\x9e",
        "\xff\xfe", "\xc0\xaf"};
    return names;
}

TEST_F(EntryNamesTest, ANameThatWouldBreakALabelIsRefusedAtRegistrationAndRename) {
    for (const auto& name : unprintable()) EXPECT_EQ(create(name), kBadRequest) << name;
    EXPECT_EQ(kept(), "") << "no character was made";

    const std::string longest = "Abcdefghijklmnopqrstuvwx";  // 24 characters, the most a name may have
    EXPECT_EQ(create(longest), 0);
    EXPECT_EQ(kept(), longest);

    for (const auto& name : unprintable())
        EXPECT_EQ(refusalsOf(c2s::UPDATE_PLAYER_NAME{name}), std::vector<int>{kBadRequest}) << name;
    EXPECT_EQ(kept(), longest);
}

}  // namespace
}  // namespace nf

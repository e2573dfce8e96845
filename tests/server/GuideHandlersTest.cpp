// The stand-in's keeping of the finished guides: a well-formed list is kept without an answer, anything else is
// refused and keeps the list there was.
#include <gtest/gtest.h>

#include "messages/guide.h"
#include "support/StandInClient.h"

namespace nf {
namespace {

struct GuideHandlersTest : test::StandInClient {
    std::vector<int> refusalsOf(const std::string& list) {
        return StandInClient::refusalsOf(c2s::UPDATE_BEGINNERS_GUIDE_SETP_REQUEST{-1, list});
    }
};

TEST_F(GuideHandlersTest, OnlyIdsBetweenUnderscoresAreKept) {
    for (const std::string list : {"", "_", "_1_", "_1_2_35_"}) EXPECT_TRUE(refusalsOf(list).empty()) << list;
    const std::vector<std::string> bad{"1_2_", "_1_2", "_1a_", "_1_'; DROP TABLE players; --_", std::string(9000, '_')};
    for (const std::string& list : bad)
        EXPECT_EQ(refusalsOf(list), std::vector<int>{server::errors::kBadRequest}) << list;
}

}  // namespace
}  // namespace nf

/*
 * Checks that a KeyValueStore keeps values and their types across a reopen, and that a file it
 * cannot use is set aside instead of lost. The fixture gives the tests a temporary directory and
 * collects the engine log, so file contents and reported damage can both be examined.
 */
#include "engine/KeyValueStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/EngineLog.h"

namespace nf::engine {
namespace {
namespace fs = std::filesystem;

struct KeyValueStoreTest : testing::Test {
    KeyValueStoreTest() {
        fs::create_directories(dir);
        // The sink captures this, so the destructor has to put the previous one back before the
        // string it writes to is gone.
        previous = setEngineLogSink([this](EngineLogLevel, std::string_view text) { logged += std::string(text); });
    }
    ~KeyValueStoreTest() override {
        setEngineLogSink(std::move(previous));
        fs::remove_all(dir);
    }
    std::string read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Members initialise in declaration order: dir must stay ahead of path, which is built from
    // it. The process id keeps concurrent runs apart.
    fs::path dir = fs::temp_directory_path() / ("nf_store_" + std::to_string(::getpid()));
    std::string path = (dir / "store.json").string();
    std::string logged;
    EngineLogSink previous;
};

TEST_F(KeyValueStoreTest, ValuesSurviveAReopenWithTheirTypes) {
    {
        KeyValueStore store(path);
        EXPECT_EQ(store.getInteger("missing", 7), 7);
        store.setBool("mall_refresh_tip", true);
        store.setInteger("employ_cost_tip", 3);
        store.setDouble("volume", 0.25);
        store.setString("last_server", "华山 1");
        store.setString("gone", "x");
        store.remove("gone");
    }
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    KeyValueStore again(path);
    EXPECT_TRUE(again.getBool("mall_refresh_tip"));
    EXPECT_EQ(again.getInteger("employ_cost_tip"), 3);
    EXPECT_DOUBLE_EQ(again.getDouble("volume"), 0.25);
    EXPECT_EQ(again.getString("last_server"), "华山 1");
    EXPECT_FALSE(again.has("gone"));
    EXPECT_EQ(again.getString("employ_cost_tip", "none"), "none");  // a number is no text
    EXPECT_TRUE(again.damage().empty());
}

TEST_F(KeyValueStoreTest, ADamagedFileIsKeptAsideAndTheStoreStartsFromDefaults) {
    // The first text is JSON cut short, the second valid JSON whose root is an array instead of an
    // object.
    for (const char* damaged : {"{\"volume\": 0.5,", "[1, 2]"}) {
        SCOPED_TRACE(damaged);
        std::ofstream(path) << damaged;
        KeyValueStore store(path);
        EXPECT_FALSE(store.damage().empty());
        EXPECT_NE(logged.find("damaged"), std::string::npos);
        // The 0.5 still legible in the first text is not salvaged: the caller's default comes
        // back.
        EXPECT_DOUBLE_EQ(store.getDouble("volume", 1.0), 1.0);
        ASSERT_FALSE(store.damagedCopy().empty());
        EXPECT_EQ(read(store.damagedCopy()), damaged);
        store.setDouble("volume", 0.75);
        EXPECT_EQ(read(store.damagedCopy()), damaged);  // never written over
        // The first store is still alive here, so the value must have reached the file when it was
        // set.
        EXPECT_DOUBLE_EQ(KeyValueStore(path).getDouble("volume"), 0.75);
        fs::remove(path);
        logged.clear();
    }
    EXPECT_TRUE(fs::exists(path + ".damaged"));
    EXPECT_TRUE(fs::exists(path + ".damaged.2"));  // a second damage does not replace the first copy
}

}  // namespace
}  // namespace nf::engine

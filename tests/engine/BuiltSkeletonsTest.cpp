// Every skeleton the content builder writes loads, plays each of its movements to the end, and names only pictures
// that the atlases hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Armature.h"
#include "engine/Assets.h"
#include "engine/EngineLog.h"
#include "engine/FileUtils.h"
#include "support/Content.h"

namespace nf::engine {
namespace {

TEST(BuiltSkeletons, LoadPlayAndShowOnlyKnownPictures) {
    const auto content = test::contentDir();
    FileUtils files;
    files.addSearchPath(content.string());
    Assets assets;
    ASSERT_TRUE(assets.loadAtlasIndex("art/index.json"));
    ArmatureDataCache cache;
    std::string errors;
    auto previous = setEngineLogSink([&](EngineLogLevel level, std::string_view text) {
        if (level != EngineLogLevel::Info) errors += std::string(text) + "\n";
    });
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        if (text.find("\"armatures\"") == std::string::npos) continue;
        const std::string name = std::filesystem::relative(entry.path(), content).string();
        EXPECT_TRUE(cache.addArmatureFromFile(name)) << name << "\n" << errors;
    }
    const auto names = cache.names();
    EXPECT_FALSE(names.empty());
    for (const auto& name : names) {
        auto armature = Armature::create(name);
        ASSERT_NE(armature, nullptr) << name;
        int ended = 0;
        armature->setMovementListener([&](Armature::MovementEvent e, const std::string&) {
            if (e != Armature::MovementEvent::Start) ++ended;
        });
        for (std::size_t i = 0; i < armature->getMovementCount(); ++i) {
            armature->playByIndex(static_cast<int>(i), 0);
            for (int frame = 0; frame < 600 && armature->isPlaying(); ++frame) armature->tick(1.0f / 30);
        }
        EXPECT_EQ(ended, static_cast<int>(armature->getMovementCount())) << name;
    }
    setEngineLogSink(std::move(previous));
    EXPECT_TRUE(assets.missing().empty()) << *assets.missing().begin();
    EXPECT_TRUE(errors.empty()) << errors;
}

// Every rig holds every weapon by its grip: a weapon swapped in turns on the pivot the atlas records for its own
// picture, where it took the rig's own weapon's and the fan, shorter than a sword, hung a hand's length off the hand.
TEST(BuiltSkeletons, EveryRigHoldsEveryWeaponByItsGrip) {
    FileUtils files;
    files.addSearchPath(test::contentDir().string());
    Assets assets;
    ASSERT_TRUE(assets.loadAtlasIndex("art/index.json"));
    ArmatureDataCache cache;
    for (const char* rig : {"standard", "slim", "heavy"}) {
        ASSERT_TRUE(cache.addArmatureFromFile(std::string("rig/") + rig + ".json")) << rig;
        for (const char* weapon : {"sword", "blade", "spear", "staff", "fan", "hooks"}) {
            auto armed = Armature::create(rig), bare = Armature::create(rig);
            ASSERT_TRUE(armed && bare);
            armed->setPartPicture("weapon", std::string("rig/weapon/") + weapon + ".png");
            bare->setPartPicture("weapon", "");
            ASSERT_EQ(armed->getSlotPicture("weapon"), std::string("rig/weapon/") + weapon + ".png");
            // The weapon's box: the one piece the armed figure shows and the bare one does not.
            std::vector<Rect> pieces = armed->getWorldPieceBoxes();
            for (const Rect& body : bare->getWorldPieceBoxes()) std::erase(pieces, body);
            ASSERT_EQ(pieces.size(), 1u) << rig << " with " << weapon;
            const Vec2 hand = armed->getBoneTransform("weapon").apply({0, 0});
            EXPECT_TRUE(pieces[0].contains(hand))
                << rig << " holds its " << weapon << " from (" << pieces[0].minX() << ", " << pieces[0].minY()
                << ") to (" << pieces[0].maxX() << ", " << pieces[0].maxY() << ") off its hand at (" << hand.x << ", "
                << hand.y << ")";
        }
    }
}

}  // namespace
}  // namespace nf::engine

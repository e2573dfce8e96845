/*
 * Checks the service container: services are built in the order they are emplaced, found by their
 * own or a base type, and destroyed in reverse. It also checks which Game is current as games
 * nest, are kept aside and are entered through EnteredGame. Construction makes a game current, and
 * leaving a scope has to bring back the one before it.
 */
#include "framework/core/Game.h"

#include <gtest/gtest.h>

#include <memory>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/EnteredGame.h"

namespace nf {
namespace {

// The services write through this pointer in constructors and destructors, so it must point at a
// live vector from the first emplace until the Game has been destroyed.
std::vector<std::string>* g_order = nullptr;

struct Base : Service {};
struct First final : Base {
    First() { g_order->push_back("+first"); }
    ~First() override { g_order->push_back("-first"); }
};
struct Second final : Service {
    Second() {
        g_order->push_back("+second");
        the<First>();  // a later service may use an earlier one as it is built
    }
    ~Second() override { g_order->push_back("-second"); }
};
struct Other final : Base {};

TEST(Game, BuildsInOrderDestroysInReverseAndRefusesDuplicates) {
    std::vector<std::string> order;
    g_order = &order;
    {
        Game game;
        EXPECT_EQ(&Game::current(), &game);
        game.emplace<First, Base>();
        // Second must come after First, because its constructor already asks for that service.
        game.emplace<Second>();
        EXPECT_EQ(game.find<Base>(), static_cast<Base*>(&game.get<First>()));
        EXPECT_EQ(game.find<Other>(), nullptr);
        EXPECT_THROW(game.get<Other>(), std::logic_error);
        // Taken before the refused emplace, so an equal count afterwards proves that no rejected
        // Other instance stays alive.
        const auto live = Service::liveCount();
        EXPECT_THROW((game.emplace<Other, Base>()), std::logic_error);  // Base is taken: nothing half-registered
        EXPECT_EQ(game.find<Other>(), nullptr);
        EXPECT_EQ(Service::liveCount(), live);
        {
            Game inner;  // a nested game (a test's) is current until it ends
            EXPECT_EQ(&Game::current(), &inner);
        }
        EXPECT_EQ(&Game::current(), &game);
    }
    EXPECT_FALSE(Game::exists());
    EXPECT_EQ(order, (std::vector<std::string>{"+first", "+second", "-second", "-first"}));
    g_order = nullptr;
}

TEST(Game, AGameKeptAsideIsCurrentOnlyInTheScopesThatEnterIt) {
    Game running;
    std::unique_ptr<Game> kept;
    {
        // Entering null hides the running game for this block. When the block ends, running is
        // current again although kept was built in between.
        const EnteredGame outside(nullptr);  // built outside the running game
        EXPECT_FALSE(Game::exists());
        kept = std::make_unique<Game>();
    }
    EXPECT_EQ(&Game::current(), &running) << "the kept game is current for no one once built";
    // Entering twice shows that leaving the scope does not use up the kept game.
    for (int use = 0; use < 2; ++use) {
        const EnteredGame entered(kept.get());
        EXPECT_EQ(&Game::current(), kept.get());
        {
            Game inner;  // a game built inside the scope ends inside it
            EXPECT_EQ(&Game::current(), &inner);
        }
        EXPECT_EQ(&Game::current(), kept.get());
    }
    EXPECT_EQ(&Game::current(), &running);
    kept.reset();
    EXPECT_EQ(&Game::current(), &running) << "a kept game that goes leaves the running one current";
}

}  // namespace
}  // namespace nf

/*
 * Drives a key registry with made-up host events and a hand-stepped clock, and checks which
 * handlers run. Events go through the input router, are turned into virtual key codes, and reach
 * handlers registered per key code and handle. A handler may be held back by a minimum gap since
 * its last run or by a Ctrl or Alt requirement, and it disappears with its owner Scope.
 */
#include "framework/core/KeyRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/InputRouter.h"
#include "framework/core/Clock.h"

namespace nf {
namespace {

// Shared set-up for the tests below. The registry is initialised from router and clock, so both
// must be declared before it.
struct Keys {
    engine::InputRouter router;
    SteppedClock clock;
    KeyRegistry registry{router, clock};
    Scope owner;
    std::vector<std::string> calls;

    KeyRegistry::Handler note(std::string what) {
        // what is captured by value because the handler runs long after note has returned.
        // Capturing this means the Keys object must outlive the handlers' last call.
        return [this, what] { calls.push_back(what); };
    }
    // Sends the event through the router rather than to the registry, so the translation of host
    // codes is exercised as well.
    void key(host::KeyCode code, bool down, bool repeat = false) {
        host::InputEvent e;
        e.type = down ? host::InputEvent::Type::KeyDown : host::InputEvent::Type::KeyUp;
        e.key = code;
        e.repeat = repeat;
        router.handle(e);
    }
};

TEST(KeyRegistry, PlatformKeysBecomeTheDesktopsVirtualKeyCodes) {
    // Letters map to their upper-case code, so 'r' (114) gives 82, while the digit '5' keeps 53.
    // Function keys count from 1100: 1100 + 4 gives 112 + 4 = 116. An unknown key gives 0.
    const std::vector<std::pair<host::KeyCode, int>> cases = {
        {host::KeyCode::BackSpace, 8}, {host::KeyCode::Shift, 16},     {host::KeyCode::Ctrl, 17},
        {host::KeyCode::Space, 32},    {host::KeyCode::Left, 37},      {host::KeyCode::Up, 38},
        {host::KeyCode::Right, 39},    {host::KeyCode::Down, 40},      {host::KeyCode{'r'}, 82},
        {host::KeyCode{'z'}, 90},      {host::KeyCode{'5'}, 53},       {host::KeyCode::KeypadDecimal, 110},
        {host::KeyCode::F1, 112},      {host::KeyCode(1100 + 4), 116}, {host::KeyCode(1100 + 11), 123},
        {host::KeyCode::Unknown, 0},
    };
    for (const auto& [key, code] : cases) EXPECT_EQ(virtualKeyCode({key}), code) << static_cast<int>(key);
}

TEST(KeyRegistry, AHeldKeyFiresOncePerGapInRegistrationOrder) {
    Keys k;
    k.registry.registerKeyDown(k.owner, keys::kF12, "report", {.nGap = 500}, k.note("report"));
    k.registry.registerKeyDown(k.owner, keys::kF12, "echo", {}, k.note("echo"));
    // The host passes the repeated key-downs on; the guard compares strictly below.
    for (int i = 0; i < 7; ++i) {
        // Key-downs come at 0, 100 and so on up to 600 ms. At 500 ms the elapsed time only equals
        // the gap, so report is still refused and fires at 0 and 600 ms. Without a gap, echo fires
        // all seven times.
        k.key(host::KeyCode(1100 + 11), true, i > 0);
        k.clock.advance(0.1);
    }
    EXPECT_EQ(k.calls,
              (std::vector<std::string>{"report", "echo", "echo", "echo", "echo", "echo", "echo", "report", "echo"}));
}

TEST(KeyRegistry, ARegisteredHandleKeepsItsFirstRecordAndGoesWhenRemovedOrWhenItsOwnerEnds) {
    Keys k;
    EXPECT_TRUE(k.registry.registerKeyDown(k.owner, keys::kZ, "zoom", {.nGap = 500}, k.note("first")));
    EXPECT_FALSE(k.registry.registerKeyDown(k.owner, keys::kZ, "zoom", {}, k.note("second")));
    k.registry.onKeyDownFunc(keys::kZ);
    // The clock has not moved since the last call. Had the refused registration replaced the
    // record, its missing gap would have let "second" run here.
    k.registry.onKeyDownFunc(keys::kZ);  // the first registration's gap holds
    EXPECT_EQ(k.calls, std::vector<std::string>{"first"});

    k.registry.unRegisterKeyDown(keys::kZ, "zoom");
    k.registry.unRegisterKeyDown(keys::kZ, "unknown");
    // Moves past the 500 ms gap, so the silence that follows can only come from the removal.
    k.clock.advance(1);
    k.registry.onKeyDownFunc(keys::kZ);
    EXPECT_EQ(k.calls.size(), 1u);

    {
        Scope shortLived;
        k.registry.registerKeyUp(shortLived, keys::kSpace, "space", {}, k.note("space"));
    }
    k.key(host::KeyCode::Space, false);
    EXPECT_EQ(k.calls.size(), 1u) << "a handler never outlives its owner";
    // The handle is free again once its owner has ended, so this registration is accepted rather
    // than taken for a duplicate.
    EXPECT_TRUE(k.registry.registerKeyUp(k.owner, keys::kSpace, "space", {}, k.note("space again")));
    k.key(host::KeyCode::Space, false);
    EXPECT_EQ(k.calls.back(), "space again");
}

TEST(KeyRegistry, CtrlAndAltRequirementsActOnKeyUpOnly) {
    Keys k;
    k.registry.registerKeyUp(k.owner, keys::kR, "entry", {.nGap = 500, .bEnableCtrl = true}, k.note("entry"));
    k.registry.registerKeyUp(k.owner, keys::kR, "alt", {.bEnableAlt = true}, k.note("alt"));
    k.registry.registerKeyDown(k.owner, keys::kR, "down", {.bEnableCtrl = true}, k.note("down"));

    k.key(host::KeyCode{'r'}, true);  // a key-down handler never looks at Ctrl
    // Both key-up handlers are refused here: entry lacks Ctrl, and alt asks for a key whose state
    // is not followed.
    k.key(host::KeyCode{'r'}, false);
    EXPECT_EQ(k.calls, std::vector<std::string>{"down"}) << "R alone is refused, and a refusal keeps the time";

    k.key(host::KeyCode::Ctrl, true);
    EXPECT_TRUE(k.registry.bCTRLDown);
    // The clock still stands where it stood at the refused key-up. That refusal did not start the
    // 500 ms gap, so entry runs at once.
    k.key(host::KeyCode{'r'}, false);
    EXPECT_EQ(k.calls.back(), "entry");

    // Lets the gap of entry run out, so that only the released Ctrl can explain the next refusal.
    k.clock.advance(1);
    k.key(host::KeyCode::Ctrl, false);  // Ctrl released first, then R: nothing
    k.key(host::KeyCode{'r'}, false);
    EXPECT_EQ(k.calls, (std::vector<std::string>{"down", "entry"})) << "nothing tracks Alt";
}

TEST(KeyRegistry, LosingTheWindowComesAsAKeyUpOfBackSpace) {
    Keys k;
    k.registry.registerKeyUp(k.owner, keys::kBackSpace, "lost", {}, k.note("lost"));
    host::InputEvent lost;
    // The event carries no key code of its own, yet a handler registered for BackSpace key-up must
    // receive it.
    lost.type = host::InputEvent::Type::FocusLost;
    k.router.handle(lost);
    EXPECT_EQ(k.calls, std::vector<std::string>{"lost"});
}

}  // namespace
}  // namespace nf

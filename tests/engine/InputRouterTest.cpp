/*
 * Drives an InputRouter with hand-built window events and checks which handler hears what, and in
 * what order. Handlers write into a shared list of strings, so one comparison covers order,
 * coordinates and the absence of unwanted calls. The pointer test follows presses through
 * ownership, cancellation and switching touch off; the keyboard test shows a text field with focus
 * and the key it declines going on to the general handler. The last test leaves the router out and
 * gives raw SDL events to the translation into host events.
 */
#include "engine/InputRouter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nf::engine {
namespace {
using Type = host::InputEvent::Type;

// Button 1 is filled in for every type, moves and focus loss included, so the button field alone
// does not mean a press.
host::InputEvent mouse(Type type, float x, float y) {
    host::InputEvent e;
    e.type = type, e.x = x, e.y = y, e.button = 1;
    return e;
}

// A window 480 points high showing a design 640 high: design = (x, 480 - y) * 640 / 480.
Vec2 toDesign(Vec2 p) { return {p.x * 4 / 3, (480 - p.y) * 4 / 3}; }

TEST(InputRouter, TheMouseIsOneTouchOwnedByTheHandlerThatTookIt) {
    InputRouter input;
    input.setToDesign(toDesign);
    std::vector<std::string> seen;
    const auto log = [&](const char* who, TouchPhase phase, const Touch& t) {
        // Indexed by the phase's numeric value, so the names must stay in the order of the
        // TouchPhase enumerators.
        static constexpr const char* names[] = {"began", "moved", "ended", "cancelled"};
        seen.push_back(std::string(who) + " " + names[static_cast<int>(phase)] + " " +
                       std::to_string(static_cast<int>(t.location.x)) + "," +
                       std::to_string(static_cast<int>(t.location.y)));
    };
    // The comma operator logs first and then yields the answer: true here, so this handler takes
    // whatever press reaches it.
    input.addTouchHandler([&](TouchPhase p, const Touch& t) { return log("low", p, t), true; });
    // Priority 10 is asked before low. It takes a press only if it started right of design x 100,
    // which is window x 75: a press at 30 becomes 40 and falls through to low, one at 300 becomes
    // 400 and stays here.
    const auto top =
        input.addTouchHandler([&](TouchPhase p, const Touch& t) { return log("top", p, t), t.start.x > 100; }, 10);
    input.handle(mouse(Type::MouseMove, 10, 10));  // no button: no touch
    // Window (30, 480) is design (40, 0). Top logs the start but declines, so low owns the touch
    // and top hears neither its move nor its end.
    input.handle(mouse(Type::MouseDown, 30, 480));
    input.handle(mouse(Type::MouseMove, 60, 450));
    input.handle(mouse(Type::MouseMove, 60, 450));  // no move, no event
    input.handle(mouse(Type::MouseUp, 60, 450));
    EXPECT_EQ(seen,
              (std::vector<std::string>{"top began 40,0", "low began 40,0", "low moved 80,40", "low ended 80,40"}));
    seen.clear();
    input.handle(mouse(Type::MouseDown, 300, 0));
    // The event carries 0,0, yet the cancellation reports where the touch was, 400,640. The
    // release after it finds no touch and logs nothing.
    input.handle(mouse(Type::FocusLost, 0, 0));
    input.handle(mouse(Type::MouseUp, 300, 0));
    EXPECT_EQ(seen, (std::vector<std::string>{"top began 400,640", "top cancelled 400,640"}));
    seen.clear();
    input.handle(mouse(Type::MouseDown, 300, 0));
    input.removeHandler(top);  // removing the owner cancels its touch
    input.handle(mouse(Type::MouseUp, 300, 0));
    EXPECT_EQ(seen, (std::vector<std::string>{"top began 400,640", "top cancelled 400,640"}));
    EXPECT_FALSE(input.isTouching());

    // Touch switched off: the touch under way is cancelled and no new one begins until it is on again.
    seen.clear();
    input.handle(mouse(Type::MouseDown, 30, 480));
    input.setTouchEnabled(false);
    input.handle(mouse(Type::MouseUp, 30, 480));
    input.handle(mouse(Type::MouseDown, 30, 480));
    input.handle(mouse(Type::MouseUp, 30, 480));
    input.setTouchEnabled(true);
    // Top was removed above, so only low logs. The press made while touch was off leaves nothing
    // behind; it takes this fresh one to begin a touch.
    input.handle(mouse(Type::MouseDown, 30, 480));
    EXPECT_EQ(seen, (std::vector<std::string>{"low began 40,0", "low cancelled 40,0", "low began 40,0"}));
}

TEST(InputRouter, KeysWheelAndTextGoWhereTheyShould) {
    InputRouter input;
    std::vector<std::string> seen;
    input.addKeyHandler([&](const KeyEvent& k) {
        if (k.down && k.isBack()) seen.push_back("back");
        return true;
    });
    input.addWheelHandler(
        [&](Vec2, float, float dy) { return seen.push_back("wheel " + std::to_string(int(dy))), true; });
    host::InputEvent e;
    e.type = Type::KeyDown, e.key = KeyCode::Back;
    input.handle(e);
    e.type = Type::Wheel, e.dy = -2;
    input.handle(e);
    // The event object is reused, so it is cleared to keep the earlier key and wheel step out of
    // the text event.
    e = {};
    e.type = Type::Text, e.text = "ignored: no field has focus";
    input.handle(e);

    std::string field;
    input.beginTextInput({.onText = [&](const std::string& t) { field += t; },
                          .onComposition = [&](const std::string& t, int, int) { seen.push_back("compose " + t); },
                          .onKey =
                              [&](const KeyEvent& k) {
                                  // False passes the key on, which is how Back still reaches the
                                  // key handler. For a BackSpace press, 华山 ends in the bytes E5 B1
                                  // B1: the loop drops the two continuation bytes and the pop
                                  // after it the lead byte, leaving 华.
                                  if (k.key != KeyCode::BackSpace || !k.down) return false;
                                  while (!field.empty() && (field.back() & 0xC0) == 0x80) field.pop_back();
                                  if (!field.empty()) field.pop_back();  // one whole character
                                  return true;
                              }},
                         {{100, 100}, {200, 40}});
    EXPECT_TRUE(input.isTextInputActive());
    e.type = Type::Composition, e.text = "hua";
    input.handle(e);
    EXPECT_EQ(input.composition(), "hua");
    // Committed text goes to the field and ends the composition without another composition
    // callback: the log holds a single compose entry.
    e.type = Type::Text, e.text = "华山";
    input.handle(e);
    EXPECT_TRUE(input.composition().empty());
    e = {};
    e.type = Type::KeyDown, e.key = KeyCode::BackSpace;
    input.handle(e);
    e.key = KeyCode::Back;
    input.handle(e);  // the field does not want it: the back key still works
    input.endTextInput();
    EXPECT_EQ(field, "华");
    EXPECT_EQ(seen, (std::vector<std::string>{"back", "wheel -2", "compose hua", "back"}));
}

TEST(InputRouter, PlatformEventsTranslate) {
    SDL_Event sdl{};
    host::InputEvent e;
    sdl.type = SDL_KEYDOWN;
    sdl.key.keysym.sym = SDLK_ESCAPE;
    ASSERT_TRUE(host::translateEvent(sdl, e));
    EXPECT_EQ(e.key, KeyCode::Back);
    sdl.key.keysym.sym = SDLK_BACKSPACE;
    host::translateEvent(sdl, e);
    EXPECT_EQ(static_cast<int>(e.key), 8);
    // SDL_Event is a union, so it is zeroed between cases lest key data show through as button
    // data.
    sdl = {};
    sdl.type = SDL_MOUSEBUTTONDOWN;
    sdl.button.button = SDL_BUTTON_LEFT, sdl.button.x = 5, sdl.button.y = 7;
    ASSERT_TRUE(host::translateEvent(sdl, e));
    EXPECT_EQ(e.type, Type::MouseDown);
    EXPECT_EQ(e.button, 1);
    EXPECT_EQ(e.y, 7);
    sdl = {};
    sdl.type = SDL_TEXTEDITING;
    std::snprintf(sdl.edit.text, sizeof sdl.edit.text, "%s", "zhong");
    sdl.edit.start = 5;
    ASSERT_TRUE(host::translateEvent(sdl, e));
    EXPECT_EQ(e.type, Type::Composition);
    EXPECT_EQ(e.text, "zhong");
    EXPECT_EQ(e.cursor, 5);
    sdl = {};
    sdl.type = SDL_QUIT;
    EXPECT_FALSE(host::translateEvent(sdl, e));
}

}  // namespace
}  // namespace nf::engine

#pragma once
// The platform's input, in terms of our own: mouse buttons and motion (points from the window's top left), the wheel,
// keys, committed text and the text being composed by an input method. The engine's input router takes it from here.
#include <cstdint>
#include <string>

union SDL_Event;

namespace nf::host {

/// Keys the game tells apart; letters and digits come as their lower-case ASCII code.
enum class KeyCode : int {
    Unknown = 0,
    BackSpace = 8,
    Tab = 9,
    Enter = 13,
    Back = 27,  // Escape on the desktop, the back button on a phone
    Space = 32,
    Delete = 127,
    Left = 1000,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    F1 = 1100,     // F1..F12 follow
    Shift = 1200,  // the modifier keys also come as keys of their own
    Ctrl,
    Alt,
    KeypadDecimal,  // the numeric keypad's decimal point
};

struct InputEvent {
    enum class Type {
        None,
        MouseDown,
        MouseUp,
        MouseMove,
        MouseLeave,  // the pointer left the window
        FocusLost,   // the window stopped receiving input
        Wheel,
        KeyDown,
        KeyUp,
        Text,         // committed text (UTF-8)
        Composition,  // text being composed, not yet committed
    };
    Type type = Type::None;
    float x = 0, y = 0;    // pointer position, window points from the top left
    float dx = 0, dy = 0;  // wheel steps: dy > 0 scrolls up (away from the user)
    int button = 0;        // 1 left, 2 middle, 3 right
    KeyCode key = KeyCode::Unknown;
    bool repeat = false, shift = false, ctrl = false, alt = false;
    std::string text;
    int cursor = 0, selection = 0;  // within a composition, in characters
};

/// Turns a platform event into ours; false when it is no input event.
bool translateEvent(const SDL_Event& event, InputEvent& out);
/// A mouse button, motion or pointer-window event as the platform gave it (its button, click count, the buttons it
/// holds down, the position), for the debug log; "" for any other event.
std::string describeMouseEvent(const SDL_Event& event);

/// Text input: while on, key presses also give text and the input method may compose. The rectangle (window points)
/// is where the input method shows its candidates.
void startTextInput();
void stopTextInput();
bool isTextInputActive();
void setTextInputRect(int x, int y, int width, int height);
/// Whether text input shows a keyboard over the window (a phone's or a tablet's); a desktop types on its own.
bool hasScreenKeyboard();

}  // namespace nf::host

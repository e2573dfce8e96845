/*
 * Turns SDL events into the program's own InputEvent and wraps SDL's text input calls.
 * translateEvent handles one event at a time and maps keys through keyOf; its result tells the
 * caller whether there is anything to pass on. describeMouseEvent puts the same raw events into
 * words, including some that translateEvent drops. Nothing is stored here: pointer position, held
 * buttons and text input state are asked of SDL when needed.
 */
#include "host/Input.h"

#include <SDL.h>

#include <string>

namespace nf::host {
namespace {
// Maps by the key's meaning in the current layout, not by its place on the keyboard. Left and
// right modifiers become one code, as do both Enter keys.
KeyCode keyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        // The back button of an Android device arrives as this key and acts like Escape.
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_BACKSPACE:
            return KeyCode::BackSpace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Enter;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return KeyCode::Shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return KeyCode::Ctrl;
        case SDLK_LALT:
        case SDLK_RALT:
            return KeyCode::Alt;
        case SDLK_KP_PERIOD:
            return KeyCode::KeypadDecimal;
        default:
            break;
    }
    // SDL numbers F1 to F12 in a row, and KeyCode has to do the same: F5 is F1 + 4 on both sides.
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    // SDL's value is taken over unchanged, which is the ASCII code of the lower-case letter or
    // digit ("a" is 97), so KeyCode must use the same numbers.
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) return static_cast<KeyCode>(key);
    return KeyCode::Unknown;
}
}  // namespace

// False means the event is to be ignored. out is reset first in either case, so nothing of an
// earlier event stays in it.
bool translateEvent(const SDL_Event& e, InputEvent& out) {
    out = {};
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;  // a finger also comes as touch
            out.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
            out.x = static_cast<float>(e.button.x), out.y = static_cast<float>(e.button.y);
            out.button = e.button.button;
            return true;
        case SDL_MOUSEMOTION:
            // Mouse motion that SDL makes up from a finger is dropped, as the buttons are above.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            out.type = InputEvent::Type::MouseMove;
            out.x = static_cast<float>(e.motion.x), out.y = static_cast<float>(e.motion.y);
            return true;
        case SDL_MOUSEWHEEL: {
            out.type = InputEvent::Type::Wheel;
            // With "natural" scrolling SDL reports the amounts reversed; the factor undoes that,
            // so a y of -1 marked as flipped becomes 1.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            out.dx = flip * static_cast<float>(e.wheel.x), out.dy = flip * static_cast<float>(e.wheel.y);
            int x = 0, y = 0;
            // The pointer's position is not taken from the wheel event but asked of SDL, so it is
            // the latest known one.
            SDL_GetMouseState(&x, &y);
            out.x = static_cast<float>(x), out.y = static_cast<float>(y);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            // A key without a mapping is still reported, as KeyCode::Unknown.
            out.key = keyOf(e.key.keysym.sym);
            out.repeat = e.key.repeat != 0;
            // The modifiers come from the event itself and so belong to the moment of the key
            // press, even if the event is handled later.
            out.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
            out.ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
            out.alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            return true;
        case SDL_TEXTINPUT:
            out.type = InputEvent::Type::Text;
            out.text = e.text.text;
            return true;
        case SDL_TEXTEDITING:
            out.type = InputEvent::Type::Composition;
            out.text = e.edit.text;
            // The place and length of the part being edited within the composition, passed on as
            // SDL gives them.
            out.cursor = e.edit.start, out.selection = e.edit.length;
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
                out.type = InputEvent::Type::MouseLeave;
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                out.type = InputEvent::Type::FocusLost;
                return true;
            }
            // Other window events, such as a resize, are not input.
            return false;
        default:
            return false;
    }
}

// One line of text for a mouse or pointer event, empty for other events. Events made up from touch
// are kept: a button press is marked as coming from a finger.
std::string describeMouseEvent(const SDL_Event& e) {
    const auto at = [](int x, int y) { return " at " + std::to_string(x) + "," + std::to_string(y); };
    const auto held = [] {
        // Asks for the buttons as SDL knows them now, which may differ from the event's own
        // account when several events are waiting. The text gives both, so a mismatch can be seen.
        // Only the left button is looked at: with just the right one down it says "none".
        const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
        return std::string(" held ") + ((buttons & SDL_BUTTON_LMASK) ? "left" : "none");
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return std::string(e.type == SDL_MOUSEBUTTONDOWN ? "press" : "release") + " button " +
                   std::to_string(e.button.button) + " clicks " + std::to_string(e.button.clicks) +
                   at(e.button.x, e.button.y) + (e.button.which == SDL_TOUCH_MOUSEID ? " (from a finger)" : "") +
                   held();
        case SDL_MOUSEMOTION:
            return std::string("motion") + at(e.motion.x, e.motion.y) +
                   ((e.motion.state & SDL_BUTTON_LMASK) ? " left down" : "") + held();
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_ENTER) return "pointer entered the window" + held();
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) return "pointer left the window" + held();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) return "window took the focus" + held();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return "window lost the focus" + held();
            return "";
        default:
            return "";
    }
}

// SDL sends the text and composition events handled above while text input is on.
void startTextInput() { SDL_StartTextInput(); }
void stopTextInput() { SDL_StopTextInput(); }
bool isTextInputActive() { return SDL_IsTextInputActive() == SDL_TRUE; }
// Tells SDL where the text is being typed, so that an input method can place its candidate list
// beside it.
void setTextInputRect(int x, int y, int width, int height) {
    SDL_Rect rect{x, y, width, height};
    SDL_SetTextInputRect(&rect);
}
// Says whether the platform supports an on-screen keyboard, not whether one is showing.
bool hasScreenKeyboard() { return SDL_HasScreenKeyboardSupport() == SDL_TRUE; }

}  // namespace nf::host

#pragma once
// The keyboard hooks of debug builds and of the editing mode: handlers registered by the desktop's virtual-key code
// (8 BackSpace, 16 Shift, 17 Ctrl, 32 Space, 37-40 the arrows, 65-90 the letters, 110 the keypad's point, 112-123
// F1-F12), each with a repeat guard and, on key-up, an optional Ctrl requirement. A handler's record (its options and
// the time before which it may not fire again) belongs to its handle, a name that the caller chooses, so the same
// handle registered twice for one key keeps its first record. Handlers end with their owner's scope.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Game.h"
#include "framework/core/Scope.h"

namespace nf::engine {
class InputRouter;
struct KeyEvent;
}  // namespace nf::engine

namespace nf {

class Clock;

/// The desktop's virtual-key code of a key event; 0 for a key that has none.
int virtualKeyCode(const engine::KeyEvent& key);

namespace keys {
inline constexpr int kBackSpace = 8, kShift = 16, kCtrl = 17, kSpace = 32;
inline constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
inline constexpr int kR = 82, kZ = 90, kKeypadDecimal = 110;
inline constexpr int kF5 = 116, kF7 = 118, kF9 = 120, kF11 = 122, kF12 = 123;
}  // namespace keys

struct KeyOptions {
    /// Milliseconds after a call during which the handler does not fire again (0: no guard).
    int nGap = 0;
    /// Key-up handlers only: fire only while Ctrl is held, or Alt.
    bool bEnableCtrl = false;
    bool bEnableAlt = false;
};

class KeyRegistry final : public Service {
public:
    using Handler = std::function<void()>;

    /// Listens to the router's keys; the clock gives the repeat guard its milliseconds.
    KeyRegistry(engine::InputRouter& router, const Clock& clock);
    ~KeyRegistry() override;
    KeyRegistry(const KeyRegistry&) = delete;
    KeyRegistry& operator=(const KeyRegistry&) = delete;

    /// Adds a handler for a key's press (or release), after those registered before; false, changing nothing,
    /// when the handle is already in that key's list.
    bool registerKeyDown(const Scope& owner, int code, std::string handle, KeyOptions options, Handler handler);
    bool registerKeyUp(const Scope& owner, int code, std::string handle, KeyOptions options, Handler handler);
    /// Removes the handle from that key's list and drops its record; an unknown one is ignored.
    void unRegisterKeyDown(int code, std::string_view handle);
    void unRegisterKeyUp(int code, std::string_view handle);

    /// The key events, by virtual-key code (the router's keys come here; tests call them directly).
    void onKeyDownFunc(int code);
    void onKeyUpFunc(int code);

    /// Ctrl (code 17) is held; read by the editor's selection and keyboard code too.
    bool bCTRLDown = false;
    /// Nothing tracks Alt, so a key-up handler that asks for it never fires.
    bool bALTDown = false;
    /// Key echo: every key code that goes up or down is printed.
    bool bShowKey = false;

private:
    struct Record {
        KeyOptions options;
        double nLastTime = kNever;  // milliseconds before which the handler does not fire
        Handler handler;
        Scope::Weak owner;
    };
    // Below any clock reading, a stepped one at 0 included.
    static constexpr double kNever = -1;
    using Lists = std::map<int, std::vector<std::string>>;
    bool add(Lists& lists, const Scope& owner, int code, std::string handle, KeyOptions options, Handler handler);
    void remove(Lists& lists, int code, std::string_view handle);
    void fire(Lists& lists, int code, bool up);
    double nowMs() const;

    engine::InputRouter& router_;
    const Clock& clock_;
    int routerHandler_ = 0;
    Lists tDownKeys_, tUpKeys_;
    std::map<std::string, Record, std::less<>> tHandles_;
};

}  // namespace nf

/*
 * Translates the router's key events into virtual-key codes and calls the handlers registered for
 * them. Each code has a list of handles in registration order, separately for press and release,
 * while the records behind the handles sit in one map that both share. Firing looks each handle up
 * again and checks its owner, repeat guard and modifiers before the call. The router and the clock
 * are held by reference, so both must outlive the registry.
 */
#include "framework/core/KeyRegistry.h"

#include <algorithm>
#include <utility>

#include "engine/InputRouter.h"
#include "framework/core/Clock.h"
#include "framework/core/SmallUtils.h"
#include "framework/core/Value.h"

namespace nf {
namespace {

using host::KeyCode;

constexpr std::pair<KeyCode, int> kNamedKeys[] = {
    {KeyCode::BackSpace, keys::kBackSpace},
    {KeyCode::Tab, 9},
    {KeyCode::Enter, 13},
    {KeyCode::Shift, keys::kShift},
    {KeyCode::Ctrl, keys::kCtrl},
    {KeyCode::Alt, 18},
    {KeyCode::Back, 27},
    {KeyCode::Space, keys::kSpace},
    {KeyCode::PageUp, 33},
    {KeyCode::PageDown, 34},
    {KeyCode::End, 35},
    {KeyCode::Home, 36},
    {KeyCode::Left, keys::kLeft},
    {KeyCode::Up, keys::kUp},
    {KeyCode::Right, keys::kRight},
    {KeyCode::Down, keys::kDown},
    {KeyCode::Delete, 46},
    {KeyCode::KeypadDecimal, keys::kKeypadDecimal},
};

}  // namespace

int virtualKeyCode(const engine::KeyEvent& key) {
    const int raw = static_cast<int>(key.key);
    // Letters take their upper-case code: 'a' (97) becomes 65.
    if (raw >= 'a' && raw <= 'z') return raw - 'a' + 'A';
    if (raw >= '0' && raw <= '9') return raw;
    const int f1 = static_cast<int>(KeyCode::F1);
    // Twelve consecutive keys map to 112-123; the fifth, f1 + 4, gives 116, which is keys::kF5.
    if (raw >= f1 && raw < f1 + 12) return 112 + raw - f1;
    for (const auto& [platform, code] : kNamedKeys)
        if (key.key == platform) return code;
    return 0;
}

KeyRegistry::KeyRegistry(engine::InputRouter& router, const Clock& clock) : router_(router), clock_(clock) {
    routerHandler_ = router_.addKeyHandler([this](const engine::KeyEvent& key) {
        const int code = virtualKeyCode(key);
        if (code == 0) return false;
        if (key.down)
            onKeyDownFunc(code);
        else
            onKeyUpFunc(code);
        return false;  // the screens hear their keys as before
    });
}

// The router's handler captures this object, so it must be gone before the object is.
KeyRegistry::~KeyRegistry() { router_.removeHandler(routerHandler_); }

double KeyRegistry::nowMs() const { return clock_.now() * 1000; }

bool KeyRegistry::add(Lists& lists, const Scope& owner, int code, std::string handle, KeyOptions options,
                      Handler handler) {
    auto& list = lists[code];
    if (const auto at = std::find(list.begin(), list.end(), handle); at != list.end()) {
        const auto record = tHandles_.find(handle);
        if (record != tHandles_.end() && !record->second.owner.expired()) return false;
        list.erase(at);  // its owner went: the handle is free again
    }
    list.push_back(handle);
    // Records are keyed by handle alone, so using the same handle for another key or for the
    // release replaces the record for both, and its repeat guard starts afresh.
    tHandles_.insert_or_assign(std::move(handle), Record{options, kNever, std::move(handler), owner.weak()});
    return true;
}

void KeyRegistry::remove(Lists& lists, int code, std::string_view handle) {
    const auto it = lists.find(code);
    if (it == lists.end()) return;
    auto& list = it->second;
    const auto at = std::find(list.begin(), list.end(), handle);
    if (at == list.end()) return;
    list.erase(at);
    if (const auto record = tHandles_.find(handle); record != tHandles_.end()) tHandles_.erase(record);
}

bool KeyRegistry::registerKeyDown(const Scope& owner, int code, std::string handle, KeyOptions options,
                                  Handler handler) {
    return add(tDownKeys_, owner, code, std::move(handle), options, std::move(handler));
}

bool KeyRegistry::registerKeyUp(const Scope& owner, int code, std::string handle, KeyOptions options, Handler handler) {
    return add(tUpKeys_, owner, code, std::move(handle), options, std::move(handler));
}

void KeyRegistry::unRegisterKeyDown(int code, std::string_view handle) { remove(tDownKeys_, code, handle); }
void KeyRegistry::unRegisterKeyUp(int code, std::string_view handle) { remove(tUpKeys_, code, handle); }

void KeyRegistry::fire(Lists& lists, int code, bool up) {
    const auto it = lists.find(code);
    if (it == lists.end()) return;
    // A handler may register or remove others: the walk goes over a copy and skips what went meanwhile.
    const std::vector<std::string> handles = it->second;
    for (const auto& handle : handles) {
        const auto record = tHandles_.find(handle);
        if (record == tHandles_.end()) continue;
        if (record->second.owner.expired()) {
            // This erases the record that the iterator points to, so the iterator must not be used
            // afterwards.
            remove(lists, code, handle);
            continue;
        }
        const double now = nowMs();
        Record& r = record->second;
        // With a gap of 200, a call at 1000 ms stores 1200, and the handler fires again only after
        // 1200. The comparison is strict, and kNever lies below 0, so a first call at clock
        // reading 0 still passes.
        if (!(r.nLastTime < now)) continue;
        if (up && ((r.options.bEnableCtrl && !bCTRLDown) || (r.options.bEnableAlt && !bALTDown))) continue;
        // Set before the call, so a handler that triggers its own key again is held back by the
        // guard, and r is not touched once the handler may have dropped it.
        r.nLastTime = now + r.options.nGap;
        const Handler handler = r.handler;  // the call may drop the record
        if (handler) handler();
    }
}

void KeyRegistry::onKeyDownFunc(int code) {
    if (code == keys::kCtrl) bCTRLDown = true;
    fire(tDownKeys_, code, false);
    if (bShowKey) print({"==> key[ " + std::to_string(code) + " ] down."});
}

void KeyRegistry::onKeyUpFunc(int code) {
    // Cleared before firing, so a handler that needs Ctrl does not run on the release of Ctrl
    // itself; for another key, Ctrl must still be down when that key goes up.
    if (code == keys::kCtrl) bCTRLDown = false;
    fire(tUpKeys_, code, true);
    if (bShowKey) print({"==> key[ " + std::to_string(code) + " ] up."});
}

}  // namespace nf

#pragma once
// The one road from the game into the phone's host code: a static call of a named method on a named host class. On
// Android a call carries positional arguments and a JNI signature, built from the argument types when the caller
// gives none; on iOS it carries named arguments, and a failure is logged with the text of its code; the desktop
// calls nothing. Calls are synchronous: the host has run the method when the call returns.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "framework/core/Game.h"

namespace nf {

enum class TargetPlatform { Android, Ios, Other };

inline constexpr int SCREEN_ORIENTATION_LANDSCAPE = 0;
inline constexpr int SCREEN_ORIENTATION_PORTRAIT = 1;

/// A function the host may call back (an Android callback handle, type code I).
struct BridgeCallback {
    std::function<void(const std::string&)> call;
};
/// A record passed as one value; the host receives it as text.
using BridgeTable = std::map<std::string, std::string>;
/// One argument or result. The empty state is a missing list element, or no result.
using BridgeValue = std::variant<std::monostate, double, bool, std::string, BridgeCallback, BridgeTable>;
using BridgeList = std::vector<BridgeValue>;
using BridgeNamed = std::map<std::string, BridgeValue>;
/// Android takes a list, iOS named arguments; either may be given nothing.
using BridgeArgs = std::variant<std::monostate, BridgeList, BridgeNamed>;

struct BridgeResult {
    bool ok = false;
    /// The method's return value; on an iOS failure the error code (a number).
    BridgeValue value;
};

/// The host's side of the bridge: what the engine of a phone build offers.
class NativeHost {
public:
    virtual ~NativeHost() = default;
    virtual BridgeResult callAndroid(const std::string& classPath, const std::string& method, const BridgeList& args,
                                     const std::string& signature) = 0;
    virtual BridgeResult callIos(const std::string& className, const std::string& method,
                                 const std::optional<BridgeNamed>& args) = 0;
};

/// The host classes of the device controls.
namespace HostClass {
inline constexpr const char* kAndroidActivity = "org/ninefold/client/GameActivity";
inline constexpr const char* kIosAppController = "AppController";
inline constexpr const char* kIosRootViewController = "RootViewController";
}  // namespace HostClass

class QKNativeBridge final : public Service {
public:
    /// The iOS code of a call made without the engine's iOS bridge.
    static constexpr int kPlatformNotSupported = -7;

    /// The host is the engine's bridge of a phone build; without one a phone build's calls fail, and the desktop
    /// (Other) calls nothing whatever it is given.
    explicit QKNativeBridge(TargetPlatform platform, std::shared_ptr<NativeHost> host = nullptr);

    TargetPlatform platform() const { return platform_; }

    /// The static call. Android: a slash-separated class path, a list (anything else counts as an empty list) and
    /// an optional signature. iOS: a class name and named arguments (or nothing); the signature is ignored. The
    /// desktop gives nothing, which every caller treats as failure.
    std::optional<BridgeResult> callStaticMethod(const std::string& className, const std::string& method,
                                                 const BridgeArgs& args = {},
                                                 const std::optional<std::string>& signature = std::nullopt);

    /// "(" + one type code per argument, up to the first missing one, + ")V".
    static std::string buildSignature(const BridgeList& args);
    /// The log text of an iOS error code ("UNKNOWN" for any code outside the table).
    static const char* errorText(int code);

    /// True keeps the device awake; false lets it sleep again.
    void disableDeviceSleep(bool flag);
    void enableScreenAutoRotate(bool flag);
    /// Turns auto-rotation off, then fixes the orientation (one of the two constants).
    void setScreenOrientation(int orientation);

private:
    std::optional<BridgeResult> callAndroid(const std::string& className, const std::string& method,
                                            const BridgeArgs& args, const std::optional<std::string>& signature);
    BridgeResult callIos(const std::string& className, const std::string& method, const BridgeArgs& args);

    TargetPlatform platform_;
    std::shared_ptr<NativeHost> host_;
};

/// The result of a successful call as text, when it is one.
std::optional<std::string> bridgeText(const std::optional<BridgeResult>& result);
/// The result of a successful call as a number (a host may answer a whole number as text).
std::optional<double> bridgeNumber(const std::optional<BridgeResult>& result);

}  // namespace nf

#include "framework/platform/QKNativeBridge.h"

#include <charconv>

#include "framework/core/Log.h"

namespace nf {
namespace {

const char* typeCode(const BridgeValue& value) {
    if (std::holds_alternative<double>(value)) return "F";
    if (std::holds_alternative<bool>(value)) return "Z";
    if (std::holds_alternative<BridgeCallback>(value)) return "I";
    return "Ljava/lang/String;";
}

/// The names of named arguments, never their values: an init record holds the application's secret keys.
std::string argumentNames(const BridgeArgs& args) {
    std::string names = "{";
    if (const auto* named = std::get_if<BridgeNamed>(&args))
        for (const auto& [name, _] : *named) names += (names.size() > 1 ? ", " : "") + name;
    return names + "}";
}

}  // namespace

QKNativeBridge::QKNativeBridge(TargetPlatform platform, std::shared_ptr<NativeHost> host)
    : platform_(platform), host_(std::move(host)) {}

std::string QKNativeBridge::buildSignature(const BridgeList& args) {
    std::string signature = "(";
    for (const auto& arg : args) {
        if (std::holds_alternative<std::monostate>(arg)) break;
        signature += typeCode(arg);
    }
    return signature + ")V";
}

const char* QKNativeBridge::errorText(int code) {
    switch (code) {
        case -1:
            return "INVALID PARAMETERS";
        case -2:
            return "CLASS NOT FOUND";
        case -3:
            return "QKTHOD NOT FOUND";
        case -4:
            return "EXCEPTION OCCURRED";
        case -5:
            return "INVALID QKTHOD SIGNATURE";
        case -7:
            return "PLATFORM NOT SUPPORT";
        default:
            return "UNKNOWN";
    }
}

std::optional<BridgeResult> QKNativeBridge::callStaticMethod(const std::string& className, const std::string& method,
                                                             const BridgeArgs& args,
                                                             const std::optional<std::string>& signature) {
    switch (platform_) {
        case TargetPlatform::Android:
            return callAndroid(className, method, args, signature);
        case TargetPlatform::Ios:
            return callIos(className, method, args);
        case TargetPlatform::Other:
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<BridgeResult> QKNativeBridge::callAndroid(const std::string& className, const std::string& method,
                                                        const BridgeArgs& args,
                                                        const std::optional<std::string>& signature) {
    static const BridgeList kNone;
    const auto* given = std::get_if<BridgeList>(&args);
    const BridgeList& list = given ? *given : kNone;
    const std::string sig = signature ? *signature : buildSignature(list);
    logInfo("android callStaticMethod(\"" + className + "\", \"" + method + "\", args, \"" + sig + "\")");
    if (!host_) {
        logInfo("The platform does not support the Android bridge");
        return std::nullopt;
    }
    return host_->callAndroid(className, method, list, sig);
}

BridgeResult QKNativeBridge::callIos(const std::string& className, const std::string& method, const BridgeArgs& args) {
    BridgeResult result{false, static_cast<double>(kPlatformNotSupported)};
    if (host_) {
        std::optional<BridgeNamed> named;
        if (const auto* given = std::get_if<BridgeNamed>(&args)) named = *given;
        result = host_->callIos(className, method, named);
    }
    if (!result.ok) {
        int code = 0;
        if (const auto* number = std::get_if<double>(&result.value)) code = static_cast<int>(*number);
        logWarning("ios callStaticMethod(\"" + className + "\", \"" + method + "\", " + argumentNames(args) +
                   ") - error: [" + std::to_string(code) + "] " + errorText(code));
    }
    return result;
}

void QKNativeBridge::disableDeviceSleep(bool flag) {
    if (platform_ == TargetPlatform::Ios)
        callStaticMethod(HostClass::kIosAppController, "disableDeviceSleep", BridgeNamed{{"notSleep", flag}});
    else if (platform_ == TargetPlatform::Android)
        callStaticMethod(HostClass::kAndroidActivity, "disableDeviceSleep", BridgeList{flag});
}

void QKNativeBridge::enableScreenAutoRotate(bool flag) {
    if (platform_ == TargetPlatform::Ios)
        callStaticMethod(HostClass::kIosRootViewController, "enableScreenAutoRotate",
                         BridgeNamed{{"bautoRotate", flag}});
    else if (platform_ == TargetPlatform::Android)
        callStaticMethod(HostClass::kAndroidActivity, "enableScreenAutoRotate", BridgeList{flag});
}

void QKNativeBridge::setScreenOrientation(int orientation) {
    enableScreenAutoRotate(false);
    const double value = orientation;
    if (platform_ == TargetPlatform::Ios)
        callStaticMethod(HostClass::kIosRootViewController, "setScreenOrientation",
                         BridgeNamed{{"norientation", value}});
    else if (platform_ == TargetPlatform::Android)
        callStaticMethod(HostClass::kAndroidActivity, "setScreenOrientation", BridgeList{value});
}

std::optional<std::string> bridgeText(const std::optional<BridgeResult>& result) {
    if (!result || !result->ok) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&result->value)) return *text;
    return std::nullopt;
}

std::optional<double> bridgeNumber(const std::optional<BridgeResult>& result) {
    if (!result || !result->ok) return std::nullopt;
    if (const auto* number = std::get_if<double>(&result->value)) return *number;
    if (const auto* text = std::get_if<std::string>(&result->value)) {
        double value = 0;
        const auto* end = text->data() + text->size();
        const auto [ptr, ec] = std::from_chars(text->data(), end, value);
        if (ec == std::errc() && ptr == end) return value;
    }
    return std::nullopt;
}

}  // namespace nf

/*
 * Answers questions about the device by choosing a source per platform: iOS and Android mostly go
 * through the bridge to named host classes, while the functions in DesktopDevice serve the desktop
 * and a few iOS cases. plain and memory carry the shared path, in which CLASS_NAME picks the
 * class, the bridge makes the static call and bridgeText turns the answer into optional text. An
 * empty optional means that the platform has no such value or the call gave none, so callers have
 * to handle it.
 */
#include "framework/platform/QKDeviceInfo.h"

#include <cmath>

#include "framework/core/Log.h"
#include "host/Clipboard.h"
#include "host/Process.h"

namespace nf {
namespace {

// JNI signatures: no arguments, returning a Java String here and an int below.
constexpr const char* kStringResult = "()Ljava/lang/String;";
constexpr const char* kIntResult = "()I";

/// A host text that counts only when longer than one character (a storage root, a package name).
std::optional<std::string> longerThanOne(std::optional<std::string> text) {
    // One character is too short to count, so a path of "/" comes back as nothing.
    if (text && text->size() > 1) return text;
    return std::nullopt;
}

}  // namespace

DesktopDevice DesktopDevice::machine() {
    return {.totalMemory = host::totalMemoryBytes,
            .freeMemory = host::freeMemoryBytes,
            .uuid = host::makeUuid,
            .clipboard = host::clipboardText,
            .copy = host::setClipboardText,
            .terminate = [] {}};
}

QKDeviceInfo::QKDeviceInfo(QKNativeBridge& bridge, std::function<engine::Size()> frameSize, DesktopDevice desktop,
                           std::function<std::optional<std::string>()> pushToken)
    : bridge_(bridge),
      frameSize_(std::move(frameSize)),
      desktop_(std::move(desktop)),
      pushToken_(std::move(pushToken)) {}

std::optional<std::string> QKDeviceInfo::CLASS_NAME() const {
    if (platform() == TargetPlatform::Ios) return kIosDeviceClass;
    if (platform() == TargetPlatform::Android) return kAndroidDeviceClass;
    return std::nullopt;
}

std::optional<std::string> QKDeviceInfo::checkResult(bool flag, std::optional<std::string> value) {
    return flag ? std::move(value) : std::nullopt;
}

// For methods that go by the same name on both device classes and take no arguments. Off iOS and
// Android there is no class and the bridge is not called.
std::optional<std::string> QKDeviceInfo::plain(const char* method) const {
    const auto cls = CLASS_NAME();
    if (!cls) return std::nullopt;
    return bridgeText(bridge_.callStaticMethod(*cls, method, {}, kStringResult));
}

std::optional<std::string> QKDeviceInfo::getClipBoardText() const {
    if (platform() == TargetPlatform::Other) return desktop_.clipboard ? desktop_.clipboard() : std::nullopt;
    return plain("getClipBoardText");
}

// iOS asks the publisher class under another method name; the desktop answers with a constant.
std::optional<std::string> QKDeviceInfo::getCurAppVersion() const {
    if (platform() == TargetPlatform::Ios)
        return bridgeText(bridge_.callStaticMethod(kIosPublisherClass, "getAppVersion"));
    if (platform() == TargetPlatform::Android) return plain("getCurAppVersion");
    return kDesktopAppVersion;
}

// desk is called only off iOS and Android. Its bytes are rounded up to units of 1024: 1 byte gives
// (1 + 1023) / 1024 = 1, 2048 give 2 and 0 stays 0. A bridge answer is passed on as it came.
std::optional<std::string> QKDeviceInfo::memory(const char* method,
                                                const std::function<std::optional<std::uint64_t>()>& desk) const {
    if (platform() != TargetPlatform::Other) return plain(method);
    const auto bytes = desk ? desk() : std::nullopt;
    if (!bytes) return std::nullopt;
    return std::to_string((*bytes + 1023) / 1024);
}

std::optional<std::string> QKDeviceInfo::getTotalMem() const { return memory("getTotalMem", desktop_.totalMemory); }
std::optional<std::string> QKDeviceInfo::getFreeMem() const { return memory("getFreeMem", desktop_.freeMemory); }

std::optional<std::string> QKDeviceInfo::getNetWorkType() const {
    if (platform() == TargetPlatform::Ios)
        return bridgeText(bridge_.callStaticMethod(kIosPublisherClass, "getNetWorkType"));
    if (platform() == TargetPlatform::Android) return plain("getNetWorkType");
    return std::nullopt;
}

std::optional<std::string> QKDeviceInfo::getDeviceToken() const {
    if (platform() == TargetPlatform::Ios) return pushToken_ ? pushToken_() : std::nullopt;
    logInfo("android not support");
    return std::nullopt;
}

// iOS is told apart only for the log line; both it and the desktop end with nothing.
std::optional<std::string> QKDeviceInfo::getSDPath() const {
    if (platform() == TargetPlatform::Ios) logInfo("ios not support");
    if (platform() != TargetPlatform::Android) return std::nullopt;
    return longerThanOne(plain("getSDPath"));
}

std::optional<std::string> QKDeviceInfo::getPackageName() const {
    if (platform() == TargetPlatform::Ios) logInfo("ios not support");
    if (platform() != TargetPlatform::Android) return std::nullopt;
    return longerThanOne(bridgeText(bridge_.callStaticMethod(kAndroidEngineUtil, "getPackageName", {}, kStringResult)));
}

std::optional<std::string> QKDeviceInfo::getMacAddress() const {
    if (platform() != TargetPlatform::Ios) {
        logInfo("only support ios");
        return std::nullopt;
    }
    return bridgeText(bridge_.callStaticMethod(kIosDeviceClass, "getMacAddress"));
}

// The source differs per platform, getIDFA on iOS and getMacAddr on Android, so values from the
// two are not comparable.
std::optional<std::string> QKDeviceInfo::getMachineOnlyID() const {
    if (platform() == TargetPlatform::Ios) return bridgeText(bridge_.callStaticMethod(kIosPublisherClass, "getIDFA"));
    if (platform() == TargetPlatform::Android)
        return bridgeText(bridge_.callStaticMethod(HostClass::kAndroidActivity, "getMacAddr", {}, kStringResult));
    return std::nullopt;
}

std::optional<double> QKDeviceInfo::getMachineFreeSpace() const {
    if (platform() == TargetPlatform::Ios)
        return bridgeNumber(bridge_.callStaticMethod(kIosDeviceClass, "getDeviceFreeSpace"));
    if (platform() != TargetPlatform::Android) return std::nullopt;
    // Space left on both storages, the larger counting: a total size says nothing of what still fits.
    const auto internal =
        bridgeNumber(bridge_.callStaticMethod(kAndroidEngineUtil, "getInternalMemLeftSize", {}, kIntResult));
    const auto external =
        bridgeNumber(bridge_.callStaticMethod(kAndroidEngineUtil, "getExternalMemLeftSize", {}, kIntResult));
    // With 300 internal and 1200 external the answer is 1200. If one storage gives no number the
    // other's is used, and if neither does the result is empty.
    if (internal && external) return std::max(*internal, *external);
    return internal ? internal : external;
}

std::optional<std::string> QKDeviceInfo::getUUID() const {
    if (platform() == TargetPlatform::Android) return plain("getUUID");
    // iOS shares this path with the desktop and so depends on desktop_.uuid being set.
    return desktop_.uuid ? std::optional<std::string>(desktop_.uuid()) : std::nullopt;
}

// The casts drop fractions, so a width of 1136.5 would read 1136. Without frameSize_ a default
// Size is used.
std::string QKDeviceInfo::getResolution() const {
    const engine::Size frame = frameSize_ ? frameSize_() : engine::Size{};
    return std::to_string(static_cast<int>(frame.width)) + "x" + std::to_string(static_cast<int>(frame.height));
}

// iOS gets its argument by name and Android by position, so the key szContent is part of the call
// on iOS only.
void QKDeviceInfo::copyToPasteBord(const std::string& text) const {
    if (platform() == TargetPlatform::Ios)
        bridge_.callStaticMethod(kIosDeviceClass, "copyToPasteBord", BridgeNamed{{"szContent", text}});
    else if (platform() == TargetPlatform::Android)
        bridge_.callStaticMethod(kAndroidDeviceClass, "copyToPasteBord", BridgeList{text});
    else if (desktop_.copy)
        desktop_.copy(text);
}

// On the desktop this does nothing, even when desktop_.terminate is set.
void QKDeviceInfo::terminateApp() const {
    if (platform() == TargetPlatform::Android)
        bridge_.callStaticMethod(kAndroidEngineUtil, "terminateProcess", {}, "()V");
    else if (platform() == TargetPlatform::Ios && desktop_.terminate)
        desktop_.terminate();
}

// True needs both an answer from the bridge and its ok flag. Android depends on publisherClass
// being set, while iOS uses a fixed class.
bool QKDeviceInfo::openUrl(const std::string& url) const {
    if (platform() == TargetPlatform::Ios) {
        const auto result = bridge_.callStaticMethod(kIosPublisherClass, "openUrl", BridgeNamed{{"url", url}});
        return result && result->ok;
    }
    if (platform() == TargetPlatform::Android && publisherClass) {
        const auto result = bridge_.callStaticMethod(*publisherClass, "openUrl", BridgeList{url});
        return result && result->ok;
    }
    return false;
}

// Unlike openUrl, iOS also goes through publisherClass here, so without one both platforms answer
// false before the bridge is called.
bool QKDeviceInfo::openSorvelWebUrl(const std::string& url) const {
    if (!publisherClass || platform() == TargetPlatform::Other) return false;
    const auto result = platform() == TargetPlatform::Ios
                            ? bridge_.callStaticMethod(*publisherClass, "openSorvelWebUrl", BridgeNamed{{"url", url}})
                            : bridge_.callStaticMethod(*publisherClass, "openSorvelWebUrl", BridgeList{url});
    return result && result->ok;
}

}  // namespace nf

#pragma once
// What the game needs of the device and its host: system, model, versions, memory, network type, storage,
// identifiers and the clipboard, and a few actions (copy, end the application, open a web address). A phone asks
// its host class through the native bridge; the desktop answers a few from the machine and gives nothing for the
// rest. A query that fails gives nothing, and each caller supplies its own default.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "framework/core/Game.h"
#include "framework/platform/QKNativeBridge.h"

namespace nf {

/// What the device information reads from the machine and the engine rather than a host class (tests give their
/// own): the desktop's memory figures and clipboard, the UUID outside Android, and the engine's end of the
/// application on iOS.
struct DesktopDevice {
    std::function<std::optional<std::uint64_t>()> totalMemory, freeMemory;
    std::function<std::string()> uuid;
    std::function<std::optional<std::string>()> clipboard;
    std::function<bool(const std::string&)> copy;
    std::function<void()> terminate;
    /// The machine's own facts: memory, UUID, the SDL clipboard; the end of the application does nothing here.
    static DesktopDevice machine();
};

class QKDeviceInfo final : public Service {
public:
    /// The host classes of the device queries.
    static constexpr const char* kIosDeviceClass = "DeviceInfo";
    static constexpr const char* kIosPublisherClass = "SorvelManager";
    static constexpr const char* kAndroidDeviceClass = "org/ninefold/engine/DeviceInfo";
    static constexpr const char* kAndroidEngineUtil = "org/ninefold/engine/EngineUtil";
    static constexpr const char* kDesktopAppVersion = "1.0.0";

    /// frameSize gives the window's frame in pixels; pushToken the push token the engine holds (iOS).
    QKDeviceInfo(QKNativeBridge& bridge, std::function<engine::Size()> frameSize,
                 DesktopDevice desktop = DesktopDevice::machine(),
                 std::function<std::optional<std::string>()> pushToken = nullptr);

    /// The host device class of the running platform; nothing on the desktop.
    std::optional<std::string> CLASS_NAME() const;
    /// The value when the flag is set, else nothing.
    static std::optional<std::string> checkResult(bool flag, std::optional<std::string> value);

    std::optional<std::string> getSystemName() const { return plain("getSystemName"); }
    std::optional<std::string> getSystemVersion() const { return plain("getSystemVersion"); }
    std::optional<std::string> getMachineName() const { return plain("getMachineName"); }
    std::optional<std::string> getCurAppName() const { return plain("getCurAppName"); }
    std::optional<std::string> getPhoneNumber() const { return plain("getPhoneNumber"); }
    std::optional<std::string> getIsJailBreak() const { return plain("getIsJailBreak"); }
    std::optional<std::string> getAddreddBook() const { return plain("getAddreddBook"); }
    std::optional<std::string> getCarrierOperator() const { return plain("getCarrierOperator"); }
    /// The desktop reads the system clipboard.
    std::optional<std::string> getClipBoardText() const;

    std::optional<std::string> getCurAppVersion() const;
    /// Kilobytes, as text.
    std::optional<std::string> getTotalMem() const;
    std::optional<std::string> getFreeMem() const;
    /// "WIFI" on a Wi-Fi connection.
    std::optional<std::string> getNetWorkType() const;
    std::optional<std::string> getDeviceToken() const;
    std::optional<std::string> getSDPath() const;
    std::optional<std::string> getPackageName() const;
    std::optional<std::string> getMacAddress() const;
    std::optional<std::string> getMachineOnlyID() const;
    /// Storage left, in the host's units (megabytes on Android).
    std::optional<double> getMachineFreeSpace() const;
    std::optional<std::string> getUUID() const;
    /// The frame as "1280x720".
    std::string getResolution() const;

    /// The desktop puts the text on the system clipboard.
    void copyToPasteBord(const std::string& text) const;
    void terminateApp() const;
    /// Opens the address through the publisher's host class; false where there is none.
    bool openUrl(const std::string& url) const;
    bool openSorvelWebUrl(const std::string& url) const;

    /// The publisher SDK's host class, when a build binds that SDK; nothing stands for the unset facade.
    std::optional<std::string> publisherClass;

private:
    std::optional<std::string> plain(const char* method) const;
    std::optional<std::string> memory(const char* method,
                                      const std::function<std::optional<std::uint64_t>()>& desk) const;
    TargetPlatform platform() const { return bridge_.platform(); }

    QKNativeBridge& bridge_;
    std::function<engine::Size()> frameSize_;
    DesktopDevice desktop_;
    std::function<std::optional<std::string>()> pushToken_;
};

}  // namespace nf

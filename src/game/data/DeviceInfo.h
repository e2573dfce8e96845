#pragma once
// What the device tells about itself that the login sends on.
#include <optional>
#include <string>

namespace nf::data {

/// The push-notification token that the platform reports for this device; nothing where it has none (the desktop).
std::optional<std::string> getIOSDeviceTokens();

}  // namespace nf::data

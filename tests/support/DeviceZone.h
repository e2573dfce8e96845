#pragma once
// Puts the device in a time zone for the length of a scope: the readings in the device's own zone (daily red points)
// follow it.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace nf::test {

class DeviceZone {
public:
    explicit DeviceZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~DeviceZone() {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    DeviceZone(const DeviceZone&) = delete;
    DeviceZone& operator=(const DeviceZone&) = delete;

private:
    std::optional<std::string> previous_;
};

}  // namespace nf::test

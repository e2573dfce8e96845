#pragma once
// The pictures of the daily notice, in the order the server announced them after login.
#include <optional>
#include <string>
#include <vector>

#include "game/common/Manager.h"

namespace s2c {
struct ADVERTISE_PRIORITY;
}

namespace nf::town {

class EverydayNoticeManager final : public Manager {
public:
    EverydayNoticeManager();
    const std::vector<int>& getInfo() const { return infos_; }
    void restart() override { infos_.clear(); }

    /// A notice picture's file: the .png of its id, else the .jpg; none when neither exists.
    static std::optional<std::string> picturePath(int id);

private:
    void onAdvertisePriority(const s2c::ADVERTISE_PRIORITY& message);
    std::vector<int> infos_;
};

}  // namespace nf::town

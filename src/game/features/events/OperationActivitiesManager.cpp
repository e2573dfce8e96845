#include "game/features/events/OperationActivitiesManager.h"

#include <fmt/format.h>

namespace nf::events {

std::string OperationActivitiesManager::TimeConvertString(std::int64_t seconds) {
    if (seconds <= 0) return "00:00:00";
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

}  // namespace nf::events

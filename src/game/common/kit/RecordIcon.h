#pragma once
// What the record lists of the mini-games show of a record: its day ("2016-3-5") and time of day ("12:20:00") in
// the server's zone, and each reward as a slot with its number in the records' bitmap font (the slot's own amount
// hidden), its fragment mark, and a tap on its frame that opens the item's tip.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "game/data/DropRecord.h"

namespace nf {
class QKWidget;
}

namespace nf::kit {

std::string recordDate(std::int64_t timeMs);
std::string recordTime(std::int64_t timeMs);

inline constexpr const char* kRecordNumberFont = "font/num_212.fnt";
/// The reward's slot; the number stands at `numberAt` from the slot's origin, by its lower right corner. A reward
/// the tables do not know gives a hidden slot.
std::shared_ptr<QKWidget> recordRewardIcon(const data::DropRecord& reward, engine::Vec2 numberAt = {96, 4});

}  // namespace nf::kit

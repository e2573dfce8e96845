/*
 * Turns a record's millisecond time into date and time text, and its reward into a slot with a
 * bitmap-font number in place of the slot's own label.
 */
#include "game/common/kit/RecordIcon.h"

#include <fmt/format.h>

#include "game/common/kit/Part.h"
#include "game/common/kit/RewardSlot.h"
#include "game/data/RewardDisplay.h"
#include "game/data/TimeUtil.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLabelBMFont.h"

namespace nf::kit {

std::string recordDate(std::int64_t timeMs) {
    // Whole-number division drops the milliseconds before the conversion to double.
    const auto d = data::GetCorrectDateRecord(double(timeMs / 1000));
    return fmt::format("{}-{}-{}", d.year, d.month, d.day);
}

std::string recordTime(std::int64_t timeMs) { return data::GetCorrectDate("%X", double(timeMs / 1000)); }

std::shared_ptr<QKWidget> recordRewardIcon(const data::DropRecord& reward, engine::Vec2 numberAt) {
    const auto shown = data::getReward(reward);
    auto icon = RewardSlot::create(shown, RewardSlot::Look::IconNum);
    // An unknown reward returns before any number is added.
    if (!shown) return icon;
    if (auto* number = part<QKLabel>(*icon, "txt_num")) number->setVisible(false);
    auto font = QKLabelBMFont::create();
    font->setFntFile(kRecordNumberFont);
    font->setString(std::to_string(reward.number.value_or(0)));
    // Anchored at its right edge, so longer numbers grow leftwards from the given point.
    font->setAnchorPoint({1, 0});
    font->setPosition(numberAt);
    icon->addChild(font);
    return icon;
}

}  // namespace nf::kit

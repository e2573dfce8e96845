/*
 * Resolves a drop record to its display and puts icon, quality frame, amount and piece mark into
 * one reused cell.
 */
#include "game/common/RewardIcon.h"

#include "game/common/kit/IconMarks.h"
#include "game/data/QualityUtil.h"
#include "game/data/RewardDisplay.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"

namespace nf {

RewardIcon::RewardIcon() : BaseLayer(std::string(kLayout)) { setClassName("RewardIcon"); }

void RewardIcon::setReward(const data::DropRecord& record) {
    const auto shown = data::getReward(record);
    if (!shown) return;
    auto* icon = find<QKImage>("img_icon");
    // Missing fields fall back one by one: the default icon here, then quality 1 and the text
    // "x1".
    icon->setTexture(shown->path.value_or(data::GetDefaultIcon()));
    find<QKImage>("img_quality")->setTexture(data::GetColorIconByQuality(shown->quality.value_or(1)));
    find<QKLabel>("txt_num")->setText("x" + std::to_string(record.number.value_or(1)));
    kit::addPieceImg(*icon, record);
}

}  // namespace nf

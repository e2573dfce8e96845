/*
 * Supplies what the shared tier reward screen lacks for this race: the constructor hands the base
 * class the award type, the picture lookup and the cell settings, and fillMore adds the prosperity
 * number to a cell.
 */
#include "game/features/escort/BiaocheReword.h"

#include <array>
#include <string>

#include "framework/core/Director.h"
#include "game/common/AlertManager.h"
#include "game/data/ConstantTable.h"
#include "game/features/escort/BiaoCheManager.h"
#include "widgets/QKLabel.h"

namespace nf::escort {
namespace {

const ScreenRegistration<BiaocheReword> biaocheRewordRegistration{std::string(BiaoCheManager::kRewardPath)};

// Ordered by tier, with tier 1 at index 0.
constexpr std::array<const char*, 8> kTiers{"ui_new/crossarena/img_rank2.png", "ui_new/crossarena/img_rank3.png",
                                            "ui_new/crossarena/img_3.png",     "ui_new/crossarena/img_4_8.png",
                                            "ui_new/crossarena/img_rank6.png", "ui_new/crossarena/img_rank7.png",
                                            "ui_new/crossarena/img_rank8.png", "ui_new/crossarena/img_rank11.png"};
constexpr float kCellWidth = 140;

}  // namespace

BiaocheReword::BiaocheReword()
    : PlaceRewardsLayer(std::string(kLayout), kAwardType, tierPicture,
                        Cells{.name = "bg", .width = kCellWidth, .skipEmpty = false}) {
    setClassName("BiaocheReword");
    setLayerName(std::string(BiaoCheManager::kRewardPath));
}

std::string BiaocheReword::tierPicture(int tier) {
    // Tier 4 takes index 3, img_4_8.png; tiers 0 and 9 fall outside the array and give an empty
    // string.
    return tier >= 1 && tier <= int(kTiers.size()) ? kTiers[std::size_t(tier - 1)] : "";
}

int BiaocheReword::prosperityOf(int tier) {
    // The tier becomes the end of the key, so tier 3 reads EscortAgencyProsperityDegreeReward3.
    // The range is not checked here.
    return int(data::ConstantData().getValue("EscortAgencyProsperityDegreeReward" + std::to_string(tier)));
}

void BiaocheReword::fillMore(QKWidget& cell, int row, const data::ChampionsAwardRow&) {
    // The row number serves directly as the tier. If the cell has no child txt_number, or it is no
    // QKLabel, the cast gives null and the number is left out.
    if (auto* label = dynamic_cast<QKLabel*>(Director::getChildByName(&cell, "txt_number")))
        label->setText(std::to_string(prosperityOf(row)));
}

}  // namespace nf::escort

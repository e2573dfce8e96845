/*
 * Gives the shared place rewards layer this battle's layout, award type and row pictures; the base
 * class receives placePicture as a function, and no drawing is done here.
 */
#include "game/features/guild_wars/CrossFightRewardLayer.h"

#include <algorithm>
#include <array>
#include <string>

#include "game/common/AlertManager.h"
#include "game/features/guild_wars/GuildWarScreens.h"

namespace nf::guild_wars {
namespace {

const ScreenRegistration<CrossFightRewardLayer> crossFightRewardLayerRegistration{std::string(kCrossRewardPath)};

// The file numbers do not follow the rows: row 3 takes img_mc9 and row 4 img_mc3, so the order of
// this array is what counts.
constexpr std::array<const char*, 8> kPlacePictures{"ui_new/wulin/img_mc1.png",      "ui_new/wulin/img_mc2.png",
                                                    "ui_new/crossfight/img_mc9.png", "ui_new/wulin/img_mc3.png",
                                                    "ui_new/wulin/img_mc4.png",      "ui_new/wulin/img_mc5.png",
                                                    "ui_new/wulin/img_mc6.png",      "ui_new/wulin/img_mc8.png"};

}  // namespace

CrossFightRewardLayer::CrossFightRewardLayer() : PlaceRewardsLayer(std::string(kLayout), kAwardType, placePicture) {
    setClassName("CrossFightRewardLayer");
    setLayerName(std::string(kCrossRewardPath));
}

std::string CrossFightRewardLayer::placePicture(int row) {
    // Clamped before the step to a zero-based index: row 0 gives the first picture and row 9 the
    // eighth.
    return kPlacePictures[std::size_t(std::clamp(row, 1, int(kPlacePictures.size())) - 1)];
}

}  // namespace nf::guild_wars

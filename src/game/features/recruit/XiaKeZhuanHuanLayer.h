#pragma once
// Hero conversion: two slots for heroes picked from the player's own, the conversion items needed and held, and the
// conversion itself, which asks first; on success two heroes of the highest quality also trade skill stars.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/QKArray.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/model/HeroIds.h"

namespace nf::recruit {

/// A hero as the candidate list weighs it.
struct ConversionHero {
    int templateId = 0;
    model::HeroGmId gmId = 0;
    int quality = 0;
    long long power = 0;
};

/// The heroes that may fill a slot, by template id: not in either slot, quality 4 or more (the main hero 5 or more);
/// higher quality first, then higher power.
QKArray<int> conversionCandidates(const std::vector<ConversionHero>& heroes, int mainHeroId,
                                  const std::array<std::optional<model::HeroGmId>, 2>& slots);
/// The picture of each of the five stars for a star level; none for a hidden star.
std::array<std::optional<std::string>, 5> conversionStars(int starLevel);

class XiaKeZhuanHuanLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = "logic.mall.XiaKeZhuanHuanLayer";
    static constexpr std::string_view kLayout = "recruit/XiaKeZhuanHuan";
    static constexpr int TAG_ROLE1 = 1, TAG_ROLE2 = 2;

    XiaKeZhuanHuanLayer();
    ~XiaKeZhuanHuanLayer() override;
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;
    void onShow() override;

    void refreshUI();
    /// Opens the picker for slot 1 or 2.
    void pickFor(int slot);
    /// Puts a hero in a slot, as a pick in the picker does.
    void setSlot(int slot, model::HeroGmId gmId);
    std::optional<model::HeroGmId> slot(int slot) const { return selectRole_[std::size_t(slot - 1)]; }
    void convert();

private:
    void drawSlot(int slot);
    void onConverted(std::optional<int> result);

    std::array<std::optional<model::HeroGmId>, 2> selectRole_{};
    /// The reward hold while the conversion's animation plays.
    bool holdingRewards_ = false;
};

}  // namespace nf::recruit

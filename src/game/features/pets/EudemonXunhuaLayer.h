#pragma once
// The taming tab of the development panel: the pet with its fight attributes, the line-up bonus of its holes, the
// five holes (blood, might, defence, inner force, agility) with a glow by quality, the chosen hole's level and bonus,
// the pet's own bonus, and the price of taming the chosen hole one level further.
#include <array>
#include <cstdint>

#include "game/common/BaseLayer.h"
#include "game/features/pets/EudemonManager.h"

namespace nf::pets {

class EudemonXunhuaLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "pets/PetXunHua";
    static constexpr int kHoles = 5, kLineupLines = 5, kOwnLines = 4, kCostSlots = 2, kFightLines = 4;
    static constexpr int kDefaultMaxLevel = 100;
    /// Hole i stands for attribute type i; its name picks its button and picture.
    static constexpr std::array<const char*, kHoles> kHoleNames = {"qixue", "wuli", "fangyu", "neili", "shenfa"};

    EudemonXunhuaLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;

    void setEudemonData(std::int64_t eudemonId, int fightType);
    void refreshUI();
    void onHoleClickHandle(int hole);
    void onUpHoleClickHandle();
    static int maxLevel();

    bool isUpHole() const { return isUpHole_; }

private:
    void drawLeft(CardEudemon& pet);
    void drawLineup(CardEudemon& pet);
    void drawHole(CardEudemon& pet, int hole);
    void placeLevelBox(int hole);
    void drawCost(CardEudemon& pet);
    void onResult();

    std::int64_t eudemonId_ = 0;
    int fightType_ = 1;
    PetPtr eudemonInfo_;
    int selected_ = 1;
    bool isUpHole_ = false;
    std::array<int, kHoles> glow_{};
};

}  // namespace nf::pets

#pragma once
// The star-up and quality breakthrough tab of the development panel: the pet with its fight attributes and growth,
// the next step of its ladder (a star, or at five stars the next quality) with what it changes and costs, and the
// step's request; its result plays the star or quality effect with every tap held back meanwhile.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/common/BaseLayer.h"
#include "game/features/pets/EudemonManager.h"

namespace nf::pets {

class EudemonTupoLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "pets/PetTupo";
    static constexpr int kCostSlots = 3, kSkillSlots = 3, kBonusLines = 5, kFightLines = 4;
    /// The quality effect's frame on which the icon takes its new quality.
    static constexpr int kQualityFrame = 32;
    static constexpr double kArmAfterMs = 700;
    /// The line on a breakthrough's veil that asks for the tap once the veil takes it.
    static constexpr std::string_view kTapHint = "txt_tap_hint";
    enum class State { StarUp, Breakthrough, Top };

    EudemonTupoLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;

    void setEudemonData(std::int64_t eudemonId, int fightType);
    void refreshUI();
    /// The upgrade buttons: kind 1 a breakthrough, 2 a star.
    void onTupoClickHandle(int kind);
    /// Growth percentages of a step: (line-up, trainer); factors of 1 where the row has none.
    static std::pair<double, double> growthPercents(const data::BattlePetQualityRow* row);
    /// The growth text of two percentages.
    static std::string growthText(double lineup, double trainer);

    State state() const { return state_; }
    /// The input blocker while a result's effect plays, null otherwise.
    QKWidget* blocker() const;
    /// Ends a breakthrough's effect as the player's tap on the veil does, once it is armed.
    void tapBlocker();

private:
    void drawLeft(CardEudemon& pet);
    void drawCosts(const std::string& price);
    void drawStars(CardEudemon& pet);
    void drawQuality(CardEudemon& pet);
    void onResult(int kind);
    void playStar(CardEudemon& pet);
    void playQuality(CardEudemon& pet);
    void endEffects();

    std::int64_t eudemonId_ = 0;
    int fightType_ = 1;
    PetPtr eudemonInfo_;
    State state_ = State::StarUp;
    engine::NodeRef blocker_;
    bool armed_ = false;
};

}  // namespace nf::pets

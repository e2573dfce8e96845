#pragma once
// A smash's single reward that is not a hero: the start light, then the reward in its frame over turning light with
// its name below (the grand prize marked), and the buttons to go back or smash the same egg again.
#include <optional>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/features/gold_egg/GoldEggSmashAgain.h"
#include "messages/gold_egg.h"

namespace nf::gold_egg {

class GoldEggItemResultLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.gameactivity.GoldEgg.GoldEggItemResultLayer";
    static constexpr std::string_view kLayout = "gold_egg/GetItemResultLayer";
    /// The start light's frame (from 0) at which the reward shows: its 18th.
    static constexpr int kRevealFrame = 17;

    /// The card type (1) and the reward's position (from 1) in the last result.
    explicit GoldEggItemResultLayer(int cardType = 1, int index = 1);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    void setEggType(int type);
    const GoldEggSmashAgain& smashAgain() const { return smash_; }
    bool revealed() const { return revealed_; }

private:
    void reveal();
    void showButtons();

    int cardType_, roleIndex_;
    std::optional<s2c::EggReward> reward_;
    GoldEggSmashAgain smash_;
    Vec2 framePosition_{};
    bool revealed_ = false;
};

/// The result's reward at a position from 1; none past the list.
std::optional<s2c::EggReward> resultAt(int index);

}  // namespace nf::gold_egg

#pragma once
// A smash result of several rewards, revealed one icon after the other, five to a row, the grid scrolling to each new
// row; every hero of quality 4 or above stops the reveal for its own presentation. At the end the icons open their
// tips and the buttons smash again.
#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "game/common/BaseLayer.h"
#include "game/features/gold_egg/GoldEggSmashAgain.h"

namespace nf::gold_egg {

class GoldEggTenRoleResultLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.gameactivity.GoldEgg.GoldEggTenRoleResultLayer";
    static constexpr std::string_view kLayout = "gold_egg/GetTenRoleLayer";
    static constexpr double kStartMs = 60;
    static constexpr double kIconSeconds = 0.1, kScrollSeconds = 0.2;
    /// Heroes of this quality or above have a presentation of their own.
    static constexpr int QUALITY_JIA = 4;

    explicit GoldEggTenRoleResultLayer(int cardType = 3);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    void setEggType(int type);
    /// Places the icon of the reward at index i (from 1) and goes on with the reveal.
    void ShowRoleIcon(int i);

    int count() const { return count_; }
    int roleIndex() const { return roleIndex_; }
    int currRow() const { return currRow_; }
    bool getCardCompelete() const { return getCardCompelete_; }
    const GoldEggSmashAgain& smashAgain() const { return smash_; }
    /// The icons placed so far, by position.
    const std::vector<engine::NodeRef>& icons() const { return icons_; }

private:
    void next();

    int cardType_, count_ = 0, roleIndex_ = 0, currRow_ = 2;
    bool getCardCompelete_ = false;
    float innerHeight_ = 0;
    GoldEggSmashAgain smash_;
    std::vector<engine::NodeRef> icons_;
};

}  // namespace nf::gold_egg

#pragma once
// The guild rose a level: its banner, then old beside new for the level, the skill cap, the member cap and the
// practice cap, and what opens at the new level, under a looping light.
#include "game/common/BaseLayer.h"

namespace nf::guild {

class FationLevelUp final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.faction.FationLevelUp";
    static constexpr std::string_view kLayout = "guild/FactionLevelUplayer";

    FationLevelUp();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void setLevel(int oldLevel, int newLevel);

    /// What opens at a level, as its row names it: each name followed by a blank; empty when nothing opens.
    static std::string openings(const std::string& architecture);

private:
    int old_ = 1, new_ = 2;
};

}  // namespace nf::guild

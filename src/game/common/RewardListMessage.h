#pragma once
// The popup of several rewards: a strip of reward icons over a band, with the turning light behind its title. Every
// hero among the rewards first has a screen of its own, one after the other, above the list. The bonus drops of
// fights use the same popup on another ground.
#include <deque>
#include <string>

#include "framework/core/QKArray.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/RewardStrip.h"
#include "game/data/RewardDisplay.h"

namespace nf {

/// The reward table's width, cell count and scrolling for a number of rewards; past eight the strip fills the
/// screen, scrolls, and its first cell stays empty.
struct RewardTableLayout {
    float width = 0;
    int cells = 0;
    bool inertia = false;
    bool leadingEmpty = false;
};
RewardTableLayout rewardTableLayout(int rewards);

class RewardListMessage : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "common/RewardListMessage";
    static constexpr float kCellWidth = 115, kCellHeight = 150;

    RewardListMessage();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    /// Shows the rewards (the count line when showCount), then the heroes among them one by one.
    void loadData(const QKArray<data::RewardDisplay>& rewards, bool showCount = false);
    /// Shows the count line with a text (such as the number of automatic bets).
    void setTextSHow(const std::string& text);

    const QKArray<data::RewardDisplay>& rewardList() const { return rewardList_; }
    kit::RewardStrip& strip() { return strip_; }

protected:
    virtual void decorate() {}
    /// Whether a strip of more than eight rewards starts with an empty cell.
    virtual bool leadsWithEmptyCell() const { return true; }
    /// Names in paper over the dark band; the bonus ground is light.
    virtual bool darkGround() const { return true; }

private:
    void refresh();
    void showNextHero();
    /// Without its count line the band ends the line's room sooner, its button where the line stood.
    void fitBand();

    QKArray<data::RewardDisplay> rewardList_;
    kit::RewardStrip strip_;
    Vec2 rewardAt_;
    float rewardHeight_ = kCellHeight;
    float lineRoom_ = 0, bandCut_ = 0;
    std::deque<int> heroes_;
};

/// The bonus drops of a fight or a sweep, on the bonus ground.
class GodDropRewardListMessage final : public RewardListMessage {
public:
    GodDropRewardListMessage();

protected:
    void decorate() override;
    bool darkGround() const override { return false; }
};

}  // namespace nf

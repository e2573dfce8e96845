#pragma once
// The golden eggs' home: the three eggs with their hammers, free smash, score and previews; the event's countdown;
// a marquee of other players' wins; the score ranking sliding out from the right; the way to the records. Every
// smash result reaches it first: it plays the hit animation, and the result screen opens at its reveal.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/events/OperationActivitiesManager.h"
#include "game/features/gold_egg/GoldEggRules.h"

namespace nf {
class QKLabel;
}  // namespace nf

namespace nf::gold_egg {

class GoldEggMainLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.gameactivity.GoldEgg.GoldEggMainLayer";
    static constexpr std::string_view kLayout = "gold_egg/ZaDanMain";
    /// The hit animation's movement by egg: the gold egg's is the first.
    static constexpr int kGoldAnimation = 0, kSilverAnimation = 1, kColourAnimation = 2;
    /// The animation's frame (from 0) at which the result opens: its 61st.
    static constexpr int kRevealFrame = 60;
    /// How far the ranking slides out, and how long it takes.
    static constexpr float kRankSlide = 228, kRankSeconds = 0.3f;
    static constexpr double kMarqueeMs = 30, kTickMs = 1000;
    static constexpr int kTopRanks = 50;

    GoldEggMainLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void removeUI() override;

    /// The hit animation's movement for an egg.
    static int animationOf(int eggType);

    bool isCrossServer() const { return isCrossServer_; }
    bool rankShown() const { return rankLayer_show_; }
    const std::vector<MarqueeStrip>& marquee() const { return strips_; }
    /// The full-window panel of a hit animation that is playing, or null.
    QKWidget* hitPanel() const;

private:
    void refreshEggs();
    void drawHammerEgg(int type);
    void drawColourEgg();
    void smash(int type);
    void playHit(int type);
    void reveal();
    void startCountdown();
    void tick();
    void showRemaining(long long seconds);
    void buildMarquee();
    void moveMarquee();
    void toggleRank();
    void placeRank();
    void drawRank();

    std::optional<events::ActivityRecord> activity_;
    bool isCrossServer_ = false, rankLayer_show_ = false, revealed_ = true;
    float rankHome_ = 0;
    WidgetPtr stripTemplate_, itemTemplate_, rankTemplate_, crossRankTemplate_;
    std::vector<engine::NodeRef> stripNodes_;
    std::vector<MarqueeStrip> strips_;
    std::optional<TimerId> marqueeTimer_, countdownTimer_;
    engine::NodeRef hitPanel_;
    kit::RowList ranks_;
    bool ranksCross_ = false;
};

}  // namespace nf::gold_egg

#pragma once
// The popup that presents what a merge made: an opening effect, then the new item in its frame over a turning
// light, its name under it in its quality's colour. A tap anywhere closes it, also while the effects play.
#include "game/common/BaseLayer.h"

namespace nf::bag {

class BagPieceMergeResult final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.bag.BagPieceMergeResult";
    static constexpr std::string_view kLayout = "bag/BagPieceMergeResult";
    static constexpr std::string_view kStartEffect = "effect/NewCardEffect.xml";
    static constexpr std::string_view kResultEffect = "effect/NewCardEffect2.xml";
    /// The opening gives way to the result after 18 frames at 24 a second.
    static constexpr double kStartMs = 18 * 1000.0 / 24;
    static constexpr int kHeadFrameQuality = 5;

    explicit BagPieceMergeResult(int itemId = 0);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    static void open(int itemId);
    int itemId() const { return itemId_; }

private:
    void PlayStartEffect();
    void PlayResultEffect();

    int itemId_ = 0;
};

}  // namespace nf::bag

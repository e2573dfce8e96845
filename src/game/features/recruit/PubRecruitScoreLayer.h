#pragma once
// The recruit-score ladder: one card a step, side by side, with its reward, the score it needs (a bar towards it
// while it is out of reach) and, once reached, its price and the purchases left; a purchase asks first.
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/recruit/GetCardManager.h"

namespace nf::recruit {

/// Why a step cannot be bought now; none when it can.
enum class ScoreBuyRefusal { NotRunning, SoldOut, LowScore, LowSycee };
std::optional<ScoreBuyRefusal> scoreBuyRefusal(bool running, const ScoreStep& step, int bought, int score,
                                               std::int64_t sycee);
/// The purchases left of a step, never below 0.
int purchasesLeft(const ScoreStep& step, int bought);

class PubRecruitScoreLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.mall.PubRecruitScoreLayer";
    static constexpr std::string_view kLayout = "recruit/ZhaoMuHuoDong";
    static constexpr float kCellWidth = 252;

    PubRecruitScoreLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;

    const kit::RowList& cells() const { return cells_; }
    /// The purchase of the step shown at a position from 0.
    void buy(int index);

private:
    void takeCopy();
    void fillCell(QKWidget& cell, int index);
    void onScrolled();

    kit::RowList cells_;
    std::vector<ScoreStep> ladder_;
    int score_ = 0;
    bool registered_ = false;
};

}  // namespace nf::recruit

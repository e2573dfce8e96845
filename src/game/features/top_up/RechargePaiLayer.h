#pragma once
// The card-flip board: two boards of ten face-down cards that top-up score opens one by one, the server deciding
// what lies under each; a paid reset turns every card up to show what was left, turns them back and shuffles. While
// a card turns, a veil over the scene takes every touch. And the preview of a board's rewards.
#include <array>
#include <optional>
#include <set>
#include <string_view>

#include "engine/Node.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/top_up/PayManager.h"
#include "messages/top_up.h"

namespace nf::top_up {

/// Turns up in a reveal the first configured reward that no opened card shows, at a position from 0; nothing once
/// ten are shown. A board without an opened list starts one with its first reward.
void fillRevealed(s2c::RechargeCardBoard& board, const std::vector<s2c::RechargeCardReward>& configured, int index);
/// "d days h hours m minutes s seconds" left.
std::string flipTimeText(std::int64_t secondsLeft);

class RechargePaiLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "top_up/PayTurnCard";
    /// The open animation's frames: the card shows at the first, the veil lifts at the second, it ends at the last.
    static constexpr int kShowFrame = 25, kUnblockFrame = 35, kLastFrame = 45;

    RechargePaiLayer();
    ~RechargePaiLayer() override;
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;

    /// The board shown, 1 (lucky) or 2 (high-lucky).
    int board() const { return board_; }
    void selectBoard(int board, bool refresh = true);
    void refresh();
    /// Whether the screen shows the card at a position from 1 face up.
    bool faceUp(int position) const;
    /// The card at a position from 1 on the board shown.
    QKWidget* card(int position) const;
    bool resetting() const { return isReset_; }
    /// Whether a turning card's veil covers the scene.
    bool blocked() const { return !veils_.empty(); }

private:
    void tapCard(int position);
    void refreshTexts();
    void refreshCard(int position, bool forceDown = false);
    void onOpened();
    void onReset();
    void openAnimation(int position, bool reveal);
    void closeAnimation(int position);
    void shuffle();
    void writeTime();
    std::optional<s2c::RechargeCardBoard>& copy() { return copies_[std::size_t(board_ - 1)]; }
    const std::optional<s2c::RechargeCardBoard>& copy() const { return copies_[std::size_t(board_ - 1)]; }
    QKWidget* panel(int board) const { return panels_[std::size_t(board - 1)]; }
    /// A full-window veil on the running scene that swallows every touch; removed by its id.
    int addVeil();
    void removeVeil(int id);

    int board_ = 1;
    std::array<QKWidget*, kFlipBoards> panels_{};
    std::array<std::optional<s2c::RechargeCardBoard>, kFlipBoards> copies_{};
    std::array<std::optional<s2c::RechargeCardBoardConfig>, kFlipBoards> configs_{};
    std::optional<int> pending_;
    bool isReset_ = false;
    bool closing_ = false;
    std::int64_t endTime_ = 0;
    int nextVeil_ = 0;
    std::map<int, engine::NodeRef> veils_;
};

/// What a board can give, five to a row; a big prize glows.
class RechargeRewardLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "gold_egg/ZaDanCheck";
    static constexpr int kPerRow = 5;

    RechargeRewardLayer();
    void initUI(const WidgetPtr& ui) override;
    void onShow() override;
    void loadData(int board);
    const std::vector<FlipReward>& rewards() const { return rewards_; }
    /// The slot that shows the reward at an index from 0, or null while it is out of view.
    QKWidget* slotAt(int index) const { return rows_.itemAt(index); }

private:
    std::vector<FlipReward> rewards_;
    kit::RowList rows_;
};

}  // namespace nf::top_up

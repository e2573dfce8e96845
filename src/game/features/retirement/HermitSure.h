#pragma once
// The confirmation that lists what an operation will return, six to a row, under a title: OK closes it and goes
// on, cancel goes back. Retirement, rebirth and the sales of other features open it.
#include <functional>
#include <optional>
#include <string>

#include "framework/core/QKArray.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/data/RewardDisplay.h"

namespace nf::retirement {

class HermitSure final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.hermit.HermitSure";
    static constexpr std::string_view kLayout = "retirement/Confirm";
    static constexpr int kPerRow = 6;
    static constexpr float kIconStep = 138, kRowHeight = 150, kIconScale = 0.9f;
    /// The title's colours: plain, and for a return that holds goods of a high quality.
    static constexpr Color3 kPlainTitle{0, 0, 0}, kHighQualityTitle{255, 0, 0};

    HermitSure();
    void initUI(const WidgetPtr& ui) override;

    void loadData(QKArray<data::RewardDisplay> list);
    /// No text hides the title; no colour is black.
    void setTitle(std::optional<std::string> text, std::optional<Color3> colour = std::nullopt);
    /// OK closes the popup, then runs onOk; cancel runs onCancel, or without one closes the popup.
    void setBtnHandle(std::function<void()> onOk, std::function<void()> onCancel = nullptr);

    const QKArray<data::RewardDisplay>& rewardList() const { return rewardList_; }
    int rows() const;

    /// Opens the cached popup filled for a list.
    static HermitSure& open(QKArray<data::RewardDisplay> list, std::optional<std::string> title,
                            std::optional<Color3> colour, std::function<void()> onOk);

private:
    void fillRow(QKWidget& row, int index);

    QKArray<data::RewardDisplay> rewardList_;
    kit::RowList rows_;
};

}  // namespace nf::retirement

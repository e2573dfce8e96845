#pragma once
// The worship hall: the guild's level, experience and prosperity, the day's worship progress with its boxes along the
// bar (a reached box opens once a day, one below its threshold previews its reward), the last top-grade worshipper
// at the end of the special bar, and the three worship grades, one worship a day. Every showing asks the server for
// the guild's worship state; the figures in between are the guild manager's.
#include <optional>
#include <vector>

#include "game/common/kit/TopBarScreen.h"
#include "game/features/guild/GuildScreenRules.h"

namespace nf::guild {

struct WorshipUpdate;

class ZhongYiLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = "logic.faction.ZhongYi";
    static constexpr std::string_view kLayout = "guild/ZhongYi";
    static constexpr int kBoxes = 5, kGrades = 3;
    /// The bars count up a point every 20 ms.
    static constexpr double kCountUpMs = 20;
    /// Grade buttons after the day's worship.
    static constexpr int kDoneOpacity = 123;

    ZhongYiLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;

    void refreshWindow();
    /// The player's own contribution, as the top bar counts it.
    void showContribution();
    /// Both bars, the progress text and the name marker for a value.
    void playAnimWithProgress(int value);
    void boxButtonClick(int box);
    void drinkButtonClick(int grade);
    const std::vector<WorshipBox>& boxes() const { return boxDataInfo_; }

private:
    void onUpdate(const WorshipUpdate& update);
    void fillGrades();
    void countUp();
    void stopCountUp();

    std::vector<WorshipBox> boxDataInfo_;
    std::optional<TimerId> progressTimer_;
    int maxPlan_ = 0, plan3_ = 0;
};

}  // namespace nf::guild

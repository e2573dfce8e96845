#pragma once
// The guild's home: a valley wider than the screen, dragged sideways, whose buildings open the guild's places through
// their managers (worship hall, guild hall, shop, practice ground, back mountain, guild war, ranking, practice
// arena). Above it the guild's name, level, experience and prosperity, the player's contribution, a notice that
// scrolls and can be switched off, and the red-packet buttons. The screen is cached: built once a login.
#include <optional>

#include "game/common/kit/TopBarScreen.h"
#include "game/features/guild/GuildScreenRules.h"

namespace nf {
class QKLabel;
class QKLoadingBar;
class QKPanel;
}  // namespace nf

namespace nf::guild {

class FactionHomeLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = "logic.faction.FactionHomeLayer";
    static constexpr std::string_view kLayout = "guild/FactionHomeLayer";
    static constexpr float kMapWidth = 2026;
    /// The notice moves 10 px every 300 ms, after a pause of a second, and pauses a second after its last step.
    static constexpr double kNoticeStepMs = 300, kNoticePauseMs = 1000;
    static constexpr float kNoticeStep = 10;
    /// The guild level from which the activity red packets open.
    static constexpr int kActivityPacketLevel = 2;

    FactionHomeLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;

    /// Redraws from the managers; nothing while the player has no guild.
    void refreshWindow();
    /// Starts the scrolling notice again from the beginning of the text.
    void moveFont();
    /// Moves the map as a drag by dx would, within its bounds.
    void dragMap(float dx);
    /// The notice's steps of one cycle (0: it fits and stays).
    int noticeStepCount() const { return noticeSteps_; }
    const MapBounds& bounds() const { return bounds_; }

private:
    void bindBuildings();
    void gonggaoButtonClick();
    void zbgButtonClick();
    void ywcButtonClick();
    void rpButtonClick1();
    void stopNotice();
    void noticeCycle();
    void setBadges();
    void greyLockedBuildings();

    QKPanel* map_ = nullptr;
    QKWidget* arrow_ = nullptr;
    QKPanel* noticeStrip_ = nullptr;
    QKLabel* notice_ = nullptr;
    QKLoadingBar* expBar_ = nullptr;
    MapBounds bounds_;
    Vec2 noticeStart_;
    float lastTouchX_ = 0;
    int noticeSteps_ = 0;
    std::optional<TimerId> pauseTimer_, moveTimer_;
};

}  // namespace nf::guild

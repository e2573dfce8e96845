#pragma once
// The team contest's screens about the own team: the sign-up pane where a team is formed, managed and signed up
// (KingWarSignUpLayer), the leader's order editor (KingWarTeamEditLayer), the finalists' inspiration
// (KingWarInspireLayer).
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/common/kit/Countdown.h"
#include "game/features/tournaments/KingWarScreens.h"

namespace nf::tournaments {

/// The matching light on each empty place of a team panel ("panel_role1-3.bg_empty"), made once and hidden; the
/// team panel's drawing shows it on a matched team.
void addMatchingEffects(QKWidget& panel);
/// The team panel's own controls: leave and remove behind their confirmations, sign up, the order editor, and the
/// team chat (its red point cleared first, the screen shown again).
void bindTeamControls(BaseLayer& screen, QKWidget& panel);

class KingWarSignUpLayer final : public KingWarPane {
public:
    static constexpr std::string_view kPath = "logic.kingofwar.KingWarSignUpLayer";
    static constexpr std::string_view kLayout = "tournaments/crossarena/CrossArenaMain";

    KingWarSignUpLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void setLayerType(int type) override;
    /// The team area: the team-forming panel without a team, else the team with its controls.
    void showMyTeamInfo();
    /// The countdown to the score stage, started again.
    void showCutDownTimer();

private:
    void bindTeamButtons();

    kit::Countdown countdown_;
    std::optional<int> signUp_;
    bool registered_ = false;
};

/// The leader drags a member onto another place: the two places swap (an empty one takes the member) and the new
/// order goes to the server at once; the places change when the team record comes back.
class KingWarTeamEditLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.kingofwar.KingWarTeamEditLayer";
    static constexpr std::string_view kLayout = "tournaments/crossarena/TeamEditor";

    KingWarTeamEditLayer();
    static KingWarTeamEditLayer& open();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    /// The player ids by place (0 for an empty one).
    const std::array<std::int64_t, 3>& places() const { return places_; }
    /// The place (1-3) whose box holds a point of the window, by the nearest centre; none outside every box.
    std::optional<int> placeAt(Vec2 world) const;
    /// The order sent for a drag from one place onto another; none for a drop on the start place.
    static std::optional<std::array<std::int64_t, 3>> swapped(std::array<std::int64_t, 3> places, int from, int to);

private:
    void draw();
    QKWidget& role(int place) const;
    void touchMoved(int place, QKWidget& card);
    void touchEnded(int place);

    std::array<std::int64_t, 3> places_{};
    std::weak_ptr<QKWidget> dragImage_;
    std::optional<int> from_, target_;
    bool moving_ = false;
    Vec2 last_{};
    bool registered_ = false;
};

/// The finalists' inspiration: the team's total of 30, each member's bonus and the sycee spent on him, and a button
/// per member at the next inspiration's price.
class KingWarInspireLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.kingofwar.KingWarInspireLayer";
    static constexpr std::string_view kLayout = "tournaments/crossarena/CrossArenaInspire";
    static constexpr int kMaxInspire = 30;

    KingWarInspireLayer();
    /// Opens over the final's pane, closed by a tap outside.
    static KingWarInspireLayer& open();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;

    /// The team's inspirations (capped at 30 as shown), the price of the next one, a member's bonus after n and the
    /// step shown beside a button.
    static int shownTotal(int total);
    static int nextCost(int total);
    static double bonusAfter(int inspirations);
    static double stepBonus(int inspirations);

private:
    void draw();

    QKWidget* pressed_ = nullptr;
    bool registered_ = false;
};

}  // namespace nf::tournaments

#pragma once
// The in-server guild war's home before and after its matches: the top bar, the rule, reward and war-status buttons,
// and three phase panels in one place of which one shows: the preselection's prosperity ranking with the own place
// and its countdown (state 1), the own guild's promotion with the sign-up and line-up entries and the countdown to
// the first match (state 2), and the winner with the own final place (state 4). The panel follows the war's state;
// a state without a panel closes the screen and runs the war's entry again.
#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/core/Scope.h"
#include "game/common/kit/Countdown.h"
#include "game/common/kit/TopBarScreen.h"

namespace nf::guild_wars {

class FightMainLayer;

/// One phase panel: not a screen, but a node of the main layout that binds its listeners while it shows and asks
/// the manager for its data each time it becomes visible.
class FightPhasePanel {
public:
    FightPhasePanel(FightMainLayer& owner, QKWidget& node) : owner_(owner), node_(node) {}
    virtual ~FightPhasePanel() = default;
    FightPhasePanel(const FightPhasePanel&) = delete;
    FightPhasePanel& operator=(const FightPhasePanel&) = delete;

    void setVisible(bool visible);
    /// Binds the panel's listeners, once until removeEvents.
    void registerEvents();
    void removeEvents();
    bool visible() const;
    QKWidget& node() const { return node_; }
    /// The label of the countdown, when the panel has one running or stopped.
    long long countdownLeft() const { return countdown_ ? countdown_->left() : 0; }

protected:
    virtual void bind() = 0;
    virtual void request() = 0;
    template <class T = QKWidget>
    T* part(std::string_view path) const;
    /// Starts the panel's countdown from the manager's value for a state.
    void showCutDownTimer(int state);

    FightMainLayer& owner_;
    QKWidget& node_;
    Scope scope_;
    std::optional<kit::Countdown> countdown_;

private:
    bool bound_ = false;
};

/// Panel 1: the sixteen guilds of the largest prosperity rise, the own place and the preselection's countdown.
class FightReadyLayer final : public FightPhasePanel {
public:
    using FightPhasePanel::FightPhasePanel;
    void showRankItemList();
    int cellCount() const { return int(cells_.size()); }
    QKWidget* cell(int i) const { return cells_.at(std::size_t(i - 1)).get(); }

private:
    void bind() override;
    void request() override;
    void draw();

    std::vector<std::shared_ptr<QKWidget>> cells_;
};

/// Panel 2: whether the own guild is among the sixteen, the sign-up entry and the countdown to the first match.
class FightEnteredLayer final : public FightPhasePanel {
public:
    using FightPhasePanel::FightPhasePanel;
    void showDetailsInfo();
    void btnBaomingClick();

private:
    void bind() override;
    void request() override;
};

/// Panel 3: the winner's banner and name, the own banner and final place.
class FightResultLayer final : public FightPhasePanel {
public:
    using FightPhasePanel::FightPhasePanel;
    void showDetailsInfo();

private:
    void bind() override;
    void request() override;
};

class FightMainLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kLayout = "guild_wars/FactionFightMain";
    static constexpr int kPanels = 3;

    FightMainLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void dispose() override;

    /// Shows panel 1 to 3 and hides the other two, with the buttons of that panel.
    void switchShowLayer(int index);
    int currLayerIndex() const { return currLayerIndex_; }
    FightPhasePanel& panel(int index) const { return *layerList_.at(std::size_t(index - 1)); }
    FightReadyLayer& readyPanel() const { return static_cast<FightReadyLayer&>(panel(1)); }

private:
    void onStateChange();

    std::array<std::unique_ptr<FightPhasePanel>, kPanels> layerList_;
    int currLayerIndex_ = 0;
};

}  // namespace nf::guild_wars

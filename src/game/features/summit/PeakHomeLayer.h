#pragma once
// The summit's entrance in the martial-world hub: whether the contest runs and a boosted window is on, the last
// contest's champion with his heroes on their stands and the own server's best player, and the ways to the map and
// to the guild ranking.
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/BaseScene.h"
#include "messages/summit.h"

namespace nf::summit {

class PeakHomeLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.peak.PeakHomeLayer";
    static constexpr std::string_view kLayout = "summit/LunJianEntrance";
    static constexpr int kStands = 5;

    PeakHomeLayer();
    /// A new pane, as the hub makes one.
    static LayerPtr panel();
    /// A new scene holding a new pane.
    static std::shared_ptr<BaseScene> scene();

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;

    /// The time icons: the contest runs; a boosted window of floor 1 holds this minute.
    void refreshTimeIcons();
    /// Draws a champion reply.
    void draw(const s2c::PEAK_RANKING_HISTORY_REPONSE& reply);
    bool showTip() const { return showTip_; }
    /// Hero templates standing on the stands, by stand.
    const std::vector<int>& roleAnimId() const { return roleAnimId_; }

private:
    void enter();
    void placeHeroes(const s2c::PeakChampion& champion);
    void releaseFigures();

    bool showTip_ = false;
    std::vector<int> roleAnimId_;
    /// "btn_baoming", held: in the automated-test mode it goes by the test driver's name.
    QKWidget* enter_ = nullptr;
};

}  // namespace nf::summit

#pragma once
// The recruit hall: the top bar, the recruit page where draws start, the buttons to the retirement hall, the tavern
// prayer and hero conversion, and the bar of the next recruit-score reward, which leads to the score ladder.
#include <memory>

#include "game/common/BaseLayer.h"
#include "game/common/kit/TopBarScreen.h"

namespace nf::recruit {

class GetRoleLayer;

class RecruitLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = "logic.mall.RecruitLayer";
    static constexpr std::string_view kLayout = "recruit/Recruit";

    RecruitLayer();
    ~RecruitLayer() override;
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void dispose() override;

    GetRoleLayer* page() const { return page_.get(); }

private:
    void refreshNextReward();
    void refreshPrayerPoint();

    std::shared_ptr<GetRoleLayer> page_;
    /// Whether the page's events are bound: it binds them itself as it is built, and a second binding ran its clock
    /// twice a second.
    bool pageListening_ = false;
};

/// The recruit page: one card for each kind of draw, with whether it is free now or when it will be, what it costs
/// and its button; the hall's standing heroes, one beside each card's picture, speak over the cards in turn, one at a
/// time.
class GetRoleLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "recruit/GetRoleLayer";
    /// How long a spoken line stays, in seconds.
    static constexpr int kTalkSeconds = 4;

    GetRoleLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    void refreshUI();

private:
    void refreshKind(int kind);
    /// The standing heroes as the hall's description has them: each one's face and name at his card, mirrored when
    /// he faces the other way; none at a card whose hero has no template.
    void showSpeakers();
    void talk();

    int clock_ = 0;
    std::array<int, 3> nextLine_{};
    std::array<int, 3> spokeAt_{};   // the second each hero's words showed
    std::array<bool, 3> waiting_{};  // whose time came while another spoke
};

}  // namespace nf::recruit

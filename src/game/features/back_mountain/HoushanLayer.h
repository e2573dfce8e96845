#pragma once
// The back mountain's zone map: a page per zone with its checkpoints, the player's damage against the zone's reward
// scale, the challenges left and the way to the rewards and rankings. A tap on a checkpoint asks for the zone's
// fresh state and, when it is free for the player, takes the zone's lock.
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "game/common/kit/TopBarScreen.h"
#include "game/features/back_mountain/HoushanScreens.h"

namespace nf {
class TPageView;
}

namespace nf::back_mountain {

class HoushanBoss;

class HoushanLayer final : public kit::TopBarScreen, public ZoneScreen {
public:
    static constexpr std::string_view kLayout = "back_mountain/HoushanLayer";
    static constexpr std::string_view kPageLayout = "back_mountain/HoushanMapItem";

    HoushanLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;
    void loadData(int zone) override;

    /// A node asked for its zone's fresh state: the next refresh looks at that checkpoint.
    void nodeTapped(int checkpoint);
    int selectIndex() const { return selectIndex_; }
    bool isClickItem() const { return IsClickItem_; }
    const std::vector<std::shared_ptr<HoushanBoss>>* nodesOf(int zone) const;

private:
    std::shared_ptr<QKWidget> addPage(int zone);
    void refreshNodes(int zone);
    void showInfoForPage(int zone);
    void showRewardGlow();
    void scrollBy(int pages);

    int chapterNum_ = 0, selectIndex_ = 1;
    bool IsClickItem_ = false;
    int clickBoss_ = 0;
    std::shared_ptr<TPageView> pageView_;
    WidgetPtr pageTemplate_;
    std::map<int, std::vector<std::shared_ptr<HoushanBoss>>> bosslist_;
};

}  // namespace nf::back_mountain

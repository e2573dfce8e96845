#pragma once
// The wooden-man journey's screens: the main screen (the road with the wooden man between the ladder's chests, the
// next special reward, the plays, the records and the ranking), a chest's detail, a play's result and the choice of
// a special reward.
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/Countdown.h"
#include "game/common/kit/RecordRankPane.h"
#include "game/common/kit/RewardGrid.h"
#include "game/features/wooden_man/WoodActivityManager.h"

namespace nf::wooden_man {

class WoodActivityLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = WoodActivityManager::kMainLayer;
    static constexpr std::string_view kLayout = "wooden_man/WoodActivityLayer";

    WoodActivityLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    /// A chest of the ladder (from 1): the distance it needs in the round, and whether it opens now.
    struct Chest {
        std::optional<std::int64_t> due;
        bool opened = false, claimable = false;
    };
    static Chest chestAt(int position);

private:
    void draw();
    void drawRoad();
    void drawSpecial();
    void claimSpecial();

    kit::Countdown countdown_;
    kit::RecordRankPane pane_;
};

class XiakexingBaoxiang final : public BaseLayer {
public:
    static constexpr std::string_view kPath = WoodActivityManager::kBoxLayer;
    static constexpr std::string_view kLayout = "wooden_man/XiakexingBaoxiang";

    XiakexingBaoxiang();
    /// The chest's entry of the box rewards, and whether it opens now.
    void loadData(const s2c::WoodBoxReward& box, bool claimable);
    void registerEvents() override;

private:
    kit::RewardGrid rewards_;
};

class XiakexingReward final : public BaseLayer {
public:
    static constexpr std::string_view kPath = WoodActivityManager::kResultLayer;
    static constexpr std::string_view kLayout = "wooden_man/XiakexingReward";

    XiakexingReward();
    /// The play's rewards, its distance and the chests it reached.
    void loadData(const std::vector<s2c::DropItem>& rewards, int distance, int boxes);
    void registerEvents() override;

private:
    kit::RewardGrid rewards_;
};

class WoodChoiceLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = WoodActivityManager::kChoiceLayer;
    static constexpr std::string_view kLayout = "wooden_man/WoodChoiceLayer";
    static constexpr int kChoices = 3;

    WoodChoiceLayer();
    /// The distance of the group and its rewards; the screen is cached, so each opening hands them again.
    void setData(int length, std::vector<s2c::WoodSpecialReward> group);
    void registerEvents() override;
    void onShow() override;

private:
    void draw();

    int length_ = 0;
    std::vector<s2c::WoodSpecialReward> group_;
};

}  // namespace nf::wooden_man

#pragma once
// The world boss's main screen: today's boss with the stage being fought and the fight button, the challenges left,
// the player's standing on the world boss board with its rank rewards and the settlement hour, and two pages: the
// board's top three, and the players credited with each stage's kill with the way to the ranking across servers.
// It is opened queued and cached, so it keeps its page and its boss between entries.
#include <string>
#include <string_view>
#include <vector>

#include "game/common/kit/RowList.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/features/rankings/RankManager.h"

namespace nf::trials {

/// The line under the player's best damage: first place, the damage still to deal for a better reward, or that the
/// player has not fought.
std::string bossDamageGap(const rankings::RankBoard& board);
/// The first two rewards of a reward id, each as its name, "X" and its number; empty for an id without a row.
std::vector<std::string> bossRewardLines(int rewardId);

class BossFightMainLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = "logic.bossfight.BossFightMainLayer";
    static constexpr std::string_view kLayout = "trials/DemondMainLayer";
    static constexpr int kDamagePage = 1, kStagePage = 2;

    BossFightMainLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;
    void onShow() override;
    /// Back from the boss fight: the challenges, the standing and the stages have changed meanwhile.
    void onSceneEnter() override;

    void refresh();
    int page() const { return page_; }

private:
    void showBoss();
    void drawStanding();
    void drawRewards();
    void drawPages();
    void drawStageKills();
    void drawStage();
    void selectPage(int page);
    void fight();

    int page_ = kDamagePage;
    int npcId_ = 0;
    std::weak_ptr<QKWidget> bossPicture_;
    kit::RowList kills_;
};

}  // namespace nf::trials

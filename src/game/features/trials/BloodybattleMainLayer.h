#pragma once
// The bloody battle's map: three pages of eight stages and two boxes on the borrowed campaign map, the inspiration
// panel, the resets left, the sweep and one-key auto play. It redraws one stage or box as the run moves on, and
// ignores the manager while a sweep's result is up.
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "game/common/TrustStep.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/features/trials/BloodFightManager.h"

namespace nf {
class TPageView;
class QKWidget;
}  // namespace nf

namespace nf::trials {

class BloodybattleMainLayer final : public kit::TopBarScreen, public TrustStep {
public:
    static constexpr std::string_view kPath = "logic.bloodFight.BloodybattleMainLayer";
    static constexpr std::string_view kLayout = "trials/BloodybattleMainLayer";
    /// The campaign map whose picture and node places the pages borrow.
    static constexpr int mapId = 22;
    static constexpr int kNodesPerPage = 10;

    BloodybattleMainLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void removeUI() override;

    /// Reset info, sweep button and every page again, from the current map page.
    void resetNotify();
    void onClickHandleForTrustLayer() override;
    void setGuideBlockViisble(bool show);
    /// The page shown, from 1.
    int currentPage() const;

private:
    void refreshMissionList(int page);
    std::shared_ptr<QKWidget> addPage(int page);
    void buildMap(QKWidget& page);
    void buildNode(QKWidget& page, int node);
    void drawMissionNode(QKWidget& page, int stage, int node);
    void drawBoxNode(QKWidget& page, int box, int node);
    void redrawStage(int stage);
    void redrawBox(int box);
    void removePageTimers();
    void showInfoForPage(int page);
    void scrollBy(int pages);
    void drawInspire();
    void drawResetInfo();
    void refreshSaoDangBtn();
    void onStageTap(int stage);
    void reset();
    void oneKey();
    void onBattleResult(const BloodBattleStep& step);

    int selectIndex_ = 1;
    std::shared_ptr<TPageView> pageView_;
    std::map<int, std::weak_ptr<QKWidget>> pageList_;
    std::map<int, std::weak_ptr<QKWidget>> missionNodeList_, boxNodeList_;
    std::map<int, TimerId> addMapTimer_, addMissionTimer_;
    std::shared_ptr<QKWidget> templates_[3];
    std::shared_ptr<QKWidget> mapTemplate_;
    float leftArrowY_ = 0, rightArrowY_ = 0;  // where each arrow stands while shown
};

}  // namespace nf::trials

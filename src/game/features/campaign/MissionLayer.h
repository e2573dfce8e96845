#pragma once
// The chapter map: one chapter a page of a paged view, its stages drawn as nodes on the chapter's landscape and
// joined by roads, each node's look following its stage's status and kind. Around the pages: the top bar, the
// chapter's title and star boxes, the nearest special drop of a later chapter, the two difficulty tabs and the
// arrows. A tap on a stage opens its popup; a stage update redraws the stage and the one after it.
//
// The first page shown is drawn at once on the next frame; the others gain one node a frame. A rebuild or a
// change of difficulty cancels what is pending.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Timers.h"
#include "game/common/BaseLayer.h"
#include "game/common/GuideHooks.h"
#include "game/common/TrustStep.h"
#include "game/common/kit/TopBarScreen.h"

namespace nf {
class TPageView;
}
namespace nf::data {
struct StagePosRow;
struct StageRow;
}  // namespace nf::data

namespace nf::campaign {

class MissionStarBox;
struct MissionUpdate;

class MissionLayer final : public kit::TopBarScreen, public GuideHooks, public TrustStep {
public:
    static constexpr std::string_view kPath = "logic.mission.MissionLayer";
    static constexpr std::string_view kLayout = "campaign/MissionLayer";
    static constexpr int kMasterOpenFunction = 2001;
    static constexpr int kDropPanelZ = 10086;

    MissionLayer();
    ~MissionLayer() override;

    /// Opens on a stage's chapter in the stage's difficulty, or without one on the difficulty's current chapter.
    void loadData(std::optional<int> missionId, int difficulty = 1);
    /// The stage that carries the guiding arrow when its node is drawn.
    void showAttackTip(int missionId) { showAttackTipMissionId_ = missionId; }
    void changeDifficulty(int difficulty);
    void setGuideBlockViisble(bool show, std::optional<bool> forced = std::nullopt) override;
    /// One step of one-key auto play: the current stage's popup, or the reason it cannot be played.
    void onClickHandleForTrustLayer() override;
    void refreshUI();
    void onShow() override;

    int selectDifficulty() const { return selectDifficulty_; }
    /// The chapter shown, from 1 in the chapter list.
    int currentPage() const;
    /// The node drawn for a stage, or null.
    QKWidget* nodeOf(int missionId) const;
    TPageView* pageView() const { return pageView_.get(); }

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;

private:
    enum Template { CommonPassed, BossPassed, CommonLocked, BossLocked, CommonNow, BossNow, kTemplates };

    std::shared_ptr<QKWidget> addPage(int position);
    void mapStep(QKWidget& page, int chapterId);
    void refreshMissionList(int position);
    void showInfoForPage(int position);
    void refreshReward(int chapterId);
    void addMissionNode(QKWidget& page, int missionId);
    /// How far a chapter's stages stand from the middle of their area, 1 as the table places them.
    float spreadOf(const std::vector<const data::StagePosRow*>& positions);
    void redrawNode(int missionId);
    void fillDropPanel(QKWidget& panel, int missionId, bool onNode);
    void onBtnAttackClickHandle(int missionId, QKWidget& tapped);
    void onSortSelectClickHandle(int difficulty);
    void onMissionUpdate(const MissionUpdate& update);
    /// The stage one-key play would fight next, or null when every stage of the difficulty is passed.
    const data::StageRow* trustStage() const;
    /// Why one-key play cannot go on, as its toast says it: no stage left, or the level the next one needs; empty
    /// when it can.
    std::string trustRefusal() const;
    void onBtnOneKeyClick();
    /// The last stage of a chapter was passed for the first time: the chapter-complete popup, or under one-key play
    /// the next chapter's page.
    void chapterFinished(const data::StageRow& last, int currentId);
    void onLeaveFightForOneKey();
    void showTabs();
    void cancelTimers();
    void scrollBy(int pages);

    int missionId_ = 0;
    int selectDifficulty_ = 1;
    int selectIndex_ = 1;
    std::map<int, std::weak_ptr<QKWidget>> pageList_;
    std::map<int, std::weak_ptr<QKWidget>> missionNodeList_;
    /// The road drawn under each stage's node, redrawn with it.
    std::map<int, std::weak_ptr<QKWidget>> roads_;
    std::map<int, TimerId> addMapTimer_, addMissionTimer_;
    std::shared_ptr<QKWidget> pageMapNode_;
    std::array<std::shared_ptr<QKWidget>, kTemplates> templates_{};
    std::optional<int> showAttackTipMissionId_;
    /// The guiding arrow itself: nodes carry stage ids as tags, so the arrow is never looked up by a tag.
    std::weak_ptr<engine::Node> guideArrow_;
    bool force_ = false;
    float positiony_ = 0;
    std::shared_ptr<MissionStarBox> mapBoxView_;
    std::shared_ptr<TPageView> pageView_;
};

}  // namespace nf::campaign

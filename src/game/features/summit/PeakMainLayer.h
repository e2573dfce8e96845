#pragma once
// The summit's map: the mountain of floors as a list climbing on the left, one page of the shown floor's positions
// (a tap asks who holds one and leads to the versus screen, or to the own position), the ticker of the union holders
// and of the guild's positions, the own holding with its time and score, the challenges and their purchase, the
// three bonus buttons and the ways to the battle log, the rankings, the shop, the rules and the defence line-up.
// Floor and page change only by the server's floor replies.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/summit/PeakScreens.h"

namespace nf {
class TPageView;
}
namespace nf::data {
struct PeakWindow;
}

namespace nf::summit {

class PeakMainLayer final : public BaseLayer, public MapScreen {
public:
    static constexpr std::string_view kLayout = "summit/LunJianMain";
    static constexpr int kFullPageSlots = 7;
    static constexpr double kTickMs = 15;
    static constexpr int kPauseTicks = 300, kRepolls = 2;
    static constexpr float kSceneHeight = 829;

    /// Which page template a page uses and how many of its slots stand for positions.
    struct PageShape {
        /// "panel_role" (7 slots), "panel_role_2" (4), "panel_role_3" (5) or "panel_role_4" (6).
        std::string templateName;
        int templateSlots = kFullPageSlots;
        int positions = kFullPageSlots;
    };
    static PageShape pageShape(int posNum, int perPage, int page);
    /// The slot of a position on its page.
    static int slotOf(int pos, int perPage);
    /// The time bonus button's picture for a window's span.
    static std::string timeBonusImage(const data::PeakWindow& window);

    PeakMainLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;
    void onShow() override;
    /// After a re-login: the floor as the server has it now.
    void reShow() override;
    void refreshUI() {}

    void drawPage(const PeakPage& page) override { drawFloorInfo(page); }
    void drawFloorInfo(const PeakPage& page);

    int floorId() const { return floorId_; }
    int pageIdx() const { return pageIdx_; }
    int maxPageNum() const { return maxPageNum_; }
    bool isMoving() const { return isMoving_; }
    bool requestPending() const { return isQuestionInfo_.value_or(true); }
    int questIndex() const { return questIndex_; }
    int scrollTimeIndex() const { return ScrollTimeIndex_; }
    /// The ticker's items now, left to right as they stand: kind (1 guild, 2 union), floor, x.
    struct TickerItem {
        int kind = 0, floor = 0;
        std::int64_t playerId = 0;
        int serverId = 0;
        std::optional<int> number;
        std::shared_ptr<QKWidget> node;
    };
    const std::vector<TickerItem>& ticker() const { return ticker_; }
    TPageView* pages() const { return pages_.get(); }
    /// A floor's button in the list, when it is in view.
    QKWidget* floorButton(int floor) const;

    /// One second: the time bonus and the own holding.
    void tickSecond();
    /// One step of the ticker and the scenery.
    void tickFrame();

private:
    void buildFloorList();
    void fillFloor(QKWidget& cell, int index);
    void scrollFloorList();
    void tapFloor(int floor);
    void ask(int floor, int page);
    void setPageLabel();
    void turn(int delta);
    engine::NodePtr buildPage(int page);
    void fillSlot(QKWidget& slot, int pos, int playerId);
    void drawBuffButtons();
    void drawUnion();
    void drawChallenges();
    void drawHolding();
    void buyChallenges();
    void topUpTicker();
    void fillTickerNode(TickerItem& item, const std::string& name, int useIcon, std::optional<int> frame);
    void addScenery(float y);
    void climb(bool upwards);

    int floorId_ = 0, pageIdx_ = 1, maxPageNum_ = 1;
    int PER_PAGE_POINT_NUM = kFullPageSlots;
    std::map<int, int> floorPageHistory;
    std::optional<bool> isQuestionInfo_;
    int questIndex_ = kRepolls;
    bool isMoving_ = false;
    bool isFightBrush_ = false;
    std::optional<int> clickedPos_;
    int ScrollTimeIndex_ = 0;

    kit::RowList floors_;
    std::shared_ptr<TPageView> pages_;
    std::map<std::string, std::shared_ptr<QKWidget>> pageTemplates_;
    std::shared_ptr<QKWidget> tickerTemplate_, backgroundTemplate_;
    std::vector<TickerItem> ticker_;
    std::weak_ptr<QKWidget> background_, foreground_;
};

}  // namespace nf::summit

#pragma once
// The assists of one line-up type: the six slots with their unlock conditions and heroes, the friend slot with a
// borrowed hero, the bonds of the line-up's heroes as the assists complete them, and what the slots' tacit levels
// add. Locked slots open here, open ones take a hero through the picker or give him back, the friend slot borrows
// a friend's hero or returns it, and the offering screen opens from here.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/features/assist/AssistFightOtherRoleLayer.h"
#include "game/model/FateManager.h"

namespace nf {
class QKTableView;
}

namespace nf::assist {

/// One line of the tacit bonus list: an attribute and its value, or an effect's text.
struct QiheLine {
    int attributeType = 0;
    double value = 0;
    std::string text;
    std::optional<int> activeId, passiveId;
    double activeValue = 0, passiveValue = 0;
    long long power = 0;
};

/// The tacit bonus list: attribute lines in ascending type (percentages divided by 100) and the folded effects.
std::pair<std::vector<QiheLine>, std::vector<QiheLine>> qiheLines(const QihePreview& preview);
/// An attribute line as it reads: "name:value", with "%" after a percentage.
std::string qiheLineText(const QiheLine& line);

class AssistFightLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.assistFight.AssistFightLayer";
    static constexpr std::string_view kLayout = "assist/ZhuzhanMain";
    static constexpr int kTacitLevel = 50;
    static constexpr float kFateHeaderHeight = 76, kFateRowHeight = 109, kFateRowWidth = 430;
    static constexpr float kBonusRowHeight = 28, kBonusRowWidth = 276;

    AssistFightLayer();

    void setFateList(model::FateLists roleFateMap, std::vector<model::FateListRow> fateList);
    void setLineUpType(int type);
    int lineUpType() const { return LineUpType; }
    /// The picker calls it before an assignment: the slots as they are, to find the one that changes.
    void setAssistOn();

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;
    void onShow() override;

    void iconTableBtnClick(int slot);
    void friendIconClick();
    AssistFightOtherRoleLayer& picker() { return *picker_; }
    const std::vector<model::FateListRow>& fateList() const { return fateList_; }

private:
    void refreshWindow();
    void refreshGridInfo();
    void refreshFriendIcon();
    void showQiheStar();
    void showQiheDetailList();
    void drawFateTableView();
    void refreshFateList();
    void fillFateRow(QKWidget& row, int index);
    void fillBonusRow(QKWidget& row, int index);
    void updateHint();
    bool slotOpen(int slot) const;
    /// Whether a locked slot's condition holds now.
    bool conditionMet(int slot) const;
    void requestOpen(int slot);
    void playunLockAnim();
    void playAssistOnAnim();
    void playGetRoleAnim();
    void removeRunningAnim();

    int LineUpType = 1;
    model::FateLists roleFateMap;
    std::vector<model::FateListRow> fateList_;
    std::optional<std::array<bool, 6>> gridStateOld;
    std::optional<std::vector<HeroGmId>> assistOnOld;
    std::vector<QiheLine> attrTbl, subAttrTbl;
    std::unique_ptr<AssistFightOtherRoleLayer> picker_;
    std::shared_ptr<QKTableView> fateTable_, bonusTable_;
    bool registered_ = false;
};

}  // namespace nf::assist

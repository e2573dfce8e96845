#pragma once
// The tacit levels of the six assist slots: each slot's level in stars, the selected slot's current and next share
// of its assist hero's attributes with what the next level costs, and the twelve tacit achievements. Its button
// raises the selected slot by one level; the slot needs no hero.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/data/DropRecord.h"

namespace nf {
class QKTableView;
}

namespace nf::assist {

class AssistAgreeLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.assistFight.AssistAgreeLayer";
    static constexpr std::string_view kLayout = "assist/Qihe";
    static constexpr int kAchievements = 12, kSlotCount = 6, kMaxLevel = 12;
    static constexpr float kAchieveRowHeight = 85, kAchieveRowWidth = 416;

    struct SlotEntry {
        int level = 0;
        std::vector<std::vector<int>> attrTbl;  // main list, then the sub list when there is one
        std::array<double, 2> currBuf{}, nextBuf{};
        std::vector<data::DropRecord> item;
        bool LockState = false;  // open
    };
    struct AchieveEntry {
        int level = 0;
        int currNum = 0, totalNum = 1;
        std::string achieveName, achieveDes;
        bool reached() const { return currNum >= totalNum; }
    };

    AssistAgreeLayer();
    /// The opening of every opener: the screen for a line-up type.
    static AssistAgreeLayer& open(int lineUpType);

    void loadData(int lineUpType);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;
    void onShow() override;

    void iconPosClick(int slot);
    void qiheButtonClick();
    int currIndex() const { return currIndex_; }
    const SlotEntry& slot(int n) const { return slots_[std::size_t(n - 1)]; }
    const std::vector<AchieveEntry>& achievements() const { return achieves_; }
    /// The achievement list's scroll after a build: row n (reached count, at least 1) at the top, or the end.
    static float achieveOffset(int reached, float listHeight);

private:
    SlotEntry buildSlot(int n) const;
    void achieveDataReady();
    void showIocnLevelList();
    void showIocnLevelNode(int n, bool selected);
    void showIocnLevelDetails();
    void cellInfoSet(QKWidget& row, int index);
    void updateHint();
    void onLevelUp(int pos, int level);
    void playEffect(bool start);
    void addResultEffect(int step);

    int LineUpType = 1;
    int currIndex_ = 1;
    std::array<SlotEntry, kSlotCount> slots_{};
    std::vector<AchieveEntry> achieves_;
    std::optional<int> currAchieveCount;
    bool needAchieveEffect = false, successFlag = false;
    std::weak_ptr<engine::Node> effectRow_, activatedMark_;
    std::shared_ptr<QKTableView> table_;
    bool registered_ = false;
};

}  // namespace nf::assist

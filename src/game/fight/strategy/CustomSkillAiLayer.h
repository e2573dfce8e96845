#pragma once
// The skill strategy editor of one line-up type: the nine-slot cast order (tap an empty slot to pick heroes, tap a
// hero to take him out, drag one slot onto another to swap), the conditional slots (hero, condition, percent, "not
// while the buff is on"), the switch, the help and the warning marks for heroes who left the line-up. It works on a
// copy; leaving by the back button sends the copy, and the store changes when the server confirms it.
#include <memory>
#include <set>
#include <string_view>

#include "framework/core/QKArray.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/fight/strategy/StrategyDraft.h"
#include "widgets/WidgetTypes.h"

namespace nf {
class QKImage;
}

namespace nf::fight {

class CustomSkillAiLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.fight.customSkillAi.CustomSkillAiLayer";
    static constexpr std::string_view kLayout = "fight/SkillStrategyMain";
    static constexpr float kDragScale = 4.0f / 3.0f;
    static constexpr int kDragZOrder = 1000;

    CustomSkillAiLayer();
    void initUI(const WidgetPtr& ui) override;
    void removeUI() override;
    void registerEvents() override;

    /// The type edited and its stored strategy (or none); the line-up is read now.
    void setData(int strategyType, const CustomSkillInfo* stored);
    const StrategyDraft& skillData() const { return skillData_; }
    /// The heroes of the edited line-up, by position.
    const QKArray<int>& roleList() const { return roleList_; }
    /// The row of a conditional slot (from 1) while it is in view, or null.
    QKWidget* conditionRow(int slot) const { return rows_.itemAt(slot - 1); }

private:
    struct Drag {
        int from = 0;
        bool isDrag = false;
        int curIndex = 0;
        Vec2 last;
        std::weak_ptr<QKImage> selectCussor;
    };

    QKWidget* baseSlot(int slot) const;
    void refreshBaseOrderInfo();
    void reloadList();
    void fillRow(QKWidget& row, int index);
    void refreshTipsState();
    void tapBase(int slot);
    void tapRowHero(int slot);
    void chooseCondition(int slot);
    void choosePercent(int slot);
    void leave();
    void bindDrag(int slot);
    void dragBegan(int slot);
    void dragMoved(int slot, QKWidget& widget);
    void dragEnded(int slot, QKWidget& widget);
    int slotAt(Vec2 world) const;

    StrategyDraft skillData_;
    QKArray<int> roleList_;
    std::set<int> roleIdTable_;
    kit::RowList rows_;
    Drag drag_;
};

}  // namespace nf::fight

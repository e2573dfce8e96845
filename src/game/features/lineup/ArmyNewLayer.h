#pragma once
// The line-up editor by strategy index: the same editor as the main line-up screen over the typed line-ups, with
// three tabs (attack, defence, the two travel teams) and the team buttons of the travel teams. Every edit sends the
// whole new line-up by its strategy index and the screen redraws on the store's confirmation.
#include <optional>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/LineupEditor.h"
#include "game/model/HeroIds.h"

namespace nf::lineup {

class ArmyNewLayer : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.army.ArmyNewLayer";
    static constexpr std::string_view kLayout = "lineup/ArmyLayer2";
    static constexpr float LIST_ITEM_HEIGHT = 185;
    /// The function that opens the travel teams' tab.
    static constexpr int kDoubleFunction = 2203;
    static constexpr int kTabs = 3;

    explicit ArmyNewLayer(std::optional<int> fightIndex = std::nullopt);
    ~ArmyNewLayer() override = default;

    /// Opens the editor on a strategy index over the current screens, as the power examination's jumps do.
    static ArmyNewLayer& open(int fightIndex, bool openInfo = true);

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;
    void onShow() override;

    void setOpenInfo(bool canOpenInfo) { canOpenInfo_ = canOpenInfo; }
    /// Tab 1 attack, 2 defence, 3 the travel teams; team 1 or 2 of the travel teams.
    void onTabBtnClick(int tab);
    void onTeamBtnClick(int team);
    void refreshUI();
    void updateStrategyBaseMsg();

    // The edits: each ends in the store's operation of the same name for the edited type and index.
    void OnBattle(model::HeroGmId gmId, int position);
    void OutBattle(model::HeroGmId gmId);
    void ChangePos(int from, int to);
    /// The side panel's tap: the assists of the edited type.
    void clickCallBack();
    /// Whether a hero stands in the partner travel team's line-up (always false for other types).
    bool checkIsInOtherStragy(model::HeroGmId gmId) const;

    int fightIndex() const { return fightIndex_; }
    int fightType() const { return fightType_; }
    int selectIndex() const { return selectIndex_; }
    int teamType() const { return teamType_; }
    kit::LineupEditor& editor() { return editor_; }

protected:
    /// An editor of one strategy type without tabs, whose edits name the type rather than an index.
    struct FixedType {
        int type;
    };
    explicit ArmyNewLayer(FixedType fixed, std::string_view layout = kLayout);
    /// The heroes the list offers for a sort, as template ids in the order shown.
    virtual QKArray<int> listedHeroes(int sortType);
    /// How the editor carries and drops a hero.
    virtual kit::LineupEditorPlace editorPlace() const { return {}; }
    /// The list's sort when the screen opens.
    virtual int initialSort() const;
    /// Marks a hero's entry of the list: standing here, assisting, the martial level; no hit points.
    virtual void decorateEntry(QKWidget& entry, const model::CardRole& hero);
    /// Draws what the grid shows beyond the editor's cells, after each redraw of them.
    virtual void decorateCells() {}
    /// Whether the screen offers the skill strategies, the formation card and the equipment swap.
    virtual bool strategyTools() const { return true; }

private:
    /// The index the edits are sent by; none for an editor of a fixed type.
    std::optional<int> sentIndex() const;
    /// How many heroes the edited line-up may hold.
    int capacity() const;
    void releaseSelectCussor(const kit::LineupDrop& drop);
    void brushTabBtnState();
    void brushTeamBtnState();
    void placeTabs();
    void scrollForTable();
    void refreshSkillTips();
    void switched();

    kit::LineupEditor editor_;
    int fightIndex_ = 1, selectIndex_ = 1, teamType_ = 1, fightType_ = 1;
    bool canOpenInfo_ = false;
    bool doubleTab_ = true;
    bool fixed_ = false;
};

/// The line-up editor of any one strategy type but the main line-up: the typed editor without its tabs.
class ZhengbaArmyLayer final : public ArmyNewLayer {
public:
    static constexpr std::string_view kPath = "logic.zhengba.ZhengbaArmyLayer";

    explicit ZhengbaArmyLayer(int type = 5);
};

}  // namespace nf::lineup

#pragma once
// The teams other players offer, by relation: the hall's fourth tab, and the team hire that the mines open for a use
// type, which puts the hireable teams first and hands the chosen one to its confirmation.
#include <functional>
#include <string_view>

#include "framework/core/QKArray.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/mercenaries/EmployCards.h"
#include "game/features/mercenaries/EmployManager.h"

namespace nf::mercenaries {

class TeamListLayer : public BaseLayer {
public:
    void refreshUI();
    void setRelation(int relationType);
    const QKArray<TeamOutline>& shown() const { return teamList; }

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void removeUI() override;

protected:
    TeamListLayer(std::string layout, const RelationTabs& tabs, std::string placeholder);
    virtual void order() {}
    virtual void fillRow(QKWidget& /*row*/, const TeamOutline& /*team*/, int /*index*/) {}

    QKArray<TeamOutline> teamList;
    int relationType = 0;

private:
    RelationTabs tabs_;
    std::string placeholder_;
    kit::RowList rows_;
};

class ShowEmployTeamLayer final : public TeamListLayer {
public:
    static constexpr std::string_view kLayout = "mercenaries/YongbingCell2";
    ShowEmployTeamLayer();
};

class HireTeamLayer final : public TeamListLayer {
public:
    static constexpr std::string_view kPath = "logic.employ.HireTeamLayer";
    static constexpr std::string_view kLayout = "mercenaries/ChooseTeam";

    explicit HireTeamLayer(int useType = 0);
    void setHireBtnClick(std::function<void(const TeamHire&)> handler) { clickCallBack = std::move(handler); }
    /// Not hired from today and every fighter within the level gap.
    static bool isCanHire(const TeamOutline& team);

    void registerEvents() override;

private:
    void order() override;
    void fillRow(QKWidget& row, const TeamOutline& team, int index) override;

    int useType;
    std::function<void(const TeamHire&)> clickCallBack;
};

}  // namespace nf::mercenaries

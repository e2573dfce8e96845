#pragma once
// The hall's offered heroes: every hero other players offer for hire, by relation and profession, four a row; a card
// shows the hero's details.
#include <string_view>

#include "framework/core/QKArray.h"
#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/mercenaries/EmployManager.h"

namespace nf::mercenaries {

class ShowEmployRoleLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "mercenaries/YongbingCell1";
    static constexpr int kPerRow = 4;

    ShowEmployRoleLayer();
    void refreshUI();
    void setRelation(int relationType);
    void setFilter(int filterType);
    const QKArray<EmployRoleOffer>& shown() const { return roleList; }

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void removeUI() override;

private:
    void fillCard(QKWidget& card, int index);

    kit::RowList rows_;
    QKArray<EmployRoleOffer> roleList;
    int relationType = 0;
    int filterType = 0;
};

}  // namespace nf::mercenaries

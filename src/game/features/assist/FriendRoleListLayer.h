#pragma once
// The sliding panel from which the player picks one hero a friend offers, to borrow it into the friend slot of the
// assists. A pick or a tap beside the heroes slides it out and closes it, without waiting for the answer.
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/assist/AssistFightManager.h"

namespace nf::assist {

class FriendRoleListLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.assistFight.FriendRoleListLayer";
    static constexpr std::string_view kLayout = "assist/ZhuzhanRoleSelect";
    static constexpr float kRowHeight = 216, kItemWidth = 180;
    static constexpr int kPerRow = 3;

    FriendRoleListLayer();
    static FriendRoleListLayer& open(int lineUpType);

    void initDate(int lineUpType);
    void moveIn();
    void moveOut();
    void cellButtonClick(int index);
    const std::vector<BorrowableHero>& roleList() const { return roleList_; }
    /// The touch area of the n-th item, when it is in view.
    QKWidget* itemButton(int index) const;

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;
    void onShow() override;

private:
    void fill(QKWidget& item, int index);

    int LineUpType = 0;
    std::vector<BorrowableHero> roleList_;
    kit::RowList list_;
    bool isFirst = true;
    bool closing_ = false;
};

}  // namespace nf::assist

#pragma once
// The friends screen: four tabs (friends with their daily gifts, adding friends by recommendation or by name, the
// applications, and the assist tab, where the player borrows heroes that friends offer and lends the one a friend
// wishes for). The screen stack keeps it after it closes, so the tab last chosen is chosen again.
#include <optional>
#include <string_view>
#include <vector>

#include "game/common/kit/RowList.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/features/assist/AssistFightManager.h"
#include "game/features/friends/FriendManager.h"

namespace nf::friends {

class FriendLayer final : public kit::TopBarScreen, public FriendScreen {
public:
    static constexpr std::string_view kPath = "logic.friends.FriendLayer";
    static constexpr std::string_view kLayout = "friends/FriendList";
    static constexpr std::string_view kAssistLayout = "friends/FriendZhuzhanCell";
    static constexpr float kAssistHeight = 190, kAssistWidth = 718;
    static constexpr int kAssistFunction = 1203, kMercenaryFunction = 2102;
    static constexpr int kSearchLength = 10;

    FriendLayer();
    ~FriendLayer() override;

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void onHide() override;
    void dispose() override;

    void updateRedPoint() override;
    /// The assist tab, at any level.
    void showZhuzhanPage() override;
    FriendPage page() const { return tab_; }
    /// The rows of the current tab.
    const std::vector<PlayerSimpleInfo>& rows() const { return rows_; }

private:
    /// Switches to a tab (nothing for one without a button); with the reset the list goes back to its top.
    void selectPage(FriendPage page, bool reset);
    void onTab(FriendPage page);
    void refreshUI();
    void initTableViewDataSource();
    void fillPlayer(QKWidget& item, int index);
    void fillAssist(QKWidget& item, int index);
    void setAssistCount();
    void setRewardGlow();

    void onSearch();
    void onGetRewards();
    void onAllZhuzhan();
    void borrow(int index, int slot);
    void lend(int index);
    void onAssistResult(const assist::BorrowResult& result);

    FriendPage tab_ = FriendPage::None;
    std::vector<PlayerSimpleInfo> rows_;
    std::vector<assist::FriendAssistRow> assistRows_;
    kit::RowList players_, assists_;
    std::optional<int> oldAssitCount;
    std::optional<TimerId> delayMessageTimer;
    bool firstdrawTbl = false;
};

}  // namespace nf::friends

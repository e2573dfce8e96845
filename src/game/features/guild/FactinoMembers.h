#pragma once
// The guild hall's second tab: the members in the model's order with post, level, VIP mark, power, contribution and
// last login, the make-friends tries left today, and the actions on members: claim the make-friends reward,
// befriend, appoint (the leader), impeach an absent leader, cancel an impeachment or a pending hand-over.
#include <cstdint>
#include <vector>

#include "game/common/kit/RowList.h"
#include "game/features/guild/FactionHallTab.h"
#include "game/features/guild/FactionManager.h"

namespace nf::guild {

class FactinoMembers final : public FactionHallTab {
public:
    static constexpr std::string_view kLayout = "guild/FactinoMembers";
    static constexpr std::string_view kCellLayout = "guild/MembersCell";
    static constexpr float kRowWidth = 718, kRowHeight = 137;
    /// The impeachment's fee in sycee, a number of the tab.
    static constexpr int kImpeachFee = 500;

    FactinoMembers(BaseLayer& hall, QKWidget& root);
    void refreshWindow() override;
    void dispose() override;

    const std::vector<GuildMemberInfo>& shown() const { return memberInfo; }
    QKWidget* rowAt(int index) const { return list_.itemAt(index); }
    void scrollTo(int index) { list_.scrollToIndex(index); }

private:
    void bind() override;
    void refill();
    void fillRow(QKWidget& row, int index);
    void impeach();
    void cancelImpeach();
    void cancelHandover(std::int64_t memberId);

    GuildPersonalInfo myInfo;
    std::vector<GuildMemberInfo> memberInfo;
    int myPost = FactionManager::Member;
    int currState = 0;
    std::int64_t operateTime = 0, operateId = 0;
    bool canImpeach = false, canMakePlayer = false;
    int cellMax = 0;
    bool tableViewNeedInit = false;
    kit::RowList list_;
};

}  // namespace nf::guild

/*
 * Turns the server's description of the talking heroes into three role records and one list of
 * lines sorted by index, then announces both with Init_Data. Each message replaces the earlier
 * state completely.
 */
#include "game/features/recruit/RecruitTalkManager.h"

#include "framework/core/QKArray.h"

namespace nf::recruit {

const std::array<TalkRole, RecruitTalkManager::kPositions> RecruitTalkManager::kDefaultRoles{{
    {6, 181, 80, 1.5f, false, 8},
    {2, 469, 80, 1.5f, true, 17},
    {1, 750, 80, 1.5f, false, 21},
}};

void RecruitTalkManager::onRecruitInfo(const s2c::RECRUIT_INFO& message) {
    hideLoading();
    // Starting from the defaults keeps the heroes at positions the message does not reach; entries
    // past the third are ignored.
    roleInfo_ = kDefaultRoles;
    talkList_.clear();
    const auto& list = message.list.value_or(std::vector<s2c::TalkRole>{});
    for (std::size_t i = 0; i < list.size() && i < kPositions; ++i) {
        const auto& role = list[i];
        // The scale comes in hundredths, so 150 becomes 1.5. The delay is not taken from the
        // message but from the default at the same position.
        roleInfo_[i] = {role.roleId.value_or(0),    float(role.x.value_or(0)),
                        float(role.y.value_or(0)),  float(role.scale.value_or(0)) / 100.0f,
                        role.flipX.value_or(false), kDefaultRoles[i].delay};
        for (const auto& line : role.msg.value_or(std::vector<s2c::TalkEntry>{}))
            talkList_.push_back({line.index.value_or(0), line.content.value_or(""), int(i) + 1});
    }
    QKArray<TalkLine> sorted;
    for (auto& line : talkList_) sorted.push(line);
    sorted.sort([](const TalkLine& a, const TalkLine& b) { return a.index < b.index; });
    talkList_.assign(sorted.begin(), sorted.end());
    dispatch(Init_Data);
}

}  // namespace nf::recruit

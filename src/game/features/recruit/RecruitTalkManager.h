#pragma once
// The three heroes who stand and talk in the recruit hall: where each stands, how large and which way it faces, and
// the lines they say in turn, as the server describes them.
#include <array>
#include <vector>

#include "framework/core/Event.h"
#include "game/common/Manager.h"
#include "messages/recruit.h"

namespace nf::recruit {

struct TalkRole {
    int roleId = 0;
    float x = 0, y = 0, scale = 1;
    bool flipX = false;
    /// Seconds between the hero's lines.
    int delay = 0;
};

/// A line with the position (1 to 3) of the hero who says it.
struct TalkLine {
    int index = 0;
    std::string content;
    int id = 0;
};

class RecruitTalkManager final : public Manager {
public:
    static constexpr Event<> Init_Data{"RecruitTalkManager.Init_Data"};
    static constexpr int kPositions = 3;
    static const std::array<TalkRole, kPositions> kDefaultRoles;

    RecruitTalkManager() { addProto(&RecruitTalkManager::onRecruitInfo); }

    std::vector<TalkLine> getTalkList() const { return talkList_; }
    std::array<TalkRole, kPositions> getRoleInfo() const { return roleInfo_; }

private:
    void onRecruitInfo(const s2c::RECRUIT_INFO& message);

    std::array<TalkRole, kPositions> roleInfo_ = kDefaultRoles;
    std::vector<TalkLine> talkList_;
};

}  // namespace nf::recruit

#pragma once
// The module paths of the guild boss's screens, which its manager opens.
#include <string_view>

namespace nf::guild_boss {

inline constexpr std::string_view kMainPath = "logic.guildBoss.GuildBossMainLayer";
inline constexpr std::string_view kChooseStagePath = "logic.guildBoss.GuildBossChooseStageLayer";
inline constexpr std::string_view kRewardPath = "logic.guildBoss.YanWuRewardLayer";
inline constexpr std::string_view kRankPath = "logic.guildBoss.GuildBossRankLayer";
inline constexpr std::string_view kFirstKillPath = "logic.guildBoss.GuildBossFirstKillRankLayer";
inline constexpr std::string_view kVSPath = "logic.guildBoss.GuildBossVSLayer";
inline constexpr std::string_view kZhaoJiPath = "logic.guildBoss.YanWuZhaoJiLayer";
inline constexpr std::string_view kEditorPath = "logic.guildBoss.YanWuEditorLayer";

/// What the manager calls on the screens it opens.
class BossTypeScreen {
public:
    virtual ~BossTypeScreen() = default;
    virtual void setBossType(int bossType) = 0;
};
class HelperEditorScreen {
public:
    virtual ~HelperEditorScreen() = default;
    virtual void setTypeIndex(int bossType) = 0;
};
class HelperSummaryScreen {
public:
    virtual ~HelperSummaryScreen() = default;
    virtual void loadData() = 0;
};

}  // namespace nf::guild_boss

#pragma once
// The guild boss as the server would tell it, for the screens' tests and tour: a main reply of a state with the four
// bosses at a share of their hit points, told to the client's handlers without a request.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/net/Protocol.h"
#include "game/data/StringUtil.h"
#include "game/features/guild_boss/GuildBossTables.h"
#include "game/model/MainPlayer.h"
#include "messages/guild_boss.h"

namespace nf::test {

struct ToldBoss {
    int npcId = 0;
    double share = 1;  // of the full hit points left, fighter by fighter
    int dieCount = 0;
    double diedAgo = 0;  // seconds
};

struct ToldActivity {
    int status = 3, stage = 2, passStage = 1, progress = 37;
    double triggeredAgo = 600, openedAgo = 900, endedAgo = 0, battleAgo = 100000, helpAgo = 100000;
    int result = 0;
    std::vector<ToldBoss> bosses{{9001, 0.62}, {9004, 0, 2, 300}, {9006, 0.8}, {9008, 0.35}};
};

/// The blood text of a boss: each fighter of its formation at a share of its full hit points at the stage.
inline std::string bloodOf(int npcId, double share, int stage) {
    const auto* row = guild_boss::GuildBossData().findFirst([&](const auto& r) { return r.npc_id == npcId; });
    const auto* stageRow = guild_boss::GuildBossStageData().objectByID(stage);
    const double k = stageRow ? stageRow->main_coefficient * 0.001 : 1;
    std::string out;
    if (!row) return out;
    for (const auto& cell : data::split(row->formation, ",")) {
        const int npc = std::atoi(cell.c_str());
        if (npc <= 0) continue;
        if (!out.empty()) out += ",";
        out += std::to_string(npc) + "_" +
               std::to_string(std::int64_t(std::floor(guild_boss::npcFullHp(npc).value_or(0) * k * share)));
    }
    return out;
}

inline s2c::GUILD_BOSS_RESPONSE mainReply(const ToldActivity& told) {
    const auto now = std::int64_t(the<model::MainPlayer>().getNowtime());
    s2c::GuildBossInfo info;
    info.status = told.status, info.stage = told.stage, info.passStage = told.passStage;
    info.secondlyProgress = told.progress, info.result = told.result;
    info.triggerTime = now - std::int64_t(told.triggeredAgo);
    info.openTime = now - std::int64_t(told.openedAgo);
    info.endTime = now - std::int64_t(told.endedAgo);
    info.helpBattleTime = now - std::int64_t(told.helpAgo);
    std::vector<s2c::GuildBossNpcInfo> npcs;
    const int buffs[] = {0, 9, 10, 11};
    for (std::size_t i = 0; i < told.bosses.size(); ++i) {
        const auto& b = told.bosses[i];
        s2c::GuildBossNpcInfo n;
        n.npcId = b.npcId, n.currentBlood = bloodOf(b.npcId, b.share, told.stage), n.bossBuff = buffs[i % 4];
        n.dieCount = b.dieCount, n.dieTime = now - std::int64_t(b.diedAgo);
        npcs.push_back(n);
    }
    return s2c::GUILD_BOSS_RESPONSE{info, now - std::int64_t(told.battleAgo), npcs};
}

inline void tellActivity(const ToldActivity& told = {}) { the<net::Protocol>().dispatch(mainReply(told)); }

}  // namespace nf::test

/*
 * Turns guild boss records and server times into texts, refusals and lists that screens can show,
 * without touching a widget. The functions keep no state: the caller passes the time in seconds,
 * and the rest comes from the arguments, the constants, the tables and, for candidates, the
 * guild's member list. Each cool-down function gives the seconds left, and the checks and the
 * summary text build on it, so they agree on when the wait is over.
 */
#include "game/features/guild_boss/GuildBossRules.h"

#include <algorithm>
#include <cmath>

#include "game/data/ConstantTable.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/features/guild/FactionManager.h"
#include "game/features/guild_boss/GuildBossShared.h"
#include "game/features/guild_boss/GuildBossTables.h"

namespace nf::guild_boss {
namespace {

// The first pair is compared with a buff row's direct_type, the side its line belongs to; the
// second with its type, the state of the side boss in which a boss-side line applies.
constexpr int kBossSide = 0, kOwnSide = 1;
constexpr int kWhileStanding = 0, kOnceFallen = 1;
constexpr std::size_t kLinesShown = 2;

/// A number with its unit: the unit's own place when it has one ("{p1}天"), else after the number.
std::string withUnit(long long n, std::string_view key) {
    const std::string& unit = data::text(key);
    const auto at = unit.find("{p1}");
    if (at == std::string::npos) return std::to_string(n) + unit;
    // The 4 is the length of "{p1}", so the text after the placeholder is kept.
    return unit.substr(0, at) + std::to_string(n) + unit.substr(at + 4);
}

}  // namespace

std::string percentText(double curHp, double maxHp) {
    // Unknown full hit points count as 100%. Cutting instead of rounding keeps a hurt boss from
    // reading 100%: 9876 of 10000 is 98.76, cut to 987 tenths, "98.7%". A sliver below a tenth of
    // a percent reads "0%" though the boss still stands.
    const double percent = maxHp > 0 ? curHp * 100 / maxHp : 100;
    const double cut = std::floor(percent * 10) / 10;
    const long long tenths = std::llround(cut * 10);
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) text += "." + std::to_string(std::llabs(tenths % 10));
    return text + "%";
}

std::string durationText(long long seconds, const DurationUnits& units, bool withDays) {
    seconds = std::max(0LL, seconds);
    const long long days = withDays ? seconds / 86400 : 0;
    // With days folded in, 90000 seconds give 25 hours; with days, 1 day and 1 hour. Both end in 0
    // seconds, as that unit is written even when zero.
    const long long hours = (seconds - days * 86400) / 3600;
    const long long minutes = seconds % 3600 / 60;
    std::string out;
    if (days > 0) out += withUnit(days, units.day);
    if (hours > 0) out += withUnit(hours, units.hour);
    if (minutes > 0) out += withUnit(minutes, units.minute);
    return out + withUnit(seconds % 60, units.second);
}

double challengeCoolDown(const GuildBossInfo& info, double now) {
    return double(info.battleTime) + constant("GuildBoss.Challange.CoolDownTime") - now;
}

ChallengeRefusal challengeCheck(const GuildBossManager& model, int bossType, double now) {
    // The order decides which reason the player gets: a closed activity comes first, then the
    // cool-down, then the boss's state. Full hit points of 0 mean they are not known yet, so such
    // a boss may be challenged, in line with bossDead.
    if (model.getActivityState() != GuildBossManager::ActivityState_3) return ChallengeRefusal::Silent;
    if (challengeCoolDown(model.getMianInfo(), now) > 0) return ChallengeRefusal::CoolDown;
    const auto* boss = model.getBossInfoByType(bossType);
    if (!boss) return ChallengeRefusal::Silent;
    return boss->maxHp == 0 || boss->curHp > 0 ? ChallengeRefusal::None : ChallengeRefusal::Defeated;
}

double helpAttackCoolDown(const GuildBossInfo& info, double now) {
    return double(info.helpBattleTime) + constant("GuildBoss.Gangsta.CoolDownTime") - now;
}

HelpAttackRefusal helpAttackCheck(const GuildBossInfo& info, double now) {
    if (now - double(info.openTime) < constant("GuildBoss.Gangsta.UsableTime.Limitation"))
        return HelpAttackRefusal::TooEarly;
    return helpAttackCoolDown(info, now) > 0 ? HelpAttackRefusal::CoolDown : HelpAttackRefusal::None;
}

std::vector<trials::WuLinEnemyHit> hitsOf(const s2c::GUILD_BOSS_PUSH_RESPONSE& push) {
    std::vector<trials::WuLinEnemyHit> hits;
    if (!push.npcId) return hits;
    // A push without a type counts as a member's challenge and yields at most one hit. A boss
    // without a matching hurt entry gets a hit of 0.
    const bool helpers = push.type.value_or(1) == 2;
    const std::size_t count = helpers ? push.npcId->size() : std::min<std::size_t>(1, push.npcId->size());
    const auto& hurt = push.hurt.value_or(std::vector<std::int64_t>{});
    for (std::size_t i = 0; i < count; ++i)
        hits.push_back({push.playerId.value_or(0),
                        helpers ? data::text("GuildBoss_main_zhuzhan") : push.playerName.value_or(""),
                        i < hurt.size() ? hurt[i] : 0, (*push.npcId)[i]});
    return hits;
}

bool bossDead(const GuildBossRecord& boss) { return boss.maxHp > 0 && boss.curHp <= 0; }

EffectLines effectLines(const std::vector<GuildBossRecord>& bosses, int bossType) {
    EffectLines lines;
    std::optional<std::string> bonus;
    std::vector<std::string> ownSide;
    for (const auto& boss : bosses) {
        const auto* row = GuildBossManager::getBossDataByNpcid(boss.npcId);
        if (row && row->type == GuildBossManager::BossType_1) continue;
        const auto* buff = GuildBossManager::getBuffDataByid(boss.bossBuff);
        if (!buff) continue;
        const bool dead = bossDead(boss);
        // The bonus depends on past defeats, not on the boss being dead now. With a first value of
        // 1050 and 2 defeats it is (105 - 100) x 2, written "+10%".
        if (boss.bossBuff == kBonusBuff && boss.dieCount > 0)
            bonus = data::text("assistAgreeLayer_all") + "+" + bonusText(buffBonus(*buff, boss.dieCount)) + "%";
        if (buff->direct_type == kBossSide) {
            const bool applies = (buff->type == kWhileStanding && !dead) || (buff->type == kOnceFallen && dead);
            if (bossType == GuildBossManager::BossType_1 && applies && lines.bossSide.size() < kLinesShown)
                lines.bossSide.push_back(buff->desc2);
        } else if (buff->direct_type == kOwnSide && dead) {
            ownSide.push_back(buff->desc2);
        }
    }
    if (bonus) lines.ownSide.push_back(*bonus);
    for (auto& line : ownSide) lines.ownSide.push_back(std::move(line));
    // With the bonus in front, only one fallen boss's line still fits.
    if (lines.ownSide.size() > kLinesShown) lines.ownSide.resize(kLinesShown);
    return lines;
}

std::vector<Candidate> candidates(const GuildBossManager& model, double now) {
    std::vector<Candidate> out;
    const auto& lists = model.getBossHelpInfo();
    for (const auto& member : the<guild::FactionManager>().getMemberInfo()) {
        // lastLoginTime is in milliseconds, the clock in seconds. Exactly three days away is not
        // enough yet.
        if (now - std::floor(double(member.lastLoginTime) / 1000) <= kAbsentSeconds) continue;
        const bool helping = std::any_of(lists.begin(), lists.end(), [&](const std::vector<GuildBossHelper>& list) {
            return std::any_of(list.begin(), list.end(),
                               [&](const GuildBossHelper& h) { return h.playerId == member.playerId; });
        });
        if (!helping) out.push_back({member.playerId, member.name, member.icon, member.headPicFrame, member.power});
    }
    return out;
}

std::string helperCoolDownText(const GuildBossInfo& info, double now) {
    const double left = helpAttackCoolDown(info, now);
    if (left <= 0) return "";
    // Rounded up, so that a last 0.4 seconds reads as 1 and not as 0.
    return durationText((long long)std::ceil(left), kLongUnits) + data::text("GuildBoss_zhaoji_tip");
}

}  // namespace nf::guild_boss

// The champions tournament's record list in the tour: round 1 over and round 2's first game told, among them a
// match won two to one, summit bonuses on some players and head frames.
#include "framework/net/Protocol.h"
#include "game/features/tournaments/MultiServerFightManager.h"
#include "messages/tournaments.h"
#include "support/Tour.h"

namespace nf::test {
namespace {

constexpr std::int64_t kServer = 131072;

s2c::ChampionsWarInfo match(int round, int index, int atkMask, int defMask) {
    static const char* const names[] = {"燕无归",   "白露横江", "程孤雁", "花间客",
                                        "寒江孤影", "剑扫八荒", "沈听澜", "陆照夜"};
    s2c::ChampionsWarInfo w;
    w.round = round, w.index = index;
    const int a = (index * 2 + round) % 8, d = (index * 2 + round + 3) % 8;
    w.atkPlayerId = (2000 + a + 1) * kServer + a, w.defPlayerId = (2000 + d + 1) * kServer + d;
    w.atkPlayerName = names[a], w.defPlayerName = names[d];
    w.atkIcon = 77 + a % 4, w.defIcon = 77 + d % 4;
    w.atkHeadPicFrame = 1 + a % 3, w.defHeadPicFrame = 1 + d % 3;
    w.atkPeakAddition = a % 3 == 0 ? 1250 : 0, w.defPeakAddition = d % 2 == 0 ? 800 : 0;
    w.atkWinRound = atkMask, w.defWinRound = defMask;
    w.replayId = std::vector<std::int64_t>{1, 2, 3};
    return w;
}

}  // namespace

TOUR_ENTRY("logic.multiServerFight.KuaFuRecordLayer") {
    the<net::Protocol>().dispatch(s2c::CROSS_CHAMPIONS_WAR_INFOS{std::vector<s2c::ChampionsWarInfo>{
        match(1, 1, 3, 0), match(1, 2, 1 | 4, 2), match(1, 3, 0, 3), match(2, 1, 1, 0), match(2, 2, 0, 1)}});
    player.wait(4);  // past the toast of the bracket, which opens later
    the<tournaments::MultiServerFightManager>().openReportLayer(2, 2);
}

}  // namespace nf::test

// The summit's guild bonus popups in the tour: the single bonus a guild screen hands in, the bonus table, and the
// table with the own guild's members on the floors that add to it.
#include "framework/net/Protocol.h"
#include "game/features/summit/PeakManager.h"
#include "messages/summit.h"
#include "support/Tour.h"

namespace nf::test {

TOUR_ENTRY("logic.peak.PeakBuffLayer") { the<summit::PeakManager>().openBuffLayer0(1250); }

TOUR_ENTRY("logic.peak.LunJianBPBuff") {
    auto& peak = the<summit::PeakManager>();
    the<net::Protocol>().dispatch(s2c::PEAK_RANKING_REPONSE{std::vector<s2c::PeakRankRow>{}, 0, 0, 0, 2860});
    peak.openBPBuffLayer();
}

TOUR_ENTRY("logic.peak.LunJianBPBuffMore") {
    s2c::OPEN_PEAK_REPONSE floor;
    floor.guildInfo = std::vector<s2c::PeakGuildPosition>{{2, 1, 1001, "司空雪", 78, 1}, {2, 2, 1001, "东方晓", 79, 2},
                                                          {6, 3, 1001, "慕云深", 80, 3}, {6, 4, 1001, "南宫野", 77, 1},
                                                          {6, 5, 1001, "欧阳青", 78, 2}, {6, 6, 1001, "上官燕", 79, 4},
                                                          {6, 7, 1001, "令狐霜", 80, 5}};
    the<net::Protocol>().dispatch(floor);
    the<net::Protocol>().dispatch(s2c::PEAK_RANKING_REPONSE{std::vector<s2c::PeakRankRow>{}, 0, 0, 0, 9420});
    the<summit::PeakManager>().openBPBuffMoreLayer();
}

}  // namespace nf::test

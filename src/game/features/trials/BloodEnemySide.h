#pragma once
// An opponent's nine stations as the bloody battle draws them: the head on its quality's road frame, the profession,
// the bar of the hit points he has left, and the dead mark with the grey head for one who has none. The versus
// screen and the opponent view draw their opponent with it; the versus screen's own side uses the bar and the mark.
#include <string>
#include <vector>

#include "messages/trials.h"

namespace nf {
class BaseLayer;
}

namespace nf::trials {

/// The widget of a station part numbered with its station: root.panel_item<p>.<part><p>.
std::string stationPart(const std::string& root, std::string_view part, int p);

/// How one screen's stations look.
struct EnemyStationLook {
    /// The profession icon is named img_zhiye<p> (else img_zhiye).
    bool numberedProfession = false;
    /// The road frame of the hero's static row (else of the entry's quality), and no forging effect.
    bool rowQuality = false;
};

/// The bar at 100 × current / maximum (empty for a maximum of 0), the dead mark and the grey head of a fallen hero.
void showStationBlood(BaseLayer& screen, const std::string& root, int p, double current, double maximum);
/// An empty station: no head, bar or profession.
void hideStation(BaseLayer& screen, const std::string& root, int p, const EnemyStationLook& look = {});
/// The nine stations of an opponent; a tap on a hero opens his item tip.
void drawEnemyStations(BaseLayer& screen, const std::string& root, const std::vector<s2c::BloodyEnemyRole>& roles,
                       const EnemyStationLook& look = {});

}  // namespace nf::trials

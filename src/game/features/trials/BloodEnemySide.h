#pragma once
// An opponent's nine stations as the bloody battle draws them: the head on its quality's road frame, the profession,
// the bar of the hit points he has left, and the dead mark with the grey head for one who has none. The versus
// screen and the opponent view draw their opponent with it; the versus screen's own side uses the bar and the mark.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/common/kit/LineupEditor.h"

#include "messages/trials.h"

namespace nf {
class BaseLayer;
}

namespace nf::model {
class CardRole;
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

/// A computer line-up of NPC ids by grid position ("id,id,...", 0 for none) as stations: each NPC's hero template at
/// its level and quality, at full health; an id without an NPC row leaves its station empty.
std::vector<s2c::BloodyEnemyRole> formationRoles(const std::string& formation);

/// The bar at 100 × current / maximum (empty for a maximum of 0), the dead mark and the grey head of a fallen hero.
void showStationBlood(BaseLayer& screen, const std::string& root, int p, double current, double maximum);
/// An empty station: no head, bar or profession.
void hideStation(BaseLayer& screen, const std::string& root, int p, const EnemyStationLook& look = {});
/// The nine stations of an opponent; a tap on a hero opens his item tip.
void drawEnemyStations(BaseLayer& screen, const std::string& root, const std::vector<s2c::BloodyEnemyRole>& roles,
                       const EnemyStationLook& look = {});

/// The own side of a versus screen over a computer line-up: its heroes are dragged between stations once the finger
/// is 30 points away, the cursor 80 points left of it; a drop on another station moves them there.
kit::LineupEditor ownSideEditor(BaseLayer& screen, const std::string& root,
                                std::function<std::shared_ptr<model::CardRole>(int position)> roleAt,
                                std::function<void(int from, int to)> move);
/// One own station: empty, or the hero's head facing the enemy on its quality's small road frame, the profession,
/// the forging effect and the bar at the share of his hit points (the dead mark and the grey head at 0 or less).
void drawOwnStation(BaseLayer& screen, const std::string& root, int p, const model::CardRole* hero, double share);

}  // namespace nf::trials

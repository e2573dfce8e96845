#pragma once
// The two sides of a boss's versus screen: the player's main line-up, whose heroes always stand at full hit points
// facing the boss, and a computer formation of NPC ids with each fighter's hit points. The cells are the line-up
// editor's ("panel_item{p}" with "btn_icon{p}" and its head "img_touxiang", the profession "img_zhiye"), with the
// bar "bar_xuetiao{p}" (its frame "img_xuetiao{p}" or its own track) and the dead mark "img_death{p}".
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/common/kit/LineupEditor.h"

namespace nf {
class BaseLayer;
}

namespace nf::model {
class CardRole;
}

namespace nf::lineup {

/// A fighter's hit points on a versus screen.
struct NpcBlood {
    double current = 100, maximum = 100;
};

/// The own side's editor of a versus screen without a hero list: a hero is dragged between stations once the finger
/// is 30 points away, the cursor 80 points left of it; only a drop on another station counts, and moves him there.
kit::LineupEditor versusSideEditor(BaseLayer& screen, const std::string& root,
                                   std::function<std::shared_ptr<model::CardRole>(int position)> roleAt,
                                   std::function<void(int from, int to)> move);

/// Draws a line-up's heroes over what the editor drew (heads, professions, forging): mirrored towards the enemy on
/// their quality's small road frame, the bar at the share (0-1) of his hit points each has left, and the dead mark
/// with the grey head at 0 or less.
void drawLineupAtShares(BaseLayer& screen, const std::string& root,
                        const std::function<std::shared_ptr<model::CardRole>(int position)>& roleAt,
                        const std::function<double(const model::CardRole&)>& share);

/// The main line-up so, every hero at full hit points.
void drawMainLineupAtFull(BaseLayer& screen, const std::string& root);

/// Draws a formation, an NPC id for each grid position 1-9 (0, or an id that NPCData lacks: empty): the fighter's own
/// head on his quality's road frame, the profession of the hero he fights as and the bar of his hit points, with the
/// dead mark and the grey head at 0 or less. A tap on a fighter opens his own tip, in the name and face his cell shows.
void drawNpcFormation(BaseLayer& screen, const std::string& root, const std::vector<int>& npcs,
                      const std::function<NpcBlood(int npc)>& blood);

/// A formation written as NPC ids by grid position separated by commas ("0,0,45,..."), each piece that is no
/// number read as 0.
std::vector<int> formationNpcs(const std::string& formation);

}  // namespace nf::lineup

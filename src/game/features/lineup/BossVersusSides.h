#pragma once
// The two sides of a boss's versus screen: the player's main line-up, whose heroes always stand at full hit points
// facing the boss, and a computer formation of NPC ids with each fighter's hit points. The cells are the line-up
// editor's ("panel_item{p}" with "btn_icon{p}" and its head "img_touxiang", the profession "img_zhiye"), with the
// bar "bar_xuetiao{p}" (its frame "img_xuetiao{p}" or its own track) and the dead mark "img_death{p}".
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nf {
class BaseLayer;
}

namespace nf::lineup {

/// A fighter's hit points on a versus screen.
struct NpcBlood {
    double current = 100, maximum = 100;
};

/// Draws the main line-up's heroes over what the editor drew (heads, professions, forging): mirrored towards the
/// boss on their quality's small road frame, the bar full, no dead mark and the default shader.
void drawMainLineupAtFull(BaseLayer& screen, const std::string& root);

/// Draws a formation, an NPC id for each grid position 1-9 (0, or an id that NPCData lacks: empty): the head of the
/// NPC's hero row on that row's road frame, its profession and the bar of its hit points, with the dead mark and the
/// grey head at 0 or less. A tap on a fighter opens his item tip at the given level.
void drawNpcFormation(BaseLayer& screen, const std::string& root, const std::vector<int>& npcs,
                      const std::function<NpcBlood(int npc)>& blood, int tipLevel);

}  // namespace nf::lineup

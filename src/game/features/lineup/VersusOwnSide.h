#pragma once
// The player's own side of a versus screen, which edits the main line-up in place: the grid without a hero list,
// where a hero dragged onto another cell moves there or swaps (each move goes to the server at once), and the
// player's card beside it, facing the opponent.
//
// Widgets under the side's root: the editor's cells (see kit::LineupEditor), and for the card "txt_name",
// "txt_zhanli" and the head "img_role".
#include <functional>
#include <string>

#include "game/common/kit/LineupEditor.h"

namespace nf::lineup {

/// The editor of the own side's cells at the place (whose hasList it sets to false): a drop between cells is
/// dropOnMainLineup's, and a tap on a hero is tap's (none, and no sound, when empty).
kit::LineupEditor mainLineupVersusEditor(BaseLayer& screen, kit::LineupEditorPlace place,
                                         std::function<void(const model::CardRole&)> tap = {});

/// Redraws the own side under root: the cells with each head mirrored towards the opponent, the player's name, the
/// power given and his head, mirrored too, in its frame.
void drawOwnVersusSide(BaseLayer& screen, kit::LineupEditor& editor, const std::string& root, long long power);

}  // namespace nf::lineup

#pragma once
// What the trial and hire line-up screens do alike around their editor: the drop rules (a move between stations, a
// station back to the list, a list hero onto a station, asking first when he assists), whether a template already
// stands on the line-up, and the frame of the screen (the close button, the equipment swap, the assist entrance's
// listeners) with its end.
#include <functional>
#include <optional>

#include "game/features/lineup/LineupTypes.h"
#include "game/model/CardRoleManager.h"
#include "game/model/HeroIds.h"

namespace nf {
class BaseLayer;
}

namespace nf::kit {
class LineupEditor;
struct LineupDrop;
}  // namespace nf::kit

namespace nf::lineup {

/// An own hero of that instance id, else null.
model::HeroPtr ownHero(model::HeroGmId id);

/// Where each kind of drop goes on one screen.
struct TrialDropRoutes {
    /// The position 1-9 of a fighter on the edited line-up, else 0.
    std::function<int(model::HeroGmId)> positionOf;
    /// The id standing at a position 1-9, 0 for none.
    std::function<model::HeroGmId(int position)> standing;
    /// Whether one more fighter may stand; else full tells the player.
    std::function<bool()> canAdd;
    std::function<void()> full;
    /// A move or swap between positions; a fighter taken off; a list fighter put on a position (which plays its own
    /// sound when it acts).
    std::function<void(int from, int to)> move;
    std::function<void(model::HeroGmId)> takeOff;
    std::function<void(model::HeroGmId, int position)> place;
    /// The assist line-up whose helpers are asked to leave it before they join.
    int assistType = 0;
    /// Whether only own heroes can be helpers (else every fighter of the list is one).
    bool onlyOwnAssist = true;
};

/// A drop on a trial editor: a move between positions, a position back to the list, a list fighter onto a position
/// (one already standing moves there instead; an empty position of a full line-up says so; a helper is asked first).
void applyTrialDrop(const kit::LineupDrop& drop, const TrialDropRoutes& routes);

/// Whether a fighter of the template stands on the line-up: own heroes by their template, any other id by what
/// otherTemplate names for it (none when it is not known).
bool templateOnLineup(const LineupRecord& list, int templateId,
                      const std::function<std::optional<int>(model::HeroGmId)>& otherTemplate);

/// The frame of a trial editor screen: the close button (a wider click area; close, or the screen's own close when
/// given), the equipment swap button over the editor's list when the swap is open, and the assist entrance.
void registerEditorFrame(BaseLayer& screen, int fightType, kit::LineupEditor& editor,
                         std::function<void()> close = nullptr);
/// Ends the editor's drag and the assist entrance's listeners.
void removeEditorFrame(BaseLayer& screen, kit::LineupEditor& editor);

}  // namespace nf::lineup

/*
 * Sets up the player's half of a versus screen and redraws it. mainLineupVersusEditor builds a
 * grid editor that reads its heroes from StrategyManager and passes drops to dropOnMainLineup, so
 * the cells show the main line-up itself and not a copy. drawOwnVersusSide then works on that
 * editor: it refreshes the cells, turns the heads round and fills in the player's card.
 */
#include "game/features/lineup/VersusOwnSide.h"

#include <cmath>
#include <utility>

#include "game/common/BaseLayer.h"
#include "game/common/kit/IconMarks.h"
#include "game/common/kit/PlayerMarks.h"
#include "game/features/lineup/LineupRules.h"
#include "game/features/lineup/LineupTypes.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/model/MainPlayer.h"
#include "widgets/QKImage.h"

namespace nf::lineup {
namespace {

void mirror(QKWidget* widget) {
    // Taking the absolute value first makes the call repeatable: 0.8 becomes -0.8, and a second
    // redraw leaves it at -0.8, where a plain sign change would turn the head back.
    if (widget) widget->setScaleX(-std::abs(widget->getScaleX()));
}

}  // namespace

kit::LineupEditor mainLineupVersusEditor(BaseLayer& screen, kit::LineupEditorPlace place,
                                         std::function<void(const model::CardRole&)> tap) {
    place.hasList = false;
    return kit::LineupEditor(screen,
                             {.roleAt = [](int p) { return the<StrategyManager>().getRoleByIndex(p); },
                              .roleList = {},
                              .drop = dropOnMainLineup,
                              .canDrag = {},
                              .tap = std::move(tap),
                              .decorate = {},
                              .redPoint = {}},
                             {}, std::move(place));
}

void drawOwnVersusSide(BaseLayer& screen, kit::LineupEditor& editor, const std::string& root, long long power) {
    editor.refreshCells();
    // Heads are looked up as optional because a cell may have none; mirror passes over the null.
    for (int p = 1; p <= kGridCells; ++p)
        mirror(screen.findOptional(root + ".btn_icon" + std::to_string(p) + ".img_touxiang"));
    auto& me = the<model::MainPlayer>();
    kit::setLabelText(screen.find(root + ".txt_name"), me.getPlayerName());
    kit::setLabelText(screen.find(root + ".txt_zhanli"), std::to_string(power));
    auto* head = screen.find<QKImage>(root + ".img_role");
    head->setTexture(me.getIconPath());
    mirror(head);
    kit::addFrameImg(*head, me.getHeadPicFrameId());
}

}  // namespace nf::lineup

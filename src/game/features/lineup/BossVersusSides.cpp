/*
 * Draws both sides of a versus screen onto cells 1 to 9 below a root widget and builds the drag
 * editor for the player's side. Each draw function walks all nine cells and sets or hides every
 * part it owns, so it can run again after the line-up or the hit points change. Widget paths come
 * from one helper, and the bar and profession helpers skip widgets a layout lacks. No state is
 * kept here: heroes, shares and hit points are asked from the caller's functions during the draw,
 * and the editor keeps the callbacks it is given.
 */
#include "game/features/lineup/BossVersusSides.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/GameSounds.h"
#include "game/common/ItemTipLayer.h"
#include "game/data/QualityUtil.h"
#include "game/data/RoleTable.h"
#include "game/data/StringUtil.h"
#include "game/features/lineup/StrategyManager.h"
#include "game/model/CardRole.h"
#include "widgets/QKButton.h"
#include "widgets/QKImage.h"
#include "widgets/QKLoadingBar.h"

namespace nf::lineup {
namespace {

constexpr int kCells = 9;

// Joins a cell's widget path: root "side", widget "btn_icon" and position 3 give "side.btn_icon3".
// A child of the cell is reached by appending ".name" to the result.
std::string cell(const std::string& root, std::string_view widget, int p) {
    return root + "." + std::string(widget) + std::to_string(p);
}

/// The bar with its frame, shown at a share of 100, or hidden with it.
void showBar(BaseLayer& screen, const std::string& root, int p, std::optional<double> percent) {
    const std::string bar = cell(root, "bar_xuetiao", p);
    // The frame is looked up under both names, and whichever exists follows the bar's visibility.
    for (const std::string& frame : {cell(root, "img_xuetiao", p), bar + "_track"})
        if (auto* w = screen.findOptional(frame)) w->setVisible(percent.has_value());
    auto* b = screen.findOptional<QKLoadingBar>(bar);
    if (!b) return;
    b->setVisible(percent.has_value());
    // Clamping keeps a share above 1 or a hit point count above its maximum from overfilling the
    // bar: 130 is shown as 100.
    if (percent) b->setPercent(float(std::clamp(*percent, 0.0, 100.0)));
}

// A null outline hides the icon. That covers an empty cell as well as an id without a table row,
// so callers need no check of their own.
void showProfession(BaseLayer& screen, const std::string& root, int p, const std::string* outline) {
    auto* image = screen.findOptional<QKImage>(cell(root, "panel_item", p) + ".img_zhiye");
    if (!image) return;
    image->setVisible(outline != nullptr);
    if (outline) image->setTexture("ui_new/fight/zhiye_" + *outline + ".png");
}

}  // namespace

// Both functions are moved into the editor and called later, during draws and drops, so whatever
// they capture by reference has to outlive it. Callbacks left empty here give the editor nothing
// to ask or call for that purpose.
kit::LineupEditor versusSideEditor(BaseLayer& screen, const std::string& root,
                                   std::function<std::shared_ptr<model::CardRole>(int position)> roleAt,
                                   std::function<void(int from, int to)> move) {
    constexpr Vec2 kCursorLeft{-80, 0};
    return kit::LineupEditor(screen,
                             {.roleAt = std::move(roleAt),
                              .roleList = {},
                              .drop =
                                  [move = std::move(move)](const kit::LineupDrop& d) {
                                      // Nothing leaves the grid here: only a station dropped on a station counts.
                                      if (d.from < 1 || d.to < 1) return;
                                      move(d.from, d.to);
                                      play_buzhenyidong();
                                  },
                              .canDrag = {},
                              .tap = [](const model::CardRole&) { play_press(); },
                              .decorate = {},
                              .redPoint = {},
                              .fighter = {}},
                             {}, {.root = root, .hasList = false, .cursorScale = 1, .cursorOffset = kCursorLeft});
}

// Runs after the editor's own draw, since it only adjusts heads the editor has already textured.
// For an empty cell it hides the mark, the bar and the profession, and leaves the button and head
// as they are.
void drawLineupAtShares(BaseLayer& screen, const std::string& root,
                        const std::function<std::shared_ptr<model::CardRole>(int position)>& roleAt,
                        const std::function<double(const model::CardRole&)>& share) {
    for (int p = 1; p <= kCells; ++p) {
        const auto hero = roleAt(p);
        auto* button = screen.find<QKButton>(cell(root, "btn_icon", p));
        auto* head = screen.find<QKImage>(cell(root, "btn_icon", p) + ".img_touxiang");
        auto* mark = screen.findOptional(cell(root, "img_death", p));
        const auto* row = hero ? data::RoleData().objectByID(hero->id) : nullptr;
        showProfession(screen, root, p, row ? &row->outline : nullptr);
        if (!hero) {
            if (mark) mark->setVisible(false);
            showBar(screen, root, p, std::nullopt);
            continue;
        }
        // The share is a fraction, the bar a percentage: 0.25 fills it to 25. A negative share
        // counts as dead and shows an empty bar.
        const double left = share(*hero);
        const bool dead = left <= 0;
        if (mark) mark->setVisible(dead);
        showBar(screen, root, p, std::max(0.0, left) * 100);
        // Taking the absolute value first keeps the head mirrored on every redraw; plain negation
        // would flip it back on the second one.
        head->setScaleX(-std::abs(head->getScaleX()));
        // The shader is set in both cases because the widgets are reused: a hero alive again must
        // lose the grey of an earlier draw.
        if (dead)
            head->setShaderProgram("GrayShader");
        else
            head->setShaderProgramDefault();
        button->setTextureNormal(data::GetColorRoadIconByQualitySmall(hero->quality));
    }
}

// A constant share of 1.0 means a full bar of 100 and no dead mark for each hero.
void drawMainLineupAtFull(BaseLayer& screen, const std::string& root) {
    drawLineupAtShares(
        screen, root, [](int p) { return the<StrategyManager>().getRoleByIndex(p); },
        [](const model::CardRole&) { return 1.0; });
}

// Keeps one entry per piece so that list index plus 1 stays the grid position: "0,0,45" gives {0,
// 0, 45}, which puts NPC 45 on cell 3. Dropping unreadable pieces would shift the fighters behind
// them.
std::vector<int> formationNpcs(const std::string& formation) {
    std::vector<int> out;
    for (const auto& id : data::stringToNumberTable(formation, ",")) out.push_back(id ? int(*id) : 0);
    return out;
}

void drawNpcFormation(BaseLayer& screen, const std::string& root, const std::vector<int>& npcs,
                      const std::function<NpcBlood(int npc)>& blood) {
    for (int p = 1; p <= kCells; ++p) {
        // Positions count from 1 and the list from 0. A list shorter than nine leaves the
        // remaining cells empty, and entries past the ninth are not drawn.
        const int id = p <= int(npcs.size()) ? npcs[std::size_t(p - 1)] : 0;
        const auto* npc = id > 0 ? data::NPCData().objectByID(id) : nullptr;
        // The cell counts as filled only if the NPC's hero row exists too, so a non-null role also
        // guarantees a non-null npc further down.
        const auto* role = npc ? data::RoleData().objectByID(npc->role_id) : nullptr;
        auto* button = screen.find<QKButton>(cell(root, "btn_icon", p));
        auto* head = screen.find<QKImage>(cell(root, "btn_icon", p) + ".img_touxiang");
        button->setVisible(role != nullptr);
        head->setVisible(role != nullptr);
        showProfession(screen, root, p, role ? &role->outline : nullptr);
        auto* mark = screen.findOptional(cell(root, "img_death", p));
        if (!role) {
            showBar(screen, root, p, std::nullopt);
            if (mark) mark->setVisible(false);
            screen.onClick(*button, [] {});
            continue;
        }
        // The hit points are asked only for a filled cell. With 30 of 120 the bar shows 25; at 0
        // or less the head turns grey.
        const NpcBlood hp = blood(id);
        const bool dead = hp.current <= 0;
        // The man himself, in his own face and quality: the hero he fights as is another man.
        head->setTexture(npc->getHeadPath());
        button->setTextureNormal(data::GetColorRoadIconByQualitySmall(npc->quality));
        if (mark) mark->setVisible(dead);
        if (dead)
            head->setShaderProgram("GrayShader");
        else
            head->setShaderProgramDefault();
        // An empty bar for a fighter without a maximum, with no division.
        showBar(screen, root, p, hp.maximum > 0 ? std::max(0.0, hp.current) * 100 / hp.maximum : 0.0);
        // The id is captured by value, as the tap comes long after this loop has ended.
        screen.onClick(*button, [id] { ShowFighterTipLayer(id); });
    }
}

}  // namespace nf::lineup

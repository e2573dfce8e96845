#pragma once
// The drag-and-drop line-up editor that every line-up screen is made of: the nine grid cells, the hero list beside
// them with its sort menu, and the gestures that carry a hero from the list onto a cell, between cells and back.
// The screen says which line-up it edits and what a drop does through the hooks; the editor itself never changes a
// line-up, so cells and list change only when the screen redraws them on the server's answer.
//
//     editor_ = kit::LineupEditor(*this, {.roleAt = [](int p) { return the<StrategyManager>().getRoleByIndex(p); },
//                                        .roleList = [](int sort) { ... }, .drop = [this](auto& d) { drop(d); }});
//
// Widgets: the cells "panel_item{p}" with the class icon "img_zhiye" (and "img_quality", never shown), their hero
// buttons "btn_icon{p}" with the head "img_touxiang"; the list area "panel_cardregional"; the optional sort menu
// "btn_xiala", "panel_menu", "panel_bg", "btn_zhanli", "btn_pinzhi" (marks "btn_zhanli-press", "btn_pinzhi-press"),
// "btn_zhuangbei"; the optional custom skill order "btn_skill" with its mark "btn_skill_tips". A list entry is its
// own layout (see LineupEditorOptions).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/QKArray.h"
#include "widgets/WidgetTypes.h"

namespace nf {
class BaseLayer;
class QKWidget;
class QKTableView;
}  // namespace nf

namespace nf::model {
class CardRole;
}

namespace nf::kit {

/// Where a drag starts or ends besides a grid position 1-9.
inline constexpr int kLineupList = -1;
inline constexpr int kLineupNowhere = 0;

struct LineupDrop {
    std::shared_ptr<model::CardRole> hero;
    /// A grid position 1-9, or kLineupList.
    int from = kLineupNowhere;
    int to = kLineupNowhere;
};

struct LineupEditorHooks {
    /// The hero standing at a position of the edited line-up, or null.
    std::function<std::shared_ptr<model::CardRole>(int position)> roleAt{};
    /// The hero list for a sort type, as template ids in the order shown.
    std::function<QKArray<int>(int sortType)> roleList{};
    /// A drag ended on a cell or on the list.
    std::function<void(const LineupDrop&)> drop{};
    /// Whether the hero may be picked up (a refusal leaves the touch a tap); all may when empty.
    std::function<bool(const model::CardRole&)> canDrag{};
    /// A tap on a hero of the grid or the list.
    std::function<void(const model::CardRole&)> tap{};
    /// The marks of a list entry: "img_zhan" (on the line-up), "img_zhu" (an assist).
    std::function<void(QKWidget& entry, const model::CardRole&)> decorate{};
    /// Whether a list entry's hero carries the red point "isHaveBook" (he can be made stronger now); none when empty.
    std::function<bool(const model::CardRole&)> redPoint{};
    /// A fighter who is not one of the player's heroes (another player's, offered or hired), by id; none when empty.
    std::function<std::shared_ptr<model::CardRole>(std::int64_t id)> fighter{};
};

struct LineupEditorOptions {
    /// The layout of a list entry: "panel_empty", "panel_info" with the button "btn_pingzhianniu" holding the head
    /// "img_touxiang", "img_pinzhiditu", "txt_name", "img_zhiye", "img_quality", "img_zhan", "img_zhu", "txt_lv_word".
    std::string entryLayout = "lineup/ArmyRoleItem";
    Size entrySize{140, 173};
    int perRow = 3;
    int minRows = 3;
    /// The list order the editor starts with.
    int sortType = 1;
    /// The fight type whose custom skill order the screen offers: "btn_skill" opens its editor and shows while the
    /// order is open to the player, and "btn_skill_tips" marks a saved order that names a hero not on the line-up;
    /// both are kept with every redraw of the cells. None: the screen leaves both as they are.
    std::optional<int> skillOrder{};
};

/// Where the editor's widgets are, for a screen that holds more than one grid or no hero list.
struct LineupEditorPlace {
    /// The widget the cells and the list area are found in (a path on the screen); empty: the whole screen.
    std::string root{};
    /// Whether the screen has a hero list: without one, heroes only move between cells.
    bool hasList = true;
    /// The drag cursor's size over the head's.
    float cursorScale = 4.0f / 3.0f;
    /// Where the drag cursor stands from the finger.
    Vec2 cursorOffset{};
    /// A cell's hero is carried at the first move of the finger, not once it is kDragDistance away.
    bool dragAtFirstMove = false;
    /// Drops land on the shown hero buttons "btn_icon{p}" rather than on the cells: an empty cell, whose button
    /// is hidden, takes none.
    bool dropOnButtons = false;
};

class LineupEditor {
public:
    using Hooks = LineupEditorHooks;
    using Options = LineupEditorOptions;

    static constexpr int kSortByQuality = 1, kSortByPower = 2;
    /// How far a finger goes before a touch is a drag.
    static constexpr float kDragDistance = 30;
    /// A list touch is a drag when its leftward travel minus its downward travel exceeds this.
    static constexpr float kDragSlant = -10;
    static constexpr float kCursorScale = 4.0f / 3.0f;
    static constexpr int kCursorZ = 100;

    LineupEditor() = default;
    /// Finds the cells, the list area and the sort menu on the screen and binds their touches.
    LineupEditor(BaseLayer& owner, Hooks hooks, Options options = {}, LineupEditorPlace place = {});

    /// Draws one cell from the line-up.
    void updateIcon(int position);
    void refreshCells();
    /// Shows or hides the skill order's button and its mark (see LineupEditorOptions::skillOrder); every redraw of
    /// the cells does it too.
    void refreshSkillOrder();
    /// Builds the list the first time (scrolled to the top), later rebuilds it keeping the scroll position.
    void refreshTable();
    int sortType() const;
    /// Drops a drag under way: its cursor and its decision timer.
    void reset();

    /// Makes a card of another list (a screen's second table in the list area) carry its fighter like a list entry;
    /// a drag from it lets the card's own table go on scrolling but not take the touch.
    void bindListCard(QKWidget& button, std::int64_t id, QKTableView* table);

    /// The tutorial's put mode (a hero goes onto this position; 0 off) and move mode (from, to; 0 off).
    void setGuideMode(int rolePos);
    void setChangePosGuide(int currPos, int changePos);
    int guideRolePos() const;
    int guideChangePos() const;

    /// The drop target under a point of the world: a grid position, kLineupList or kLineupNowhere.
    int dropTarget(Vec2 world) const;
    /// The hero list as last built, and the list entry showing a hero, when it is in view.
    const QKArray<int>& roleList() const;
    QKWidget* listButton(int templateId) const;
    QKTableView* listView() const;
    explicit operator bool() const { return state_ != nullptr; }

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace nf::kit

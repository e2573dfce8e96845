#pragma once
// The nine cells of an enemy line-up on a popup (stages, tower floors, cave floors): cell i (1 to 9) is the panel
// "panel_item{i}" with the profession picture "img_zhiye", and the head button "btn_icon{i}" with its face
// "img_touxiang" (other screens name them otherwise: EnemyGridNames). A filled cell shows the computer fighter's
// face in its quality's frame and its profession; a tap on the head shows the fighter's tip in the name and face
// that the cell shows, not those of the hero he fights as. An empty cell hides all three, so one popup serves every
// line-up.
//
//     enemies_ = kit::EnemyGrid(*this);
//     enemies_.show(stage.npc);
#include <array>
#include <string>
#include <string_view>

namespace nf {
class BaseLayer;
class QKButton;
class QKImage;
class QKWidget;
}  // namespace nf

namespace nf::kit {

/// The widget names of a grid's cells, "{i}" standing for the cell's number. The face is a child of the head; the
/// profession is a child of the cell, or a widget of the screen when its name holds "{i}".
struct EnemyGridNames {
    std::string cell = "panel_item{i}", head = "btn_icon{i}", face = "img_touxiang", profession = "img_zhiye";
};

class EnemyGrid {
public:
    static constexpr int kCells = 9;

    EnemyGrid() = default;
    /// Finds the cells on the screen; each must exist.
    explicit EnemyGrid(BaseLayer& owner, const EnemyGridNames& names = {});
    /// The fighters of a "," list of NPC ids, by grid position; 0, an empty piece or an unknown id leaves a cell empty.
    void show(std::string_view npcIds);
    /// How many cells are filled since the last show.
    int filled() const { return filled_; }

private:
    struct Cell {
        QKButton* head = nullptr;
        QKImage* face = nullptr;
        QKImage* profession = nullptr;
    };
    BaseLayer* owner_ = nullptr;
    std::array<Cell, kCells> cells_{};
    int filled_ = 0;
};

}  // namespace nf::kit

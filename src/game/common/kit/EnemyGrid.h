#pragma once
// The nine cells of an enemy line-up on a popup (stages, tower floors, cave floors): cell i (1 to 9) is the panel
// "panel_item{i}" with the profession picture "img_zhiye", and the head button "btn_icon{i}" with its face
// "img_touxiang". A filled cell shows the computer fighter's face in its quality's frame and its profession; a tap
// on the head shows the fighter's tip. An empty cell hides all three, so one popup serves every line-up.
//
//     enemies_ = kit::EnemyGrid(*this);
//     enemies_.show(stage.npc);
#include <array>
#include <string_view>

namespace nf {
class BaseLayer;
class QKButton;
class QKImage;
class QKWidget;
}  // namespace nf

namespace nf::kit {

class EnemyGrid {
public:
    static constexpr int kCells = 9;

    EnemyGrid() = default;
    /// Finds the cells on the screen; each must exist.
    explicit EnemyGrid(BaseLayer& owner);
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

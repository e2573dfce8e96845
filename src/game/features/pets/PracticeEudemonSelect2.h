#pragma once
// The pet picker: half the screen of pets four to a row, sliding in from the side opposite the slot being filled; a
// tap hands the pet's instance id to the caller, who slides the picker out.
#include <cstdint>
#include <functional>
#include <string>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/pets/EudemonManager.h"

namespace nf::pets {

class PracticeEudemonSelect2 final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.Eudemon.PracticeEudemonSelect2";
    static constexpr std::string_view kLayout = "pets/PetChooseRole";
    static constexpr int kPerRow = 4;
    static constexpr float kRowHeight = 173, kCellStep = 145;
    using OnPick = std::function<void(std::int64_t)>;

    /// Side 0 takes the right-hand panel; any other the left-hand one, with the heads mirrored.
    explicit PracticeEudemonSelect2(int side = 0);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;

    void initDate(const PetList& pets, const std::string& hint, OnPick onPick);
    void moveIn();
    void moveOut();
    /// Picks the pet at a position from 0, as a tap on its card does.
    void pick(int index);

    const PetList& pets() const { return roleList_; }
    const kit::RowList& grid() const { return grid_; }
    int rows() const { return (roleList_.length() + kPerRow - 1) / kPerRow; }

private:
    void fill(QKWidget& card, int index);
    void keepMarks();
    QKWidget* inPanel(std::string_view name) const;

    int isLeft_ = 0;
    PetList roleList_;
    OnPick onPick_;
    kit::RowList grid_;
    QKWidget* panel_ = nullptr;
    bool isFirst_ = true;
    bool leaving_ = false;
};

}  // namespace nf::pets

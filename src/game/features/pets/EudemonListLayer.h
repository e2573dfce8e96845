#pragma once
// The pet list, the pets' entry: every owned pet five to a row (those serving a line-up first), each opening the pet
// main screen, with the entries to release and to exchange pets.
#include "game/features/pets/PetGridLayer.h"

namespace nf::pets {

class EudemonListLayer final : public PetGridLayer {
public:
    static constexpr std::string_view kPath = "logic.Eudemon.EudemonListLayer";
    static constexpr std::string_view kLayout = "pets/PetMainList";
    static constexpr int kMinRows = 3;
    static constexpr float kRowHeight = 150, kCellStep = 145;

    EudemonListLayer();
    void registerEvents() override;
    void onShow() override;

private:
    void fill(QKWidget& cell, const PetPtr& pet) override;
    void leave();

    bool shown_ = false;
    /// The closing animation is playing.
    bool leaving_ = false;
};

}  // namespace nf::pets

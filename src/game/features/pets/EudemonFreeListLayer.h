#pragma once
// Releasing pets: the pet grid with several pets to pick, the refund preview of the picked ones, and the release.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/data/DropRecord.h"
#include "game/features/pets/PetGridLayer.h"

namespace nf::pets {

class EudemonFreeListLayer final : public PetGridLayer {
public:
    static constexpr std::string_view kPath = "logic.Eudemon.EudemonFreeListLayer";
    static constexpr std::string_view kLayout = "pets/PetSellLayer";
    static constexpr int kMinRows = 2;
    static constexpr float kRowHeight = 160, kCellStep = 150;

    EudemonFreeListLayer();
    void registerEvents() override;
    void onShow() override;

    /// Picks or unpicks a pet, as a tap on its cell does; a pet no longer held does nothing.
    void toggle(std::int64_t id);
    /// The release button: a toast without a pick, else the refund preview to confirm.
    void release();
    /// What releasing these pets gives back, by drop kind and goods id (pets no longer held left out).
    static std::vector<data::DropRecord> refundPreview(const std::vector<std::int64_t>& selection);

    const std::vector<std::int64_t>& selection() const { return selection_; }

private:
    void fill(QKWidget& cell, const PetPtr& pet) override;

    std::vector<std::int64_t> selection_;
    bool shown_ = false;
};

}  // namespace nf::pets

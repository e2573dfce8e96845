#pragma once
// Releasing pets: the pet grid with several pets to pick, the refund preview of the picked ones, and the release.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/common/kit/TopBar.h"
#include "game/data/DropRecord.h"
#include "game/features/pets/EudemonManager.h"

namespace nf::pets {

class EudemonFreeListLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.Eudemon.EudemonFreeListLayer";
    static constexpr std::string_view kLayout = "pets/PetSellLayer";
    static constexpr int kPerRow = 5, kMinRows = 2;
    static constexpr float kRowHeight = 160, kCellStep = 150;

    EudemonFreeListLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void onShow() override;
    void dispose() override;

    /// Picks or unpicks a pet, as a tap on its cell does; a pet no longer held does nothing.
    void toggle(std::int64_t id);
    /// The release button: a toast without a pick, else the refund preview to confirm.
    void release();
    /// What releasing these pets gives back, by drop kind and goods id (pets no longer held left out).
    static std::vector<data::DropRecord> refundPreview(const std::vector<std::int64_t>& selection);

    const PetList& pets() const { return list_; }
    const std::vector<std::int64_t>& selection() const { return selection_; }
    int rows() const;

private:
    void fill(QKWidget& cell, int index);
    void rebuild();

    std::shared_ptr<kit::TopBar> head_;
    kit::RowList grid_;
    PetList list_;
    std::vector<std::int64_t> selection_;
    bool shown_ = false;
};

}  // namespace nf::pets

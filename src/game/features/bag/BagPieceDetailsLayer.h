#pragma once
// The details of an equipment piece or a key piece, and the merge that makes equipment (or a key) of it.
#include "game/features/bag/BagPane.h"

namespace nf::bag {

class BagPieceDetailsLayer final : public BagPane {
public:
    static constexpr std::string_view kLayout = "bag/BagPieceDetails";

    BagPieceDetailsLayer();
    void registerEvents() override;
    void setData(const model::ItemPtr& item) override;
    void refreshUI() override;
    int pieceId() const { return id_; }

private:
    void mergeButtonClickHandle();

    int id_ = 0;
};

}  // namespace nf::bag

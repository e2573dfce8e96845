#pragma once
// The shared frame of the smithy's piece screens: the piece on the left (icon, name, level, stars, power, wearer,
// attributes) with the pieces to page through, and one operation panel on the right that each screen fills. Every
// equipment change redraws it; a piece that leaves the list closes it.
#include <cstdint>
#include <string>

#include "framework/core/QKArray.h"
#include "game/common/BaseLayer.h"
#include "game/model/EquipmentManager.h"
#include "game/model/GameAttributeData.h"

namespace nf::smithy {

class SmithyPieceFrame : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "smithy/SmithyPiece";
    /// The operation panels of the layout.
    enum class Panel { Ops, Grow, Gem };

    SmithyPieceFrame(std::int64_t instanceId, Panel panel, std::string className);

    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    /// The piece shown, or null once it is gone.
    model::EquipPtr piece() const;
    std::int64_t instanceId() const { return id_; }
    /// The pieces paged through; empty: the piece alone.
    void setPages(model::EquipList pages);
    /// Shows another piece.
    void showPiece(std::int64_t instanceId);
    /// Draws the piece and the panel again.
    void refreshUI();

protected:
    virtual void fillPanel(const model::CardEquipment& piece) = 0;
    /// Binds the panel's buttons and listeners; a listener of an event the frame redraws on redraws itself.
    virtual void bindPanel() {}
    model::EquipmentManager& manager() const;

private:
    void fillPiece(const model::CardEquipment& piece);
    void page(int step);

    std::int64_t id_ = 0;
    Panel panel_;
    model::EquipList pages_;
};

/// Text of an attribute vector, one "name +value" a line, in ascending kind.
std::string attributeLines(const model::GameAttributeData& attributes);

}  // namespace nf::smithy

#pragma once
// Choosing the hero who wears a piece: every hero with what it wears in the piece's slot now and the bonds the piece
// would open on it. A hero wearing another piece there takes this one instead; one wearing it already is not offered.
#include <cstdint>
#include <memory>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"

namespace nf::model {
class CardRole;
}
namespace nf::data {
struct RoleFateRow;
}

namespace nf::smithy {

class SmithyWearLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.smithy.SmithyWearLayer";
    static constexpr std::string_view kLayout = "smithy/SmithyWearLayer";

    explicit SmithyWearLayer(std::int64_t instanceId = 0);
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    static void open(std::int64_t instanceId);
    const kit::RowList& rows() const { return rows_; }
    /// The hero's bonds, closed now, that the piece opens: those naming it whose other targets are pieces worn.
    static std::vector<const data::RoleFateRow*> bondsOpenedBy(const model::CardRole& hero, int pieceId);
    /// The heroes offered, in the rows' order.
    const std::vector<std::shared_ptr<model::CardRole>>& heroes() const { return heroes_; }

private:
    void fillRow(QKWidget& row, int index);

    std::int64_t id_;
    std::vector<std::shared_ptr<model::CardRole>> heroes_;
    kit::RowList rows_;
};

}  // namespace nf::smithy

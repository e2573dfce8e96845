#include "game/common/kit/IconMarks.h"

#include "game/data/GameEnums.h"
#include "game/data/ItemTable.h"
#include "widgets/QKImage.h"

namespace nf::kit {

namespace {
constexpr const char* kPieceName = "img_piece_mark";
constexpr const char* kPiecePicture = "ui_new/common/img_suipian.png";
constexpr int kMarkZ = 5;
}  // namespace

bool isPiece(const MarkedGoods& goods) {
    if (!goods.itemid) return false;
    const int type = goods.type.value_or(static_cast<int>(data::EnumDropType::GOODS));
    if (type != static_cast<int>(data::EnumDropType::GOODS)) return false;
    const data::ItemRow* row = data::ItemData().objectByID(*goods.itemid);
    return row && row->isFragment();
}

void addPieceImg(QKWidget& icon, const std::optional<MarkedGoods>& goods, std::optional<bool> shown, float scale) {
    const bool on = shown.value_or(goods && isPiece(*goods));
    auto* mark = dynamic_cast<QKImage*>(icon.getChildByName(kPieceName));
    if (!on) {
        if (mark) mark->removeFromParent();
        return;
    }
    if (!mark) {
        auto image = QKImage::create(kPiecePicture);
        image->setName(kPieceName);
        icon.addChild(image, kMarkZ);
        mark = image.get();
    }
    // The top-left corner of the icon, whatever its size.
    const Size size = icon.getSize();
    mark->setAnchorPoint({0, 1});
    mark->setPosition({0, size.height});
    mark->setScale(scale);
}

}  // namespace nf::kit

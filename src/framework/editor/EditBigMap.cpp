/*
 * Shows a large picture as a grid of image tiles, each a child of the panel and listed in
 * textureTable under its "i_j" key. Setting a texture removes the earlier grid, places the new
 * tiles by their own sizes and fits the panel around them. Copying a map rebuilds the grid from
 * the source's prefix, suffix and counts.
 */
#include "framework/editor/EditBigMap.h"

namespace nf::editor {

EditBigMap::EditBigMap() {
    setClassName("QKBigMap");
    setClippingEnabled(false);
    setBackGroundColorType(BackGroundColorType::None);
}

std::shared_ptr<QKWidget> EditBigMap::initControl(QKUIBase&, Value&, QKWidget* parent) {
    auto map = create();
    if (parent) parent->addChild(map);
    return map;
}

void EditBigMap::copyProperties(const QKWidget& source) {
    QKPanel::copyProperties(source);
    // Repeated after the base copy, so the map has no ground whatever that copy set.
    setBackGroundColorType(BackGroundColorType::None);
    bIsBigMap = true;
    if (const auto* map = dynamic_cast<const EditBigMap*>(&source))
        setBigMapTexture(map->szPrefix, map->szSuffix, map->nColumn, map->nRow);
}

QKImage* EditBigMap::tile(const std::string& key) const {
    const auto it = textureTable.find(key);
    return it == textureTable.end() ? nullptr : it->second.get();
}

// An earlier grid must leave the node tree before the table is cleared, since the table is how its
// tiles are found. Zero columns over an existing grid just removes it and leaves a 100 by 100
// panel.
void EditBigMap::setBigMapTexture(const std::string& prefix, const std::string& suffix, int columns, int rows) {
    if (nColumn != 0 && nRow != 0) {
        for (auto& [key, image] : textureTable) image->removeFromParentAndCleanup(true);
        setSize({100, 100});
        setBackGroundColorType(BackGroundColorType::None);
        szPrefix.clear(), szSuffix.clear();
        nColumn = nRow = 0;
        if (columns == 0) {
            textureTable.clear();
            return;
        }
    }
    textureTable.clear();
    szPrefix = prefix, szSuffix = suffix, nColumn = columns, nRow = rows;
    float x = 0, y = 0;
    // The first index steps along y and counts down; the second runs along x. With columns 2 and
    // rows 3, tiles 1_0, 1_1 and 1_2 lie at y = 0 and 0_0 to 0_2 follow at greater y.
    for (int i = columns - 1; i >= 0; --i) {
        x = 0;
        float last = 0;
        for (int j = 0; j < rows; ++j) {
            const std::string key = std::to_string(i) + "_" + std::to_string(j);
            auto image = QKImage::create();
            image->setTexture(prefix + key + "." + suffix);
            const Size size = image->getSize();
            // Tiles are placed by their centre: one 200 wide at x = 400 goes to 500.
            image->setPosition(x + size.width / 2, y + size.height / 2);
            addChild(image);
            textureTable[key] = image;
            x += size.width;
            last = size.height;
        }
        y += last;
        setSize({x, y});
    }
    if (x != 0) {
        setSize({x, y});
        setBackGroundColorType(BackGroundColorType::None);
    } else if (getSize().width == 0) {
        setSize({100, 100});
    }
    // The size may have changed, so a parent panel arranges its children again.
    if (auto* parent = dynamic_cast<QKPanel*>(getParent())) parent->doLayout();
}

}  // namespace nf::editor

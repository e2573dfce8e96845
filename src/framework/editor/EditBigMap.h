#pragma once
// The editor's big map: a large picture cut into tiles, strips stacked from the last at the bottom to strip 0 on
// top, tiles from the left, each named <prefix><strip>_<tile>.<suffix>. Unlike the game's big map, a second
// setBigMapTexture takes the old tiles out first, and a copy shows the same tiles.
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "widgets/QKImage.h"
#include "widgets/QKPanel.h"

namespace nf {
class QKUIBase;
class Value;
}  // namespace nf

namespace nf::editor {

class EditBigMap final : public QKPanel {
public:
    EditBigMap();
    static std::shared_ptr<EditBigMap> create() { return std::make_shared<EditBigMap>(); }
    /// The layout loader's hook in the editing mode: a bare big map, none of the record applied.
    static std::shared_ptr<QKWidget> initControl(QKUIBase& loader, Value& record, QKWidget* parent);
    std::string_view getDescription() const override { return "QKBigMap"; }

    void setBigMapTexture(const std::string& prefix, const std::string& suffix, int columns, int rows);
    std::tuple<std::string, std::string, int, int> getBigMapTexture() const {
        return {szPrefix, szSuffix, nColumn, nRow};
    }
    /// The tile under "<strip>_<tile>", or null.
    QKImage* tile(const std::string& key) const;
    void copyProperties(const QKWidget& source) override;
    /// The tiles come from the copied texture settings, not from the source's children.
    void copyChildren(const QKWidget&) override {}

    std::string szPrefix, szSuffix;
    int nColumn = 0, nRow = 0;
    bool bIsBigMap = false;

protected:
    std::shared_ptr<QKWidget> createSame() const override { return create(); }

private:
    std::map<std::string, std::shared_ptr<QKImage>> textureTable;
};

}  // namespace nf::editor

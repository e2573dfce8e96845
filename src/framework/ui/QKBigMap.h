#pragma once
// One large picture assembled from a grid of tile pictures: strips from the top down, tiles from the left, named
// <prefix><strip>_<tile>.<extension>.
#include <map>
#include <memory>
#include <string>

#include "widgets/QKImage.h"
#include "widgets/QKPanel.h"

namespace nf {

class QKUIBase;
class Value;

class QKBigMap final : public QKPanel {
public:
    QKBigMap();
    static std::shared_ptr<QKBigMap> create() { return std::make_shared<QKBigMap>(); }
    /// The layout entry: a big map read by its own reader.
    static std::shared_ptr<QKWidget> initControl(QKUIBase& loader, Value& record, QKWidget* parent);
    std::string_view getDescription() const override { return "QKBigMap"; }

    /// Loads `strips` strips of `tiles` tiles each; strip 0 ends on top. A second call lays new tiles over the old.
    void setBigMapTexture(std::string prefix, std::string suffix, int strips, int tiles);
    /// The tile image under "<strip>_<tile>", or null.
    QKImage* tile(const std::string& key) const;
    const std::string& getPrefix() const { return prefix_; }
    const std::string& getSuffix() const { return suffix_; }
    bool isBigMap() const { return bigMap_; }
    /// A big map made from a layout keeps the layout its class gives it.
    void setLayoutType(LayoutType type) override;

private:
    std::map<std::string, std::shared_ptr<QKImage>> textureTable_;
    std::string prefix_, suffix_;
    bool bigMap_ = false;
};

}  // namespace nf

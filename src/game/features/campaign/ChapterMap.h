#pragma once
// A page of a chapter map: a copy of the page layout ("img_map") sized to the page, showing the landscape
// bg_jpg/<mapImg>.jpg under the overlay bg_jpg/battlepoint/<pointImg>.png. The campaign and the trials that borrow a
// chapter map draw their pages with it.
#include <string>

namespace nf {
class QKWidget;
class QKImage;
}  // namespace nf

namespace nf::campaign {

/// Adds the map to the page; the map's picture, on which nodes are placed, or null when the layout has none.
QKImage* drawChapterMap(QKWidget& page, const QKWidget& pageLayout, const std::string& mapImg,
                        const std::string& pointImg);

}  // namespace nf::campaign

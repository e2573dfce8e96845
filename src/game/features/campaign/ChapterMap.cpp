/*
 * Puts a copy of a page layout into a page at the page's full size, gives it the chapter's picture
 * and, when one is named, lays a point image over its middle.
 */
#include "game/features/campaign/ChapterMap.h"

#include "framework/core/Director.h"
#include "widgets/QKImage.h"

namespace nf::campaign {

QKImage* drawChapterMap(QKWidget& page, const QKWidget& pageLayout, const std::string& mapImg,
                        const std::string& pointImg) {
    auto map = pageLayout.clone();
    map->setSize(page.getSize());
    map->setPosition(0, 0);
    page.addChild(map);
    auto* picture = dynamic_cast<QKImage*>(Director::getChildByName(map.get(), "img_map"));
    // The copy is already in the page by now, so a null result still leaves the layout there,
    // without a chapter picture.
    if (!picture) return nullptr;
    picture->setTexture("bg_jpg/" + mapImg + ".jpg");
    picture->setPosition(page.getSize().width / 2, page.getSize().height / 2);
    if (!pointImg.empty()) {
        auto overlay = QKImage::create();
        overlay->setTexture("bg_jpg/battlepoint/" + pointImg + ".png");
        overlay->setPosition(picture->getSize().width / 2, picture->getSize().height / 2);
        picture->addChild(overlay);
    }
    return picture;
}

}  // namespace nf::campaign

#pragma once
// What the bag screen asks of a detail pane: built once per class, told the screen, given the selected entry,
// redrawn (also before any entry and with the last one), shown and hidden, bound and unbound with the screen.
#include "game/common/BaseLayer.h"
#include "game/model/BagEntry.h"
#include "game/model/BagManager.h"

namespace nf::bag {

class BagLayer;

class BagPane : public BaseLayer {
public:
    using BaseLayer::BaseLayer;

    void setHomeLayer(BagLayer* screen) { homeLayer_ = screen; }
    /// The panes of goods take the item; those of sky books and keys their object.
    virtual void setEntry(const model::BagEntry& entry) {
        if (const auto* item = entry.item()) setData(*item);
    }
    virtual void setData(const model::ItemPtr& /*item*/) {}
    virtual void refreshUI() = 0;

protected:
    /// The head the goods' panes share: the name, the icon in its quality's frame with a piece's mark, the count and
    /// the description.
    void showItemHead(model::GameItem& item);

    BagLayer* homeLayer_ = nullptr;
};

/// Shows a button usable or grey; a grey one takes no touches.
void setUsable(QKWidget& button, bool usable);

}  // namespace nf::bag

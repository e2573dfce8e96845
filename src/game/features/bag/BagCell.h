#pragma once
// One entry of the bag list: quality frame and icon, the piece mark, the count held (or held against what a merge or
// a recruitment needs), the owned-hero mark of souls, the selection highlight and a red point when the entry can be
// used, merged or recruited now or expires within a day. A tap selects it.
#include <optional>

#include "game/common/BaseLayer.h"

namespace nf {
class QKButton;
class QKImage;
class QKLabel;
}  // namespace nf

namespace nf::bag {

class BagTableView;

class BagCell final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "bag/BagCell";
    static constexpr float kWidth = 96, kHeight = 104;
    static constexpr double kWarnSeconds = 86400;

    BagCell();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    /// A goods type and the entry's key (a sky book's or secret key's instance id, else a goods id); no key: the
    /// empty face.
    void setData(std::optional<int> goodsType, std::optional<std::int64_t> key, bool byInstance = false);
    void setLogic(BagTableView* list) { logic_ = list; }
    void refreshUI();
    void setChoice(bool on);

    std::optional<std::int64_t> key() const { return id_; }
    int goodsType() const { return itemType_; }
    QKButton* node() const { return node_; }

private:
    void drawItem();
    void drawBook();
    void drawKey();
    void drawCard();
    void drawXinFa();
    void showFilled();
    void drawCount(int held, std::optional<int> needed);
    void drawRedPoint(bool shown, bool expiring);
    void showEmpty();

    std::optional<std::int64_t> id_;
    bool byInstance_ = false;
    int itemType_ = 0;
    BagTableView* logic_ = nullptr;
    QKButton* node_ = nullptr;
    QKImage* icon_ = nullptr;
    /// Holds the red point above the icon, which covers the frame's corner.
    QKWidget* markHost_ = nullptr;
};

}  // namespace nf::bag

#pragma once
// The shared top bar of the full-screen feature screens: return, the feature's title, chat with its red point, and up
// to three resource counters whose "+" leads to more of that resource. The bar is a plain child widget of the
// screen's "panel_head", not a child screen, so a screen derives from TopBarScreen, which embeds it and carries it
// through the screen's life:
//
//     addTopBar(data::ModuleType::Mall, {data::HeadResType::COIN, data::HeadResType::SYCEE});
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/data/GameEnums.h"

namespace nf {
class QKButton;
class QKImage;
class QKLabel;
}  // namespace nf

namespace nf::kit {

class TopBar final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "common/GeneralHead";
    static constexpr int kSlots = 3;
    /// The return of a treasure-digging or burying bar: the screen in that mode leaves it, nothing closes.
    static constexpr Event<> TREASURE_MODE_RETURN{"TopBar.TREASURE_MODE_RETURN"};

    TopBar();

    void setLogic(BaseLayer* screen) { logic_ = screen; }
    BaseLayer* logic() const { return logic_; }
    /// The title of the module type and the counters, filled from the right (the last kind in slot 3). A second call
    /// changes the title only, unless the screen cleared buyButtonEventBound first.
    void setData(data::ModuleType type, std::vector<data::HeadResType> kinds);
    void setTitleImg(const std::string& path);
    /// Shows or hides counter slot 1..3; another slot is ignored.
    void setResVisibleByIndex(int slot, bool visible);
    Size getSize() const;

    void onShow() override;
    /// The counters' numbers again, each from the kind it was laid out with, and the chat button's red point.
    void refreshUI();
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;

    std::optional<data::ModuleType> type() const { return type_; }
    const std::vector<data::HeadResType>& resType() const { return resType_; }
    /// The kind a slot was laid out with; absent for an empty slot.
    std::optional<data::HeadResType> slotKind(int slot) const;

    /// True once the counters are laid out and their "+" bound; a screen clears it to lay them out again.
    bool buyButtonEventBound = false;
    bool registerEventsCalled() const { return registerEventsCalled_; }

private:
    struct Slot {
        QKWidget* background = nullptr;
        QKImage* icon = nullptr;
        QKLabel* number = nullptr;
        QKButton* add = nullptr;
        std::optional<data::HeadResType> kind;
    };
    void initUI(const WidgetPtr& ui) override;
    void layOutCounters();
    void onReturn();

    BaseLayer* logic_ = nullptr;
    std::optional<data::ModuleType> type_;
    std::vector<data::HeadResType> resType_;
    std::array<Slot, kSlots> slots_{};
    QKButton* return_ = nullptr;
    QKButton* chat_ = nullptr;
    QKImage* title_ = nullptr;
    bool registerEventsCalled_ = false;
};

/// Stretches a full-screen layout's top-bar area ("panel_head") across the window at its top edge, whatever the
/// window's width.
void spanWindowTop(QKWidget& head);

/// Embeds a top bar in the screen's "panel_head" at position (0, 0) and the z-order given.
std::shared_ptr<TopBar> addGeneralHead(BaseLayer& screen, int zOrder = 1);

/// The title picture of a module type; empty for a type without a title.
std::string titleImageOf(data::ModuleType type);

/// What a counter's "+" opens for its kind; kinds that cannot be bought open nothing.
void buyMore(data::HeadResType kind);

}  // namespace nf::kit

#pragma once
// The VIP privileges, a page per level with what it grants and its gift, claimed once the level is reached; and the
// level-up screen a top-up opens, with the new level's privileges and gift.
#include <string>
#include <string_view>

#include "game/common/BaseLayer.h"

namespace nf {
class QKRichText;
class QKScrollView;
}  // namespace nf

namespace nf::data {
struct ShopRow;
}

namespace nf::top_up {

/// A level's privilege text as rich-text markup: figures in blue or red, each line after a bullet, and links: an
/// empty "gobuy" one, or a "detail" one behind a picture whose data the detail bubble shows.
std::string privilegeMarkup(std::string_view text);
/// The fixed-store row still selling a VIP level's box, when the level has one.
const data::ShopRow* vipBoxOnSale(int level);
/// The highest page (from 1) a player of the level may read: up to level 15 freely, beyond it one level ahead.
int highestPage(int vipLevel, int pages);
/// The progress to the next level on the two progress panels of a top-up screen.
void drawVipProgress(QKWidget& vipNode, QKWidget& topNode);

/// What the privileges and level-up screens share: a page's title, privilege text and gift.
class VipPage : public BaseLayer {
public:
    using BaseLayer::BaseLayer;
    void initUI(const WidgetPtr& ui) override;
    /// The level shown; its gift's claim goes to the manager.
    int pageLevel() const { return level_; }

protected:
    void showLevel(int level, bool centred);
    void fillGift(int level);
    /// The grey 已领取 that stands where the claim button stood once the gift is claimed and no box is for sale.
    void showClaimed(bool claimed);
    QKWidget* gift_ = nullptr;
    QKScrollView* info_ = nullptr;
    QKRichText* text_ = nullptr;
    int level_ = 0;
};

class VipLayer final : public VipPage {
public:
    static constexpr std::string_view kLayout = "top_up/VipLayer";
    static constexpr int kHintMs = 50;

    VipLayer();
    void registerEvents() override;
    void refreshUI();
    void showPage(int page);
    int page() const { return page_; }
    /// After its level's gift is claimed the button buys the level's VIP box while the store sells it.
    bool buyMode() const { return buyMode_; }
    /// The detail bubble of a privilege link, its lower right corner near the point (in the panel's space).
    void showDetail(std::string_view text, Vec2 at);

private:
    void initUI(const WidgetPtr& ui) override;
    void showBox(int level);
    void claim();
    void hints();
    int page_ = 0;
    bool buyMode_ = false;
    QKWidget* bubble_ = nullptr;
};

class VipChangeLayer final : public VipPage {
public:
    static constexpr std::string_view kLayout = "top_up/VipChangeLayer";

    VipChangeLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;
    void refreshUI();

private:
    /// A short list's box closes up around it under the level's picture, the list centred in it, where it stood in
    /// the middle of a box three times its height.
    void fitPrivilegeBox();
    // The privileges' box and view at their full height.
    Vec2 boxAt_, viewAt_;
    Size boxSize_;
    float viewHeight_ = 0;
};

}  // namespace nf::top_up

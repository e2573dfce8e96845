#pragma once
// Offering and wishing among friends: on one panel the player drags up to two own heroes into the cells that
// friends may borrow from, on the other the one hero he wishes friends to lend. Each drop sends the whole new
// choice; a panel redraws from the assist model once the server confirms.
#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/assist/AssistFightManager.h"

namespace nf::assist {

/// Where a drag starts or ends on a panel: a cell (1 or 2), the list, or nowhere.
inline constexpr int kPanelList = -1, kPanelNowhere = 0;

/// What the two panels share: the hero list beside the drop cells and the gestures between them.
class AssistPickPanel {
public:
    static constexpr float kRowHeight = 173, kRowWidth = 440, kItemWidth = 140;
    static constexpr int kPerRow = 3, kMinRows = 3;
    /// The heroes spread over the whole row, as wide on the right of the list as on its left.
    static constexpr float kItemGap = (kRowWidth - kPerRow * kItemWidth) / (kPerRow - 1);
    static constexpr int kCursorZ = 100;

    AssistPickPanel(QKWidget& panel, BaseLayer& screen);
    virtual ~AssistPickPanel() = default;

    void registerEvents();
    void removeEvents();
    /// Shows or hides the panel; showing reloads it.
    void setVisible(bool shown);
    bool visible() const;
    /// A finished drag: the key dragged, where from and where to.
    virtual void releaseSelectCussor(long long key, int from, int to) = 0;
    /// The drop target under a point of the world.
    int dropTarget(Vec2 world) const;
    QKWidget& panel() { return *panel_; }
    /// The list entry showing a key, when it is in view.
    QKWidget* listButton(long long key) const;

protected:
    virtual void reload() = 0;
    virtual int count() const = 0;
    virtual long long keyAt(int index) const = 0;
    virtual void loadItemNode(QKWidget& item, int index) = 0;
    /// The icon a dragged key shows, or empty when it cannot be dragged.
    virtual std::string iconOf(long long key) const = 0;
    /// The key a cell holds (0 none).
    virtual long long cellKey(int cell) const = 0;
    virtual int cellCount() const = 0;
    virtual QKWidget* cellTarget(int cell) const = 0;
    virtual void bindOwnEvents() {}

    void loadPair();
    void drawOfferCells(QKWidget& box);
    void drawWishBox();
    void refreshTableView();
    void bindDrag(QKWidget& widget, int from, long long key);

    QKWidget* panel_ = nullptr;
    BaseLayer* screen_ = nullptr;
    kit::RowList list_;
    /// The offered pair (hero instance ids) and the wished-for hero (template id), as the model last confirmed.
    std::array<HeroGmId, 2> pair_{};
    int wish_ = 0;
    bool registered_ = false;

private:
    struct Drag;
    std::shared_ptr<Drag> drag_;
};

class ProvideRoleLayer final : public AssistPickPanel {
public:
    ProvideRoleLayer(QKWidget& panel, BaseLayer& screen);
    void releaseSelectCussor(long long key, int from, int to) override;
    const std::array<HeroGmId, 2>& pair() const { return pair_; }

protected:
    void reload() override;
    int count() const override { return int(heroes_.size()); }
    long long keyAt(int index) const override;
    void loadItemNode(QKWidget& item, int index) override;
    std::string iconOf(long long key) const override;
    long long cellKey(int cell) const override { return pair_[std::size_t(cell - 1)]; }
    int cellCount() const override { return 2; }
    QKWidget* cellTarget(int cell) const override;
    void bindOwnEvents() override;

private:
    void send(std::array<HeroGmId, 2> next, bool takeOff);
    std::vector<int> heroes_;  // template ids, taken at creation
};

class requestRoleLayer final : public AssistPickPanel {
public:
    requestRoleLayer(QKWidget& panel, BaseLayer& screen);
    void setLineUpType(int type) { lineUpType_ = type; }
    void releaseSelectCussor(long long key, int from, int to) override;
    int wish() const { return wish_; }

protected:
    void reload() override;
    int count() const override { return wishes_.length(); }
    long long keyAt(int index) const override;
    void loadItemNode(QKWidget& item, int index) override;
    std::string iconOf(long long key) const override;
    long long cellKey(int) const override { return wish_; }
    int cellCount() const override { return 1; }
    QKWidget* cellTarget(int cell) const override;
    void bindOwnEvents() override;

private:
    int lineUpType_ = 1;
    QKArray<WishCandidate> wishes_;
};

class ZhuzhanFriendLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.assistFight.ZhuzhanFriendLayer";
    static constexpr std::string_view kLayout = "assist/ZhuzhanFriend";

    ZhuzhanFriendLayer();
    static ZhuzhanFriendLayer& open(int lineUpType);

    void setLineUpType(int type);
    void onShowLayerClick(int n);
    void onChakanBtnClick();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;
    void removeUI() override;

    ProvideRoleLayer* offer() { return offer_.get(); }
    requestRoleLayer* wish() { return wish_.get(); }

private:
    int LineUpType = 1;
    std::unique_ptr<ProvideRoleLayer> offer_;
    std::unique_ptr<requestRoleLayer> wish_;
    bool registered_ = false;
};

}  // namespace nf::assist

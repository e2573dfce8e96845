#pragma once
// The tip that nearly every reward icon opens when tapped: the item, hero or resource with its frame, icon, quality
// label, name and description, a line about what it gives or how many the player owns, and for some boxes a button
// that shows what they hold. A tap anywhere closes it.
#include <optional>
#include <string>

#include "game/common/BaseLayer.h"

namespace nf {

class ItemTipLayer : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.common.ItemTipLayer";
    static constexpr std::string_view kLayout = "common/ItemTipLayer";

    ItemTipLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    /// Fills the tip for an id (absent for plain currencies), a drop kind and an optional amount.
    void loadData(std::optional<int> id, int kind, std::optional<long long> amount = std::nullopt);
    /// Shows the extra line with this text in place of the automatic one.
    void setTipText(const std::string& text);

    std::optional<int> itemID;
    int itemType = 0;
    std::optional<long long> itemNum;

private:
    void loadGoods(int id);
    void loadHero(int id);
    void loadOther();
    void showExtra(const std::string& text);
};

/// Opens the tip of a reward on the screen stack. A hero level, passed by line-up and ranking screens, is not shown.
void ShowItemTipLayer(std::optional<int> id, int kind, std::optional<long long> amount = std::nullopt,
                      std::optional<int> heroLevel = std::nullopt);

}  // namespace nf

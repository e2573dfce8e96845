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
    /// Fills the tip for a computer-side fighter: his own name, face and quality, as the line-up that showed him has
    /// them, not the hero he fights as. His row carries no description, so none is shown.
    void loadFighter(int npcId);
    /// Shows the extra line with this text in place of the automatic one.
    void setTipText(const std::string& text);

    std::optional<int> itemID;
    int itemType = 0;
    std::optional<long long> itemNum;

private:
    void loadGoods(int id);
    void loadHero(int id);
    void loadOther();
    /// A hero or a fighter: the frame and label of his quality, his face, name and words.
    void showPerson(int quality, const std::string& icon, const std::string& name, const std::string& desc);
    void showExtra(const std::string& text);
};

/// Opens the tip of a reward on the screen stack. A hero level, passed by line-up and ranking screens, is not shown.
void ShowItemTipLayer(std::optional<int> id, int kind, std::optional<long long> amount = std::nullopt,
                      std::optional<int> heroLevel = std::nullopt);
/// Opens the tip of a computer-side fighter of an enemy line-up (an NPC id), as that line-up shows him.
void ShowFighterTipLayer(int npcId);

}  // namespace nf

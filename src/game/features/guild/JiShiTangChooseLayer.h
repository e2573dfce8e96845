#pragma once
// What the player may ask the guild for, in two tabs: the souls of its own heroes of quality 4 to 6 (highest quality
// first), and the equipment pieces of quality 5; five to a row, each with the count held over its cap. A tap opens
// the count chooser for a request.
#include <string>
#include <vector>

#include "game/common/kit/RowList.h"
#include "game/common/kit/TopBarScreen.h"

namespace nf::guild {

/// One item the player may ask for.
struct GiveChoice {
    int itemid = 0;
    std::string name;
    int type = 0, quality = 0, kind = 0;
};

class JiShiTangChooseLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = "logic.faction.JiShiTangChooseLayer";
    static constexpr std::string_view kLayout = "guild/JiShiTangChoose";
    static constexpr int kPerRow = 5;

    /// The souls of the heroes owned (template ids) of quality 4 to 6: quality descending, then id.
    static std::vector<GiveChoice> soulList(const std::vector<int>& heroes);
    /// The pieces of quality 5 but 80110-80114 and kind 10: kind, then id.
    static std::vector<GiveChoice> pieceList();
    /// The cap shown beside the count held: 150 for a soul of quality 4, 200 above, 30 for a piece.
    static int capOf(const GiveChoice& choice);

    JiShiTangChooseLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void loadData();
    void refreshBtn(int tab);
    int tab() const { return tab_; }
    const std::vector<GiveChoice>& shown() const { return tab_ == 2 ? pieces_ : souls_; }
    const kit::RowList& grid() const { return grid_; }

private:
    void drawGiftCell(QKWidget& cell, int index);

    std::vector<GiveChoice> souls_, pieces_;
    int tab_ = 0;
    kit::RowList grid_;
};

}  // namespace nf::guild

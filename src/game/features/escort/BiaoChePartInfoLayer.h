#pragma once
// One part of a cart during the race: its standing defenders facing its attackers row by row, a pair that both
// stand shown fighting with the seconds to the next settlement, fallen defenders with the time until they stand
// again, fallen attackers last. The player joins the attack from here; the server fights it.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/escort/EscortRecords.h"

namespace nf::escort {

class BiaoChePartInfoLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "escort/BiaocheCarFight";
    /// Seconds between two settlements of the part's fights, counted from the last race info.
    static constexpr int kSettlement = 20;

    /// 1 standing, 2 a fallen defender waiting to stand again, 3 a fallen attacker.
    enum class Kind { Standing = 1, Reviving = 2, Fallen = 3 };
    struct Entry {
        Kind kind = Kind::Standing;
        PlayerRecord player;
    };

    BiaoChePartInfoLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeUI() override;

    /// Draws the part of that type of the cart; closes the screen when the part it showed intact is now broken.
    void setInfo(const CartRecord& cart, int partType);
    /// The one-second redraw of the countdowns.
    void tick();

    const CartRecord& cart() const { return carInfo_; }
    int partType() const { return partType_; }
    const std::vector<Entry>& left() const { return infoListLeft_; }
    const std::vector<Entry>& right() const { return infoListRight_; }
    kit::RowList& list() { return list_; }

private:
    void refreshUI();
    void brushInfoList();
    void refreshTableView();
    void fillRow(QKWidget& row, int index);
    void drawFighter(QKWidget& side, const PlayerRecord& p, bool fallen);
    std::int64_t reviveAt(const PlayerRecord& p) const;

    CartRecord carInfo_;
    int partType_ = 0;
    PartRecord partInfo_;
    int status_ = 1;
    std::vector<Entry> infoListLeft_, infoListRight_;
    bool needBrush_ = false;
    std::int64_t comeBackToLife_ = 0;
    kit::RowList list_;
    WidgetPtr rowTemplate_;
    float factionX_ = 0;
};

}  // namespace nf::escort

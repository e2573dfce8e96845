#pragma once
// The exchange of two pets: a slot each side filled through the pet picker, the young pets the exchange takes, and
// the exchange with its confirmation.
#include <cstdint>
#include <memory>

#include "game/common/BaseLayer.h"
#include "game/common/kit/TopBarScreen.h"
#include "game/features/pets/EudemonManager.h"

namespace nf::pets {

class EudemonExchangeLayer final : public kit::TopBarScreen {
public:
    static constexpr std::string_view kPath = "logic.Eudemon.EudemonExchangeLayer";
    static constexpr std::string_view kLayout = "pets/PetChange";
    static constexpr int kAttrRows = 5;
    /// The picker's side for the right slot (the left one has none).
    static constexpr int kRightSide = 2;

    EudemonExchangeLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    void refreshUI();
    /// Opens the pet picker for slot 1 (left) or 2 (right).
    void choose(int slot);
    void setPets(std::int64_t left, std::int64_t right);
    /// The exchange button.
    void exchange();

    std::int64_t left() const { return left_; }
    std::int64_t right() const { return right_; }

private:
    void drawSlot(int slot, std::int64_t id);
    void drawCost();
    void played();

    std::int64_t left_ = 0, right_ = 0;
};

}  // namespace nf::pets

#pragma once
// The rebirth page: one developed hero out of the main line-up is picked, its preview shown, and the rebirth sent;
// the hero stays, back at level 1 with its growth undone.
#include <optional>

#include "framework/core/QKArray.h"
#include "game/features/retirement/RetirePage.h"
#include "game/features/retirement/RetirementRefund.h"
#include "game/model/HeroIds.h"

namespace nf::model {
class CardRole;
}

namespace nf::retirement {

class RoleReBirthLayer final : public RetirePage {
public:
    static constexpr std::string_view kLayout = "retirement/RoleReborn";
    static constexpr std::string_view kTurn = "rotate_cycle";
    static constexpr int kHighQuality = 4;

    RoleReBirthLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;

    void onclear() override;
    void refreshUI() override;
    void addDogFood(std::int64_t gmId, DogfoodIcon& icon) override;
    void delDogFood(std::int64_t gmId, DogfoodIcon& icon) override;
    bool hasRoom() const override { return !dogfood_; }

    void rebirth();
    std::optional<Refund> preview() const;
    std::optional<model::HeroGmId> dogfood() const { return dogfood_; }
    const QKArray<std::shared_ptr<model::CardRole>>& roleList() const { return roleList_; }

private:
    void drawSlot();
    void tapSlot();

    QKArray<std::shared_ptr<model::CardRole>> roleList_;
    std::optional<model::HeroGmId> dogfood_;
    RefundPercents percents_;
};

}  // namespace nf::retirement

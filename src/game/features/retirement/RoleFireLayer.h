#pragma once
// The retire page: up to six entries, each a spare hero or a whole (or lowered) stack of hero souls, picked from the
// hero or soul list into six places; the preview of what they return, and the retirement itself.
#include <array>
#include <optional>
#include <vector>

#include "framework/core/QKArray.h"
#include "game/features/retirement/RetirePage.h"
#include "game/features/retirement/RetirementRefund.h"
#include "game/model/BagManager.h"
#include "game/model/HeroIds.h"

namespace nf {
class Value;
}
namespace nf::model {
class CardRole;
}

namespace nf::retirement {

class RoleFireLayer final : public RetirePage {
public:
    static constexpr std::string_view kLayout = "retirement/RoleFire";
    static constexpr int kSlots = 6;
    static constexpr int kHeroes = 1, kSouls = 2;
    static constexpr int kHighQuality = 4;

    RoleFireLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void removeEvents() override;

    void onclear() override;
    void refreshUI() override;
    void addDogFood(std::int64_t gmId, DogfoodIcon& icon) override;
    void delDogFood(std::int64_t gmId, DogfoodIcon& icon) override;
    bool hasRoom() const override { return foodNum() < kSlots; }
    void addCatFood(int itemId, DogfoodIcon& icon, int maxnum) override;
    void delCatFood(int itemId, DogfoodIcon& icon, int count) override;

    void selectType(int type);
    void autoAdd();
    void retire();
    /// What the picked entries return.
    Refund preview() const;

    int shownType() const { return selectType_; }
    int foodNum() const { return static_cast<int>(slots_.size()); }
    const std::vector<model::HeroGmId>& dogfood() const { return dogfood_; }
    const std::vector<SoulPick>& catfood() const { return catfood_; }
    const QKArray<std::shared_ptr<model::CardRole>>& roleList() const { return roleList_; }
    const model::ItemList& soulList() const { return soulList_; }

private:
    /// A filled place: a hero's instance id or a soul's goods id.
    struct Slot {
        int kind = kHeroes;
        std::int64_t id = 0;
    };
    void buildLists();
    /// The lists as the test driver reads them: goods ids of the souls, instance ids of the heroes.
    Value soulIds() const;
    Value heroIds() const;
    void removeSlot(int kind, std::int64_t id);
    void drawSlots();
    void drawSlot(int place);
    void tapSlot(int place);
    SoulPick* soulRecord(int itemId);
    bool soulHeroInMainLineup(int itemId) const;
    void lookTabs();
    void announce(bool add, std::int64_t id);

    int selectType_ = kSouls;
    QKArray<std::shared_ptr<model::CardRole>> roleList_;
    model::ItemList soulList_;
    std::vector<model::HeroGmId> dogfood_;
    std::vector<SoulPick> catfood_;
    std::vector<Slot> slots_;
    RefundPercents percents_;
};

}  // namespace nf::retirement

#pragma once
// The pet of a line-up: the pets that may serve the line-up type three to a row (the one serving it first, none that
// serves the other half of a double line-up), and the pane of the chosen pet (EudemonPetdressLayer).
#include <cstdint>
#include <memory>
#include <optional>

#include "game/common/BaseLayer.h"
#include "game/common/kit/RowList.h"
#include "game/features/pets/EudemonManager.h"

namespace nf::pets {

class EudemonPetdressLayer;

class RoleEudemonInfoLayer final : public BaseLayer {
public:
    static constexpr std::string_view kPath = "logic.Eudemon.RoleEudemonInfoLayer";
    static constexpr std::string_view kLayout = "pets/PetListLayer";
    static constexpr int kPerRow = 3, kMinRows = 5;
    static constexpr float LIST_ITEM_HEIGHT = 150, kCellStep = 145;

    RoleEudemonInfoLayer();
    void initUI(const WidgetPtr& ui) override;
    void registerEvents() override;
    void onShow() override;

    void setData(int lineupType);
    void openEudemonDetail(const PetPtr& pet);
    /// A tap on a listed pet.
    void select(std::int64_t id);
    /// Closes the popup with its animations.
    void leave();

    const PetList& pets() const { return eudemonList_; }
    std::optional<std::int64_t> selected() const { return selected_; }
    int rows() const;
    EudemonPetdressLayer* pane() const { return pane_.get(); }

private:
    void fill(QKWidget& cell, int index);

    int fightType_ = 1;
    std::int64_t fightEudemonId_ = 0;
    PetList eudemonList_;
    std::optional<std::int64_t> selected_;
    kit::RowList list_;
    std::shared_ptr<EudemonPetdressLayer> pane_;
    bool shown_ = false;
    /// The closing animation is playing.
    bool leaving_ = false;
};

/// The pane of one pet for a line-up: put it on, take it off, replace the pet serving now, develop it; without a pet
/// the ways to get one.
class EudemonPetdressLayer final : public BaseLayer {
public:
    static constexpr std::string_view kLayout = "pets/PetdressLayer";
    static constexpr int kAttrLabels = 5;

    EudemonPetdressLayer();
    void initUI(const WidgetPtr& ui) override;
    void onShow() override;

    void setData(const PetPtr& pet, int lineupType);
    void moveIn();
    void moveOut();
    /// 1 the line-up has no pet, 2 the chosen pet serves it, 3 another pet does.
    int showType() const { return showType_; }
    /// The ways to get a pet, once shown.
    const kit::RowList& ways() const { return ways_; }

private:
    void drawNode(QKWidget& node, CardEudemon& pet, bool narrow);
    void showWays();
    void assign(int action);

    PetPtr currEudemonInfo_;
    int fightType_ = 1;
    int showType_ = 1;
    std::string actStr_ = "tujing";
    bool isFirst_ = true;
    kit::RowList ways_;
    std::vector<std::string> showWay_;
};

}  // namespace nf::pets

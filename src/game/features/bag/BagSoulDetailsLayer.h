#pragma once
// The details of a stack of hero souls, and recruiting the hero once enough are held.
#include "game/features/bag/BagPane.h"

namespace nf::bag {

class BagSoulDetailsLayer final : public BagPane {
public:
    static constexpr std::string_view kLayout = "bag/BagSoulDetails";

    BagSoulDetailsLayer();
    void registerEvents() override;
    void setData(const model::ItemPtr& item) override;
    void refreshUI() override;
    int soulId() const { return id_; }

    /// Applies the recruit state to the button and answers whether recruiting is possible.
    bool isRecruitEnabled(const model::GameItem& item);

private:
    void setRecruitButtonEnabled(bool enabled, bool hidden);

    int id_ = 0;
    bool expSoul_ = false;
};

}  // namespace nf::bag

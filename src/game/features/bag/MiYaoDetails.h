#pragma once
// The bag's pane of a free secret key: its icon, name, level and description; study opens the key screen on it.
// Once the key is set into a book the pane hides its details.
#include <cstdint>
#include <optional>

#include "game/features/bag/BagPane.h"

namespace nf::bag {

class MiYaoDetails final : public BagPane {
public:
    static constexpr std::string_view kLayout = "bag/MiYaoDetails";
    /// The key screen's fourth argument when no key is shown.
    static constexpr std::int64_t kNoKey = 1;

    MiYaoDetails();
    void registerEvents() override;
    void setEntry(const model::BagEntry& entry) override;
    void refreshUI() override;
    std::optional<std::int64_t> shownId() const { return shown_; }

private:
    void yanxiButtonClickHandle();

    std::optional<std::int64_t> given_, shown_;
};

}  // namespace nf::bag

#pragma once
// The bag's pane of a free sky book: its icon with the breakthrough stars, name, level, description and the gems in
// its two holes; study opens the sky-book screen on the book's essentials.
#include <cstdint>
#include <optional>

#include "game/features/bag/BagPane.h"

namespace nf::bag {

class SkyBookDetailsLayer final : public BagPane {
public:
    static constexpr std::string_view kLayout = "bag/SkyBookDetails";
    static constexpr int kStudyTab = 2;

    SkyBookDetailsLayer();
    void registerEvents() override;
    void setEntry(const model::BagEntry& entry) override;
    void refreshUI() override;
    std::optional<std::int64_t> shownId() const { return id_; }

private:
    void yanxiButtonClickHandle();

    std::optional<std::int64_t> id_;
};

}  // namespace nf::bag

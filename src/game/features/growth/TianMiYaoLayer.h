#pragma once
// The secret keys: the key chosen (paged through every key held) with its level, where it is set and what its level
// gives, the next level's cost, and the buttons to set it into the book the screen was opened for, take that book's
// key out and raise the key a level.
#include <optional>
#include <string_view>

#include "game/features/growth/SkyBookScreen.h"

namespace nf::growth {

class TianMiYaoLayer final : public SkyBookScreen {
public:
    static constexpr std::string_view kPath = "logic.tianshu.TianMiYaoLayer";
    TianMiYaoLayer() : SkyBookScreen("TianMiYaoLayer") {}

    /// The book the keys go into (none from the bag), a page (unused), a mode (unused) and the key shown first (an id
    /// that names no key shows the first).
    void setData(std::optional<std::int64_t> bookId, std::optional<int> tab, int mode, std::int64_t keyId);
    std::int64_t keyShown() const { return keyId_; }

protected:
    Content content() override;

private:
    std::int64_t keyId_ = 0;
};

}  // namespace nf::growth

#pragma once
// The notice of a bond that has just become active: a toast with the bond's title. Bond toasts and plain toasts
// never replace one another. Titles announced within one update share one toast; a batch of bonds opened together
// (an assist change) comes one toast after another.
#include <optional>
#include <string>
#include <vector>

#include "game/common/ToastMessage.h"

namespace nf {

class FateMessage final : public ToastMessage {
public:
    static constexpr std::string_view kLayout = "common/FateMessage";
    explicit FateMessage(int showType = TYPE_MOVE_TO_UP);
};

/// Announces a bond title; every title announced before the next update ends up in one toast, joined by "、", each
/// once. Further arguments of the callers have no effect.
void fateMessage(const std::string& title, std::optional<int> showType = std::nullopt);
/// Announces a batch of titles, one toast each, 400 ms apart; a title given twice is shown once.
void fateMessageDelay(const std::vector<std::string>& titles);
/// Shows one bond toast now.
FateMessage* showFateToast(const std::string& text, int showType = ToastMessage::TYPE_MOVE_TO_UP);

}  // namespace nf

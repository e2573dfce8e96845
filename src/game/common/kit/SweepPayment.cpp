/*
 * Splits a sweep's cost into a covered part and a sycee remainder, then lets the sending through
 * by that split.
 */
#include "game/common/kit/SweepPayment.h"

#include <algorithm>

#include "game/common/DialogHost.h"
#include "game/common/kit/ConfirmDialog.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"

namespace nf::kit {

SweepPayment sweepPayment(int count, int freePerDay, int usedToday, int cards) {
    // With 3 free, 5 used and 4 cards, covered is 0 + 4; a count of 10 then leaves 6.
    const int covered = std::max(0, freePerDay - usedToday) + std::max(0, cards);
    return {covered, std::max(0, count - covered)};
}

void paySweep(int count, const SweepPayment& payment, int price, const Remind& remind, std::string_view confirmKey,
              std::function<void()> send, bool askForOne) {
    if (payment.shortfall <= 0) return send();
    // The count decides here, not the shortfall: 5 sweeps with 4 covered still ask, for one price.
    if (count <= 1 && !askForOne) {
        if (dialogHost().isEnoughSycee(price)) send();
        return;
    }
    const int total = price * payment.shortfall;
    const auto pay = [total, send] {
        if (dialogHost().isEnoughSycee(total)) send();
    };
    ConfirmDialog::ask(remind, {.msg = data::stringUtils::format(data::text(confirmKey), total)}, pay);
}

}  // namespace nf::kit

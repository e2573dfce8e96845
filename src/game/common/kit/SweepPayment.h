#pragma once
// What pays for a sweep, for the campaign's stages, the tower's side stages and the cave: the day's free sweeps
// first, then sweep cards, then sycee at a price a sweep. Sycee for more than one sweep asks first, unless the
// player ticked do-not-remind.
//
//     const auto pay = kit::sweepPayment(n, freePerDay, usedToday, cardsHeld / cardsPerSweep);
//     kit::paySweep(n, pay, price, kit::Remind::stored("quick_need_money_tip"),
//                   "missionDetail_sweep_times", [this, n] { send(n); });
#include <functional>
#include <string_view>

namespace nf::kit {

class Remind;

struct SweepPayment {
    /// Sweeps that free sweeps and cards pay for.
    int covered = 0;
    /// Sweeps left to pay in sycee (0 when covered).
    int shortfall = 0;
};

/// Free sweeps left are never below 0: sweeps used beyond them do not use up the cards.
SweepPayment sweepPayment(int count, int freePerDay, int usedToday, int cards);

/// Sends once paid: covered at once; one sweep in sycee after the sycee check alone; several after the confirmation
/// (or at once when silenced) and the sycee check. A shortage of sycee opens its remedy and sends nothing.
/// confirmKey: the confirmation's text, given the total sycee. askForOne: a single sweep in sycee asks as well (the
/// tower's side stages).
void paySweep(int count, const SweepPayment& payment, int price, const Remind& remind, std::string_view confirmKey,
              std::function<void()> send, bool askForOne = false);

}  // namespace nf::kit

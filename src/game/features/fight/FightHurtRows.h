#pragma once
// The damage table's rows, written once for the fights the client computes and for the server's battles: each
// side's fighters fill its six rows (five heroes and a pet panel) in grid order, each with its head, its quality
// frame, its damage and a bar that fills to its share of the largest damage.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/Scope.h"
#include "framework/core/Timers.h"

namespace nf {
class QKWidget;
}

namespace nf::fight {

/// A fighter as the table shows it: head picture, quality, and whether it is a pet (a pet's head is mirrored).
struct HurtHead {
    std::string head;
    int quality = 1;
    bool pet = false;
};

/// One listed fighter: its grid slot and the damage it dealt.
struct HurtPair {
    int slot = 0;
    double damage = 0;
};

/// Which row (1 to 12) each shown fighter takes: own slots 0-8 and 18 fill rows 1 to 6, enemy slots 9-17 and 19
/// rows 7 to 12, in ascending slot order; a fighter without a head takes no row, nor does one past its side's six.
struct HurtRowPlan {
    struct Row {
        int row = 0;
        HurtPair pair;
        HurtHead head;
    };
    std::vector<Row> rows;
    /// The rows left empty, to hide.
    std::vector<int> hidden;
    double maxHurt = 0;
};
HurtRowPlan planHurtRows(std::vector<HurtPair> pairs, const std::function<std::optional<HurtHead>(int slot)>& headOf);

/// A bar's fill: its damage over the largest, in whole percent rounded up; every damage 0 gives empty bars.
int hurtBarTarget(double damage, double maxHurt);

/// The twelve row panels of a damage table, each with "bg_role", "img_roleicon", "txt_shanghai" and "shanghai";
/// showing a plan fills them and runs each bar up in 30 steps of 30 ms.
class HurtRows {
public:
    static constexpr int kRows = 12, kSteps = 30;
    static constexpr double kStepMs = 30;

    /// rowPanel(r): the panel of row r (1 to 12).
    HurtRows(const Scope& owner, std::function<QKWidget*(int row)> rowPanel);
    void show(const HurtRowPlan& plan);
    /// Stops the bars' timers (the screen is closed).
    void stop();

private:
    const Scope* owner_;
    std::function<QKWidget*(int)> rowPanel_;
    std::vector<TimerId> timers_;
};

}  // namespace nf::fight

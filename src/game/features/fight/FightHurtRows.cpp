/*
 * Turns a fight's damage list into the filled rows of a damage table. planHurtRows decides,
 * without touching a widget, which fighter takes which row and which rows stay empty;
 * HurtRows::show then applies that plan to the panels that rowPanel_ hands out. Each filled bar
 * runs on its own timer, whose id is kept in timers_ until stop removes it.
 */
#include "game/features/fight/FightHurtRows.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Director.h"
#include "framework/core/Game.h"
#include "game/common/ScreenFunctions.h"
#include "game/data/QualityUtil.h"
#include "widgets/QKImage.h"
#include "widgets/QKLabel.h"
#include "widgets/QKLoadingBar.h"

namespace nf::fight {

namespace {
constexpr int kOwnFirst = 1, kEnemyFirst = 7, kRowsPerSide = 6;

bool ownSide(int slot) { return slot <= 8 || slot == 18; }

template <class T>
T* childOf(QKWidget& parent, std::string_view name) {
    return dynamic_cast<T*>(Director::getChildByPath(&parent, name));
}
}  // namespace

HurtRowPlan planHurtRows(std::vector<HurtPair> pairs, const std::function<std::optional<HurtHead>(int)>& headOf) {
    HurtRowPlan plan;
    // The largest damage is taken over the whole list, so a fighter who later gets no row still
    // sets the scale of the bars.
    for (const HurtPair& p : pairs) plan.maxHurt = std::max(plan.maxHurt, p.damage);
    std::stable_sort(pairs.begin(), pairs.end(), [](const HurtPair& a, const HurtPair& b) { return a.slot < b.slot; });
    int own = kOwnFirst, enemy = kEnemyFirst;
    for (const HurtPair& p : pairs) {
        if (p.slot < 0 || p.slot > 19) continue;
        // A reference to the side's own counter, so the ++next below advances it only once a row
        // is really taken and skipped fighters leave no gap.
        int& next = ownSide(p.slot) ? own : enemy;
        const int last = (ownSide(p.slot) ? kOwnFirst : kEnemyFirst) + kRowsPerSide - 1;
        if (next > last) continue;  // six rows a side: a seventh fighter would land in the other side's rows
        auto head = headOf(p.slot);
        if (!head) continue;
        plan.rows.push_back({next, p, *head});
        ++next;
    }
    // own now stands on the first free row: with two own fighters it is 3, so rows 3 to 6 are
    // hidden.
    for (int r = own; r < kOwnFirst + kRowsPerSide; ++r) plan.hidden.push_back(r);
    for (int r = enemy; r < kEnemyFirst + kRowsPerSide; ++r) plan.hidden.push_back(r);
    return plan;
}

int hurtBarTarget(double damage, double maxHurt) {
    if (maxHurt <= 0) return 0;
    // Rounding up keeps a small share visible: 1 of 300 is 0.33 percent and gives 1.
    return int(std::ceil(damage / maxHurt * 100));
}

HurtRows::HurtRows(const Scope& owner, std::function<QKWidget*(int)> rowPanel)
    : owner_(&owner), rowPanel_(std::move(rowPanel)) {}

void HurtRows::stop() {
    if (auto* director = Game::current().find<Director>())
        for (TimerId id : timers_) director->timers().remove(id);
    timers_.clear();
}

void HurtRows::show(const HurtRowPlan& plan) {
    // Timers of an earlier plan go first, or they would keep moving the same bars against the new
    // ones.
    stop();
    for (int r : plan.hidden)
        if (QKWidget* row = rowPanel_(r)) row->setVisible(false);
    for (const auto& shown : plan.rows) {
        QKWidget* row = rowPanel_(shown.row);
        if (!row) continue;
        row->setVisible(true);
        if (auto* frame = childByPath<QKImage>(*row, "bg_role"))
            frame->setTexture(data::GetColorIconByQuality(shown.head.quality));
        if (auto* head = childByPath<QKImage>(*row, "img_roleicon")) {
            head->setTexture(shown.head.head);
            head->setFlipX(shown.head.pet);
        }
        if (auto* text = childByPath<QKLabel>(*row, "txt_shanghai")) text->setText(shown.pair.damage);
        auto* bar = childByPath<QKLoadingBar>(*row, "shanghai");
        if (!bar) continue;
        bar->setPercent(0);
        const int target = hurtBarTarget(shown.pair.damage, plan.maxHurt);
        // The callback counts its own ticks here; for a target of 60 the bar stands at 20 after
        // tick 10 and at 60 after tick 30.
        auto step = std::make_shared<int>(0);
        timers_.push_back(the<Director>().addTimer(*owner_, kStepMs, kSteps, nullptr, [bar, target, step](double) {
            ++*step;
            bar->setPercent(float(target) * float(*step) / kSteps);
        }));
    }
}

}  // namespace nf::fight

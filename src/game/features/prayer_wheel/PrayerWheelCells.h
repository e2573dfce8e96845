#pragma once
// What the prayer wheel's screens share: a reward drawn into a pool cell or a wheel slot (quality frame, icon, count,
// the badge of its kind, the fragment mark), the pools laid out four to a row from a cell template, the reward a
// slot shows, and the rules of the wheel that a test can call without a screen.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "game/features/prayer_wheel/LangHuanManager.h"

namespace nf {
class BaseLayer;
class QKWidget;
}  // namespace nf

namespace nf::prayer_wheel {

/// Degrees of the wheel per slot.
inline constexpr int UNIT_ANGLE = 45;
/// The rotation that brings slot 1-8 under the pointer: ((10 - slot) × 45) mod 360.
int stopAngle(int slot);
/// The prayers of the multiple-prayer button: the items held when 1 < held < 10, else 10.
int multiplePrayers(int held);
/// Every slot 1 to 8 holds a reward.
bool wheelFull(const std::map<int, Selection>& selection);
/// The time left as days, hours and minutes (`common_time_3`), or `treasureMain_tiemout` once none is left.
std::string timeLeftText(long long seconds);

/// The pool of a kind: 1 the top pool, any other the fine pool. Null before the first configuration.
const std::map<int, PoolReward>* poolOfKind(int kind);
/// The pool reward a slot's record stands for; a record whose reward is in neither pool loses it and is free.
const PoolReward* slotReward(Selection& record);

/// Draws a reward into a cell or slot: the frame on `frame` (the tap target), the icon, the count on `count`, the
/// badge of its kind and the fragment mark. No reward hides them all.
void drawReward(QKWidget& cell, std::string_view frame, std::string_view count, const PoolReward* reward);

/// The pools' grids on a screen: the template `panel_jiangli1` is taken out of `panel_jipin`, and each draw clones it
/// once per reward, four to a row from the top left, walking the pool by ascending reward id.
class PoolGrids {
public:
    using CellHook = std::function<void(QKWidget& cell, const PoolReward& reward)>;

    PoolGrids() = default;
    explicit PoolGrids(BaseLayer& screen);
    /// Draws the pool of a kind into its grid; the hook binds and marks each cell.
    void draw(int kind, const CellHook& hook);
    /// The cell of a reward in the grid of a kind (its tag is the reward id), or null.
    QKWidget* cellOf(int kind, int rewardId) const;
    /// The cells drawn in the grid of a kind.
    int cells(int kind) const;

private:
    QKWidget* grid(int kind) const;
    BaseLayer* screen_ = nullptr;
    std::shared_ptr<QKWidget> template_;
    engine::Vec2 origin_{};  // from the grid's top left, y down
};

}  // namespace nf::prayer_wheel

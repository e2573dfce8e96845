#pragma once
// The attack-order strip of the fight's and the battle's controls: up to five heads, one per coming action, each
// known by the key its controls tell actions apart by. A head still listed slides to its new place, a new one comes
// from its start point and takes a free slot when it arrives, and a head no longer listed goes.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "framework/core/Scope.h"

namespace nf {
class QKImage;
}

namespace nf::fight {

class OrderStrip {
public:
    static constexpr double kTweenSeconds = 0.3;
    static constexpr float kStartBelow = 30;

    struct Entry {
        std::string key;
        /// The grid slot of the fighter the head stands for.
        int slot = 0;
        /// Where a new head starts (30 below its place when absent).
        std::optional<engine::Vec2> from;
        /// Makes the head, on the controls' layer.
        std::function<std::shared_ptr<QKImage>()> make;
    };

    /// placeOf(k): the point of place k (1 to 5) on the controls' layer; owner ends what arrives after it.
    OrderStrip(const Scope& owner, std::function<engine::Vec2(int place)> placeOf);
    /// Shows the order: the first five entries at places 1 to 5.
    void update(const std::vector<Entry>& order);
    /// The heads by place (1 to 5): the slot of the fighter, or none.
    std::vector<std::optional<int>> slots() const;
    /// Takes every head away.
    void clear();

private:
    struct Head {
        std::string key;
        int slot = 0;
        std::weak_ptr<QKImage> icon;
        int place = 0;
        bool stale = false;
    };
    void move(const Entry& entry, int place);

    const Scope* owner_;
    std::function<engine::Vec2(int)> placeOf_;
    std::vector<std::shared_ptr<Head>> heads_;
};

}  // namespace nf::fight

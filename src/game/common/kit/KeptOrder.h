#pragma once
// The order of a list kept while it shows: sorted as it opens (or turns to another day or tab), after that each row
// keeps its place as its state changes, and one new to the list comes last. A goal just claimed, or a piece just
// strengthened, stays where the player tapped it, and the row under his finger is still the one he meant.
//
//     order_.arrange(sorted, [](const Goal& g) { return g.id; }, [&](const Goal& g) { shown_.push_back(g); });
//     ...
//     order_.reset();  // the player chose another tab: the next arrange takes the sorted order
#include <algorithm>
#include <vector>

namespace nf::kit {

template <class Id>
class KeptOrder {
public:
    /// Forgets the order: the next arrange shows the list as sorted.
    void reset() { ids_.clear(); }
    bool empty() const { return ids_.empty(); }

    /// Hands each item of a freshly sorted list to `emit`, in the kept order: the items shown before in their places,
    /// then the others in their sorted order; an item gone from the list leaves its place. The order becomes the one
    /// emitted.
    template <class Range, class IdOf, class Emit>
    void arrange(const Range& sorted, IdOf idOf, Emit emit) {
        std::vector<Id> next;
        for (const Id& id : ids_)
            for (const auto& item : sorted)
                if (idOf(item) == id) {
                    emit(item);
                    next.push_back(id);
                    break;
                }
        for (const auto& item : sorted)
            if (std::find(ids_.begin(), ids_.end(), idOf(item)) == ids_.end()) {
                emit(item);
                next.push_back(idOf(item));
            }
        ids_ = std::move(next);
    }

private:
    std::vector<Id> ids_;
};

}  // namespace nf::kit

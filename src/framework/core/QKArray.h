#pragma once
// The ordered collection of the client: a double-ended array with 1-based positions, where -1 means "not there".
//
// Elements occupy the slots head() to tail() - 1; adding at the front lowers head below 1, and positions count from
// the current first element whatever head is. Adding an absent value (a null pointer) does nothing, so the array
// never holds a gap. Game lists are sorted with sort(), a quicksort whose exact steps decide the order of elements
// that compare equal; screens show that order, so it must not be replaced by std::sort (which also forbids the
// non-strict comparators that game code passes).
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/core/Random.h"

namespace nf {

namespace detail {
template <class T>
bool isAbsent(const T& value) {
    if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>) {
        return value == nullptr;
    } else if constexpr (requires { value == nullptr; }) {
        return value == nullptr;  // smart pointers and std::function
    } else {
        return false;
    }
}
}  // namespace detail

template <class T>
class QKArray {
public:
    /// Answers whether an element stands before the pivot.
    using Comparator = std::function<bool(const T& element, const T& pivot)>;

    QKArray() = default;
    QKArray(std::initializer_list<T> values) {
        for (const auto& v : values) pushBack(v);
    }

    int length() const { return static_cast<int>(items_.size()); }
    int size() const { return length(); }
    int count() const { return length(); }
    bool empty() const { return items_.empty(); }
    int head() const { return head_; }
    int tail() const { return head_ + length(); }

    /// Walks the slots that existed when it was made, reading each when its turn comes: elements added later are
    /// not visited, and removing the current element shifts the next one into its slot, so that one is skipped.
    class Iterator {
    public:
        /// The next element, or null at the end.
        const T* next() {
            if (++slot_ >= tail_) return nullptr;
            const T* value = owner_->slot(slot_);
            if (!value) tail_ = slot_;  // an emptied slot ends the walk
            return value;
        }

    private:
        friend class QKArray;
        Iterator(const QKArray* owner) : owner_(owner), slot_(owner->head_ - 1), tail_(owner->tail()) {}
        const QKArray* owner_;
        int slot_, tail_;
    };
    Iterator iterator() const { return Iterator(this); }

    /// The element in a storage slot (head() to tail() - 1), or null.
    const T* slot(int s) const {
        const int i = s - head_;
        return i >= 0 && i < length() ? &items_[static_cast<std::size_t>(i)] : nullptr;
    }

    /// The lowest position holding value, or -1.
    int indexOf(const T& value) const {
        for (int i = 0; i < length(); ++i)
            if (items_[static_cast<std::size_t>(i)] == value) return i + 1;
        return -1;
    }

    /// Removes deleteCount elements from pos and inserts values there. pos is clamped to 1..length+1; removing past
    /// the end trims the tail, so splice(length + 1, d) drops the last d elements.
    void splice(int pos, int deleteCount, std::vector<T> values = {}) {
        std::erase_if(values, [](const T& v) { return detail::isAbsent(v); });
        if (items_.empty()) {
            for (auto& v : values) items_.push_back(std::move(v));
            return;
        }
        const int n = length(), k = static_cast<int>(values.size());
        const int p = pos > n + 1 ? n + 1 : (pos < 1 ? 1 : pos);
        std::deque<T> result;
        for (int i = 1; i < p; ++i) result.push_back(std::move(items_[static_cast<std::size_t>(i - 1)]));
        for (auto& v : values) result.push_back(std::move(v));
        for (int i = p + deleteCount; i <= n; ++i) result.push_back(std::move(items_[static_cast<std::size_t>(i - 1)]));
        const long newLength = std::max(0L, static_cast<long>(n) + k - deleteCount);
        while (static_cast<long>(result.size()) > newLength) result.pop_back();
        items_ = std::move(result);
    }
    void insertAt(int pos, T value) { splice(pos, 0, {std::move(value)}); }

    void push(T value) { pushBack(std::move(value)); }
    void pushBack(T value) {
        if (!detail::isAbsent(value)) items_.push_back(std::move(value));
    }
    /// Appends every element of another array, in its order.
    void pushBack(const QKArray& other) {
        const std::deque<T> copy = other.items_;  // other may be this array
        for (const auto& v : copy) items_.push_back(v);
    }
    void push(const QKArray& other) { pushBack(other); }
    void pushFront(T value) {
        if (detail::isAbsent(value)) return;
        items_.push_front(std::move(value));
        --head_;
    }
    /// Puts each element of another array before the first, in its order: they end up reversed at the front.
    void pushFront(const QKArray& other) {
        const std::deque<T> copy = other.items_;
        for (const auto& v : copy) pushFront(v);
    }
    void assign(T value) {
        clearItems();
        pushBack(std::move(value));
    }
    void assign(const QKArray& other) {
        if (&other == this) return;
        clearItems();
        pushBack(other);
    }

    std::optional<T> pop() { return popFront(); }
    std::optional<T> popFront() {
        if (items_.empty()) return std::nullopt;
        T value = std::move(items_.front());
        items_.pop_front();
        ++head_;
        return value;
    }
    std::optional<T> popBack() {
        if (items_.empty()) return std::nullopt;
        T value = std::move(items_.back());
        items_.pop_back();
        return value;
    }
    const T* front() const { return items_.empty() ? nullptr : &items_.front(); }
    const T* back() const { return items_.empty() ? nullptr : &items_.back(); }
    T* front() { return items_.empty() ? nullptr : &items_.front(); }
    T* back() { return items_.empty() ? nullptr : &items_.back(); }

    /// The element at a 1-based position, or null outside 1..length.
    const T* objectAt(int pos) const { return slot(head_ + pos - 1); }
    T* objectAt(int pos) { return const_cast<T*>(std::as_const(*this).objectAt(pos)); }
    const T* getObjectAt(int pos) const { return objectAt(pos); }
    T* getObjectAt(int pos) { return objectAt(pos); }

    void removeObjectAt(int pos) {
        if (pos >= 1 && pos <= length()) splice(pos, 1);
    }
    /// Removes the first occurrence only.
    void removeObject(const T& value) {
        const int pos = indexOf(value);
        if (pos != -1) removeObjectAt(pos);
    }
    void clear() {
        items_.clear();
        head_ = 1;
    }
    void swap(int i, int j) {
        if (i < 1 || j < 1 || i > length() || j > length()) return;
        std::swap(items_[static_cast<std::size_t>(i - 1)], items_[static_cast<std::size_t>(j - 1)]);
    }

    /// Quicksort of positions lo..hi with the last element as pivot (Lomuto partition): each element for which
    /// cmp(element, pivot) holds is swapped forward in scan order, then the pivot goes after them.
    void qsort(int lo, int hi, const Comparator& cmp) {
        // Partitions touch disjoint ranges, so recursing on the smaller side and looping on the larger gives the
        // same order as plain recursion, without recursing as deep as the length on sorted input.
        while (lo < hi) {
            const T& pivot = items_[static_cast<std::size_t>(hi - 1)];
            int i = lo - 1;
            for (int j = lo; j < hi; ++j) {
                if (cmp(items_[static_cast<std::size_t>(j - 1)], pivot)) swap(++i, j);
            }
            swap(i + 1, hi);
            const int q = i + 1;
            if (q - lo < hi - q) {
                qsort(lo, q - 1, cmp);
                lo = q + 1;
            } else {
                qsort(q + 1, hi, cmp);
                hi = q - 1;
            }
        }
    }
    void sort(const Comparator& cmp) { qsort(1, length(), cmp); }
    /// Sorts with element <= pivot.
    void sort() {
        qsort(1, length(), [](const T& a, const T& b) { return a <= b; });
    }

    /// Swaps each position i with a later one drawn uniformly from i+1..length, so no element keeps its place.
    void shuffle(Random& random) {
        for (int i = 1; i < length(); ++i) swap(i, random.range(i + 1, length()));
    }

    // Range-for over the current elements (not safe against removal; use iterator() for that).
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }

    bool operator==(const QKArray& other) const { return items_ == other.items_; }

private:
    void clearItems() {
        items_.clear();
        head_ = 1;
    }

    std::deque<T> items_;
    int head_ = 1;
};

template <class T>
using ZQArray = QKArray<T>;

}  // namespace nf

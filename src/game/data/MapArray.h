#pragma once
// A keyed ordered array: rows in order plus an index from key to row. Static tables keep their rows in it in file
// order; managers keep keyed lists in it too. Rows are shared, never copied, so a row found once stays valid while
// the caller holds its pointer from shared(), even after the array drops it.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "framework/core/QKArray.h"

namespace nf::data {

namespace detail {
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    std::size_t operator()(long long n) const { return std::hash<long long>{}(n); }
};
template <class Key, class T>
using Index =
    std::conditional_t<std::is_same_v<Key, std::string>, std::unordered_map<std::string, T*, KeyHash, std::equal_to<>>,
                       std::unordered_map<Key, T*>>;
}  // namespace detail

template <class T, class Key = int>
class MapArray {
public:
    using LookupKey = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, Key>;

    /// The row filed under the key, or nullptr.
    T* objectByID(LookupKey key) const {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : it->second;
    }
    bool contains(LookupKey key) const { return index_.find(key) != index_.end(); }

    /// Appends the row and files it under the key. A key filed already keeps its first row.
    T& pushbyid(const Key& key, std::shared_ptr<T> row) {
        T& ref = *row;
        index_.try_emplace(key, &ref);
        rows_.push_back(std::move(row));
        return ref;
    }
    /// Appends the row and files it under its own id.
    T& push(std::shared_ptr<T> row) {
        const Key key = row->id;
        return pushbyid(key, std::move(row));
    }
    /// Puts the row first and files it under its own id.
    T& pushFront(std::shared_ptr<T> row) {
        T& ref = *row;
        index_.try_emplace(row->id, &ref);
        rows_.insert(rows_.begin(), std::move(row));
        return ref;
    }
    T& pushBack(std::shared_ptr<T> row) { return push(std::move(row)); }
    /// Files a further key for a row already in the array (tables looked up by a composite number).
    void fileKey(const Key& key, T& row) { index_.try_emplace(key, &row); }
    /// Replaces the index with one built from `keyOf` of each row; the first row of a key wins.
    template <class F>
    void reindex(F keyOf) {
        index_.clear();
        for (auto& row : rows_) index_.try_emplace(keyOf(*row), row.get());
    }

    void removeById(LookupKey key) {
        const auto it = index_.find(key);
        if (it == index_.end()) return;
        T* row = it->second;
        index_.erase(it);
        eraseRow(row);
    }
    void removeInMapList(const T& row) {
        for (auto it = index_.begin(); it != index_.end();) it = it->second == &row ? index_.erase(it) : std::next(it);
        eraseRow(&row);
    }
    void clear() {
        rows_.clear();
        index_.clear();
    }

    /// Reorders the rows with the game's own sort (QKArray's, whose steps decide the order of equal rows); keys
    /// still find their rows.
    template <class Before>
    void sort(Before before) {
        QKArray<std::shared_ptr<T>> array;
        for (auto& row : rows_) array.pushBack(row);
        array.sort([&](const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) { return before(*a, *b); });
        rows_.assign(array.begin(), array.end());
    }

    std::size_t size() const { return rows_.size(); }
    std::size_t length() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    /// The row at a position counted from 1, or nullptr.
    T* objectAt(std::size_t position) const {
        return position >= 1 && position <= rows_.size() ? rows_[position - 1].get() : nullptr;
    }
    T* getObjectAt(std::size_t position) const { return objectAt(position); }
    T* front() const { return rows_.empty() ? nullptr : rows_.front().get(); }
    T* back() const { return rows_.empty() ? nullptr : rows_.back().get(); }
    /// Position from 1, or -1 when the row is not in the array.
    int indexOf(const T& row) const {
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (rows_[i].get() == &row) return int(i + 1);
        return -1;
    }
    /// The owning pointer of a row in the array (to keep it beyond a clear), or nullptr.
    std::shared_ptr<T> shared(const T& row) const {
        for (auto& r : rows_)
            if (r.get() == &row) return r;
        return nullptr;
    }

    /// Visits the rows by position; the range is fixed when begin() is called, so rows pushed while walking are not
    /// visited, and rows removed while walking end the walk early instead of reading past the end.
    class iterator {
    public:
        iterator(const std::vector<std::shared_ptr<T>>* rows, std::size_t i) : rows_(rows), i_(i) {}
        T& operator*() const { return *(*rows_)[i_]; }
        T* operator->() const { return (*rows_)[i_].get(); }
        iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator==(const iterator& other) const {
            const std::size_t n = rows_->size();
            return std::min(i_, n) == std::min(other.i_, n);
        }

    private:
        const std::vector<std::shared_ptr<T>>* rows_;
        std::size_t i_;
    };
    iterator begin() const { return iterator(&rows_, 0); }
    iterator end() const { return iterator(&rows_, rows_.size()); }

    void reserve(std::size_t n) {
        rows_.reserve(n);
        index_.reserve(n);
    }

private:
    void eraseRow(const T* row) {
        const auto it = std::find_if(rows_.begin(), rows_.end(), [&](const auto& r) { return r.get() == row; });
        if (it != rows_.end()) rows_.erase(it);
    }

    std::vector<std::shared_ptr<T>> rows_;
    detail::Index<Key, T> index_;
};

}  // namespace nf::data

#pragma once
// List and map helpers with the client's conventions: positions from 1, -1 for "not there".
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace nf::table {

/// Writes src into dest from position pos on (default: after the last element), overwriting, never shifting.
template <class T>
void insertTo(std::vector<T>& dest, const std::vector<T>& src, std::optional<int> pos = std::nullopt) {
    std::size_t at = pos && *pos >= 1 ? static_cast<std::size_t>(*pos - 1) : dest.size();
    if (dest.size() < at + src.size()) dest.resize(std::max(dest.size(), at + src.size()));
    for (const auto& v : src) dest[at++] = v;
}

/// The first position from `from` holding value, or -1.
template <class T, class V>
int indexOf(const std::vector<T>& list, const V& value, int from = 1) {
    for (std::size_t i = static_cast<std::size_t>(std::max(from, 1) - 1); i < list.size(); ++i)
        if (list[i] == value) return static_cast<int>(i) + 1;
    return -1;
}

/// The first position from `from` whose element holds value under key (records with has(key) and [key]), or -1.
template <class T, class K, class V>
int indexOfKey(const std::vector<T>& list, const K& key, const V& value, int from = 1) {
    for (std::size_t i = static_cast<std::size_t>(std::max(from, 1) - 1); i < list.size(); ++i)
        if (list[i].has(key) && list[i][key] == value) return static_cast<int>(i) + 1;
    return -1;
}

/// Removes occurrences of value walking from the last to the first; without `all`, only the last one.
template <class T, class V>
void removeItem(std::vector<T>& list, const V& value, bool all = false) {
    for (std::size_t i = list.size(); i-- > 0;) {
        if (!(list[i] == value)) continue;
        list.erase(list.begin() + static_cast<long>(i));
        if (!all) return;
    }
}

/// The distinct values, collected from the last position to the first.
template <class T>
std::vector<T> unique(const std::vector<T>& list) {
    std::vector<T> out;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (std::find(out.begin(), out.end(), *it) == out.end()) out.push_back(*it);
    return out;
}

template <class K, class V, class C>
std::optional<K> keyOfItem(const std::map<K, V, C>& record, const V& value) {
    for (const auto& [k, v] : record)
        if (v == value) return k;
    return std::nullopt;
}

template <class K, class V, class C>
std::vector<K> keys(const std::map<K, V, C>& record) {
    std::vector<K> out;
    for (const auto& [k, v] : record) out.push_back(k);
    return out;
}

template <class K, class V, class C>
std::vector<V> values(const std::map<K, V, C>& record) {
    std::vector<V> out;
    for (const auto& [k, v] : record) out.push_back(v);
    return out;
}

}  // namespace nf::table

#pragma once
// A repeated field of a message is absent when the server left it out; most readers take that as an empty list.
#include <optional>
#include <vector>

namespace nf {

template <class T>
const std::vector<T>& listOf(const std::optional<std::vector<T>>& field) {
    static const std::vector<T> none;
    return field ? *field : none;
}

}  // namespace nf

#pragma once
// What a connection last heard of a list of progress records (tasks, goals), kept in the session's marks under a
// prefix, so that a change the stand-in works out later is told once: a record it never heard of is new, a record
// whose progress moved has a new step, one that went from in progress to reached is finished.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Server.h"

namespace nf::server::tasks {

template <class Record>
struct ProgressChanges {
    std::vector<Record> added;
    std::vector<std::pair<int, int>> steps;  // id, new step
    std::vector<int> finished;
};

namespace detail {
// A record's state and step in one mark: states are 0 to 2.
constexpr std::int64_t kStates = 4;
inline std::string markOf(std::string_view prefix, int id) { return std::string(prefix) + std::to_string(id); }
}  // namespace detail

/// Forgets every record heard under the prefix, then notes the list as heard.
template <class Record>
void rememberProgress(Session& session, std::string_view prefix, const std::vector<Record>& records) {
    auto& marks = session.marks;
    const auto first = marks.lower_bound(prefix);
    auto last = first;
    while (last != marks.end() && last->first.starts_with(prefix)) ++last;
    marks.erase(first, last);
    for (const Record& r : records)
        marks[detail::markOf(prefix, r.taskid.value_or(0))] =
            std::int64_t(r.currstep.value_or(0)) * detail::kStates + r.state.value_or(0);
}

/// Forgets one record (claimed and gone from the list).
inline void forgetProgress(Session& session, std::string_view prefix, int id) {
    session.marks.erase(detail::markOf(prefix, id));
}

/// What changed since the list was last heard; the new list is then the one heard.
template <class Record>
ProgressChanges<Record> progressChanges(Session& session, std::string_view prefix, const std::vector<Record>& now) {
    ProgressChanges<Record> out;
    for (const Record& r : now) {
        const int id = r.taskid.value_or(0), state = r.state.value_or(0), step = r.currstep.value_or(0);
        const auto it = session.marks.find(detail::markOf(prefix, id));
        if (it == session.marks.end()) {
            out.added.push_back(r);
            continue;
        }
        const auto was = it->second;
        if (was / detail::kStates != step) out.steps.emplace_back(id, step);
        if (was % detail::kStates == 0 && state == 1) out.finished.push_back(id);
    }
    rememberProgress(session, prefix, now);
    return out;
}

}  // namespace nf::server::tasks

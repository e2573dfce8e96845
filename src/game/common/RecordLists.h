#pragma once
// The record lists of the timed mini-games, kept by record type: 1 the player's own records, 2 the server-wide
// records. Each reply tells its listeners the type and how many entries it appended (`newcount`).
//
// Two rules: the golden eggs append every reply to its type's list (their records screen pages both kinds); the
// treasure hunt and the wooden-man journey append own records page by page, replace the server-wide list whole
// (newcount 0) and give any other type an empty list that keeps nothing.
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace nf {

/// What a record reply brought: its type and the entries appended (0 for a replaced list and for an empty reply).
struct RecordArrival {
    int recordType = 0;
    int newcount = 0;
};

enum class RecordRule { AppendEvery, OwnPagesServerWhole };

template <class Record>
class RecordLists {
public:
    static constexpr int kOwn = 1, kServer = 2;

    explicit RecordLists(RecordRule rule = RecordRule::OwnPagesServerWhole) : rule_(rule) { reset(); }

    /// Takes a reply of a type; an absent list changes nothing but making the type's list exist.
    RecordArrival receive(int type, std::optional<std::vector<Record>> records) {
        std::vector<Record>& list = lists_[type];
        if (!records) return {type, 0};
        if (rule_ == RecordRule::AppendEvery || type == kOwn) {
            list.insert(list.end(), records->begin(), records->end());
            return {type, int(records->size())};
        }
        if (type == kServer) list = std::move(*records);
        return {type, 0};
    }
    /// The list of a type; empty for a type no reply named.
    const std::vector<Record>& list(int type) const {
        static const std::vector<Record> none;
        const auto it = lists_.find(type);
        return it == lists_.end() ? none : it->second;
    }
    /// How many a type holds: what a page request says it has.
    int held(int type) const { return int(list(type).size()); }
    void clear(int type) { lists_[type].clear(); }
    /// Two empty lists, own and server-wide, as at creation.
    void reset() {
        lists_.clear();
        lists_[kOwn];
        lists_[kServer];
    }

private:
    RecordRule rule_;
    std::map<int, std::vector<Record>> lists_;
};

}  // namespace nf

#pragma once
// A static data table: the rows of one compiled table file, in file order, filed under their id. Rows are const;
// a table's own class adds its finders and builds whatever indexes they need once, in bind().
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/core/QKArray.h"
#include "game/data/MapArray.h"
#include "game/data/TableFile.h"

namespace nf::data {

class BaseDataManager;

class TableBase {
public:
    virtual ~TableBase() = default;
    virtual const char* name() const = 0;
    virtual void load(TableReader& in) = 0;
    /// Runs once all start tables are loaded: builds indexes, may read other tables.
    virtual void bind(BaseDataManager&) {}
};

/// Rows are const, save in the one table the server rebuilds at run time (Mutable).
template <class Row, bool Mutable = false>
class StaticTable : public TableBase {
public:
    using Stored = std::conditional_t<Mutable, Row, const Row>;
    using Key = std::remove_cvref_t<decltype(Row::id)>;
    using LookupKey = typename MapArray<Stored, Key>::LookupKey;

    const char* name() const override { return Row::kTable; }

    void load(TableReader& in) override {
        const std::vector<int> plan = in.plan(Row::kColumns);
        const auto& columns = in.columns();
        rows_.clear();
        rows_.reserve(in.rowCount());
        for (std::size_t r = 0; r < in.rowCount(); ++r) {
            auto row = std::make_shared<Row>();
            for (std::size_t c = 0; c < plan.size(); ++c) {
                if (plan[c] < 0)
                    in.skip(columns[c].type);
                else
                    row->readColumn(std::size_t(plan[c]), in);
            }
            if constexpr (requires(Row & x) { x.finish(); }) row->finish();
            const Key key = row->id;
            rows_.pushbyid(key, std::move(row));
        }
        if (!in.atEnd()) in.fail("bytes left after the last row");
    }

    Stored* objectByID(LookupKey key) const { return rows_.objectByID(key); }
    Stored* objectAt(std::size_t position) const { return rows_.objectAt(position); }
    Stored* getObjectAt(std::size_t position) const { return rows_.objectAt(position); }
    Stored* front() const { return rows_.front(); }
    Stored* back() const { return rows_.back(); }
    int indexOf(const Row& row) const { return rows_.indexOf(row); }
    std::size_t size() const { return rows_.size(); }
    std::size_t length() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }

    /// Reorders the table for every later reader (two tables are read in another order than the file's).
    template <class Before>
    void sort(Before before) {
        rows_.sort(before);
    }

    /// Every row satisfying the predicate, in table order.
    template <class P>
    std::vector<const Row*> filter(P pred) const {
        std::vector<const Row*> out;
        for (const Row& row : rows_)
            if (pred(row)) out.push_back(&row);
        return out;
    }
    /// The same as a game array, for finders whose callers sort or splice the result.
    template <class P>
    QKArray<const Row*> filterArray(P pred) const {
        QKArray<const Row*> out;
        for (const Row& row : rows_)
            if (pred(row)) out.pushBack(&row);
        return out;
    }
    /// The first row in table order satisfying the predicate, or nullptr.
    template <class P>
    const Row* findFirst(P pred) const {
        for (const Row& row : rows_)
            if (pred(row)) return &row;
        return nullptr;
    }

protected:
    MapArray<Stored, Key> rows_;
};

}  // namespace nf::data

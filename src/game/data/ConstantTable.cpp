/*
 * Looks tunables up by text key and answers a missing row with 0 or an empty text, so callers need
 * no check of their own.
 */
#include "game/data/ConstantTable.h"

#include "game/data/BaseDataManager.h"
#include "game/data/StringUtil.h"

namespace nf::data {

namespace {
// Loaded with every start table before the player model exists.
const StartTables<ConstantTable> constantStartTables;
}  // namespace

// Parsed once at load, so getValue does no text parsing.
void ConstantRow::finish() { number = toNumber(value).value_or(0); }

double ConstantTable::getValue(std::string_view key) const {
    const ConstantRow* row = objectByID(key);
    return row ? row->number : 0;
}

const std::string& ConstantTable::getText(std::string_view key) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string kNone;
    const ConstantRow* row = objectByID(key);
    return row ? row->value : kNone;
}

int ConstantTable::getResID(std::string_view key) const {
    const ConstantRow* row = objectByID(key);
    return row ? row->res_id : 0;
}

const ConstantTable& ConstantData() { return db().table<ConstantTable>(); }

}  // namespace nf::data

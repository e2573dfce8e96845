#pragma once
// The emoticons: the code a player types, its picture or animation, and the button that the chat window offers.
#include <string>
#include <utility>
#include <vector>

#include "game/data/StaticTable.h"
#include "tables/SmileDataColumns.h"

namespace nf::chat {

struct SmileRow : data::SmileDataColumns {
    static constexpr int kAnimation = 1, kPicture = 2;
};
class SmileTable final : public data::StaticTable<SmileRow> {};

const SmileTable& SmileData();

/// Each row's markup under its code, in table order; a later row of a code replaces the earlier; rows of other kinds
/// have none.
std::vector<std::pair<std::string, std::string>> buildSmileConfig(const SmileTable& rows);

}  // namespace nf::chat

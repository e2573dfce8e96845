#pragma once
// The encounters' tunable numbers on the stand-in: a "ConstantData" value by key, or a fallback without its row.
#include <cstdlib>
#include <string>

#include "Server.h"
#include "common/ServerTables.h"
#include "tables/ConstantDataColumns.h"

namespace nf::server::encounters {

inline int constantOr(Server& server, const std::string& key, int fallback) {
    static const auto constants = readTable<data::ConstantDataColumns>(server.config().content);
    const auto it = constants.find(key);
    return it == constants.end() ? fallback : std::atoi(it->second.value.c_str());
}

}  // namespace nf::server::encounters

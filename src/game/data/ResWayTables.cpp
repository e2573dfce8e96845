/*
 * Splits each row's way text at underscores into positive ids, dropping everything else.
 */
#include "game/data/ResWayTables.h"

#include "game/data/StringUtil.h"

namespace nf::data {

void ResWayRow::finish() {
    ways.clear();
    for (const auto& id : stringToNumberTable(way, "_"))
        if (id && *id > 0) ways.push_back(static_cast<int>(*id));
}

}  // namespace nf::data

/*
 * Reads the emoticon table and turns its rows into pairs of typed code and markup, which a text
 * replacer can apply in order.
 */
#include "game/features/chat/SmileTable.h"

#include <algorithm>

#include "game/data/BaseDataManager.h"
#include "game/features/chat/NoticeTables.h"

namespace nf::chat {

const SmileTable& SmileData() { return data::db().table<SmileTable>(); }
const NoticeTable& NoticeData() { return data::db().table<NoticeTable>(); }

std::vector<std::pair<std::string, std::string>> buildSmileConfig(const SmileTable& rows) {
    std::vector<std::pair<std::string, std::string>> config;
    for (const auto& row : rows) {
        std::string markup;
        if (row.smile_type == SmileRow::kAnimation)
            markup = "<mc src=\"" + row.path + "\" play=\"auto\" anim=\"default\"/>";
        else if (row.smile_type == SmileRow::kPicture)
            markup = "<img src=\"" + row.path + "\"/>";
        else
            continue;
        // A repeated code keeps its first position but takes the newer markup: rows a, b, a give
        // a, b with the last a's markup. The linear search is what preserves table order.
        const auto it = std::find_if(config.begin(), config.end(), [&](const auto& c) { return c.first == row.name; });
        if (it != config.end())
            it->second = std::move(markup);
        else
            config.emplace_back(row.name, std::move(markup));
    }
    return config;
}

}  // namespace nf::chat

/*
 * Fills, merges and reads an ordered map of effect rates: an id without an entry counts as 0 in
 * sums but is reported as absent by the single lookup. Only parsing refills the key list, so later
 * edits to the map leave that list as it was.
 */
#include "game/model/EffectExtraData.h"

#include "game/data/GameLabels.h"
#include "game/data/StringUtil.h"

namespace nf::model {

namespace {
constexpr double kPercentShown = 100;
}

void EffectExtraData::init(std::string_view text) {
    auto parsed = data::GetAttrByStringForExtra(text);
    attribute = std::move(parsed.values);
    indexTable = std::move(parsed.keys);
    updatePower();
}

void EffectExtraData::setAttr(int id, std::optional<double> v) {
    if (v)
        attribute[id] = *v;
    else
        attribute.erase(id);
}

std::optional<double> EffectExtraData::getAttribute(int id) const {
    const auto it = attribute.find(id);
    if (it == attribute.end()) return std::nullopt;
    return it->second;
}

void EffectExtraData::add(const Map& map) {
    for (const auto& [id, v] : map) attribute[id] = value(id) + v;
}

void EffectExtraData::doMathAttData(const EffectExtraData& other, Combine fn) {
    for (const auto& [id, v] : other.attribute) attribute[id] = fn ? fn(value(id), v) : value(id) + v;
}

// `n` counts from 1 over the positive entries in ascending id order: with {3: 0, 5: 20, 9: 40}, n
// = 2 gives id 9, and n = 3 gives nothing.
std::optional<std::pair<int, double>> EffectExtraData::getAttributeByIndex(int n) const {
    int seen = 0;
    for (const auto& [id, v] : attribute) {
        if (v <= 0) continue;
        if (++seen == n) return std::pair{id, v};
    }
    return std::nullopt;
}

std::string EffectExtraData::displayString() const {
    std::string out;
    for (const auto& [id, v] : attribute)
        out += data::AttributeTypeStr(id) + "：" + data::shortNumber(v / kPercentShown) + "%,";
    return out;
}

}  // namespace nf::model

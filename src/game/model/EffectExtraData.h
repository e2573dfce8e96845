#pragma once
// Special-effect rates of one source (immunities, effects dealt, effects suffered), by effect id, in 1/10000.
// Unlike the attribute vector: any id, no clamping, no percent fold, and power is always 0.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nf::model {

class EffectExtraData {
public:
    using Map = std::map<int, double>;
    using Combine = double (*)(double own, double other);

    /// Parses "id_value|..." (nothing for "", "0" or no text), then updates the power.
    void init(std::string_view text);
    /// Sets one entry; an absent value removes it.
    void setAttr(int id, std::optional<double> value);
    void clone(const EffectExtraData& other) { attribute = other.attribute; }
    std::optional<double> getAttribute(int id) const;
    const Map& getAttribute() const { return attribute; }
    double value(int id) const { return getAttribute(id).value_or(0); }
    void updatePower() { power = 0; }
    long long getPower() const { return power; }
    void add(const Map& map);
    void setAddAttData(const EffectExtraData& other) { add(other.attribute); }
    void doMathAttData(const EffectExtraData& other, Combine fn = nullptr);
    void addAttr(int id, double value) { attribute[id] = this->value(id) + value; }
    void clear() {
        attribute.clear();
        power = 0;
    }
    bool isEmpty() const { return attribute.empty(); }
    std::optional<std::pair<int, double>> getAttributeByIndex(int n) const;
    const std::vector<int>& getIndexTable() const { return indexTable; }
    /// A log aid: each entry as "<name>：<value/100>%,".
    std::string displayString() const;

    Map attribute;
    std::vector<int> indexTable;
    long long power = 0;
};

}  // namespace nf::model

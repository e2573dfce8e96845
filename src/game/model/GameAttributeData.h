#pragma once
// An attribute vector: attribute type -> value, sparse, with a cached power and a scale factor for the flat values.
// A missing entry reads as 0, but "present with 0" is kept apart from "absent": the percent fold needs both entries
// present. Flat values are whole numbers; percentages are in 1/10000. Every layer of a hero, every total and the
// attributes of equipment, books and pets are such vectors.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nf::model {

class GameAttributeData {
public:
    using Map = std::map<int, double>;
    /// fn(own value or 0, other value) for doMathAttData; fn(other value, type) for setAttByMath.
    using Combine = std::function<double(double own, double other)>;
    using Transform = std::function<double(double other, int type)>;

    /// The vector operations cover types 1 .. kMax - 1.
    static constexpr int kMax = 34;
    /// Types 1..11 have their percentage partner 17 places higher.
    static constexpr int kFoldedTypes = 11;
    static constexpr int kPercentOffset = 17;
    static constexpr double kPercentUnit = 10000;

    /// Replaces the map and the type list by those of an attribute text ("1_1200|2_150"), then updates the power.
    void init(std::string_view text);
    /// Copies every entry of the other's map (keys above 33 too), then updates the power; the type list and the
    /// factor stay.
    void clone(const GameAttributeData& other);

    std::optional<double> getAttribute(int type) const;
    const Map& getAttribute() const { return attribute; }
    /// The entry or 0.
    double value(int type) const;
    const std::vector<int>& getIndexTable() const { return indexTable; }

    void updatePower();
    /// The power as last computed: the add operations leave it stale.
    long long getPower() const { return power; }

    /// The map becomes a + b for every type 1..33, all 33 entries present.
    void setAdd(const GameAttributeData& a, const GameAttributeData& b);
    /// Adds the other's present types 1..33, without a lower bound.
    void setAddAttData(const GameAttributeData& other);
    /// The same from a plain map; keys outside 1..33 are ignored.
    void add(const Map& map);
    void doMathAttData(const GameAttributeData& other, const Combine& fn = {});
    void setAttByMath(const GameAttributeData& other, const Transform& fn);
    /// Adds to one entry (any key), then clamps the result at 0.
    void addAttr(int type, double value);
    void clear();

    /// Folds the percentages of types 18..28 into types 1..11 where both entries are present.
    void refreshBypercent();
    /// Adds floor(base of the source × own percentage) to types 1..11; all 22 entries present afterwards.
    void refreshRoleAttrBypercent(const GameAttributeData& sourceBase);

    /// The n-th entry (from 1) above 0 in ascending type order.
    std::optional<std::pair<int, double>> getAttributeByIndex(int n) const;
    std::string displayString() const;
    /// Rescales the present non-zero flat values of types 1..17 from the current factor to f.
    void setFactor(double f);
    double getFactor() const { return factor; }

    /// The power rule of a map: floor(type 1 × 0.1 + each present type 2..15 × 0.5), in that order.
    static long long powerOf(const Map& map);

    Map attribute;
    std::vector<int> indexTable;
    long long power = 0;
    double factor = 1;
};

}  // namespace nf::model

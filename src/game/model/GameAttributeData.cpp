/*
 * Holds a set of numeric attributes by type and does the arithmetic on them: summing, folding
 * percentages into base values and scaling by a factor. The power figure is derived from the
 * values but stored apart, and the arithmetic methods do not refresh it. After using them, call
 * updatePower before reading power.
 */
#include "game/model/GameAttributeData.h"

#include <cmath>

#include "game/data/QualityUtil.h"
#include "game/data/StringUtil.h"

namespace nf::model {

namespace {
constexpr double kBloodWeight = 0.1;
constexpr double kOtherWeight = 0.5;
constexpr int kLastPowerType = 15;
constexpr int kLastFlatType = 17;

bool inRange(int type) { return type >= 1 && type < GameAttributeData::kMax; }
}  // namespace

// Type 1 weighs 0.1 and types 2 to 15 weigh 0.5; higher types add nothing. The sum is floored once
// at the end: 100 of type 1 and 31 of type 2 give 10 + 15.5, so 25.
long long GameAttributeData::powerOf(const Map& map) {
    const auto blood = map.find(1);
    double p = (blood == map.end() ? 0.0 : blood->second) * kBloodWeight;
    for (int type = 2; type <= kLastPowerType; ++type)
        if (const auto it = map.find(type); it != map.end()) p = p + it->second * kOtherWeight;
    return static_cast<long long>(std::floor(p));
}

void GameAttributeData::init(std::string_view text) {
    auto parsed = data::GetAttrByStringForExtra(text);
    attribute = std::move(parsed.values);
    indexTable = std::move(parsed.keys);
    updatePower();
}

void GameAttributeData::clone(const GameAttributeData& other) {
    attribute = other.attribute;
    updatePower();
}

std::optional<double> GameAttributeData::getAttribute(int type) const {
    const auto it = attribute.find(type);
    if (it == attribute.end()) return std::nullopt;
    return it->second;
}

double GameAttributeData::value(int type) const { return getAttribute(type).value_or(0); }

void GameAttributeData::updatePower() { power = powerOf(attribute); }

void GameAttributeData::setAdd(const GameAttributeData& a, const GameAttributeData& b) {
    // Summed into a fresh map, so a or b may be this object. Types present in neither come out as
    // 0.
    Map sum;
    for (int type = 1; type < kMax; ++type) sum[type] = a.value(type) + b.value(type);
    attribute = std::move(sum);
}

void GameAttributeData::setAddAttData(const GameAttributeData& other) { doMathAttData(other); }

void GameAttributeData::add(const Map& map) {
    for (const auto& [type, v] : map)
        if (inRange(type)) attribute[type] = value(type) + v;
}

void GameAttributeData::doMathAttData(const GameAttributeData& other, const Combine& fn) {
    for (const auto& [type, v] : other.attribute) {
        if (!inRange(type)) continue;
        // An empty fn means plain addition, which setAddAttData uses.
        attribute[type] = fn ? fn(value(type), v) : value(type) + v;
    }
}

void GameAttributeData::setAttByMath(const GameAttributeData& other, const Transform& fn) {
    // Overwrites instead of adding, and fn must be callable.
    for (const auto& [type, v] : other.attribute)
        if (inRange(type)) attribute[type] = fn(v, type);
}

void GameAttributeData::addAttr(int type, double v) {
    double result = value(type) + v;
    // A deduction stops at 0: 30 with -50 added gives 0.
    if (result < 0) result = 0;
    attribute[type] = result;
}

void GameAttributeData::clear() {
    attribute.clear();
    power = 0;
    factor = 1;
}

void GameAttributeData::refreshBypercent() {
    for (int type = 1; type <= kFoldedTypes; ++type) {
        const auto base = attribute.find(type);
        const auto percent = attribute.find(type + kPercentOffset);
        if (base == attribute.end() || percent == attribute.end()) continue;
        const double q = percent->second / kPercentUnit;
        base->second = std::floor(base->second * (1 + q));
        // Zeroed once folded in, so a second call does not apply the percentage again.
        percent->second = 0;
    }
}

void GameAttributeData::refreshRoleAttrBypercent(const GameAttributeData& sourceBase) {
    for (int type = 1; type <= kFoldedTypes; ++type) {
        const double b = sourceBase.value(type);
        const double own = value(type);
        const double q = value(type + kPercentOffset) / kPercentUnit;
        // The percentage applies to sourceBase, not to the own value, and only the bonus is
        // floored. With own 130, base 101 and a percentage of half a kPercentUnit, the result is
        // 130 + 50 = 180.
        attribute[type] = own + std::floor(b * q);
        attribute[type + kPercentOffset] = 0;
    }
}

std::optional<std::pair<int, double>> GameAttributeData::getAttributeByIndex(int n) const {
    int seen = 0;
    for (const auto& [type, v] : attribute) {
        if (v <= 0) continue;
        // n counts from 1 over positive values only; 0 or a number past the last one gives none.
        if (++seen == n) return std::pair{type, v};
    }
    return std::nullopt;
}

std::string GameAttributeData::displayString() const { return data::displayAttributeString(attribute); }

void GameAttributeData::setFactor(double f) {
    // Values stand multiplied by the factor; with a factor of 0 nothing can be scaled back, so only the factor moves.
    if (factor != 0) {
        for (int type = 1; type <= kLastFlatType; ++type) {
            const auto it = attribute.find(type);
            if (it == attribute.end() || it->second == 0) continue;
            // Divides the old factor out before applying the new one. Flooring loses fractions: 5
            // at factor 1 becomes 2 at 0.5, and 4 back at 1.
            it->second = std::floor(it->second / factor * f);
        }
    }
    factor = f;
}

}  // namespace nf::model

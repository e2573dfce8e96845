#pragma once
// A countdown on the server clock that refills a counter unit by unit: created with the seconds to the full cap, the
// seconds of the current unit already passed and the seconds per unit. With a unit of one second it is a plain
// countdown.
#include <string>
#include <string_view>

namespace nf::model {

class TimeRecoverProperty {
public:
    /// Starts now (the server clock) with the total, the passed and the unit seconds.
    static TimeRecoverProperty create(double totalSeconds, double passedSeconds, double unitSeconds);
    /// The same, starting at a given server time.
    TimeRecoverProperty(double totalSeconds, double passedSeconds, double unitSeconds, double start);

    /// Whole units refilled since creation (the passed seconds count), never more than total / unit.
    int getCurValue() const;
    /// Seconds to the next unit; 0 once everything has refilled.
    double getOneRecoverTime() const;
    std::string getOneRecoverTimeString() const;
    /// Seconds until the whole total has passed (0 or less when over).
    double getRemainRecoverTime() const;
    std::string getRemainRecoverTimeString() const;

    double totalSeconds() const { return total_; }
    double passedSeconds() const { return passed_; }
    double unitSeconds() const { return unit_; }

private:
    double elapsed() const;

    double total_, passed_, unit_, start_;
};

}  // namespace nf::model

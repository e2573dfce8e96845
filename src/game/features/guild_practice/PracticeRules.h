#pragma once
// The practice ground's rules that hold no widget: which type a page's row shows, the finish-at-once price, the
// value texts of the screens (each screen rounds in its own way), the rows of the practice choice, the research and
// the inheritance, and the marks above and below their lists.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nf::model {
class CardRole;
}

namespace nf::guild_practice {

inline constexpr int kPages = 3;

/// The number of rows of a page: the distinct types among its profession-1 practice rows.
int pageRows(int page);
/// The type row r (from 1) of a page shows.
int pageType(int page, int row);

/// The sycee that finishing a practice at once costs: one for each started block of the constant's minutes.
std::int64_t finishPrice(double secondsLeft);
/// How much of a practice is done, in whole percent (0 for a practice without a duration).
int progressPercent(double completeTotal, double complete);

/// A value of the practice choice: made positive, a percentage in hundredths shown with its fractions ("1.5%").
std::string chooseValueText(double value, bool percent);
/// A value of the practice result popup and the inheritance rows: abs(floor(v / 100)) for a percentage.
std::string resultValueText(double value, bool percent);
/// A value of the inheritance result popup: floor(abs(v) / 100) for a percentage.
std::string inheritResultValueText(double value, bool percent);

/// Whether the marks above and below a list show, its offset and rows given.
struct ScrollMarks {
    bool above = false, below = false;
};
ScrollMarks scrollMarks(float viewHeight, float rowHeight, int rows, float offsetY);

/// What a row of the practice choice shows for the chosen hero (none: levels 0, profession 1).
struct ChooseRow {
    int type = 0;
    std::string title;
    int level = 0, researched = 0;
    bool levelRed = false;
    std::string now, next;
    std::string icon;
    std::int64_t contribution = 0;
    int itemId = 0;
    std::int64_t itemCount = 0;
    enum class State { Practise, Max, NotOpen } state = State::Practise;
};
ChooseRow chooseRow(int type, const model::CardRole* hero, int researched);
/// The text key of the first check a practise tap fails, with the item's name for a missing item; none to send.
struct Refusal {
    std::string key;
    std::optional<std::string> argument;
};
std::optional<Refusal> practiseRefusal(const ChooseRow& row, std::int64_t dedication, std::int64_t itemsHeld);

/// What a research row shows.
struct StudyRow {
    int type = 0;
    std::string title, icon;
    int researched = 0, maxLevel = 0;
    /// The prosperity the next level costs; none at the last research row.
    std::optional<int> cost;
    int steps = 0, levels = 0;
    enum class State { Open, Research, Max } state = State::Open;
};
StudyRow studyRow(int type, int researched, int groundLevel);
/// The first failing check of the open button and of the research button; the cost the confirmation names.
std::optional<std::string> openRefusal(const StudyRow& row, int post, int prosperity);
std::optional<std::string> researchRefusal(const StudyRow& row, int post, int prosperity);
int openCost(const StudyRow& row);
int researchCost(const StudyRow& row);

/// A practice type that can pass from the giving hero to the receiving one.
struct InheritRow {
    int inheritId = 0;
    std::string inheritName, inheritIcon;
    int inheritCurrLevel = 0;
    double inheritCurrValue = 0;
    int inheritNextLevel = 0;
    double inheritNextValue = 0;
    bool inheritIsPercent = false;
    std::int64_t inheritSycee = 0;
    std::int64_t gmIdA = 0, gmIdB = 0;
};
/// The rows of the three pages (index 0 is page 1), each in ascending type.
std::array<std::vector<InheritRow>, kPages> inheritRows(const model::CardRole& giver, const model::CardRole& receiver);
/// Whether a hero holds a practice level above 0.
bool hasPracticeLevel(const model::CardRole& hero);

}  // namespace nf::guild_practice

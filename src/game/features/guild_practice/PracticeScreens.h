#pragma once
// The module paths of the practice ground's screens, which its manager opens, and what the manager calls on them.
#include <string_view>

namespace nf::guild_practice {

inline constexpr std::string_view kGroundPath = "logic.factionPractice.FactionPractice";
inline constexpr std::string_view kResultPath = "logic.factionPractice.PracticeResult";
inline constexpr std::string_view kChoosePath = "logic.factionPractice.PracticeChooseLayer";
inline constexpr std::string_view kStudyPath = "logic.factionPractice.PracticeStudyLayer";
inline constexpr std::string_view kInheritPath = "logic.factionPractice.PracticeInherit";
inline constexpr std::string_view kInheritResultPath = "logic.factionPractice.PracticeInheritResult";

/// The practice ground and the inheritance screen: filled once they are on the stack.
class ReadiedScreen {
public:
    virtual ~ReadiedScreen() = default;
    virtual void dataReady() = 0;
};

/// The practice choice: the house it fills.
class HouseScreen {
public:
    virtual ~HouseScreen() = default;
    virtual void loadData(int pos) = 0;
};

}  // namespace nf::guild_practice

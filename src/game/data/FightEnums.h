#pragma once
// The fight's numbered kinds and small lookup tables. A member named type_N, effect_N or last_Type_N has the value N:
// skill types and effects are the skill table's `type` and `effect`, buff types the buff table's `type`.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace nf::data {

/// How much faster fight time runs; every fight timer divides by the current one.
struct EnumFightSpeed {
    static constexpr double speed0 = 1.2;
    static constexpr double speed1 = 1.5;
    static constexpr double speed2 = 2;
    static constexpr double speed3 = 2;  // replays and guide fights; the speed button shows its third state
};

enum class EnumFightType {
    type_1 = 1,
    type_2 = 2,
    type_3 = 3,
    type_4 = 4,
    type_5 = 5,
    type_6 = 6,
    type_7 = 7,
    type_8 = 8,
    type_10 = 10,
    type_11 = 11,
    type_12 = 12,
    type_16 = 16,
    type_17 = 17,
    type_18 = 18,
    type_20 = 20,
    type_23 = 23,
    type_26 = 26,
    type_28 = 28,
    type_30 = 30,
    type_32 = 32,
    type_33 = 33,
    type_34 = 34,
    type_37 = 37,
};

/// Fight types that offer the skip control (type 1 is decided by the mission's pass state first).
bool fightNeedsQuickButton(int fightType);
/// False for the fight types that offer no pause control.
bool fightAllowsPause(int fightType);

enum class EnumFightSkillType {
    type_1 = 1,
    type_2 = 2,
    type_3 = 3,
    type_4 = 4,
    type_5 = 5,
    type_6 = 6,
    type_7 = 7,
    type_8 = 8,
    type_9 = 9,
    type_10 = 10,
    type_12 = 12,
    type_13 = 13,
    type_14 = 14,
    type_15 = 15,
};

/// The hit effect that a skill type always gives, or absent when the fight's rolls decide.
std::optional<int> skillHurtEffect(int skillType);

enum class EnumFightHurtEffect {
    effect_1 = 1,
    effect_2,
    effect_3,
    effect_4,
    effect_5,
    effect_6,
    effect_7,
    effect_8,
    effect_9,
    effect_10,
    effect_11,
    effect_12,
    effect_13,
    effect_14,
    effect_15,
    effect_16,
    effect_100 = 100,
};

enum class EnumFightBuffLastType { last_Type_2 = 2, last_Type_10 = 10, last_Type_11 = 11, last_Type_12 = 12 };

enum class EnumFightBufferType {
    type_1 = 1,
    type_10 = 10,
    type_18 = 18,
    type_33 = 33,
    type_54 = 54,
    type_56 = 56,
    type_59 = 59,
    type_61 = 61,
    type_62 = 62,
    type_63 = 63,
    type_64 = 64,
    type_68 = 68,
    type_71 = 71,
    type_81 = 81,
    type_83 = 83,
    type_84 = 84,
    type_88 = 88,
    type_92 = 92,
    type_93 = 93,
    type_94 = 94,
    type_95 = 95,
    type_96 = 96,
    type_97 = 97,
    type_98 = 98,
    type_99 = 99,
    type_501 = 501,
    type_502 = 502,
    type_503 = 503,
    type_504 = 504,
    type_505 = 505,
    type_506 = 506,
    type_507 = 507,
    type_508 = 508,
    type_509 = 509,
    type_510 = 510,
    type_511 = 511,
    type_512 = 512,
};

/// A holder of the key buff type gives its teammates a buff of the mapped type.
inline const std::map<int, int> EnumFightTeammateBuff = {{95, 96}, {97, 98}};
inline constexpr std::array<int, 3> EnumFightEnemyEndAttackBuff = {68, 501, 504};

enum class EnumFightSpellEffect {
    effect_5 = 5,
    effect_7 = 7,
    effect_25 = 25,
    effect_26 = 26,
    effect_27 = 27,
    effect_29 = 29,
    effect_37 = 37,
    effect_59 = 59,
    effect_60 = 60,
    effect_61 = 61,
    effect_62 = 62,
    effect_63 = 63,
    effect_64 = 64,
    effect_65 = 65,
    effect_66 = 66,
    effect_67 = 67,
    effect_68 = 68,
    effect_69 = 69,
    effect_70 = 70,
    effect_71 = 71,
    effect_73 = 73,
    effect_75 = 75,
    effect_76 = 76,
    effect_77 = 77,
    effect_100 = 100,
};

enum class EnumFightActiveEffectType {
    effect_8 = 8,
    effect_10 = 10,
    effect_26 = 26,
    effect_29 = 29,
    effect_30 = 30,
    effect_60 = 60,
    effect_61 = 61,
    effect_62 = 62,
    effect_65 = 65,
    effect_67 = 67,
    effect_68 = 68,
    effect_70 = 70,
    effect_71 = 71,
    effect_73 = 73,
    effect_75 = 75,
    effect_77 = 77,
    effect_100 = 100,
};

enum class EnumFightPassiveEffectType {
    effect_7 = 7,
    effect_25 = 25,
    effect_39 = 39,
    effect_56 = 56,
    effect_72 = 72,
    effect_100 = 100,
};
/// Passive effects that return health.
inline constexpr std::array<int, 2> EnumFight_BackBloodEffect = {39, 72};
inline bool isBackBloodEffect(int passiveEffect) {
    return passiveEffect == EnumFight_BackBloodEffect[0] || passiveEffect == EnumFight_BackBloodEffect[1];
}

enum class EnumFightTriggerHurtType {
    type_12 = 12,
    type_14 = 14,
    type_15 = 15,
    type_16 = 16,
    type_17 = 17,
    type_18 = 18,
    type_19 = 19,
    type_20 = 20,
    type_21 = 21,
    type_22 = 22,
};

/// Target types that a living summoned enemy draws onto itself.
inline constexpr std::array<int, 10> EnumFightSummonedSkillTargetType = {1, 6, 7, 12, 13, 14, 15, 16, 23, 24};

struct EnumFightEndActionSortLevel {
    static constexpr int level_1 = 1;
    static constexpr int level_Max = 1;
};

/// The image that rises over a target hit by extra damage against carriers of a buff type, or absent.
std::optional<std::string> deepHurtImage(int buffType);
/// The name image of a buff: "icon/buffer/name_" + key + ".png", the key being its type save for a few buff ids.
std::string buffNameImage(int buffId, int buffType);

/// File name endings of the desktop build's fight logs.
struct EnumFight_Log {
    static constexpr std::string_view BUFF = "-------BUFF.log";
    static constexpr std::string_view Battle = "_Battle_data.log";
    static constexpr std::string_view FightAct = "_Fight_data.log";
    static constexpr std::string_view FightOutAct = "_FightOut_data.log";
    static constexpr std::string_view HP = "_HP.log";
    static constexpr std::string_view Replay = "_Replay_data.log";
};

inline constexpr std::array<double, 7> EnumFightMorePepleHurtParams = {1, 1, 1, 1, 1, 1, 1};
inline constexpr std::array<int, 9> EnumFightEnemyMapLift = {0, 1, 2, 3, 4, 5, 6, 7, 8};
inline constexpr std::array<int, 9> EnumFightEnemyMapRight = {9, 10, 11, 12, 13, 14, 15, 16, 17};
/// Active effect id to its effect name.
inline const std::map<int, std::string_view> EnumFightActiveEffectMap = {
    {1, "xinu"},          {2, "jiannu"},   {3, "jianu"},        {4, "xixue"},  {11, "zhisi"}, {12, "dianxunbaoji"},
    {13, "xuanyunbaoji"}, {14, "zhongji"}, {26, "zhimingyiji"}, {32, "xixue"}, {58, "xixue"}, {67, "jianu_1"}};
struct EnumFightError {
    static constexpr std::string_view Error_A = "Error_A_[{p1}]--[{p2}]--[{p3}]";
};

}  // namespace nf::data

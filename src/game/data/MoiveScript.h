#pragma once
// A story movie's script as its row writes it: the actors, and the steps, each a list of commands.
//
// target:  actors separated by ";", each "roleId,isNpc,x,y,pos_type,forward" (roleId 0 is the player's main hero).
// actions: steps separated by ";", the commands of a step by "&", a command's fields by "," as name=value, the
//          names being those of the command's kind; "x" and "y" give its point. A sound may name two files joined
//          by "|", the first for a male player, the second for a female one.
//   "action_type=1,targetId=1,x=300,y=200,pos_type=1,action_time=1.5&action_type=4,content=……,position=1,image=0"
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nf::data {

struct MoivePoint {
    float x = 0, y = 0;
};

struct MoiveActor {
    int roleId = 0;
    bool isNpc = false;
    MoivePoint pos;
    /// 1: the point itself; anything else: mirrored (x taken from the right edge).
    int pos_type = 1;
    /// 2: mirrored to face left.
    int forward = 1;
};

/// One command; the fields of kinds other than its own stay at their defaults.
struct MoiveCommand {
    static constexpr int kMove = 1, kHurt = 2, kAnimation = 3, kDialogue = 4, kEffect = 5, kRemoveEffect = 6;

    int action_type = 0;
    double delay = 0;
    int targetId = 0;
    MoivePoint pos;
    int pos_type = 1;
    double action_time = 0;
    double hurt = 0;
    std::string action_name, end_action, sound;
    std::string content, name, image = "0";
    int position = 0;
    std::string effectId;
    int effectType = 0;
    int target_srcId = 0, target_desId = 0;
    bool loop = false;
    int tag = 0;
};

using MoiveStep = std::vector<MoiveCommand>;

struct MoiveScript {
    std::vector<MoiveActor> target;
    std::vector<MoiveStep> actions;
};

/// The actors and steps of a row's two texts; a malformed actor or field is left out and named in the log.
MoiveScript parseMoiveScript(std::string_view target, std::string_view actions);
/// The file of a command's sound for the player's sex (1 or 2): the one at that place of "male|female", else the
/// only one.
std::string moiveSoundFor(std::string_view sound, int sex);

}  // namespace nf::data

/*
 * Parses a story movie's two texts by splitting them on nested separators: ";" first, then "&" for
 * commands, "," for fields and "=" for a value. A static map ties each field name to a reader that
 * writes one member of MoiveCommand. Bad parts are logged and left out, so a parse yields a script
 * even from damaged text. The sound lookup at the end uses the same splitting on "|".
 */
#include "game/data/MoiveScript.h"

#include <charconv>
#include <functional>
#include <map>

#include "framework/core/Log.h"
#include "framework/core/StringUtils.h"

namespace nf::data {

namespace {

// Blank pieces are dropped, so a trailing separator does no harm, but later pieces move up: "1,,3"
// gives two pieces, not three.
std::vector<std::string> pieces(std::string_view text, std::string_view separator) {
    std::vector<std::string> out;
    for (std::string& piece : text::split(text, separator).value_or(std::vector<std::string>{})) {
        std::string trimmed = text::trim(piece);
        if (!trimmed.empty()) out.push_back(std::move(trimmed));
    }
    return out;
}

// The whole text must be a number: "12px" fails, and so does "1.5" for an int. On failure out is
// untouched, so the field keeps its default.
template <class T>
bool number(std::string_view text, T& out) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

// Takes these four spellings and no others; "True" fails and leaves out as it was.
bool flag(std::string_view text, bool& out) {
    if (text == "true" || text == "1") return out = true, true;
    if (text == "false" || text == "0") return out = false, true;
    return false;
}

using FieldReader = std::function<bool(MoiveCommand&, std::string_view)>;

// The type of the member decides what is accepted: "1.5" suits action_time, a double, but is
// refused for targetId, an int.
template <class T>
FieldReader numberField(T MoiveCommand::*field) {
    return [field](MoiveCommand& c, std::string_view v) { return number(v, c.*field); };
}

// Accepts every value, even an empty one: "image=" replaces the default "0" with an empty string.
FieldReader textField(std::string MoiveCommand::*field) {
    return [field](MoiveCommand& c, std::string_view v) {
        c.*field = std::string(v);
        return true;
    };
}

const std::map<std::string, FieldReader, std::less<>>& fieldReaders() {
    // The transparent std::less<> lets parseCommand look up a string_view without building a
    // string.
    static const std::map<std::string, FieldReader, std::less<>> readers{
        {"action_type", numberField(&MoiveCommand::action_type)},
        {"delay", numberField(&MoiveCommand::delay)},
        {"targetId", numberField(&MoiveCommand::targetId)},
        {"x", [](MoiveCommand& c, std::string_view v) { return number(v, c.pos.x); }},
        {"y", [](MoiveCommand& c, std::string_view v) { return number(v, c.pos.y); }},
        {"pos_type", numberField(&MoiveCommand::pos_type)},
        {"action_time", numberField(&MoiveCommand::action_time)},
        {"hurt", numberField(&MoiveCommand::hurt)},
        {"action_name", textField(&MoiveCommand::action_name)},
        {"end_action", textField(&MoiveCommand::end_action)},
        {"sound", textField(&MoiveCommand::sound)},
        {"content", textField(&MoiveCommand::content)},
        {"name", textField(&MoiveCommand::name)},
        {"image", textField(&MoiveCommand::image)},
        {"position", numberField(&MoiveCommand::position)},
        {"effectId", textField(&MoiveCommand::effectId)},
        {"effectType", numberField(&MoiveCommand::effectType)},
        {"target_srcId", numberField(&MoiveCommand::target_srcId)},
        {"target_desId", numberField(&MoiveCommand::target_desId)},
        {"loop", [](MoiveCommand& c, std::string_view v) { return flag(v, c.loop); }},
        {"tag", numberField(&MoiveCommand::tag)},
    };
    return readers;
}

MoiveCommand parseCommand(std::string_view text) {
    MoiveCommand command;
    // A comma ends a field even inside content, so "content=a,b" stores "a" and logs "b" as bad. A
    // field given twice keeps its last readable value.
    for (const std::string& field : pieces(text, ",")) {
        const auto eq = field.find('=');
        const std::string_view name = std::string_view(field).substr(0, eq);
        const auto reader = fieldReaders().find(name);
        // The test for a missing "=" has to come first: eq would be npos, and eq + 1 would wrap to
        // 0 and pass the whole field as the value.
        if (eq == std::string::npos || reader == fieldReaders().end() ||
            !reader->second(command, text::trim(std::string_view(field).substr(eq + 1))))
            logError("story movie: a bad field \"" + field + "\"");
    }
    return command;
}

std::optional<MoiveActor> parseActor(std::string_view text) {
    const std::vector<std::string> f = pieces(text, ",");
    MoiveActor actor;
    // Exactly six fields are needed, as in "0,false,100,200,1,2". One that is blank or unreadable
    // discards the whole actor, unlike a command, which loses just the bad field.
    if (f.size() == 6 && number(f[0], actor.roleId) && flag(f[1], actor.isNpc) && number(f[2], actor.pos.x) &&
        number(f[3], actor.pos.y) && number(f[4], actor.pos_type) && number(f[5], actor.forward))
        return actor;
    logError("story movie: a bad actor \"" + std::string(text) + "\"");
    return std::nullopt;
}

}  // namespace

MoiveScript parseMoiveScript(std::string_view target, std::string_view actions) {
    MoiveScript script;
    for (const std::string& actor : pieces(target, ";"))
        if (auto parsed = parseActor(actor)) script.target.push_back(*parsed);
    for (const std::string& step : pieces(actions, ";")) {
        MoiveStep commands;
        for (const std::string& command : pieces(step, "&")) commands.push_back(parseCommand(command));
        // The step is added even when it holds no commands, as for a text of just "&".
        script.actions.push_back(std::move(commands));
    }
    return script;
}

std::string moiveSoundFor(std::string_view sound, int sex) {
    const std::vector<std::string> files = pieces(sound, "|");
    if (files.empty()) return {};
    if (files.size() == 1) return files.front();
    // For "a.mp3|b.mp3", sex 2 gives "b.mp3", while 0 or 3 falls back to "a.mp3".
    return sex >= 1 && sex <= int(files.size()) ? files[std::size_t(sex - 1)] : files.front();
}

}  // namespace nf::data

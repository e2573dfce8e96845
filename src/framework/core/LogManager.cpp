/*
 * Filters entries by a single type, builds one line from head, tag and serialized arguments, and
 * logs it in quoted form. The type shows only in the text: whatever passes goes out at Info level,
 * an ERROR too, so a level filter further down cannot tell the types apart.
 */
#include "framework/core/LogManager.h"

#include <cstdio>

#include "framework/core/BaseFunctions.h"
#include "framework/core/Log.h"

namespace nf {

std::string_view LogManager::head(LogType type) {
    switch (type) {
        case LogType::ERROR:
            return "ERROR";
        case LogType::WARNING:
            return "WARNING";
        case LogType::SOCKET:
            return "SOCKET";
        case LogType::TEMP:
            return "TEMP";
        case LogType::INFO:
            return "INFO";
        case LogType::EVENT:
            return "EVENT";
        case LogType::ALL:
            return "UNKNOW TYPE";
    }
    return {};
}

std::string LogManager::quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 text,
                // would otherwise be negative and be escaped here. Control characters become a
                // backslash and their decimal code, so byte 27 gives \27.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char code[8];
                    std::snprintf(code, sizeof code, "\\%d", static_cast<unsigned char>(c));
                    out += code;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

bool LogManager::filter(std::optional<LogType> type) const {
    const LogType t = type.value_or(showType_);
    return showType_ == LogType::ALL || t == showType_;
}

bool LogManager::writeLog(std::optional<LogType> type, std::string_view tag, std::initializer_list<Value> args) {
    if (!filter(type)) return false;
    std::string line = type ? std::string(head(*type)) : std::string();
    // Type SOCKET, tag "net" and no arguments give SOCKET[net]: and a trailing space, before
    // quoting.
    line += "[" + std::string(tag) + "]: ";
    for (const auto& arg : args) line += serialize(arg) + " ";
    logInfo(quote(line));
    return true;
}

}  // namespace nf

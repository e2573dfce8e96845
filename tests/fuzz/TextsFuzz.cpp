// Texts from outside: the catalogue file (a publisher may replace it), record texts read back from storage, and the
// texts that formatting and character cutting meet (names sent by the server). The catalogue is read or refused with
// an error; a record text that reads also writes and reads again; cutting into characters loses no byte.
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "fuzz/FuzzTarget.h"
#include "game/data/StringUtil.h"
#include "game/data/Texts.h"
#include "game/data/TextsFormat.h"

namespace {

using namespace nf::data;

std::vector<std::string> catalogueSeeds() {
    std::ifstream in(std::string(NF_CONTENT_DIR) + "/texts/catalogue.txt", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return {bytes.str().substr(0, 4096), "ninefold-texts 1\nt\ta\tb\nm\tq\t1\tx\ne\tOK\t0\nx\t0\tok\n"};
}

std::vector<std::string> recordSeeds() {
    return {"{[1] = 5,[\"name\"] = \"a\",}", "{[\"in\"] = {[1] = \"x\\\"y\",},}", "{[1] = nil,[2] = 0x10,}"};
}

std::vector<std::string> textSeeds() {
    return {"{p1}{v1}#R2abc#R-12-x#R-1-2-y", "\xE4\xB8\xAD\xF0\x9F\x98\x80\x80\xC3", "S12\xE9\xBE\x99"};
}

}  // namespace

NF_FUZZ_TARGET(text_catalogue, catalogueSeeds) {
    try {
        (void)Texts::parse(input, "fuzz");
    } catch (const std::runtime_error&) {
        // refused with its file and line: the expected answer to a damaged catalogue
    }
}

NF_FUZZ_TARGET(record_text, recordSeeds) {
    const auto record = t_S2T(input);
    if (!record) return;
    const std::string written = sz_T2S(*record);
    if (!t_S2T(written)) throw nf::fuzz::Fault{"a record read from a text does not read back once written: " + written};
}

NF_FUZZ_TARGET(display_text, textSeeds) {
    std::string joined;
    for (const auto& character : getStringTable(input)) joined += character;
    if (joined != input) throw nf::fuzz::Fault{"cutting into characters lost bytes"};
    (void)stringUtils::format(input, "a", 1.5, std::string(input));
    (void)stringUtils::richText(input);
    (void)stringUtils::richText2(input);
    (void)stringUtils::richText3(input);
    (void)getServerShortStrByName(input);
    (void)stringToNumberTable(input);
    (void)GetAttrByString(input);
    (void)GetVauleByStringRange(input, 5);
}

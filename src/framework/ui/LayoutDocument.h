#pragma once
// What a layout document is at its top level: its four versions, how a document's version field selects one, and the
// error every fault in a document raises, naming the document and the node.
#include <stdexcept>
#include <string>
#include <string_view>

namespace nf {

class Value;

/// The document form in force while a tree is built. Unknown is a version number no reader knows: its widgets are
/// created bare.
enum class LayoutVersion { Export, Alpha, ZQEditor, NewZQEditor, Unknown };
inline constexpr std::string_view QKUI_VERSION_EXPORT = "1.0.0.0";
inline constexpr LayoutVersion QKUI_VERSION_ALPHA = LayoutVersion::Alpha;
inline constexpr LayoutVersion QKUI_VERSION_ZQEDITOR = LayoutVersion::ZQEditor;
inline constexpr LayoutVersion QKUI_VERSION_NEWZQEDITOR = LayoutVersion::NewZQEditor;

/// Any text: the export form; absent (or null): alpha; 0, 1, 2 as numbered; anything else: Unknown.
LayoutVersion adaptVersion(const Value& version);

/// A layout that cannot be built: "document: node path: reason".
class LayoutError : public std::runtime_error {
public:
    LayoutError(std::string document, std::string node, const std::string& reason);
    const std::string& document() const { return document_; }
    const std::string& node() const { return node_; }

private:
    std::string document_, node_;
};

}  // namespace nf

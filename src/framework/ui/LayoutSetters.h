#pragma once
// The version-1 setter table: for each widget description, the operations that turn a record's text values into
// widget settings. Each setter reads its own keys of the record and acts only under its own conditions; the
// descriptions share the base entry's setters and override only `touchAble`.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace nf {

class QKWidget;
class QKUIBase;
class Value;

using LayoutSetter = std::function<void(QKUIBase&, QKWidget&, Value& record)>;

class LayoutSetters {
public:
    /// The version-1 table (built once per loader).
    LayoutSetters();

    /// The setter of a description (falling back to the base entry); null for an unknown setter.
    const LayoutSetter* find(std::string_view description, std::string_view setter) const;
    /// Runs a setter on the widget with the record, looked up by the widget's description. Throws for an unknown one.
    void apply(std::string_view setter, QKUIBase& loader, QKWidget& widget, Value& record) const;

    /// Setter names that a reader runs in this order on every node it reads, known by the number this gives (the
    /// same names give the same number). The names must last as long as the program: literals.
    static int list(std::vector<std::string_view> names);
    /// Runs a list's setters in order, as apply would one by one: they are looked up once for each widget
    /// description, the first time a node of it is read, not by name at every node. Throws for an unknown one.
    void applyList(int list, QKUIBase& loader, QKWidget& widget, Value& record) const;

private:
    std::map<std::string, LayoutSetter, std::less<>> base_;
    std::map<std::string, std::map<std::string, LayoutSetter, std::less<>>, std::less<>> overrides_;
    /// Each list's setters by description, as found so far.
    mutable std::vector<std::map<std::string, std::vector<const LayoutSetter*>, std::less<>>> resolved_;
};

/// A widget's layout parameter and position from a layout record (nType, PositionX, margins, IsPercent, type ...).
/// Missing numbers that the record's rules default are written back into it.
void setLayoutByTable(QKWidget& widget, Value& record);

}  // namespace nf

#pragma once
// The composite widgets' shared parts: the copy of the common widget properties and of the layout parameters, and
// the registration that lets layout records reach the two composites that make themselves from a record (the icon
// label and the big map) by their component paths.
namespace nf {

class QKWidget;
class UIModuleRegistry;

/// Copies the common widget properties, then the layout parameters, through the target's own setters.
void scriptComponentsCopyProperties(QKWidget& target, const QKWidget& source);
/// New layout parameters of the kinds the source has: linear and relative ones with its values, a grid one empty.
void scriptComponentsCopyLayoutMsg(QKWidget& target, const QKWidget& source);
/// Registers the composites' component paths.
void initScriptComponents(UIModuleRegistry& registry);

}  // namespace nf

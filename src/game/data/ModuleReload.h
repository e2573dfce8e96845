#pragma once
// The desktop debug build's reload of what the client reads while it runs, so that a designer sees an edited layout
// or table without restarting. It acts only with the development switch on, on the desktop.

namespace nf::data {

/// With the fight flag nothing happens (the fight's code is compiled in and has nothing to read again). Otherwise,
/// with the table flag every data table is loaded and bound afresh and the per-level skill caches start empty;
/// without it the layouts read so far are read again on their next use. Rows and widgets handed out before stay
/// valid, so a screen may call this from its constructor. Answers whether anything was reloaded.
bool ResetLoadModuleFile(bool fight = false, bool tables = false);

}  // namespace nf::data

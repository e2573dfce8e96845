#pragma once
// Names that stay inside the folder they are joined to: no absolute names, drive letters, back slashes, NULs or
// ".." parts. Every name that comes from outside (a data file, an update's file list, a zip member) passes here.
#include <string_view>

namespace nf::host {

bool isSafeRelativePath(std::string_view name);

}  // namespace nf::host

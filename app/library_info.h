// What a plug-in library carries, as nql info lists it: for a loaded plug-in, and for a library
// of the other platform (the Windows build on Linux), whose resources the host reads from the
// file but whose code it cannot run.
#pragma once

#include <ostream>
#include <string>

#include "host/runtime/resources/resource_file.h"

namespace nql::app {

// The string lists, the version block and the dialogs; a damaged one is a ResourceError that
// names the library.
void printLibraryResources(const res::ResourceFile& resources, const std::string& libraryPath,
                           std::ostream& out);

// Whether `path` names a library file that this platform's host reads but does not load.
bool isOtherPlatformsLibrary(const std::string& path);

// nql info on such a library: everything but the filter, which only start-up registers.
int runInfoOfOtherPlatformsLibrary(const std::string& path, std::ostream& out);

}  // namespace nql::app

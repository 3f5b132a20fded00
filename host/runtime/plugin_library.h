// One plug-in library file: its resources, its property list and its entry point. The entry is
// found only through the property list, as the platform does it.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "host/runtime/library_code.h"
#include "host/runtime/resources/pipl.h"
#include "host/runtime/resources/resource_file.h"
#include "shell/api/messages.h"

namespace nql::host {

// A library the host refuses to load; the text names the file and the reason.
class PluginLoadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr int32_t kPiplResourceId = 16000;
inline constexpr int32_t kSupportedInterfaceVersion = 2;

class PluginLibrary {
  public:
    // Reads the resources, checks the property list and loads the code; throws PluginLoadError.
    static std::unique_ptr<PluginLibrary> open(const std::string& path);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    const std::string& path() const { return path_; }
    const res::ResourceFile& resources() const { return resources_; }
    const res::Pipl& pipl() const { return pipl_; }
    PluginMainProc entry() const { return entry_; }

  private:
    PluginLibrary() = default;
    std::string path_;
    res::ResourceFile resources_;
    res::Pipl pipl_;
    std::unique_ptr<LibraryCode> code_;
    PluginMainProc entry_ = nullptr;
};

}  // namespace nql::host

// A library's code, through the platform's dynamic loader: dlopen on Linux, LoadLibrary on
// Windows. The library stays loaded as long as the object lives.
#pragma once

#include <memory>
#include <string>

namespace nql::host {

class LibraryCode {
  public:
    using Procedure = void (*)();

    // Loads the library; null with `error` set to the loader's reason when it refuses.
    static std::unique_ptr<LibraryCode> load(const std::string& path, std::string& error);
    ~LibraryCode();
    LibraryCode(const LibraryCode&) = delete;
    LibraryCode& operator=(const LibraryCode&) = delete;

    // Whether the file is a library of the other platform, whose resources this host reads but
    // whose code it cannot load: a Windows library on Linux. The Windows host reads Windows
    // libraries only.
    static bool isOtherPlatformsLibrary(const std::string& path);

    // The exported procedure `name`, or null.
    Procedure procedure(const std::string& name) const;

  private:
    explicit LibraryCode(void* handle) : handle_(handle) {}
    void* handle_;
};

}  // namespace nql::host

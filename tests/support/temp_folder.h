// A folder of one test's own under the system's temporary folder: made fresh when the test
// starts and removed, with everything in it, when the test ends. Tests that CTest runs side by
// side never meet, and nothing is left behind. (Global, because several test programs have a
// namespace `testing` of their own beside GoogleTest's.)
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

class TempFolder {
  public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("nql_" + testName() + "_XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder from " + pattern);
        }
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    // The running test's name, made safe for a file name ("Suite.Test", parameters included).
    static std::string testName() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            test == nullptr ? "test" : std::string(test->test_suite_name()) + "." + test->name();
        std::replace_if(
            name.begin(), name.end(),
            [](char c) {
                return !std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_';
            },
            '_');
        return name;
    }

    std::filesystem::path path_;
};

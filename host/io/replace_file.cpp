#include "host/io/replace_file.h"

#include <cstdio>
#include <fstream>
#include <random>

#include "host/io/exclusive_file.h"

namespace nql::io {
namespace {

namespace fs = std::filesystem;

// A name beside `file` that no other run picks: hidden, with random letters, ending in .tmp.
fs::path uniqueNameBeside(const fs::path& file, const char* kind) {
    thread_local std::mt19937_64 draws{std::random_device{}()};
    char letters[17];
    std::snprintf(letters, sizeof letters, "%016llx", static_cast<unsigned long long>(draws()));
    return file.parent_path() / ("." + file.filename().string() + "." + letters + kind);
}

// Writes the content to a new file beside `file`; its path, or the error.
std::error_code writeBeside(const fs::path& file, const ContentWriter& content, const char* kind,
                            fs::path& written) {
    std::error_code error;
    try {
        for (int attempt = 0; attempt < 100; ++attempt) {
            written = uniqueNameBeside(file, kind);
            error = writeNewFile(written, content, file);
            if (error != std::errc::file_exists) break;
        }
    } catch (...) {
        written.clear();  // removed by writeNewFile
        throw;
    }
    if (error) written.clear();
    return error;
}

// Copies the file's bytes into the sink, a piece at a time.
ContentWriter copyOf(const fs::path& file, std::error_code& error) {
    return [&file, &error](ByteSink& sink) {
        std::ifstream in(file, std::ios::binary);
        if (!in) error = std::make_error_code(std::errc::io_error);
        std::vector<char> piece(64 * 1024);
        while (in) {
            in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
            sink.write({piece.data(), static_cast<size_t>(in.gcount())});
        }
        if (in.bad()) error = std::make_error_code(std::errc::io_error);
    };
}

// One output on its way: where it goes, its new text beside it, and the file it replaces kept
// under another name until every output has its place.
struct Placement {
    fs::path place;
    fs::path written;
    fs::path kept;
    bool replaced = false;
};

void removeQuietly(const fs::path& file) {
    std::error_code ignored;
    if (!file.empty()) fs::remove(file, ignored);
}

// The file a name stands for: a link is followed to its file, so the link stays a link.
std::optional<std::string> placeOf(const fs::path& named, fs::path& place) {
    std::error_code error;
    const fs::file_status link = fs::symlink_status(named, error);
    place = named;
    if (error || link.type() == fs::file_type::not_found) return std::nullopt;
    if (link.type() == fs::file_type::symlink) {
        place = fs::weakly_canonical(named, error);
        if (error) return error.message();
    }
    const fs::file_status status = fs::status(place, error);
    if (status.type() == fs::file_type::not_found) {
        if (link.type() == fs::file_type::symlink) return std::string("it is a link to nothing");
        return std::nullopt;
    }
    if (error) return error.message();
    if (status.type() == fs::file_type::directory) return std::string("it is a folder");
    if (status.type() != fs::file_type::regular) return std::string("it is not a regular file");
    return std::nullopt;
}

// Keeps the file at the placement's place under a new name, so it can be put back.
std::error_code keep(Placement& placement) {
    std::error_code error;
    if (!fs::exists(placement.place, error)) return error;
    for (int attempt = 0; attempt < 100; ++attempt) {
        placement.kept = uniqueNameBeside(placement.place, ".kept.tmp");
        fs::create_hard_link(placement.place, placement.kept, error);
        if (error != std::errc::file_exists) break;
    }
    if (!error) return error;
    // A file system without hard links, or a link that raced with another run's rename onto the
    // same place: a copy does as well.
    error.clear();
    std::error_code readError;
    error = writeBeside(placement.place, copyOf(placement.place, readError), ".kept.tmp",
                        placement.kept);
    if (!error && readError) {
        removeQuietly(placement.kept);
        placement.kept.clear();
        error = readError;
    }
    return error;
}

// Puts back what the placements that took their places replaced; the places it could not.
std::string putBack(std::vector<Placement>& placements, const RenameStep& rename) {
    std::string failed;
    for (Placement& placement : placements) {
        if (!placement.replaced) continue;
        std::error_code error;
        if (placement.kept.empty()) {
            fs::remove(placement.place, error);
        } else {
            rename(placement.kept, placement.place, error);
            if (!error) placement.kept.clear();
        }
        if (error) failed += (failed.empty() ? "" : ", ") + placement.place.string();
    }
    return failed;
}

void removeLeftovers(const std::vector<Placement>& placements) {
    for (const Placement& placement : placements) {
        removeQuietly(placement.written);
        removeQuietly(placement.kept);
    }
}

}  // namespace

std::optional<std::string> replaceFiles(const std::vector<FileText>& files,
                                        const RenameStep& rename) {
    std::vector<Placement> placements(files.size());
    auto refuse = [&](size_t i, const std::string& why) {
        removeLeftovers(placements);
        return files[i].file.string() + ": cannot write: " + why;
    };
    for (size_t i = 0; i < files.size(); ++i) {
        if (auto why = placeOf(files[i].file, placements[i].place)) return refuse(i, *why);
    }
    try {
        for (size_t i = 0; i < files.size(); ++i) {
            if (auto error = writeBeside(placements[i].place, files[i].content, ".tmp",
                                         placements[i].written))
                return refuse(i, error.message());
            if (auto error = keep(placements[i])) return refuse(i, error.message());
        }
    } catch (...) {
        removeLeftovers(placements);
        throw;
    }
    for (size_t i = 0; i < files.size(); ++i) {
        std::error_code error;
        rename(placements[i].written, placements[i].place, error);
        if (error) {
            const std::string failed = putBack(placements, rename);
            std::string why = error.message();
            why += failed.empty()
                       ? "; no file was changed"
                       : "; these files were written and could not be put back: " + failed;
            return refuse(i, why);
        }
        placements[i].written.clear();
        placements[i].replaced = true;
    }
    for (const Placement& placement : placements) syncFolder(placement.place.parent_path());
    removeLeftovers(placements);
    return std::nullopt;
}

std::optional<std::string> replaceFiles(const std::vector<FileText>& files) {
    return replaceFiles(files, [](const fs::path& from, const fs::path& to,
                                  std::error_code& error) { fs::rename(from, to, error); });
}

std::optional<std::string> replaceFile(const std::filesystem::path& file, std::string_view text) {
    return replaceFiles({FileText{file, [text](ByteSink& sink) { sink.write(text); }}});
}

FileText::FileText(std::filesystem::path file, std::string text)
    : file(std::move(file)),
      content([text = std::move(text)](ByteSink& sink) { sink.write(text); }) {}

FileText::FileText(std::filesystem::path file, ContentWriter content)
    : file(std::move(file)), content(std::move(content)) {}

}  // namespace nql::io

// nql batch: variations of one filter call, each its own seed, run by worker processes of nql
// itself; every variation's SVG, PNG and recipe, a contact sheet and a page of them all. The
// workers draw the sheet's cells too, so all the batch does between them is copy each cell in.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <random>
#include <thread>

#include "app/batch_page.h"
#include "app/commands.h"
#include "app/executable_path.h"
#include "app/plugin_lookup.h"
#include "app/worker_processes.h"
#include "host/io/replace_file.h"
#include "host/render/contact_sheet.h"

namespace nql::app {

namespace {

std::string numbered(size_t index, size_t count) {
    const size_t width = std::max<size_t>(3, std::to_string(count).size());
    std::string number = std::to_string(index + 1);
    return std::string(width - number.size(), '0') + number;
}

// A file named on the command line as it is named from any folder, so that the command shown
// on the page works where the page is.
std::string fromAnywhere(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return path;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

// The options every variation shares, as nql run takes them.
std::vector<std::string> sharedArguments(const BatchOptions& options) {
    std::vector<std::string> words;
    const RunOptions& run = options.run;
    if (!run.input.empty()) words.insert(words.end(), {"--in", fromAnywhere(run.input)});
    if (run.read.selectIds) {
        std::string ids;
        for (const std::string& id : *run.read.selectIds) ids += (ids.empty() ? "" : ",") + id;
        words.insert(words.end(), {"--select", ids});
    }
    if (!run.gradient.empty()) {
        words.insert(words.end(), {"--gradient", fromAnywhere(run.gradient)});
    }
    if (!run.picture.size.empty()) words.insert(words.end(), {"--size", run.picture.size});
    if (!run.picture.background.empty()) {
        words.insert(words.end(), {"--background", run.picture.background});
    }
    return words;
}

class ProgressBar {
  public:
    explicit ProgressBar(size_t total) : total_(total), shown_(isatty(STDERR_FILENO) == 1) {}
    void update(size_t done) {
        if (!shown_) return;
        constexpr size_t kWidth = 30;
        const size_t filled = total_ == 0 ? kWidth : done * kWidth / total_;
        std::cerr << "\r[" << std::string(filled, '#') << std::string(kWidth - filled, '-') << "] "
                  << done << "/" << total_ << std::flush;
        if (done == total_) std::cerr << "\n";
    }

  private:
    size_t total_;
    bool shown_;
};

}  // namespace

int runBatch(host::HostSession& session, host::PluginRecord& plugin, const BatchOptions& options) {
    const auto filters = session.filtersOf(plugin.ref);
    if (filters.empty()) throw UsageError(plugin.path + ": the plug-in registered no filter");
    if (options.count < 1 || options.count > maxBatchCount) {
        throw UsageError("--count: from 1 to " + std::to_string(maxBatchCount));
    }
    checkOutputs({}, options.run.picture);
    const auto program = executablePath();
    if (!program) throw UsageError("batch: cannot tell where nql itself is, to run its workers");
    const std::filesystem::path folder = options.folder;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        throw UsageError(options.folder + ": cannot make the folder" +
                         (error ? ": " + error.message() : ""));
    }
    std::string label = filters.front()->title;
    std::erase(label, '.');

    const uint32_t first = options.seed ? *options.seed : std::random_device{}();
    const size_t jobs =
        options.jobs > 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    std::cout << label << " batch: " << options.count << " variations, seeds " << first << " on, "
              << std::min(jobs, options.count) << " at a time\n"
              << std::flush;

    const std::vector<std::string> shared = sharedArguments(options);
    const std::vector<std::string> actions = actionArguments(options.run.actions);
    render::ContactSheet sheet(options.count);
    std::vector<std::vector<std::string>> workers;
    std::vector<VariationEntry> entries;
    for (size_t i = 0; i < options.count; ++i) {
        // Consecutive seeds, wrapping round: the same first seed gives the same batch.
        const uint32_t seed = first + static_cast<uint32_t>(i);
        const std::string number = numbered(i, options.count);
        std::vector<std::string> words{"run",       options.filter,
                                       "--plugins", options.pluginFolder,
                                       "--seed",    std::to_string(seed)};
        words.insert(words.end(), shared.begin(), shared.end());
        words.insert(words.end(), actions.begin(), actions.end());
        const std::string base = (folder / number).string();
        // Each worker draws its own cell of the sheet, side by side with the others.
        words.insert(words.end(),
                     {"--save-recipe", base + ".recipe.json", "-o", base + ".svg", "-o",
                      base + ".png", "--thumbnail", std::to_string(sheet.side())});
        workers.push_back(words);

        std::vector<std::string> remake{"nql", "run", "--recipe", number + ".recipe.json"};
        remake.insert(remake.end(), shared.begin(), shared.end());
        remake.insert(remake.end(), {"-o", number + ".svg"});
        entries.push_back({number, seed, shellLine(remake), ""});
    }

    // Each variation's cell is placed as it ends, while the others still run.
    ProgressBar progress(options.count);
    progress.update(0);
    int status = 0;
    const auto ended = [&](size_t i, const WorkerOutcome& outcome, size_t count) {
        VariationEntry& entry = entries[i];
        const std::string caption = entry.number + "  seed " + std::to_string(entry.seed);
        if (outcome.status != 0) {
            entry.failure = failureMessage(outcome.errors);
            status = outcome.status == 1 || status == 1 ? 1 : 2;
        }
        // A failed variation's cell says so, whatever its worker wrote.
        sheet.place(i, outcome.status == 0 ? outcome.output : "", caption);
        progress.update(count);
    };
    runWorkers(*program, workers, jobs, ended);
    for (const VariationEntry& entry : entries) {
        if (entry.failure.empty()) continue;
        std::cerr << "nql: variation " << entry.number << " (seed " << entry.seed
                  << ") failed: " << entry.failure << "\n";
    }
    auto sheetPng = sheet.png();
    if (!sheetPng) throw UsageError((folder / "sheet.png").string() + ": " + sheetPng.error().what);
    if (auto failure = io::replaceFiles(
            {{folder / "sheet.png", std::move(*sheetPng)},
             {folder / "index.html",
              formatBatchPage(label + ": " + std::to_string(options.count) + " variations",
                              entries)}})) {
        throw UsageError(*failure);
    }
    const size_t failed = std::count_if(entries.begin(), entries.end(),
                                        [](const VariationEntry& e) { return !e.failure.empty(); });
    std::cout << options.count - failed << " of " << options.count << " variations written to "
              << options.folder << " with sheet.png and index.html\n";
    return status;
}

}  // namespace nql::app

// The studio at default settings: one action with its preview, from the POST to the new SVG
// answered, against the filter run plus the SVG export alone (at most 2 times), for both
// filters; and Back after 20 actions (reported). The page asks for the picture with the state
// and for only the dialog's items that changed (`?with=svg&items=V`, one request per action);
// the figure for the whole state then the SVG (two requests) is reported beside it.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/plugin_lookup.h"
#include "app/studio/studio.h"
#include "app/studio/studio_server.h"
#include "bench/built_plugin.h"
#include "host/dialogs/dialog_driver.h"
#include "host/document/default_document.h"
#include "host/io/svg_export.h"
#include "host/runtime/filter_call.h"

namespace {

using namespace nql;
using Clock = std::chrono::steady_clock;

// The studio on its own session thread, as nql serve runs it.
struct Served {
    host::CommandQueue queue;
    std::thread thread;
    int port = 0;
    std::string token;

    Served() {
        std::promise<void> ready;
        thread = std::thread([&] {
            host::HostSession session;
            app::startPlugins(
                session, std::filesystem::path(bench::builtPluginPath("x")).parent_path().string(),
                "");
            session.openDocument(doc::makeDefaultDocument());
            app::studio::Studio studio(session, queue);
            token = app::studio::freshToken();
            app::studio::StudioServer server(studio, token);
            port = server.bind(0);
            std::thread listener([&] { server.listen(); });
            server.waitUntilListening();
            ready.set_value();
            studio.run();
            server.stop();
            listener.join();
        });
        ready.get_future().get();
    }
    ~Served() {
        queue.close();
        thread.join();
    }
    httplib::Result post(httplib::Client& client, const std::string& path,
                         const std::string& body) {
        return client.Post(path.c_str(), {{"X-NQL-Token", token}}, body, "application/json");
    }
    httplib::Result svg(httplib::Client& client) {
        return client.Get("/api/document.svg", {{"X-NQL-Token", token}});
    }
};

struct FilterCase {
    const char* name;
    const char* library;
    int item;  // a spin edit the person changes
    double a, b;
};
constexpr FilterCase kWeftblend{"weftblend", "QP27_Weftblend.aip", 8, 40, 41};
constexpr FilterCase kRampcraft{"rampcraft", "QP27_Rampcraft.aip", 44, 100, 99};

// One request per action, as the page asks, or two (the whole state, then the SVG).
enum class Requests { asThePageAsks, stateThenSvg };

// The version of the dialog's items an answer holds, as the page keeps it.
std::string itemsVersion(const std::string& answer) {
    const std::string key = "\"itemsVersion\":";
    const size_t at = answer.find(key);
    if (at == std::string::npos) throw std::runtime_error("an answer without the dialog");
    const size_t start = at + key.size();
    return answer.substr(start, answer.find_first_not_of("0123456789", start) - start);
}

double secondsPerAction(const FilterCase& filter, int actions, Requests requests) {
    Served served;
    httplib::Client client("127.0.0.1", served.port);
    client.set_keep_alive(true);  // as a browser does
    client.set_tcp_nodelay(true);
    std::string held = itemsVersion(
        served.post(client, std::string("/api/filters/") + filter.name + "/open", "{\"seed\": 1}")
            ->body);
    auto act = [&](int i) {
        const std::string body = "{\"set\": {\"id\": " + std::to_string(filter.item) +
                                 ", \"value\": \"" + std::to_string(i % 2 ? filter.a : filter.b) +
                                 "\"}}";
        // A refused action would be measured as a cheap one.
        auto answered = [](const httplib::Result& result) {
            if (!result || result->status != 200) throw std::runtime_error("an action failed");
        };
        if (requests == Requests::asThePageAsks) {
            const auto answer =
                served.post(client, "/api/dialog/actions?with=svg&items=" + held, body);
            answered(answer);
            held = itemsVersion(answer->body);
        } else {
            answered(served.post(client, "/api/dialog/actions", body));
            answered(served.svg(client));
        }
    };
    act(0);  // warm up
    const auto start = Clock::now();
    for (int i = 1; i <= actions; ++i) act(i);
    return std::chrono::duration<double>(Clock::now() - start).count() / actions;
}

// The command's work alone: the call answered with OK on the built-in document, then its SVG.
double secondsPerRunWithSvg(const FilterCase& filter, int runs) {
    host::HostSession session;
    host::FilterRecord* record = bench::startBuiltFilter(session, filter.library);
    const doc::Document start = doc::makeDefaultDocument();
    auto once = [&] {
        session.openDocument(start);
        session.random().reseed(1);
        host::runFilterCall(session, *record);
        // The picture the studio answers with: without the document kept in its metadata.
        io::SvgOptions picture;
        picture.keepDocument = false;
        benchmark::DoNotOptimize(io::formatSvg(session.document(), picture));
    };
    once();
    const auto begin = Clock::now();
    for (int i = 0; i < runs; ++i) once();
    return std::chrono::duration<double>(Clock::now() - begin).count() / runs;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Each round measures all three one after another, so a busy machine weighs on each alike;
// the medians of the rounds are reported.
void actionAgainstRun(benchmark::State& state, const FilterCase& filter) {
    std::vector<double> actions, twoRequestsEach, runs;
    for (auto _ : state) {
        actions.push_back(secondsPerAction(filter, 40, Requests::asThePageAsks));
        twoRequestsEach.push_back(secondsPerAction(filter, 40, Requests::stateThenSvg));
        runs.push_back(secondsPerRunWithSvg(filter, 40));
    }
    const double action = median(actions), twoRequests = median(twoRequestsEach),
                 run = median(runs), ratio = action / run;
    state.counters["action_ms"] = action * 1000;
    state.counters["two_requests_ms"] = twoRequests * 1000;
    state.counters["run_svg_ms"] = run * 1000;
    state.counters["ratio"] = ratio;
    if (ratio > 2 && std::getenv("NQL_BENCH_NO_LIMITS") == nullptr) {
        const std::string why = "an action costs " + std::to_string(ratio) + " runs with SVG";
        state.SkipWithError(why.c_str());
    }
}
BENCHMARK_CAPTURE(actionAgainstRun, weftblend, kWeftblend)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(actionAgainstRun, rampcraft, kRampcraft)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// Back after 20 actions: the call made again with 19 of them.
void backAfterTwentyActions(benchmark::State& state) {
    Served served;
    httplib::Client client("127.0.0.1", served.port);
    client.set_keep_alive(true);  // as a browser does
    client.set_tcp_nodelay(true);
    served.post(client, "/api/filters/weftblend/open", "{\"seed\": 1}");
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 20; ++i) {
            served.post(client, "/api/dialog/actions",
                        "{\"set\": {\"id\": 8, \"value\": \"" + std::to_string(20 + i) + "\"}}");
        }
        state.ResumeTiming();
        served.post(client, "/api/dialog/back", "");
        state.PauseTiming();
        // Leaves the call with no actions for the next round.
        for (int i = 0; i < 19; ++i) served.post(client, "/api/dialog/back", "");
        state.ResumeTiming();
    }
}
BENCHMARK(backAfterTwentyActions)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

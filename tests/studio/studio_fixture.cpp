/*
 * Runs a host session, the studio and its HTTP server on a background thread, with the server's
 * listen loop on a further thread started from there. The constructor waits on a future until the
 * port and token are known. studio.run() then occupies the session thread until stop() closes the
 * command queue, after which the server is stopped and the final document stored. The request
 * helpers make a new client for each call and send the token as a header.
 */
#include "tests/studio/studio_fixture.h"

#include <stdexcept>

#include "app/plugin_lookup.h"
#include "app/studio/studio.h"
#include "app/studio/studio_server.h"
#include "host/document/default_document.h"
#include "host/io/document_file.h"
#include "host/runtime/command_queue.h"
#include "host/runtime/host_session.h"

namespace nql::testing {

struct ServedStudio::Shared {
    host::CommandQueue queue;
    app::studio::StudioServer* server = nullptr;
};

ServedStudio::ServedStudio() : shared_(std::make_shared<Shared>()) {
    std::promise<std::pair<int, std::string>> started;
    auto ready = started.get_future();
    thread_ = std::thread([this, &started] {
        try {
            host::HostSession session;
            app::startPlugins(session, NQL_BUILT_PLUGIN_DIR, "");
            session.openDocument(doc::makeDefaultDocument());
            app::studio::Studio studio(session, shared_->queue);
            const std::string token = app::studio::freshToken();
            app::studio::StudioServer server(studio, token);
            const int port = server.bind(0);
            shared_->server = &server;
            std::thread listener([&] { server.listen(); });
            server.waitUntilListening();
            // Sent only once the server is listening, so the test's first request cannot come too
            // early.
            started.set_value({port, token});
            studio.run();
            server.stop();
            // stop() has to come first, as the listener thread ends only when listen() returns.
            listener.join();
            auto json = io::formatDocument(session.document());
            finalJson_ = json ? *json : "";
        } catch (...) {
            try {
                started.set_exception(std::current_exception());
            } catch (const std::future_error&) {
            }
        }
    });
    const auto [port, token] = ready.get();
    port_ = port;
    token_ = token;
}

ServedStudio::~ServedStudio() {
    stop();
}

void ServedStudio::stop() {
    // A test may call stop() itself and the destructor calls it again; joining a thread twice
    // would throw, so the second call returns here.
    if (!thread_.joinable()) return;
    shared_->queue.close();
    thread_.join();
}

httplib::Client ServedStudio::client() const {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(60, 0);
    return client;
}

httplib::Result ServedStudio::post(const std::string& path, const std::string& body) const {
    return client().Post(path.c_str(), headers(), body, "application/json");
}

httplib::Result ServedStudio::get(const std::string& path) const {
    return client().Get(path.c_str(), headers());
}

nlohmann::json ServedStudio::state() const {
    auto answer = get("/api/state");
    if (!answer || answer->status != 200) throw std::runtime_error("no state");
    return nlohmann::json::parse(answer->body);
}

}  // namespace nql::testing

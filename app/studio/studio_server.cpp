/*
 * Puts a Studio behind a local HTTP server. Each request first passes a pre-routing check of its
 * Host, token and, for a POST, its Origin; an API route then turns path, query and body into a
 * Studio command and blocks in `ask` until the session's thread has answered it. Input that can be
 * checked here is refused by throwing StudioError before anything is posted, and the exception
 * handler turns that into a JSON error answer. The constructor sets up the routes; after that
 * `bind` must come before `listen`, since the port it stores is what Host and Origin are compared
 * with. `listen` blocks its thread, so waiting for the start and stopping are done from another
 * one.
 */
#include "app/studio/studio_server.h"

#include <httplib.h>

#include <array>
#include <atomic>
#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "app/studio/web_assets.h"
#include "host/io/recipe_file.h"

namespace nql::app::studio {

namespace {

// The name is used both where the page route sets the cookie and where `check` reads it back.
constexpr const char* kCookie = "nql_token";

// Equal texts, compared in a time that does not tell how much of a guess was right.
bool sameSecret(const std::string& a, const std::string& b) {
    // The loop below indexes both texts by the length of `a`, so unequal lengths have to leave
    // here.
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    // Differing bits are gathered and never cleared: 'a' against 'b' gives 0x61 ^ 0x62 = 0x03, and
    // later equal characters leave that in place. There is no early exit from the loop.
    for (size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

// Walks the header's `;`-separated pairs and returns the value of the first one with this name.
// From "a=1; nql_token=ff" it takes "a=1", then " nql_token=ff", drops the leading space and
// returns "ff". A missing header, a missing cookie and an empty value all give "".
std::string cookieValue(const httplib::Request& request, const std::string& name) {
    const std::string header = request.get_header_value("Cookie");
    size_t at = 0;
    while (at < header.size()) {
        size_t end = header.find(';', at);
        // The last pair has no `;` after it; taking the header's size as its end also puts `at`
        // past the end, which stops the loop.
        if (end == std::string::npos) end = header.size();
        std::string pair = header.substr(at, end - at);
        const size_t first = pair.find_first_not_of(' ');
        // A piece of nothing but spaces has no first character, and substr(npos) would throw.
        pair = first == std::string::npos ? "" : pair.substr(first);
        // The "=" belongs to the prefix, so a longer cookie name that begins with this one does
        // not match.
        if (pair.starts_with(name + "=")) return pair.substr(name.size() + 1);
        at = end + 1;
    }
    return "";
}

// Takes the reply by value so that its body, which may be a whole picture, can be moved into the
// response.
void answer(httplib::Response& response, Reply reply) {
    response.status = reply.status;
    if (!reply.fileName.empty()) {
        response.set_header("Content-Disposition",
                            "attachment; filename=\"" + reply.fileName + "\"");
    }
    // The same URL gives a different answer after each change to the document, so a stored copy
    // must not be shown again.
    response.set_header("Cache-Control", "no-store");
    // As set_content does, without copying the body.
    response.set_header("Content-Type", reply.contentType);
    response.body = std::move(reply.body);
}

// The body this sets also tells the server's error handler that the answer already has its
// message.
void answerError(httplib::Response& response, int status, const std::string& message) {
    answer(response, errorReply(status, message));
}

// An empty body counts as {}, so routes whose fields are all optional can be posted to without
// one. The result may be any JSON value, not just an object; `contains` is false on the others, so
// they read as having no fields.
nlohmann::json bodyJson(const httplib::Request& request) {
    if (request.body.empty()) return nlohmann::json::object();
    try {
        return nlohmann::json::parse(request.body);
    } catch (const nlohmann::json::exception& error) {
        // Rethrown as a StudioError so that the exception handler answers 400; a plain JSON
        // exception would come out as 500.
        throw StudioError(400, std::string("the request is not JSON: ") + error.what());
    }
}

// How an answer with the state is asked for: `?with=svg` for the picture in it, `?items=V`
// for the dialog's items changed since the version V the page holds.
Asking askingOf(const httplib::Request& request) {
    Asking asking;
    asking.withPicture = request.get_param_value("with") == "svg";
    if (request.has_param("items")) {
        const std::string version = request.get_param_value("items");
        // Nineteen digits are at most 9999999999999999999, which fits in 64 bits, so stoull below
        // cannot overflow. The digit test is needed because stoull by itself accepts a sign,
        // leading spaces and trailing text.
        if (version.empty() || version.size() > 19 ||
            version.find_first_not_of("0123456789") != std::string::npos) {
            throw StudioError(400, "items=V takes the version of the items the page holds");
        }
        asking.itemsSince = std::stoull(version);
    }
    return asking;
}

// The result points into the table webAssets() gives, so the caller does not free it; it is null
// when no asset has exactly this name.
const WebAsset* assetNamed(const std::string& name) {
    for (const WebAsset& asset : webAssets()) {
        if (asset.name == name) return &asset;
    }
    return nullptr;
}

}  // namespace

// Makes 32 lower-case hex digits from 16 random bytes; they can stand in a URL and in a cookie
// without escaping. The byte 0xa7 becomes "a7": its high half, 10, picks 'a' and its low half, 7,
// picks '7'.
std::string freshToken() {
    std::ifstream random("/dev/urandom", std::ios::binary);
    std::array<unsigned char, 16> bytes{};
    random.read(reinterpret_cast<char*>(bytes.data()), bytes.size());
    // A failed open and a short read both end up here. Without this test the token would be made
    // from the zeros the array starts with.
    if (!random) throw std::runtime_error("cannot read the system's random source");
    static const char* digits = "0123456789abcdef";
    std::string token;
    for (unsigned char byte : bytes) {
        token += digits[byte >> 4];
        token += digits[byte & 15];
    }
    return token;
}

// The server and what its handlers share. The handlers capture `this`, so the object must stay at
// one address, which holding it by unique_ptr gives, and the Studio it refers to must outlive it.
struct StudioServer::Impl {
    Studio& studio;
    std::string token;
    httplib::Server server;
    // 0 until `bind` stores the port really in use, or -1 when binding failed.
    int port = 0;
    // Atomic because the thread in `listen` sets it while another polls it in
    // `waitUntilListening`.
    std::atomic<bool> listenEnded = false;

    // The token must not be empty: an absent header or cookie reads as "", and `sameSecret` finds
    // two empty texts equal.
    Impl(Studio& studio, std::string token) : studio(studio), token(std::move(token)) {}

    // Host, token and origin, before anything is read or done.
    httplib::Server::HandlerResponse check(const httplib::Request& request,
                                           httplib::Response& response) {
        const std::string portText = std::to_string(port);
        const std::string host = request.get_header_value("Host");
        // The port is part of the comparison: on port 8123, "localhost:8123" passes and
        // "localhost" alone does not.
        if (host != "127.0.0.1:" + portText && host != "localhost:" + portText) {
            answerError(response, 403, "this server answers only to 127.0.0.1:" + portText);
            // `Handled` keeps the library from going on to a route; the error already filled in is
            // what gets sent.
            return httplib::Server::HandlerResponse::Handled;
        }
        // The token in the query counts only for loading the page itself, which is how the link
        // from `address` is opened. That load sets the cookie, and later requests are let in by
        // the cookie or the header.
        const bool pageLoad = request.method == "GET" && request.path == "/" &&
                              sameSecret(request.get_param_value("token"), token);
        const bool carries = sameSecret(request.get_header_value("X-NQL-Token"), token) ||
                             sameSecret(cookieValue(request, kCookie), token);
        if (!pageLoad && !carries) {
            answerError(response, 401, "the request does not carry this run's token");
            return httplib::Server::HandlerResponse::Handled;
        }
        if (request.method != "GET" && request.method != "HEAD") {
            if (request.method != "POST") {
                answerError(response, 405, "only GET and POST are answered");
                return httplib::Server::HandlerResponse::Handled;
            }
            // A request without an Origin header passes here on its token alone; one that has the
            // header must name this server and port.
            if (request.has_header("Origin")) {
                const std::string origin = request.get_header_value("Origin");
                if (origin != "http://127.0.0.1:" + portText &&
                    origin != "http://localhost:" + portText) {
                    answerError(response, 403, "a change may come only from this server's page");
                    return httplib::Server::HandlerResponse::Handled;
                }
            }
        }
        return httplib::Server::HandlerResponse::Unhandled;
    }

    // Runs the command on the session's thread and answers with its reply.
    void serve(const httplib::Request& request, httplib::Response& response,
               Studio::Command command) {
        // `askingOf` runs before `ask` is entered, so a malformed `items` is refused without the
        // command being posted. The server's thread then waits here for the session.
        answer(response, studio.ask(std::move(command), askingOf(request)));
    }

    void routes() {
        server.set_pre_routing_handler(
            [this](const httplib::Request& request, httplib::Response& response) {
                return check(request, response);
            });
        server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
            // The library calls this handler for error statuses set by the routes and by `check`
            // as well. Without this return their specific messages would be replaced by the
            // general ones below.
            if (!response.body.empty()) return;
            const char* message = response.status == 413   ? "the upload is larger than 32 MiB"
                                  : response.status == 404 ? "no such resource"
                                  : response.status == 400
                                      ? "the request cannot be read (a POST carries a "
                                        "Content-Length, 0 for no body)"
                                      : "the request cannot be answered";
            answerError(response, response.status, message);
        });
        server.set_exception_handler(
            [](const httplib::Request&, httplib::Response& response, std::exception_ptr error) {
                std::string message = "the request failed";
                try {
                    if (error) std::rethrow_exception(error);
                } catch (const StudioError& refused) {
                    answerError(response, refused.status, refused.what());
                    return;
                } catch (const std::exception& failure) {
                    message = failure.what();
                } catch (...) {
                }
                answerError(response, 500, message);
            });
        // The 413 message above spells this limit out in words, so the two have to change
        // together.
        server.set_payload_max_length(kMaxUpload);
        // Answers go out at once: the page waits on each preview.
        server.set_tcp_nodelay(true);
        // A page makes one request after another on the same connection; the library's own
        // limit (5 requests) would make it connect again every few actions.
        server.set_keep_alive_max_count(kRequestsPerConnection);

        server.Get("/", [this](const httplib::Request& request, httplib::Response& response) {
            const WebAsset* page = assetNamed("index.html");
            // The cookie gets this run's own token, not the text from the query, which may differ
            // when the request was let in by its cookie. HttpOnly keeps the page's scripts from
            // reading it.
            if (request.has_param("token")) {
                response.set_header("Set-Cookie", std::string(kCookie) + "=" + token +
                                                      "; HttpOnly; SameSite=Strict; Path=/");
            }
            response.set_header("Cache-Control", "no-store");
            // Scripts may come only from this server's own files, so one written inline in the
            // page would not run; inline styles are allowed, and images may also be data: and
            // blob: URLs.
            response.set_header("Content-Security-Policy",
                                "default-src 'self'; img-src 'self' data: blob:; "
                                "style-src 'self' 'unsafe-inline'; frame-ancestors 'none'");
            if (page == nullptr) {
                response.set_content(
                    "<!doctype html><title>nql studio</title><p>This build has "
                    "no studio page.</p>",
                    "text/html; charset=utf-8");
                return;
            }
            response.set_content(std::string(page->bytes), std::string(page->type).c_str());
        });
        // The pattern has no slash, so a name is a single flat part, and it is looked up in the
        // asset table, not on disk.
        server.Get(R"(/static/([A-Za-z0-9_.-]+))", [](const httplib::Request& request,
                                                      httplib::Response& response) {
            const WebAsset* asset = assetNamed(request.matches[1].str());
            if (asset == nullptr) {
                answerError(response, 404, "no such file");
                return;
            }
            response.set_content(std::string(asset->bytes), std::string(asset->type).c_str());
        });

        server.Get("/api/state",
                   [this](const httplib::Request& request, httplib::Response& response) {
                       // Needed inside the command as well: this one replies at once with text it
                       // builds itself, so the asking that `serve` hands to `ask` does not shape
                       // it.
                       const Asking asking = askingOf(request);
                       serve(request, response, [asking](Studio& studio) -> std::optional<Reply> {
                           return Reply{200, "application/json", studio.state(asking)};
                       });
                   });
        server.Post(R"(/api/filters/([^/]+)/open)",
                    [this](const httplib::Request& request, httplib::Response& response) {
                        const nlohmann::json body = bodyJson(request);
                        std::optional<uint32_t> seed;
                        if (body.contains("seed")) {
                            // The range is tested on 64 bits before narrowing; otherwise
                            // 4294967296 would silently become seed 0. Negative and fractional
                            // numbers already fail the first test.
                            if (!body["seed"].is_number_unsigned() ||
                                body["seed"].get<uint64_t>() > UINT32_MAX) {
                                throw StudioError(400,
                                                  "\"seed\" must be a whole number from 0 "
                                                  "to 4294967295");
                            }
                            seed = body["seed"].get<uint32_t>();
                        }
                        const std::string name = request.matches[1].str();
                        serve(request, response, [name, seed](Studio& studio) {
                            return studio.openFilter(name, seed);
                        });
                    });
        server.Post("/api/dialog/actions", [this](const httplib::Request& request,
                                                  httplib::Response& response) {
            host::DialogAction action;
            try {
                // Parsed on the server's thread, so an action that cannot be read never reaches
                // the session. A StudioError from `bodyJson` passes this catch and keeps its own
                // message.
                action = io::actionFromJson(bodyJson(request));
            } catch (const io::RecipeError& error) {
                throw StudioError(400, error.what());
            }
            serve(request, response, [action](Studio& studio) { return studio.act(action); });
        });
        server.Post("/api/dialog/back", [this](const httplib::Request& request,
                                               httplib::Response& response) {
            // {"to": K} goes back to history entry K (the picture after action K), {"to":
            // "start"} to the dialog as it opened; no "to", one step.
            const nlohmann::json body = bodyJson(request);
            // Counts the actions to keep, while "to" numbers entries from 0: {"to": 2} keeps
            // actions 0, 1 and 2, so `keep` is 3. Left unset, it lets `back` drop just the last
            // action.
            std::optional<size_t> keep;
            if (body.contains("to")) {
                const nlohmann::json& to = body["to"];
                if (to == "start") {
                    keep = 0;
                } else if (to.is_number_unsigned() && to.get<uint64_t>() < UINT32_MAX) {
                    keep = to.get<size_t>() + 1;
                } else {
                    throw StudioError(400, "\"to\" is a history entry's number or \"start\"");
                }
            }
            serve(request, response, [keep](Studio& studio) { return studio.back(keep); });
        });
        server.Post(
            "/api/dialog/ok", [this](const httplib::Request& request, httplib::Response& response) {
                serve(request, response, [](Studio& studio) { return studio.finishDialog(true); });
            });
        server.Post("/api/dialog/cancel", [this](const httplib::Request& request,
                                                 httplib::Response& response) {
            serve(request, response, [](Studio& studio) { return studio.finishDialog(false); });
        });
        server.Post("/api/undo",
                    [this](const httplib::Request& request, httplib::Response& response) {
                        // The argument means redo, so false is a step back; the redo route below
                        // passes true.
                        serve(request, response, [](Studio& studio) { return studio.undo(false); });
                    });
        server.Post("/api/redo",
                    [this](const httplib::Request& request, httplib::Response& response) {
                        serve(request, response, [](Studio& studio) { return studio.undo(true); });
                    });
        server.Post(
            "/api/select", [this](const httplib::Request& request, httplib::Response& response) {
                const nlohmann::json body = bodyJson(request);
                // An empty list is accepted and reaches `select` as an empty vector. Order and
                // duplicates are passed on unchanged: [3, 3, 1] arrives as 3, 3, 1.
                if (!body.contains("ids") || !body["ids"].is_array()) {
                    throw StudioError(400, "expected {\"ids\": [art numbers]}");
                }
                std::vector<size_t> ids;
                for (const auto& id : body["ids"]) {
                    // One bad number refuses the whole list, before any command has been posted.
                    if (!id.is_number_unsigned())
                        throw StudioError(400, "art numbers are whole numbers");
                    ids.push_back(id.get<size_t>());
                }
                serve(request, response, [ids](Studio& studio) { return studio.select(ids); });
            });
        server.Post(
            "/api/fill", [this](const httplib::Request& request, httplib::Response& response) {
                const nlohmann::json body = bodyJson(request);
                // This route tests only that the body is JSON; the fields go to `setFill` as they
                // came.
                serve(request, response, [body](Studio& studio) { return studio.setFill(body); });
            });
        server.Post("/api/open",
                    [this](const httplib::Request& request, httplib::Response& response) {
                        // The body is the file's raw bytes, so its kind has to travel in the
                        // query; when it is absent, `kind` is "".
                        const std::string kind = request.get_param_value("kind");
                        // The request is const, so one copy is made here and then moved into the
                        // command.
                        std::string bytes = request.body;
                        serve(request, response, [kind, bytes = std::move(bytes)](Studio& studio) {
                            return studio.openFile(kind, bytes);
                        });
                    });
        server.Get("/api/document.svg",
                   [this](const httplib::Request& request, httplib::Response& response) {
                       serve(request, response, [](Studio& studio) -> std::optional<Reply> {
                           return studio.documentSvg();
                       });
                   });
        server.Get("/api/document",
                   [this](const httplib::Request& request, httplib::Response& response) {
                       // Only an absent parameter means "json"; `?format=` passes an empty format
                       // on.
                       const std::string format =
                           request.has_param("format") ? request.get_param_value("format") : "json";
                       serve(request, response, [format](Studio& studio) -> std::optional<Reply> {
                           return studio.download(format);
                       });
                   });
        server.Get(R"(/api/history/([a-z0-9]+)\.svg)",
                   [this](const httplib::Request& request, httplib::Response& response) {
                       // Stays text here, digits or letters alike; `historySvg` is what interprets
                       // it.
                       const std::string which = request.matches[1].str();
                       serve(request, response, [which](Studio& studio) -> std::optional<Reply> {
                           return studio.historySvg(which);
                       });
                   });
        server.Get(
            "/api/recipe", [this](const httplib::Request& request, httplib::Response& response) {
                serve(request, response,
                      [](Studio& studio) -> std::optional<Reply> { return studio.recipe(); });
            });
    }
};

StudioServer::StudioServer(Studio& studio, std::string token)
    : impl_(std::make_unique<Impl>(studio, std::move(token))) {
    // The routes are in place before `bind` can be called, so no connection meets a server without
    // its check.
    impl_->routes();
}

// Defined here because unique_ptr needs the complete Impl to destroy it.
StudioServer::~StudioServer() = default;

// Port 0 lets the system choose a free one, and the return value tells which. Both ways of binding
// report failure as a value of 0 or less, so the single test below covers them.
int StudioServer::bind(int port) {
    if (port < 0 || port > 65535) throw std::runtime_error("--port must be 0..65535");
    if (port == 0) {
        impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
    } else {
        impl_->port = impl_->server.bind_to_port("127.0.0.1", port) ? port : -1;
    }
    if (impl_->port <= 0) {
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    }
    return impl_->port;
}

// Blocks until the server stops, and needs a successful `bind` first. The flag is set whether or
// not serving succeeded, so a thread in `waitUntilListening` is released after a failed start too.
bool StudioServer::listen() {
    const bool served = impl_->server.listen_after_bind();
    impl_->listenEnded = true;
    return served;
}

// Polls once a millisecond. Another thread must be in `listen` or about to enter it: if that call
// never comes, neither condition is met and the loop does not end.
bool StudioServer::waitUntilListening() {
    while (!impl_->server.is_running()) {
        if (impl_->listenEnded) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Called from a thread other than the one blocked in `listen`, which then returns.
void StudioServer::stop() {
    impl_->server.stop();
}

// Meaningful only after `bind`, since the port is 0 before it. The text contains the token, so
// whoever has it can load the page.
std::string StudioServer::address() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + "/?token=" + impl_->token;
}

}  // namespace nql::app::studio

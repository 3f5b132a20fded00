// The studio's HTTP server: the page, its files and the API of docs/web.md, on 127.0.0.1 only.
// Every request must carry the run's token (cookie, header, or on the page load the query),
// name this server in its Host header and, when it changes anything, be a POST from this
// server's own origin; bodies are limited in size. The server opens no file a client names.
#pragma once

#include <memory>
#include <string>

#include "app/studio/studio.h"

namespace nql::app::studio {

inline constexpr size_t kMaxUpload = 32 * 1024 * 1024;
// Requests one connection may carry before the server closes it.
inline constexpr size_t kRequestsPerConnection = 100000;

// A fresh token of 128 bits from the system's random source, as 32 hexadecimal digits.
std::string freshToken();

class StudioServer {
  public:
    StudioServer(Studio& studio, std::string token);
    ~StudioServer();

    // Binds 127.0.0.1:port (0: a free port) and returns the port; throws std::runtime_error.
    int bind(int port);
    // Serves until stop(); call on a thread of its own.
    bool listen();
    // Waits until listen() has begun serving (true) or has given up (false). A stop() before
    // the server serves has nothing to stop, so whoever may stop it waits for this first.
    bool waitUntilListening();
    void stop();

    std::string address() const;  // http://127.0.0.1:PORT/?token=TOKEN

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace nql::app::studio

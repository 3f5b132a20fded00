// A studio served on 127.0.0.1 for the tests: the host session lives on a thread of its own,
// as `nql serve` runs it, with the built plug-ins on the built-in document; the test talks to it
// over HTTP as the page does.
#pragma once

#include <httplib.h>

#include <future>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

namespace nql::testing {

class ServedStudio {
  public:
    ServedStudio();
    ~ServedStudio();  // stops the studio; a dialog open then is cancelled

    int port() const { return port_; }
    const std::string& token() const { return token_; }

    // A client that names the server as the page does and carries the token.
    httplib::Client client() const;
    httplib::Headers headers() const { return {{"X-NQL-Token", token_}}; }

    // POST with the token and a JSON body; the answer's status and body.
    httplib::Result post(const std::string& path, const std::string& body = "{}") const;
    httplib::Result get(const std::string& path) const;
    nlohmann::json state() const;

    // The document as the session holds it when the studio has stopped (after stop()).
    void stop();
    const std::string& finalJson() const { return finalJson_; }

  private:
    std::thread thread_;
    std::promise<void> stopRequested_;
    int port_ = 0;
    std::string token_;
    std::string finalJson_;
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace nql::testing

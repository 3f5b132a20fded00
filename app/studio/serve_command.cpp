// nql serve: the studio, both filters' dialogs live in a browser.
#include <pthread.h>
#include <csignal>
#include <iostream>
#include <thread>

#include "app/commands.h"
#include "app/plugin_lookup.h"
#include "app/studio/studio.h"
#include "app/studio/studio_server.h"
#include "host/document/default_document.h"

namespace nql::app {

int runServe(host::HostSession& session, const ServeOptions& options) {
    session.openDocument(options.input.empty() ? doc::makeDefaultDocument()
                                               : readDocument(options.input));
    host::CommandQueue queue;
    studio::Studio studio(session, queue);
    studio::StudioServer server(studio, studio::freshToken());
    try {
        server.bind(options.port);
    } catch (const std::runtime_error& error) {
        throw UsageError(error.what());
    }

    // Interrupts are taken by one thread of their own, which ends the serving; every thread
    // started after this inherits the blocked set, so an early interrupt waits for it.
    sigset_t interrupts;
    sigemptyset(&interrupts);
    sigaddset(&interrupts, SIGINT);
    sigaddset(&interrupts, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &interrupts, nullptr);
    std::thread listener([&] {
        if (!server.listen()) std::cerr << "nql: serve: the server stopped\n";
        queue.close();
    });
    // Only a server that serves can be stopped: the interrupt thread starts once it does.
    const bool serving = server.waitUntilListening();
    std::thread waiter([&] {
        int signal = 0;
        sigwait(&interrupts, &signal);
        queue.close();
        server.stop();
    });

    if (serving) {
        std::cout << server.address() << std::endl;
        std::cerr << "nql: serving the studio; press Ctrl-C to stop\n";
        studio.run();  // until the queue closes; a dialog open then is cancelled
    }

    server.stop();
    listener.join();
    pthread_kill(waiter.native_handle(), SIGTERM);  // wakes it if nothing else did
    waiter.join();
    if (!serving) std::cerr << "nql: serve: the server could not start\n";
    return serving ? 0 : 1;
}

}  // namespace nql::app

// The one seam every suite operation goes through: it finds the session, asks the fault switch,
// runs the operation and turns any escaping exception into a result code, so none crosses into
// plug-in code.
#pragma once

#include <new>

#include "host/runtime/host_session.h"

namespace nql::host {

// Only turns escaping exceptions into a result code: for the basic suite, whose acquire and
// release are faulted per suite by the registry.
template <class Operation>
NqlResult hostGuard(Operation&& operation) {
    try {
        return operation(HostSession::current());
    } catch (const std::bad_alloc&) {
        return kHostOutOfMemory;
    } catch (...) {
        return kHostFailureCode;
    }
}

template <class Operation>
NqlResult hostCall(FaultName name, Operation&& operation) {
    try {
        HostSession& session = HostSession::current();
        if (NqlResult fault = session.faults().check(name)) return fault;
        return operation(session);
    } catch (const std::bad_alloc&) {
        return kHostOutOfMemory;
    } catch (...) {
        return kHostFailureCode;
    }
}

// For operations that answer a value instead of a code: a fault or failure gives `fallback`.
template <class T, class Operation>
T hostValue(FaultName name, T fallback, Operation&& operation) {
    try {
        HostSession& session = HostSession::current();
        if (session.faults().check(name) != kNoError) return fallback;
        return operation(session);
    } catch (...) {
        return fallback;
    }
}

}  // namespace nql::host

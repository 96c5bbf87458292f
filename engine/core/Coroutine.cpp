/*
 * Records what a coroutine is waiting for and tells whether that wait is over. Each
 * await_transform overload stores a wait kind and its data in the promise, then suspends; Ready
 * later tests that data. The Coroutine object owns the frame until Release hands it on.
 */
#include "engine/core/Coroutine.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

#include <exception>
#include <string>

namespace engine {

void Coroutine::promise_type::unhandled_exception() {
    try {
        // Rethrows the exception in flight, so the handlers below can tell its type and log it.
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("a coroutine ended with an exception: ") + e.what());
    } catch (...) {
        Debug::LogError("a coroutine ended with an unknown exception");
    }
}

std::suspend_always Coroutine::promise_type::await_transform(WaitForSeconds w) {
    wait = Wait::Seconds;
    // A 2 second wait begun at time 10 is ready once Time::time reaches 12.
    until = Time::time + w.seconds;
    return {};
}

std::suspend_always Coroutine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = Wait::Realtime;
    until = Time::unscaledTime + w.seconds;
    return {};
}

std::suspend_always Coroutine::promise_type::await_transform(NextFrame) {
    wait = Wait::NextFrame;
    frame = Time::frameCount;
    return {};
}

std::suspend_always Coroutine::promise_type::await_transform(const AsyncRequest& r) {
    wait = Wait::Request;
    // Only the address is kept, so the request must outlive the wait.
    request = &r;
    return {};
}

bool Coroutine::promise_type::Ready() const {
    switch (wait) {
        case Wait::None: return true;
        case Wait::Seconds: return Time::time >= until;
        case Wait::Realtime: return Time::unscaledTime >= until;
        // Strictly greater: a wait recorded in frame 7 is ready from frame 8, never within frame
        // 7.
        case Wait::NextFrame: return Time::frameCount > frame;
        case Wait::Until: return !predicate || predicate();
        case Wait::Request: return request == nullptr || request->isDone();
    }
    return true;
}

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (handle_) handle_.destroy();
}

Coroutine::Handle Coroutine::Release() {
    Handle h = handle_;
    // Cleared so that the destructor doesn't destroy a frame the caller now owns.
    handle_ = nullptr;
    return h;
}

}  // namespace engine

// Coroutine: the game's timed resumable routines, as C++20 coroutines.
//
//   Coroutine GamePlayScript::RestartDelay(float delayTime) {
//       co_await WaitForSeconds{delayTime};
//       SceneManager::LoadSceneAsync("GamePlay");
//   }
//   StartCoroutine(RestartDelay(2));
//
// A routine runs at once up to its first wait, then resumes in the frame loop after every Update.
// It ends with its component: when the component or its object is destroyed, or the object is
// deactivated.
#pragma once

#include "engine/core/AsyncRequest.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace engine {

struct WaitForSeconds { float seconds; };          // game time: stands still while timeScale is 0
struct WaitForSecondsRealtime { float seconds; };  // real time
struct NextFrame {};
// Resumes once `predicate()` is true, checked every frame. GCC 12 destroys the temporaries of a
// co_await expression twice, so a predicate may capture only pointers and plain values (a captured
// std::string would be freed twice); the static_assert turns that mistake into a compile error.
template <class Predicate>
struct WaitUntil {
    static_assert(std::is_trivially_destructible_v<Predicate>,
                  "capture only pointers and plain values in a WaitUntil predicate");
    Predicate predicate;
};
template <class Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;

class Coroutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class Wait { None, Seconds, Realtime, NextFrame, Until, Request };

    struct promise_type {
        Wait wait = Wait::None;
        double until = 0;
        int64_t frame = 0;
        std::function<bool()> predicate;
        const AsyncRequest* request = nullptr;

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        template <class Predicate>
        std::suspend_always await_transform(WaitUntil<Predicate> w) {
            wait = Wait::Until;
            predicate = w.predicate;
            return {};
        }
        std::suspend_always await_transform(const AsyncRequest& request);

        bool Ready() const;
    };

    Coroutine() = default;
    explicit Coroutine(Handle handle) : handle_(handle) {}
    Coroutine(Coroutine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Coroutine& operator=(Coroutine&& other) noexcept;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine();

    // Hands the frame over to the scheduler.
    Handle Release();

private:
    Handle handle_ = nullptr;
};

// Identifies a running routine for StopCoroutine; 0 is none.
using CoroutineHandle = uint64_t;

}  // namespace engine

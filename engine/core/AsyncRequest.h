// AsyncRequest: work finishing off the main thread that a coroutine can `co_await`.
#pragma once

namespace engine {

class AsyncRequest {
public:
    virtual ~AsyncRequest() = default;
    virtual bool isDone() const = 0;
};

}  // namespace engine

// AdEvent: a list of handlers for one of the ad SDK's events. Handlers run on the main thread, in
// the order they subscribed; one may subscribe or unsubscribe handlers while the event runs, which
// takes effect from the next delivery.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace pkg {

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;
    // Names one subscription for Unsubscribe; 0 is none.
    using Subscription = uint64_t;

    Subscription Subscribe(Handler handler) {
        const Subscription id = nextId_++;
        handlers_.push_back({id, std::move(handler)});
        return id;
    }
    void Unsubscribe(Subscription id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    int handlerCount() const { return static_cast<int>(handlers_.size()); }
    void Clear() { handlers_.clear(); }

    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = handlers_;
        for (const Entry& e : snapshot) e.handler(args...);
    }

private:
    struct Entry {
        Subscription id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    Subscription nextId_ = 1;
};

}  // namespace pkg

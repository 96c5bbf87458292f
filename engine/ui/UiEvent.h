// UiEvent: the listener list behind a control's onClick, onValueChanged, ... Listeners run in the
// order they were added. A listener may add or remove listeners while the event runs; the change
// takes effect from the next Invoke.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { Writable().push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.reset(); }
    int listenerCount() const { return listeners_ ? static_cast<int>(listeners_->size()) : 0; }

    // Runs the list as it stands: one that changes while it runs is copied then, not at each Invoke.
    void Invoke(Args... args) const {
        const std::shared_ptr<const std::vector<Listener>> running = listeners_;
        if (!running) return;
        for (const Listener& l : *running) l(args...);
    }

private:
    std::vector<Listener>& Writable() {
        if (!listeners_) listeners_ = std::make_shared<std::vector<Listener>>();
        else if (listeners_.use_count() > 1) listeners_ = std::make_shared<std::vector<Listener>>(*listeners_);
        return *listeners_;
    }

    std::shared_ptr<std::vector<Listener>> listeners_;
};

}  // namespace engine

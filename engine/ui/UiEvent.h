// UiEvent: the listener list behind a control's onClick, onValueChanged, ... Listeners run in the
// order they were added. A listener may add or remove listeners while the event runs; the change
// takes effect from the next Invoke.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        const std::vector<Listener> snapshot = listeners_;
        for (const Listener& l : snapshot) l(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace engine

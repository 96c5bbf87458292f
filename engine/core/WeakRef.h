// WeakRef: a reference that outlives what it points to and then reads as null. For statics and for
// objects that survive scene loads; components of one scene hold plain pointers to each other.
#pragma once

#include "engine/core/Object.h"

namespace engine {

template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) : object_(object), slot_(object ? object->liveSlot() : nullptr) {}  // NOLINT: implicit on purpose

    // Reading needs no complete T, so headers can hold a WeakRef to a class they only declare.
    T* get() const { return slot_ && *slot_ ? object_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* other) const { return get() == other; }
    void reset() {
        object_ = nullptr;
        slot_.reset();
    }

private:
    T* object_ = nullptr;
    std::shared_ptr<Object*> slot_;
};

}  // namespace engine

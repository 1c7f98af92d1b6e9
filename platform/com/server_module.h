// The module object of a server library: it counts live objects (class factories included) and server
// locks, which decide whether the library may be unloaded.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/com/result.h"

namespace dunel::com {

class ServerModule {
public:
    void ObjectCreated() { ++objects_; }
    void ObjectDestroyed() { --objects_; }
    void Lock() { ++locks_; }
    void Unlock() { --locks_; }

    // S_FALSE while objects or locks exist, else S_OK.
    HRESULT CanUnloadNow() const { return (objects_ > 0 || locks_ > 0) ? S_FALSE : S_OK; }

    std::int32_t ObjectCount() const { return objects_; }
    std::int32_t LockCount() const { return locks_; }

private:
    std::atomic<std::int32_t> objects_{0};
    std::atomic<std::int32_t> locks_{0};
};

}  // namespace dunel::com

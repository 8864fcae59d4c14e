// Objects a double hands out that stay allocated until the program ends
// (reachable from here), whatever the code under test releases or keeps: a
// test can look at them after their last release, and the game object may
// keep them past the double as it does on a real run.
#pragma once

#include <utility>
#include <vector>

namespace fakes {

class KeptObject {
public:
    virtual ~KeptObject() = default;
};

template <typename T, typename... Args>
T* KeepForever(Args&&... args) {
    static auto* pool = new std::vector<KeptObject*>();
    T* object = new T(std::forward<Args>(args)...);
    pool->push_back(object);
    return object;
}

}  // namespace fakes

#pragma once

#include <utility>

namespace platform {

// The pattern of the services the program reaches from anywhere (the message
// box, the playback device): one instance of TService in use at a time, the
// program's own (TService::Program()) unless a scope has put another in its
// place, as a test does with a recorder or a fake. Scopes nest; each puts
// back what stood before it.
template <typename TService>
class TServiceScope {
public:
    explicit TServiceScope(TService& service)
        : FPrevious(std::exchange(FCurrent, &service))
    {}
    ~TServiceScope() { FCurrent = FPrevious; }
    TServiceScope(const TServiceScope&) = delete;
    TServiceScope& operator=(const TServiceScope&) = delete;

    // The instance in use.
    static TService& Current() { return FCurrent != nullptr ? *FCurrent : TService::Program(); }

private:
    // None while no scope is open.
    static inline TService* FCurrent = nullptr;
    TService* FPrevious;
};

}  // namespace platform

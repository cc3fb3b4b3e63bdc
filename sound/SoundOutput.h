#pragma once
// The sound device, as the trainer's player needs it: 8-bit unsigned mono PCM
// written from the player's own thread. Each system has one implementation
// of it; this is the only place that talks to the system's sound interface.
//
// No call waits on the device for longer than it is told: a sound server
// that stalls must not hold the player, so that it sees a new sound or the
// program's end at once.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace sound {

class ISoundOutput {
public:
    virtual ~ISoundOutput() = default;

    // Opens the default device at `rate` samples per second without waiting
    // for it: false, with the reason, when it is missing or busy. The
    // system's sound configuration is read afresh on every call, so a sound
    // server started since the last one is found.
    virtual bool Open(int rate, std::string& error) = 0;
    // Silences the device, dropping what is queued (nothing is played out),
    // and closes it.
    virtual void Close() = 0;

    // Queues up to `count` samples without waiting: the number taken (0 when
    // the device has no room), or -1 when the device failed. The device
    // starts to play with the first samples written after it was opened or
    // dropped.
    virtual long Write(const std::uint8_t* samples, long count) = 0;
    // Waits for room to write, but not longer than `timeout`.
    virtual void Wait(std::chrono::milliseconds timeout) = 0;
    // Silences the device at once, dropping what is queued, and leaves it
    // ready for more.
    virtual void Drop() = 0;
};

// The system's sound device.
std::unique_ptr<ISoundOutput> MakeSoundOutput();

}  // namespace sound

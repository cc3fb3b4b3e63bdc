#pragma once
// The sound device, as the trainer's player needs it: 8-bit unsigned mono PCM
// written from the player's own thread. Each system has one implementation
// of it; this is the only place that talks to the system's sound interface.

#include <cstdint>
#include <memory>
#include <string>

namespace sound {

class ISoundOutput {
public:
    virtual ~ISoundOutput() = default;

    // Opens the default device at `rate` samples per second without waiting
    // for it: false, with the reason, when it is missing or busy.
    virtual bool Open(int rate, std::string& error) = 0;
    virtual void Close() = 0;

    // Queues up to `count` samples, waiting at most for room for a few
    // milliseconds of them; the number taken, or -1 when the device failed.
    virtual long Write(const std::uint8_t* samples, long count) = 0;
    // Samples queued but not yet heard.
    virtual long Pending() = 0;
    // Silences the device at once, dropping what is queued.
    virtual void Drop() = 0;
    // Lets what is queued play out, then leaves the device ready for more.
    virtual void Finish() = 0;
};

// The system's sound device.
std::unique_ptr<ISoundOutput> MakeSoundOutput();

}  // namespace sound

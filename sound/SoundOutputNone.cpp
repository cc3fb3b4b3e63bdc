// Systems without a sound implementation yet: there is no device, so the
// player reports that once and stays silent.
#include "sound/SoundOutput.h"

namespace sound {

namespace {

class TNoOutput final : public ISoundOutput {
public:
    bool Open(int, std::string& error) override
    {
        error = "no sound output on this system";
        return false;
    }
    void Close() override {}
    long Write(const std::uint8_t*, long) override { return -1; }
    void Wait(std::chrono::milliseconds) override {}
    void Drop() override {}
};

}  // namespace

std::unique_ptr<ISoundOutput> MakeSoundOutput()
{
    return std::make_unique<TNoOutput>();
}

}  // namespace sound

// The sound device through ALSA's PCM interface. On a desktop its default
// device goes to the sound server (PulseAudio or PipeWire) through ALSA's own
// plug-ins, which are loaded only when the device is opened.
#include "sound/SoundOutput.h"

#include <alsa/asoundlib.h>

namespace sound {

namespace {

// ALSA prints its errors to stderr by default; the player reports a missing
// device once itself.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Long enough not to run dry while the player thread waits to be scheduled,
// short enough that a cut-off sound stops at once.
constexpr unsigned BufferMicroseconds = 40000;

class TAlsaOutput final : public ISoundOutput {
public:
    ~TAlsaOutput() override { Close(); }

    bool Open(int rate, std::string& error) override
    {
        snd_lib_error_set_handler(&IgnoreAlsaError);
        // Not waiting when another program holds the device: then nothing plays.
        int result = snd_pcm_open(&FPcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
        if (result < 0) {
            FPcm = nullptr;
            error = snd_strerror(result);
            return false;
        }
        result = snd_pcm_nonblock(FPcm, 0);
        if (result >= 0)
            result = snd_pcm_set_params(FPcm, SND_PCM_FORMAT_U8, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                                        static_cast<unsigned>(rate), 1, BufferMicroseconds);
        if (result < 0) {
            error = snd_strerror(result);
            Close();
            return false;
        }
        return true;
    }

    void Close() override
    {
        if (FPcm != nullptr)
            snd_pcm_close(FPcm);
        FPcm = nullptr;
    }

    long Write(const std::uint8_t* samples, long count) override
    {
        const snd_pcm_sframes_t written = snd_pcm_writei(FPcm, samples, static_cast<snd_pcm_uframes_t>(count));
        if (written >= 0)
            return written;
        // An underrun or a suspended device is recovered; the samples go again.
        return snd_pcm_recover(FPcm, static_cast<int>(written), 1) == 0 ? 0 : -1;
    }

    long Pending() override
    {
        snd_pcm_sframes_t delay = 0;
        if (snd_pcm_state(FPcm) != SND_PCM_STATE_RUNNING || snd_pcm_delay(FPcm, &delay) < 0)
            return 0;
        return delay;
    }

    void Drop() override
    {
        snd_pcm_drop(FPcm);
        snd_pcm_prepare(FPcm);
    }

    void Finish() override
    {
        snd_pcm_drain(FPcm);
        snd_pcm_prepare(FPcm);
    }

private:
    snd_pcm_t* FPcm = nullptr;
};

}  // namespace

std::unique_ptr<ISoundOutput> MakeSoundOutput()
{
    return std::make_unique<TAlsaOutput>();
}

}  // namespace sound

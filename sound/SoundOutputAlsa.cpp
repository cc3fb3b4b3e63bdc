// The sound device through ALSA's PCM interface. On a desktop its default
// device goes to the sound server (PulseAudio or PipeWire) through ALSA's own
// plug-ins, which are loaded only when the device is opened.
//
// The device stays in non-blocking mode: a write takes what fits and returns,
// and the only wait is snd_pcm_wait with the caller's timeout. Calls into a
// sound server's plug-in may still wait on the server (a drop or a close
// waits for its answer); the player allows for that by leaving such a thread
// behind at exit.
#include "sound/SoundOutput.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cerrno>
#include <thread>

namespace sound {

namespace {

// ALSA prints its errors to stderr by default; the player reports a missing
// device once itself.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Deep enough to hold the longest sound whole (1.3 s), so that it plays on
// however long the player's thread waits to be scheduled on a busy machine; a
// new sound still cuts it off at once, as the queue is dropped first.
constexpr unsigned BufferMicroseconds = 2000000;
// How often the device asks for more, and so how long a sound server may keep
// the stream's start back.
constexpr unsigned PeriodMicroseconds = 10000;

class TAlsaOutput final : public ISoundOutput {
public:
    ~TAlsaOutput() override { Close(); }

    bool Open(int rate, std::string& error) override
    {
        snd_lib_error_set_handler(&IgnoreAlsaError);
        // ALSA reads its configuration once and keeps it: whether a sound
        // server runs is decided there, so it is read again on every attempt.
        snd_config_update_free_global();
        // Not waiting when another program holds the device: then nothing plays.
        int result = snd_pcm_open(&FPcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
        if (result < 0) {
            FPcm = nullptr;
            error = snd_strerror(result);
            return false;
        }
        result = Configure(static_cast<unsigned>(rate));
        if (result < 0) {
            error = snd_strerror(result);
            Close();
            return false;
        }
        return true;
    }

    void Close() override
    {
        if (FPcm == nullptr)
            return;
        snd_pcm_drop(FPcm);
        snd_pcm_close(FPcm);
        FPcm = nullptr;
    }

    long Write(const std::uint8_t* samples, long count) override
    {
        const snd_pcm_sframes_t written = snd_pcm_writei(FPcm, samples, static_cast<snd_pcm_uframes_t>(count));
        if (written >= 0)
            return written;
        switch (written) {
        case -EAGAIN: return 0;
        case -EPIPE:
            // An underrun: the samples go again.
            return snd_pcm_prepare(FPcm) == 0 ? 0 : -1;
        case -ESTRPIPE: {
            // A suspended device; snd_pcm_recover would wait for its resume
            // without a bound.
            int result = snd_pcm_resume(FPcm);
            if (result == -EAGAIN)
                return 0;
            if (result < 0)
                result = snd_pcm_prepare(FPcm);
            return result == 0 ? 0 : -1;
        }
        default: return -1;
        }
    }

    void Wait(std::chrono::milliseconds timeout) override
    {
        const int ms = static_cast<int>(std::max<long long>(timeout.count(), 0));
        // A device in a state that answers at once (suspended) is not asked
        // again in a busy loop.
        if (snd_pcm_wait(FPcm, ms) < 0)
            std::this_thread::sleep_for(timeout);
    }

    void Drop() override
    {
        snd_pcm_drop(FPcm);
        snd_pcm_prepare(FPcm);
    }

private:
    int Configure(unsigned rate)
    {
        snd_pcm_hw_params_t* hw = nullptr;
        snd_pcm_hw_params_alloca(&hw);
        int result = snd_pcm_hw_params_any(FPcm, hw);
        if (result >= 0)
            result = snd_pcm_hw_params_set_rate_resample(FPcm, hw, 1);
        if (result >= 0)
            result = snd_pcm_hw_params_set_access(FPcm, hw, SND_PCM_ACCESS_RW_INTERLEAVED);
        if (result >= 0)
            result = snd_pcm_hw_params_set_format(FPcm, hw, SND_PCM_FORMAT_U8);
        if (result >= 0)
            result = snd_pcm_hw_params_set_channels(FPcm, hw, 1);
        if (result >= 0)
            result = snd_pcm_hw_params_set_rate(FPcm, hw, rate, 0);
        unsigned buffer = BufferMicroseconds;
        unsigned period = PeriodMicroseconds;
        if (result >= 0)
            result = snd_pcm_hw_params_set_buffer_time_near(FPcm, hw, &buffer, nullptr);
        if (result >= 0)
            result = snd_pcm_hw_params_set_period_time_near(FPcm, hw, &period, nullptr);
        if (result >= 0)
            result = snd_pcm_hw_params(FPcm, hw);
        if (result < 0)
            return result;

        snd_pcm_sw_params_t* sw = nullptr;
        snd_pcm_sw_params_alloca(&sw);
        snd_pcm_uframes_t periodFrames = 0;
        result = snd_pcm_sw_params_current(FPcm, sw);
        if (result >= 0)
            result = snd_pcm_hw_params_get_period_size(hw, &periodFrames, nullptr);
        // Playing starts with the first write, which queues as much of the
        // sound as fits at once.
        if (result >= 0)
            result = snd_pcm_sw_params_set_start_threshold(FPcm, sw, 1);
        if (result >= 0)
            result = snd_pcm_sw_params_set_avail_min(FPcm, sw, periodFrames);
        if (result >= 0)
            result = snd_pcm_sw_params(FPcm, sw);
        return result;
    }

    snd_pcm_t* FPcm = nullptr;
};

}  // namespace

std::unique_ptr<ISoundOutput> MakeSoundOutput()
{
    return std::make_unique<TAlsaOutput>();
}

}  // namespace sound

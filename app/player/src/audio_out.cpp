/*
 * Feeds an SDL audio device from the mixer: once open() starts the device, SDL's audio thread
 * keeps calling callback() for mono float samples, while the control methods change that same
 * mixer under the device lock. With no device open the lock does nothing and those methods still
 * update the mixer. A device held in device_ goes with one reference on SDL's audio subsystem,
 * which close() gives back.
 */
#include <SDL.h>

#include "engine/base/log.h"
#include "player/audio.h"

namespace player {

namespace {

// Holds the device lock for one scope so the mixing thread never sees half an update.
class DeviceLock {
  public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    SDL_AudioDeviceID device_;
};

}  // namespace

AudioOut::AudioOut() = default;
AudioOut::~AudioOut() {
    close();
}

Status AudioOut::open() {
    if (device_) return Status::success();
    Status status;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        status = Status::failure(std::string("no audio (") + SDL_GetError() + "); sound is off");
    } else {
        SDL_AudioSpec want{};
        want.freq = kAudioSampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = 1024;
        want.callback = &AudioOut::callback;
        want.userdata = this;
        SDL_AudioSpec got{};
        // No format changes are allowed here, so SDL converts if the hardware differs and
        // callback() can rely on mono floats at kAudioSampleRate.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
        if (device_ == 0) {
            status = Status::failure(std::string("no audio device (") + SDL_GetError() +
                                     "); sound is off");
            // close() returns early while device_ is 0, so the subsystem reference has to be
            // dropped here.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            // SDL opens devices paused; the callback starts running from this call.
            SDL_PauseAudioDevice(device_, 0);
        }
    }
    // Logged once per object, so repeated attempts to open do not fill the log.
    if (!status && !failureReported_) {
        engine::logWarning("{}", status.message());
        failureReported_ = true;
    }
    return status;
}

void AudioOut::close() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOut::callback(void* self, std::uint8_t* stream, int bytes) {
    auto* out = static_cast<AudioOut*>(self);
    // SDL counts bytes, the mixer counts samples: 4096 bytes are 1024 floats.
    out->mixer_.mix(reinterpret_cast<float*>(stream), bytes / int(sizeof(float)));
}

void AudioOut::play(int voice, const std::string& clip, float volume, float pitch, bool loop) {
    mixer_.ensureClip(clip);  // synthesise outside the lock so playback never stalls
    DeviceLock lock(device_);
    mixer_.play(voice, clip, volume, pitch, loop);
}

void AudioOut::stop(int voice) {
    DeviceLock lock(device_);
    mixer_.stop(voice);
}

void AudioOut::stopAll() {
    DeviceLock lock(device_);
    mixer_.stopAll();
}

bool AudioOut::isPlaying(int voice) const {
    DeviceLock lock(device_);
    return mixer_.isPlaying(voice);
}

void AudioOut::setMasterVolume(float volume) {
    DeviceLock lock(device_);
    mixer_.setMasterVolume(volume);
}

}  // namespace player

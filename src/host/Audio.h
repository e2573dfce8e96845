#pragma once
// The platform's sound output: one music stream and mixed sound effects on channels. The output opens when the first
// sound or music is loaded or played (or open() is called), not before: a screen without sound starts without the
// wait for the sound system, and a game that never sounds never opens it. Without a sound device (or with the dummy
// driver) it still opens where it can; when nothing opens, every call does nothing and says so once.
#include <cstddef>
#include <memory>
#include <string>

namespace nf::host {

class AudioDevice {
public:
    struct Music;
    struct Sound;
    using MusicPtr = std::shared_ptr<Music>;
    using SoundPtr = std::shared_ptr<Sound>;

    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Opens the output unless that was tried already; false when no output could be opened, and then nothing plays.
    bool open();
    /// The output is open (false before the first sound, and when it could not be opened).
    bool isOpen() const { return open_; }
    /// Why it could not open ("" when open or not tried yet).
    const std::string& error() const { return error_; }

    /// Decodes a file; nullptr when it cannot be read or the device is closed.
    MusicPtr loadMusic(const std::string& path);
    SoundPtr loadSound(const std::string& path);
    /// The bytes a decoded sound holds (0 for none).
    static std::size_t bytes(const SoundPtr& sound);

    bool playMusic(const MusicPtr& music, bool loop);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    void rewindMusic();
    bool isMusicPlaying() const;
    /// 0..1.
    void setMusicVolume(float volume);

    /// The channel the sound plays on, or -1.
    int playSound(const SoundPtr& sound, bool loop);
    /// Whether the channel still plays this sound (channels are reused).
    bool isPlaying(int channel, const SoundPtr& sound) const;
    void stopChannel(int channel);
    void pauseChannel(int channel);
    void resumeChannel(int channel);
    /// -1 for every channel.
    void setSoundVolume(float volume);

private:
    bool tried_ = false, open_ = false;
    std::string error_;
    // What was set before the output opened, given to it when it does.
    float musicVolume_ = 1, soundVolume_ = 1;
};

}  // namespace nf::host

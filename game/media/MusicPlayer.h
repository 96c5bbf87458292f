// MusicPlayer: the player's own mp3 songs during a level. A scan (AllSong) walks the music folder
// and its subfolders one file per frame-friendly loader wait, keeping every song longer than 30
// seconds as a streamed clip; play, pause, next and previous work on whatever has loaded so far.
// While a scan runs, the status label says so and counts the songs found.
// Depends on engine/core, engine/audio, engine/io and engine/ui.
#pragma once

#include "engine/core/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
class FileLoader;
class Text;
}  // namespace engine

namespace game {

class MusicPlayer : public engine::Behaviour {
public:
    MusicPlayer();
    ~MusicPlayer() override;

    engine::AudioSource* songAudioSource = nullptr;
    // Shown while a song plays.
    engine::GameObject* pauseButton = nullptr;
    // Shown while paused.
    engine::GameObject* PlayButton = nullptr;
    std::vector<std::shared_ptr<engine::AudioClip>> mp3Song;
    // The loader of the file being loaded (the latest one).
    std::shared_ptr<engine::FileLoader> www;

private:
    int SongCount = 0;

public:
    // The current song's file name, or "No sound".
    engine::Text* text = nullptr;
    std::vector<std::string> songName;

private:
    int totalSong = 0;

public:
    // The folder scanned for songs; the scene sets the desktop's music folder.
    std::string musicFolder = "/storage/emulated/0";
    // Says that a scan runs and how many songs it has found; shown only while scanning, when set.
    engine::Text* scanStatusText = nullptr;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Starts a new scan (AllFile); every call scans again and appends what it finds.
    void AllSong();
    void PlaySong();
    void NextSong();
    void PreviousSong();
    void PauseSong();

    engine::Coroutine AllFile();

    int currentSongIndex() const { return SongCount; }
    int songCount() const { return totalSong; }
    bool isScanning();

private:
    // Gives the source the current song, shows its name and starts it (songs are loaded).
    void PlayCurrent();
    void ShowScanStatus();

    // One entry a running scan, holding the songs it has found; a scan's routine owns the counter,
    // so an entry expires when the routine ends, however it ends.
    std::vector<std::weak_ptr<int>> scans_;
    std::string shownStatus_;
};

}  // namespace game

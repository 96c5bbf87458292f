#include "game/media/MusicPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioType.h"
#include "engine/core/Debug.h"
#include "engine/io/FileLoader.h"
#include "engine/io/FileWalker.h"
#include "engine/ui/Text.h"

#include <filesystem>

namespace game {

namespace {

// Shorter files are jingles and ringtones, not songs.
constexpr float kShortestSongSeconds = 30.0f;
// A phone's storage holds thousands of folders without a song; reading a few dozen a frame keeps
// each frame short (well under 2 ms) and still walks a big tree in a second or two.
constexpr int kFoldersReadPerFrame = 32;

bool IsMp3Name(const std::filesystem::path& path) { return path.filename().string().ends_with(".mp3"); }

}  // namespace

MusicPlayer::MusicPlayer() = default;

MusicPlayer::~MusicPlayer() = default;

void MusicPlayer::Start() {
    totalSong = static_cast<int>(mp3Song.size());
    // The player's own songs are heard whatever the game's sound switch says (SoundSetting).
    if (songAudioSource) songAudioSource->ignoreListenerVolume = true;
}

void MusicPlayer::Update() { ShowScanStatus(); }

void MusicPlayer::OnDisable() {
    if (scanStatusText) scanStatusText->gameObject()->SetActive(false);
    shownStatus_.clear();
}

void MusicPlayer::AllSong() { StartCoroutine(AllFile()); }

engine::Coroutine MusicPlayer::AllFile() {
    auto found = std::make_shared<int>(0);
    scans_.push_back(found);
    ShowScanStatus();

    engine::FileWalker walker = engine::ListFilesRecursive(musicFolder, IsMp3Name);
    while (!walker.done()) {
        std::optional<std::filesystem::path> file = walker.Next(kFoldersReadPerFrame);
        if (!file) {
            co_await engine::NextFrame{};
            continue;
        }
        engine::Debug::Log(file->string());
        // Held here as well: another scan may take `www` over while this load is under way.
        auto loader = std::make_shared<engine::FileLoader>(engine::FileLoader::AddressFromPath(*file));
        www = loader;
        co_await *loader;
        std::shared_ptr<engine::AudioClip> clip = loader->GetAudioClip(true, true, engine::AudioType::MPEG);
        if (!clip || clip->length() <= kShortestSongSeconds) continue;
        mp3Song.push_back(std::move(clip));
        songName.push_back(file->filename().string());
        ++totalSong;
        ++*found;
        ShowScanStatus();
    }
    found.reset();
    ShowScanStatus();
}

bool MusicPlayer::isScanning() {
    std::erase_if(scans_, [](const std::weak_ptr<int>& scan) { return scan.expired(); });
    return !scans_.empty();
}

void MusicPlayer::ShowScanStatus() {
    if (!scanStatusText) return;
    int found = 0;
    const bool scanning = isScanning();
    for (const std::weak_ptr<int>& scan : scans_)
        if (std::shared_ptr<int> count = scan.lock()) found += *count;
    const std::string status =
        scanning ? "Scanning for songs: " + std::to_string(found) + (found == 1 ? " song found" : " songs found") : "";
    if (status == shownStatus_) return;
    shownStatus_ = status;
    scanStatusText->text = status;
    scanStatusText->gameObject()->SetActive(scanning);
}

void MusicPlayer::PlayCurrent() {
    if (SongCount < 0 || SongCount >= static_cast<int>(mp3Song.size())) SongCount = 0;
    const std::shared_ptr<engine::AudioClip>& clip = mp3Song[static_cast<size_t>(SongCount)];
    if (songAudioSource) songAudioSource->clip = clip;
    if (text)
        text->text = SongCount < static_cast<int>(songName.size()) ? songName[static_cast<size_t>(SongCount)]
                                                                   : clip->name;
    if (songAudioSource) songAudioSource->Play();
}

void MusicPlayer::PlaySong() {
    if (mp3Song.empty()) {
        if (text) text->text = "No sound";
        return;
    }
    if (pauseButton) pauseButton->SetActive(true);
    if (PlayButton) PlayButton->SetActive(false);
    PlayCurrent();
}

void MusicPlayer::NextSong() {
    engine::Debug::Log(std::to_string(totalSong));
    // With nothing loaded there is no next song: the index and the label stay as they are.
    if (mp3Song.empty()) return;
    if (SongCount < 0 || SongCount >= totalSong - 1) SongCount = 0;
    else ++SongCount;
    PlayCurrent();
    engine::Debug::Log(std::to_string(SongCount));
}

void MusicPlayer::PreviousSong() {
    if (mp3Song.empty()) return;
    if (SongCount <= 0 || SongCount > totalSong) SongCount = 0;
    else --SongCount;
    PlayCurrent();
}

void MusicPlayer::PauseSong() {
    if (songAudioSource) songAudioSource->Pause();
    if (pauseButton) pauseButton->SetActive(false);
    if (PlayButton) PlayButton->SetActive(true);
}

}  // namespace game

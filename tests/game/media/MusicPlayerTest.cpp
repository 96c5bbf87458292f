/*
 * Checks the music player's controls and its scan of a folder for mp3 files. The fixture builds a
 * player with its audio source, buttons and labels, and points it at a temporary folder. Control
 * tests fill the song list directly with Preload; scan tests write files, call AllSong and run
 * frames until isScanning is false. Loading goes on in another thread, so the scan loops also
 * sleep a little between frames. The results are read from mp3Song and songName, which run in
 * parallel.
 */
#include "game/media/MusicPlayer.h"

#include "Mp3Fixtures.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/io/FileLoader.h"
#include "engine/ui/Text.h"
#include "tests/support/Engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using namespace engine;
using game::MusicPlayer;
using media_test::CopySong;
namespace fs = std::filesystem;

namespace {

using support::Frames;

// A silent mono clip at 100 samples a second, which keeps it small: 40 seconds take 4000 samples.
std::shared_ptr<AudioClip> Tone(const std::string& name, float seconds) {
    return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 100), 0.0f), 1, 100);
}

// The stream is a temporary, so the file is written out and closed when the statement ends, before
// a scan can open it.
void PutText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class MusicPlayerTest : public support::EngineTest {
protected:
    void SetUp() override {
        support::EngineTest::SetUp();
        music = support::TempFolder("music");

        GameObject* go = GameObject::Create("MusicPlayer");
        source = go->AddComponent<AudioSource>();
        // With automatic playing off, isPlaying tells only what the player's own calls have done.
        source->playOnAwake = false;
        player = go->AddComponent<MusicPlayer>();
        player->songAudioSource = source;
        player->musicFolder = music.string();
        pauseButton = GameObject::Create("PauseSong");
        playButton = GameObject::Create("PlaySong");
        // The controls start as they are when no song plays: pause hidden, play shown.
        pauseButton->SetActive(false);
        player->pauseButton = pauseButton;
        player->PlayButton = playButton;
        label = GameObject::Create("songName")->AddComponent<Text>();
        player->text = label;
        status = GameObject::Create("scanStatus")->AddComponent<Text>();
        player->scanStatusText = status;
    }
    // Songs the scene put in the list before the player starts.
    void Preload(std::vector<std::string> names) {
        // Clip and name are added together, because the player finds a song's name by the index of
        // its clip. The frame that follows lets the player start with the list in place.
        for (const std::string& name : names) {
            player->mp3Song.push_back(Tone(name, 40));
            player->songName.push_back(name);
        }
        Frames(1);
    }
    // Runs the frames of a whole scan; returns how many frames it took.
    int ScanToTheEnd() {
        // The first frame gets the scan going and is not counted. The sleep gives the loader
        // thread real time to work, and the upper limit makes a scan that never ends fail instead
        // of hanging the tests.
        int frames = 0;
        Frames(1);
        for (; player->isScanning() && frames < 200000; ++frames) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        EXPECT_FALSE(player->isScanning()) << "the scan never ended";
        return frames;
    }
    std::vector<std::string> Names() const { return player->songName; }

    fs::path music;
    AudioSource* source = nullptr;
    MusicPlayer* player = nullptr;
    GameObject* pauseButton = nullptr;
    GameObject* playButton = nullptr;
    Text* label = nullptr;
    Text* status = nullptr;
};

}  // namespace

TEST_F(MusicPlayerTest, PlayWithNothingLoadedSaysNoSoundAndLeavesTheControls) {
    Frames(1);
    player->PlaySong();
    EXPECT_EQ(label->text, "No sound");
    EXPECT_FALSE(pauseButton->activeSelf());
    EXPECT_TRUE(playButton->activeSelf());
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(MusicPlayerTest, NextAndPreviousWithNothingLoadedChangeNothing) {
    Frames(1);
    // A marker text: it would be replaced if either button wrote a name or the "No sound" message.
    label->text = "before";
    player->NextSong();
    player->PreviousSong();
    EXPECT_EQ(player->currentSongIndex(), 0);
    EXPECT_EQ(label->text, "before");
    EXPECT_EQ(source->clip, nullptr);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(MusicPlayerTest, PlayShowsTheNameAndThePauseControl) {
    Preload({"a.mp3", "b.mp3"});
    EXPECT_EQ(player->songCount(), 2);
    player->PlaySong();
    EXPECT_EQ(label->text, "a.mp3");
    EXPECT_EQ(source->clip, player->mp3Song[0]);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(pauseButton->activeSelf());
    EXPECT_FALSE(playButton->activeSelf());

    player->PauseSong();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(pauseButton->activeSelf());
    EXPECT_TRUE(playButton->activeSelf());
}

TEST_F(MusicPlayerTest, NextWrapsToTheFirstSongAndPreviousStopsThere) {
    // With three songs, next goes 1, 2 and back to 0, while previous at 0 stays at 0 instead of
    // jumping to 2. With one song every step stays at 0.
    const struct {
        int songs;
        std::vector<std::string> steps;  // "n" next, "p" previous
        std::vector<int> indices;        // the index after each step
    } cases[] = {
        {1, {"n", "n", "p"}, {0, 0, 0}},
        {3, {"n", "n", "n", "p", "n", "p", "p", "p"}, {1, 2, 0, 0, 1, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Each case builds its own player, and TearDown below closes it. The test framework also
        // runs both around the whole test, so they have to bear being repeated.
        SetUp();
        std::vector<std::string> names;
        for (int i = 0; i < c.songs; ++i) names.push_back("song" + std::to_string(i) + ".mp3");
        Preload(names);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            // Stopped before every step, so that playing afterwards can only come from the step
            // itself, even where the index does not change.
            source->Stop();
            c.steps[i] == "n" ? player->NextSong() : player->PreviousSong();
            EXPECT_EQ(player->currentSongIndex(), c.indices[i]) << c.songs << " songs, step " << i;
            EXPECT_EQ(label->text, names[static_cast<size_t>(c.indices[i])]);
            EXPECT_TRUE(source->isPlaying()) << "the song starts again";
        }
        TearDown();
    }
}

TEST_F(MusicPlayerTest, NextAfterPausePlaysWhileThePlayControlStaysShown) {
    Preload({"a.mp3", "b.mp3"});
    player->PlaySong();
    player->PauseSong();
    // Next starts the song but leaves the buttons as PauseSong set them; only the label and the
    // sound change.
    player->NextSong();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(label->text, "b.mp3");
    EXPECT_TRUE(playButton->activeSelf());
    EXPECT_FALSE(pauseButton->activeSelf());
}

TEST_F(MusicPlayerTest, ScanKeepsSongsLongerThanThirtySecondsAndPlaysThem) {
    // The limit is exclusive: 31 seconds are kept, 30 are not. Folders are searched at any depth
    // used here, and the name's ending decides what is loaded, so the .wav copy is passed over
    // although it holds mp3 data.
    CopySong(music / "long.mp3", 31);
    CopySong(music / "exactly thirty.mp3", 30);
    CopySong(music / "jingle.mp3", 5);
    fs::create_directories(music / "Albums" / "Deep" / "Deeper");
    CopySong(music / "Albums" / "Deep" / "Deeper" / "buried.mp3", 31);
    CopySong(music / "Albums" / "song.wav", 31);  // not an mp3 by name
    player->AllSong();
    ScanToTheEnd();
    // The folder's own files come before those of its subfolders.
    EXPECT_EQ(Names(), (std::vector<std::string>{"long.mp3", "buried.mp3"}));
    EXPECT_EQ(player->songCount(), 2);
    ASSERT_EQ(player->mp3Song.size(), 2u);
    EXPECT_TRUE(player->mp3Song[0]->isStreamed());
    EXPECT_NEAR(player->mp3Song[0]->length(), 31.0f, 0.1f);
    EXPECT_TRUE(Debug::Contains((music / "Albums" / "Deep" / "Deeper" / "buried.mp3").string()));
    // www still holds the last load, which is the buried song, since it comes last in the scan.
    EXPECT_EQ(player->www->url(), FileLoader::AddressFromPath(music / "Albums" / "Deep" / "Deeper" / "buried.mp3"));

    player->PlaySong();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(label->text, "long.mp3");
}

TEST_F(MusicPlayerTest, ScanGetsPastBadFilesAndOddNames) {
    CopySong(music / "a first song.mp3", 31);
    PutText(music / "notes.mp3", "this is a text file, not a song\n");
    PutText(music / "empty.mp3", "");
    CopySong(music / "truncated.mp3", 70);
    // Half of 70 seconds leaves about 35, still over the limit of 30, so the cut file is kept and
    // listed with its shorter length.
    fs::resize_file(music / "truncated.mp3", fs::file_size(music / "truncated.mp3") / 2);
    fs::create_directories(music / "odd");
    const std::vector<std::string> odd = {"track #1.mp3", "100% pure.mp3", "say \"hi\" it's.mp3",
                                          "Ünïcødé Äpfel 日本.mp3", "a%20b.mp3", "q?x.mp3"};
    for (const std::string& name : odd) CopySong(music / "odd" / name, 31);
    // This link leads back to the music folder. Following it would list the songs again, or never
    // end.
    fs::create_directory_symlink("..", music / "odd" / "loop");
    // Two more entries that end in .mp3 but are no files: a link whose target does not exist, and
    // a folder.
    fs::create_symlink(music / "gone.mp3", music / "dangling.mp3");
    fs::create_directory(music / "folder.mp3");
    player->AllSong();
    ScanToTheEnd();

    std::vector<std::string> expected = {"a first song.mp3", "truncated.mp3"};
    std::vector<std::string> sortedOdd = odd;
    // Within a folder the names are expected in byte order, which is how std::string compares; the
    // top folder's songs come first.
    std::sort(sortedOdd.begin(), sortedOdd.end());
    expected.insert(expected.end(), sortedOdd.begin(), sortedOdd.end());
    EXPECT_EQ(Names(), expected);
    // A truncated song is as long as the frames it still holds.
    EXPECT_NEAR(player->mp3Song[1]->length(), 35.0f, 1.0f);
}

TEST_F(MusicPlayerTest, AMissingOrEmptyOrFileInPlaceOfTheFolderFindsNothing) {
    PutText(music / "plain file", "x");
    for (const fs::path& folder : {music / "missing", music / "empty", music / "plain file"}) {
        // Only "empty" is created, and repeating the call does no harm; "missing" never exists,
        // and "plain file" is a file where a folder is expected.
        fs::create_directories(music / "empty");
        player->musicFolder = folder.string();
        player->AllSong();
        ScanToTheEnd();
        EXPECT_TRUE(player->mp3Song.empty()) << folder;
    }
    player->PlaySong();
    EXPECT_EQ(label->text, "No sound");
}

TEST_F(MusicPlayerTest, AllSongTwiceListsEverySongTwice) {
    CopySong(music / "a.mp3", 31);
    CopySong(music / "b.mp3", 31);
    player->AllSong();
    player->AllSong();
    ScanToTheEnd();
    std::vector<std::string> names = Names();
    // Sorted because the two scans overlap, and the order in which their songs arrive is not part
    // of what is checked.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.mp3", "a.mp3", "b.mp3", "b.mp3"}));
    EXPECT_EQ(player->songCount(), 4);
}

// One file a loader wait: a big folder is spread over frames, and the controls work between loads.
TEST_F(MusicPlayerTest, AScanOfFiveThousandFilesTakesOneFileAFrameAtMost) {
    for (int i = 0; i < 5000; ++i) {
        char name[32];
        // Every fiftieth name ends in .mp3, which makes 100 of the 5000; they hold plain text, so
        // each is tried and none is kept.
        std::snprintf(name, sizeof name, "file_%04d.%s", i, i % 50 == 0 ? "mp3" : "txt");
        PutText(music / name, "not a song");
    }
    CopySong(music / "file_2500_song.mp3", 31);
    player->AllSong();
    Frames(1);
    size_t songs = player->mp3Song.size();
    int frames = 0;
    for (; player->isScanning() && frames < 100000; ++frames) {
        // Pressed in every frame of the scan, with an empty list at first and later with one song,
        // to show that the controls can be used meanwhile.
        player->NextSong();
        Frames(1);
        // The list may grow by one song at most from one frame to the next.
        EXPECT_LE(player->mp3Song.size(), songs + 1);
        songs = player->mp3Song.size();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    EXPECT_FALSE(player->isScanning());
    EXPECT_EQ(Names(), (std::vector<std::string>{"file_2500_song.mp3"}));
    EXPECT_GE(frames, 100);  // the hundred .mp3 names were loaded one after another
}

// A phone's storage: a great many folders without a song are read a few at a time, never all in
// one frame.
TEST_F(MusicPlayerTest, AScanThroughManyFoldersWithoutSongsIsSpreadOverFrames) {
    // The 640 folders are shared out among eight parents, 80 in each; the one song lies in "zz",
    // beside those parents.
    for (int i = 0; i < 640; ++i) fs::create_directories(music / ("Android" + std::to_string(i % 8)) / std::to_string(i));
    fs::create_directories(music / "zz");
    CopySong(music / "zz" / "last.mp3", 31);
    player->AllSong();
    const int frames = ScanToTheEnd();
    EXPECT_EQ(Names(), (std::vector<std::string>{"last.mp3"}));
    // 640 / 32 = 20, so the scan fails this check if it gets through more than 32 of these folders
    // a frame on average.
    EXPECT_GE(frames, 640 / 32);
}

TEST_F(MusicPlayerTest, ThePanelSaysWhileItScansHowManySongsItHasFound) {
    CopySong(music / "a.mp3", 31);
    CopySong(music / "b.mp3", 31);
    CopySong(music / "c.mp3", 5);
    Frames(1);
    player->AllSong();
    Frames(1);
    EXPECT_TRUE(status->gameObject()->activeSelf());
    // The loader thread may finish one song or two between frames: after every frame the panel
    // says as many songs as the player holds by then, never what it held a frame before.
    const auto says = [](std::size_t found) {
        // Only a count of one takes the singular: "0 songs found", "1 song found", "2 songs
        // found".
        return "Scanning for songs: " + std::to_string(found) + (found == 1 ? " song found" : " songs found");
    };
    for (int i = 0; i < 100000 && player->isScanning(); ++i) {
        EXPECT_EQ(status->text, says(player->mp3Song.size()));
        Frames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // The 5-second file is scanned but not counted, as it is too short to be kept.
    EXPECT_EQ(player->mp3Song.size(), 2u);
    // The panel is hidden by the frame after the scan has ended.
    Frames(1);
    EXPECT_FALSE(status->gameObject()->activeSelf());
}

TEST_F(MusicPlayerTest, AScanEndsWithItsComponent) {
    // Twenty songs are far more than one frame loads, so the scan is still under way when its
    // object is destroyed.
    for (int i = 0; i < 20; ++i) CopySong(music / ("s" + std::to_string(i) + ".mp3"), 31);
    player->AllSong();
    Frames(1);
    Object::Destroy(player->gameObject());
    // The frames run on so that a scan that outlived its player would get the chance to touch it.
    // The fixture's player pointer must not be used from here on, which is why the object is
    // looked up by name.
    Frames(30);
    EXPECT_EQ(GameObject::Find("MusicPlayer"), nullptr);
}

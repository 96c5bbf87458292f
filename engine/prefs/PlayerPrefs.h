// PlayerPrefs: the game's saved key-value store (cash, unlocked levels, the trainee's name, ...).
// Depends on engine/core (Debug log) and, through PrefsDatabase, on SQLite.
//
// Every key lives in memory; reads never touch the disk. The store file is
// <data folder>/prefs.sqlite3. Changes are written behind: the engine calls EndFrame() at the end of
// every frame, which writes all changes of that frame as one transaction, so a game killed at any
// moment comes back with the state before or after a frame, never half of one. Save() writes at once.
//
// Nothing here ever stops the game: a store that is not a store (not a database, damaged, another
// layout) is moved aside and a fresh one started; a store that cannot be opened or written because
// of where it is (permissions, a full disk, an I/O error, a drive not mounted) is never touched: the
// game shows what could be read of it and keeps its changes in memory. Each says so in one warning. Before Open() (and in tests that never open one) the store lives in memory only.
// Main thread only, like the rest of the game.
#pragma once

#include "engine/prefs/PrefValue.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PlayerPrefs {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    // Opens (creating the folder and file) the store in dataDir and loads every key. Changes made
    // while no store was open are kept and written with the next frame. An open store is closed first.
    static void Open(const std::filesystem::path& dataDir);
    // Writes what is pending and closes the file. Afterwards the store is back in memory and holds
    // only changes that could not be written, so a later Open() still saves them.
    static void Close();
    // True while a store file takes the writes.
    static bool IsOpen();

    // A key that is absent, or saved as another kind, reads as the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    // Writes every pending change now and syncs the store to the disk.
    static void Save();
    // The engine's end-of-frame write: one transaction for every change since the last write;
    // nothing is written when nothing changed. Changes that could not be written are tried again
    // with every frame.
    static void EndFrame();
    // Why changes made since Open() are not on disk yet (the failed write's reason); empty when
    // everything is saved, and before Open() was ever called.
    static std::string UnsavedReason();

    // Every key with its value, sorted by key (automation, the state dump).
    static std::vector<PrefEntry> Keys();
    // Removes every key; from the open store's file too, with the next write.
    static void DeleteAll();
};

}  // namespace engine

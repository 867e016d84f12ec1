#pragma once
// A data folder: where its two files are, reading both once, and what that
// came to. Every part of the program that loads data (the window at start,
// another folder, a reload, the watcher, the command line) goes through it.

#include <filesystem>
#include <string>

#include "data/game_data_loader.h"

namespace expcalc {

std::filesystem::path RaceFilePath(const std::filesystem::path& folder);
std::filesystem::path ClassFilePath(const std::filesystem::path& folder);

// How messages about a fault in a file's contents name the file: by its
// name alone, as for the folder the program was started in, or whole.
enum class TFileNaming { FileName, WholePath };

// Both files of a folder as one load.
struct TDataFolder {
    // The tables read. A faulty race file leaves the class file unparsed
    // and its table empty; a faulty file's table holds what was read
    // before the fault (game_data_loader.h).
    TRaceTable Races;
    TClassTable Classes;
    // The first fault, as the loader words it; empty when both loaded.
    std::string Fault;
    // The file the fault is about, when there is no file of that name.
    std::filesystem::path NotFound;
    // What both files held when they were read, as DataFolderMarks tells
    // it: a later look that differs means the files changed since.
    std::string Marks;
    // 16 hexadecimal digits of the SHA-256 of both files' bytes as read,
    // kept in plans to tell when their data changed; empty when either
    // file could not be read.
    std::string Fingerprint;

    bool Loaded() const { return Fault.empty(); }
};

// Reads each file of `folder` once, without blocking (file_bytes.h); the
// bytes read are the ones parsed, marked and fingerprinted.
TDataFolder LoadDataFolder(const std::filesystem::path& folder, TFileNaming naming = TFileNaming::WholePath);

// What the files of `folder` hold now, comparable with TDataFolder::Marks:
// each file's size, or why it cannot be read, and one hash of the bytes
// of both.
std::string DataFolderMarks(const std::filesystem::path& folder);

}  // namespace expcalc

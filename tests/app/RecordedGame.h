#pragma once
// What the recording tests share: the save a recorded farm game starts from, every document of a
// store file, and the frame count a recording closes with.
#include <filesystem>
#include <map>
#include <string>

namespace layout_test {

/// The plots the recorded farm game acts on.
inline constexpr int kThirstyPlot[2] = {-2, -2};  ///< a carrot waiting for water
inline constexpr int kRipePlot[2] = {-1, -2};     ///< a ripe carrot
inline constexpr int kFreePlot[2] = {-2, 0};      ///< free tilled earth, planted during the game

/// Writes into `dataFolder` a save with a new player (500 coins, 200 water) whose daily reward
/// of 2026-05-04 is claimed, and the two carrots above; the store is closed again afterwards.
void arrangeRecordedSave(const std::filesystem::path& dataFolder);

/// Every document of a closed store file: "table/_id" -> doc. Read-only; an unreadable file
/// gives one entry "error" saying why.
std::map<std::string, std::string> storeDocuments(const std::filesystem::path& storeFile);

/// The frame count of the last `end` line of a recording text (0 when it has none).
long long lastEndFrame(const std::string& recording);

}  // namespace layout_test

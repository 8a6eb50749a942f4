#pragma once
// For tests only: puts the store's class-wide state back as a fresh process has it, so each
// test case starts alike. Point the data folder elsewhere with host::setDataFolder first.
struct StoreTestAccess {
  /// Closes the shared store without writing any line (merging its log), disarms every
  /// injected fault, drops every listener of the player and mission notifications and sets the animal
  /// save count to 0. The repository instances themselves live on, as in the game.
  static void ResetClassState();
  /// Opens the shared store the way the first repository use does, without writing its line;
  /// false when it cannot be opened.
  static bool OpenStore();
  /// True while the shared store handle is open.
  static bool IsStoreOpen();
  /// Drops the shared connection the way a killed process leaves it: the log is not merged and
  /// stays beside the store file for the next open to replay.
  static void ForgetStoreWithoutMerging();
  /// Runs SQL on the open shared connection (e.g. "PRAGMA max_page_count=..." to make the
  /// store run out of room as a full disk does); false when none is open or it fails.
  static bool Execute(const char* sql);
};

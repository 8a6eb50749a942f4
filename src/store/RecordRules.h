#pragma once
// The one rule every stored record is read against: for each collection, a table of its
// members with their kinds and the ranges the game can use (seconds finite and within a day or
// a week, counts not negative, upgrade levels 0 to 3, ids within the catalogues, each seed text
// a seed). A record that breaks it is damaged: the member is named, and the record is given
// back with that member (and only that member) at its starting value, or, when nothing
// playable can be put back, marked to be made anew.
//
// The catalogues (crops, animals, fertilizers) belong to the game above the store: the game
// gives their sizes in RecordLimits.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace store {

/// What the game's catalogues hold.
struct RecordLimits {
  /// The phases of each crop, crop id k at [k - 1].
  std::vector<std::int32_t> cropPhases;
  /// The phases of each animal, type t at [t - 1].
  std::vector<std::int32_t> animalPhases;
  /// Fertilizer ids run from 1 to this.
  std::int32_t fertilizers = 0;
};

/// One member that broke the rule.
struct MemberFault {
  std::string member;
  /// What was wrong, in Spanish: "falta", "no es un número", "fuera de 0 a 3" ...
  std::string what;

  bool operator==(const MemberFault&) const = default;
};

/// What the rule says of one stored record.
struct RecordVerdict {
  /// Not a JSON object, a key the game never reads, or a fault with no playable value to put
  /// back: the record is made anew. `why` says which.
  bool remake = false;
  std::string why;
  /// The members that broke the rule (also when remade, when it got as far as the members).
  std::vector<MemberFault> faults;
  /// The record with each faulty member at its starting value (not remade, some faults).
  std::string repaired;

  bool sound() const { return !remake && faults.empty(); }
};

/// Checks one stored record of `collection` under `key` (as stored: a number's decimal text or
/// a cell's "x,y,z"). `starting` is the document of the record the game would make for that
/// key, which gives a faulty member its starting value; empty when the game makes that
/// record anew from its own lists (a mission), so that only the members the rule itself can
/// set back (progress, state) are mended. Never throws for anything the document holds.
RecordVerdict CheckRecord(std::string_view collection, std::string_view key, std::string_view doc,
                          std::string_view starting, const RecordLimits& limits);

/// The members the rule knows for a collection, in the order the game writes them.
std::vector<std::string_view> RuleMembers(std::string_view collection);

}  // namespace store

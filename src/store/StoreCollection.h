#pragma once
// One collection of the store, as a repository sees it for one operation: a table of
// (_id, doc) rows, where doc is the whole record as JSON text. Every value is bound as a
// parameter; the table name comes from the game's code only and is checked to be a plain name.
// Each step first passes its fault seam ("<collection>.<op>", StoreFaults), then runs the
// connection's cached prepared statement.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "store/StoreHandle.h"

namespace store {

/// A record key: a 64-bit integer (Player, Mision) or a text (Parcela, Animal).
using StoreKey = std::variant<std::int64_t, std::string_view>;

/// One stored row: its key (integer or text, as stored) and its document.
struct StoredRow {
  std::int64_t intKey = 0;
  std::string textKey;
  std::string doc;
};

class StoreCollection {
 public:
  /// The collection `name` of an open store. Throws StoreException for a name that is not a
  /// plain identifier or not one of the store's collections.
  StoreCollection(StoreHandle& handle, std::string_view name);

  const std::string& name() const { return name_; }

  /// The document stored under `key`, or none when there is no such record.
  std::optional<std::string> Find(StoreKey key);
  /// Inserts the record or replaces the one with the same key.
  void Upsert(StoreKey key, std::string_view doc);
  /// Deletes the record with `key`; a missing record is no failure.
  void Delete(StoreKey key);
  /// Every record, in ascending key order.
  std::vector<StoredRow> All();
  /// The records whose top-level member `field` equals `value`, texts compared without regard
  /// to ASCII letter case, in ascending key order. `field` must be a plain identifier.
  std::vector<StoredRow> WhereEquals(std::string_view field, std::string_view value);
  /// Deletes every record of the collection.
  void DeleteAll();
  /// The key of every record, as stored (integer keys as their decimal text), in key order.
  std::vector<std::string> Keys();

  /// Inserts or replaces `count` records, asking `record(i, key, doc)` for each in order, in
  /// one transaction (one log write instead of one per record). When a record fails (its
  /// encoding or its write), the records before it are committed and stay written, the rest are
  /// not written, and the failure is rethrown, as if each record had been written on its own.
  /// A failure of the final commit itself writes nothing of the batch.
  void UpsertEach(std::size_t count,
                  const std::function<void(std::size_t index, std::string& key, std::string& doc)>& record);

 private:
  void CheckFault(std::string_view op) const;
  // Joins the open SaveScope and passes the kill test's fault point.
  void BeforeWrite();
  // Runs one write and tells SaveHealth how it went.
  template <class Work>
  void Write(Work&& work);

  StoreHandle& handle_;
  std::string name_;
  std::string faultPrefix_;
  bool textKeys_;
};

}  // namespace store

/*
 * Appends messages to one stored text, which stays until Seen deletes it. Add and AddTo both go
 * through addTo and differ only in the store: the game's shared connection or the handle given.
 * Their failures reach the caller, while Read and Seen log them and return "" or false.
 */
#include "store/AvisoPendiente.h"

#include "host/Log.h"
#include "store/DBConnection.h"
#include "store/DocumentFields.h"
#include "store/StoreCollection.h"
#include "store/StoreException.h"

namespace store {
namespace {

constexpr const char* kCollection = "AvisoPendiente";

// The record through the game's shared connection.
class NoticeRecord : public DBConnection {
 public:
  // Destroying the temporary NoticeRecord leaves the shared store open, since the base destructor
  // runs Dispose(false).
  StoreCollection Record() { return Collection(kCollection); }
};

std::string textOf(const std::string& document) { return DocumentReader(document, kCollection).Text("Texto"); }

// `text` after the notice waiting in `record` (one that does not read is replaced), within
// kLongestTexto: the oldest messages go first, and a single message too long is cut at a
// character's start.
void addTo(StoreCollection record, const std::string& text) {
  std::string waiting;
  if (const std::optional<std::string> doc = record.Find(AvisoPendiente::kId)) {
    // Only decoding is guarded: an exception from Find leaves addTo before the Upsert, so the
    // stored notice is not overwritten.
    try {
      waiting = textOf(*doc);
    } catch (const StoreException& e) {
      host::log::error("Aviso pendiente ilegible, se sustituye: " + std::string(e.what()));
    }
  }
  std::string notice = waiting.empty() ? text : waiting + "\n\n" + text;
  while (notice.size() > AvisoPendiente::kLongestTexto) {
    // With 10000 bytes waiting and 9000 added, 19002 exceeds 16384, so the first 10000 and their
    // separator go and 9000 remain.
    const std::size_t next = notice.find("\n\n");
    if (next == std::string::npos) {
      // The size exceeds the limit here, so notice[cut] exists; stepping back over UTF-8
      // continuation bytes avoids splitting a character.
      std::size_t cut = AvisoPendiente::kLongestTexto;
      while (cut > 0 && (static_cast<unsigned char>(notice[cut]) & 0xC0) == 0x80) --cut;
      notice.resize(cut);
      break;
    }
    notice.erase(0, next + 2);
  }
  record.Upsert(AvisoPendiente::kId, DocumentWriter().Text("Texto", notice).Finish());
}

}  // namespace

void AvisoPendiente::Add(const std::string& text) {
  NoticeRecord record;
  addTo(record.Record(), text);
}

std::string AvisoPendiente::Read() {
  try {
    NoticeRecord record;
    const std::optional<std::string> doc = record.Record().Find(kId);
    return doc ? textOf(*doc) : std::string();
  } catch (const std::exception& e) {
    host::log::error("Error al leer el aviso pendiente: " + std::string(e.what()));
    return {};
  }
}

void AvisoPendiente::AddTo(StoreHandle& handle, const std::string& text) {
  addTo(StoreCollection(handle, kCollection), text);
}

bool AvisoPendiente::Seen() {
  try {
    NoticeRecord record;
    // The result of Delete is not looked at: only an exception gives false.
    record.Record().Delete(kId);
    return true;
  } catch (const std::exception& e) {
    host::log::error("Error al borrar el aviso ya visto: " + std::string(e.what()));
    return false;
  }
}

}  // namespace store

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
  std::optional<std::string> Find() { return Collection(kCollection).Find(AvisoPendiente::kId); }
  void Put(const std::string& text) {
    Collection(kCollection).Upsert(AvisoPendiente::kId, DocumentWriter().Text("Texto", text).Finish());
  }
  void Delete() { Collection(kCollection).Delete(AvisoPendiente::kId); }
};

std::string textOf(const std::string& document) { return DocumentReader(document, kCollection).Text("Texto"); }

}  // namespace

void AvisoPendiente::Add(const std::string& text) {
  NoticeRecord record;
  std::string waiting;
  if (const std::optional<std::string> doc = record.Find()) {
    try {
      waiting = textOf(*doc);
    } catch (const StoreException& e) {
      host::log::error("Aviso pendiente ilegible, se sustituye: " + std::string(e.what()));
    }
  }
  record.Put(waiting.empty() ? text : waiting + "\n\n" + text);
}

std::string AvisoPendiente::Read() {
  try {
    NoticeRecord record;
    const std::optional<std::string> doc = record.Find();
    return doc ? textOf(*doc) : std::string();
  } catch (const std::exception& e) {
    host::log::error("Error al leer el aviso pendiente: " + std::string(e.what()));
    return {};
  }
}

void AvisoPendiente::AddTo(StoreHandle& handle, const std::string& text) {
  StoreCollection(handle, kCollection).Upsert(kId, DocumentWriter().Text("Texto", text).Finish());
}

bool AvisoPendiente::Seen() {
  try {
    NoticeRecord record;
    record.Delete();
    return true;
  } catch (const std::exception& e) {
    host::log::error("Error al borrar el aviso ya visto: " + std::string(e.what()));
    return false;
  }
}

}  // namespace store

// The stored documents' reader on any text: it reads the fields or reports a damaged record as
// a StoreException, never a crash or an out-of-range read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "store/DocumentFields.h"
#include "store/StoreException.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const store::DocumentReader r(text, "Player");
    (void)r.Int32("Monedas");
    (void)r.Float("Tiempo");
    (void)r.Bool("Libre");
    (void)r.Text("Titulo");
    (void)r.OptionalText("UltimaConexion");
    (void)r.OptionalInt32("RecompensaMonedas");
    (void)r.OptionalFloat("LimiteTiempo");
    (void)r.OptionalInt32List("Escalado");
  } catch (const StoreException&) {
  }
  return 0;
}

/*
 * Builds pen records and converts between cell and text key, leaving the key format to CellKey.
 */
#include "store/Animal.h"

#include "store/CellKey.h"

Animal::Animal(const CellPos& posicion, std::int32_t tipo)
    : PosicionSerializada(SerializarVector3Int(posicion)), TipoAnimal(tipo) {}

std::string Animal::SerializarVector3Int(const CellPos& posicion) { return CellKey::Serialize(posicion); }

CellPos Animal::DeserializarVector3Int(std::string_view posicionSerializada) {
  return CellKey::Deserialize(posicionSerializada);
}

// Parsed anew on each call, so a change to PosicionSerializada shows at once.
CellPos Animal::GetPosicion() const { return DeserializarVector3Int(PosicionSerializada); }

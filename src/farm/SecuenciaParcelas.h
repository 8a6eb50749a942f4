#pragma once
// A lazy walk over the farm's live plots in map order (x-major, y-minor) that yields the plots
// of one kind: each plot's state is tested when the walk reaches it, so a caller may change
// the records it is handed (the rain waters them) while walking. The map itself must not
// change during the walk. Every call of the farm controller makes a fresh walk.
#include <cstddef>
#include <iterator>

#include "farm/ParcelaMap.h"

class SecuenciaParcelas {
 public:
  enum class Filtro {
    SinSemilla,  ///< unlocked, free, no seed
    ConSemilla,  ///< unlocked, not free, holding a usable seed (withered and ripe included)
  };

  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = Parcela;
    using difference_type = std::ptrdiff_t;
    using pointer = Parcela*;
    using reference = Parcela&;

    iterator() = default;
    Parcela& operator*() const { return map_->slot(index_).parcela; }
    Parcela* operator->() const { return &map_->slot(index_).parcela; }
    iterator& operator++() {
      ++index_;
      Avanzar();
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(const iterator& o) const { return index_ == o.index_; }

   private:
    friend class SecuenciaParcelas;
    iterator(ParcelaMap* map, std::size_t index, Filtro filtro) : map_(map), index_(index), filtro_(filtro) {}
    void Avanzar() {
      while (index_ < ParcelaMap::kCapacity && !Cumple(map_->slot(index_), filtro_)) ++index_;
    }
    ParcelaMap* map_ = nullptr;
    std::size_t index_ = ParcelaMap::kCapacity;
    Filtro filtro_ = Filtro::SinSemilla;
  };

  SecuenciaParcelas(ParcelaMap& map, Filtro filtro) : map_(&map), filtro_(filtro) {}

  /// The first matching plot (tested now).
  iterator begin() const {
    iterator it(map_, 0, filtro_);
    it.Avanzar();
    return it;
  }
  iterator end() const { return iterator(map_, ParcelaMap::kCapacity, filtro_); }

  /// Whether one entry is of the kind.
  static bool Cumple(const ParcelaMap::Entrada& e, Filtro filtro) {
    if (!e.presente || !e.parcela.Desbloqueado) return false;
    const bool conTexto = e.parcela.SemillaPlantadaJson && !e.parcela.SemillaPlantadaJson->empty();
    if (filtro == Filtro::SinSemilla) return e.parcela.Libre && !conTexto;
    return !e.parcela.Libre && conTexto && !e.semillaDañada;
  }

 private:
  ParcelaMap* map_;
  Filtro filtro_;
};

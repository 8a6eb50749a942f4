#pragma once
// The full farm that the whole-frame benchmarks and the steady-frame test stand on: every plot
// of the grid planted with the catalogue's crops in turn, at every phase, a third of them
// thirsty. One farm for all of them, so a figure and the test speak of the same frame. It
// needs the layout (the crop catalogue), so it is compiled into the layout tests and the
// benchmarks, not into every test binary.
namespace testing_support {

/// What the plots carry besides their crops.
struct FullFarmMix {
  bool withered = true;    ///< every sixth plot withered
  bool fertilized = true;  ///< every fifth plot fertilized
};

/// Saves every plot of the grid, planted, into the store of the data folder set now (the
/// player record is the caller's).
void storeFullFarm(FullFarmMix mix = {});

}  // namespace testing_support

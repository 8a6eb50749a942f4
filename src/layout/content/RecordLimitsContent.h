#pragma once
// The sizes of the farm's catalogues that the store's record rule checks stored ids against
// (the store sits under the game and cannot read the catalogues itself).
#include "store/RecordRules.h"

namespace layout::farm {

/// The phases of every crop and animal of the catalogues and the number of fertilizers.
store::RecordLimits recordLimits();

}  // namespace layout::farm

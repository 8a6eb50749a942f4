/*
 * Hands the component's multiplier to the host's time scale at start.
 */
#include "world/ManejoHora.h"

#include "host/time/Time.h"

void ManejoHora::onStart() { host::Time::setScale(timeScaleMultiplier); }

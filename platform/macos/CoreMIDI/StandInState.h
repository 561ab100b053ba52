#pragma once

#include "standin/StandInServices.h"

namespace standin::midi {

// Its drivers are named by HARLIX_COREMIDI_DRIVERS; a driver makes its endpoints with the control side.
StandInServices& services();

}  // namespace standin::midi

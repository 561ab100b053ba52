#pragma once

#include "standin/StandInServices.h"

namespace standin::coreaudio {

// Its drivers are named by HARLIX_COREAUDIO_DRIVERS; a driver makes its devices with the control side.
StandInServices& services();

}  // namespace standin::coreaudio

#pragma once

#include "standin/StandInServices.h"

namespace standin::iokit {

// Its drivers are named by HARLIX_IOKIT_DRIVERS; a driver makes its entries with the control side.
StandInServices& services();

}  // namespace standin::iokit

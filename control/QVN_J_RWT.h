// QVN_J_RWT — the chart-of-accounts control library: start here.
//
//   control/listctl/Kjkm.h    the control the host creates and drives (IFormUI, IDesignUI)
//   control/account/mEmVswz.h the grid columns of an account row
//   control/editform/FmBkmAdd.h the account edit form the control opens
#pragma once

#include "control/account/mEmVswz.h"
#include "control/editform/FmBkmAdd.h"
#include "control/listctl/Kjkm.h"
